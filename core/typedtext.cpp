// SPDX-License-Identifier: MIT
#include "typedtext.h"

namespace ohmara {

namespace {

// Writes the shortest UTF-8 form, six bits to each trailing byte: U+0642 becomes D9 82. The code
// point is not checked, so the caller must pass a valid one.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The Latin letter a key of the Persian layout stands for: R ق, K ن, M پ,
// G ل, S س; 0 for any other key.
char layoutLetter(char32_t key) {
    switch (key) {
    case U'\u0642':
        return 'R';
    case U'\u0646':
        return 'K';
    case U'\u067E':
        return 'M';
    case U'\u0644':
        return 'G';
    case U'\u0633':
        return 'S';
    default:
        return 0;
    }
}

// The last character of a UTF-8 text is an Arabic-script letter.
bool endsInArabicLetter(const std::string& text) {
    if (text.size() < 2) return false;
    // Letters in the ranges below take two bytes each, with a lead of D8 to DB. In a longer
    // character the byte before the last is a continuation byte, which fails this test.
    const auto lead = static_cast<unsigned char>(text[text.size() - 2]);
    const auto trail = static_cast<unsigned char>(text.back());
    if (lead != 0xD8 && lead != 0xD9 && lead != 0xDA && lead != 0xDB) return false;
    const char32_t c = static_cast<char32_t>(((lead & 0x1Fu) << 6) | (trail & 0x3Fu));
    // Persian and Arabic digits lie outside both ranges, so a layout key typed after one still
    // becomes a Latin letter.
    return (c >= U'\u0621' && c <= U'\u064A') || (c >= U'\u066E' && c <= U'\u06D3');
}

} // namespace

std::optional<Pick> TypedText::multiplierKey(char32_t key) {
    if (key == U'g' || key == U'G' || key == U'\u0644') return Pick{Ring::Third, Colour::Gold};
    if (key == U's' || key == U'S' || key == U'\u0633') return Pick{Ring::Third, Colour::Silver};
    return std::nullopt;
}

bool TypedText::startsText(char32_t key) {
    return key > U' ' && key != U'\u007F' && !(key >= U'\u0080' && key < U'\u00A0') &&
           key != U'\u00A0' && !multiplierKey(key);
}

void TypedText::add(char32_t key) {
    const char latin = layoutLetter(key);
    // In "کیلو" the first key has no Latin letter here and goes in as it is, so the ل that comes
    // later follows a Persian letter and stays.
    if (latin && !endsInArabicLetter(text_)) {
        text_ += latin;
        return;
    }
    appendUtf8(text_, key);
}

void TypedText::removeLast() {
    if (text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a whole character goes and the text
    // stays valid UTF-8.
    std::size_t at = text_.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text_[at]) & 0xC0) == 0x80) --at;
    text_.erase(at);
}

} // namespace ohmara
