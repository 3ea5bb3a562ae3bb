/*
 * Passes the window's requests on to Qt, with name changes going through a replaceable function
 * pointer.
 */
#include "desktop.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

namespace ohmara {

namespace {

void announceToDesktop(QWidget* control) {
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

// Never null, since SetAnnouncer() puts the desktop function in place of nullptr, so calls need no
// check.
Announcer currentAnnouncer = announceToDesktop;

} // namespace

void AnnounceNameChange(QWidget* control) { currentAnnouncer(control); }
void SetAnnouncer(Announcer announcer) {
    currentAnnouncer = announcer ? announcer : announceToDesktop;
}

void OpenURL(const QUrl& url) { QDesktopServices::openUrl(url); }

} // namespace ohmara
