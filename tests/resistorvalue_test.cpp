// SPDX-License-Identifier: MIT
// The value as the rings show it: equality, the letter code, and the copy
// text and letter code of every reading read back to the same rings.
#include "core/resistorvalue.h"
#include "core/valuereader.h"
#include "valuetestsupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace ohmara;
using namespace ohmara::testing_support;

namespace {

// The text with each Latin digit written in another script, whose zero is
// given in UTF-8; its ten digits follow one another.
std::string withDigitsFrom(const char* zero, const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c < '0' || c > '9') {
            out += c;
            continue;
        }
        std::string digit = zero;
        digit.back() = static_cast<char>(digit.back() + (c - '0'));
        out += digit;
    }
    return out;
}

TEST(ResistorValue, EqualityComparesTheValue) {
    EXPECT_EQ((ResistorValue{10, 2, {}}), (ResistorValue{1, 3, {}}));
    EXPECT_EQ((ResistorValue{0, 7, Colour::Gold}), (ResistorValue{0, -2, Colour::Gold}));
    EXPECT_NE((ResistorValue{10, 2, Colour::Gold}), (ResistorValue{1, 3, Colour::Red}));
    EXPECT_NE((ResistorValue{10, 2, {}}), (ResistorValue{10, 3, {}}));
    EXPECT_EQ(bandsFor(valueOf(0, 1, 3, Colour::Gold)),
              (Bands{Colour::Brown, Colour::Black, Colour::Red, Colour::Gold}));
    EXPECT_EQ(bandsFor(valueOf(0, 5, 100, {})),
              (Bands{Colour::Black, Colour::Green, Colour::Silver, {}}));
    EXPECT_EQ(bandsFor(valueOf(0, 0, 5, {})),
              (Bands{Colour::Black, Colour::Black, Colour::Black, {}}));
}

TEST(LetterCode, WithoutATolerance) {
    EXPECT_EQ(letterCode(ResistorValue{10, 4, {}}), "100K");
    EXPECT_EQ(letterCode(ResistorValue{10, 1, {}}), "100R");
    EXPECT_EQ(letterCode(ResistorValue{10, 0, {}}), "10R");
    EXPECT_EQ(letterCode(ResistorValue{5, -2, {}}), "R05");
    EXPECT_EQ(letterCode(ResistorValue{50, -2, {}}), "R50");
    EXPECT_EQ(letterCode(ResistorValue{10, 5, {}}), "1M0");
    EXPECT_EQ(letterCode(ResistorValue{0, 0, Colour::Gold}), "0R");
    EXPECT_EQ(letterCode(4, 7, 2, Colour::Gold), "4K7J");
}

// --- Every reading ----------------------------------------------------------

// Copy text, made the way the window makes it, and the letter code read
// back: the same value and tolerance, canonical rings.
TEST_F(EveryReading, CopyTextAndLetterCodeReadBack) {
    forEveryReading([&](std::int32_t f, std::int32_t s, std::int32_t t, Colour tol, char sep) {
        const ResistorValue read = valueOf(f, s, t, tol);
        std::string value = convert(f, s, t, sep);
        if (value.empty()) value = "0";
        const std::string copied = value + " OHM ±" + tolText(tol);
        EXPECT_EQ(copyText(read, sep), copied);
        EXPECT_EQ(readoutText(read, sep), Resistance);

        const Parsed p = parseResistance(copied);
        ASSERT_TRUE(p.value) << copied;
        EXPECT_EQ(*p.value, read) << copied;
        const Bands bands = bandsFor(*p.value);
        EXPECT_EQ(bands, bandsFor(read));
        EXPECT_EQ(valueOf(*bandCode(Ring::First, bands.first),
                          *bandCode(Ring::Second, bands.second),
                          *bandCode(Ring::Third, bands.multiplier), tol),
                  read);
        // Ring 1 is black only from 0.01 to 0.09 ohm.
        const std::int64_t h = hundredths(read);
        EXPECT_EQ(bands.first == Colour::Black, h < 10) << copied;

        // The same text in Persian and in Arabic-Indic digits reads the same.
        for (const char* zero : {"\u06F0", "\u0660"}) {
            const std::string other = withDigitsFrom(zero, copied);
            const Parsed q = parseResistance(other);
            ASSERT_TRUE(q.value) << other;
            EXPECT_EQ(*q.value, read) << other;
        }

        const std::string code = letterCode(f, s, t, tol);
        const Parsed back = parseResistance(code);
        ASSERT_TRUE(back.value) << code;
        EXPECT_EQ(*back.value, hundredths(read) == 0 ? valueOf(0, 0, 0, {}) : read) << code;
    });
}

} // namespace
