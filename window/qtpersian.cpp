// SPDX-License-Identifier: MIT
#include "qtpersian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ohmara {

bool useQtPersianTexts(QCoreApplication& app) {
    // Installing a translator does not hand over its ownership, so the application is made its
    // parent and keeps it alive after this returns.
    auto* texts = new QTranslator(&app);
    if (!texts->load(QStringLiteral("qtbase_fa"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete texts;
        return false;
    }
    QCoreApplication::installTranslator(texts);
    return true;
}

} // namespace ohmara
