// SPDX-License-Identifier: MIT
// Saves one synthetic photo (a 4.7 k resistor on white paper) as a PNG, for
// the desktop tests that paste a photo into the real window.
#include "tests/photo/renderer.h"

#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_photo OUT.png\n");
        return 2;
    }
    using ohmara::Colour;
    ohmara::photo::testing::Scene scene;
    scene.rings = {Colour::Yellow, Colour::Purple, Colour::Red, Colour::Gold};
    scene.angle = 20;
    const auto photo = ohmara::photo::testing::render(scene);
    const QImage image(photo.rgb.data(), photo.width, photo.height, photo.width * 3,
                       QImage::Format_RGB888);
    return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
