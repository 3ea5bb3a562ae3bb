// SPDX-License-Identifier: MIT
// Where the formatter's separators come from on this desktop: Qt's system
// locale, read at start-up and again whenever the desktop reports a change.
#pragma once

#include "format/localesettings.h"

#include <QObject>

namespace ohmara {

// Asks Qt for the system locale's decimal point and group separator.
class QtLocaleLookup : public LocaleLookup {
  public:
    std::optional<std::u16string> symbol(LocaleSymbol which) override;
};

// Installs a locale lookup, reads the separators once, and reads them again
// whenever the application is told that the locale changed, as long as
// UpdateFormatSettings is on. Create it after the application object and
// before any window.
class LocaleSettingsWatch : public QObject {
    Q_OBJECT

  public:
    explicit LocaleSettingsWatch(LocaleLookup& lookup);
    ~LocaleSettingsWatch() override;

    bool UpdateFormatSettings = true;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ohmara
