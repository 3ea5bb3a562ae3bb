// SPDX-License-Identifier: MIT
// FormatFloat against a slow, literal restatement of its rules that works on
// digit strings, over random one-section formats and random values below
// 10^18. The two share no code: the reference gets its digits from
// std::to_chars and does every step on std::string with 1-based positions.
#include "format/formatfloat.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>

namespace {

// Rebuilds the formatted text from scratch so it can be compared with FormatFloat. The
// placeholders are counted, the value is cut to 17 digits and rounded to the format's decimals,
// and the result is laid out as fixed-point text. Digits that must not show are then turned into
// spaces, so every column keeps its place while the format is walked beside the text. This holds
// only for finite values that are not negative and for formats with one section and no quotes,
// which is what the generators produce.
struct Counts {
    int lo = 0, ri = 0, rd = 0, od = 0;
};

// Walks the format as a small state machine: A before any "0", B after one, C among required
// decimals, D after an optional one. Other characters change nothing.
Counts count(const std::string& f) {
    Counts c;
    char state = 'A';
    for (char ch : f) {
        if (state == 'A') {
            if (ch == '#')
                c.lo++;
            else if (ch == '0') {
                state = 'B';
                c.ri++;
            } else if (ch == '.')
                state = 'C';
        } else if (state == 'B') {
            // After a "0" a "#" is required too, so "0#" counts two required integer digits.
            if (ch == '#' || ch == '0')
                c.ri++;
            else if (ch == '.')
                state = 'C';
        } else if (state == 'C') {
            if (ch == '#') {
                state = 'D';
                c.od++;
            } else if (ch == '0')
                c.rd++;
        } else {
            if (ch == '#')
                c.od++;
            else if (ch == '0') {
                // A "0" after optional decimals makes them required: "#.0#0" goes from one
                // required and one optional to three required.
                c.rd = c.rd + c.od + 1;
                c.od = 0;
                state = 'C';
            }
        }
    }
    return c;
}

// Adds one unit at 1-based position n of s; a carry out of the front gives
// "1" and raises e. The result ends at the digit that took the carry.
void addUnit(std::string& s, int n, int& e) {
    // Position 0 is allowed and means that no digit is kept: 0.5 without decimals becomes "1" with
    // e raised to 1, which is 1.
    int i = n;
    while (i >= 1 && s[static_cast<size_t>(i - 1)] == '9') --i;
    if (i == 0) {
        s = "1";
        ++e;
        return;
    }
    s[static_cast<size_t>(i - 1)]++;
    s.resize(static_cast<size_t>(i));
}

std::string reference(const std::string& f, double v) {
    const Counts c = count(f);
    const int dp = c.rd + c.od, fw = c.lo + c.ri + dp;

    // Significant digits.
    std::string S;
    int E = 0;
    // Zero leaves S empty, and the later steps take an empty S as zero.
    if (v != 0) {
        char buf[1200];
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 1100);
        std::string t(buf, r.ptr);
        const auto epos = t.find('e');
        std::string d = t.substr(0, 1) + t.substr(2, epos - 2);
        d.erase(d.find_last_not_of('0') + 1);
        E = std::stoi(t.substr(epos + 1)) + 1;
        if (d.size() <= 17) {
            S = d + std::string(17 - d.size(), '0');
        } else {
            const char d18 = d[17];
            const bool rest = d.find_first_not_of('0', 18) != std::string::npos;
            S = d.substr(0, 17);
            // The first rounding, to 17 digits, breaks ties to even; the decimal rounding below
            // lifts every 5.
            if (d18 > '5' || (d18 == '5' && (rest || (S[16] - '0') % 2 == 1))) addUnit(S, 17, E);
        }
    }

    // Decimal rounding.
    if (!S.empty()) {
        const int L = static_cast<int>(S.size());
        // The number of digits to keep: 4.75 has E 1, so one decimal keeps two digits.
        const int n = E + dp;
        auto at = [&S](int p) { return S[static_cast<size_t>(p - 1)]; };
        // Here the value is below a tenth of the last decimal's unit, so it can't reach the half.
        if (n < 0) {
            S.clear();
        } else if (n < L) {
            const char cd = at(n + 1);
            bool up = cd >= '5';
            // A 4 followed by nines counts as a 5 stored slightly low. The limit leaves room for
            // at least one nine before the last two digits. For 0.15 to one decimal, position 2 is
            // the 4, positions 3 to 15 must be nines, position 16 an 8 or 9, and position 17 is
            // not looked at.
            if (cd == '4' && n <= L - 4) {
                bool nines = true;
                for (int p = n + 2; p <= L - 2; ++p) nines = nines && at(p) == '9';
                up = nines && (at(L - 1) == '8' || at(L - 1) == '9');
            }
            if (up)
                addUnit(S, n, E);
            else
                S.resize(static_cast<size_t>(n));
        }
    }

    // Fixed-point text.
    std::string ds;
    if (S.empty() || E <= 0) {
        ds = "0";
    } else {
        for (int i = 0; i < E; ++i)
            ds += i < static_cast<int>(S.size()) ? S[static_cast<size_t>(i)] : '0';
    }
    if (dp > 0) {
        ds += '.';
        std::string frac;
        // Zeros between the point and the first digit: 0.05 has E -1, so one zero goes before the
        // 5.
        if (!S.empty() && E < 0) frac.append(static_cast<size_t>(std::min(-E, dp)), '0');
        const int used = E > 0 ? E : 0;
        if (!S.empty() && used < static_cast<int>(S.size()))
            frac += S.substr(static_cast<size_t>(used));
        while (static_cast<int>(frac.size()) < dp) frac += '0';
        ds += frac.substr(0, static_cast<size_t>(dp));
    }
    // Padding to one column for each placeholder, plus the point, lets the assembly step through
    // format and text together.
    const int minLen = dp > 0 ? fw + 1 : fw;
    if (static_cast<int>(ds.size()) < minLen)
        ds.insert(0, static_cast<size_t>(minLen) - ds.size(), ' ');
    // Without a point this is one past the end, so the integer digits end at pp - 1 in both cases.
    int pp = dp > 0 ? static_cast<int>(ds.find('.')) + 1 : static_cast<int>(ds.size()) + 1;
    auto ch = [&ds](int p) -> char& { return ds[static_cast<size_t>(p - 1)]; };

    // Trimming.
    if (v < 1 && c.ri == 0 && pp >= 2 && ch(pp - 1) == '0') {
        // With a "#" before the point the zero's column must stay, so it is blanked. Without one
        // no placeholder matches that column, so it is removed and the point moves left.
        if (c.lo > 0)
            ch(pp - 1) = ' ';
        else {
            ds.erase(static_cast<size_t>(pp - 2), 1);
            --pp;
        }
    }
    for (int p = static_cast<int>(ds.size()); p > pp + c.rd && ch(p) == '0'; --p) ch(p) = ' ';
    // A blank first decimal means no decimals are left, so the point goes too: "1.0" under "#.#"
    // ends as "1".
    if (pp < static_cast<int>(ds.size()) && ch(pp + 1) == ' ') ch(pp) = ' ';
    // Required integer columns turn their padding back into zeros: 7 under "000" is "  7", then
    // "007".
    for (int p = pp - c.ri; p <= pp - 1; ++p) {
        if (ch(p) != ' ') break;
        ch(p) = '0';
    }
    const int extra = pp - 1 - (c.lo + c.ri);

    // Assembly.
    std::string out;
    int k = 1;
    bool first = true;
    for (char fc : f) {
        if (fc == '#' || fc == '0' || fc == '.') {
            // Surplus integer digits all go out at the first placeholder: 123 under "#x#" has one
            // extra, giving "12x3".
            if (first && extra > 0) {
                for (int p = 1; p <= extra; ++p)
                    if (ch(p) != ' ') out += ch(p);
                k += extra;
            }
            first = false;
            // A blank writes nothing, but k still moves on, or later digits would land on the
            // wrong placeholder.
            if (k <= static_cast<int>(ds.size()) && ch(k) != ' ') out += ch(k);
            ++k;
        } else if (fc != ',') {
            out += fc;
        }
    }
    return out;
}

// A one-section format: placeholders and literals, at most one "." with a
// placeholder somewhere after it.
std::string randomFormat(std::mt19937_64& rng) {
    static const char kIntChars[] = "##00x -";
    static const char kFracChars[] = "##00y%";
    std::string f;
    const int before = static_cast<int>(rng() % 6);
    for (int i = 0; i < before; ++i) f += kIntChars[rng() % 7];
    if (rng() % 4 != 0) {
        f += '.';
        const int after = 1 + static_cast<int>(rng() % 5);
        std::string frac;
        for (int i = 0; i < after; ++i) frac += kFracChars[rng() % 6];
        // Without a placeholder the format would be literals alone and show no digit.
        if (frac.find_first_of("#0") == std::string::npos) frac += '#';
        f += frac;
    } else if (f.find_first_of("#0") == std::string::npos) {
        f += '#';
    }
    return f;
}

double randomValue(std::mt19937_64& rng) {
    switch (rng() % 5) {
    case 0: // hundredths, as the read-out has
        return static_cast<double>(rng() % 100000) / 100.0;
    case 1: // near a decimal half at some precision
        return (static_cast<double>(rng() % 100000) + 0.5) /
               std::pow(10.0, static_cast<double>(rng() % 6));
    case 2: // whole numbers of any size below 10^18
        return static_cast<double>(rng() % 1000000000000000000ULL);
    case 3: { // any double below 10^18
        double v;
        // The negated comparison below also redraws NaN, for which v < 1e18 is false.
        do v = std::bit_cast<double>(rng() & 0x7fffffffffffffffULL);
        while (!(v < 1e18));
        return v;
    }
    default: // values with many decimals
        return std::ldexp(static_cast<double>(rng() % (1ULL << 53)), -static_cast<int>(rng() % 70));
    }
}

TEST(FormatFloatReference, AgreesOnRandomFormatsAndValues) {
    std::mt19937_64 rng(1215);
    for (int i = 0; i < 60000; ++i) {
        const std::string f = randomFormat(rng);
        const double v = randomValue(rng);
        ASSERT_EQ(ohmara::FormatFloat(f, v, ohmara::FormatSettings{}), reference(f, v))
            << "format \"" << f << "\" value " << v;
    }
}

} // namespace
