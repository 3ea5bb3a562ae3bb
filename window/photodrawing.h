// SPDX-License-Identifier: MIT
// What the photo dialog draws of a photo: the whole photo with the body
// outlined, and the body enlarged beside it, straightened and scaled up so
// that each ring is wide enough to compare with a proposal's colour, with
// the rings outlined and numbered in reading order. A ring that was not
// found but assumed is outlined dashed. The numbers stand above the body,
// where they never cover a ring; ring 1 is at the left, as the colour code
// is read.
#pragma once

#include "photo/photoreader.h"

#include <QImage>
#include <QRectF>
#include <QSize>

#include <vector>

namespace ohmara {

// The whole photo scaled down to fit `box` (never enlarged), the body
// outlined.
QImage wholePhoto(const QImage& photo, const photo::Reading& reading, QSize box);

struct EnlargedBody {
    QImage image;                // null when no body was found
    std::vector<QRectF> rings;   // each ring's place in `image`, in reading order
    std::vector<QRectF> numbers; // each ring's number, in the same order
    std::vector<bool> dashed;    // each ring drawn dashed (assumed)
};

// The body, `width` pixels long with a little of what surrounds it, at most
// `maxHeight` high.
EnlargedBody enlargedBody(const QImage& photo, const photo::Reading& reading, int width,
                          int maxHeight);

} // namespace ohmara
