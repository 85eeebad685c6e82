// G/L account numbers of the payroll options and distributions: the company's
// account format ("5": five digits, main accounts 100-999 written as 10000-99900;
// "6": six digits, main accounts 1000-9999 written as 100000-999900).
#pragma once

namespace suite {

// `account` in the company's format, or -1 when it has no place in it. A main
// account written short is scaled by 100, in `account` too (the caller's field
// then shows the full number).
void NormalizeGLAccountNumber(double& result, double& account, char format);

}  // namespace suite
