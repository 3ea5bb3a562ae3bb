// SPDX-License-Identifier: MIT
// The photo in the confirmation dialog, on which the user drags a box round
// the resistor when the reader missed it or is unsure. It shows a picture
// of the photo (scaled down, the reading's outlines drawn on it) as a label
// would, draws the box while it is dragged and gives it in the photo's own
// pixels, whatever the picture's scale and place in the widget. The mouse
// alone draws a box: the widget takes no focus, so the keyboard passes it
// by as it passes a picture.
#pragma once

#include <QLabel>
#include <QRect>
#include <QSize>

#include <optional>
#include <string>

namespace ohmara {

class RegionPicker : public QLabel {
    Q_OBJECT

  public:
    explicit RegionPicker(QWidget* parent = nullptr);

    // The size of the photo the shown picture is a scaled copy of.
    void setPhotoSize(const QSize& size);

    // Whether a drag draws a box; the pointer is a cross over the picture
    // while it does.
    void setPicking(bool picking);
    bool picking() const { return picking_; }

    // The box last drawn, in the photo's pixels; empty before any.
    QRect box() const { return box_; }

    // Where a point of the widget falls on the photo, in the photo's pixels
    // (outside it when the point is beside the picture).
    QPointF toPhoto(const QPointF& at) const;
    // And back: where a point of the photo is shown in the widget.
    QPointF toWidget(const QPointF& onPhoto) const;

    // The line under the photo that says a box can be drawn.
    static std::string hintInPersian();

  signals:
    // A box was drawn: the photo's pixels inside it, within the photo.
    void regionChosen(const QRect& box);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QRectF pictureRect() const;
    QRect photoBox(const QPointF& from, const QPointF& to) const;
    void pointAt(const QPointF& at);

    QSize photoSize_;
    bool picking_ = false;
    std::optional<QPointF> dragFrom_; // where the drag began, in the widget
    QPointF dragTo_;
    QRect box_;
};

} // namespace ohmara
