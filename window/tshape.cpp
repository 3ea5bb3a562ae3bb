// SPDX-License-Identifier: MIT
#include "tshape.h"

#include "window/presskey.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ohmara {

TShape::TShape(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void TShape::setFill(const ShapeFill& fill) {
    if (fill_ == fill) return;
    fill_ = fill;
    update();
}

void TShape::setBrushColor(const QColor& colour) { setFill({colour, fill_.buttonShadow}); }
void TShape::setButtonShadow(bool on) { setFill({fill_.colour, on}); }

QColor TShape::paintedColour() const {
    return fill_.buttonShadow ? palette().color(QPalette::Dark) : fill_.colour;
}

void TShape::setFocusMarkShown(bool on) {
    if (focusMarkShown_ == on) return;
    focusMarkShown_ = on;
    if (hasFocus()) update();
}

void TShape::setChecked(bool on) {
    if (checked_ == on) return;
    checked_ = on;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Two fills instead of a pen keep the outline exactly one pixel at any
    // scale factor.
    p.fillRect(rect(), Qt::black);
    p.fillRect(rect().adjusted(1, 1, -1, -1), paintedColour());
    if (focusMarkShown_ && hasFocus()) {
        // Black and white together stand out on every fill.
        p.fillRect(rect().adjusted(3, 3, -3, -3), Qt::black);
        p.fillRect(rect().adjusted(5, 5, -5, -5), Qt::white);
        p.fillRect(rect().adjusted(7, 7, -7, -7), paintedColour());
    }
}

void TShape::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit mouseDown(event->button());
}

void TShape::keyPressEvent(QKeyEvent* event) {
    if (pressable_ && isPressKey(*event)) {
        press();
        return;
    }
    // The keypad's arrows come with the keypad modifier.
    if (pressable_ && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Up:
            emit stepRequested(-1);
            return;
        case Qt::Key_Down:
            emit stepRequested(+1);
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event); // ignored: digits and shortcuts reach the window
}

} // namespace ohmara
