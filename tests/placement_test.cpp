// SPDX-License-Identifier: MIT
// Where the window stands on a screen: kept at its place when it fits,
// moved just enough when it does not, at the show and once more when the
// window manager's frame first arrives, never after.
#include "core/placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

// Where a window stands on a screen: where it was put when its whole frame
// fits the free area, else moved just enough, and top-left inside when it
// cannot fit at all.
TEST(Placement, KeepsOrMovesJustEnough) {
    using ohmara::Box;
    const Box panelled{0, 0, 1366, 728}; // 1366 x 768 with a 40-pixel panel below
    const struct {
        const char* what;
        Box frame, available;
        int x, y;
    } rows[] = {
        {"fits", {415, 168, 622, 604}, {0, 0, 1920, 1080}, 415, 168},
        {"fits exactly", {0, 0, 1366, 728}, panelled, 0, 0},
        {"bottom under a panel", {415, 168, 622, 604}, panelled, 415, 124},
        {"200% on 2560 x 1440", {415, 168, 622, 604}, {0, 0, 1280, 720}, 415, 116},
        {"right edge", {900, 100, 622, 604}, {0, 0, 1366, 728}, 744, 100},
        {"left of a side panel", {10, 168, 622, 604}, {48, 0, 1318, 768}, 48, 164},
        {"too small", {415, 168, 622, 604}, {0, 24, 600, 500}, 0, 24},
        {"second screen", {415, 168, 622, 604}, {1920, 0, 1280, 1024}, 1920, 168},
    };
    for (const auto& row : rows) {
        const auto [x, y] = ohmara::placeOnScreen(row.frame, row.available);
        EXPECT_EQ(x, row.x) << row.what;
        EXPECT_EQ(y, row.y) << row.what;
    }
}

// When the window is fitted and where its client area goes: as it is shown,
// and once more when the window manager's frame first arrives, never after.
// Each row shows a 620 x 579 window put at (415, 168) before the show, then
// reports frames as events come.
TEST(Placement, FitsAtTheShowAndWhenTheFrameFirstArrives) {
    using ohmara::Box;
    using ohmara::Margins;
    using Place = std::optional<std::pair<int, int>>;
    const Box stored{415, 168, 620, 579};
    const Margins none{}, openbox{1, 22, 1, 1}, openbox2x{1, 11, 1, 1};
    const Box full{0, 0, 1920, 1080}, twice{0, 0, 1280, 720}, short_{0, 0, 1920, 760},
        topPanel{0, 40, 1920, 1040};
    const struct {
        const char* what;
        Box client, available;
        Margins atShow;
        Place shown;
        std::vector<std::pair<Margins, Place>> then; // frame reported, where it goes
    } rows[] = {
        {"no window manager: the show's fit only",
         stored,
         twice,
         none,
         {{415, 141}},
         {{none, {}}, {none, {}}}},
        {"moved to fit: the client area stays where it was put",
         stored,
         twice,
         none,
         {{415, 141}},
         {{openbox2x, {{415, 141}}}}},
        {"fits: the frame at the stored place",
         stored,
         full,
         none,
         {{415, 168}},
         {{openbox, {{416, 190}}}}},
        {"fits without the frame only: moved up once it is there",
         stored,
         short_,
         none,
         {{415, 168}},
         {{openbox, {{416, 181}}}}},
        {"the title bar stays below a panel at the top",
         {415, 10, 620, 579},
         topPanel,
         none,
         {{415, 40}},
         {{openbox, {{415, 62}}}}},
        {"a passing frame of negative size is no frame",
         stored,
         twice,
         none,
         {{415, 141}},
         {{{-1, -11, 1, 1}, {}}, {openbox2x, {{415, 141}}}}},
        {"the frame's first arrival only: later moves are the user's",
         stored,
         twice,
         none,
         {{415, 141}},
         {{openbox2x, {{415, 141}}}, {openbox2x, {}}, {{2, 30, 2, 2}, {}}}},
        {"framed already at the show: no second fit",
         stored,
         full,
         openbox,
         {{415, 168}},
         {{openbox, {}}}},
    };
    for (const auto& row : rows) {
        ohmara::Placement placement;
        EXPECT_EQ(placement.shown(row.client, row.atShow, row.available), row.shown) << row.what;
        for (const auto& [frame, place] : row.then)
            EXPECT_EQ(placement.framed(frame, row.available), place) << row.what;
        EXPECT_EQ(placement.shown(row.client, row.atShow, row.available), Place{})
            << row.what << ": a second show";
    }
}

} // namespace
