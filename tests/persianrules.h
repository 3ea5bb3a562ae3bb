// SPDX-License-Identifier: MIT
// The writing rules every Persian text of Ohmara follows, as a check the
// text tests share:
//  - Persian ی and ک, never the Arabic letters;
//  - the verb prefix می joined with a ZWNJ, never a blank;
//  - in texts for the eye, U+200E before any Latin number or word that
//    follows Persian words on a line (else the bidi algorithm moves it:
//    "طلایی: 5%" draws as "%5");
//  - after a Latin run, a Persian comma or an opening bracket is never
//    followed in the same clause by another Latin run unless a Persian word
//    or U+200F stands between them: the bidi algorithm would otherwise draw
//    the two runs swapped ("SMD، 472" as "472 ،SMD").
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace ohmara::testing_support {

inline std::u32string codePoints(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t k = 1; k < static_cast<std::size_t>(n); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        }
        out += cp;
        i += static_cast<std::size_t>(n);
    }
    return out;
}

inline void expectPersianRules(const std::string& text, bool forTheEye = true) {
    SCOPED_TRACE(text);
    bool needMark = false;
    bool afterLatin = false; // the last letter or digit was Latin
    bool armed = false;      // a comma or bracket followed a Latin run
    const std::u32string chars = codePoints(text);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        EXPECT_NE(c, U'\u064A');
        EXPECT_NE(c, U'\u0643');
        const bool persianLetter =
            c >= U'\u0621' && c <= U'\u06D3' && !(c >= U'\u0660' && c <= U'\u066D');
        const char32_t next = i + 1 < chars.size() ? chars[i + 1] : 0;
        const bool digitNext = next >= U'0' && next <= U'9';
        const bool latinLetterOrDigit =
            (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
        const bool latin =
            latinLetterOrDigit || ((c == U'.' || c == U',' || c == U'±') && digitNext);
        if (persianLetter) needMark = true;
        if (c == U'\u200E' || c == U'\n') needMark = false;
        EXPECT_FALSE(forTheEye && latin && needMark)
            << "no mark before U+" << std::hex << static_cast<std::uint32_t>(c);

        if (persianLetter || c == U'\u200F' || c == U'\n' || c == U'\u061B') {
            afterLatin = armed = false;
        } else if (latinLetterOrDigit) {
            EXPECT_FALSE(armed) << "two Latin runs apart only by a comma or bracket, at " << i;
            afterLatin = true;
        } else if (afterLatin && (c == U'\u060C' || c == U'(' || c == U'[')) {
            armed = true;
        }
    }
    EXPECT_EQ(text.find("می "), std::string::npos);
}

} // namespace ohmara::testing_support
