/*
 * Turns a label into a link: a left-button release and the Return or Enter key both end in
 * clicked(), and other keys go on to QLabel.
 */
#include "tstatictext.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ohmara {

TStaticText::TStaticText(QWidget* parent) : QLabel(parent) {}

void TStaticText::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    emit mouseEnter();
}

void TStaticText::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press that is dragged off the label and released outside does not count.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void TStaticText::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

} // namespace ohmara
