// Ohmara's start-up, as in the program's entry, with a first-frame probe.
#include "firstframe.h"
#include "main/tform1.h"
#include "ohmara/platform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ohmara::QtLocaleLookup locale;
    ohmara::Platform platform(locale);
    ohmara::TForm1 Form1;
    FirstFrameProbe probe(&Form1);
    Form1.show();
    return QApplication::exec();
}
