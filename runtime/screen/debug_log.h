// The screen services' debug log: faults in markup, menu and window definitions
// that the services survive (drawing what can be drawn) are written here so the
// developer of the calling program can find them. The file is named by the
// environment variable SUITE_DEBUG_LOG; when that is unset nothing is written.
// Each line is one fault; faults are never shown to the user.
#pragma once

#include <string_view>

namespace suite {

void LogScreenFault(std::string_view what, std::string_view markup = {});

}  // namespace suite
