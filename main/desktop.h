// What the window asks of the desktop besides drawing: opening a web address
// and telling assistive technology that a read-out changed.
#pragma once

class QUrl;
class QWidget;

namespace ohmara {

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
