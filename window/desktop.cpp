// SPDX-License-Identifier: MIT
#include "desktop.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <QWidget>

namespace ohmara {

namespace {
// Passes addresses and accessible texts to Qt, and tells one process-wide observer, if set, about
// each new name or description.
AnnouncementObserver observer = nullptr;
} // namespace

void OpenURL(const QUrl& url) { QDesktopServices::openUrl(url); }

// EncodeUnicode gives the host in its ASCII xn-- form, so toLatin1() loses nothing before
// fromAce() decodes it.
QString HostForDisplay(const QUrl& url) {
    return QUrl::fromAce(url.host(QUrl::EncodeUnicode).toLatin1(), QUrl::IgnoreIDNWhitelist);
}

// The observer runs last, so it can read the new name from the control.
void AnnounceNewName(QWidget* control, const QString& name) {
    control->setAccessibleName(name);
    if (observer) observer(control, Announced::Name);
}

void AnnounceNewDescription(QWidget* control, const QString& description) {
    control->setAccessibleDescription(description);
    if (observer) observer(control, Announced::Description);
}

void SetAnnouncementObserver(AnnouncementObserver o) { observer = o; }

} // namespace ohmara
