// SPDX-License-Identifier: MIT
#include "tests/photo/eval/photos.h"

#include <QDir>
#include <QFileInfo>

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace ohmara::photo::eval {

// Draws what the reader found onto copies of the photos, for people tuning
// it; the copies are derived images and must stay on the tuning machine.
int draw(const QString& dir, const QString& out) {
    QDir().mkpath(out);
    forEachPhoto(dir, [&](const Photo& p) {
        const Analysis a = analysePhoto(view(p.image));
        // The clone owns its pixels, so outlines drawn on it do not reach p.image, which is
        // sampled again below for the strip.
        cv::Mat rgb = asMat(p.image, CV_8UC3).clone();
        const auto poly = [&](const Quad& q, cv::Scalar colour) {
            std::vector<cv::Point> pts;
            for (const Point& c : q) pts.emplace_back(static_cast<int>(c.x), static_cast<int>(c.y));
            cv::polylines(rgb, pts, true, colour, 1);
        };
        if (a.bodyFound) {
            // Channels run red, green, blue, the order the image is saved in at the end: the body
            // is outlined in green and the chosen bands in magenta.
            poly(a.axis.outline(0, 1, 1), {0, 255, 0});
            for (const Band& b : a.bands) poly(a.axis.outline(b.from, b.to, 0.6), {255, 0, 255});
        }
        if (a.bodyFound) {
            // The straightened body below the photo, candidates marked
            // (thin) and the chosen bands (thick).
            const double len = a.axis.length();
            // At least 8 rows, so that a very thin body still gives a visible strip. (ux, uy) is
            // the unit vector along the body.
            const int h = std::max(8, static_cast<int>(a.axis.width));
            const double ux = (a.axis.end.x - a.axis.start.x) / len,
                         uy = (a.axis.end.y - a.axis.start.y) / len;
            // Three corners fix the affine map: start and end moved half a height to one side, and
            // start moved to the other. For a body lying level to the right, ux = 1 and uy = 0, so
            // the first two lie h / 2 above the axis and the third h / 2 below it.
            const cv::Point2f from[3] = {{static_cast<float>(a.axis.start.x + uy * h / 2),
                                          static_cast<float>(a.axis.start.y - ux * h / 2)},
                                         {static_cast<float>(a.axis.end.x + uy * h / 2),
                                          static_cast<float>(a.axis.end.y - ux * h / 2)},
                                         {static_cast<float>(a.axis.start.x - uy * h / 2),
                                          static_cast<float>(a.axis.start.y + ux * h / 2)}};
            const cv::Point2f to[3] = {
                {0, 0}, {static_cast<float>(len), 0}, {0, static_cast<float>(h)}};
            cv::Mat strip;
            // The 30 extra rows make room for the marks: candidates in h + 2 to h + 12, chosen
            // bands in h + 16 to h + 28. Band ends are fractions of the body's length, hence the
            // factor len.
            cv::warpAffine(asMat(p.image, CV_8UC3), strip, cv::getAffineTransform(from, to),
                           {static_cast<int>(len), h + 30});
            for (const Band& b : a.candidates)
                cv::rectangle(strip, {static_cast<int>(b.from * len), h + 2},
                              {static_cast<int>(b.to * len), h + 12}, {255, 255, 0}, 1);
            for (const Band& b : a.bands)
                cv::rectangle(strip, {static_cast<int>(b.from * len), h + 16},
                              {static_cast<int>(b.to * len), h + 28}, {255, 0, 255}, -1);
            // As wide as the wider of the two; what the narrower one leaves free stays black.
            cv::Mat both =
                cv::Mat::zeros(rgb.rows + strip.rows, std::max(rgb.cols, strip.cols), CV_8UC3);
            rgb.copyTo(both(cv::Rect(0, 0, rgb.cols, rgb.rows)));
            strip.copyTo(both(cv::Rect(0, rgb.rows, strip.cols, strip.rows)));
            rgb = both;
        }
        // QImage only borrows the buffer, so rgb must live until the save is done. The step is
        // passed because rows need not be packed at three bytes a pixel.
        QImage img(rgb.data, rgb.cols, rgb.rows, static_cast<qsizetype>(rgb.step),
                   QImage::Format_RGB888);
        img.save(out + "/" + QFileInfo(p.name).completeBaseName() + ".jpg");
    });
    return 0;
}

} // namespace ohmara::photo::eval
