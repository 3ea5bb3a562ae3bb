// SPDX-License-Identifier: MIT
// Reading layouts: the ways a choice of rings can be read. Four rings
// found are read from either end; of three found, the one missing may be
// the tolerance ring or the first, and is assumed at its usual place.
#pragma once

#include "photo/pipeline.h"

#include <array>
#include <vector>

namespace ohmara::photo {

// One way of reading a choice: the four rings' places in reading order
// (a ring that was not found has an assumed place and no colour of its
// own) and how likely the layout is before the colours are seen.
struct Layout {
    std::array<Band, 4> places;
    std::array<bool, 4> assumed{};
    bool forward = true; // read from the body's `start`
    double weight = 0;
    // The weight by the spacing alone, the room at the ends aside: a
    // direction only the room makes clear is not clear enough to be sure.
    double bySpacing = 0;
    // What the spacing alone would make of a weight given in this layout.
    double spacingShare() const { return weight > 0 ? bySpacing / weight : 0; }
};

double centreOf(const Band& b);

// The layouts of a choice of three or four rings; their weights add up to
// one. Without `endsInView` (a body cut off at both ends) the spacing and
// the room at the ends say nothing of the direction.
std::vector<Layout> layoutsOf(const Choice& choice, bool endsInView = true);

} // namespace ohmara::photo
