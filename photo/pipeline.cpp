// SPDX-License-Identifier: MIT
// The small methods of the stages' shared types.
#include "photo/pipeline.h"

#include <algorithm>
#include <cmath>

namespace ohmara::photo {

double BodyAxis::length() const { return std::hypot(end.x - start.x, end.y - start.y); }

Point BodyAxis::at(double along, double across) const {
    const double len = std::max(length(), 1e-9);
    const double ux = (end.x - start.x) / len, uy = (end.y - start.y) / len;
    return {start.x + ux * along - uy * across, start.y + uy * along + ux * across};
}

Quad BodyAxis::outline(double from, double to, double across) const {
    const double len = length(), half = width * across / 2;
    return {at(from * len, -half), at(to * len, -half), at(to * len, half), at(from * len, half)};
}

} // namespace ohmara::photo
