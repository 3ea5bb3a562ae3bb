#include "main/tform1.h"
#include "ohmara/platform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ohmara.Ohmara"));
    ohmara::QtLocaleLookup locale;
    ohmara::Platform platform(locale);
    ohmara::TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
