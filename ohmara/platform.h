// What the program needs from the desktop: the locale's number symbols, the
// notice that they changed, and opening a web address.
#pragma once

#include "format/localesettings.h"

#include <QObject>

class QUrl;
class QWidget;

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
class Platform : public QObject {
    Q_OBJECT

  public:
    explicit Platform(LocaleLookup& lookup);
    ~Platform() override;

    bool UpdateFormatSettings = true;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Tells assistive technology that a control's name changed, so that a screen
// reader can speak a new read-out. Where it goes can be replaced (tests
// record it); nullptr restores the desktop.
void AnnounceNameChange(QWidget* control);
using Announcer = void (*)(QWidget* control);
void SetAnnouncer(Announcer announcer);

// Hands the address to the desktop's handler for web addresses. Whether that
// worked is deliberately not reported: there is nothing useful to tell.
void OpenURL(const QUrl& url);

} // namespace ohmara
