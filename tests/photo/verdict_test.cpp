// SPDX-License-Identifier: MIT
// The verdict on facts set by hand: each rule a confident answer must pass
// holds it back on its own, and is named for what it is.
#include "photo/tuning.h"
#include "photo/verdict.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace ohmara::photo {
namespace {

// A clear four-ring reading of a beige body: every rule passes.
Evidence clearReading() {
    // Fields not set here keep their defaults, so a row in kHolds that turns on a flag such as
    // `clipped` or `paintUnbounded` changes that fact alone. The figures sit well inside the
    // limits: a new rule must also pass on this reading, or every case stops at its first
    // assertion.
    Evidence e;
    e.bodyFound = e.ringsFound = e.readable = true;
    e.topCount = 4;
    e.topShare = 1;
    e.bestProbability = 0.9;
    e.sameDirection = 1;
    e.patternFit = 1;
    e.bodyLength = 400;
    e.weakestRing = 0.9;
    e.strangest = 3;
    return e;
}

// One row breaks one rule. `hold` is the single bit expected from holdsBack, `reason` what the
// verdict reports; both are needed because several holds share a reason, ColoursUnclear above all.
struct HoldCase {
    const char* name;
    std::function<void(Evidence&)> change;
    Hold hold;
    Reason reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in HoldCase's namespace; a
// failure then shows the row's name, not the bytes of a struct holding a std::function.
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

// Every ordered comparison with NaN is false, so a rule written as "hold if below the limit" would
// let it through. The rows using it demand that an unmeasured figure holds the answer back.
constexpr double kUnmeasured = std::numeric_limits<double>::quiet_NaN();

// Rows about a limit take it from the tuning constants and step just past it, so they follow when
// the tuning changes. Names become test names: keep them unique, letters and digits only.
const HoldCase kHolds[] = {
    {"MultiplierAssumed", [](Evidence& e) { e.topCount = 3, e.otherAssumed = true; },
     Hold::ValueUnseen, Reason::ThreeBands},
    {"MetalLastOfThree",
     [](Evidence& e) { e.topCount = 3, e.toleranceAssumed = e.metalMultiplier = true; },
     Hold::ValueUnseen, Reason::ThreeBands},
    {"GoldBesidePaint", [](Evidence& e) { e.goldBesidePaint = true; }, Hold::GoldBesidePaint,
     Reason::ColoursUnclear},
    {"YellowerGold", [](Evidence& e) { e.yellowerGold = true; }, Hold::YellowerGold,
     Reason::ColoursUnclear},
    {"AlikeApart", [](Evidence& e) { e.alikeApart = true; }, Hold::AlikeApart,
     Reason::ColoursUnclear},
    {"NoPatternStandsOut", [](Evidence& e) { e.topShare = kClearChoice - 0.01; }, Hold::Choice,
     Reason::RingsUnclear},
    {"PatternFitsPoorly", [](Evidence& e) { e.patternFit = kClearFit - 0.01; }, Hold::Choice,
     Reason::RingsUnclear},
    {"Improbable", [](Evidence& e) { e.bestProbability = kConfident - 0.01; }, Hold::Probability,
     Reason::ColoursUnclear},
    {"ProbabilityUnmeasured", [](Evidence& e) { e.bestProbability = kUnmeasured; },
     Hold::Probability, Reason::ColoursUnclear},
    {"WeakRing", [](Evidence& e) { e.weakestRing = kRingFloor - 0.01; }, Hold::RingFloor,
     Reason::ColoursUnclear},
    {"StrangeRing", [](Evidence& e) { e.strangest = kStrangeRing + 1; }, Hold::StrangeRing,
     Reason::ColoursUnclear},
    {"StrangenessUnmeasured", [](Evidence& e) { e.strangest = kUnmeasured; }, Hold::StrangeRing,
     Reason::ColoursUnclear},
    {"Direction", [](Evidence& e) { e.sameDirection = kClearDirection - 0.01; }, Hold::Direction,
     Reason::DirectionUnclear},
    {"DirectionWithEndsOutOfView",
     [](Evidence& e) { e.sameDirection = kClearDirection - 0.01, e.endsInView = false; },
     Hold::Direction, Reason::EndsNotInView},
    {"SmallBody", [](Evidence& e) { e.bodyLength = kSmallBody - 1; }, Hold::SmallBody,
     Reason::BodySmall},
    {"MetalFilm", [](Evidence& e) { e.blue = true, e.metalTolerance = 1; }, Hold::Blue,
     Reason::MaybeFiveBands},
    {"Clipped", [](Evidence& e) { e.clipped = kClippedBody + 0.01; }, Hold::TooBright,
     Reason::TooBright},
    {"EndsNeverSeen", [](Evidence& e) { e.paintUnbounded = true; }, Hold::PaintUnbounded,
     Reason::ColoursUnclear},
};

class Holding : public ::testing::TestWithParam<HoldCase> {};

TEST_P(Holding, OneRuleFailedKeepsTheAnswerUnsureAndIsNamed) {
    const HoldCase& c = GetParam();
    // The untouched reading has to be confident first, otherwise a hold found below could not be
    // put down to the row's change.
    ASSERT_TRUE(holdsBack(clearReading()).none());
    ASSERT_EQ(verdict(clearReading()).status, Status::Confident);
    Evidence e = clearReading();
    c.change(e);
    // The whole set is compared, not one bit: a row that trips a second rule fails as well.
    Holds only;
    only.set(static_cast<std::size_t>(c.hold));
    EXPECT_EQ(holdsBack(e), only);
    const Verdict v = verdict(e);
    EXPECT_EQ(v.status, Status::Unsure);
    EXPECT_EQ(v.reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(Rules, Holding, ::testing::ValuesIn(kHolds),
                         [](const auto& info) { return std::string(info.param.name); });

// Each name is compared with those before it, so every pair is met once: at i = 3 with 0, 1 and 2,
// at i = 0 with none. A "?" counts as no name.
TEST(Holding, EveryRuleHasAName) {
    for (std::size_t i = 0; i < kHoldCount; ++i) {
        const std::string_view name = holdName(static_cast<Hold>(i));
        EXPECT_FALSE(name.empty() || name == "?") << i;
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(name, holdName(static_cast<Hold>(j)));
    }
}

} // namespace
} // namespace ohmara::photo
