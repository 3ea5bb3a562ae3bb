// SPDX-License-Identifier: MIT
// Colour space: linear light, CIE L*a*b* (D65), colour differences, and a
// colour seen with the body's paint as the white.
#pragma once

#include "photo/pipeline.h"
#include "photo/tuning.h"

#include <opencv2/core.hpp>

#include <array>
#include <cmath>
#include <cstddef>

namespace ohmara::photo {

using Rgb = std::array<float, 3>; // linear light

// Mid-grey in lightness: what the body is exposed to, and what it becomes
// as the reference of Band::relative.
inline constexpr float kReferenceY = 0.25f;

// The sRGB transfer curve, on [0, 1]: an encoded level to linear light,
// and back.
inline double srgbToLinear(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
inline double linearToSrgb(double v) {
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

// sRGB-encoded 8-bit levels to linear light.
const std::array<float, 256>& linearTable();
float luminance(const Rgb& c);
Lab labOf(const Rgb& c);
Rgb linearOf(const Lab& lab);
Rgb scaled(const Rgb& c, float k);

// Inline: the masks take one of these for every pixel.
inline float deltaE(const Lab& a, const Lab& b) {
    const float l = a[0] - b[0], x = a[1] - b[1], y = a[2] - b[2];
    return std::sqrt(l * l + x * x + y * y);
}

// The difference with lightness counting for less (kMaskShadeWeight).
inline float shadeTolerantDelta(const cv::Vec3f& a, const Lab& b) {
    const float l = (a[0] - b[0]) * kMaskShadeWeight, x = a[1] - b[1], y = a[2] - b[2];
    return std::sqrt(l * l + x * x + y * y);
}

// Of `n` colours, the first that most of them lie within `within` of
// (itself included); 0 for none.
std::size_t commonest(const Lab* colours, std::size_t n, float within);

// An 8-bit sRGB image in L*a*b*, 32-bit float.
cv::Mat toLab(const cv::Mat& rgb8);

// A channel seen with the body as white, exposed to kReferenceY.
float relativeTo(float channel, float body);

// Blue bodies (metal film) from the rest, by the paint's hue.
BodyKind kindOf(const Lab& body);

// Whether a paint, exposed as the body is, could be a resistor's body.
bool couldBeABody(const Lab& paint);

} // namespace ohmara::photo
