// SPDX-License-Identifier: MIT
#include "placement.h"

#include <algorithm>

namespace ohmara {

namespace {

// A length that reaches the room returns early, since clamp needs its upper bound no lower than
// its lower one. From start 0 with room 100, a length of 30 at 90 moves to 70.
int fitAxis(int at, int length, int start, int room) {
    if (length >= room) return start;
    return std::clamp(at, start, start + room - length);
}

bool hasFrame(const Margins& m) {
    // A frame being set up can report a passing negative size: not a frame.
    return m.left >= 0 && m.top >= 0 && m.right >= 0 && m.bottom >= 0 && !(m == Margins{});
}

} // namespace

std::pair<int, int> placeOnScreen(const Box& box, const Box& available) {
    return {fitAxis(box.x, box.width, available.x, available.width),
            fitAxis(box.y, box.height, available.y, available.height)};
}

std::optional<std::pair<int, int>> Placement::shown(const Box& client, const Margins& frame,
                                                    const Box& available) {
    if (stage_ != Stage::Hidden) return std::nullopt;
    place_ = client;
    // Not framed yet, the window stands where its frame will.
    frameAtPlace_ = !hasFrame(frame);
    stage_ = frameAtPlace_ ? Stage::AwaitingFrame : Stage::Settled;
    return fit(frame, available);
}

std::optional<std::pair<int, int>> Placement::framed(const Margins& frame, const Box& available) {
    // Without a frame the stage stays as it is, so the caller can ask again at the next event.
    if (stage_ != Stage::AwaitingFrame || !hasFrame(frame)) return std::nullopt;
    stage_ = Stage::Settled;
    return fit(frame, available);
}

std::pair<int, int> Placement::fit(const Margins& frame, const Box& available) {
    const int clientX = place_.x + (frameAtPlace_ ? frame.left : 0);
    const int clientY = place_.y + (frameAtPlace_ ? frame.top : 0);
    // The box starts a title bar's height above the client area and is taller by as much; adding
    // frame.top below turns the result back into client coordinates.
    const auto [x, y] = placeOnScreen(
        {clientX, clientY - frame.top, place_.width, frame.top + place_.height}, available);
    const int fittedY = y + frame.top;
    // After a move place_ holds the client's corner, so the flag is cleared; otherwise a second
    // fit would add the frame's left and top again.
    if (x != clientX || fittedY != clientY) {
        place_.x = x;
        place_.y = fittedY;
        frameAtPlace_ = false;
    }
    return std::pair{x, fittedY};
}

} // namespace ohmara
