// SPDX-License-Identifier: MIT
// The command line: `ohmara --read-photo FILE...` reads each photo without
// a display and prints one JSON object a line; --help and --version as Qt's
// parser gives them. Anything else starts the window, as it always has
// (Qt's own options such as -reverse included).
#pragma once

#include <optional>

namespace ohmara {

// The exit status when the arguments ask for the command line (0 every file
// read, 1 some file not opened or decoded, 2 a usage error); nothing when
// they ask for the window.
std::optional<int> runCommandLine(int argc, char** argv);

} // namespace ohmara
