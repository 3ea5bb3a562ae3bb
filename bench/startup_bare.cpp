// SPDX-License-Identifier: MIT
// The baseline: an empty Qt window of Ohmara's size and place.
#include "firstframe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(620, 579);
    window.move(415, 168);
    FirstFrameProbe probe(&window);
    window.show();
    return QApplication::exec();
}
