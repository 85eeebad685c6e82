// temporary
#include "payroll/wagrun2/wagrun2.h"
#include "payroll/lib/payroll_menu.h"
namespace suite {
// Choosing the tax-code transfer shows the payroll menu.
void TransferTaxCodes() { ShowPayrollMenu(); }
}
