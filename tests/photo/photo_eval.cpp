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
// five-band resistor. Such labels tell nothing of where the body lies.
//
//   photo_eval DIR...                per-band, whole-value and confidence figures and a
//                                    calibration table, per folder and for all of them
//   photo_eval --list DIR            a photo each: truth, answer, why, what was tried
//   photo_eval --train DIR... OUT.inc   fits the colour prototypes and writes them
//   photo_eval --bands DIR...        one row a labelled band: its features and photo
//
// Nothing from the photos is written but numbers.
#include "core/colourcode.h"
#include "core/valuereader.h"
#include "photo/phototexts.h"
#include "photo/pipeline.h"
#include "tests/photo/renderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace ohmara;
using namespace ohmara::photo;

namespace {

constexpr std::array<Colour, 13> kMaskColours{Colour::Black /* unused: background */,
                                              Colour::Black,
                                              Colour::Blue,
                                              Colour::Brown,
                                              Colour::Gold,
                                              Colour::Green,
                                              Colour::Grey,
                                              Colour::Orange,
                                              Colour::Purple,
                                              Colour::Red,
                                              Colour::Silver,
                                              Colour::White,
                                              Colour::Yellow};

struct Truth {
    double angle = 0;          // of the body's axis, degrees, 0..180
    std::vector<Colour> bands; // in reading order
    bool directionKnown = false;
    bool fiveBand = false;
    BodyKind body = BodyKind::Beige;
    bool fromLabel = false;     // a labels file's row: no axis, no body colour
    bool toleranceKnown = true; // false: a value without a tolerance, rings 1-3 only
};

struct Photo {
    QString name;
    QImage image;               // RGB888
    QImage mask;                // Grayscale8; null where a labels file says what it shows
    std::optional<Truth> label; // from the labels file
};

RgbImage view(const QImage& image) {
    return {image.constBits(), image.width(), image.height(), image.bytesPerLine()};
}

// "4B-4K7-T5-3" gives 4.7 k with a gold ring, "4B-10R-T5" 10 ohm.
std::optional<std::array<Colour, 4>> fromName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^4B-(\\d+)([RKM])(\\d*)-T(\\d+)-"));
    const auto m = pattern.match(name);
    if (!m.hasMatch()) return std::nullopt;
    std::string digits = (m.captured(1) + m.captured(3)).toStdString();
    int exponent = m.captured(2) == "K" ? 3 : m.captured(2) == "M" ? 6 : 0;
    exponent -= static_cast<int>(m.captured(3).size());
    while (digits.size() > 2 && digits.back() == '0') digits.pop_back(), ++exponent;
    while (digits.size() < 2) digits += '0', --exponent;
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
    const Colour t = tol == 1    ? Colour::Brown
                     : tol == 2  ? Colour::Red
                     : tol == 10 ? Colour::Silver
                                 : Colour::Gold;
    return std::array<Colour, 4>{digitColour(digits[0]), digitColour(digits[1]), multiplier, t};
}

cv::Mat asMat(const QImage& image, int type) {
    return cv::Mat(image.height(), image.width(), type, const_cast<uchar*>(image.constBits()),
                   static_cast<size_t>(image.bytesPerLine()));
}

// The bands along the body from the mask, and the body's colour from the
// pixels between them.
std::optional<Truth> truthOf(const Photo& photo) {
    if (photo.label) return photo.label;
    const cv::Mat mask = asMat(photo.mask, CV_8UC1);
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
    cv::PCA pca(points, cv::noArray(), cv::PCA::DATA_AS_ROW);
    const double ux = pca.eigenvectors.at<double>(0, 0), uy = pca.eigenvectors.at<double>(0, 1);
    const double mx = pca.mean.at<double>(0, 0), my = pca.mean.at<double>(0, 1);
    std::vector<Blob> blobs;
    double angle = std::atan2(uy, ux) * 180 / M_PI;
    if (angle < 0) angle += 180;
    for (int label = 1; label <= 12; ++label) {
        cv::Mat one = mask == label;
        cv::Mat labels, stats, centroids;
        const int n = cv::connectedComponentsWithStats(one, labels, stats, centroids);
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
        if (!bands.empty() && bands.back().label == b.label && b.t - bands.back().t < 6) {
            bands.back().area += b.area;
            continue;
        }
        bands.push_back(b);
    }
    double largest = 0;
    for (const auto& b : bands) largest = std::max(largest, b.area);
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
    truth.fiveBand =
        photo.name.startsWith(QStringLiteral("5B-")) || (!named && truth.bands.size() >= 5);
    if (truth.bands.size() == 4 && !truth.directionKnown) {
        if (named) {
            std::vector<Colour> fwd(named->begin(), named->end()),
                rev(named->rbegin(), named->rend());
            if (truth.bands == rev) std::reverse(truth.bands.begin(), truth.bands.end());
            truth.directionKnown = truth.bands == fwd;
        }
        if (!truth.directionKnown) {
            const auto isTol = [](Colour c) { return c == Colour::Gold || c == Colour::Silver; };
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
        cv::Mat f(1, 1, CV_32FC3, cv::Scalar(mean[0] / 255, mean[1] / 255, mean[2] / 255)), lab;
        cv::cvtColor(f, lab, cv::COLOR_RGB2Lab);
        const auto v = lab.at<cv::Vec3f>(0, 0);
        const double hue = std::atan2(v[2], v[1]) * 180 / M_PI;
        truth.body = std::hypot(v[1], v[2]) > 4 && hue < -60 && hue > -170 ? BodyKind::Blue
                                                                           : BodyKind::Beige;
    }
    return truth;
}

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
    if (words == QStringList{QStringLiteral("5B")}) {
        truth.fiveBand = true;
        return truth;
    }
    bool allColours = words.size() >= 3;
    for (const QString& w : words) allColours = allColours && colourNamed(w);
    if (allColours) {
        for (const QString& w : words) truth.bands.push_back(*colourNamed(w));
        truth.fiveBand = truth.bands.size() >= 5;
        truth.toleranceKnown = truth.bands.size() == 4;
        return truth;
    }
    const std::string utf8 = text.trimmed().toStdString();
    const Parsed parsed = parseResistance(utf8, 0);
    if (!parsed.value) return std::nullopt;
    const Bands b = bandsFor(*parsed.value);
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
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || at <= 0) continue;
        QString rest = line.mid(at + 1);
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
    if (number)
        if (const auto it = rows.find(QString::number(n)); it != rows.end()) return it->second;
    return std::nullopt;
}

std::vector<Photo> loadLabelled(const QString& dir) {
    std::vector<Photo> photos;
    const QDir folder(dir);
    const QFileInfoList labels =
        folder.entryInfoList({QStringLiteral("*.csv"), QStringLiteral("*.tsv")}, QDir::Files);
    if (labels.size() != 1) {
        std::fprintf(stderr, "%s: no images/ and masks/, and not one .csv or .tsv labels file\n",
                     qPrintable(dir));
        return photos;
    }
    const auto rows = labelRows(labels.front().filePath());
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files, QDir::Name)) {
        if (QImageReader::imageFormat(info.filePath()).isEmpty()) continue;
        const auto row = rowFor(rows, info);
        Photo p;
        p.name = info.fileName();
        p.label = row ? labelOf(*row) : std::nullopt;
        QImageReader reader(info.filePath());
        reader.setAutoTransform(true);
        p.image = reader.read().convertToFormat(QImage::Format_RGB888);
        if (p.image.isNull() || !p.label) {
            std::fprintf(stderr, "skipped %s%s\n", qPrintable(p.name),
                         !row       ? " (no label)"
                         : !p.label ? " (label not understood)"
                                    : "");
            continue;
        }
        photos.push_back(std::move(p));
    }
    return photos;
}

std::vector<Photo> loadFolder(const QString& dir) {
    if (!QFileInfo(dir + "/images").isDir()) return loadLabelled(dir);
    std::vector<Photo> photos;
    const QDir images(dir + "/images");
    for (const QFileInfo& info : images.entryInfoList(QDir::Files, QDir::Name)) {
        Photo p;
        p.name = info.fileName();
        p.image = QImage(info.filePath()).convertToFormat(QImage::Format_RGB888);
        p.mask = QImage(dir + "/masks/" + info.completeBaseName() + ".png")
                     .convertToFormat(QImage::Format_Grayscale8);
        if (p.image.isNull() || p.mask.isNull() || p.mask.size() != p.image.size()) {
            std::fprintf(stderr, "skipped %s\n", qPrintable(p.name));
            continue;
        }
        photos.push_back(std::move(p));
    }
    return photos;
}

std::string ringsText(const std::vector<Colour>& rings) {
    std::string s;
    for (Colour c : rings) s += (s.empty() ? "" : " ") + std::string(englishColourName(c));
    return s;
}

// --- Measuring ----------------------------------------------------------

// The rings a label tells: all four, or rings 1-3 where a value came without
// its tolerance.
size_t knownRings(const Truth& truth) { return truth.toleranceKnown ? 4 : 3; }

bool sameValue(const Truth& truth, const std::array<Colour, 4>& rings) {
    return truth.bands.size() == 4 &&
           std::equal(rings.begin(), rings.begin() + static_cast<long>(knownRings(truth)),
                      truth.bands.begin());
}

// Where the truth stands among the answer's distinct values (1 is the first
// proposal; 0: not proposed). Proposals that differ only in a ring the label
// does not tell are one value, their probabilities summed.
struct Ranked {
    size_t rank = 0;
    double topProbability = 0; // of the first distinct value
};

Ranked rankOf(const Truth& truth, const Reading& r) {
    Ranked out;
    std::vector<std::array<Colour, 4>> seen;
    const size_t known = knownRings(truth);
    const auto same = [&](const std::array<Colour, 4>& a, const std::array<Colour, 4>& b) {
        return std::equal(a.begin(), a.begin() + static_cast<long>(known), b.begin());
    };
    for (const Proposal& p : r.proposals) {
        if (!seen.empty() && same(p.rings, seen.front())) out.topProbability += p.probability;
        if (std::any_of(seen.begin(), seen.end(),
                        [&](const std::array<Colour, 4>& s) { return same(s, p.rings); }))
            continue;
        if (seen.empty()) out.topProbability = p.probability;
        seen.push_back(p.rings);
        if (!out.rank && sameValue(truth, p.rings)) out.rank = seen.size();
    }
    return out;
}

// Answers grouped by the probability of their first value, and how many of
// each group were right.
constexpr std::array<double, 8> kCalibrationEdges{0, 0.2, 0.4, 0.6, 0.8, 0.9, 0.95, 1.0001};

struct Tally {
    int photos = 0, bands = 0, bandTop1 = 0, bandTop2 = 0, valueTop1 = 0, valueTop3 = 0;
    int confident = 0, confidentRight = 0, refused = 0;
    int fiveBand = 0, fiveRefused = 0, fiveConfident = 0;
    std::map<std::pair<size_t, size_t>, int> counts; // (true, found) band counts
    int axisRight = 0, axisFound = 0;
    bool axisKnown = true;
    std::array<int, kCalibrationEdges.size() - 1> answers{}, right{};
    std::array<double, kCalibrationEdges.size() - 1> probabilitySum{};
};

void printTally(const char* title, const Tally& t) {
    const auto pct = [](int a, int b) { return b ? 100.0 * a / b : 0.0; };
    std::printf("%s\n", title);
    std::printf("  four-band photos: %d\n", t.photos);
    if (t.photos) {
        std::printf("    band colour: top-1 %.1f%%, top-2 %.1f%% (%d bands)\n",
                    pct(t.bandTop1, t.bands), pct(t.bandTop2, t.bands), t.bands);
        std::printf("    whole value: top-1 %.1f%%, top-3 %.1f%%\n", pct(t.valueTop1, t.photos),
                    pct(t.valueTop3, t.photos));
        std::printf("    confident: %.1f%% of photos, right %.1f%% (%d of %d)\n",
                    pct(t.confident, t.photos), pct(t.confidentRight, t.confident),
                    t.confidentRight, t.confident);
        std::printf("    refused (not-four-band or no-resistor): %.1f%%\n",
                    pct(t.refused, t.photos));
    }
    std::printf("  five-band photos: %d", t.fiveBand);
    if (t.fiveBand)
        std::printf(", refused as not-four-band %.1f%%, confident four-band answers %d",
                    pct(t.fiveRefused, t.fiveBand), t.fiveConfident);
    if (t.axisKnown)
        std::printf("\n  axis found %d, within 12 degrees %d", t.axisFound, t.axisRight);
    std::printf("\n  rings found against rings there:");
    for (const auto& [k, v] : t.counts) std::printf(" %zu->%zu: %d", k.first, k.second, v);
    std::printf("\n");
}

void printCalibration(const Tally& t) {
    std::printf("  calibration (four-band answers by the first value's probability):\n");
    for (size_t i = 0; i + 1 < kCalibrationEdges.size(); ++i) {
        if (!t.answers[i]) continue;
        std::printf("    %.2f-%.2f: %3d answers, mean %.2f, right %5.1f%%\n", kCalibrationEdges[i],
                    std::min(1.0, kCalibrationEdges[i + 1]), t.answers[i],
                    t.probabilitySum[i] / t.answers[i], 100.0 * t.right[i] / t.answers[i]);
    }
}

void count(Tally& t, const Truth& truth, const Reading& r) {
    t.axisKnown = t.axisKnown && !truth.fromLabel;
    if (!truth.fromLabel) t.counts[{truth.bands.size(), r.bandOutlines.size()}]++;
    if (r.bodyFound && !truth.fromLabel) {
        t.axisFound++;
        const Point a = r.body[0], b = r.body[1];
        double angle = std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI;
        if (angle < 0) angle += 180;
        const double d = std::abs(angle - truth.angle);
        t.axisRight += std::min(d, 180 - d) < 12;
    }
    if (truth.fromLabel) t.counts[{truth.fiveBand ? 5 : 4, r.bandOutlines.size()}]++;
    if (truth.fiveBand) {
        t.fiveBand++;
        t.fiveRefused += r.status == Status::NotFourBand;
        t.fiveConfident += r.status == Status::Confident;
        return;
    }
    if (truth.bands.size() != 4) return;
    t.photos++;
    t.refused += r.status == Status::NotFourBand || r.status == Status::NoResistor;
    for (size_t i = 0; i < knownRings(truth); ++i) {
        t.bands++;
        if (r.rings.size() == 4) {
            t.bandTop1 += r.rings[i].colour == truth.bands[i];
            t.bandTop2 +=
                r.rings[i].colour == truth.bands[i] || r.rings[i].runnerUp == truth.bands[i];
        }
    }
    const Ranked ranked = rankOf(truth, r);
    t.valueTop1 += ranked.rank == 1;
    t.valueTop3 += ranked.rank >= 1 && ranked.rank <= 3;
    if (r.status == Status::Confident) {
        t.confident++;
        t.confidentRight += ranked.rank == 1;
    }
    if (!r.proposals.empty()) {
        size_t bin = 0;
        while (bin + 2 < kCalibrationEdges.size() &&
               ranked.topProbability >= kCalibrationEdges[bin + 1])
            ++bin;
        t.answers[bin]++;
        t.right[bin] += ranked.rank == 1;
        t.probabilitySum[bin] += ranked.topProbability;
    }
}

void listPhoto(const Photo& p, const Truth& truth, const Reading& r) {
    const Analysis a = analysePhoto(view(p.image));
    std::string got = r.proposals.empty()
                          ? "-"
                          : ringsText({r.proposals[0].rings.begin(), r.proposals[0].rings.end()});
    const size_t rank = rankOf(truth, r).rank;
    std::string odds;
    for (const RingView& v : r.rings) {
        char one[80];
        std::snprintf(one, sizeof one, "%s %.2f (%s %.2f) ",
                      std::string(englishColourName(v.colour)).c_str(), v.probability,
                      std::string(englishColourName(v.runnerUp)).c_str(), v.runnerUpProbability);
        odds += one;
    }
    std::string truthText =
        truth.fiveBand && truth.bands.empty() ? "five-band" : ringsText(truth.bands);
    if (!truth.toleranceKnown && truth.bands.size() == 4)
        truthText = ringsText({truth.bands.begin(), truth.bands.begin() + 3}) + " ?";
    const char* body = truth.fromLabel                ? "labelled"
                       : truth.body == BodyKind::Blue ? "blue"
                                                      : "beige";
    std::printf("%s\n  truth: %s (%s) found %zu, %s\n  rings: %s\n  read:  %s %s p=%.2f "
                "len=%.0f (%s) | %s\n",
                qPrintable(p.name), truthText.c_str(), body, r.bandOutlines.size(),
                rank ? ("proposal " + std::to_string(rank)).c_str() : "not proposed", odds.c_str(),
                std::string(statusName(r.status)).c_str(), got.c_str(),
                r.proposals.empty() ? 0.0 : r.proposals[0].probability, r.bodyLength,
                std::string(reasonText(r.reason)).c_str(), a.log.c_str());
}

int measure(const QStringList& dirs, bool list) {
    std::map<std::string, Tally> everything;
    for (const QString& dir : dirs) {
        std::map<std::string, Tally> tallies;
        for (const Photo& p : loadFolder(dir)) {
            const auto truth = truthOf(p);
            if (!truth) continue;
            const Reading r = readPhoto(view(p.image));
            std::vector<std::string> keys{"all"};
            if (!truth->fromLabel)
                keys.push_back(truth->body == BodyKind::Blue ? "blue body" : "beige body");
            for (const std::string& key : keys) count(tallies[key], *truth, r);
            count(everything["all collections"], *truth, r);
            if (list) listPhoto(p, *truth, r);
        }
        if (dirs.size() > 1) std::printf("== %s\n", qPrintable(QDir(dir).dirName()));
        for (const auto& [key, tally] : tallies) {
            printTally(key.c_str(), tally);
            if (key == "all" && !list) printCalibration(tally);
        }
    }
    if (dirs.size() > 1) {
        const Tally& all = everything["all collections"];
        printTally("== all collections", all);
        if (!list) printCalibration(all);
    }
    return 0;
}

// --- Deriving the colour prototypes --------------------------------------

struct Sample {
    std::array<double, 6> f;
    Colour colour;
    BodyKind kind;
};

// The mask's colour under a band the reader found, when one colour
// clearly owns it.
std::optional<Colour> maskColourUnder(const Photo& p, const BodyAxis& axis, const Band& band) {
    if (p.mask.isNull()) return std::nullopt;
    const Quad q = axis.outline(band.from + (band.to - band.from) * 0.25,
                                band.to - (band.to - band.from) * 0.25, 0.5);
    std::vector<cv::Point> poly;
    for (const Point& c : q)
        poly.emplace_back(static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)));
    cv::Mat region = cv::Mat::zeros(p.mask.height(), p.mask.width(), CV_8U);
    cv::fillConvexPoly(region, poly, 255);
    const cv::Mat mask = asMat(p.mask, CV_8UC1);
    std::array<int, 13> count{};
    int inside = 0;
    for (int y = 0; y < region.rows; ++y)
        for (int x = 0; x < region.cols; ++x)
            if (region.at<uchar>(y, x)) {
                ++inside;
                const int v = mask.at<uchar>(y, x);
                if (v >= 0 && v <= 12) ++count[static_cast<size_t>(v)];
            }
    const auto top = std::max_element(count.begin() + 1, count.end());
    if (inside < 4 || *top < 0.6 * inside) return std::nullopt;
    return kMaskColours[static_cast<size_t>(top - count.begin())];
}

struct Gaussian {
    std::array<double, 6> mean{};
    cv::Mat covariance; // 6x6
    int count = 0;
};

cv::Mat covarianceOf(const std::vector<const Sample*>& s, const std::array<double, 6>& mean) {
    cv::Mat c = cv::Mat::zeros(6, 6, CV_64F);
    for (const Sample* x : s)
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                c.at<double>(i, j) +=
                    (x->f[static_cast<size_t>(i)] - mean[static_cast<size_t>(i)]) *
                    (x->f[static_cast<size_t>(j)] - mean[static_cast<size_t>(j)]);
    return s.empty() ? c : c / static_cast<double>(s.size());
}

// What a paint would give under neutral light on a typical body of its kind
// (the renderer's nominal paints): its exposed colour, and the relative
// colour it makes against that body.
std::array<double, 6> nominalFeatures(BodyKind kind, Colour colour) {
    using testing::Paint;
    const Paint body = kind == BodyKind::Blue ? Paint::Blue : Paint::Beige;
    const auto paint = testing::paintLab(body, colour), bodyLab = testing::bodyPaintLab(body);
    const auto linear = [](const std::array<double, 3>& n) {
        cv::Mat lab(1, 1, CV_32FC3, cv::Scalar(n[0], n[1], n[2])), rgb;
        cv::cvtColor(lab, rgb, cv::COLOR_Lab2RGB);
        const auto v = rgb.at<cv::Vec3f>(0, 0);
        std::array<double, 3> out{};
        for (int c = 0; c < 3; ++c) {
            const double e = std::clamp(static_cast<double>(v[c]), 0.0, 1.0);
            out[static_cast<size_t>(c)] =
                e <= 0.04045 ? e / 12.92 : std::pow((e + 0.055) / 1.055, 2.4);
        }
        return out;
    };
    const auto p = linear(paint), b = linear(bodyLab);
    cv::Mat rel(1, 1, CV_32FC3), relLab;
    for (int c = 0; c < 3; ++c) {
        const double r =
            p[static_cast<size_t>(c)] / std::max(1e-5, b[static_cast<size_t>(c)]) * 0.25;
        rel.at<cv::Vec3f>(0, 0)[c] =
            static_cast<float>(r <= 0.0031308 ? 12.92 * r : 1.055 * std::pow(r, 1 / 2.4) - 0.055);
    }
    cv::cvtColor(rel, relLab, cv::COLOR_RGB2Lab);
    const auto r = relLab.at<cv::Vec3f>(0, 0);
    return {r[0], r[1], r[2], paint[0], paint[1], paint[2]};
}

std::map<std::pair<int, int>, Gaussian> fit(const std::vector<Sample>& samples);

// A band the reader mislocated (a highlight, the lead) is an outlier of its
// label: fitted once, those far from their colour are left out.
std::vector<Sample> trimmed(const std::vector<Sample>& samples) {
    const auto rough = fit(samples);
    std::vector<Sample> kept;
    for (const Sample& s : samples) {
        const auto it = rough.find({static_cast<int>(s.kind), static_cast<int>(s.colour)});
        cv::Mat d(6, 1, CV_64F);
        for (int i = 0; i < 6; ++i)
            d.at<double>(i) = s.f[static_cast<size_t>(i)] - it->second.mean[static_cast<size_t>(i)];
        const cv::Mat q = d.t() * it->second.covariance.inv(cv::DECOMP_CHOLESKY) * d;
        if (q.at<double>(0) < 22.5) kept.push_back(s); // 99.9% of a 6-D normal
    }
    return kept;
}

std::map<std::pair<int, int>, Gaussian> fit(const std::vector<Sample>& samples) {
    std::map<std::pair<int, int>, std::vector<const Sample*>> groups;
    for (const auto& s : samples)
        groups[{static_cast<int>(s.kind), static_cast<int>(s.colour)}].push_back(&s);
    std::map<int, cv::Mat> pooled;
    std::map<int, int> pooledCount;
    std::map<std::pair<int, int>, Gaussian> model;
    for (const auto& [key, members] : groups) {
        Gaussian g;
        g.count = static_cast<int>(members.size());
        for (const Sample* s : members)
            for (size_t i = 0; i < 6; ++i)
                g.mean[i] += s->f[i] / static_cast<double>(members.size());
        g.covariance = covarianceOf(members, g.mean);
        if (pooled[key.first].empty()) pooled[key.first] = cv::Mat::zeros(6, 6, CV_64F);
        pooled[key.first] += g.covariance * g.count;
        pooledCount[key.first] += g.count;
        model[key] = g;
    }
    // A colour never seen on a body kind (or only as outliers) is its
    // nominal paint with the kind's pooled spread.
    for (const auto& [kind, pool] : pooled) {
        for (int colour = 0; colour < 12; ++colour) {
            if (model.count({kind, colour})) continue;
            Gaussian g;
            g.mean = nominalFeatures(static_cast<BodyKind>(kind), static_cast<Colour>(colour));
            g.covariance = cv::Mat::zeros(6, 6, CV_64F);
            model[{kind, colour}] = g;
        }
    }
    // A colour seen on few bands leans on its nominal paint too (silver is
    // rare on the development photos).
    for (auto& [key, g] : model) {
        const double k = 10;
        const auto nominal =
            nominalFeatures(static_cast<BodyKind>(key.first), static_cast<Colour>(key.second));
        if (g.count >= 20) continue;
        for (size_t i = 0; i < 6; ++i)
            g.mean[i] = (g.mean[i] * g.count + nominal[i] * k) / (g.count + k);
    }
    for (auto& [key, g] : model) {
        const cv::Mat pool = pooled[key.first] / std::max(1, pooledCount[key.first]);
        const double k = 8;
        g.covariance = (g.covariance * g.count + pool * k) / (g.count + k);
        g.covariance += cv::Mat::eye(6, 6, CV_64F) * 2.0;
    }
    return model;
}

std::array<double, 12> logLikelihoods(const std::map<std::pair<int, int>, Gaussian>& model,
                                      const Sample& s) {
    std::array<double, 12> ll;
    ll.fill(-1e9);
    for (const auto& [key, g] : model) {
        if (key.first != static_cast<int>(s.kind)) continue;
        cv::Mat d(6, 1, CV_64F);
        for (int i = 0; i < 6; ++i)
            d.at<double>(i) = s.f[static_cast<size_t>(i)] - g.mean[static_cast<size_t>(i)];
        const cv::Mat q = d.t() * g.covariance.inv(cv::DECOMP_CHOLESKY) * d;
        ll[static_cast<size_t>(key.second)] =
            -0.5 * (q.at<double>(0) + std::log(cv::determinant(g.covariance)));
    }
    return ll;
}

// The bands of a photo labelled by its value: rings 1 to 3 of the four
// found, read from the end the spacing points at, or, where it does not
// say, from the end whose colours the reader's own model finds likelier.
// `from`, where given, gets the found band each sample was taken from.
void labelledSamples(const Analysis& a, const Truth& truth, std::vector<Sample>& samples,
                     std::vector<const Band*>* from = nullptr) {
    if (a.bands.size() != 4 || truth.bands.size() != 4 || truth.fiveBand) return;
    const auto likelihood = [&](bool forward) {
        double ll = 0;
        for (size_t r = 0; r < 3; ++r) {
            const Band& b = a.bands[forward ? r : 3 - r];
            ll += std::log(classifyBand(b, a.bodyKind)[static_cast<size_t>(truth.bands[r])]);
        }
        return ll;
    };
    const bool forward = std::abs(a.forwardEvidence) >= 2 ? a.forwardEvidence > 0
                                                          : likelihood(true) >= likelihood(false);
    for (size_t r = 0; r < knownRings(truth); ++r) {
        const Band& b = a.bands[forward ? r : 3 - r];
        samples.push_back({bandFeatures(b), truth.bands[r], a.bodyKind});
        if (from) from->push_back(&b);
    }
}

// Every labelled band as a row of its features, its photo and the body's
// colour, for trying colour models outside the program.
int bands(const QStringList& dirs) {
    std::printf("folder\tphoto\tring\tcolour\tkind\tbodyL\tbodyA\tbodyB\trelL\trelA\trelB"
                "\texpL\texpA\texpB\n");
    // The renderer's nominal paints first, for colours too rare in the photos.
    for (const BodyKind kind : {BodyKind::Beige, BodyKind::Blue})
        for (size_t c = 0; c < kColourCount; ++c) {
            const auto f = nominalFeatures(kind, static_cast<Colour>(c));
            const auto body = testing::bodyPaintLab(kind == BodyKind::Blue ? testing::Paint::Blue
                                                                           : testing::Paint::Beige);
            std::printf(
                "nominal\t-\t0\t%s\t%d\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\n",
                std::string(englishColourName(static_cast<Colour>(c))).c_str(),
                static_cast<int>(kind), body[0], body[1], body[2], f[0], f[1], f[2], f[3], f[4],
                f[5]);
        }
    for (const QString& dir : dirs)
        for (const Photo& p : loadFolder(dir)) {
            const Analysis a = analysePhoto(view(p.image));
            if (!a.bodyFound) continue;
            std::vector<Sample> samples;
            std::vector<const Band*> found;
            if (p.label) {
                labelledSamples(a, *p.label, samples, &found);
            } else {
                for (const Band& b : a.bands)
                    if (const auto colour = maskColourUnder(p, a.axis, b)) {
                        samples.push_back({bandFeatures(b), *colour, a.bodyKind});
                        found.push_back(&b);
                    }
            }
            for (size_t i = 0; i < samples.size(); ++i) {
                const Band& b = *found[i];
                std::printf(
                    "%s\t%s\t%zu\t%s\t%d\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\n",
                    qPrintable(QFileInfo(dir).fileName()), qPrintable(p.name),
                    static_cast<size_t>(&b - a.bands.data()),
                    std::string(englishColourName(samples[i].colour)).c_str(),
                    static_cast<int>(a.bodyKind), a.body[0], a.body[1], a.body[2], b.relative[0],
                    b.relative[1], b.relative[2], b.colour[0], b.colour[1], b.colour[2]);
            }
        }
    return 0;
}

int train(const QStringList& dirs, const QString& out) {
    std::vector<Photo> photos;
    for (const QString& dir : dirs)
        for (Photo& p : loadFolder(dir)) photos.push_back(std::move(p));
    std::vector<Sample> samples;
    int used = 0;
    for (const Photo& p : photos) {
        const Analysis a = analysePhoto(view(p.image));
        if (!a.bodyFound) continue;
        const size_t before = samples.size();
        if (p.label) {
            labelledSamples(a, *p.label, samples);
        } else {
            for (const Band& b : a.bands) {
                const auto colour = maskColourUnder(p, a.axis, b);
                if (colour) samples.push_back({bandFeatures(b), *colour, a.bodyKind});
            }
        }
        used += samples.size() > before;
    }
    std::printf("%zu bands from %d of %zu photos", samples.size(), used, photos.size());
    samples = trimmed(trimmed(samples));
    std::printf(", %zu kept\n", samples.size());
    // How well the prototypes tell colours apart, from two halves, each
    // judged by prototypes fitted on the other.
    std::vector<Sample> even, odd;
    for (size_t i = 0; i < samples.size(); ++i) (i % 2 ? odd : even).push_back(samples[i]);
    const auto evenModel = fit(even), oddModel = fit(odd);
    int right = 0;
    for (const auto& [judged, model] : {std::pair{&odd, &evenModel}, std::pair{&even, &oddModel}})
        for (const Sample& s : *judged) {
            const auto ll = logLikelihoods(*model, s);
            right +=
                std::max_element(ll.begin(), ll.end()) - ll.begin() == static_cast<long>(s.colour);
        }
    std::printf("held-out band accuracy %.1f%%\n",
                100.0 * right / static_cast<double>(samples.size()));

    const auto model = fit(samples);
    FILE* f = std::fopen(qPrintable(out), "w");
    if (!f) return 1;
    std::fprintf(f, "// SPDX-License-Identifier: MIT\n");
    std::fprintf(
        f, "// Derived by tests/photo/photo_eval --train from the development photos (see\n"
           "// docs/photo-reading.md): the band colour masks of one collection's training split\n"
           "// and the values of half of another's. For each body kind and colour the mean and\n"
           "// inverse covariance of bandFeatures. Numbers only; no image is kept.\n"
           "// clang-format off\nconstexpr Prototype kPrototypes[] = {\n");
    static const char* names[] = {"Black", "Brown",  "Red",  "Orange", "Yellow", "Green",
                                  "Blue",  "Purple", "Grey", "White",  "Gold",   "Silver"};
    for (const auto& [key, g] : model) {
        const cv::Mat inv = g.covariance.inv(cv::DECOMP_CHOLESKY);
        std::fprintf(f, "    {Colour::%s, BodyKind::%s, %d, {", names[key.second],
                     key.first ? "Blue" : "Beige", g.count);
        for (size_t i = 0; i < 6; ++i) std::fprintf(f, "%s%.3f", i ? ", " : "", g.mean[i]);
        std::fprintf(f, "}, {");
        bool first = true;
        for (int i = 0; i < 6; ++i)
            for (int j = i; j < 6; ++j, first = false)
                std::fprintf(f, "%s%.6g", first ? "" : ", ", inv.at<double>(i, j));
        std::fprintf(f, "}},\n");
    }
    std::fprintf(f, "};\n// clang-format on\n");
    std::fclose(f);
    for (const auto& [key, g] : model)
        std::printf("%s %-7s n=%4d  band L %5.1f a %5.1f b %5.1f   relative %5.1f %5.1f %5.1f\n",
                    key.first ? "blue " : "beige", names[key.second], g.count, g.mean[3], g.mean[4],
                    g.mean[5], g.mean[0], g.mean[1], g.mean[2]);
    return 0;
}

// Draws what the reader found onto copies of the photos, for people tuning
// it; the copies are derived images and must stay on the tuning machine.
int draw(const QString& dir, const QString& out) {
    QDir().mkpath(out);
    for (const Photo& p : loadFolder(dir)) {
        const Analysis a = analysePhoto(view(p.image));
        cv::Mat rgb = asMat(p.image, CV_8UC3).clone();
        const auto poly = [&](const Quad& q, cv::Scalar colour) {
            std::vector<cv::Point> pts;
            for (const Point& c : q) pts.emplace_back(static_cast<int>(c.x), static_cast<int>(c.y));
            cv::polylines(rgb, pts, true, colour, 1);
        };
        if (a.bodyFound) {
            poly(a.axis.outline(0, 1, 1), {0, 255, 0});
            for (const Band& b : a.bands) poly(a.axis.outline(b.from, b.to, 0.6), {255, 0, 255});
        }
        if (a.bodyFound) {
            // The straightened body below the photo, candidates marked
            // (thin) and the chosen bands (thick).
            const double len = a.axis.length();
            const int h = std::max(8, static_cast<int>(a.axis.width));
            const double ux = (a.axis.end.x - a.axis.start.x) / len,
                         uy = (a.axis.end.y - a.axis.start.y) / len;
            const cv::Point2f from[3] = {{static_cast<float>(a.axis.start.x + uy * h / 2),
                                          static_cast<float>(a.axis.start.y - ux * h / 2)},
                                         {static_cast<float>(a.axis.end.x + uy * h / 2),
                                          static_cast<float>(a.axis.end.y - ux * h / 2)},
                                         {static_cast<float>(a.axis.start.x - uy * h / 2),
                                          static_cast<float>(a.axis.start.y + ux * h / 2)}};
            const cv::Point2f to[3] = {
                {0, 0}, {static_cast<float>(len), 0}, {0, static_cast<float>(h)}};
            cv::Mat strip;
            cv::warpAffine(asMat(p.image, CV_8UC3), strip, cv::getAffineTransform(from, to),
                           {static_cast<int>(len), h + 30});
            for (const Band& b : a.candidates)
                cv::rectangle(strip, {static_cast<int>(b.from * len), h + 2},
                              {static_cast<int>(b.to * len), h + 12}, {255, 255, 0}, 1);
            for (const Band& b : a.bands)
                cv::rectangle(strip, {static_cast<int>(b.from * len), h + 16},
                              {static_cast<int>(b.to * len), h + 28}, {255, 0, 255}, -1);
            cv::Mat both =
                cv::Mat::zeros(rgb.rows + strip.rows, std::max(rgb.cols, strip.cols), CV_8UC3);
            rgb.copyTo(both(cv::Rect(0, 0, rgb.cols, rgb.rows)));
            strip.copyTo(both(cv::Rect(0, rgb.rows, strip.cols, strip.rows)));
            rgb = both;
        }
        QImage img(rgb.data, rgb.cols, rgb.rows, static_cast<qsizetype>(rgb.step),
                   QImage::Format_RGB888);
        img.save(out + "/" + QFileInfo(p.name).completeBaseName() + ".jpg");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 2 && !args[1].startsWith(QLatin1String("--")))
        return measure(args.mid(1), false);
    if (args.size() >= 3 && args[1] == "--list") return measure(args.mid(2), true);
    if (args.size() >= 3 && args[1] == "--bands") return bands(args.mid(2));
    if (args.size() == 4 && args[1] == "--draw") return draw(args[2], args[3]);
    if (args.size() >= 4 && args[1] == "--train")
        return train(args.mid(2, args.size() - 3), args.back());
    std::fprintf(
        stderr,
        "usage: photo_eval DIR... | --list DIR... | --bands DIR... | --train DIR... OUT.inc\n");
    return 2;
}
