// SPDX-License-Identifier: MIT
// Saves a picture of the window as it opens to the PNG file named by its
// argument, and prints the C library's character locale. fonts_test starts
// it once for each locale: fontconfig reads the locale only when it starts.
#include "window/tform1.h"

#include <QApplication>
#include <QImage>

#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: grab_window OUTPUT.png\n");
        return 2;
    }
    ohmara::TForm1 form;
    std::printf("%s\n", std::setlocale(LC_CTYPE, nullptr));
    return form.grab().toImage().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
