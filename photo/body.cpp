// SPDX-License-Identifier: MIT
#include "photo/body.h"

#include "photo/colourspace.h"
#include "photo/tuning.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace ohmara::photo {

namespace {

// Closes gaps up to `size` pixels wide (the rings across a body's paint).
// A disc that large is slow at full size, and the gaps are coarse: it is
// done at half size.
void bridgeOver(cv::Mat& mask, int size) {
    cv::Mat half;
    cv::resize(mask, half, {std::max(1, mask.cols / 2), std::max(1, mask.rows / 2)}, 0, 0,
               cv::INTER_NEAREST);
    const int k = std::max(3, size / 2) | 1;
    cv::morphologyEx(half, half, cv::MORPH_CLOSE,
                     cv::getStructuringElement(cv::MORPH_ELLIPSE, {k, k}));
    cv::Mat closed;
    cv::resize(half, closed, mask.size(), 0, 0, cv::INTER_NEAREST);
    mask |= closed;
}

// The pixels of one paint (its shading forgiven), the rings across it
// bridged over and specks opened away.
cv::Mat paintMask(const cv::Mat& lab, const Lab& paint, float tolerance) {
    cv::Mat mask(lab.size(), CV_8U);
    for (int y = 0; y < lab.rows; ++y) {
        const auto* in = lab.ptr<cv::Vec3f>(y);
        auto* out = mask.ptr<std::uint8_t>(y);
        for (int x = 0; x < lab.cols; ++x)
            out[x] = shadeTolerantDelta(in[x], paint) < tolerance ? 255 : 0;
    }
    const int side = std::max(lab.rows, lab.cols);
    const int k = std::max(3, side / kSpeckFraction) | 1;
    bridgeOver(mask, std::max(3, side / kRingBridgeFraction) | 1);
    cv::morphologyEx(mask, mask, cv::MORPH_OPEN,
                     cv::getStructuringElement(cv::MORPH_ELLIPSE, {k, k}));
    return mask;
}

// Blobs labelled, with each one's box, area and centre. OpenCV's
// labelling with statistics costs several times its labelling alone on one
// core; the same statistics in one pass of our own cost a fraction.
int labelBlobs(const cv::Mat& mask, cv::Mat& labels, cv::Mat& stats, cv::Mat& centroids) {
    const int count = cv::connectedComponents(mask, labels, 8, CV_32S);
    std::vector<int> left(static_cast<size_t>(count), labels.cols), top(left.size(), labels.rows),
        right(left.size(), -1), bottom(left.size(), -1), area(left.size(), 0);
    std::vector<double> sx(left.size(), 0), sy(left.size(), 0);
    // A row at a time, a run of one label at a time.
    for (int y = 0; y < labels.rows; ++y) {
        const int* row = labels.ptr<int>(y);
        for (int x = 0; x < labels.cols;) {
            const int from = x, label = row[x];
            while (x < labels.cols && row[x] == label) ++x;
            const auto l = static_cast<size_t>(label);
            const int n = x - from;
            left[l] = std::min(left[l], from), right[l] = std::max(right[l], x - 1);
            top[l] = std::min(top[l], y), bottom[l] = std::max(bottom[l], y);
            area[l] += n;
            sx[l] += (static_cast<double>(from) + (x - 1)) * n / 2;
            sy[l] += static_cast<double>(y) * n;
        }
    }
    stats.create(count, cv::CC_STAT_MAX, CV_32S);
    centroids.create(count, 2, CV_64F);
    for (int i = 0; i < count; ++i) {
        const auto l = static_cast<size_t>(i);
        stats.at<int>(i, cv::CC_STAT_LEFT) = left[l];
        stats.at<int>(i, cv::CC_STAT_TOP) = top[l];
        stats.at<int>(i, cv::CC_STAT_WIDTH) = right[l] - left[l] + 1;
        stats.at<int>(i, cv::CC_STAT_HEIGHT) = bottom[l] - top[l] + 1;
        stats.at<int>(i, cv::CC_STAT_AREA) = area[l];
        centroids.at<double>(i, 0) = sx[l] / area[l];
        centroids.at<double>(i, 1) = sy[l] / area[l];
    }
    return count;
}

// The mask's blobs that may be the body, likeliest first: large ones,
// nearer the middle counting a little (a photo is framed on its subject).
std::vector<int> rankedBlobs(const cv::Mat& stats, const cv::Mat& centroids, int count,
                             cv::Size size) {
    const double imageArea = static_cast<double>(size.height) * size.width;
    std::vector<std::pair<double, int>> ranked; // score, label
    for (int i = 1; i < count; ++i) {
        const double area = stats.at<int>(i, cv::CC_STAT_AREA);
        if (area < imageArea * kSmallestBlob) continue;
        const double cx = centroids.at<double>(i, 0) / size.width - 0.5;
        const double cy = centroids.at<double>(i, 1) / size.height - 0.5;
        ranked.emplace_back(area * (kCentreWeight - std::hypot(cx, cy)), i);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> labels;
    for (const auto& [score, label] : ranked) labels.push_back(label);
    return labels;
}

// A line through a blob: its centre and direction.
struct Line {
    double mx = 0, my = 0; // centre
    double ux = 1, uy = 0; // unit direction
};

// The line through points: their centre and the direction they spread
// most in; `elongation`, where asked, is how many times more they spread
// along it than across. `forEach(f)` calls f(x, y) for every point, in
// the same order each time.
template <typename ForEach> Line lineOf(const ForEach& forEach, double* elongation = nullptr) {
    double sx = 0, sy = 0, n = 0;
    forEach([&](int x, int y) { sx += x, sy += y, n += 1; });
    const double mx = sx / n, my = sy / n;
    double cxx = 0, cxy = 0, cyy = 0;
    forEach([&](int x, int y) {
        const double dx = x - mx, dy = y - my;
        cxx += dx * dx, cxy += dx * dy, cyy += dy * dy;
    });
    const double angle = 0.5 * std::atan2(2 * cxy, cxx - cyy);
    if (elongation) {
        const double mean = (cxx + cyy) / 2, half = std::hypot((cxx - cyy) / 2, cxy);
        *elongation = std::sqrt((mean + half) / std::max(mean - half, 1e-9));
    }
    return {mx, my, std::cos(angle), std::sin(angle)};
}

Line lineThrough(const std::vector<cv::Point>& points, double* elongation = nullptr) {
    return lineOf(
        [&](const auto& f) {
            for (const auto& p : points) f(p.x, p.y);
        },
        elongation);
}

// The thick core gives the direction; leads and stray bits do not.
// `distance` covers the blob's box, whose corner is `origin`. Its points
// are read from the distances twice rather than held: a large blob's core
// is most of it.
Line coreLine(const cv::Mat& distance, cv::Point origin, double maxDistance) {
    const double depth = kCoreDepth * maxDistance;
    return lineOf([&](const auto& f) {
        for (int y = 0; y < distance.rows; ++y) {
            const float* row = distance.ptr<float>(y);
            for (int x = 0; x < distance.cols; ++x)
                if (row[x] >= depth) f(x + origin.x, y + origin.y);
        }
    });
}

// Where the thick core falls apart into pieces, the line of its most
// elongated piece: a patch of glare or a shadow joined to the body by a
// lead can be thicker than the body, and the whole core's line then runs
// from one to the other, across the body.
std::optional<Line> elongatedPieceLine(const cv::Mat& distance, cv::Point origin,
                                       double maxDistance) {
    cv::Mat core = distance >= kCoreDepth * maxDistance, labels, stats, centroids;
    const int count = labelBlobs(core, labels, stats, centroids);
    if (count <= 2) return std::nullopt;
    double total = 0;
    for (int i = 1; i < count; ++i) total += stats.at<int>(i, cv::CC_STAT_AREA);
    std::vector<std::vector<cv::Point>> points(static_cast<size_t>(count));
    for (int y = 0; y < labels.rows; ++y)
        for (int x = 0; x < labels.cols; ++x)
            if (const int label = labels.at<int>(y, x))
                points[static_cast<size_t>(label)].emplace_back(x + origin.x, y + origin.y);
    std::optional<Line> best;
    double mostElongated = kMinElongation;
    int pieces = 0;
    for (int i = 1; i < count; ++i) {
        if (stats.at<int>(i, cv::CC_STAT_AREA) < kCorePiece * total) continue;
        ++pieces;
        double elongation = 0;
        const Line line = lineThrough(points[static_cast<size_t>(i)], &elongation);
        if (elongation > mostElongated) mostElongated = elongation, best = line;
    }
    if (pieces < 2) return std::nullopt;
    return best;
}

// The body along the line: the longest run of steps at least half as thick
// as the body, bridging short thin spots (a band that differs little from
// the background); its width and offset are the run's medians.
// `within` holds every pixel of the blob.
bool bodyAlong(const cv::Mat& blob, const cv::Rect& within, const Line& line, double minLength,
               BodyAxis& axis, std::string& log) {
    const double mx = line.mx, my = line.my, ux = line.ux, uy = line.uy;
    // Step 1: the thickness and the middle of every step along the line.
    // Two passes over the pixels, the first for the span of the steps: a
    // large blob's pixels held in between cost more than reading them again.
    // Along a row the step only grows or only shrinks, so a row's first
    // and last pixels span it.
    double tMin = 1e18, tMax = -1e18;
    for (int y = within.y; y < within.y + within.height; ++y) {
        const std::uint8_t* row = blob.ptr<std::uint8_t>(y);
        int first = within.x, last = within.x + within.width - 1;
        while (first <= last && !row[first]) ++first;
        while (last > first && !row[last]) --last;
        if (first > last) continue;
        for (const int x : {first, last}) {
            const double t = (x - mx) * ux + (y - my) * uy;
            tMin = std::min(tMin, t), tMax = std::max(tMax, t);
        }
    }
    if (tMax < tMin) return false;
    const int bins = static_cast<int>(tMax - tMin) + 1;
    std::vector<double> thick(static_cast<size_t>(bins), 0), middle(static_cast<size_t>(bins), 0);
    for (int y = within.y; y < within.y + within.height; ++y) {
        const std::uint8_t* row = blob.ptr<std::uint8_t>(y);
        for (int x = within.x; x < within.x + within.width; ++x)
            if (row[x]) {
                const double dx = x - mx, dy = y - my;
                const auto b = static_cast<size_t>(dx * ux + dy * uy - tMin);
                thick[b] += 1;
                middle[b] += -dx * uy + dy * ux;
            }
    }
    // Step 2: the longest thick run.
    std::vector<double> sorted = thick;
    std::sort(sorted.begin(), sorted.end());
    const double full = sorted[sorted.size() * kThickPercentile / 100];
    int runStart = -1, bestStart = 0, bestEnd = -1, lastThick = -1000;
    const int bridge = std::max(2, bins / kThinBridgeFraction);
    for (int b = 0; b < bins; ++b) {
        if (thick[static_cast<size_t>(b)] < kThickShare * full) continue;
        if (b - lastThick > bridge) runStart = b;
        lastThick = b;
        if (b - runStart > bestEnd - bestStart) bestStart = runStart, bestEnd = b;
    }
    // Step 3: its width and where its middle lies across the line.
    const double length = bestEnd - bestStart + 1;
    std::vector<double> widths, offsets;
    for (int b = bestStart; b <= bestEnd; ++b) {
        const double w = thick[static_cast<size_t>(b)];
        if (w <= 0) continue;
        widths.push_back(w);
        offsets.push_back(middle[static_cast<size_t>(b)] / w);
    }
    if (widths.empty()) return false;
    std::nth_element(widths.begin(),
                     widths.begin() + static_cast<std::ptrdiff_t>(widths.size() / 2), widths.end());
    std::nth_element(offsets.begin(),
                     offsets.begin() + static_cast<std::ptrdiff_t>(offsets.size() / 2),
                     offsets.end());
    const double width = widths[widths.size() / 2];
    const double offset = offsets[offsets.size() / 2];
    if (length < kMinElongation * width || width < kMinBodyWidth || length < minLength) {
        char text[96];
        std::snprintf(text, sizeof text, "blob not elongated (%.0f x %.0f); ", length, width);
        log += text;
        return false;
    }
    const double t0 = tMin + bestStart, t1 = tMin + bestEnd + 1;
    const double ox = mx - uy * offset, oy = my + ux * offset;
    axis.start = {ox + ux * t0, oy + uy * t0};
    axis.end = {ox + ux * t1, oy + uy * t1};
    axis.width = width;
    return true;
}

// A mask's blobs, labelled once for every blob asked of it.
struct Blobs {
    cv::Mat labels, stats, centroids;
    int count = 0;
    std::vector<int> ranked; // likeliest first
};

cv::Rect blobBox(const Blobs& b, int label) {
    return {b.stats.at<int>(label, cv::CC_STAT_LEFT), b.stats.at<int>(label, cv::CC_STAT_TOP),
            b.stats.at<int>(label, cv::CC_STAT_WIDTH), b.stats.at<int>(label, cv::CC_STAT_HEIGHT)};
}

Blobs blobsOf(const cv::Mat& mask) {
    Blobs b;
    b.count = labelBlobs(mask, b.labels, b.stats, b.centroids);
    b.ranked = rankedBlobs(b.stats, b.centroids, b.count, mask.size());
    return b;
}

// The body's axis in work pixels from a mask's blobs. `rank` 0 takes the
// likeliest blob, 1 the next, and so on; `centre` is where that blob's
// middle lies.
// `piece`, where given, gets the body along the core's most elongated
// piece when the core falls apart (elongatedPieceLine), if there is one.
bool axisFromBlobs(const Blobs& blobs, BodyAxis& axis, std::string& log, double minLength = 0,
                   size_t rank = 0, Point* centre = nullptr,
                   std::optional<BodyAxis>* piece = nullptr) {
    if (piece) piece->reset();
    const auto& [labels, stats, centroids, count, ranked] = blobs;
    if (ranked.size() <= rank) {
        if (rank == 0) log += "no blob; ";
        return false;
    }
    const int best = ranked[rank];
    if (centre) *centre = {centroids.at<double>(best, 0), centroids.at<double>(best, 1)};
    cv::Mat blob = labels == best;
    // The distances within the blob's box and a pixel round it, which is
    // background: the same as over the whole mask, for a fraction.
    const cv::Rect tight = blobBox(blobs, best);
    const cv::Rect box = cv::Rect(tight.x - 1, tight.y - 1, tight.width + 2, tight.height + 2) &
                         cv::Rect(0, 0, blob.cols, blob.rows);
    cv::Mat distance;
    cv::distanceTransform(blob(box), distance, cv::DIST_L2, 3);
    double maxDistance = 0;
    cv::minMaxLoc(distance, nullptr, &maxDistance);
    if (maxDistance < kThinnest) {
        log += "blob too thin; ";
        return false;
    }
    // A ring close to the background's colour cuts the body in two: pieces
    // lying on the axis belong to it.
    const double bestArea = stats.at<int>(best, cv::CC_STAT_AREA);
    // (The blobs by name, not by their bindings: clang 14 cannot capture
    // a structured binding.)
    // The box it returns holds every pixel of the blob and its pieces.
    const auto joinPieces = [&](cv::Mat& mask, const Line& line) {
        cv::Rect within = blobBox(blobs, best);
        for (int i = 1; i < blobs.count; ++i) {
            if (i == best || blobs.stats.at<int>(i, cv::CC_STAT_AREA) < kPieceShare * bestArea)
                continue;
            const double dx = blobs.centroids.at<double>(i, 0) - line.mx,
                         dy = blobs.centroids.at<double>(i, 1) - line.my;
            if (std::abs(-dx * line.uy + dy * line.ux) < maxDistance) {
                mask |= blobs.labels == i;
                within |= blobBox(blobs, i);
            }
        }
        return within;
    };
    if (piece)
        if (const auto along = elongatedPieceLine(distance, box.tl(), maxDistance)) {
            cv::Mat joined = blob.clone();
            const cv::Rect within = joinPieces(joined, *along);
            std::string quiet;
            if (BodyAxis found; bodyAlong(joined, within, *along, minLength, found, quiet))
                *piece = found;
        }
    const Line line = coreLine(distance, box.tl(), maxDistance);
    const cv::Rect within = joinPieces(blob, line);
    return bodyAlong(blob, within, line, minLength, axis, log);
}

bool axisFromMask(const cv::Mat& mask, BodyAxis& axis, std::string& log, double minLength = 0) {
    return axisFromBlobs(blobsOf(mask), axis, log, minLength);
}

} // namespace

namespace {

// A few colour clusters of the samples, deterministic (no random start):
// the first centre is the median, each next the sample farthest from the
// centres so far.
std::vector<Cluster> clusterSamples(const std::vector<Lab>& samples);

} // namespace

std::vector<Cluster> clusterEdges(const cv::Mat& lab) {
    const int band = std::max(2, std::min(lab.rows, lab.cols) / kEdgeFraction);
    std::vector<Lab> samples;
    const int step = std::max(1, 2 * (lab.rows + lab.cols) * band / kClusterSamples);
    int counter = 0;
    for (int y = 0; y < lab.rows; ++y) {
        const bool rowEdge = y < band || y >= lab.rows - band;
        for (int x = 0; x < lab.cols; ++x) {
            if (!rowEdge && x >= band && x < lab.cols - band) {
                x = lab.cols - band - 1;
                continue;
            }
            if (counter++ % step) continue;
            const auto& p = lab.at<cv::Vec3f>(y, x);
            samples.push_back({p[0], p[1], p[2]});
        }
    }
    return clusterSamples(samples);
}

std::vector<Cluster> clusterScene(const cv::Mat& lab) {
    std::vector<Lab> samples;
    const int step =
        std::max(1, static_cast<int>(std::sqrt(lab.rows * lab.cols / double{kClusterSamples})));
    for (int y = step / 2; y < lab.rows; y += step)
        for (int x = step / 2; x < lab.cols; x += step) {
            const auto& p = lab.at<cv::Vec3f>(y, x);
            samples.push_back({p[0], p[1], p[2]});
        }
    return clusterSamples(samples);
}

namespace {

std::vector<Cluster> clusterSamples(const std::vector<Lab>& samples) {
    if (samples.empty()) return {};
    Lab median{};
    for (int c = 0; c < 3; ++c) {
        std::vector<float> v(samples.size());
        for (size_t i = 0; i < samples.size(); ++i) v[i] = samples[i][static_cast<size_t>(c)];
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        median[static_cast<size_t>(c)] = v[v.size() / 2];
    }
    std::vector<Lab> centres{median};
    for (int k = 1; k < kClusters; ++k) {
        float far = -1;
        Lab next{};
        for (const Lab& s : samples) {
            float d = std::numeric_limits<float>::max();
            for (const Lab& c : centres) d = std::min(d, deltaE(s, c));
            if (d > far) far = d, next = s;
        }
        if (far < kClusterApart) break;
        centres.push_back(next);
    }
    std::vector<int> label(samples.size(), 0);
    for (int iteration = 0; iteration < kClusterRounds; ++iteration) {
        std::vector<std::array<double, 4>> sums(centres.size(), {0, 0, 0, 0});
        for (size_t i = 0; i < samples.size(); ++i) {
            float best = std::numeric_limits<float>::max();
            for (size_t k = 0; k < centres.size(); ++k) {
                const float d = deltaE(samples[i], centres[k]);
                if (d < best) best = d, label[i] = static_cast<int>(k);
            }
            auto& s = sums[static_cast<size_t>(label[i])];
            for (size_t c = 0; c < 3; ++c) s[c] += samples[i][c];
            s[3] += 1;
        }
        for (size_t k = 0; k < centres.size(); ++k)
            if (sums[k][3] > 0)
                for (size_t c = 0; c < 3; ++c)
                    centres[k][c] = static_cast<float>(sums[k][c] / sums[k][3]);
    }
    std::vector<Cluster> clusters(centres.size());
    for (size_t k = 0; k < centres.size(); ++k) clusters[k].centre = centres[k];
    for (size_t i = 0; i < samples.size(); ++i) {
        auto& c = clusters[static_cast<size_t>(label[i])];
        const float d = deltaE(samples[i], c.centre);
        c.spread += d * d;
        c.share += 1;
    }
    for (auto& c : clusters) {
        if (c.share > 0) c.spread = std::sqrt(c.spread / static_cast<float>(c.share));
        c.share /= static_cast<double>(samples.size());
    }
    return clusters;
}

} // namespace

// The rings are stripes across the body, so in the middle of the photo
// colour changes most along the body's axis: the direction in which the
// colour gradients agree most.
Stripes stripesOf(const cv::Mat& lab, const cv::Rect& middle) {
    double jxx = 0, jxy = 0, jyy = 0;
    std::vector<cv::Mat> channels;
    cv::split(lab(middle), channels);
    for (const cv::Mat& c : channels) {
        cv::Mat gx, gy;
        cv::Sobel(c, gx, CV_32F, 1, 0);
        cv::Sobel(c, gy, CV_32F, 0, 1);
        jxx += cv::sum(gx.mul(gx))[0];
        jxy += cv::sum(gx.mul(gy))[0];
        jyy += cv::sum(gy.mul(gy))[0];
    }
    Stripes s;
    s.angle = 0.5 * std::atan2(2 * jxy, jxx - jyy);
    return s;
}

namespace {

// Holes closed and specks opened away, at a disc a small share of the
// working copy's side.
void closeAndOpen(cv::Mat& mask, int side) {
    const int k = std::max(3, side / kSpeckFraction) | 1;
    const cv::Mat disc = cv::getStructuringElement(cv::MORPH_ELLIPSE, {k, k});
    cv::morphologyEx(mask, mask, cv::MORPH_CLOSE, disc);
    cv::morphologyEx(mask, mask, cv::MORPH_OPEN, disc);
}

// What differs from every cluster holding at least kBackgroundShare of the
// samples: the background, whatever it is, measured in its own spreads.
cv::Mat differsFrom(const cv::Mat& lab, const std::vector<Cluster>& clusters) {
    std::vector<std::pair<Lab, float>> background; // centre, spread
    for (const auto& c : clusters)
        if (c.share >= kBackgroundShare)
            background.emplace_back(c.centre, std::max(kMinSpread, c.spread));
    cv::Mat distance(lab.size(), CV_32F);
    for (int y = 0; y < lab.rows; ++y) {
        const auto* in = lab.ptr<cv::Vec3f>(y);
        auto* out = distance.ptr<float>(y);
        for (int x = 0; x < lab.cols; ++x) {
            float best = std::numeric_limits<float>::max();
            for (const auto& [centre, spread] : background)
                best = std::min(best, shadeTolerantDelta(in[x], centre) / spread);
            out[x] = best;
        }
    }
    constexpr double levels = 25.0; // 8-bit levels a spread: 10 spreads fill the range
    cv::Mat scaled;
    distance.convertTo(scaled, CV_8U, levels);
    cv::Mat mask;
    const double otsu = cv::threshold(scaled, mask, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    if (otsu < kMinSpreads * levels)
        cv::threshold(scaled, mask, kMinSpreads * levels, 255, cv::THRESH_BINARY);
    const int side = std::max(lab.rows, lab.cols);
    closeAndOpen(mask, side);
    return mask;
}

// What differs from its neighbourhood: each pixel against the median of a
// window several bodies wide. A body on a back-lit stage, on grid paper or
// on wood stands out of its surroundings wherever it lies; its leads are
// too thin to survive the opening.
cv::Mat differsLocally(const cv::Mat& lab, const cv::Mat& work) {
    const int side = std::max(lab.rows, lab.cols);
    // The neighbourhood is wide and its median smooth: taken on a copy a
    // quarter the size, it costs a fraction and changes next to nothing.
    cv::Mat small, smallBackground, background8;
    cv::resize(work, small, {}, 1.0 / kLocalShrink, 1.0 / kLocalShrink, cv::INTER_AREA);
    cv::medianBlur(small, smallBackground,
                   std::max(3, static_cast<int>(side * kLocalWindow / kLocalShrink)) | 1);
    cv::resize(smallBackground, background8, work.size(), 0, 0, cv::INTER_LINEAR);
    const cv::Mat background = toLab(background8);
    cv::Mat mask(lab.size(), CV_8U);
    for (int y = 0; y < lab.rows; ++y) {
        const auto* in = lab.ptr<cv::Vec3f>(y);
        const auto* around = background.ptr<cv::Vec3f>(y);
        auto* out = mask.ptr<std::uint8_t>(y);
        for (int x = 0; x < lab.cols; ++x) {
            const cv::Vec3f& b = around[x];
            // The lamp's reflection on a glossy stage is lighter than its
            // surroundings as a body is darker: near white, it is glare, and
            // left in, it joins the body through a lead and outweighs it.
            const bool glare = in[x][0] >= kGlareLightness && in[x][0] > b[0];
            out[x] =
                !glare && shadeTolerantDelta(in[x], {b[0], b[1], b[2]}) > kLocalContrast ? 255 : 0;
        }
    }
    closeAndOpen(mask, side);
    return mask;
}

// The body as the commonest colour in the middle of a photo framed on the
// resistor (the body crossing its edges), its bands bridged over.
bool bodyInTheMiddle(const cv::Mat& lab, BodyAxis& axis, std::string& log) {
    std::vector<Lab> middle;
    const int from = 10 - kMiddleHalfTwentieths, to = 10 + kMiddleHalfTwentieths;
    const int x0 = lab.cols * from / 20, x1 = lab.cols * to / 20;
    const int y0 = lab.rows * from / 20, y1 = lab.rows * to / 20;
    const int step =
        std::max(1, static_cast<int>(std::sqrt((x1 - x0) * (y1 - y0) / kMiddleSamples)));
    for (int y = y0; y < y1; y += step)
        for (int x = x0; x < x1; x += step) {
            const auto& p = lab.at<cv::Vec3f>(y, x);
            middle.push_back({p[0], p[1], p[2]});
        }
    if (middle.empty()) return false;
    const Lab mode = middle[commonest(middle.data(), middle.size(), kSamePaint)];
    const cv::Mat mask = paintMask(lab, mode, kMiddlePaint);
    // A blob of one colour in the middle may be a band: the body must span
    // much of a photo framed on it.
    return axisFromMask(mask, axis, log, kMiddleMinLength * std::max(lab.rows, lab.cols));
}

// A line along the stripes through `centre`, `span` long, and one across
// them: the stripes of a small body are its rings, or its outline's edges.
void stripeLines(const cv::Mat& lab, const Point& centre, double span, double width,
                 std::vector<BodyCandidate>& out) {
    const int half = static_cast<int>(span / 2);
    cv::Rect around(static_cast<int>(centre.x) - half, static_cast<int>(centre.y) - half,
                    2 * half + 1, 2 * half + 1);
    around &= cv::Rect(0, 0, lab.cols, lab.rows);
    if (around.width < kSmallestStripes || around.height < kSmallestStripes) return;
    const double stripes = stripesOf(lab, around).angle;
    for (const double angle : {stripes, stripes + M_PI / 2}) {
        const double ux = std::cos(angle), uy = std::sin(angle);
        BodyCandidate line;
        line.axis.start = {centre.x - ux * span / 2, centre.y - uy * span / 2};
        line.axis.end = {centre.x + ux * span / 2, centre.y + uy * span / 2};
        line.axis.width = width;
        line.how = "blob-stripes";
        line.score = kBlobLinePrior;
        out.push_back(line);
    }
}

} // namespace

namespace {

bool near(const Point& a, const Point& b, double within) {
    return std::hypot(a.x - b.x, a.y - b.y) <= within;
}

// Two guesses that found the same body (several masks agree on a plain
// background, and each of their blobs gives the same lines) are followed
// through the photo once, as the likelier of the two.
bool sameGuess(const BodyAxis& a, const BodyAxis& b) {
    const double within = std::max(kSameGuessPixels, kSameGuessShare * a.length());
    const bool ends = (near(a.start, b.start, within) && near(a.end, b.end, within)) ||
                      (near(a.start, b.end, within) && near(a.end, b.start, within));
    return ends && std::abs(a.width - b.width) <=
                       kSameGuessShare * std::max(a.width, b.width) + kSameGuessPixels;
}

// Every background cluster of each set lies within kSameBackground of one
// of the other's.
bool sameBackground(const std::vector<Cluster>& a, const std::vector<Cluster>& b) {
    const auto covered = [](const std::vector<Cluster>& from, const std::vector<Cluster>& by) {
        bool any = false;
        for (const Cluster& c : from) {
            if (c.share < kBackgroundShare) continue;
            any = true;
            const bool matched = std::any_of(by.begin(), by.end(), [&](const Cluster& d) {
                return d.share >= kBackgroundShare && deltaE(c.centre, d.centre) <= kSameBackground;
            });
            if (!matched) return false;
        }
        return any;
    };
    return covered(a, b) && covered(b, a);
}

std::vector<BodyCandidate> distinct(const std::vector<BodyCandidate>& candidates) {
    std::vector<BodyCandidate> kept;
    for (const BodyCandidate& c : candidates) {
        const auto same = std::find_if(kept.begin(), kept.end(), [&](const BodyCandidate& k) {
            return sameGuess(k.axis, c.axis);
        });
        if (same == kept.end())
            kept.push_back(c);
        else if (c.score > same->score)
            *same = c;
    }
    return kept;
}

} // namespace

std::vector<BodyCandidate>
findBodies(const cv::Mat& lab, const cv::Mat& work, const std::vector<Cluster>& clusters,
           std::string& log, const std::function<bool(const std::vector<BodyCandidate>&)>& enough) {
    std::vector<BodyCandidate> candidates;
    std::vector<std::pair<Point, BodyAxis>> found; // where bodies may lie, for the lines below
    // The likeliest blobs of a mask, each a guess; the runners-up count less.
    const auto fromMask = [&](const cv::Mat& mask, const char* how, double score) {
        const Blobs blobs = blobsOf(mask);
        for (size_t rank = 0; rank < kBlobsPerMask; ++rank) {
            BodyCandidate c;
            Point centre;
            std::string quiet;
            std::optional<BodyAxis> piece;
            const bool whole =
                axisFromBlobs(blobs, c.axis, rank ? quiet : log, 0, rank, &centre, &piece);
            c.how = rank ? std::string(how) + static_cast<char>('0' + rank) : std::string(how);
            c.score = rank ? score + kRunnerUpBlobPrior : score;
            if (piece) candidates.push_back({*piece, c.score, c.how + "-piece"});
            if (!whole) continue;
            candidates.push_back(c);
            found.emplace_back(centre, c.axis);
        }
    };
    // Once a kind of guess has found the body clearly, the costlier kinds
    // after it are not looked for.
    const auto clear = [&] { return !candidates.empty() && enough && enough(candidates); };
    // What differs from the photo's edges: the paper or table around it.
    if (!clusters.empty()) fromMask(differsFrom(lab, clusters), "edges", kEdgesPrior);
    if (clear()) return candidates;
    {
        BodyCandidate c;
        if (bodyInTheMiddle(lab, c.axis, log)) {
            c.how = "middle";
            c.score = kMiddlePrior;
            candidates.push_back(c);
        }
    }
    if (clear()) return distinct(candidates);
    // Where the edges are not the background (a frame round a stage, a
    // table's edge), the whole photo's commonest colours are; and any
    // background, however busy, is what lies around the body.
    // On a plain background the photo's commonest colours are the edges'
    // and their mask the same: it is made only where they differ.
    const std::vector<Cluster> scene = clusterScene(lab);
    if (!sameBackground(scene, clusters)) fromMask(differsFrom(lab, scene), "scene", kScenePrior);
    if (clear()) return distinct(candidates);
    fromMask(differsLocally(lab, work), "local", kLocalPrior);
    if (clear()) return distinct(candidates);
    // A photo cropped to the body, or a body that blends into its
    // background: a line through the middle along the stripes' direction.
    {
        const int m = kStripesMarginFraction;
        const double angle = stripesOf(lab, {lab.cols / m, lab.rows / m, lab.cols * (m - 2) / m,
                                             lab.rows * (m - 2) / m})
                                 .angle;
        const double ux = std::cos(angle), uy = std::sin(angle);
        const double cx = lab.cols / 2.0, cy = lab.rows / 2.0;
        const double reach = std::min(std::abs(ux) > 1e-9 ? (cx - 1) / std::abs(ux) : 1e18,
                                      std::abs(uy) > 1e-9 ? (cy - 1) / std::abs(uy) : 1e18) /
                             (1 + kOverrun * 2);
        BodyCandidate line;
        line.axis.start = {cx - ux * reach, cy - uy * reach};
        line.axis.end = {cx + ux * reach, cy + uy * reach};
        line.axis.width = std::min(lab.rows, lab.cols) * kStripesLineWidth;
        line.how = "stripes";
        line.score = kStripesPrior;
        candidates.push_back(line);
    }
    // Lines through each blob, along its stripes and across them: the blob's
    // outline may have followed a lead or a shadow rather than the body.
    for (const auto& [centre, axis] : found)
        stripeLines(lab, centre, axis.length() * kBlobLineSpan, axis.width, candidates);
    return distinct(candidates);
}

// The body again, from its paint as the strip saw it: pixels of that colour
// around the axis, the bands bridged over.
bool refineAxis(const cv::Mat& lab, const Lab& paint, const Point& middle, double minLength,
                BodyAxis& axis, std::string& log) {
    cv::Mat mask = paintMask(lab, paint, kRefinePaint);
    // Only the part joined to the body's middle.
    const cv::Point seed(std::clamp(static_cast<int>(middle.x), 0, lab.cols - 1),
                         std::clamp(static_cast<int>(middle.y), 0, lab.rows - 1));
    if (!mask.at<std::uint8_t>(seed)) return false;
    cv::Mat labels;
    cv::connectedComponents(mask, labels, 8, CV_32S);
    mask = labels == labels.at<int>(seed);
    return axisFromMask(mask, axis, log, kRefineMinLength * minLength);
}

} // namespace ohmara::photo
