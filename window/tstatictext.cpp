// SPDX-License-Identifier: MIT
#include "tstatictext.h"

#include "window/presskey.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ohmara {

// Mouse and keyboard both end in the same clicked() signal, and the focus frame is painted over
// the label's own drawing.
TStaticText::TStaticText(QWidget* parent) : QLabel(parent) {}

void TStaticText::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    emit mouseEnter();
}

void TStaticText::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Dragging off the text before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void TStaticText::keyPressEvent(QKeyEvent* event) {
    if (isPressKey(*event)) {
        press();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TStaticText::setFocusMarkShown(bool on) {
    if (focusMarkShown_ == on) return;
    focusMarkShown_ = on;
    // Without focus no frame is drawn either way, so nothing needs repainting.
    if (hasFocus()) update();
}

void TStaticText::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!focusMarkShown_ || !hasFocus()) return;
    // A dotted frame in the link's own colour, as links are marked.
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    // A one-pixel outline reaches one pixel past the rectangle's size: at width 100, the reduced
    // 99 puts the right edge at x = 99, still inside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace ohmara
