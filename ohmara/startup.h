// SPDX-License-Identifier: MIT
// Ohmara's start: the application, the locale's separators, the window and
// the event loop. The entry runs it as it is; the start-up benchmark adds a
// probe to the window before it is shown, so both measure the same start.
#pragma once

#include <functional>

class QCoreApplication;
class QWidget;

namespace ohmara {

int RunOhmara(int argc, char** argv, const std::function<void(QWidget& window)>& beforeShow = {});

// What the window's process sets before its first window, and the window
// tests as well: Qt's allocation limit for images, before the clipboard or
// a drop can decode one, and Qt's own texts in Persian.
void prepareWindowProcess(QCoreApplication& app);

} // namespace ohmara
