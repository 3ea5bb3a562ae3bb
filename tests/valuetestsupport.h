// SPDX-License-Identifier: MIT
// What the core's value tests share: rings written as short texts, every
// state the window can be in, and the read-out's separator set for a test.
#pragma once

#include "core/colourcode.h"
#include "core/convert.h"
#include "core/resistorvalue.h"
#include "core/valuereader.h"
#include "format/formatfloat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace ohmara::testing_support {

inline const std::vector<std::int32_t> kMultiplierCodes{0, 1, 2, 3, 4, 5, 6, 7, 10, 100};
inline const std::vector<Colour> kTolerances{Colour::Brown, Colour::Red, Colour::Gold,
                                             Colour::Silver};

// Rings as the test tables write them: ring 1 and 2 digits, the multiplier
// '0'-'7', 'g' or 's', then the tolerance letter F, G, J, K if any:
// "472J" is yellow purple red gold.
inline std::string ringsText(const Bands& b) {
    const auto digit = [](Colour c) { return static_cast<char>('0' + *bandCode(Ring::First, c)); };
    std::string text{digit(b.first), digit(b.second)};
    const std::int32_t m = *bandCode(Ring::Third, b.multiplier);
    text += m == 10 ? 'g' : m == 100 ? 's' : static_cast<char>('0' + m);
    if (b.tolerance)
        text += "FGJK"[std::find(kTolerances.begin(), kTolerances.end(), *b.tolerance) -
                       kTolerances.begin()];
    return text;
}

inline std::string tolText(Colour c) { return std::string(colourCode(c).tolerance); }

// The read-out's separator, set for one test and put back after it.
class WithSeparator : public ::testing::Test {
  protected:
    void TearDown() override { DefaultFormatSettings = {}; }
    static std::string convert(std::int32_t f, std::int32_t s, std::int32_t t, char sep) {
        DefaultFormatSettings.DecimalSeparator = sep;
        Convert(f, s, t);
        return Resistance;
    }
};

class EveryReading : public WithSeparator {
  protected:
    // Calls check(f, s, t, tolerance, separator) for every state the window
    // can be in, with both separators, naming the state in any failure.
    template <typename Check> static void forEveryReading(Check check) {
        for (char sep : {'.', ','})
            for (std::int32_t f = 0; f <= 9; ++f)
                for (std::int32_t s = 0; s <= 9; ++s)
                    for (std::int32_t t : kMultiplierCodes)
                        for (Colour tol : kTolerances) {
                            SCOPED_TRACE(testing::Message() << f << s << ' ' << t << ' ' << sep
                                                            << ' ' << tolText(tol));
                            check(f, s, t, tol, sep);
                        }
    }
};

// The rings of an accepted value, or of the nearest value a refusal offers.
inline void expectRings(const Parsed& p, const std::string& rings) {
    if (p.value) {
        EXPECT_EQ(ringsText(bandsFor(*p.value)), rings);
    }
    if (p.nearest) {
        EXPECT_EQ(ringsText(bandsFor(*p.nearest)), rings);
    }
}

} // namespace ohmara::testing_support
