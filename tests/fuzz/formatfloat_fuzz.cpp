// SPDX-License-Identifier: MIT
// Feeds FormatFloat any format text, any double and any separators.
//
// Input: 8 bytes of the double's bits, a decimal and a thousands separator,
// then the format text. Always: no crash, no sanitizer report, a bounded
// text. The same bytes also pick band codes, and the values Convert passes
// are checked against their exact rounding under the program's formats.
#include "format/formatfloat.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
    std::abort();
}

// The text of a program format read back as a number of hundredths.
std::int64_t readBack(const std::string& text, char sep) {
    std::string plain = text;
    for (char& c : plain) {
        if (c == sep) c = '.';
    }
    if (plain.empty()) return 0;
    if (plain.front() == '.') plain.insert(plain.begin(), '0');
    double v = 0;
    const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (r.ec != std::errc() || r.ptr != plain.data() + plain.size()) fail("unreadable", text);
    return static_cast<std::int64_t>(v * 100 + 0.5);
}

// value = hundredths / 100 exactly in decimal; the format keeps `decimals`.
void checkProgramFormat(double value, std::int64_t hundredths, int decimals,
                        const ohmara::FormatSettings& fs) {
    const std::string text = ohmara::FormatFloat(decimals == 1 ? "#.#" : "#.##", value, fs);
    const std::int64_t unit = decimals == 1 ? 10 : 1;
    const std::int64_t expected = (hundredths + unit / 2) / unit * unit; // half up
    if (readBack(text, fs.DecimalSeparator) != expected) fail("wrong rounding", text);
    const auto point = text.find(fs.DecimalSeparator);
    if (!text.empty() && text.front() == '0') fail("leading zero", text);
    if (point != std::string::npos && (text.back() == '0' || point + 1 == text.size()))
        fail("trailing zero or bare separator", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 10) return 0;
    std::uint64_t bits;
    std::memcpy(&bits, data, 8);
    double value;
    std::memcpy(&value, &bits, 8);
    ohmara::FormatSettings fs{static_cast<char>(data[8]), static_cast<char>(data[9])};
    const std::string_view format(reinterpret_cast<const char*>(data + 10), size - 10);

    const std::string text = ohmara::FormatFloat(format, value, fs);
    if (text.size() > 2 * format.size() + 32) fail("too long", text);

    // Band codes as Convert gets them; a separator that is a digit would make
    // the text ambiguous, so those checks use "." then.
    if (fs.DecimalSeparator >= '0' && fs.DecimalSeparator <= '9') fs.DecimalSeparator = '.';
    const std::int64_t digits = static_cast<std::int64_t>(bits % 100);
    const int t = static_cast<int>((bits >> 8) % 10);
    if (t >= 8) {
        const std::int64_t divisor = t == 8 ? 10 : 100;
        const double v = static_cast<double>(digits) / static_cast<double>(divisor);
        checkProgramFormat(v, digits * 100 / divisor, v < 1 ? 2 : 1, fs);
    } else {
        std::int64_t whole = digits;
        for (int i = 0; i < t; ++i) whole *= 10;
        const double v = static_cast<double>(whole);
        checkProgramFormat(v, whole * 100, 1, fs);
        if (whole > 999) checkProgramFormat(v / 1000, whole / 10, 1, fs);
        if (whole > 999999) checkProgramFormat(v / 1000000, whole / 10000, 1, fs);
    }
    return 0;
}
