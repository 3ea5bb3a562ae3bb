/*
 * Joins the program to Qt's desktop services. A Platform registers the locale lookup, reads the
 * separators, then filters the application's events to catch a later locale change. Name-change
 * notices go through one function pointer shared by the whole process, and addresses go straight
 * to Qt.
 */
#include "platform.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QLocale>
#include <QUrl>
#include <QWidget>

namespace ohmara {

std::optional<std::u16string> QtLocaleLookup::symbol(LocaleSymbol which) {
    const QLocale system = QLocale::system();
    const QString text =
        which == LocaleSymbol::Decimal ? system.decimalPoint() : system.groupSeparator();
    return text.toStdU16String();
}

Platform::Platform(LocaleLookup& lookup) {
    SetLocaleLookup(&lookup);
    GetFormatSettingsUTF8();
    QCoreApplication::instance()->installEventFilter(this);
}

Platform::~Platform() { SetLocaleLookup(nullptr); }

bool Platform::eventFilter(QObject* watched, QEvent* event) {
    // A filter on the application object sees the events of other objects too, so the test of
    // `watched` leaves one re-read for the application's own notice.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange &&
        UpdateFormatSettings)
        GetFormatSettingsUTF8();
    return QObject::eventFilter(watched, event);
}

namespace {

void announceToDesktop(QWidget* control) {
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

Announcer currentAnnouncer = announceToDesktop;

} // namespace

void AnnounceNameChange(QWidget* control) { currentAnnouncer(control); }
void SetAnnouncer(Announcer announcer) {
    currentAnnouncer = announcer ? announcer : announceToDesktop;
}

void OpenURL(const QUrl& url) { QDesktopServices::openUrl(url); }

} // namespace ohmara
