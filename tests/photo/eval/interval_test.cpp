// SPDX-License-Identifier: MIT
#include "tests/photo/eval/interval.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ohmara::photo::eval {
namespace {

// Ends that can be worked by hand: with every trial a hit the lower end is
// the p at which all n hit with chance 2.5%, and 5 of 10 is the textbook case.
TEST(ShareInterval, MatchesTheExactEnds) {
    struct Case {
        int hits, trials;
        double low, high;
    };
    for (const Case c :
         {Case{43, 43, std::pow(0.025, 1.0 / 43), 1}, Case{0, 10, 0, 1 - std::pow(0.025, 1.0 / 10)},
          Case{5, 10, 0.187086, 0.812914}, Case{1, 1, 0.025, 1}}) {
        const Interval i = shareInterval(c.hits, c.trials);
        EXPECT_NEAR(i.low, c.low, 1e-5) << c.hits << " of " << c.trials;
        EXPECT_NEAR(i.high, c.high, 1e-5) << c.hits << " of " << c.trials;
    }
}

TEST(ShareInterval, MissesMirrorHits) {
    const Interval right = shareInterval(53, 54), wrong = shareInterval(1, 54);
    EXPECT_NEAR(right.low, 1 - wrong.high, 1e-9);
    EXPECT_NEAR(right.high, 1 - wrong.low, 1e-9);
}

// A folder's bands run to thousands: the tail's terms must not underflow
// into an interval of nothing.
TEST(ShareInterval, ThousandsOfTrialsGiveTheNormalWidth) {
    const int hits = 2500, trials = 2650;
    const double p = double(hits) / trials, se = std::sqrt(p * (1 - p) / trials);
    const Interval i = shareInterval(hits, trials);
    EXPECT_NEAR(i.low, p - 1.96 * se, 0.002);
    EXPECT_NEAR(i.high, p + 1.96 * se, 0.002);
}

TEST(ShareInterval, NothingCountedSaysNothing) {
    for (const auto& [hits, trials] : {std::pair{0, 0}, std::pair{3, 2}, std::pair{-1, 4}}) {
        const Interval i = shareInterval(hits, trials);
        EXPECT_EQ(i.low, 0);
        EXPECT_EQ(i.high, 1);
    }
}

} // namespace
} // namespace ohmara::photo::eval
