// SPDX-License-Identifier: MIT
// The floor for any window with text: the bare window plus one label, which
// makes Qt load its font database.
#include "firstframe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Label"));
    window.setFixedSize(620, 579);
    window.move(415, 168);
    QLabel label(QStringLiteral("1 k OHM"), &window);
    FirstFrameProbe probe(&window);
    window.show();
    return QApplication::exec();
}
