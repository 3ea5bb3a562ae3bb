// SPDX-License-Identifier: MIT
// How the window's own controls appear to assistive technology: swatches as
// radio buttons that say which colour each column has chosen, the other
// shapes as graphics, the link as a link and the logo as a button, each
// with the action its click has. Widgets marked with hideFromAssistiveTech()
// are left out of the tree.
#pragma once

class QWidget;

namespace ohmara {

// Before the first widget of a window exists: Qt keeps the first interface
// it made for a widget, and a live bus asks for one while the form is set up.
// Safe to call again.
void installControlAccessibility();

// For parts of a drawing that mean nothing alone (the two halves of the
// hand-drawn ±), whose meaning another control's name carries.
void hideFromAssistiveTech(QWidget* widget);

} // namespace ohmara
