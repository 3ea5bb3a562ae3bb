/*
 * Puts a colour's meaning in a ring into Persian words: colourMeaning picks the number text by
 * ring and ringDescription sets the ring's number before it.
 */
#include "colourcode.h"

namespace ohmara {

std::string colourMeaning(Ring ring, Colour c) {
    const ColourCode& code = colourCode(c);
    std::string meaning;
    if (ring == Ring::Tolerance) {
        meaning = code.tolerance;
    } else if (const auto band = bandCode(ring, c)) {
        if (ring != Ring::Third) {
            meaning = std::to_string(*band);
        } else if (*band >= 10) {
            meaning = "÷ " + std::to_string(*band);
        } else {
            // Code 2 gives "× 100" and code 0 gives "× 1".
            meaning = "× 1" + std::string(static_cast<size_t>(*band), '0');
        }
    }
    // An empty meaning stays empty, without a dangling name and colon.
    return meaning.empty() ? meaning : std::string(code.persian) + ": " + meaning;
}

std::string ringDescription(Ring ring, Colour c) {
    return "حلقه " + std::to_string(static_cast<int>(ring) + 1) + "، " + colourMeaning(ring, c);
}

} // namespace ohmara
