// The list of area file creators the set-up command runs, in order. The lead adds
// one line per area as it lands, for example
//   {"AR", "AR", &CreateReceivablesCompanyFiles},
// with the area's header included above and its library linked in
// tools/setup/CMakeLists.txt (SUITE_SETUP_AREA_LIBRARIES).
#include "tools/setup/area_creators.h"

namespace suite {

const std::vector<AreaCreator>& AreaCreators() {
  static const std::vector<AreaCreator> creators = {
  };
  return creators;
}

}  // namespace suite
