// SPDX-License-Identifier: MIT
// Reading a photo inside a box: where the reader missed the resistor, the
// user (or a script) points at it, and only that part of the photo is read.
// The reader sees the box alone; what it finds is given back in the whole
// photo's pixels, so outlines can be drawn on the photo as before.
#pragma once

#include "photoio/photoreading.h"

#include <QImageIOHandler>
#include <QRect>
#include <QSize>

namespace ohmara {

// The box within the photo, clamped to its edges: a box partly outside
// keeps the part inside. Empty when nothing of it is inside (or it has no
// width or height).
QRect clampRegion(const QRect& box, const QSize& photo);

// Reads the box of a decoded, upright photo. The reader gets a view of the
// photo's own pixels (no copy); every outline of the reading (the body, the
// rings, the bands) is shifted back into the whole photo's pixels. A box
// that leaves nothing of the photo is an error, said in `error`.
PhotoResult readPhotoRegion(const QImage& photo, const QRect& box);

// A box in the pixels of the photo as its file stores them, placed on the
// upright image the decoder gives (which applies the file's orientation,
// such as a JPEG's EXIF tag). `upright` is the decoded image's size.
QRect storedToUpright(const QRect& box, const QSize& upright,
                      QImageIOHandler::Transformations orientation);

// The size of the photo as its file stores it.
QSize storedSize(const QSize& upright, QImageIOHandler::Transformations orientation);

} // namespace ohmara
