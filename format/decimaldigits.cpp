// SPDX-License-Identifier: MIT
#include "decimaldigits.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace ohmara {

namespace {

// Enough digits to cut to 17 with the 18th and a flag for anything nonzero
// beyond it.
constexpr int kKept = 18;
constexpr int kSignificant = 17;

// Takes digits most significant first. An integer part sets exponent to its digit count before its
// first push; a value below one starts at 0 and lets its leading zeros lower it, so 0.05 starts at
// the 5 with exponent -1.
struct Collector {
    std::array<std::uint8_t, kKept> digits{};
    int count = 0;
    int exponent = 0;
    bool sticky = false;

    bool full() const { return count == kKept; }
    void push(unsigned digit) {
        if (count == 0 && digit == 0) {
            --exponent; // a leading zero of the fraction
        } else if (count < kKept) {
            digits[static_cast<size_t>(count++)] = static_cast<std::uint8_t>(digit);
        } else if (digit != 0) {
            sticky = true;
        }
    }
};

// Little-endian 32-bit limbs, wide enough for any double's integer part
// (below 2^1024) or fraction (2^-1074 steps).
struct Limbs {
    std::array<std::uint32_t, 36> v{};
    int n = 0;

    // The first pass fills the rest of its limb, so later passes start on a limb boundary: with
    // bit 40, x enters limb 1 shifted by 8 and goes on at bit 64 without its low 24 bits.
    void orShifted(std::uint64_t x, int bit) {
        for (; x != 0; x >>= 32 - bit % 32, bit += 32 - bit % 32) {
            v[static_cast<size_t>(bit / 32)] |= static_cast<std::uint32_t>(x << (bit % 32));
        }
    }
    bool isZero() const {
        return std::all_of(v.begin(), v.begin() + n, [](std::uint32_t x) { return x == 0; });
    }
};

void pushInteger(Collector& c, std::uint64_t x) {
    char buf[20];
    int len = 0;
    do {
        buf[len++] = static_cast<char>(x % 10);
        x /= 10;
    } while (x != 0);
    // Callers pass a nonzero x, so the first digit pushed is nonzero and leaves this exponent
    // alone.
    c.exponent = len;
    while (len > 0) c.push(static_cast<unsigned>(buf[--len]));
}

// m * 2^e with e > 0 and the product at or above 2^64.
void pushBigInteger(Collector& c, std::uint64_t m, int e) {
    Limbs x;
    x.n = (64 + e) / 32 + 1;
    x.orShifted(m, e);
    std::string chunks; // base-10^9 chunks, least significant first, 9 digits each
    // Long division by 10^9 in place, top limb first; the remainder is the next nine digits. As
    // rem stays below 10^9, each quotient fits a limb. 2^64 gives 709551616, 446744073 and 18; the
    // seven zeros padding the last are popped below, which leaves exponent 20.
    while (!x.isZero()) {
        std::uint64_t rem = 0;
        for (int i = x.n - 1; i >= 0; --i) {
            const std::uint64_t cur = (rem << 32) | x.v[static_cast<size_t>(i)];
            x.v[static_cast<size_t>(i)] = static_cast<std::uint32_t>(cur / 1000000000u);
            rem = cur % 1000000000u;
        }
        for (int k = 0; k < 9; ++k, rem /= 10) chunks.push_back(static_cast<char>(rem % 10));
    }
    while (!chunks.empty() && chunks.back() == 0) chunks.pop_back();
    c.exponent = static_cast<int>(chunks.size());
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it) c.push(static_cast<unsigned>(*it));
}

// frac / 2^bits, 0 < frac < 2^bits.
void pushFraction(Collector& c, std::uint64_t frac, int bits) {
    if (bits <= 60) { // frac * 10 stays within 64 bits
        const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
        // The digit is what moves above the binary point: 0.75 is 3 / 2^2, so 30 >> 2 gives 7 with
        // 2 left, and 20 >> 2 gives 5.
        while (frac != 0 && !c.full()) {
            frac *= 10;
            c.push(static_cast<unsigned>(frac >> bits));
            frac &= mask;
        }
        c.sticky = c.sticky || frac != 0;
        return;
    }
    Limbs x;
    x.n = (bits + 31) / 32;
    // Puts the binary point right above the top limb, so the carry out of a multiplication by ten
    // is the next digit.
    x.orShifted(frac, 32 * x.n - bits);
    while (!c.full() && !x.isZero()) {
        std::uint64_t carry = 0;
        for (int i = 0; i < x.n; ++i) {
            const std::uint64_t t = std::uint64_t{x.v[static_cast<size_t>(i)]} * 10 + carry;
            x.v[static_cast<size_t>(i)] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        c.push(static_cast<unsigned>(carry));
    }
    c.sticky = c.sticky || !x.isZero();
}

// Adds one unit at position n (1-based; 0 means in front of the first digit).
// The digits then end at the one that took the carry.
void addUnit(Decimal& d, int n) {
    int i = n - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == 9) --i;
    // Position 0, or nines all the way: the value becomes a single 1, one decade up. Old digits
    // stay behind it in the array, so readers must stop at length.
    if (i < 0) {
        d.digits[0] = 1;
        d.length = 1;
        ++d.exponent;
    } else {
        ++d.digits[static_cast<size_t>(i)];
        d.length = i + 1;
    }
}

} // namespace

Decimal significantDigits(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    Decimal d;
    if (m == 0) return d;
    // With m odd, e is negative exactly when there is a fraction, so pushFraction never gets zero.
    const int tz = std::countr_zero(m);
    m >>= tz;
    e += tz;

    Collector c;
    if (e >= 0) {
        if (static_cast<int>(std::bit_width(m)) + e <= 64)
            pushInteger(c, m << e);
        else
            pushBigInteger(c, m, e);
    } else {
        const int fracBits = -e;
        const std::uint64_t intPart = fracBits < 64 ? m >> fracBits : 0;
        const std::uint64_t frac = fracBits < 64 ? m & ((std::uint64_t{1} << fracBits) - 1) : m;
        if (intPart != 0) pushInteger(c, intPart);
        pushFraction(c, frac, fracBits);
    }

    d.exponent = c.exponent;
    std::memcpy(d.digits.data(), c.digits.data(), kSignificant);
    d.length = kSignificant; // zeros fill a shorter expansion
    if (c.count > kSignificant) {
        const unsigned next = c.digits[kSignificant];
        const bool odd = c.digits[kSignificant - 1] % 2 != 0;
        if (next > 5 || (next == 5 && (c.sticky || odd))) addUnit(d, kSignificant);
    }
    return d;
}

void roundToDecimals(Decimal& d, int places) {
    if (d.length == 0) return;
    // The number of digits in front of the cut. Below 0 the value is under a tenth of the last
    // place and becomes zero; at 0 the first digit decides alone, so 0.006 at two places becomes
    // 0.01.
    const long long n = static_cast<long long>(d.exponent) + places;
    if (n < 0) {
        d.length = 0;
        return;
    }
    if (n >= d.length) return;
    const int keep = static_cast<int>(n);
    const int L = d.length;
    auto S = [&d](int pos) { return d.digits[static_cast<size_t>(pos - 1)]; }; // 1-based
    const int c = S(keep + 1);
    bool up = c >= 5;
    // The last digit is left out of the test because it may carry the storage error. 1.005 is held
    // as 1.0049999999999999; at two places keep is 3, the 4 is followed by nines, and the result
    // is 1.01.
    if (c == 4 && keep <= L - 4) {
        bool nines = true;
        for (int pos = keep + 2; pos <= L - 2 && nines; ++pos) nines = S(pos) == 9;
        up = nines && S(L - 1) >= 8;
    }
    if (up)
        addUnit(d, keep);
    else
        d.length = keep;
}

void roundHalfUp(Decimal& d, int significant) {
    if (d.length <= significant) return;
    if (d.digits[static_cast<size_t>(significant)] >= 5)
        addUnit(d, significant);
    else
        d.length = significant;
}

} // namespace ohmara
