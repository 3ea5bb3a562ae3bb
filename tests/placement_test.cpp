// SPDX-License-Identifier: MIT
#include "main/core/placement.h"

#include <gtest/gtest.h>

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

} // namespace
