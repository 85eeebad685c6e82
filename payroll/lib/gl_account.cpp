// G/L account number formats; see gl_account.h.
#include "payroll/lib/gl_account.h"

namespace suite {

void NormalizeGLAccountNumber(double& result, double& account, char format) {
  result = account;
  // Short main accounts, the gap between short and full numbers, and the range.
  const double shortLow = format == '6' ? 1000 : 100;
  const double shortHigh = format == '6' ? 9999 : 999;
  const double fullLow = format == '6' ? 100000 : 10000;
  const double highest = format == '6' ? 999999 : 99999;
  if (account < shortLow || account > highest) {
    result = -1;
  } else if (account > shortHigh && account < fullLow) {
    result = -1;
  } else if (account <= shortHigh) {
    account *= 100;
    result = account;
  }
}

}  // namespace suite
