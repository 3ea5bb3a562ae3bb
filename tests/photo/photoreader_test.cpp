// SPDX-License-Identifier: MIT
// The photo reader end to end on synthetic photos: codes across the table,
// the other metal kept in view, when it says it cannot tell, and input it
// must survive. The renderer's photos are a check of the reader's logic,
// not of how it does on real photos (scripts/photo-eval.sh measures that).
// The stages have their own tests: body_test, rings_test, decide_test.
#include "photo/photoreader.h"
#include "photo/tuning.h"
#include "tests/photo/support.h"

#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <string>
#include <vector>

using namespace ohmara;
using namespace ohmara::photo;
using namespace ohmara::photo::testing;

namespace {

using C = Colour;

struct CodeCase {
    const char* name;
    // In reading order, with the tolerance ring last, as the scene paints them and as the expected
    // text is built from them.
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

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failure would show the struct as raw bytes.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

class Decoding : public ::testing::TestWithParam<CodeCase> {};

// Runs once per row of kCodes. The first proposal must be the painted code, but the status may
// still be hedged: the one answer ruled out is that the rings are not a four-band code.
TEST_P(Decoding, ReadsTheCodeFirst) {
    const Scene scene = plain(GetParam().rings);
    const Reading r = readPhoto(render(scene).image());
    expectWellFormed(r);
    EXPECT_EQ(best(r), text(scene.rings));
    EXPECT_NE(r.status, Status::NotFourBand);
}

// GoogleTest builds the test names from this, so a row's name must be unique and hold nothing but
// letters, digits and underscores, for example Photos/Decoding.ReadsTheCodeFirst/one_kilohm. The
// plain TESTs below run under the suite name Decoding, without the Photos prefix.
INSTANTIATE_TEST_SUITE_P(Photos, Decoding, ::testing::ValuesIn(kCodes),
                         [](const auto& info) { return std::string(info.param.name); });

// Metal mirrors the light, so a gold ring can look silver and the other way
// round: the other metal stays among the proposals.
TEST(Decoding, KeepsTheOtherMetalInView) {
    for (const auto& [seen, other] :
         {std::pair{C::Gold, C::Silver}, std::pair{C::Silver, C::Gold}}) {
        const Reading r = readPhoto(render(plain({C::Yellow, C::Purple, C::Red, seen})).image());
        expectWellFormed(r);
        // Asks that the other metal be somewhere among the proposals, not that it come first; the
        // message shows which ring was painted and what was read.
        EXPECT_TRUE(proposes(r, {C::Yellow, C::Purple, C::Red, other}))
            << text(std::vector<Colour>{seen}) << ": " << best(r);
    }
}

// Gold stands both third and last here, so the same rings read from the wrong end would start with
// gold. The check covers the whole list of proposals, not just the best one.
TEST(Decoding, NeverOffersAGoldOrSilverFirstRing) {
    const Reading r = readPhoto(render(plain({C::Yellow, C::Purple, C::Gold, C::Gold})).image());
    expectWellFormed(r);
    for (const Proposal& p : r.proposals) {
        EXPECT_NE(p.rings[0], C::Gold);
        EXPECT_NE(p.rings[0], C::Silver);
    }
}

// A power resistor's pale bluish grey paint is no metal film: its four
// rings are read, not refused as one ring short of five.
TEST(Decoding, AGreyPowerResistorIsReadAsFourBand) {
    Scene s = plain({C::Brown, C::Black, C::Red, C::Gold});
    s.body = Paint::Grey;
    const Reading r = readPhoto(render(s).image());
    expectWellFormed(r);
    EXPECT_EQ(r.bodyKind, BodyKind::Beige);
    EXPECT_NE(r.status, Status::NotFourBand);
    EXPECT_NE(r.reason, Reason::MaybeFiveBands);
    EXPECT_EQ(best(r), text(s.rings));
}

// --- Abstaining ---------------------------------------------------------------

TEST(Abstaining, ASmallResistorIsNeverConfident) {
    Scene s = plain();
    // The body is 110 pixels long in a 400 by 300 frame. Finding nothing is accepted as well, so
    // the reason is checked only when the reader answers Unsure.
    s.bodyLength = 110;
    s.width = 400, s.height = 300;
    const Reading r = readPhoto(render(s).image());
    expectWellFormed(r);
    EXPECT_NE(r.status, Status::Confident);
    if (r.status == Status::Unsure) {
        EXPECT_EQ(r.reason, Reason::BodySmall);
    }
}

// Enlarged (by a messenger, a zoom), a photo gains pixels but no detail:
// a body too small to read with confidence stays so, while a photo taken
// with as many pixels of it is read confidently.
TEST(Abstaining, AnEnlargedSmallResistorIsNeverConfident) {
    Scene small = plain();
    small.bodyLength = 110;
    small.width = 400, small.height = 300;
    const Photo taken = render(small);
    cv::Mat enlarged;
    cv::resize(
        cv::Mat(taken.height, taken.width, CV_8UC3, const_cast<std::uint8_t*>(taken.rgb.data())),
        enlarged, {}, 2, 2, cv::INTER_LINEAR);
    const Reading r = readPhoto(
        {enlarged.data, enlarged.cols, enlarged.rows, static_cast<std::ptrdiff_t>(enlarged.step)});
    expectWellFormed(r);
    EXPECT_GE(r.bodyLength, kSmallBody);
    EXPECT_EQ(r.status, Status::Unsure) << best(r);
    EXPECT_EQ(r.reason, Reason::BodySmall) << best(r);

    Scene sharp = small;
    sharp.bodyLength = 220;
    sharp.width = 800, sharp.height = 600;
    const Reading direct = readPhoto(render(sharp).image());
    EXPECT_EQ(direct.status, Status::Confident) << best(direct);
}

// A body whose outline vanishes into a surface of its own paint shows no
// end: what its rings are judged against may be that surface, so the
// reading is never confident, however clear its rings.
TEST(Abstaining, ABodyWithNoEndsInSightIsNeverConfident) {
    Scene s = plain();
    s.leads = false;
    Photo photo = render(s);
    const Reading seen = readPhoto(photo.image());
    ASSERT_EQ(seen.status, Status::Confident) << best(seen);
    // The paint where the body's middle shows it, between the caps and the
    // first ring, over everything outside the body.
    const Quad& q = photo.body;
    const auto at = [&](double along, double across) {
        const double x = q[0].x + (q[1].x - q[0].x) * along + (q[3].x - q[0].x) * across;
        const double y = q[0].y + (q[1].y - q[0].y) * along + (q[3].y - q[0].y) * across;
        return cv::Point(static_cast<int>(x), static_cast<int>(y));
    };
    cv::Mat image(photo.height, photo.width, CV_8UC3, photo.rgb.data());
    const cv::Vec3b paint = image.at<cv::Vec3b>(at(0.15, 0.5));
    cv::Mat inside(image.size(), CV_8U, cv::Scalar(0));
    std::vector<cv::Point> outline;
    for (const Point& p : q) outline.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
    cv::fillConvexPoly(inside, outline, 255);
    image.setTo(paint, ~inside);
    const Reading r = readPhoto(photo.image());
    expectWellFormed(r);
    EXPECT_NE(r.status, Status::Confident) << best(r);
}

TEST(Abstaining, PlainPaperHasNoResistor) {
    std::vector<std::uint8_t> paper(640 * 480 * 3);
    // Gives the paper a faint fixed texture instead of one flat value: bytes run 225, 227, 229 and
    // so on, wrapping within 225 to 237, so the cast cannot overflow.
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
        // A linear congruential generator from a fixed start, so each run sees the same noise.
        // Unsigned overflow wraps by definition, and the top byte is taken because the low bits of
        // such a generator repeat quickly.
        x = x * 1664525u + 1013904223u;
        v = static_cast<std::uint8_t>(x >> 24);
    }
    const Reading r = readPhoto({noise.data(), 500, 400, 500 * 3});
    expectWellFormed(r);
    EXPECT_NE(r.status, Status::Confident);
}

// --- Input the reader must survive -------------------------------------------

TEST(BadInput, ImpossibleImagesAreAnsweredNotRead) {
    // Exactly one row of ten RGB pixels, so a row of the table differs from a valid 10 by 1 image
    // with stride 30 in a single field.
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
        // Flat mid-grey, tightly packed; the sizes go down to one pixel and to three pixels across
        // a length of 2000.
        std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, 128);
        const Reading r = readPhoto({pixels.data(), w, h, std::ptrdiff_t{w} * 3});
        EXPECT_EQ(r.status, Status::NoResistor) << w << "x" << h;
    }
}

TEST(BadInput, PaddedRowsReadAsTightOnes) {
    const Photo photo = render(plain());
    // Thirteen is not a multiple of three, so a reader that ignored the stride would slip by 13
    // bytes a row and mix up the channels too. The 0xEE filler makes padding read as pixels show.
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
    // Sixteen seeds take the four codes in turn, four scenes each: seed 1 starts at the second
    // code, and seeds 3, 7, 11 and 15 get the five-ring one.
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        const Photo photo = render(randomScene(seed, codes[seed % codes.size()]));
        const Reading a = readPhoto(photo.image());
        const Reading b = readPhoto(photo.image());
        expectWellFormed(a);
        EXPECT_EQ(a.status, b.status) << seed;
        EXPECT_EQ(best(a), best(b)) << seed;
        // These two statuses mean there is no value to offer, so proposals beside them would
        // contradict the answer.
        if (a.status == Status::NotFourBand || a.status == Status::NoResistor) {
            EXPECT_TRUE(a.proposals.empty());
        }
    }
}

TEST(Renderer, IsDeterministicBySeed) {
    const Scene s = randomScene(42, {C::Red, C::Red, C::Red, C::Gold});
    EXPECT_EQ(render(s).rgb, render(s).rgb);
    // Same rings, next seed: the pixels must differ, or the seed would have no effect on the
    // scene.
    EXPECT_NE(render(s).rgb, render(randomScene(43, s.rings)).rgb);
}

} // namespace
