// SPDX-License-Identifier: MIT
// Where the window stands on a screen. It opens at a fixed place, which on a
// small or high-density screen can put its bottom (the exit button, the
// link) under a panel or off the screen.
#pragma once

#include <optional>
#include <utility>

namespace ohmara {

struct Box {
    int x, y, width, height;
};

// The window manager's frame around the client area; all 0 before the
// window manager has framed the window, and without a window manager.
struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Margins&) const = default;
};

// The top-left corner for a box on a screen's free area: the box's own place
// when all of it fits, else moved just enough to fit, and the free area's
// top-left corner along an axis where the box is larger than it.
std::pair<int, int> placeOnScreen(const Box& box, const Box& available);

// When the window is fitted to the screen, and where its client area goes.
// What must be on the screen is the client area and the title bar above it
// (the frame's thin borders may reach past the edge).
//
// The first fit is as the window is first shown, from the place it was put
// at, with the frame it has then: usually none, since the window manager
// frames a window only once it is shown. The frame arrives later without a
// word: the window looks for it at each of the next events, and when it is
// there, the fit is made once more from the place the window asked for, not
// from where it stands at that moment, which can be a passing place the
// window manager gave it while framing it (the screen's corner). After that
// the window stays wherever it is moved, even partly off the screen.
//
// A place asked for before the show is the frame's top-left: the window
// manager puts the frame there. A place a fit moves the window to is its
// client area's: the window manager puts the frame around it.
class Placement {
  public:
    // The window is being shown: its client area as it stands (x, y, width,
    // height) and the frame known now. Where the client area goes, on the
    // first show only.
    std::optional<std::pair<int, int>> shown(const Box& client, const Margins& frame,
                                             const Box& available);
    // Something happened after the show, with the frame as it is now. Where
    // the client area goes, once, when the frame has just arrived.
    std::optional<std::pair<int, int>> framed(const Margins& frame, const Box& available);

    // Whether the window still waits for the window manager's frame.
    bool awaitingFrame() const { return stage_ == Stage::AwaitingFrame; }

  private:
    enum class Stage { Hidden, AwaitingFrame, Settled };
    std::pair<int, int> fit(const Margins& frame, const Box& available);

    Stage stage_ = Stage::Hidden;
    Box place_{};              // as last asked for
    bool frameAtPlace_ = true; // the frame's top-left is at place_, not the client area's
};

} // namespace ohmara
