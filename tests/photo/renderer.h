// SPDX-License-Identifier: MIT
// Synthetic photos of axial resistors for the photo reader's tests:
// deterministic by seed, a few milliseconds each. A dog-bone body with
// bulged ends, shaded as a cylinder with a glossy streak; rings of paint
// whose colours come from the colours measured on real photos (not named
// sRGB values); grey leads; a paper background with a soft shadow; light of
// a colour temperature with the white balance off, exposure, a phone-like
// tone curve, noise, blur and the chroma smear of 4:2:0 compression.
//
// Useful for geometry, decoding and abstaining; never evidence of how the
// reader does on real photos.
#pragma once

#include "core/colourcode.h"
#include "photo/photoreader.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ohmara::photo::testing {

// Grey: the pale bluish grey a power resistor's body is painted.
enum class Paint { Beige, Tan, Pink, Cream, Blue, Grey };
// Grid: white paper ruled in squares of a tenth of the body's length, the
// lines dark enough to look like rings. Stage: a back-lit field, brighter
// than any paint, in a frame of textured cork.
enum class Paper { White, Grey, Green, Wood, Grid, Stage };

struct Scene {
    std::vector<Colour> rings; // in reading order: four, or five for a five-band resistor
    int width = 900;
    int height = 600;
    double bodyLength = 420;             // pixels, caps included
    double angle = 0;                    // degrees, of the reading direction
    double centreX = 0.5, centreY = 0.5; // fractions of the frame
    Paint body = Paint::Beige;
    Paper paper = Paper::White;
    bool leads = true;
    double kelvin = 5500;      // the light
    double balanceError = 0;   // how far off the camera's white balance is, kelvin
    double exposure = 0;       // EV
    double noise = 2;          // standard deviation, 8-bit levels
    double blur = 0.6;         // pixels
    bool chromaSmear = true;   // 4:2:0
    std::uint64_t seed = 1;    // band widths, paint and noise
    double toleranceAt = 0.76; // where the last ring's centre is, a fraction of the length
                               // from the reading end (0.88: on the cap's shoulder)
    double smudge = 0;         // where a dark mark as wide as a ring crosses the body, as a
                               // fraction of the length from the reading end; 0 for none
    // The last ring's paint this share of the way to `lastTowards`'s: a
    // camera that renders gold brownish. 0 paints it as it is.
    double lastBlend = 0;
    Colour lastTowards = Colour::Brown;
};

struct Photo {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb; // tightly packed
    Quad body{};                   // caps included
    std::vector<Quad> rings;       // in reading order

    RgbImage image() const { return {rgb.data(), width, height, std::ptrdiff_t{width} * 3}; }
};

Photo render(const Scene& scene);

// The paints, in L*a*b* as the reader exposes them (the body at L* 57).
std::array<double, 3> paintLab(Paint body, Colour ring);
std::array<double, 3> bodyPaintLab(Paint body);

// A scene of the supported kind (plain paper, daylight to warm light, the
// whole body in view, at least 200 px long), varied by the seed.
Scene randomScene(std::uint64_t seed, const std::vector<Colour>& rings);

} // namespace ohmara::photo::testing
