// SPDX-License-Identifier: MIT
#include "tests/photo/eval/photos.h"

#include "core/valuereader.h"
#include "photo/colourspace.h"
#include "photo/phototexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRect>
#include <QRegularExpression>
#include <QTransform>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace ohmara::photo::eval {

// Feeds labelled resistor photos to a callback one at a time and works out which rings each one
// shows. forEachPhoto picks the folder's form: with an images/ folder each photo comes with its
// mask, otherwise one labels file supplies a ready Truth. Each photo is then turned, enlarged and
// recoloured according to three file-wide settings, so the setters must run before the loading.
// truthOf returns a labels file's Truth unchanged, or measures the mask and uses the photo's name
// to correct it. Image and mask must keep the same size throughout, because truthOf indexes both
// with the same coordinates.
RgbImage view(const QImage& image) {
    return {image.constBits(), image.width(), image.height(), image.bytesPerLine()};
}

namespace {

// "4B-4K7-T5-3" gives 4.7 k with a gold ring, "4B-10R-T5" 10 ohm.
std::optional<std::array<Colour, 4>> fromName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^4B-(\\d+)([RKM])(\\d*)-T(\\d+)-"));
    const auto m = pattern.match(name);
    if (!m.hasMatch()) return std::nullopt;
    // The digits on both sides of the letter are joined, and the exponent drops by one for each
    // digit after it: 4K7 gives "47" with 3 - 1 = 2, so 47 x 10^2.
    std::string digits = (m.captured(1) + m.captured(3)).toStdString();
    int exponent = m.captured(2) == "K" ? 3 : m.captured(2) == "M" ? 6 : 0;
    exponent -= static_cast<int>(m.captured(3).size());
    while (digits.size() > 2 && digits.back() == '0') digits.pop_back(), ++exponent;
    while (digits.size() < 2) digits += '0', --exponent;
    // Two digits must remain after the scaling: 100K becomes "10" with exponent 4, and 1R becomes
    // "10" with exponent -1, a gold multiplier. A value with three significant digits has no
    // four-band form and is given up.
    if (digits.size() != 2) return std::nullopt;
    const auto digitColour = [](char d) {
        return kColourCodes[static_cast<size_t>(d - '0')].colour;
    };
    Colour multiplier;
    if (exponent == -1)
        multiplier = Colour::Gold;
    else if (exponent == -2)
        multiplier = Colour::Silver;
    else if (exponent >= 0 && exponent <= 7)
        multiplier = kColourCodes[static_cast<size_t>(exponent)].colour;
    else
        return std::nullopt;
    const int tol = m.captured(4).toInt();
    // Any tolerance other than 1, 2 or 10 becomes gold, not just 5.
    const Colour t = tol == 1    ? Colour::Brown
                     : tol == 2  ? Colour::Red
                     : tol == 10 ? Colour::Silver
                                 : Colour::Gold;
    return std::array<Colour, 4>{digitColour(digits[0]), digitColour(digits[1]), multiplier, t};
}

} // namespace

// The matrix borrows the image's pixels without copying, so the image must outlive it, and a write
// through it would change the const image. The type must match the pixel format: CV_8UC1 for a
// mask, CV_8UC3 for a photo. The row step is passed because QImage may pad its rows.
cv::Mat asMat(const QImage& image, int type) {
    return cv::Mat(image.height(), image.width(), type, const_cast<uchar*>(image.constBits()),
                   static_cast<size_t>(image.bytesPerLine()));
}

// The bands along the body from the mask, and the body's colour from the
// pixels between them.
std::optional<Truth> truthOf(const Photo& photo) {
    if (photo.label) return photo.label;
    const cv::Mat mask = asMat(photo.mask, CV_8UC1);
    // One connected patch of a single mask colour; t is its centre's signed distance in pixels
    // from the mean of all masked pixels, measured along the body's axis.
    struct Blob {
        double t;
        int label;
        double area;
    };
    std::vector<cv::Point> all;
    cv::findNonZero(mask, all);
    if (all.size() < 20) return std::nullopt;
    cv::Mat points(static_cast<int>(all.size()), 2, CV_64F);
    for (size_t i = 0; i < all.size(); ++i) {
        points.at<double>(static_cast<int>(i), 0) = all[i].x;
        points.at<double>(static_cast<int>(i), 1) = all[i].y;
    }
    // The first principal component of the masked pixels is taken as the body's axis. Its sign is
    // arbitrary, so the bands sorted by t may run in either reading direction, which is settled
    // further down.
    cv::PCA pca(points, cv::noArray(), cv::PCA::DATA_AS_ROW);
    const double ux = pca.eigenvectors.at<double>(0, 0), uy = pca.eigenvectors.at<double>(0, 1);
    const double mx = pca.mean.at<double>(0, 0), my = pca.mean.at<double>(0, 1);
    std::vector<Blob> blobs;
    double angle = std::atan2(uy, ux) * 180 / M_PI;
    // An axis has no direction, so angles are folded into 0..180: -30 becomes 150.
    if (angle < 0) angle += 180;
    for (int label = 1; label <= 12; ++label) {
        cv::Mat one = mask == label;
        cv::Mat labels, stats, centroids;
        const int n = cv::connectedComponentsWithStats(one, labels, stats, centroids);
        // Component 0 is the background, so counting starts at 1.
        for (int i = 1; i < n; ++i) {
            const double area = stats.at<int>(i, cv::CC_STAT_AREA);
            if (area < 15) continue;
            const double t =
                (centroids.at<double>(i, 0) - mx) * ux + (centroids.at<double>(i, 1) - my) * uy;
            blobs.push_back({t, label, area});
        }
    }
    std::sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.t < b.t; });
    // Pieces of one band (split by a highlight) lie close together.
    std::vector<Blob> bands;
    for (const Blob& b : blobs) {
        // The merged band keeps the t of its first piece, so later pieces are measured from there:
        // with pieces of one colour at 10, 14 and 17, the last is 7 away and starts a new band.
        if (!bands.empty() && bands.back().label == b.label && b.t - bands.back().t < 6) {
            bands.back().area += b.area;
            continue;
        }
        bands.push_back(b);
    }
    double largest = 0;
    for (const auto& b : bands) largest = std::max(largest, b.area);
    // Specks are judged against the photo's own largest band: if that has 400 pixels, anything
    // under 60 is dropped.
    bands.erase(std::remove_if(bands.begin(), bands.end(),
                               [&](const Blob& b) { return b.area < 0.15 * largest; }),
                bands.end());
    Truth truth;
    truth.angle = angle;
    for (const auto& b : bands) truth.bands.push_back(kMaskColours[static_cast<size_t>(b.label)]);
    // The photo's name is its label: a ring the mask left out, or a stray
    // blob in it, does not change what the resistor is.
    const auto named = fromName(photo.name);
    if (named && truth.bands.size() != 4) {
        truth.bands.assign(named->begin(), named->end());
        truth.directionKnown = true;
    }
    // A name that parsed as four-band overrules the mask's count; without one, five or more bands
    // in the mask are enough.
    truth.fiveBand =
        photo.name.startsWith(QStringLiteral("5B-")) || (!named && truth.bands.size() >= 5);
    if (truth.bands.size() == 4 && !truth.directionKnown) {
        if (named) {
            // The name gives the reading order, so mask bands that match it backwards are
            // reversed. If the colours match neither way, the direction stays unknown and the gold
            // or silver rule below decides.
            std::vector<Colour> fwd(named->begin(), named->end()),
                rev(named->rbegin(), named->rend());
            if (truth.bands == rev) std::reverse(truth.bands.begin(), truth.bands.end());
            truth.directionKnown = truth.bands == fwd;
        }
        if (!truth.directionKnown) {
            const auto isTol = [](Colour c) { return c == Colour::Gold || c == Colour::Silver; };
            // Gold or silver at just one end marks the tolerance ring, which is read last. With
            // such a ring at both ends or at neither, the order stays as found and directionKnown
            // stays false.
            if (isTol(truth.bands.front()) && !isTol(truth.bands.back()))
                std::reverse(truth.bands.begin(), truth.bands.end());
            truth.directionKnown = isTol(truth.bands.back()) && !isTol(truth.bands.front());
        }
    }
    // The body: unmasked pixels on the line through the bands.
    const cv::Mat rgb = asMat(photo.image, CV_8UC3);
    std::vector<cv::Vec3b> body;
    const double t0 = bands.empty() ? -10 : bands.front().t,
                 t1 = bands.empty() ? 10 : bands.back().t;
    // Half-pixel steps keep the walk from jumping over pixels on a slanted axis; a pixel may
    // therefore be counted twice, which hardly moves the mean.
    for (double t = t0; t <= t1; t += 0.5) {
        const int x = static_cast<int>(std::lround(mx + ux * t)),
                  y = static_cast<int>(std::lround(my + uy * t));
        if (x < 0 || y < 0 || x >= mask.cols || y >= mask.rows) continue;
        if (mask.at<uchar>(y, x)) continue;
        body.push_back(rgb.at<cv::Vec3b>(y, x));
    }
    if (!body.empty()) {
        cv::Mat m(1, static_cast<int>(body.size()), CV_8UC3, body.data());
        const cv::Scalar mean = cv::mean(m);
        // For float input OpenCV expects RGB in 0..1 and returns a and b unscaled, as the chroma
        // and hue tests below need.
        cv::Mat f(1, 1, CV_32FC3, cv::Scalar(mean[0] / 255, mean[1] / 255, mean[2] / 255)), lab;
        cv::cvtColor(f, lab, cv::COLOR_RGB2Lab);
        const auto v = lab.at<cv::Vec3f>(0, 0);
        const double hue = std::atan2(v[2], v[1]) * 180 / M_PI;
        // Blue needs both some chroma and a hue in the blue range: a = -5, b = -20 gives chroma
        // 20.6 and hue -104, so Blue. A near-grey body counts as beige, and so does a photo with
        // no body pixels, by Truth's default.
        truth.body = std::hypot(v[1], v[2]) > 4 && hue < -60 && hue > -170 ? BodyKind::Blue
                                                                           : BodyKind::Beige;
    }
    return truth;
}

namespace {

std::optional<Colour> colourNamed(const QString& word) {
    const QString w = word.toLower();
    if (w == QStringLiteral("violet")) return Colour::Purple;
    if (w == QStringLiteral("gray")) return Colour::Grey;
    for (const auto& code : kColourCodes)
        if (w == QLatin1String(code.name.data(), static_cast<qsizetype>(code.name.size())))
            return code.colour;
    return std::nullopt;
}

// A labels file's description of a photo: a value or the colours.
std::optional<Truth> labelOf(const QString& text) {
    Truth truth;
    truth.fromLabel = true;
    truth.directionKnown = true;
    const QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A lone "5B" leaves the bands empty: the photo is known to be five-band, but not its colours.
    if (words == QStringList{QStringLiteral("5B")}) {
        truth.fiveBand = true;
        return truth;
    }
    // Fewer than three words cannot be a list of rings, so "4.7k 5%" goes on to the value parser.
    // One word that is no colour also sends the whole text there.
    bool allColours = words.size() >= 3;
    for (const QString& w : words) allColours = allColours && colourNamed(w);
    if (allColours) {
        for (const QString& w : words) truth.bands.push_back(*colourNamed(w));
        truth.fiveBand = truth.bands.size() >= 5;
        // Only four colours include a tolerance ring in the fourth place; three colours leave it
        // unknown.
        truth.toleranceKnown = truth.bands.size() == 4;
        return truth;
    }
    const std::string utf8 = text.trimmed().toStdString();
    const Parsed parsed = parseResistance(utf8, 0);
    if (!parsed.value) return std::nullopt;
    const Bands b = bandsFor(*parsed.value);
    // Gold only fills the fourth place when the value came without a tolerance; toleranceKnown is
    // then false, and knownRings leaves that ring out.
    truth.bands = {b.first, b.second, b.multiplier, b.tolerance.value_or(Colour::Gold)};
    truth.toleranceKnown = b.tolerance.has_value();
    return truth;
}

// The rows of a folder's labels file, by image: an image's row may give its
// file name, its base name or the number its base name spells.
std::map<QString, QString> labelRows(const QString& file) {
    std::map<QString, QString> rows;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
    static const QRegularExpression separator(QStringLiteral("[,;\\t]"));
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        const qsizetype at = line.indexOf(separator);
        // Skips comments, lines without a separator and lines whose first cell is empty. A header
        // line is stored like any other row, under its first cell, and stays unused unless an
        // image has that name.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || at <= 0) continue;
        QString rest = line.mid(at + 1);
        // Further columns become words, so "7,yellow,violet,red,gold" yields "yellow violet red
        // gold". If an image is listed twice, the later row wins.
        rest.replace(separator, QStringLiteral(" "));
        rows[line.left(at).trimmed()] = rest.trimmed();
    }
    return rows;
}

std::optional<QString> rowFor(const std::map<QString, QString>& rows, const QFileInfo& image) {
    for (const QString& key : {image.fileName(), image.completeBaseName()})
        if (const auto it = rows.find(key); it != rows.end()) return it->second;
    bool number = false;
    const qlonglong n = image.completeBaseName().toLongLong(&number);
    // Leading zeros vanish in the conversion, so 0007.jpg finds the row "7". The exact names are
    // tried first and win.
    if (number)
        if (const auto it = rows.find(QString::number(n)); it != rows.end()) return it->second;
    return std::nullopt;
}

// A row's box round the resistor, "box X Y W H" in pixels of the photo as
// shown, taken out of the row: the box a user would drag round it.
std::optional<QRect> takeBox(QString& row) {
    static const QRegularExpression box(
        QStringLiteral("\\bbox\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\b"));
    const QRegularExpressionMatch m = box.match(row);
    if (!m.hasMatch()) return std::nullopt;
    // The box is cut out of the caller's row, so "box 10 20 300 120 4k7" leaves only the value for
    // labelOf, which would not expect the box words.
    row.remove(m.capturedStart(), m.capturedLength());
    return QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                 m.captured(4).toInt());
}

void eachLabelled(const QString& dir, const std::function<void(Photo&)>& each) {
    const QDir folder(dir);
    const QFileInfoList labels =
        folder.entryInfoList({QStringLiteral("*.csv"), QStringLiteral("*.tsv")}, QDir::Files);
    if (labels.size() != 1) {
        std::fprintf(stderr, "%s: no images/ and masks/, and not one .csv or .tsv labels file\n",
                     qPrintable(dir));
        return;
    }
    const auto rows = labelRows(labels.front().filePath());
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files, QDir::Name)) {
        if (QImageReader::imageFormat(info.filePath()).isEmpty()) continue;
        auto row = rowFor(rows, info);
        // Must come before labelOf below, as it removes the box from the row.
        const std::optional<QRect> box = row ? takeBox(*row) : std::nullopt;
        Photo p;
        p.name = info.fileName();
        p.label = row ? labelOf(*row) : std::nullopt;
        QImageReader reader(info.filePath());
        // Applies the orientation stored in the file before the crop, since the box is given in
        // pixels of the photo as shown. Turning and enlarging come later and do not affect the
        // box's numbers.
        reader.setAutoTransform(true);
        p.image = reader.read().convertToFormat(QImage::Format_RGB888);
        if (box) p.image = p.image.copy(box->intersected(p.image.rect()));
        if (p.image.isNull() || !p.label) {
            std::fprintf(stderr, "skipped %s%s\n", qPrintable(p.name),
                         !row       ? " (no label)"
                         : !p.label ? " (label not understood)"
                                    : "");
            continue;
        }
        each(p);
    }
}

// 1 leaves the photos at their own size.
double zoomFactor = 1;

void enlarge(Photo& p) {
    // Image and mask are rounded by the same rule, so their sizes still agree afterwards: 333
    // pixels at 1.5 give 500 for both.
    const auto times = [](int side) { return static_cast<int>(std::lround(side * zoomFactor)); };
    p.image = p.image.scaled(times(p.image.width()), times(p.image.height()), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    // A mask's values are labels: enlarged without mixing them.
    if (!p.mask.isNull()) p.mask = p.mask.scaled(times(p.mask.width()), times(p.mask.height()));
}

// Empty means the colours stay as loaded.
std::optional<Camera> otherCamera;

int turnDegrees = 0;

void turn(Photo& p) {
    const QTransform t = QTransform().rotate(turnDegrees);
    p.image = p.image.transformed(t);
    if (!p.mask.isNull()) p.mask = p.mask.transformed(t);
}

// In linear light, as a camera's white balance and colour matrix act, then
// its tone curve; clipped where the sensor would clip.
void render(Photo& p, const Camera& c) {
    // A channel has only 256 possible values, so each is converted to linear light once and looked
    // up per pixel.
    std::array<double, 256> linear{};
    for (int i = 0; i < 256; ++i) linear[static_cast<size_t>(i)] = srgbToLinear(i / 255.0);
    for (int y = 0; y < p.image.height(); ++y) {
        uchar* row = p.image.scanLine(y);
        for (int x = 0; x < p.image.width(); ++x) {
            uchar* px = row + 3 * x;
            std::array<double, 3> v{};
            for (size_t k = 0; k < 3; ++k) v[k] = linear[px[k]] * c.gain[k];
            // The weights add up to 1, so a neutral pixel equals its own grey and saturation
            // leaves it alone.
            const double grey = 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
            for (size_t k = 0; k < 3; ++k) {
                // Saturation above 1 can push a channel below zero: 0.2 against a grey of 0.5 at
                // saturation 2 gives -0.1. It is raised to 0 here because std::pow of a negative
                // base with a fractional exponent is NaN.
                const double s = std::max(0.0, grey + c.saturation * (v[k] - grey));
                px[k] = static_cast<uchar>(std::lround(
                    255 * linearToSrgb(std::clamp(std::pow(std::min(s, 1.0), c.gamma), 0.0, 1.0))));
            }
        }
    }
}

void eachUnzoomed(const QString& dir, const std::function<void(Photo&)>& each) {
    if (!QFileInfo(dir + "/images").isDir()) return eachLabelled(dir, each);
    const QDir images(dir + "/images");
    for (const QFileInfo& info : images.entryInfoList(QDir::Files, QDir::Name)) {
        Photo p;
        p.name = info.fileName();
        p.image = QImage(info.filePath()).convertToFormat(QImage::Format_RGB888);
        p.mask = QImage(dir + "/masks/" + info.completeBaseName() + ".png")
                     .convertToFormat(QImage::Format_Grayscale8);
        // A mask of another size would make truthOf read the wrong pixels or run past the image,
        // so the pair is skipped.
        if (p.image.isNull() || p.mask.isNull() || p.mask.size() != p.image.size()) {
            std::fprintf(stderr, "skipped %s\n", qPrintable(p.name));
            continue;
        }
        each(p);
    }
}

} // namespace

void setZoom(double zoom) { zoomFactor = zoom; }

void setCamera(const Camera& camera) { otherCamera = camera; }

void setTurn(int degrees) { turnDegrees = degrees; }

int forEachPhoto(const QString& dir, const std::function<void(const Photo&)>& each) {
    int count = 0;
    eachUnzoomed(dir, [&](Photo& p) {
        // The order affects the result: enlarging blends neighbouring pixels, and the rendering
        // then acts on the blended values. The mask is never recoloured, but truthOf judges the
        // body's colour from the rendered image.
        if (turnDegrees != 0) turn(p);
        if (zoomFactor != 1) enlarge(p);
        if (otherCamera) render(p, *otherCamera);
        // The photo lives only for this call, so a callback that wants to keep it must copy it.
        // Skipped photos never get here and are not counted.
        each(p);
        ++count;
    });
    return count;
}

std::string ringsText(const std::vector<Colour>& rings) {
    std::string s;
    for (Colour c : rings) s += (s.empty() ? "" : " ") + std::string(englishColourName(c));
    return s;
}

} // namespace ohmara::photo::eval
