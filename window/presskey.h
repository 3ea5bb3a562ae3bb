// SPDX-License-Identifier: MIT
// The keys that press a control from the keyboard, as a click would.
#pragma once

#include <QKeyEvent>

namespace ohmara {

// Space, Enter or the keypad's Enter, with no modifier but the keypad's.
inline bool isPressKey(const QKeyEvent& event) {
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const int key = event.key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace ohmara
