// SPDX-License-Identifier: MIT
// Which runs are rings: the spacing and the reading direction it gives,
// five rings, a stray mark, three rings. The pattern fit on runs laid out
// by hand, then the reader on synthetic photos.
#include "photo/rings.h"
#include "tests/photo/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

using namespace ohmara;
using namespace ohmara::photo;
using namespace ohmara::photo::testing;

namespace {

using C = Colour;

// --- The pattern fit -----------------------------------------------------------

struct Run {
    double centre; // share of the body, from `start`
    float contrast;
};

// A strip of 400 steps whose body runs from step 20 to step 380, each run
// as wide as a ring usually is.
Runs runsAt(const std::vector<Run>& runs) {
    Runs r;
    r.steps = 400;
    r.bodyFrom = 20;
    r.bodyTo = 380;
    r.body = {0.35f, 0.25f, 0.12f}; // beige, linear
    r.exposure = 1;
    for (const Run& run : runs) {
        Segment s;
        const double centre = 20 + run.centre * 360;
        s.from = static_cast<size_t>(centre - 9);
        s.to = static_cast<size_t>(centre + 9);
        s.contrast = run.contrast;
        s.shade = run.contrast;
        r.candidates.push_back(s);
    }
    return r;
}

struct FitCase {
    const char* name;
    std::vector<Run> runs;
    size_t count;               // rings in the best pattern
    std::vector<size_t> chosen; // which runs
    int direction;              // +1: the tolerance ring at `end`; -1 at `start`; 0 either
};

const FitCase kFits[] = {
    {"four_rings_wide_gap_at_the_end",
     {{0.2, 40}, {0.33, 40}, {0.46, 40}, {0.76, 40}},
     4,
     {0, 1, 2, 3},
     +1},
    {"four_rings_wide_gap_at_the_start",
     {{0.24, 40}, {0.54, 40}, {0.67, 40}, {0.8, 40}},
     4,
     {0, 1, 2, 3},
     -1},
    {"five_rings",
     {{0.18, 40}, {0.29, 40}, {0.4, 40}, {0.51, 40}, {0.78, 40}},
     5,
     {0, 1, 2, 3, 4},
     +1},
    {"a_faint_mark_beside_the_rings",
     {{0.2, 40}, {0.33, 40}, {0.46, 40}, {0.5, 10}, {0.76, 40}},
     4,
     {0, 1, 2, 4},
     +1},
    {"three_rings", {{0.3, 40}, {0.45, 40}, {0.6, 40}}, 3, {0, 1, 2}, 0},
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PatternFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PatternFit, ChoosesTheRingsAndTheirDirection) {
    const FitCase& c = GetParam();
    std::string log;
    Runs runs = runsAt(c.runs);
    const RingFit fit = fitRings(runs, log);
    EXPECT_EQ(fit.count, c.count) << log;
    EXPECT_EQ(fit.fit.chosen, c.chosen) << log;
    const int said = fit.fit.forward > 1 ? 1 : fit.fit.forward < -1 ? -1 : 0;
    EXPECT_EQ(said, c.direction) << fit.fit.forward << "; " << log;
}

INSTANTIATE_TEST_SUITE_P(Runs, PatternFit, ::testing::ValuesIn(kFits),
                         [](const auto& info) { return std::string(info.param.name); });

// --- On photos -------------------------------------------------------------------

// A metal ring's sheen runs across the body unlike paint's shading: the
// strip sees its darker side fall further below its middle than the
// paint's, and a ring of paint shade as the body does.
TEST(Mirror, AMetalRingDipsBelowThePaint) {
    const Analysis a = analysePhoto(render(plain({C::Brown, C::Black, C::Red, C::Gold})).image());
    ASSERT_EQ(a.bands.size(), 4u);
    // The gold ring is the end one past the wider gap.
    const bool goldLast = a.bands[3].from - a.bands[2].to > a.bands[1].from - a.bands[0].to;
    const Band& gold = a.bands[goldLast ? 3 : 0];
    for (const Band& b : a.bands) {
        ASSERT_TRUE(b.dip);
        if (&b != &gold) {
            EXPECT_NEAR(*b.dip, 1, 0.1);
            EXPECT_LT(*gold.dip, *b.dip - 0.05);
        }
    }
}

// With a brown or red tolerance ring both ends are codes, and only the
// spacing tells which is read first: the wider gap comes before the
// tolerance ring, whichever way the photo was taken.
TEST(Direction, TheWiderGapComesBeforeTheToleranceRing) {
    for (const std::vector<Colour>& rings :
         {std::vector<Colour>{C::Red, C::Red, C::Orange, C::Brown},
          std::vector<Colour>{C::Green, C::Blue, C::Brown, C::Red}}) {
        for (const double angle : {20.0, 200.0}) {
            Scene s = plain(rings);
            s.angle = angle;
            const Reading r = readPhoto(render(s).image());
            expectWellFormed(r);
            EXPECT_EQ(best(r), text(rings)) << "at " << angle << " degrees";
        }
    }
}

// Gold and silver never lead, so those codes read one way only; with a
// brown tolerance ring the other end may be a code too, and then both are
// offered.
TEST(Direction, OffersBothDirectionsWhereBothAreCodes) {
    const Reading r = readPhoto(render(plain({C::Red, C::Red, C::Orange, C::Brown})).image());
    expectWellFormed(r);
    EXPECT_TRUE(proposes(r, {C::Red, C::Red, C::Orange, C::Brown})) << best(r);
    EXPECT_TRUE(proposes(r, {C::Brown, C::Orange, C::Red, C::Red})) << best(r);
}

TEST(FiveRings, AreRefused) {
    for (const auto& rings :
         {std::vector<Colour>{C::Brown, C::Black, C::Black, C::Red, C::Brown},
          std::vector<Colour>{C::Yellow, C::Purple, C::Black, C::Brown, C::Brown}}) {
        for (const Paint body : {Paint::Blue, Paint::Beige}) {
            Scene s = plain(rings);
            s.body = body;
            const Reading r = readPhoto(render(s).image());
            EXPECT_EQ(r.status, Status::NotFourBand) << text(rings) << " " << best(r);
            EXPECT_EQ(r.reason, Reason::FiveBands);
            EXPECT_TRUE(r.proposals.empty());
        }
    }
}

// Metal film whose brown tolerance ring melts into the blue paint: four
// evenly spaced rings are the first four of five, and refused. A four-band
// resistor on a blue body has its wider gap, and is read.
TEST(FiveRings, FourEvenRingsOnABlueBodyAreTheFirstFourOfFive) {
    Scene five = plain({C::Brown, C::Black, C::Black, C::Gold, C::Brown});
    five.body = Paint::Blue;
    const Analysis a = analysePhoto(render(five).image());
    ASSERT_EQ(a.bandCount, 5);
    const Reading r = decide(withoutRing(a, RingLost::Tolerance));
    EXPECT_EQ(r.status, Status::NotFourBand) << best(r);
    EXPECT_TRUE(r.proposals.empty());

    Scene fourBand = plain();
    fourBand.body = Paint::Blue;
    const Reading read = readPhoto(render(fourBand).image());
    EXPECT_EQ(read.status, Status::Unsure) << best(read);
    EXPECT_EQ(best(read), text(fourBand.rings));
}

// Close up, a ring's edges blur into runs of their own, paint and ring
// mixed. They belong to the ring: as rings of their own, left out of every
// choice of four, they made a patch of the body (or a strip askew) fit
// better than the body itself.
TEST(BlurredEdges, BelongToTheirRing) {
    const Rgb paint{0.35f, 0.25f, 0.12f}, red{0.20f, 0.02f, 0.02f};
    const auto mix = [&](float share) {
        Rgb m{};
        for (size_t c = 0; c < 3; ++c) m[c] = paint[c] + share * (red[c] - paint[c]);
        return m;
    };
    Profile profile;
    profile.steps.assign(400, paint);
    profile.clipped.assign(400, 0);
    for (const int centre : {100, 150, 200, 310})
        for (int i = -24; i < 24; ++i) {
            // The ring, and either side a run of half its colour.
            const float share = std::abs(i) < 12 ? 1.0f : 0.5f;
            profile.steps[static_cast<size_t>(centre + i)] = mix(share);
        }
    std::string log;
    Runs runs = findRuns(profile, log);
    EXPECT_EQ(runs.candidates.size(), 4u) << log;
    EXPECT_GT(runs.blurredEdges, 0) << log;
    const RingFit rings = fitRings(runs, log);
    EXPECT_EQ(rings.count, 4u) << log;
}

// A mark in the wide gap makes five evenly spaced stripes, which is what a
// five-band resistor looks like; but its 5% ring says four-band.
TEST(StrayMark, OnABeigeBodyIsNoFifthRing) {
    Scene s = plain();
    s.smudge = 0.62;
    const Reading r = readPhoto(render(s).image());
    expectWellFormed(r);
    ASSERT_EQ(r.bandOutlines.size(), 5u);
    EXPECT_EQ(r.status, Status::Unsure);
    EXPECT_EQ(r.reason, Reason::RingsUnclear);
    EXPECT_TRUE(amongFirstThree(r, {C::Yellow, C::Purple, C::Red, C::Gold})) << best(r);
}

// The first ring lost in a cap's shade: the three found are the second
// digit, the multiplier and, past the wider gap, the tolerance ring.
TEST(ThreeRings, AFirstRingNotFoundIsAssumed) {
    const Analysis a = analysePhoto(render(plain()).image());
    ASSERT_EQ(a.bandCount, 4);
    const Reading r = decide(withoutRing(a, RingLost::First));
    expectWellFormed(r);
    EXPECT_NE(r.status, Status::Confident);
    EXPECT_TRUE(amongFirstThree(r, plain().rings)) << best(r);
    ASSERT_EQ(r.rings.size(), 4u);
    EXPECT_TRUE(r.rings[0].assumed) << best(r);
    EXPECT_FALSE(r.rings[3].assumed);
}

// A tolerance ring on the cap's shoulder, faint against the shade and past
// the last stretch of paint: three rings on the body, the fourth taken from
// the shoulder, at either end.
TEST(ThreeRings, AToleranceRingOnTheCapsShoulderIsTheFourth) {
    for (const bool atEnd : {true, false}) {
        const auto at = [&](double share) { return atEnd ? share : 1 - share; };
        Runs runs = runsAt({{at(0.45), 40}, {at(0.59), 40}, {at(0.73), 40}});
        if (!atEnd) std::reverse(runs.candidates.begin(), runs.candidates.end());
        // Beyond the body's last step, where no ring is otherwise looked for.
        Segment cap;
        const double centre = 20 + at(1.02) * 360;
        cap.from = static_cast<size_t>(centre - 9);
        cap.to = static_cast<size_t>(centre + 9);
        cap.contrast = cap.shade = 30;
        runs.capCandidates = {cap};
        std::string log;
        const RingFit fit = fitRings(runs, log);
        EXPECT_EQ(fit.count, 4u) << atEnd << ": " << log;
        ASSERT_EQ(runs.candidates.size(), 4u) << log;
        const size_t capIndex = atEnd ? 3 : 0;
        EXPECT_EQ(runs.candidates[capIndex].from, cap.from);
        EXPECT_EQ(fit.fit.chosen, (std::vector<size_t>{0, 1, 2, 3})) << log;
        EXPECT_EQ(fit.fit.forward > 1, atEnd) << fit.fit.forward;
    }
}

} // namespace
