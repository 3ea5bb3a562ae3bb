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
// photos.cpp reads the folders, measure.cpp measures, derive.cpp derives the
// colour tables' inputs and draw.cpp draws.
// Nothing from the photos is written but numbers.
#include "tests/photo/eval/photos.h"

#include <QCoreApplication>

#include <cstdio>

using namespace ohmara::photo::eval;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    // Enlarged photos, as a messenger or a zoom would send them: the reader
    // must not be more sure of a photo for its having more pixels.
    if (args.size() >= 3 && args[1] == "--zoom") {
        bool number = false;
        const double zoom = args[2].toDouble(&number);
        if (!number || zoom <= 0 || zoom > 8) {
            std::fprintf(stderr, "--zoom takes a factor above 0, at most 8\n");
            return 2;
        }
        setZoom(zoom);
        args.remove(1, 2);
    }
    // Another camera, made up: a confident answer must stay right when the
    // white balance, the saturation or the tone curve is not the one the
    // colours were fitted on.
    if (args.size() >= 3 && args[1] == "--camera") {
        std::vector<double> v;
        bool valid = true;
        for (const QString& part : args[2].split(QLatin1Char(','))) {
            bool number = false;
            v.push_back(part.toDouble(&number));
            valid = valid && number && v.back() > 0 && v.back() <= 4;
        }
        if (!valid || (v.size() != 3 && v.size() != 5)) {
            std::fprintf(stderr, "--camera takes R,G,B gains, then saturation,gamma if need be, "
                                 "each above 0 and at most 4\n");
            return 2;
        }
        Camera camera;
        camera.gain = {v[0], v[1], v[2]};
        if (v.size() == 5) camera.saturation = v[3], camera.gamma = v[4];
        setCamera(camera);
        args.remove(1, 2);
    }
    // Held the other way: which way up a photo was taken must not change
    // what is read from it.
    if (args.size() >= 3 && args[1] == "--turn") {
        const int degrees = args[2].toInt();
        if (degrees != 90 && degrees != 180 && degrees != 270) {
            std::fprintf(stderr, "--turn takes 90, 180 or 270\n");
            return 2;
        }
        setTurn(degrees);
        args.remove(1, 2);
    }
    if (args.size() >= 2 && !args[1].startsWith(QLatin1String("--")))
        return measure(args.mid(1), false);
    if (args.size() >= 3 && args[1] == "--list") return measure(args.mid(2), true);
    if (args.size() >= 3 && args[1] == "--bands") return bands(args.mid(2));
    if (args.size() == 4 && args[1] == "--draw") return draw(args[2], args[3]);
    if (args.size() >= 5 && args[1] == "--train" && args[2] == "--own")
        return train(args.mid(3, args.size() - 4), args.back(), Paints::WhereUnseen);
    if (args.size() >= 4 && args[1] == "--train")
        return train(args.mid(2, args.size() - 3), args.back(), Paints::Lean);
    std::fprintf(stderr,
                 "usage: photo_eval [--zoom F] [--camera R,G,B[,S,T]] [--turn D] DIR... | --list "
                 "DIR... | --bands DIR... | --train [--own] DIR... "
                 "OUT.inc | --draw DIR OUT\n");
    return 2;
}
