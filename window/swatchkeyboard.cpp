// SPDX-License-Identifier: MIT
#include "swatchkeyboard.h"

#include "window/tshape.h"
#include "window/tstatictext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace ohmara {

SwatchKeyboard::SwatchKeyboard(QWidget* window, Columns columns, TStaticText* link,
                               QAbstractButton* exit)
    : QObject(window), window_(window), columns_(std::move(columns)), link_(link), exit_(exit) {
    QWidget* previous = nullptr;
    for (size_t ring = 0; ring < columns_.size(); ++ring) {
        for (TShape* s : columns_[ring]) {
            s->setPressable(true);
            s->setFocusPolicy(Qt::NoFocus);
            s->installEventFilter(this);
            connect(s, &TShape::stepRequested, this,
                    [this, ring, s](int delta) { moveWithin(static_cast<Ring>(ring), s, delta); });
            // Tab goes round the four columns, then the link and the exit button.
            if (previous) QWidget::setTabOrder(previous, s);
            previous = s;
        }
    }
    QWidget::setTabOrder(previous, link);
    QWidget::setTabOrder(link, exit);
    link->installEventFilter(this);
    exit->installEventFilter(this);
    window->installEventFilter(this);
}

void SwatchKeyboard::chosen(Ring ring, TShape* swatch) { setTabStop(ring, swatch); }

void SwatchKeyboard::clicked(Ring ring, TShape* swatch) {
    const auto& column = columns_[static_cast<size_t>(ring)];
    QWidget* focus = QApplication::focusWidget();
    // Otherwise Space would choose the old colour again.
    if (focus != swatch && std::find(column.begin(), column.end(), focus) != column.end())
        swatch->setFocus(Qt::OtherFocusReason);
}

void SwatchKeyboard::setTabStop(Ring ring, TShape* stop) {
    for (TShape* s : columns_[static_cast<size_t>(ring)]) {
        if (s != stop && s->focusPolicy() != Qt::NoFocus) s->setFocusPolicy(Qt::NoFocus);
    }
    stop->setFocusPolicy(Qt::TabFocus);
}

void SwatchKeyboard::moveWithin(Ring ring, TShape* from, int delta) {
    const auto& column = columns_[static_cast<size_t>(ring)];
    const auto at = std::find(column.begin(), column.end(), from) - column.begin();
    const auto to = std::clamp<qsizetype>(at + delta, 0, static_cast<qsizetype>(column.size()) - 1);
    TShape* next = column[static_cast<size_t>(to)];
    setTabStop(ring, next);
    next->setFocus(Qt::TabFocusReason);
}

void SwatchKeyboard::endText(TextEnd how) {
    emit textEnded(how);
    typed_.clear();
}

// A typed value: its keys go to the text, wherever focus is, so that a
// blank or Enter never presses a swatch while it is being typed.
bool SwatchKeyboard::typeKey(const QKeyEvent& event) {
    const QString text = event.text();
    const bool printable = text.size() == 1 && text[0].isPrint() &&
                           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const char32_t key = printable ? text[0].unicode() : 0;
    if (typed_.empty()) {
        if (!printable) return false;
        if (const auto pick = TypedText::multiplierKey(key)) {
            emit codeTyped({*pick});
            return true;
        }
        if (!TypedText::startsText(key)) return false;
        typed_.add(key);
        emit textTyped();
        return true;
    }
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        endText(TextEnd::Enter);
        return true;
    case Qt::Key_Escape:
        endText(TextEnd::Escape);
        return true;
    case Qt::Key_Backspace:
        typed_.removeLast();
        if (typed_.empty()) {
            endText(TextEnd::Escape);
        } else {
            emit textTyped();
        }
        return true;
    default:
        break;
    }
    if (printable) {
        typed_.add(key);
        emit textTyped();
        return true;
    }
    // Tab, the arrows and the like move on, keeping what the text set.
    if (event.key() != Qt::Key_Shift && event.key() != Qt::Key_Control &&
        event.key() != Qt::Key_Alt && event.key() != Qt::Key_Meta)
        endText(TextEnd::MoveOn);
    return false;
}

void SwatchKeyboard::showFocusMarks() {
    for (const auto& column : columns_)
        for (TShape* s : column) s->setFocusMarkShown(true);
    link_->setFocusMarkShown(true);
}

bool SwatchKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!used_) {
        used_ = true;
        showFocusMarks();
        // The window gave ring 1 focus without a mark; moving on from there
        // would skip it.
        const auto& ringOne = columns_.front();
        if (key.key() == Qt::Key_Tab && key.modifiers() == Qt::NoModifier &&
            watched == QApplication::focusWidget() &&
            std::find(ringOne.begin(), ringOne.end(), watched) != ringOne.end())
            return true;
    }
    // The first object to see a key decides: a key taken for the typed
    // value goes no further, and one that is not (Tab, an arrow) meets an
    // empty text if it travels on to the window.
    if (typeKey(key)) return true;
    if (watched == exit_ && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) {
        exit_->click();
        return true;
    }
    return false;
}

} // namespace ohmara
