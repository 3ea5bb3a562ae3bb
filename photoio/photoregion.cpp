// SPDX-License-Identifier: MIT
#include "photoregion.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace ohmara {

namespace {

// Moves the corners in place by one offset, so the outline keeps its shape and size.
void shift(photo::Quad& quad, double dx, double dy) {
    for (photo::Point& p : quad) {
        p.x += dx;
        p.y += dy;
    }
}

} // namespace

// The size is checked first because intersected() normalises a box of negative size, which could
// then seem to overlap the photo. In a 100 x 80 photo, the box (-10, 5, 30 x 20) becomes (0, 5, 20
// x 20).
QRect clampRegion(const QRect& box, const QSize& photo) {
    if (box.width() <= 0 || box.height() <= 0) return {};
    const QRect inside = box.intersected(QRect(QPoint(0, 0), photo));
    return inside.isEmpty() ? QRect() : inside;
}

PhotoResult readPhotoRegion(const QImage& photo, const QRect& box) {
    const QRect region = clampRegion(box, photo.size());
    if (region.isEmpty()) {
        PhotoResult result;
        result.error = QStringLiteral("The box (%1, %2, %3 x %4) is outside the photo (%5 x %6).")
                           .arg(box.x())
                           .arg(box.y())
                           .arg(box.width())
                           .arg(box.height())
                           .arg(photo.width())
                           .arg(photo.height());
        return result;
    }
    // The view below borrows these pixels without owning them, so this image must outlive the
    // reading. Its offset of 3 bytes a column relies on RGB888.
    const QImage pixels = photo.format() == QImage::Format_RGB888 ? photo : toRgb(photo);
    // A view into the photo's own pixels: the box's first pixel, the
    // photo's stride. QImage over const data never writes to it.
    const QImage view(pixels.constBits() + region.y() * pixels.bytesPerLine() + region.x() * 3,
                      region.width(), region.height(), pixels.bytesPerLine(),
                      QImage::Format_RGB888);
    PhotoResult result = readPhotoImage(view);
    photo::Reading& r = result.reading;
    // The offset is the clamped region's corner, not the box's: a box starting at x = -10 is read
    // from column 0, so x needs no shift.
    const auto dx = static_cast<double>(region.x()), dy = static_cast<double>(region.y());
    shift(r.body, dx, dy);
    for (photo::RingView& ring : r.rings) shift(ring.outline, dx, dy);
    for (photo::Quad& band : r.bandOutlines) shift(band, dx, dy);
    return result;
}

// Only a quarter turn swaps the sides; mirroring and flipping keep them. A 270 degree turn
// contains the Rotate90 flag, so it is covered too.
QSize storedSize(const QSize& upright, QImageIOHandler::Transformations orientation) {
    return orientation.testFlag(QImageIOHandler::TransformationRotate90) ? upright.transposed()
                                                                         : upright;
}

QRect storedToUpright(const QRect& box, const QSize& upright,
                      QImageIOHandler::Transformations orientation) {
    const QSize stored = storedSize(upright, orientation);
    // The box's edges (pixel boundaries, not pixel centres), through the
    // decoder's steps in its order: mirrored, flipped, then turned a
    // quarter clockwise.
    int left = box.x(), right = box.x() + box.width();
    // Sums are used because QRect::bottom() is one less than this edge.
    int top = box.y(), bottom = box.y() + box.height();
    // Each edge takes the other's place, keeping left below right: in a width of 100, 10 and 30
    // become 70 and 90.
    if (orientation.testFlag(QImageIOHandler::TransformationMirror))
        std::tie(left, right) = std::pair(stored.width() - right, stored.width() - left);
    if (orientation.testFlag(QImageIOHandler::TransformationFlip))
        std::tie(top, bottom) = std::pair(stored.height() - bottom, stored.height() - top);
    // The tuple copies the old edges before any is overwritten. With a stored height of 60, top 5
    // and bottom 15 become left 45 and right 55.
    if (orientation.testFlag(QImageIOHandler::TransformationRotate90))
        std::tie(left, right, top, bottom) =
            std::tuple(stored.height() - bottom, stored.height() - top, left, right);
    return {left, top, right - left, bottom - top};
}

} // namespace ohmara
