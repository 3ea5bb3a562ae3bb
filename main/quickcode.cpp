#include "quickcode.h"

namespace ohmara {

namespace {

std::optional<Colour> colourFor(Ring ring, std::int32_t code) {
    for (const ColourCode& c : kColourCodes) {
        if (bandCode(ring, c.colour) == code) return c.colour;
    }
    return std::nullopt;
}

} // namespace

std::optional<Pick> QuickCode::type(char32_t c) {
    if (c >= U'0' && c <= U'9') {
        const auto colour = colourFor(next_, static_cast<std::int32_t>(c - U'0'));
        if (!colour) return std::nullopt;
        const Pick pick{next_, *colour};
        next_ = next_ == Ring::First    ? Ring::Second
                : next_ == Ring::Second ? Ring::Third
                                        : Ring::First;
        return pick;
    }
    restart();
    if (c == U'g' || c == U'G') return Pick{Ring::Third, Colour::Gold};
    if (c == U's' || c == U'S') return Pick{Ring::Third, Colour::Silver};
    return std::nullopt;
}

} // namespace ohmara
