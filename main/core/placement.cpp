// SPDX-License-Identifier: MIT
#include "placement.h"

#include <algorithm>

namespace ohmara {

namespace {

int fitAxis(int at, int length, int start, int room) {
    // Must come before the clamp, whose upper bound would fall below its lower one when length
    // exceeds room.
    if (length >= room) return start;
    // With start 0, room 800 and length 600, a position of 300 moves back to 200.
    return std::clamp(at, start, start + room - length);
}

} // namespace

std::pair<int, int> placeOnScreen(const Box& frame, const Box& available) {
    return {fitAxis(frame.x, frame.width, available.x, available.width),
            fitAxis(frame.y, frame.height, available.y, available.height)};
}

} // namespace ohmara
