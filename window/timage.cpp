// SPDX-License-Identifier: MIT
#include "timage.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace ohmara {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::setPicture(const QString& path) {
    path_ = path;
    scaled_ = {};
    scaledFor_ = {};
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    // Decode straight to the device pixels it is shown at: the decoder can
    // then skip most of the work of a large picture, no full-size copy stays
    // in memory, and a high-density screen still gets a sharp logo.
    const qreal dpr = devicePixelRatioF();
    const QSize target = (QSizeF(size()) * dpr).toSize();
    if (scaledFor_ != target) {
        scaledFor_ = target;
        QImageReader reader(path_);
        QSize shown = reader.size();
        if (shown.isValid()) {
            shown.scale(target, Qt::KeepAspectRatio);
            reader.setScaledSize(shown);
            reader.setQuality(100); // smooth scaling for what the decoder leaves
        }
        scaled_ = QPixmap::fromImageReader(&reader);
        scaled_.setDevicePixelRatio(dpr);
    }
    if (scaled_.isNull()) return;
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
