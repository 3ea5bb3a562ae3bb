// SPDX-License-Identifier: MIT
// Qt's own texts in Persian (the file dialog's and message boxes' buttons
// and labels), whatever the locale: the window and its dialogs are Persian,
// and an "OK" or "Open" in their midst reads as a mistake. Qt's catalogue
// also makes right to left the direction of every window that does not set
// its own; the main window keeps its fixed layout.
#pragma once

class QCoreApplication;

namespace ohmara {

// Loads qtbase_fa from Qt's translations folder; false when it is missing,
// and Qt's texts stay English.
bool useQtPersianTexts(QCoreApplication& app);

} // namespace ohmara
