// SPDX-License-Identifier: MIT
// The scene the tests of reading inside a box share: a 4.7 k resistor small
// in a big frame, away from its middle, where a box round it is what lets
// the reader find it.
#pragma once

#include "tests/photo/renderer.h"

#include <QImage>

#include <array>

namespace ohmara::photo::testing {

inline constexpr std::array<Colour, 4> kSmallResistorRings{Colour::Yellow, Colour::Purple,
                                                           Colour::Orange, Colour::Gold};

inline Photo smallInABigFrame() {
    Scene s;
    s.rings = {kSmallResistorRings.begin(), kSmallResistorRings.end()};
    s.width = 2400;
    s.height = 1600;
    s.bodyLength = 200;
    s.angle = 15;
    s.centreX = 0.75;
    s.centreY = 0.3;
    return render(s);
}

inline QImage imageOf(const Photo& p) {
    return QImage(p.rgb.data(), p.width, p.height, p.width * 3, QImage::Format_RGB888).copy();
}

} // namespace ohmara::photo::testing
