// SPDX-License-Identifier: MIT
// The command line. `ohmara --read-photo FILE...` reads each photo without
// a display and prints one JSON object a line (`-` is standard input, `--`
// ends the options); --help and --version as Qt's parser gives them.
// Anything else starts the window, as it always has (Qt's own options such
// as -reverse included), and `ohmara FILE` reads that photo in the window
// as Ctrl+O would.
#pragma once

#include <optional>
#include <string>

namespace ohmara {

// The exit status when the arguments ask for the command line (0 every file
// read, 1 some file not opened or decoded or the output not written, 2 a
// usage error); nothing when they ask for the window.
std::optional<int> runCommandLine(int argc, char** argv);

// What the window is asked to do, from the arguments Qt left after taking
// its own: read a photo (named by its bytes as the system has them), or
// stop at once with a usage error, which has been printed.
struct WindowStart {
    std::optional<std::string> photo;
    std::optional<int> exitStatus;
};
WindowStart windowStart(int argc, char** argv);

} // namespace ohmara
