// SPDX-License-Identifier: MIT
// The small methods of the stages' shared types.
#include "photo/pipeline.h"

#include <algorithm>
#include <cmath>

namespace ohmara::photo {

// Geometry of the body's axis: its length, an outline around a stretch of it, and a copy shifted
// sideways, with fractions of length and width turned into image pixels.
double BodyAxis::length() const { return std::hypot(end.x - start.x, end.y - start.y); }

Quad BodyAxis::outline(double from, double to, double across) const {
    // The floor avoids a division by zero: an axis of no length gets the direction (0, 0), and all
    // four corners fall on `start`.
    const double len = std::max(length(), 1e-9);
    const double ux = (end.x - start.x) / len, uy = (end.y - start.y) / len;
    const double half = width * across / 2;
    // `f` runs along the axis as a fraction of its length; `s` is a distance in pixels along the
    // perpendicular (-uy, ux), which points down the image when the axis points right.
    const auto at = [&](double f, double s) {
        return Point{start.x + ux * f * len - uy * s, start.y + uy * f * len + ux * s};
    };
    return {at(from, -half), at(to, -half), at(to, half), at(from, half)};
}

BodyAxis BodyAxis::movedAcross(double share) const {
    const double dx = end.x - start.x, dy = end.y - start.y, len = length();
    const double ox = -dy / len * share * width, oy = dx / len * share * width;
    return {{start.x + ox, start.y + oy}, {end.x + ox, end.y + oy}, width};
}

} // namespace ohmara::photo
