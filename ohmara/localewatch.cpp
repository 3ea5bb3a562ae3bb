// SPDX-License-Identifier: MIT
#include "localewatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

namespace ohmara {

std::optional<std::u16string> QtLocaleLookup::symbol(LocaleSymbol which) {
    // Asked afresh on each call, so a changed desktop setting is seen.
    const QLocale system = QLocale::system();
    const QString text =
        which == LocaleSymbol::Decimal ? system.decimalPoint() : system.groupSeparator();
    return text.toStdU16String();
}

// The lookup goes in before the first read, which depends on it, and must outlive this object
// because only its address is passed on.
LocaleSettingsWatch::LocaleSettingsWatch(LocaleLookup& lookup) {
    SetLocaleLookup(&lookup);
    GetFormatSettingsUTF8();
    QCoreApplication::instance()->installEventFilter(this);
}

LocaleSettingsWatch::~LocaleSettingsWatch() { SetLocaleLookup(nullptr); }

bool LocaleSettingsWatch::eventFilter(QObject* watched, QEvent* event) {
    // A filter on the application sees the events of all its objects, hence the check on the
    // receiver.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange &&
        UpdateFormatSettings)
        GetFormatSettingsUTF8();
    return QObject::eventFilter(watched, event);
}

} // namespace ohmara
