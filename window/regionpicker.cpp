// SPDX-License-Identifier: MIT
#include "regionpicker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace ohmara {

namespace {

// A drag shorter than this either way, in the widget's pixels, is a click
// or a slip of the hand, not a box.
constexpr double kSmallestBox = 6;

// Both edges count as inside: a point past the right edge lands exactly on rect.right().
QPointF clampedTo(const QRectF& rect, const QPointF& at) {
    return {std::clamp(at.x(), rect.left(), rect.right()),
            std::clamp(at.y(), rect.top(), rect.bottom())};
}

} // namespace

RegionPicker::RegionPicker(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves arrive only while a button is held, and the cross could not show
    // before a press.
    setMouseTracking(true);
}

void RegionPicker::setPhotoSize(const QSize& size) {
    photoSize_ = size;
    // The old box is in the previous photo's pixels and would mean another place on the new one.
    box_ = {};
    update();
}

void RegionPicker::setPicking(bool picking) {
    picking_ = picking;
    // A drag under way is abandoned, so its release reports nothing; the last finished box stays.
    dragFrom_.reset();
    if (!picking) unsetCursor();
    update();
}

std::string RegionPicker::hintInPersian() {
    return "اگر اهمارا مقاومت را درست پیدا نکرده است، دور آن کادری بکشید تا دوباره خوانده شود.";
}

// Where the label draws its picture: aligned as the label aligns it,
// inside its margin.
QRectF RegionPicker::pictureRect() const {
    const QPixmap picture = pixmap();
    if (picture.isNull()) return {};
    const int m = margin();
    const QRect room = contentsRect().adjusted(m, m, -m, -m);
    // Widget units, not the pixmap's own pixels: 800 pixels at a device pixel ratio of 2 cover 400
    // here.
    const QSize size = picture.deviceIndependentSize().toSize();
    return QStyle::alignedRect(layoutDirection(),
                               QStyle::visualAlignment(layoutDirection(), alignment()), size, room);
}

// With the picture at x 10, 300 wide, and a photo 1200 wide, x 85 gives (85 - 10) * 1200 / 300 =
// 300.
QPointF RegionPicker::toPhoto(const QPointF& at) const {
    const QRectF picture = pictureRect();
    if (picture.isEmpty()) return {};
    return {(at.x() - picture.left()) * photoSize_.width() / picture.width(),
            (at.y() - picture.top()) * photoSize_.height() / picture.height()};
}

QPointF RegionPicker::toWidget(const QPointF& onPhoto) const {
    const QRectF picture = pictureRect();
    if (photoSize_.isEmpty()) return {};
    return {picture.left() + onPhoto.x() * picture.width() / photoSize_.width(),
            picture.top() + onPhoto.y() * picture.height() / photoSize_.height()};
}

// The photo's pixels that the box between two points of the widget
// touches, within the photo.
QRect RegionPicker::photoBox(const QPointF& from, const QPointF& to) const {
    const QPointF a = toPhoto(from), b = toPhoto(to);
    // Rounded outwards, so partly covered pixels count: 10.2 to 20.1 becomes 10 to 21, a width of
    // 11.
    const int left = static_cast<int>(std::floor(std::min(a.x(), b.x())));
    const int top = static_cast<int>(std::floor(std::min(a.y(), b.y())));
    const int right = static_cast<int>(std::ceil(std::max(a.x(), b.x())));
    const int bottom = static_cast<int>(std::ceil(std::max(a.y(), b.y())));
    return QRect(left, top, right - left, bottom - top).intersected(QRect({0, 0}, photoSize_));
}

// The pointer shows whether a drag from here would draw a box.
void RegionPicker::pointAt(const QPointF& at) {
    if (picking_ && pictureRect().contains(at))
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
}

void RegionPicker::mousePressEvent(QMouseEvent* event) {
    const QRectF picture = pictureRect();
    if (!picking_ || event->button() != Qt::LeftButton || !picture.contains(event->position())) {
        QLabel::mousePressEvent(event);
        return;
    }
    dragFrom_ = event->position();
    // Both ends start equal, so nothing is outlined until the pointer moves.
    dragTo_ = *dragFrom_;
    update();
}

void RegionPicker::mouseMoveEvent(QMouseEvent* event) {
    pointAt(event->position());
    if (!dragFrom_) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    // A drag may leave the picture; its end then stays on the nearest edge.
    dragTo_ = clampedTo(pictureRect(), event->position());
    update();
}

void RegionPicker::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragFrom_ || event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    const QPointF from = *dragFrom_;
    const QPointF to = clampedTo(pictureRect(), event->position());
    // Ended before the size checks, so a drag too small to count is over too, and the earlier box
    // shows again.
    dragFrom_.reset();
    update();
    // One short side is enough to drop it: 40 by 5 is ignored, 6 by 6 is kept.
    if (std::abs(to.x() - from.x()) < kSmallestBox || std::abs(to.y() - from.y()) < kSmallestBox)
        return;
    const QRect box = photoBox(from, to);
    if (box.isEmpty()) return;
    // Stored before the signal, so a slot that calls box() gets the new one.
    box_ = box;
    emit regionChosen(box_);
}

void RegionPicker::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    QRectF shown;
    // A live drag hides the stored box. Dragging up or left gives negative sizes, which would
    // count as empty unless normalized.
    if (dragFrom_)
        shown = QRectF(*dragFrom_, dragTo_).normalized();
    else if (!box_.isEmpty())
        shown = QRectF(toWidget(box_.topLeft()), toWidget(box_.bottomRight() + QPoint(1, 1)));
    if (shown.isEmpty()) return;
    QPainter painter(this);
    // The wider black line shows beside and between the yellow dashes, keeping the outline visible
    // on light and dark photos.
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(shown);
    painter.setPen(QPen(Qt::yellow, 1, Qt::DashLine));
    painter.drawRect(shown);
}

} // namespace ohmara
