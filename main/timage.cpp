#include "timage.h"

#include <QMouseEvent>
#include <QPainter>

namespace ohmara {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::setPicture(const QString& path) {
    path_ = path;
    image_ = QImage(path);
    scaled_ = {};
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    // Scale from the full picture to device pixels, so that a high-density
    // screen gets a sharp logo rather than an enlarged small one.
    const qreal dpr = devicePixelRatioF();
    const QSize target = (QSizeF(size()) * dpr).toSize();
    if (scaled_.isNull() || scaledFor_ != target) {
        scaled_ = QPixmap::fromImage(
            image_.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        scaled_.setDevicePixelRatio(dpr);
        scaledFor_ = target;
    }
    const QSizeF shown = QSizeF(scaled_.size()) / dpr;
    QPainter p(this);
    p.drawPixmap(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), scaled_);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace ohmara
