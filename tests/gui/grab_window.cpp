// SPDX-License-Identifier: MIT
// Saves a picture of the window as it opens to the PNG file named by its
// argument, and prints the C library's character locale. fonts_test starts
// it once for each locale: fontconfig reads the locale only when it starts.
#include "window/tform1.h"

#include <QApplication>
#include <QImage>

#include <clocale>
#include <cstdio>

// The helper only draws the window; the window's own leaks are looked for
// in the tests that run it in their process. Leak checking here stays off:
// on Debian 12, clang 14's LeakSanitizer can crash at exit scanning a
// block of thread-local storage that the C library's bookkeeping left
// garbled (seen on a fresh machine with LC_CTYPE=ar_EG.UTF-8, a locale it
// lacks), which would fail the fonts test for nothing the window did.
extern "C" int __lsan_is_turned_off() { return 1; }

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
