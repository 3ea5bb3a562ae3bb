// SPDX-License-Identifier: MIT
// The photo reader on synthetic photos: where it finds the body and the
// rings, what it reads, and when it says it cannot tell. The renderer's
// photos are a check of the reader's logic, not of how it does on real
// photos (scripts/photo-eval.sh measures that).
#include "photo/photoreader.h"
#include "photo/phototexts.h"
#include "photo/pipeline.h"
#include "tests/photo/renderer.h"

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

// A resistor on white paper in daylight, long enough to read, at an angle.
Scene plain(std::vector<Colour> rings = {C::Yellow, C::Purple, C::Red, C::Gold}) {
    Scene s;
    s.rings = std::move(rings);
    s.angle = 20;
    return s;
}

enum class RingLost { First, Tolerance };

// The analysis as if one ring of its best choice had not been found.
Analysis withoutRing(Analysis a, RingLost lost) {
    Choice c = a.choices.front();
    const bool readFromStart = c.forwardEvidence > 0; // the tolerance ring is at `end`
    const bool dropStart = (lost == RingLost::First) == readFromStart;
    c.bands.erase(dropStart ? c.bands.begin() : c.bands.end() - 1);
    c.count = static_cast<int>(c.bands.size());
    a.choices = {c};
    a.bands = c.bands;
    a.bandCount = c.count;
    return a;
}

std::string text(const std::vector<Colour>& rings) {
    std::string t;
    for (Colour c : rings) t += (t.empty() ? "" : " ") + std::string(englishColourName(c));
    return t;
}

std::string text(const std::array<Colour, 4>& rings) {
    return text(std::vector<Colour>(rings.begin(), rings.end()));
}

std::string best(const Reading& r) {
    return r.proposals.empty() ? "(none)" : text(r.proposals.front().rings);
}

Point centre(const Quad& q) {
    return {(q[0].x + q[1].x + q[2].x + q[3].x) / 4, (q[0].y + q[1].y + q[2].y + q[3].y) / 4};
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The direction of a quad's first edge, 0..180 degrees.
double direction(const Quad& q) {
    double a = std::atan2(q[1].y - q[0].y, q[1].x - q[0].x) * 180 / M_PI;
    while (a < 0) a += 180;
    while (a >= 180) a -= 180;
    return a;
}

double angleBetween(double a, double b) {
    const double d = std::abs(a - b);
    return std::min(d, 180 - d);
}

// Every proposal is one the window can show, best first, at most five,
// with probabilities that add up to no more than one.
void expectWellFormed(const Reading& r) {
    EXPECT_LE(r.proposals.size(), kMaxProposals);
    double sum = 0, last = 1;
    for (const Proposal& p : r.proposals) {
        EXPECT_TRUE(offers(Ring::First, p.rings[0]) && offers(Ring::Second, p.rings[1]) &&
                    offers(Ring::Third, p.rings[2]) && offers(Ring::Tolerance, p.rings[3]))
            << text(p.rings);
        EXPECT_GT(p.probability, 0);
        EXPECT_LE(p.probability, last);
        last = p.probability;
        sum += p.probability;
    }
    EXPECT_LE(sum, 1 + 1e-9);
    if (!r.proposals.empty()) {
        ASSERT_EQ(r.rings.size(), 4u);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(r.rings[i].colour, r.proposals.front().rings[i]);
    }
}

struct GeometryCase {
    const char* name;
    Scene scene;
};

Scene with(Scene s, void (*change)(Scene&)) {
    change(s);
    return s;
}

// Each row changes one thing about the plain scene; the reader must still
// find the body and its rings where they are and read the code first.
const GeometryCase kGeometry[] = {
    {"level", with(plain(), [](Scene& s) { s.angle = 0; })},
    {"upright", with(plain(), [](Scene& s) { s.angle = 90; })},
    {"steep", with(plain(), [](Scene& s) { s.angle = 125; })},
    {"read_from_the_right", with(plain(), [](Scene& s) { s.angle = 180; })},
    {"upside_down_and_tilted", with(plain(), [](Scene& s) { s.angle = 235; })},
    {"off_centre",
     with(plain(), [](Scene& s) { s.centreX = 0.35, s.centreY = 0.6, s.bodyLength = 300; })},
    {"large",
     with(plain(), [](Scene& s) { s.width = 1800, s.height = 1300, s.bodyLength = 1100; })},
    {"smallish", with(plain(), [](Scene& s) { s.bodyLength = 230; })},
    {"no_leads", with(plain(), [](Scene& s) { s.leads = false; })},
    {"grey_paper", with(plain(), [](Scene& s) { s.paper = Paper::Grey; })},
    {"blue_body", with(plain(), [](Scene& s) { s.body = Paint::Blue; })},
    {"tan_body", with(plain(), [](Scene& s) { s.body = Paint::Tan; })},
    {"cream_body", with(plain(), [](Scene& s) { s.body = Paint::Cream; })},
    {"warm_light", with(plain(), [](Scene& s) { s.kelvin = 3000; })},
    {"warm_light_balance_off",
     with(plain(), [](Scene& s) { s.kelvin = 3200, s.balanceError = 400; })},
    {"cool_light_balance_off",
     with(plain(), [](Scene& s) { s.kelvin = 6500, s.balanceError = 900; })},
    {"dim", with(plain(), [](Scene& s) { s.exposure = -1.2; })},
    {"bright", with(plain(), [](Scene& s) { s.exposure = 0.7; })},
    {"soft_and_noisy", with(plain(), [](Scene& s) { s.blur = 1.5, s.noise = 5; })},
    // Cropped to the body: no paper left around it.
    {"cropped_tight", with(plain(),
                           [](Scene& s) {
                               s.angle = 0, s.width = 440, s.height = 150, s.bodyLength = 460,
                               s.leads = false;
                           })},
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class Geometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(Geometry, FindsTheBodyAndRingsAndReadsTheCode) {
    const Scene& scene = GetParam().scene;
    const Photo photo = render(scene);
    const Reading r = readPhoto(photo.image());
    expectWellFormed(r);
    ASSERT_TRUE(r.bodyFound);
    EXPECT_EQ(best(r), text(scene.rings));
    EXPECT_LE(angleBetween(direction(r.body), direction(photo.body)), 8);
    EXPECT_LT(distance(centre(r.body), centre(photo.body)), 0.12 * scene.bodyLength);
    ASSERT_EQ(r.rings.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_LT(distance(centre(r.rings[i].outline), centre(photo.rings[i])),
                  0.05 * scene.bodyLength)
            << "ring " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Photos, Geometry, ::testing::ValuesIn(kGeometry),
                         [](const auto& info) { return std::string(info.param.name); });

struct CodeCase {
    const char* name;
    std::vector<Colour> rings;
};

// Codes across the table: digits, every kind of multiplier, the tolerances.
const CodeCase kCodes[] = {
    {"one_kilohm", {C::Brown, C::Black, C::Red, C::Gold}},
    {"ten_ohm", {C::Brown, C::Black, C::Black, C::Gold}},
    {"twenty_two_kilohm", {C::Red, C::Red, C::Orange, C::Gold}},
    {"fifty_six_kilohm", {C::Green, C::Blue, C::Orange, C::Gold}},
    {"three_point_nine_ohm", {C::Orange, C::White, C::Gold, C::Gold}},
    {"one_megohm", {C::Brown, C::Black, C::Green, C::Gold}},
    {"three_hundred_thirty_ohm", {C::Orange, C::Orange, C::Brown, C::Gold}},
    {"ten_percent", {C::Brown, C::Black, C::Orange, C::Silver}},
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

class Decoding : public ::testing::TestWithParam<CodeCase> {};

TEST_P(Decoding, ReadsTheCodeFirst) {
    const Scene scene = plain(GetParam().rings);
    const Reading r = readPhoto(render(scene).image());
    expectWellFormed(r);
    EXPECT_EQ(best(r), text(scene.rings));
    EXPECT_NE(r.status, Status::NotFourBand);
}

INSTANTIATE_TEST_SUITE_P(Photos, Decoding, ::testing::ValuesIn(kCodes),
                         [](const auto& info) { return std::string(info.param.name); });

// Gold and silver never lead, so those codes read one way only; with a
// brown tolerance ring the other end may be a code too, and then both are
// offered.
TEST(Decoding, OffersBothDirectionsWhereBothAreCodes) {
    const Reading r = readPhoto(render(plain({C::Red, C::Red, C::Orange, C::Brown})).image());
    expectWellFormed(r);
    const auto has = [&](std::vector<Colour> rings) {
        return std::any_of(r.proposals.begin(), r.proposals.end(),
                           [&](const Proposal& p) { return text(p.rings) == text(rings); });
    };
    EXPECT_TRUE(has({C::Red, C::Red, C::Orange, C::Brown})) << best(r);
    EXPECT_TRUE(has({C::Brown, C::Orange, C::Red, C::Red})) << best(r);
}

// Metal mirrors the light, so a gold ring can look silver and the other way
// round: the other metal stays among the proposals.
TEST(Decoding, KeepsTheOtherMetalInView) {
    for (const auto& [seen, other] :
         {std::pair{C::Gold, C::Silver}, std::pair{C::Silver, C::Gold}}) {
        const Reading r = readPhoto(render(plain({C::Yellow, C::Purple, C::Red, seen})).image());
        expectWellFormed(r);
        const std::string wanted = text(std::vector<Colour>{C::Yellow, C::Purple, C::Red, other});
        EXPECT_TRUE(std::any_of(r.proposals.begin(), r.proposals.end(),
                                [&](const Proposal& p) { return text(p.rings) == wanted; }))
            << text(std::vector<Colour>{seen}) << ": " << best(r);
    }
}

// The first ring lost in a cap's shade: the three found are the second
// digit, the multiplier and, past the wider gap, the tolerance ring.
TEST(Decoding, AFirstRingNotFoundIsAssumed) {
    const Analysis a = analysePhoto(render(plain()).image());
    ASSERT_EQ(a.bandCount, 4);
    const Reading r = decide(withoutRing(a, RingLost::First));
    expectWellFormed(r);
    EXPECT_NE(r.status, Status::Confident);
    std::vector<std::string> read;
    for (size_t k = 0; k < r.proposals.size() && k < 3; ++k)
        read.push_back(text(r.proposals[k].rings));
    EXPECT_NE(std::find(read.begin(), read.end(), text(plain().rings)), read.end()) << best(r);
    ASSERT_EQ(r.rings.size(), 4u);
    EXPECT_TRUE(r.rings[0].assumed) << best(r);
    EXPECT_FALSE(r.rings[3].assumed);
}

TEST(Decoding, NeverOffersAGoldOrSilverFirstRing) {
    const Reading r = readPhoto(render(plain({C::Yellow, C::Purple, C::Gold, C::Gold})).image());
    expectWellFormed(r);
    for (const Proposal& p : r.proposals) {
        EXPECT_NE(p.rings[0], C::Gold);
        EXPECT_NE(p.rings[0], C::Silver);
    }
}

// --- Abstaining ---------------------------------------------------------------

TEST(Abstaining, ASmallResistorIsNeverConfident) {
    Scene s = plain();
    s.bodyLength = 110;
    s.width = 400, s.height = 300;
    const Reading r = readPhoto(render(s).image());
    expectWellFormed(r);
    EXPECT_NE(r.status, Status::Confident);
    if (r.status == Status::Unsure) {
        EXPECT_EQ(r.reason, Reason::BodySmall);
    }
}

TEST(Abstaining, FiveBandsAreRefused) {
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

// A mark in the wide gap makes five evenly spaced stripes, which is what a
// five-band resistor looks like; but its 5% ring says four-band.
TEST(Abstaining, AMarkOnABeigeBodyIsNoFifthRing) {
    Scene s = plain();
    s.smudge = 0.62;
    const Reading r = readPhoto(render(s).image());
    expectWellFormed(r);
    ASSERT_EQ(r.bandOutlines.size(), 5u);
    EXPECT_EQ(r.status, Status::Unsure);
    EXPECT_EQ(r.reason, Reason::RingsUnclear);
    std::vector<std::string> read;
    for (size_t k = 0; k < r.proposals.size() && k < 3; ++k)
        read.push_back(text(r.proposals[k].rings));
    EXPECT_NE(std::find(read.begin(), read.end(),
                        text(std::vector<Colour>{C::Yellow, C::Purple, C::Red, C::Gold})),
              read.end())
        << best(r);
}

// Metal film whose brown tolerance ring melts into the blue paint: four
// evenly spaced rings are the first four of five, and refused. A four-band
// resistor on a blue body has its wider gap, and is read.
TEST(Abstaining, FourEvenRingsOnABlueBodyAreTheFirstFourOfFive) {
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

TEST(Abstaining, PlainPaperHasNoResistor) {
    std::vector<std::uint8_t> paper(640 * 480 * 3);
    for (size_t i = 0; i < paper.size(); ++i)
        paper[i] = static_cast<std::uint8_t>(225 + (i * 7919 % 13));
    const Reading r = readPhoto({paper.data(), 640, 480, 640 * 3});
    EXPECT_EQ(r.status, Status::NoResistor);
    EXPECT_TRUE(r.proposals.empty());
}

TEST(Abstaining, NoiseIsNeverConfident) {
    std::vector<std::uint8_t> noise(500 * 400 * 3);
    std::uint32_t x = 12345;
    for (auto& v : noise) {
        x = x * 1664525u + 1013904223u;
        v = static_cast<std::uint8_t>(x >> 24);
    }
    const Reading r = readPhoto({noise.data(), 500, 400, 500 * 3});
    expectWellFormed(r);
    EXPECT_NE(r.status, Status::Confident);
}

// --- Input the reader must survive -------------------------------------------

TEST(BadInput, ImpossibleImagesAreAnsweredNotRead) {
    std::vector<std::uint8_t> pixels(30);
    struct Row {
        const char* name;
        RgbImage image;
    };
    const Row rows[] = {
        {"no pixels", {nullptr, 10, 1, 30}},
        {"no width", {pixels.data(), 0, 1, 30}},
        {"negative height", {pixels.data(), 10, -1, 30}},
        {"rows shorter than the width", {pixels.data(), 10, 1, 29}},
    };
    for (const Row& row : rows) {
        const Reading r = readPhoto(row.image);
        EXPECT_EQ(r.status, Status::NoResistor) << row.name;
        EXPECT_EQ(r.reason, Reason::BadImage) << row.name;
    }
}

TEST(BadInput, TinyAndThinImagesAreReadWithoutHarm) {
    for (const auto& [w, h] :
         {std::pair{1, 1}, std::pair{3, 2000}, std::pair{2000, 3}, std::pair{9, 9}}) {
        std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, 128);
        const Reading r = readPhoto({pixels.data(), w, h, std::ptrdiff_t{w} * 3});
        EXPECT_EQ(r.status, Status::NoResistor) << w << "x" << h;
    }
}

TEST(BadInput, PaddedRowsReadAsTightOnes) {
    const Photo photo = render(plain());
    const std::ptrdiff_t stride = photo.width * 3 + 13;
    std::vector<std::uint8_t> padded(
        static_cast<size_t>(stride) * static_cast<size_t>(photo.height), 0xEE);
    for (int y = 0; y < photo.height; ++y)
        std::copy_n(photo.rgb.begin() + std::ptrdiff_t{y} * photo.width * 3, photo.width * 3,
                    padded.begin() + y * stride);
    const Reading a = readPhoto(photo.image());
    const Reading b = readPhoto({padded.data(), photo.width, photo.height, stride});
    EXPECT_EQ(best(a), best(b));
    EXPECT_EQ(a.status, b.status);
}

// --- Whatever the photo --------------------------------------------------------

TEST(AnyPhoto, AnswersAreWellFormedAndRepeatable) {
    const std::vector<std::vector<Colour>> codes{{C::Brown, C::Black, C::Red, C::Gold},
                                                 {C::Green, C::Blue, C::Yellow, C::Silver},
                                                 {C::White, C::Brown, C::Black, C::Red},
                                                 {C::Brown, C::Black, C::Black, C::Red, C::Brown}};
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        const Photo photo = render(randomScene(seed, codes[seed % codes.size()]));
        const Reading a = readPhoto(photo.image());
        const Reading b = readPhoto(photo.image());
        expectWellFormed(a);
        EXPECT_EQ(a.status, b.status) << seed;
        EXPECT_EQ(best(a), best(b)) << seed;
        if (a.status == Status::NotFourBand || a.status == Status::NoResistor) {
            EXPECT_TRUE(a.proposals.empty());
        }
    }
}

TEST(Renderer, IsDeterministicBySeed) {
    const Scene s = randomScene(42, {C::Red, C::Red, C::Red, C::Gold});
    EXPECT_EQ(render(s).rgb, render(s).rgb);
    EXPECT_NE(render(s).rgb, render(randomScene(43, s.rings)).rgb);
}

} // namespace
