#include "tshape.h"

#include <QMouseEvent>
#include <QPainter>

namespace ohmara {

TShape::TShape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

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

void TShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Two fills instead of a pen keep the outline exactly one pixel at any
    // scale factor.
    p.fillRect(rect(), Qt::black);
    p.fillRect(rect().adjusted(1, 1, -1, -1), paintedColour());
}

void TShape::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit mouseDown(event->button());
}

} // namespace ohmara
