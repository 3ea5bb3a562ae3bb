// SPDX-License-Identifier: MIT
// From an analysis to the answer, on analyses made by hand (no photo is
// drawn): every rule of the verdict, the reading direction the spacing
// gives, and the rings shown.
#include "photo/colourspace.h"
#include "photo/layouts.h"
#include "photo/priors.h"
#include "photo/tuning.h"
#include "tests/photo/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

using namespace ohmara;
using namespace ohmara::photo;
using namespace ohmara::photo::testing;

namespace {

using C = Colour;

// Where the rings sit along the body (shares of its length, from `start`),
// read from `start`: evenly spaced, the wider gap before the last.
std::vector<double> placesFor(size_t count) {
    switch (count) {
    case 3:
        return {0.25, 0.4, 0.55};
    case 5:
        return {0.18, 0.3, 0.42, 0.54, 0.78};
    default:
        return {0.2, 0.33, 0.46, 0.76};
    }
}

// What the analysis of a photo of `rings` on a `body` body, `length`
// pixels long, would say: the rings found where placesFor puts them, one
// clear choice, the spacing's word on the direction as `forward`. Read
// from `end` when `reversed`.
struct Made {
    std::vector<Colour> rings;
    Paint body = Paint::Beige;
    double length = 600;
    double forward = 8;
    bool reversed = false;
    std::vector<double> places{}; // placesFor(rings.size()) when empty
};

Analysis analysisOf(const Made& m) {
    Analysis a;
    a.bodyFound = true;
    a.axis = {{100, 300}, {100 + m.length, 300}, m.length / 4};
    a.bodyKind = m.body == Paint::Blue ? BodyKind::Blue : BodyKind::Beige;
    const auto body = bodyPaintLab(m.body);
    a.body = {static_cast<float>(body[0]), static_cast<float>(body[1]),
              static_cast<float>(body[2])};
    const std::vector<double> places = m.places.empty() ? placesFor(m.rings.size()) : m.places;
    for (size_t i = 0; i < m.rings.size(); ++i) {
        const double at = m.reversed ? 1 - places[i] : places[i];
        a.bands.push_back(paintedBand(m.rings[i], m.body, at - 0.03, at + 0.03));
    }
    if (m.reversed) std::reverse(a.bands.begin(), a.bands.end());
    a.candidates = a.bands;
    a.bandCount = static_cast<int>(a.bands.size());
    a.forwardEvidence = m.reversed ? -m.forward : m.forward;
    a.patternFit = 0.9;
    a.choices = {{a.bands, a.bandCount, 5, a.forwardEvidence}};
    a.trouble = Reason::Read;
    return a;
}

// A rival choice of rings, as well fitting as the best, `behind` lower on
// the log scale.
Analysis withRival(Analysis a, const Choice& rival, double behind) {
    Choice c = rival;
    c.score = a.choices.front().score - behind;
    a.choices.push_back(c);
    return a;
}

Choice choiceOf(const Analysis& a) { return a.choices.front(); }

const std::vector<Colour> kCode{C::Yellow, C::Purple, C::Red, C::Gold};
const std::vector<Colour> kFiveBand{C::Brown, C::Black, C::Black, C::Red, C::Brown};
const std::vector<Colour> kGoldMultiplier{C::Yellow, C::Purple, C::Gold, C::Gold};
const std::vector<Colour> kBothEnds{C::Red, C::Red, C::Orange, C::Brown}; // both ends are codes

struct VerdictCase {
    const char* name;
    Analysis analysis;
    Status status;
    Reason reason;
    std::optional<std::vector<Colour>> best; // the best proposal, where there is one
};

Analysis noBody(Reason trouble) {
    Analysis a;
    a.trouble = trouble;
    return a;
}

Analysis twoBandsOnly() {
    Analysis a = analysisOf({kCode});
    a.bands.resize(2);
    return a;
}

// Five rings found where kCode's four would fit as well, just behind when
// `fourRingRival`.
Analysis fiveRings(const std::vector<Colour>& rings, bool fourRingRival) {
    Analysis a = analysisOf({rings});
    if (fourRingRival) {
        Analysis four = analysisOf({kCode});
        a = withRival(a, choiceOf(four), 1);
    }
    return a;
}

const std::vector<Colour> kEndingInGold{C::Yellow, C::Purple, C::Red, C::Black, C::Gold};
// A cap's shade beyond the gold tolerance ring taken for a fifth ring.
const std::vector<Colour> kGoldNextToTheEnd{C::Yellow, C::Purple, C::Red, C::Gold, C::Black};

Analysis closeRival() {
    Analysis a = analysisOf({kCode});
    const Analysis other = analysisOf({{C::Yellow, C::Purple, C::Orange, C::Gold}});
    return withRival(a, choiceOf(other), 0.5);
}

Analysis poorFit() {
    Analysis a = analysisOf({kCode});
    a.patternFit = 0.3;
    return a;
}

// Ring `ring` of `rings` painted on the line between the paints `one` and
// `other`, where the colour model gives `one` the share `share` of the two
// colours' odds (a learned border need not lie halfway).
Analysis leaningTo(const std::vector<Colour>& rings, size_t ring, Colour one, Colour other,
                   double share) {
    Analysis a = analysisOf({rings});
    const Band x = paintedBand(one, Paint::Beige, 0, 0), y = paintedBand(other, Paint::Beige, 0, 0);
    const auto between = [&](float t) {
        Band b = x;
        for (size_t c = 0; c < 3; ++c) {
            b.colour[c] = x.colour[c] + (y.colour[c] - x.colour[c]) * t;
            b.relative[c] = x.relative[c] + (y.relative[c] - x.relative[c]) * t;
        }
        return b;
    };
    const auto lead = [&](float t) {
        const ColourOdds odds = classifyBand(between(t), BodyKind::Beige);
        const double mine = odds[static_cast<size_t>(one)],
                     rival = odds[static_cast<size_t>(other)];
        return mine / (mine + rival) - share;
    };
    float from = 0, to = 1;
    for (int i = 0; i < 40; ++i) (lead((from + to) / 2) > 0 ? from : to) = (from + to) / 2;
    const Band even = between((from + to) / 2);
    for (Band* b : {&a.bands[ring], &a.choices.front().bands[ring]}) {
        b->colour = even.colour;
        b->relative = even.relative;
    }
    return a;
}

// Ring `ring` of `rings` where the colour model can no longer tell `one`
// from `other`: their odds are even.
Analysis evenBetween(const std::vector<Colour>& rings, size_t ring, Colour one, Colour other) {
    return leaningTo(rings, ring, one, other, 0.5);
}

// The plain code with ring `ring` halfway to `other`.
Analysis halfway(size_t ring, Colour other) { return evenBetween(kCode, ring, kCode[ring], other); }

// `rings` with ring `ring` painted as `looksLike` is: a camera that
// renders one paint as its look-alike (violet deep indigo, silver grey).
Analysis renderedAs(const std::vector<Colour>& rings, size_t ring, Colour looksLike) {
    Analysis a = analysisOf({rings});
    const Band seen = paintedBand(looksLike, Paint::Beige, 0, 0);
    for (Band* b : {&a.bands[ring], &a.choices.front().bands[ring]}) {
        b->colour = seen.colour;
        b->relative = seen.relative;
    }
    return a;
}

// kGoldMultiplier's multiplier painted between gold and yellow, still
// clearly gold on its own odds, about 14 yellower (b*) than the gold
// tolerance ring: as a camera 30% paler renders a yellow multiplier.
Analysis drainedYellow() { return leaningTo(kGoldMultiplier, 2, C::Gold, C::Yellow, 0.93); }

// `a` with ring `ring` painted as ring `like` is: one paint on two rings.
Analysis paintedLike(Analysis a, size_t ring, size_t like) {
    for (std::vector<Band>* bands : {&a.bands, &a.choices.front().bands})
        (*bands)[ring] = (*bands)[like];
    return a;
}

// Long enough in pixels, but its pixels step as smoothly as an enlarged
// photo's: it holds the detail of a body too small to read.
Analysis enlarged() {
    Analysis a = analysisOf({kCode, Paint::Beige, 2 * kSmallBody});
    a.softness = 0.9;
    return a;
}

// Softer still, as a photo enlarged four times is: long enough at a third
// of its pixels, not at a quarter.
Analysis enlargedFourTimes() {
    Analysis a = analysisOf({kCode, Paint::Beige, 3.5 * kSmallBody});
    a.softness = 0.95;
    return a;
}

// Paint to both ends of the strip, with the photo going on beyond: the
// table round a small body taken for its paint, the rings judged against it.
Analysis unbounded() {
    Analysis a = analysisOf({kCode});
    a.paintUnbounded = true;
    return a;
}

Analysis washedOut() {
    Analysis a = analysisOf({kCode});
    a.clipped = 0.4;
    return a;
}

// Both ends run off the photo: the spacing says nothing of the direction.
Analysis endsCutOff(const std::vector<Colour>& rings) {
    Analysis a = analysisOf({rings});
    a.endsInView = false;
    return a;
}

constexpr std::nullopt_t kNone = std::nullopt;

const VerdictCase kVerdicts[] = {
    {"clear_four_band_code", analysisOf({kCode}), Status::Confident, Reason::Read, kCode},
    {"clear_code_read_from_the_end", analysisOf({.rings = kCode, .reversed = true}),
     Status::Confident, Reason::Read, kCode},
    {"no_body", noBody(Reason::NoBody), Status::NoResistor, Reason::NoBody, kNone},
    {"no_image", noBody(Reason::BadImage), Status::NoResistor, Reason::BadImage, kNone},
    {"two_bands", twoBandsOnly(), Status::NoResistor, Reason::NoRings, kNone},
    {"five_rings_on_blue", analysisOf({kFiveBand, Paint::Blue}), Status::NotFourBand,
     Reason::FiveBands, kNone},
    {"five_rings_on_beige", analysisOf({kFiveBand}), Status::NotFourBand, Reason::FiveBands, kNone},
    {"five_rings_ending_in_gold_with_four_as_rival", fiveRings(kEndingInGold, true), Status::Unsure,
     Reason::RingsUnclear, kCode},
    {"five_rings_ending_in_gold_alone", fiveRings(kEndingInGold, false), Status::Unsure,
     Reason::RingsUnclear, kNone},
    {"five_rings_gold_next_to_the_end_with_four_as_rival", fiveRings(kGoldNextToTheEnd, true),
     Status::Unsure, Reason::RingsUnclear, kCode},
    {"blue_body_brown_tolerance", analysisOf({{C::Brown, C::Black, C::Red, C::Brown}, Paint::Blue}),
     Status::NotFourBand, Reason::MaybeFiveBands, kNone},
    {"blue_body_four_even_rings",
     analysisOf({.rings = kCode, .body = Paint::Blue, .places = {0.2, 0.35, 0.5, 0.65}}),
     Status::NotFourBand, Reason::MaybeFiveBands, kNone},
    {"blue_body_wider_gap_gold", analysisOf({kCode, Paint::Blue}), Status::Unsure,
     Reason::MaybeFiveBands, kCode},
    {"short_body", analysisOf({kCode, Paint::Beige, 0.8 * kSmallBody}), Status::Unsure,
     Reason::BodySmall, kCode},
    {"washed_out", washedOut(), Status::Unsure, Reason::TooBright, kCode},
    {"enlarged", enlarged(), Status::Unsure, Reason::BodySmall, kCode},
    {"enlarged_four_times", enlargedFourTimes(), Status::Unsure, Reason::BodySmall, kCode},
    {"paint_to_both_ends", unbounded(), Status::Unsure, Reason::ColoursUnclear, kCode},
    {"three_rings_the_first_missing", analysisOf({{C::Purple, C::Red, C::Gold}}), Status::Unsure,
     Reason::ThreeBands, kNone},
    // The value is all there; the tolerance is assumed, never claimed.
    {"three_rings_the_tolerance_missing",
     analysisOf(
         {.rings = {C::Yellow, C::Purple, C::Red}, .forward = 0, .places = {0.2, 0.33, 0.46}}),
     Status::Confident, Reason::ValueRead, kCode},
    // A gold ring last of three may be the tolerance ring itself, with the
    // multiplier the ring unseen: the value is not claimed.
    {"three_rings_the_last_gold",
     analysisOf({.rings = {C::Red, C::Purple, C::Gold}, .forward = 0, .places = {0.2, 0.33, 0.46}}),
     Status::Unsure, Reason::ThreeBands, kNone},
    // Clearly a tolerance ring, gold or brown: the value is clear, the
    // tolerance is not claimed.
    {"a_tolerance_ring_between_gold_and_brown", halfway(3, C::Brown), Status::Confident,
     Reason::ValueRead, kNone},
    // A gold tolerance ring as a camera that renders gold brownish shows
    // it: brown on its own odds, gold by how common it is, the code held
    // below confident between the two. The value is clear all the same.
    {"a_tolerance_ring_leaning_brown", leaningTo(kCode, 3, C::Brown, C::Gold, 0.8),
     Status::Confident, Reason::ValueRead, kNone},
    // Beside a gold multiplier the same doubt may be the multiplier's: a
    // yellow one seen as gold makes its gold neighbour look brown.
    {"a_tolerance_ring_leaning_brown_beside_gold",
     leaningTo(kGoldMultiplier, 3, C::Brown, C::Gold, 0.8), Status::Unsure, Reason::ColoursUnclear,
     kNone},
    // Yellow beside gold, as a camera a shade darker renders them.
    {"a_gold_multiplier_beside_brown", analysisOf({{C::Red, C::Red, C::Gold, C::Brown}}),
     Status::Unsure, Reason::ColoursUnclear, kNone},
    // Two gold rings side by side, the multiplier clearly the yellower: a
    // yellow one a paler camera drained towards gold. Gold on its own odds
    // all the same, so that only the two rings' difference tells.
    {"a_gold_multiplier_yellower_than_its_neighbour", drainedYellow(), Status::Unsure,
     Reason::ColoursUnclear, kNone},
    {"two_gold_rings_alike", analysisOf({kGoldMultiplier}), Status::Confident, Reason::Read,
     kGoldMultiplier},
    {"a_rival_close_behind", closeRival(), Status::Unsure, Reason::RingsUnclear, kCode},
    {"a_poor_fit", poorFit(), Status::Unsure, Reason::RingsUnclear, kCode},
    {"spacing_silent_both_ends_codes", analysisOf({kBothEnds, Paint::Beige, 600, 0}),
     Status::Unsure, Reason::DirectionUnclear, kNone},
    {"both_ends_cut_off_both_ends_codes", endsCutOff(kBothEnds), Status::Unsure,
     Reason::EndsNotInView, kNone},
    // The room at the ends orders the readings, but the spacing is silent:
    // on makers that keep to the gap the room is all but noise.
    {"only_the_room_at_the_ends_says_which_end",
     analysisOf({.rings = kBothEnds, .forward = 0, .places = {0.05, 0.22, 0.39, 0.56}}),
     Status::Unsure, Reason::DirectionUnclear, kBothEnds},
    {"both_ends_cut_off_a_gold_end", endsCutOff(kCode), Status::Confident, Reason::Read, kCode},
    {"a_ring_between_two_colours", halfway(2, C::Orange), Status::Unsure, Reason::ColoursUnclear,
     kNone},
    // Yellow is no tolerance, so the code's rules make the ring gold; a user
    // who cannot tell the colours could not check it.
    {"a_ring_only_the_rules_name", halfway(3, C::Yellow), Status::Unsure, Reason::ColoursUnclear,
     kCode},
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class Verdicts : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdicts, SayWhatTheAnalysisShows) {
    const VerdictCase& c = GetParam();
    const Reading r = decide(c.analysis);
    expectWellFormed(r);
    EXPECT_EQ(r.status, c.status) << best(r);
    EXPECT_EQ(r.reason, c.reason) << best(r);
    // Only a four-band resistor's reading, sure or not, shows codes.
    if (c.status == Status::NotFourBand || c.status == Status::NoResistor) {
        EXPECT_TRUE(r.proposals.empty()) << best(r);
        EXPECT_TRUE(r.rings.empty());
    }
    if (c.best) {
        EXPECT_EQ(best(r), text(*c.best));
    }
}

INSTANTIATE_TEST_SUITE_P(Analyses, Verdicts, ::testing::ValuesIn(kVerdicts),
                         [](const auto& info) { return std::string(info.param.name); });

// The drained multiplier is unsure for its yellowness alone: its own odds
// are gold's, past the ring floor.
TEST(Verdicts, DrainedYellowIsGoldOnItsOwnOdds) {
    const Analysis a = drainedYellow();
    const ColourOdds odds = classifyBand(a.bands[2], BodyKind::Beige);
    EXPECT_EQ(std::max_element(odds.begin(), odds.end()) - odds.begin(),
              static_cast<std::ptrdiff_t>(C::Gold));
    EXPECT_GE(odds[static_cast<size_t>(C::Gold)], kRingFloor);
    EXPECT_GT(a.bands[2].relative[2] - a.bands[3].relative[2], kYellowerGold);
}

// A camera that renders a paint as its look-alike (violet deep indigo, a
// silver multiplier grey) or colours that no code fits (gold leading from
// either end): never confident, and where there is a code, it stays among
// the proposals for the user to compare.
TEST(Verdicts, LookAlikesAndMisfitsAreNeverConfident) {
    const std::vector<Colour> silverMultiplier{C::Yellow, C::Purple, C::Silver, C::Gold};
    const std::vector<Colour> greenFirst{C::Green, C::Blue, C::Red, C::Gold};
    const std::vector<Colour> greenMultiplier{C::Brown, C::Green, C::Green, C::Gold};
    const struct {
        const char* name;
        Analysis analysis;
        std::optional<std::vector<Colour>> truth;
    } cases[] = {
        {"violet rendered blue", renderedAs(kCode, 1, C::Blue), kCode},
        {"silver multiplier rendered grey", renderedAs(silverMultiplier, 2, C::Grey),
         silverMultiplier},
        {"green rendered teal", renderedAs(greenFirst, 0, C::Blue), greenFirst},
        // Another camera's teal green, between this one's grey and blue.
        {"no code fits", analysisOf({{C::Gold, C::Purple, C::Purple, C::Gold}}), kNone},
    };
    for (const auto& c : cases) {
        const Reading r = decide(c.analysis);
        expectWellFormed(r);
        EXPECT_EQ(r.status, Status::Unsure) << c.name << ": " << best(r);
        if (c.truth) {
            EXPECT_TRUE(proposes(r, *c.truth)) << c.name << ": " << best(r);
        }
    }
}

// Another camera's teal green lies between this one's grey and blue: rings
// read half grey, half blue are taken for green where the code's rules
// favour it, though the answer stays unsure. That camera renders both green
// rings so.
TEST(Verdicts, ARingBetweenGreyAndBlueMayBeGreen) {
    const std::vector<Colour> greenMultiplier{C::Brown, C::Green, C::Green, C::Gold};
    const Reading r = decide(paintedLike(evenBetween(greenMultiplier, 2, C::Grey, C::Blue), 1, 2));
    expectWellFormed(r);
    EXPECT_EQ(r.status, Status::Unsure) << best(r);
    EXPECT_EQ(best(r), text(greenMultiplier));
}

// Another camera's orange lies a quarter of the way from this camera's red
// to its orange in hue, but is as light as orange: the lightness makes it
// orange (the weights alone gave orange a quarter of the two's odds). Red
// and orange as this camera renders them stay what they are.
TEST(Colours, OrangeIsTheLighterOfRedAndOrange) {
    const Band red = paintedBand(C::Red, Paint::Beige, 0, 0);
    const Band orange = paintedBand(C::Orange, Paint::Beige, 0, 0);
    const auto share = [&](double hue, double lightness) {
        Band b = red;
        for (size_t c = 0; c < 3; ++c) {
            const float t = static_cast<float>(c == 0 ? lightness : hue);
            b.colour[c] = red.colour[c] + (orange.colour[c] - red.colour[c]) * t;
            b.relative[c] = red.relative[c] + (orange.relative[c] - red.relative[c]) * t;
        }
        const ColourOdds odds = classifyBand(b, BodyKind::Beige);
        const double o = odds[static_cast<size_t>(C::Orange)];
        return o / (o + odds[static_cast<size_t>(C::Red)]);
    };
    EXPECT_LT(share(0, 0), 0.1);
    EXPECT_GT(share(1, 1), 0.9);
    EXPECT_GT(share(0.25, 1), 0.5);
}

// Cameras agree on more than red and orange: yellow is lighter than orange,
// and black and grey have no colour of their own, as green has, nor black
// as brown has. Another camera's ring that lies part of the way to its
// look-alike in hue (and, for black and grey, in lightness) is the paint its
// lightness or its want of colour says: against the body, or beside brown,
// the beige body's own hue made darker, its own. The weights alone named
// the look-alike.
TEST(Colours, LookAlikesAreToldApartByWhatCamerasAgreeOn) {
    enum class Keep { Lightness, NoColour, LittleOwnColour };
    const struct {
        const char* what;
        Colour is, other;
        float toward;
        Keep keep;
    } cases[] = {
        {"yellow seen halfway to orange, as light as yellow", C::Yellow, C::Orange, 0.5f,
         Keep::Lightness},
        {"black seen most of the way to green, with no colour", C::Black, C::Green, 0.75f,
         Keep::NoColour},
        {"grey seen halfway to green, with no colour", C::Grey, C::Green, 0.5f, Keep::NoColour},
        {"black seen as light as brown, with little colour of its own", C::Black, C::Brown, 1.0f,
         Keep::LittleOwnColour},
    };
    for (const auto& c : cases) {
        const Band from = paintedBand(c.is, Paint::Beige, 0, 0);
        const Band to = paintedBand(c.other, Paint::Beige, 0, 0);
        const auto shareOfIs = [&](const Band& b) {
            const ColourOdds odds = classifyBand(b, BodyKind::Beige);
            const double is = odds[static_cast<size_t>(c.is)];
            return is / (is + odds[static_cast<size_t>(c.other)]);
        };
        EXPECT_GT(shareOfIs(from), 0.5) << c.what << ": as this camera renders it";
        Band seen = from;
        for (size_t i = 0; i < 3; ++i) {
            seen.colour[i] = from.colour[i] + (to.colour[i] - from.colour[i]) * c.toward;
            seen.relative[i] = from.relative[i] + (to.relative[i] - from.relative[i]) * c.toward;
        }
        if (c.keep == Keep::Lightness) {
            seen.colour[0] = from.colour[0];
            seen.relative[0] = from.relative[0];
        } else if (c.keep == Keep::NoColour) {
            seen.relative[1] = seen.relative[2] = 0;
        } else {
            // Against the body brown's very hue, but a third of its own
            // chroma: a second camera's black, lit a little red.
            const double chroma = std::hypot(seen.colour[1], seen.colour[2]);
            for (size_t i = 1; i < 3; ++i)
                seen.colour[i] = static_cast<float>(seen.colour[i] * 6 / chroma);
        }
        EXPECT_GT(shareOfIs(seen), 0.5) << c.what;
    }
}

// Metal mirrors the dark surroundings across the cylinder; paint shades as
// the body does. Another camera's gold may look yellow, and its brown
// gold: how deep the band dips below its middle says which is metal. A
// clearly coloured ring keeps its colour whatever its dip, and a band
// with no dip taken is named by its colour alone.
TEST(Colours, MetalIsToldFromPaintByHowItMirrors) {
    const struct {
        const char* what;
        Colour is, seenAs;
        float toward;
        std::optional<double> dip;
        Colour named;
    } cases[] = {
        {"gold seen most of the way to yellow, mirroring", C::Gold, C::Yellow, 0.7f, 0.55, C::Gold},
        {"the same without its dip", C::Gold, C::Yellow, 0.7f, std::nullopt, C::Yellow},
        {"brown seen most of the way to gold, shading as paint", C::Brown, C::Gold, 0.6f, 1.05,
         C::Brown},
        {"the same without its dip", C::Brown, C::Gold, 0.6f, std::nullopt, C::Gold},
        {"gold as this camera renders it, seen flat", C::Gold, C::Gold, 0, 1.1, C::Gold},
        {"yellow as this camera renders it, with a dark reflection", C::Yellow, C::Yellow, 0, 0.5,
         C::Yellow},
    };
    for (const auto& c : cases) {
        const Band from = paintedBand(c.is, Paint::Beige, 0, 0);
        const Band to = paintedBand(c.seenAs, Paint::Beige, 0, 0);
        Band seen = from;
        for (size_t i = 0; i < 3; ++i) {
            seen.colour[i] = from.colour[i] + (to.colour[i] - from.colour[i]) * c.toward;
            seen.relative[i] = from.relative[i] + (to.relative[i] - from.relative[i]) * c.toward;
        }
        seen.dip = c.dip;
        const ColourOdds odds = classifyBand(seen, BodyKind::Beige);
        const auto top = std::max_element(odds.begin(), odds.end()) - odds.begin();
        EXPECT_EQ(static_cast<Colour>(top), c.named) << c.what;
    }
}

// The lightness may change which of red and orange a band is (as may the
// lightness or the chroma of the other pairs), but never makes it surer
// than the colour model's weights were; where the two agree, it changes
// nothing: a maker's orange dark enough to pass for red, which the weights
// barely call red, stays unclear.
TEST(Colours, TheLightnessNeverMakesRedOrOrangeSurer) {
    const struct {
        double byWeights, lightnessLogit, low, high;
    } cases[] = {
        {0.49, -6, 0.49, 0.49}, // both say red, the weights barely: as unsure
        {0.9, 2.2, 0.9, 0.9},   // both say orange: as the weights say
        {0.9, 0, 0.9, 0.9},     // the lightness cannot tell
        {0.2, 1, 0.2, 0.5},     // a lightness a little against: less sure of red
        {0.2, 6, 0.5, 0.8},     // far against: orange, no surer than red was
        {0.5, 6, 0.5, 0.5},     // the weights cannot tell: nor can the two together
        {1e-4, 30, 0, 1},       // at the ends, still a share
    };
    for (const auto& c : cases) {
        const double share = pairShare(c.byWeights, c.lightnessLogit);
        EXPECT_GE(share, c.low - 1e-9) << c.byWeights << " " << c.lightnessLogit;
        EXPECT_LE(share, c.high + 1e-9) << c.byWeights << " " << c.lightnessLogit;
    }
}

// Rings of one paint look alike in one photo whatever the camera makes of
// the paint. A gold multiplier the colour model finds half yellow beside a
// gold tolerance ring painted the same is gold; a multiplier half brown,
// half black, painted as the brown first ring is, is brown, though no surer
// for it than the rings' own odds make it.
TEST(Verdicts, RingsThatLookAlikeAreReadAlike) {
    const std::vector<Colour> goldMultiplier{C::Brown, C::Red, C::Gold, C::Gold};
    Reading r = decide(paintedLike(evenBetween(goldMultiplier, 2, C::Gold, C::Yellow), 3, 2));
    expectWellFormed(r);
    EXPECT_EQ(best(r), text(goldMultiplier));

    const std::vector<Colour> brownPair{C::Brown, C::Green, C::Brown, C::Gold};
    r = decide(paintedLike(evenBetween(brownPair, 2, C::Brown, C::Black), 0, 2));
    expectWellFormed(r);
    EXPECT_EQ(best(r), text(brownPair));
    EXPECT_EQ(r.status, Status::Unsure) << r.proposals.front().probability;
}

// Two rings of one paint lie close in any one sharp photo, whatever the
// camera makes of the paint. Two red digits seen one a shade towards
// orange, the other towards brown, each still red on its own odds, lie
// further apart than one paint's rings do: a camera that merges
// neighbouring paints would show an orange and a brown ring so. The code
// is valid, yet not confident; the same rings painted alike are, and so
// are the two apart on a soft (enlarged) photo, where every ring carries
// some of its neighbours' paint.
TEST(Verdicts, RingsOfOneColourThatLookTwoPaintsAreNotSure) {
    const std::vector<Colour> code{C::Red, C::Red, C::Brown, C::Gold};
    Analysis apart = leaningTo(code, 0, C::Red, C::Orange, 0.7);
    const Analysis browner = leaningTo(code, 1, C::Red, C::Brown, 0.7);
    for (std::vector<Band>* bands : {&apart.bands, &apart.choices.front().bands})
        (*bands)[1] = browner.bands[1];
    for (const size_t ring : {size_t{0}, size_t{1}})
        ASSERT_GT(classifyBand(apart.bands[ring], BodyKind::Beige)[static_cast<size_t>(C::Red)],
                  kRingFloor);
    ASSERT_GT(kAlikeSlope * deltaE(apart.bands[0].relative, apart.bands[1].relative), kAlikeOffset);
    Reading r = decide(apart);
    expectWellFormed(r);
    EXPECT_EQ(best(r), text(code));
    EXPECT_EQ(r.status, Status::Unsure) << r.proposals.front().probability;
    EXPECT_EQ(r.reason, Reason::ColoursUnclear);

    r = decide(paintedLike(apart, 1, 0));
    expectWellFormed(r);
    EXPECT_EQ(best(r), text(code));
    EXPECT_EQ(r.status, Status::Confident) << r.proposals.front().probability;

    Analysis soft = apart;
    soft.softness = 0.8;
    soft.axis = {{100, 300}, {100 + 2 * kSmallBody * kSoftShrink, 300}, kSmallBody};
    r = decide(soft);
    EXPECT_EQ(best(r), text(code));
    EXPECT_EQ(r.status, Status::Confident) << r.proposals.front().probability;
}

// Another camera's orange, as red as red and far more vivid than any red
// the model knows: its odds call it red almost surely. Such a ring's odds
// are flattened, the more the stranger it is, so orange stays in view on
// both rings of a 330 ohm resistor, though the answer is never confident.
TEST(Verdicts, AStrangeRingKeepsItsRunnerUpInView) {
    const std::vector<Colour> code{C::Orange, C::Orange, C::Brown, C::Gold};
    Analysis a = analysisOf({code});
    const Band red = paintedBand(C::Red, Paint::Beige, 0, 0);
    for (std::vector<Band>* bands : {&a.bands, &a.choices.front().bands})
        for (const size_t ring : {size_t{0}, size_t{1}}) {
            Band& b = (*bands)[ring];
            b.relative = red.relative, b.colour = red.colour;
            for (const size_t c : {size_t{1}, size_t{2}})
                b.relative[c] *= 2.5f, b.colour[c] *= 2.5f;
        }
    const Band& seen = a.bands[0];
    ASSERT_GT(bandStrangeness(seen, BodyKind::Beige), 2 * kStrangeRing);
    const ColourOdds odds = classifyBand(seen, BodyKind::Beige);
    ASSERT_GT(odds[static_cast<size_t>(C::Red)], 10 * odds[static_cast<size_t>(C::Orange)]);
    const Reading r = decide(a);
    expectWellFormed(r);
    EXPECT_TRUE(amongFirstThree(r, code)) << best(r);
    EXPECT_EQ(r.status, Status::Unsure);
}

// Each proposal names the rings that were not found in the reading it owes
// most to: the three rings' reading assumes the tolerance ring, a rival of
// four found rings assumes none.
TEST(Proposals, SayWhichOfTheirRingsWereAssumed) {
    const std::vector<Colour> rival{C::Yellow, C::Purple, C::Orange, C::Gold};
    const Analysis three = analysisOf(
        {.rings = {C::Yellow, C::Purple, C::Red}, .forward = 0, .places = {0.2, 0.33, 0.46}});
    const Reading r = decide(withRival(three, choiceOf(analysisOf({rival})), 1));
    expectWellFormed(r);
    bool sawThree = false, sawRival = false;
    for (const Proposal& p : r.proposals) {
        if (text(p.rings) == text(kCode)) {
            sawThree = true;
            EXPECT_EQ(p.assumed, (std::array<bool, 4>{false, false, false, true}));
        }
        if (text(p.rings) == text(rival)) {
            sawRival = true;
            EXPECT_EQ(p.assumed, (std::array<bool, 4>{}));
        }
    }
    EXPECT_TRUE(sawThree && sawRival) << best(r);
}

// Where both ends are codes, the spacing alone says which is read first.
TEST(Direction, TheSpacingSaysWhichEndIsFirst) {
    for (const bool reversed : {false, true}) {
        const Reading r = decide(analysisOf({.rings = kBothEnds, .reversed = reversed}));
        EXPECT_EQ(best(r), text(kBothEnds))
            << (reversed ? "read from the end" : "read from the start");
        ASSERT_EQ(r.rings.size(), 4u);
        // The first ring shown is the one at the end read first.
        const double firstX = (r.rings[0].outline[0].x + r.rings[0].outline[1].x) / 2;
        EXPECT_EQ(firstX > 400, reversed) << firstX;
    }
}

// Where the rings are evenly spaced, the end whose ring sits nearer its
// end of the body is likelier read first: makers that do not widen the gap
// before the tolerance ring set it back from its end instead.
TEST(Direction, TheRingNearerItsEndOfTheBodyIsLikelierFirst) {
    const auto probabilityOfTheCode = [](const std::vector<double>& places) {
        const Reading r = decide(analysisOf({.rings = kBothEnds, .forward = 0, .places = places}));
        for (const Proposal& p : r.proposals)
            if (text(p.rings) == text(kBothEnds)) return p.probability;
        return 0.0;
    };
    const double firstNearItsEnd = probabilityOfTheCode({0.08, 0.28, 0.48, 0.68});
    const double toleranceNearItsEnd = probabilityOfTheCode({0.32, 0.52, 0.72, 0.92});
    EXPECT_GT(firstNearItsEnd, toleranceNearItsEnd + 0.1);
}

// What a confident answer rests on, the codes' plain weights, leaves the
// room at the ends aside: rings that read alike from either end, weighed
// nine to one by the room and evenly by the spacing.
TEST(Direction, TheRoomAtTheEndsNeverMakesAnAnswerSurer) {
    const Analysis a = analysisOf({.rings = {C::Red, C::Red, C::Red, C::Red}, .forward = 0});
    std::vector<Layout> layouts = layoutsOf(a.choices.front());
    ASSERT_EQ(layouts.size(), 2u);
    layouts[0].weight = 0.9, layouts[1].weight = 0.1;
    layouts[0].bySpacing = layouts[1].bySpacing = 0.5;
    std::array<double, 2> weight{}, plain{};
    for (const Scored& s : codesOf(layouts, BodyKind::Beige).codes)
        weight[s.layout] += s.weight, plain[s.layout] += s.plain;
    EXPECT_NEAR(weight[0] / weight[1], 9, 1e-6);
    EXPECT_NEAR(plain[0] / plain[1], 1, 1e-6);
}

// The rings shown are the best proposal's, each with its odds and the
// likeliest other colour, in reading order along the body.
TEST(Rings, AreTheBestProposalsInReadingOrder) {
    const Reading r = decide(analysisOf({kCode}));
    ASSERT_EQ(r.rings.size(), 4u);
    double lastX = 0;
    for (size_t i = 0; i < 4; ++i) {
        const RingView& v = r.rings[i];
        EXPECT_EQ(v.colour, kCode[i]);
        EXPECT_GT(v.probability, 0.5) << i;
        EXPECT_NE(v.runnerUp, v.colour);
        EXPECT_LE(v.runnerUpProbability, v.probability);
        EXPECT_FALSE(v.assumed);
        const double x = (v.outline[0].x + v.outline[1].x) / 2;
        EXPECT_GT(x, lastX) << i;
        lastX = x;
    }
}

// A found tolerance ring split between two tolerance colours leaves the
// value confident and says so: the best proposal and the ring shown mark it
// unclear, and only then. A ring that may be no tolerance ring at all
// (yellow or gold) leaves the answer unsure, since the direction may rest
// on it.
TEST(Proposals, AnUnclearToleranceRingIsMarkedNotClaimed) {
    const Reading split = decide(halfway(3, C::Brown));
    ASSERT_EQ(split.status, Status::Confident) << best(split);
    ASSERT_EQ(split.rings.size(), 4u);
    EXPECT_EQ(split.proposals.front().unclear, (std::array<bool, 4>{false, false, false, true}));
    EXPECT_TRUE(split.rings[3].unclear);
    EXPECT_FALSE(split.rings[0].unclear);
    const auto value = text({kCode.begin(), kCode.begin() + 3});
    EXPECT_EQ(best(split).substr(0, value.size()), value);
    for (size_t i = 1; i < split.proposals.size(); ++i)
        EXPECT_EQ(split.proposals[i].unclear, (std::array<bool, 4>{})) << i;

    const Reading clear = decide(analysisOf({kCode}));
    EXPECT_EQ(clear.reason, Reason::Read);
    EXPECT_EQ(clear.proposals.front().unclear, (std::array<bool, 4>{}));
    EXPECT_FALSE(clear.rings[3].unclear);

    const Reading notTolerance = decide(halfway(3, C::Yellow));
    EXPECT_EQ(notTolerance.status, Status::Unsure) << best(notTolerance);
    EXPECT_EQ(notTolerance.proposals.front().unclear, (std::array<bool, 4>{}));
}

} // namespace
