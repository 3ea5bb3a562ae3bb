// SPDX-License-Identifier: MIT
// Ohmara's own start-up, with a first-frame probe.
#include "firstframe.h"
#include "ohmara/startup.h"

int main(int argc, char** argv) {
    std::unique_ptr<FirstFrameProbe> probe;
    return ohmara::RunOhmara(argc, argv, [&probe](QWidget& window) {
        probe = std::make_unique<FirstFrameProbe>(&window);
    });
}
