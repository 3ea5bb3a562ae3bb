// SPDX-License-Identifier: MIT
// Priors: how common each code is on a real resistor (the standard series,
// the usual multipliers and tolerances), and every code a layout could be,
// weighed by its rings' colour odds and by that.
#pragma once

#include "photo/layouts.h"

#include <array>
#include <cstddef>
#include <vector>

namespace ohmara::photo {

// A code as read from one choice of rings in one layout.
struct Scored {
    std::array<Colour, 4> rings;
    size_t layout;
    double weight;
    double plain; // the weight the rings' own odds give, their likeness and the room at the
                  // body's ends aside
};

// Every code the rings could be, in each layout, weighed, and the share of
// the odds that no code fits: together they add up to one.
struct CodeOdds {
    std::vector<Scored> codes;
    double noCode = 0;
};

CodeOdds codesOf(const std::vector<Layout>& layouts, BodyKind kind);

// The log odds that two found rings are one paint, from how far apart
// their colours lie in the photo (kAlikeOffset, kAlikeSlope).
double samePaintLogOdds(const Band& a, const Band& b);

} // namespace ohmara::photo
