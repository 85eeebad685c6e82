// The list of area file creators the set-up command runs, in order. The lead adds
// one line per area as it lands, for example
//   {"AR", "AR", &CreateReceivablesCompanyFiles},
// with the area's header included above and its library linked in
// tools/setup/CMakeLists.txt (SUITE_SETUP_AREA_LIBRARIES).
#include "tools/setup/area_creators.h"

#ifdef SUITE_SETUP_RECEIVABLES
#include "receivables/lib/ar_company_setup.h"
#endif
#ifdef SUITE_SETUP_INVENTORY
#include "inventory/lib/company_files.h"
#endif
#ifdef SUITE_SETUP_INVOICING
#include "invoicing/lib/invoicing_setup.h"
#endif
#ifdef SUITE_SETUP_PAYROLL
#include "payroll/lib/company_files.h"
#endif
#ifdef SUITE_SETUP_ASSETS
#include "assets/lib/fa_company_files.h"
#endif
#ifdef SUITE_SETUP_JOBCOST
#include "jobcost/lib/jc_company_files.h"
#endif
#ifdef SUITE_SETUP_PAYABLES
#include "payables/lib/ap_company_setup.h"
#endif

namespace suite {

const std::vector<AreaCreator>& AreaCreators() {
  static const std::vector<AreaCreator> creators = {
#ifdef SUITE_SETUP_RECEIVABLES
      {"AR", "AR", &CreateReceivablesCompanyFiles},
#endif
#ifdef SUITE_SETUP_INVENTORY
      {"IN", "IN", &CreateInventoryCompanyFiles},
#endif
#ifdef SUITE_SETUP_INVOICING
      {"SI", "SI", &CreateInvoicingCompanyFiles},
#endif
#ifdef SUITE_SETUP_PAYROLL
      {"PR", "PR", &CreatePayrollCompanyFiles},
#endif
#ifdef SUITE_SETUP_ASSETS
      {"FA", "FA", &CreateFixedAssetsCompanyFiles},
#endif
#ifdef SUITE_SETUP_JOBCOST
      {"JC", "JC", &CreateJobCostCompanyFiles},
#endif
#ifdef SUITE_SETUP_PAYABLES
      {"AP", "AP", &CreatePayablesCompanyFiles},
#endif
  };
  return creators;
}

}  // namespace suite
