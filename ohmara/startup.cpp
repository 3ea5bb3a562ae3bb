// SPDX-License-Identifier: MIT
#include "startup.h"

#include "ohmara/localewatch.h"
#include "ohmara/photocommand.h"
#include "photoio/photoreading.h"
#include "window/qtpersian.h"
#include "window/tform1.h"

#include <QApplication>

namespace ohmara {

void prepareWindowProcess(QCoreApplication& app) {
    usePhotoAllocationLimit();
    useQtPersianTexts(app);
}

int RunOhmara(int argc, char** argv, const std::function<void(QWidget& window)>& beforeShow) {
    // Before anything can be decoded: a photo pasted into a fresh window
    // meets the same limit as one opened or read on the command line.
    usePhotoAllocationLimit();
    if (const auto status = runCommandLine(argc, argv)) return *status;
    QApplication app(argc, argv);
    // What Qt left of the arguments: a photo to read, or a usage error.
    const WindowStart start = windowStart(argc, argv);
    if (start.exitStatus) return *start.exitStatus;
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ohmara.Ohmara"));
    prepareWindowProcess(app);
    // Separators are read before any window exists, so the first read-out
    // already uses the user's decimal symbol.
    QtLocaleLookup locale;
    LocaleSettingsWatch watch(locale);
    TForm1 Form1;
    if (beforeShow) beforeShow(Form1);
    Form1.show();
    if (start.photo) Form1.readPhotoFile(*start.photo);
    return QApplication::exec();
}

} // namespace ohmara
