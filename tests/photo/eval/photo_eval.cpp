// SPDX-License-Identifier: MIT
// Measures the photo reader on labelled folders, and derives its colour
// prototypes from one.
//
// A labelled folder comes in one of two forms.
//
// With masks, it holds images/ and masks/: for every image a PNG mask of
// the same name, 0 for anything but a band and 1..12 for the band colours
// in alphabetical order (black, blue, brown, gold, green, grey, orange,
// purple, red, silver, white, yellow). The bands' order along the body comes
// from the masks; a name such as "4B-4K7-T5-3.jpg" (four bands, 4.7 k, 5%)
// settles which end is read first, and otherwise a gold or silver end band
// is the tolerance ring.
//
// With a labels file, it holds the images and one .csv or .tsv file (comma,
// semicolon or tab between columns, an optional header line) whose rows name
// an image (its file name, its base name, or a number its base name spells:
// "7" for 0007.jpg) and say what it shows: a value ("4700", "4k7", "2.2M",
// "4.7k 5%", read as the window reads a typed value) or the colours in
// reading order ("yellow violet red gold"). A value without a tolerance
// labels the first three rings only; five or six colours, or "5B", mark a
// five-band resistor. Such labels tell nothing of where the body lies; a
// row may add "box X Y W H" (pixels of the photo as shown), and the photo is
// then read inside that box, as when the user drags one round the resistor.
//
//   photo_eval DIR...                per-band, whole-value and confidence figures and a
//                                    calibration table, per folder and for all of them
//   photo_eval --list DIR            a photo each: truth, answer, why, what was tried
//   photo_eval --train DIR... OUT.inc   fits the colour prototypes and writes them
//   photo_eval --train --own DIR... OUT.inc   the same leaning on the renderer's paints
//                                    (the first collection's) only for colours the
//                                    folders have no band of: for leaving it out
//   photo_eval --bands DIR...        one row a labelled band: its features and photo
//   photo_eval --draw DIR OUT        what the reader found, drawn on copies of the photos
//                                    (derived images: they stay on the tuning machine)
//   photo_eval --zoom F ...          any of the above with every photo enlarged F times
//   photo_eval --camera R,G,B[,S,T] ...   or as a camera with these white-balance gains,
//                                    saturation and tone curve would take it
//   photo_eval --turn D ...          or turned D degrees clockwise (90, 180, 270)
//
// The options may come in any order, before or after the folders.
//
// photos.cpp reads the folders, measure.cpp measures, derive.cpp derives the
// colour tables' inputs and draw.cpp draws.
// Nothing from the photos is written but numbers.
#include "tests/photo/eval/photos.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

using namespace ohmara::photo::eval;

namespace {

// Each returns false, having said why, for a value it cannot take.

// Enlarged photos, as a messenger or a zoom would send them: the reader
// must not be more sure of a photo for its having more pixels.
bool takeZoom(const QString& value) {
    bool number = false;
    const double zoom = value.toDouble(&number);
    if (!number || zoom <= 0 || zoom > 8) {
        std::fprintf(stderr, "--zoom takes a factor above 0, at most 8\n");
        return false;
    }
    setZoom(zoom);
    return true;
}

// Another camera, made up: a confident answer must stay right when the
// white balance, the saturation or the tone curve is not the one the
// colours were fitted on.
bool takeCamera(const QString& value) {
    std::vector<double> v;
    bool valid = true;
    for (const QString& part : value.split(QLatin1Char(','))) {
        bool number = false;
        v.push_back(part.toDouble(&number));
        valid = valid && number && v.back() > 0 && v.back() <= 4;
    }
    if (!valid || (v.size() != 3 && v.size() != 5)) {
        std::fprintf(stderr, "--camera takes R,G,B gains, then saturation,gamma if need be, "
                             "each above 0 and at most 4\n");
        return false;
    }
    Camera camera;
    camera.gain = {v[0], v[1], v[2]};
    if (v.size() == 5) camera.saturation = v[3], camera.gamma = v[4];
    setCamera(camera);
    return true;
}

// Held the other way: which way up a photo was taken must not change
// what is read from it.
bool takeTurn(const QString& value) {
    const int degrees = value.toInt();
    if (degrees != 90 && degrees != 180 && degrees != 270) {
        std::fprintf(stderr, "--turn takes 90, 180 or 270\n");
        return false;
    }
    setTurn(degrees);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList all = QCoreApplication::arguments();
    // The options that change how every photo is taken may stand anywhere,
    // as may --own; what is left is the task and its folders, in order.
    QStringList args;
    QString task;
    bool own = false;
    for (qsizetype i = 1; i < all.size(); ++i) {
        const QString& a = all[i];
        if (a == "--zoom" || a == "--camera" || a == "--turn") {
            if (i + 1 == all.size()) {
                std::fprintf(stderr, "%s takes a value\n", qPrintable(a));
                return 2;
            }
            const QString& value = all[++i];
            if (!(a == "--zoom"     ? takeZoom(value)
                  : a == "--camera" ? takeCamera(value)
                                    : takeTurn(value)))
                return 2;
        } else if (a == "--own") {
            own = true;
        } else if (task.isEmpty() &&
                   (a == "--list" || a == "--bands" || a == "--draw" || a == "--train")) {
            task = a;
        } else {
            args.push_back(a);
        }
    }
    const bool folders =
        !args.isEmpty() && !std::any_of(args.begin(), args.end(), [](const QString& a) {
            return a.startsWith(QLatin1String("--"));
        });
    if (folders && (!own || task == "--train")) {
        if (task.isEmpty()) return measure(args, false);
        if (task == "--list") return measure(args, true);
        if (task == "--bands") return bands(args);
        if (task == "--draw" && args.size() == 2) return draw(args[0], args[1]);
        if (task == "--train" && args.size() >= 2)
            return train(args.mid(0, args.size() - 1), args.back(),
                         own ? Paints::WhereUnseen : Paints::Lean);
    }
    std::fprintf(stderr,
                 "usage: photo_eval [--zoom F] [--camera R,G,B[,S,T]] [--turn D] DIR... | --list "
                 "DIR... | --bands DIR... | --train [--own] DIR... "
                 "OUT.inc | --draw DIR OUT\n");
    return 2;
}
