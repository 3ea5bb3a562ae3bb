// SPDX-License-Identifier: MIT
// Ohmara's start: the application, the locale's separators, the window and
// the event loop. The entry runs it as it is; the start-up benchmark adds a
// probe to the window before it is shown, so both measure the same start.
#pragma once

#include <functional>

class QWidget;

namespace ohmara {

int RunOhmara(int argc, char** argv, const std::function<void(QWidget& window)>& beforeShow = {});

} // namespace ohmara
