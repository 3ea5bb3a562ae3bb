// SPDX-License-Identifier: MIT
// Reading a 12-megapixel photo against decoding it: the same photo in the
// same run, on one core. The budget is a reading that costs at most half
// of the decoding (the reader works on a bounded copy and looks at the
// rings' pixels only). Decoding is the program's own (Qt's JPEG decoder and
// the conversion to 8-bit RGB); the photos are drawn by the test renderer
// and saved as JPEG: a resistor small in a large frame, one that fills it,
// and one each on a ruled grid, a back-lit stage and wood. The process's
// first reading is timed apart and held to the same budget: it pays for
// whatever is set up once, as the first photo of a session does.
//
// Usage: photo_bench [--runs N] [--case K]
// (--case K reads only the K-th case, counted from 1, for a profiler.)
// Prints the median times, the ratio and whether the budget is met; the
// ctest runs it once to see that it runs, and reads no number.
#include "photo/photoreader.h"
#include "photoio/photoreading.h"
#include "tests/photo/renderer.h"

#include <QBuffer>
#include <QGuiApplication>

#include <opencv2/core.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace ohmara;

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QByteArray jpegOf(const photo::testing::Scene& scene) {
    const photo::testing::Photo p = photo::testing::render(scene);
    const QImage image(p.rgb.data(), p.width, p.height, p.width * 3, QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 9, only = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--case") == 0) only = std::atoi(argv[i + 1]);
    }
    QGuiApplication app(argc, argv);
    usePhotoAllocationLimit();
    // One core for both: Qt's decoder uses one, and so does the reader.
    cv::setNumThreads(1);

    struct Case {
        const char* name;
        double bodyLength;
        photo::testing::Paper paper;
    };
    // On plain paper the first guesses at the body find it; on a ruled
    // grid they do not, and every other guess is followed.
    const Case cases[] = {{"small in the frame (body 900 px)", 900, photo::testing::Paper::White},
                          {"filling the frame (body 2800 px)", 2800, photo::testing::Paper::White},
                          {"on grid paper (body 900 px)", 900, photo::testing::Paper::Grid},
                          {"on a back-lit stage (body 900 px)", 900, photo::testing::Paper::Stage},
                          {"on wood (body 900 px)", 900, photo::testing::Paper::Wood}};
    bool within = true;
    double first = -1, firstDecode = 0; // the process's first reading, and its case's decoding
    std::printf("%d runs each, medians, one core\n", runs);
    std::printf("%-36s %10s %10s %8s\n", "12-megapixel JPEG (4000 x 3000)", "decode", "read",
                "ratio");
    for (const Case& c : cases) {
        if (only > 0 && &c != &cases[only - 1]) continue;
        photo::testing::Scene scene;
        scene.rings = {Colour::Yellow, Colour::Purple, Colour::Red, Colour::Gold};
        scene.width = 4000;
        scene.height = 3000;
        scene.bodyLength = c.bodyLength;
        scene.paper = c.paper;
        scene.angle = 25;
        scene.chromaSmear = false; // the JPEG encoder subsamples the colour itself
        const QByteArray jpeg = jpegOf(scene);
        std::vector<double> decode, read;
        const int warm = first < 0 ? 1 : 0;
        for (int r = 0; r < runs + warm; ++r) {
            const auto a = Clock::now();
            const DecodedPhoto photo = decodePhotoData(jpeg);
            const auto b = Clock::now();
            const photo::Reading reading =
                photo::readPhoto({photo.image.constBits(), photo.image.width(),
                                  photo.image.height(), photo.image.bytesPerLine()});
            const auto z = Clock::now();
            if (photo.image.isNull() || reading.proposals.empty()) {
                std::fprintf(stderr, "the photo was not read\n");
                return 2;
            }
            if (first < 0) {
                first = ms(b, z);
                continue;
            }
            decode.push_back(ms(a, b));
            read.push_back(ms(b, z));
        }
        const double ratio = median(read) / median(decode);
        within = within && ratio <= 0.5;
        std::printf("%-36s %7.1f ms %7.1f ms %8.2f\n", c.name, median(decode), median(read), ratio);
        if (firstDecode == 0) firstDecode = median(decode);
    }
    within = within && first / firstDecode <= 0.5;
    std::printf("%-36s %10s %7.1f ms %8.2f\n", "the process's first reading (first case)", "",
                first, first / firstDecode);
    std::printf("budget: reading at most 0.5 of decoding: %s\n", within ? "met" : "NOT met");
    return 0;
}
