// SPDX-License-Identifier: MIT
// The window with its fonts pinned and its labels then fitted to their text
// as the window fits them: right-to-left labels keep their right edge, the
// others their top-left corner. Doing it again changes nothing, so this
// serves whether or not the window has already done it.
#pragma once

#include "main/windowfonts.h"

#include <QLabel>

inline void pinFontsAndFit(QWidget* form) {
    ohmara::pinWindowFonts(form);
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (label->metaObject() != &QLabel::staticMetaObject) continue; // the link keeps its box
        const int right = label->geometry().right();
        label->adjustSize();
        if (label->layoutDirection() == Qt::RightToLeft)
            label->move(right + 1 - label->width(), label->y());
    }
}
