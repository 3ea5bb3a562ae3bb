// SPDX-License-Identifier: MIT
// Feeds the value reader any bytes, and types them as keys.
//
// Always: no crash, no sanitizer report, and either a value or a refusal
// with its reason. An accepted value's rings, letter code, copy text (both
// separators) and described reading read back to the same value; a refused
// one says why in Persian, and a nearest value offered is one the rings show.
// Under every locale's thousands symbol the same holds, and the same
// bytes, typed as keys, make a text whose reading is a paste's.
#include "core/persiantexts.h"
#include "core/readingdetails.h"
#include "core/typedtext.h"
#include "core/valuereader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace ohmara;

namespace {

[[noreturn]] void fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "%s: \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

bool showable(const ResistorValue& v) {
    const std::int64_t h = hundredths(v);
    return h >= 0 && h <= 99000000000 && (!v.tolerance || offers(Ring::Tolerance, *v.tolerance));
}

std::int32_t code(Ring ring, Colour c) { return *bandCode(ring, c); }

void expectSameValue(const ResistorValue& v, std::string_view text, bool keepsTolerance) {
    const Parsed back = parseResistance(text);
    if (!back.value) fail("does not read back", text);
    ResistorValue expected = v;
    if (!keepsTolerance) expected.tolerance.reset();
    if (!(*back.value == expected)) fail("reads back as another value", text);
}

void checkAccepted(const ResistorValue& v, std::string_view text) {
    if (!showable(v)) fail("accepted a value the rings cannot show", text);
    const Bands b = bandsFor(v);
    const ResistorValue fromRings =
        valueOf(code(Ring::First, b.first), code(Ring::Second, b.second),
                code(Ring::Third, b.multiplier), b.tolerance);
    if (!(fromRings == v)) fail("rings give another value", text);

    const bool zero = hundredths(v) == 0;
    expectSameValue(v, letterCode(v), !zero); // zero's letter code is "0R" alone
    for (char sep : {'.', ','}) {
        expectSameValue(v, copyText(v, sep), true);
        const ReadingDetails d = describeReading(
            code(Ring::First, b.first), code(Ring::Second, b.second),
            code(Ring::Third, b.multiplier), v.tolerance.value_or(Colour::Gold), sep);
        if (hundredths(d.value) != hundredths(v)) fail("described as another value", text);
        expectSameValue(d.value, d.letterCode, !zero);
        if (d.reversed) {
            const Parsed reversed = parseResistance(d.reversedText);
            if (!reversed.value || !(bandsFor(*reversed.value) == *d.reversed)) {
                fail("the other end's reading does not read back", d.reversedText);
            }
        }
        if (detailsInPersian(d).empty()) fail("no details", text);
    }
}

// Bytes as keys: digits, the letters of codes and units, marks, blanks,
// the Persian layout's letters and Persian unit letters, and Backspace.
void typeKeys(std::string_view data) {
    static constexpr char32_t keys[] = {
        U'0',      U'1',      U'2',      U'3',      U'4',      U'5',      U'6',
        U'7',      U'8',      U'9',      U'r',      U'K',      U'm',      U'M',
        U'g',      U'S',      U'x',      U'.',      U',',      U' ',      U'%',
        U'\u03A9', U'\u06F4', U'\u066C', U'\u0642', U'\u0646', U'\u067E', U'\u0644',
        U'\u0633', U'\u0627', U'\u0647', U'\u0645', U'\b'};
    TypedText typed;
    for (char byte : data) {
        const auto key = keys[static_cast<unsigned char>(byte) % std::size(keys)];
        if (key == U'\b') {
            typed.removeLast();
        } else {
            typed.add(key);
        }
        const Parsed p = typed.reading(',');
        const Parsed pasted = parseResistance(typed.text(), ',');
        if (!(p.value == pasted.value) || p.refusal != pasted.refusal)
            fail("a typed text reads otherwise than pasted", typed.text());
        if (const auto chip = typed.chipCode()) {
            if (!showable(*chip) || pasted.refusal != Refusal::TooManyDigits)
                fail("a chip code where the text is a value", typed.text());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Grouped digits under every locale's thousands symbol.
    for (char group : {'.', '\'', '\0'}) {
        const Parsed g = parseResistance(text, group);
        if (g.value.has_value() != (g.refusal == Refusal::None)) fail("value and refusal", text);
        if (g.value && !showable(*g.value)) fail("accepted a value the rings cannot show", text);
        if (g.written.empty() != g.readAs.empty()) fail("a lone mark half reported", text);
    }
    const Parsed p = parseResistance(text);
    if (p.value.has_value() != (p.refusal == Refusal::None)) fail("value and refusal", text);
    if (p.nearest.has_value() != (p.refusal == Refusal::TooManyDigits)) fail("nearest", text);
    if (p.value) {
        checkAccepted(*p.value, text);
    } else {
        if (refusalInPersian(p, '.').empty()) fail("a refusal without a reason", text);
        if (p.nearest) checkAccepted(*p.nearest, text);
    }
    typeKeys(text);
    return 0;
}
