// SPDX-License-Identifier: MIT
// Where the window stands on a screen. It opens at a fixed place, which on a
// small or high-density screen can put its bottom (the exit button, the
// link) under a panel or off the screen.
#pragma once

#include <utility>

namespace ohmara {

struct Box {
    int x, y, width, height;
};

// The top-left corner for a window frame on a screen's free area: the frame's
// own place when all of it fits, else moved just enough to fit, and the free
// area's top-left corner along an axis where the frame is larger than it.
std::pair<int, int> placeOnScreen(const Box& frame, const Box& available);

} // namespace ohmara
