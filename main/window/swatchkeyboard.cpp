// SPDX-License-Identifier: MIT
#include "swatchkeyboard.h"

#include "main/window/tshape.h"
#include "main/window/tstatictext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace ohmara {

SwatchKeyboard::SwatchKeyboard(QWidget* window, Columns columns, TStaticText* link,
                               QAbstractButton* exit)
    : QObject(window), window_(window), columns_(std::move(columns)), link_(link), exit_(exit) {
    // Chains every swatch into one tab order, column after column, although Tab stops only where
    // the focus policy lets it.
    QWidget* previous = nullptr;
    for (size_t ring = 0; ring < columns_.size(); ++ring) {
        for (TShape* s : columns_[ring]) {
            s->setPressable(true);
            // No swatch takes Tab until chosen() or an arrow step makes it its column's tab stop.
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

// Tab stops have the TabFocus policy, which a mouse click does not trigger, so focus has to be
// moved by hand here.
void SwatchKeyboard::clicked(Ring ring, TShape* swatch) {
    const auto& column = columns_[static_cast<size_t>(ring)];
    QWidget* focus = QApplication::focusWidget();
    // Otherwise Space would choose the old colour again.
    if (focus != swatch && std::find(column.begin(), column.end(), focus) != column.end())
        swatch->setFocus(Qt::OtherFocusReason);
}

// Keeps at most one swatch a column open to Tab: the others are closed first, then the new stop is
// opened.
void SwatchKeyboard::setTabStop(Ring ring, TShape* stop) {
    for (TShape* s : columns_[static_cast<size_t>(ring)]) {
        if (s != stop && s->focusPolicy() != Qt::NoFocus) s->setFocusPolicy(Qt::NoFocus);
    }
    stop->setFocusPolicy(Qt::TabFocus);
}

// An arrow step also breaks off a half-typed code, so that the next digit starts afresh.
void SwatchKeyboard::moveWithin(Ring ring, TShape* from, int delta) {
    code_.restart();
    const auto& column = columns_[static_cast<size_t>(ring)];
    const auto at = std::find(column.begin(), column.end(), from) - column.begin();
    // The ends do not wrap: in a column of ten, Down from index 9 gives 10, clamped to 9, and Up
    // from index 0 gives -1, clamped to 0. The column must not be empty.
    const auto to = std::clamp<qsizetype>(at + delta, 0, static_cast<qsizetype>(column.size()) - 1);
    TShape* next = column[static_cast<size_t>(to)];
    setTabStop(ring, next);
    next->setFocus(Qt::TabFocusReason);
}

bool SwatchKeyboard::typeCode(const QKeyEvent& event) {
    const QString text = event.text();
    // Arrows and other keys without text, and anything with Ctrl held, are left alone so that
    // shortcuts still work.
    if (text.size() != 1 || !text[0].isPrint() || (event.modifiers() & Qt::ControlModifier))
        return false;
    const std::vector<Pick> picks = code_.typeKey(text[0].unicode());
    // A printable key counts as handled even when it yields no colours yet, as in the middle of a
    // code.
    if (!picks.empty()) emit codeTyped(picks);
    return true;
}

void SwatchKeyboard::showFocusMarks() {
    for (const auto& column : columns_)
        for (TShape* s : column) s->setFocusMarkShown(true);
    link_->setFocusMarkShown(true);
}

// Sees a key press before the swatch, link, button or window it is meant for; returning true keeps
// it from that widget.
bool SwatchKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!used_) {
        used_ = true;
        showFocusMarks();
        // The window gave ring 1 focus without a mark; moving on from there
        // would skip it.
        const auto& ringOne = columns_.front();
        // Shift+Tab arrives as Key_Backtab, so it is not swallowed and moves focus at once.
        if (key.key() == Qt::Key_Tab && key.modifiers() == Qt::NoModifier &&
            watched == QApplication::focusWidget() &&
            std::find(ringOne.begin(), ringOne.end(), watched) != ringOne.end())
            return true;
    }
    // Handled here, the key reaches neither the button nor the window's typed code.
    if (watched == exit_ && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) {
        exit_->click();
        return true;
    }
    // Keys that no control took end up at the window: the typed code.
    if (watched == window_) return typeCode(key);
    return false;
}

} // namespace ohmara
