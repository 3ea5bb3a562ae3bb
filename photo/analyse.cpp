// SPDX-License-Identifier: MIT
// Where the body and its bands are, and their colours.
//
// The body is looked for in a copy no longer than kWorkSide pixels, in
// several ways: what differs from the photo's edges and is thick enough not
// to be a lead; the commonest colour in the middle of the photo, its rings
// bridged over; a line along the stripes the rings make. Each hypothesis
// gives a strip that is sampled in the full-size pixels, one colour a step
// along the body, with the body's paint as the white; the steps are cut
// into runs of even colour, and runs that differ from the paint, with paint
// on both sides and away from the caps, are the candidate bands. The set
// that best fits a resistor's pattern (three evenly spaced rings, then a
// wider gap before the tolerance ring; five and three rings as rivals)
// scores the hypothesis; the best one's paint then finds the body once
// more, which often mends an outline the edges got wrong.
#include "photo/pipeline.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>

namespace ohmara::photo {

double BodyAxis::length() const { return std::hypot(end.x - start.x, end.y - start.y); }

Quad BodyAxis::outline(double from, double to, double across) const {
    const double len = std::max(length(), 1e-9);
    const double ux = (end.x - start.x) / len, uy = (end.y - start.y) / len;
    const double half = width * across / 2;
    const auto at = [&](double f, double s) {
        return Point{start.x + ux * f * len - uy * s, start.y + uy * f * len + ux * s};
    };
    return {at(from, -half), at(to, -half), at(to, half), at(from, half)};
}

namespace {

constexpr int kWorkSide = 480; // the longest side of the working copy
constexpr int kMaxSteps = 480; // samples along the body
constexpr int kAcross = 11;    // samples across it
constexpr int kMaxCandidates = 11;
constexpr double kOverrun = 0.15; // how far the strip runs past the outline's ends
// Colour differences (CIE76, body as white) below which a run is still the
// body's paint, and from which it may be a band.
constexpr float kBodyContrast = 7;
constexpr float kBandContrast = 9;
// How much a lightness difference counts when telling the body's own
// shading (the bulged ends, the curve away from the light) from paint.
constexpr float kShadeWeight = 0.4f;
// The share of the body's length at each end where no ring is looked for.
constexpr double kCap = 0.07;

float deltaE(const Lab& a, const Lab& b) {
    const float l = a[0] - b[0], x = a[1] - b[1], y = a[2] - b[2];
    return std::sqrt(l * l + x * x + y * y);
}

// Lightness counts for half: shadows and shading change it most.
float shadeTolerantDelta(const cv::Vec3f& a, const Lab& b) {
    const float l = (a[0] - b[0]) * 0.5f, x = a[1] - b[1], y = a[2] - b[2];
    return std::sqrt(l * l + x * x + y * y);
}

cv::Mat wrap(const RgbImage& image) {
    return cv::Mat(image.height, image.width, CV_8UC3, const_cast<std::uint8_t*>(image.pixels),
                   static_cast<size_t>(image.stride));
}

cv::Mat toLab(const cv::Mat& rgb8) {
    cv::Mat f, lab;
    rgb8.convertTo(f, CV_32F, 1.0 / 255.0);
    cv::cvtColor(f, lab, cv::COLOR_RGB2Lab);
    return lab;
}

// A few colour clusters of the photo's edges, deterministic (no random
// start): the first centre is the median, each next the sample farthest
// from the centres so far.
struct Cluster {
    Lab centre{};
    float spread = 0;
    double share = 0;
};

std::vector<Cluster> clusterEdges(const cv::Mat& lab) {
    const int band = std::max(2, std::min(lab.rows, lab.cols) / 20);
    std::vector<Lab> samples;
    const int step = std::max(1, 2 * (lab.rows + lab.cols) * band / 4000);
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
    if (samples.empty()) return {};
    Lab median{};
    for (int c = 0; c < 3; ++c) {
        std::vector<float> v(samples.size());
        for (size_t i = 0; i < samples.size(); ++i) v[i] = samples[i][static_cast<size_t>(c)];
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        median[static_cast<size_t>(c)] = v[v.size() / 2];
    }
    std::vector<Lab> centres{median};
    for (int k = 1; k < 3; ++k) {
        float far = -1;
        Lab next{};
        for (const Lab& s : samples) {
            float d = std::numeric_limits<float>::max();
            for (const Lab& c : centres) d = std::min(d, deltaE(s, c));
            if (d > far) far = d, next = s;
        }
        if (far < 6) break;
        centres.push_back(next);
    }
    std::vector<int> label(samples.size(), 0);
    for (int iteration = 0; iteration < 8; ++iteration) {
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
    for (int y = 0; y < lab.rows; ++y)
        for (int x = 0; x < lab.cols; ++x)
            mask.at<std::uint8_t>(y, x) =
                shadeTolerantDelta(lab.at<cv::Vec3f>(y, x), paint) < tolerance ? 255 : 0;
    const int side = std::max(lab.rows, lab.cols);
    const int k = std::max(3, side / 60) | 1;
    bridgeOver(mask, std::max(3, side / 8) | 1);
    cv::morphologyEx(mask, mask, cv::MORPH_OPEN,
                     cv::getStructuringElement(cv::MORPH_ELLIPSE, {k, k}));
    return mask;
}

// The body's axis in work pixels from a mask of what is not background.
struct Candidate {
    BodyAxis axis; // work pixels
    double score = 0;
    std::string how;
};

bool axisFromMask(const cv::Mat& mask, BodyAxis& axis, std::string& log, double minLength = 0) {
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
    const double imageArea = static_cast<double>(mask.rows) * mask.cols;
    int best = -1;
    double bestScore = 0;
    for (int i = 1; i < count; ++i) {
        const double area = stats.at<int>(i, cv::CC_STAT_AREA);
        if (area < imageArea * 0.004) continue;
        // Nearer the middle counts a little: a photo is framed on its subject.
        const double cx = centroids.at<double>(i, 0) / mask.cols - 0.5;
        const double cy = centroids.at<double>(i, 1) / mask.rows - 0.5;
        const double score = area * (1.2 - std::hypot(cx, cy));
        if (score > bestScore) bestScore = score, best = i;
    }
    if (best < 0) {
        log += "no blob; ";
        return false;
    }
    cv::Mat blob = labels == best;
    cv::Mat distance;
    cv::distanceTransform(blob, distance, cv::DIST_L2, 3);
    double maxDistance = 0;
    cv::minMaxLoc(distance, nullptr, &maxDistance);
    if (maxDistance < 3) {
        log += "blob too thin; ";
        return false;
    }
    // The thick core gives the direction; leads and stray bits do not.
    double sx = 0, sy = 0, n = 0;
    std::vector<cv::Point> core;
    for (int y = 0; y < blob.rows; ++y)
        for (int x = 0; x < blob.cols; ++x)
            if (distance.at<float>(y, x) >= 0.45 * maxDistance) {
                core.emplace_back(x, y);
                sx += x, sy += y, n += 1;
            }
    const double mx = sx / n, my = sy / n;
    double cxx = 0, cxy = 0, cyy = 0;
    for (const auto& p : core) {
        const double dx = p.x - mx, dy = p.y - my;
        cxx += dx * dx, cxy += dx * dy, cyy += dy * dy;
    }
    const double angle = 0.5 * std::atan2(2 * cxy, cxx - cyy);
    const double ux = std::cos(angle), uy = std::sin(angle);
    // A ring close to the background's colour cuts the body in two: pieces
    // lying on the axis belong to it.
    const double bestArea = stats.at<int>(best, cv::CC_STAT_AREA);
    for (int i = 1; i < count; ++i) {
        if (i == best || stats.at<int>(i, cv::CC_STAT_AREA) < 0.02 * bestArea) continue;
        const double dx = centroids.at<double>(i, 0) - mx, dy = centroids.at<double>(i, 1) - my;
        if (std::abs(-dx * uy + dy * ux) < maxDistance) blob |= labels == i;
    }
    // Thickness along the axis: the body is the long run of thick steps.
    double tMin = 1e18, tMax = -1e18;
    std::vector<std::pair<double, double>> ts; // t, s of every blob pixel
    for (int y = 0; y < blob.rows; ++y)
        for (int x = 0; x < blob.cols; ++x)
            if (blob.at<std::uint8_t>(y, x)) {
                const double dx = x - mx, dy = y - my;
                const double t = dx * ux + dy * uy;
                ts.emplace_back(t, -dx * uy + dy * ux);
                tMin = std::min(tMin, t), tMax = std::max(tMax, t);
            }
    const int bins = static_cast<int>(tMax - tMin) + 1;
    std::vector<double> thick(static_cast<size_t>(bins), 0), middle(static_cast<size_t>(bins), 0);
    for (const auto& [t, s] : ts) {
        const auto b = static_cast<size_t>(t - tMin);
        thick[b] += 1;
        middle[b] += s;
    }
    std::vector<double> sorted = thick;
    std::sort(sorted.begin(), sorted.end());
    const double full = sorted[sorted.size() * 9 / 10];
    // The longest run of bins at least half as thick as the body, bridging
    // short thin spots (a band that differs little from the background).
    int runStart = -1, bestStart = 0, bestEnd = -1, lastThick = -1000;
    const int bridge = std::max(2, bins / 12);
    for (int b = 0; b < bins; ++b) {
        if (thick[static_cast<size_t>(b)] < 0.5 * full) continue;
        if (b - lastThick > bridge) runStart = b;
        lastThick = b;
        if (b - runStart > bestEnd - bestStart) bestStart = runStart, bestEnd = b;
    }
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
    if (length < 1.5 * width || width < 4 || length < minLength) {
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

// The rings are stripes across the body, so in the middle of the photo
// colour changes most along the body's axis: the direction in which the
// colour gradients agree most.
struct Stripes {
    double angle = 0;
};

Stripes stripesOf(const cv::Mat& lab) {
    const cv::Rect middle(lab.cols / 5, lab.rows / 5, lab.cols * 3 / 5, lab.rows * 3 / 5);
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

std::vector<Candidate> findBodies(const cv::Mat& lab, const std::vector<Cluster>& clusters,
                                  const Stripes& stripes, std::string& log) {
    std::vector<Candidate> candidates;
    if (!clusters.empty()) {
        cv::Mat distance(lab.size(), CV_32F);
        for (int y = 0; y < lab.rows; ++y)
            for (int x = 0; x < lab.cols; ++x) {
                float best = std::numeric_limits<float>::max();
                for (const auto& c : clusters) {
                    if (c.share < 0.15) continue;
                    best = std::min(best, shadeTolerantDelta(lab.at<cv::Vec3f>(y, x), c.centre) /
                                              std::max(4.0f, c.spread));
                }
                distance.at<float>(y, x) = best;
            }
        cv::Mat scaled;
        distance.convertTo(scaled, CV_8U, 25.0); // 10 spreads fill the range
        cv::Mat mask;
        const double otsu =
            cv::threshold(scaled, mask, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
        if (otsu < 2.5 * 25) cv::threshold(scaled, mask, 2.5 * 25, 255, cv::THRESH_BINARY);
        const int side = std::max(lab.rows, lab.cols);
        const int k = std::max(3, side / 60) | 1;
        const cv::Mat disc = cv::getStructuringElement(cv::MORPH_ELLIPSE, {k, k});
        cv::morphologyEx(mask, mask, cv::MORPH_CLOSE, disc);
        cv::morphologyEx(mask, mask, cv::MORPH_OPEN, disc);
        Candidate c;
        if (axisFromMask(mask, c.axis, log)) {
            c.how = "edges";
            c.score = 1;
            candidates.push_back(c);
        }
    }
    // A photo framed on the resistor, the body crossing its edges: the body
    // is the commonest colour in the middle, its bands bridged over.
    {
        std::vector<Lab> middle;
        const int x0 = lab.cols * 7 / 20, x1 = lab.cols * 13 / 20;
        const int y0 = lab.rows * 7 / 20, y1 = lab.rows * 13 / 20;
        const int step = std::max(1, static_cast<int>(std::sqrt((x1 - x0) * (y1 - y0) / 400.0)));
        for (int y = y0; y < y1; y += step)
            for (int x = x0; x < x1; x += step) {
                const auto& p = lab.at<cv::Vec3f>(y, x);
                middle.push_back({p[0], p[1], p[2]});
            }
        size_t bestCount = 0;
        Lab mode{};
        for (const Lab& a : middle) {
            size_t count = 0;
            for (const Lab& b : middle) count += deltaE(a, b) < 8 ? 1 : 0;
            if (count > bestCount) bestCount = count, mode = a;
        }
        if (bestCount > 0) {
            const cv::Mat mask = paintMask(lab, mode, 9);
            const int side = std::max(lab.rows, lab.cols);
            Candidate c;
            // A blob of one colour in the middle may be a band: the body
            // must span much of a photo framed on it.
            if (axisFromMask(mask, c.axis, log, 0.4 * side)) {
                c.how = "middle";
                c.score = 0.5;
                candidates.push_back(c);
            }
        }
    }
    // A photo cropped to the body, or a body that blends into its
    // background: a line through the middle along the stripes' direction.
    {
        const double angle = stripes.angle;
        const double ux = std::cos(angle), uy = std::sin(angle);
        const double cx = lab.cols / 2.0, cy = lab.rows / 2.0;
        const double reach = std::min(std::abs(ux) > 1e-9 ? (cx - 1) / std::abs(ux) : 1e18,
                                      std::abs(uy) > 1e-9 ? (cy - 1) / std::abs(uy) : 1e18) /
                             (1 + kOverrun * 2);
        Candidate line;
        line.axis.start = {cx - ux * reach, cy - uy * reach};
        line.axis.end = {cx + ux * reach, cy + uy * reach};
        line.axis.width = std::min(lab.rows, lab.cols) * 0.22;
        line.how = "stripes";
        line.score = -2; // a guess: the bodies found from their outline come first
        candidates.push_back(line);
    }
    return candidates;
}

// --- The strip and its profile -------------------------------------------

using Rgb = std::array<float, 3>; // linear light

const std::array<float, 256>& linearTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (size_t i = 0; i < 256; ++i) {
            const double v = static_cast<double>(i) / 255;
            t[i] =
                static_cast<float>(v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return t;
    }();
    return table;
}

float luminance(const Rgb& c) { return 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2]; }

// CIE L*a*b* of linear sRGB, D65 white.
Lab labOf(const Rgb& c) {
    const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
    const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    const double fx = f(x), fy = f(y), fz = f(z);
    return {static_cast<float>(116 * fy - 16), static_cast<float>(500 * (fx - fy)),
            static_cast<float>(200 * (fy - fz))};
}

Rgb scaled(const Rgb& c, float k) { return {c[0] * k, c[1] * k, c[2] * k}; }

// Linear sRGB of CIE L*a*b*, D65 white; the inverse of labOf.
Rgb linearOf(const Lab& lab) {
    const double fy = (lab[0] + 16) / 116.0, fx = fy + lab[1] / 500.0, fz = fy - lab[2] / 200.0;
    const auto inv = [](double f) {
        return f * f * f > 0.008856 ? f * f * f : (f - 16.0 / 116) / 7.787;
    };
    const double x = inv(fx) * 0.95047, y = inv(fy), z = inv(fz) * 1.08883;
    return {static_cast<float>(std::max(0.0, 3.2406 * x - 1.5372 * y - 0.4986 * z)),
            static_cast<float>(std::max(0.0, -0.9689 * x + 1.8758 * y + 0.0415 * z)),
            static_cast<float>(std::max(0.0, 0.0557 * x - 0.2040 * y + 1.0570 * z))};
}

// Mid-grey in lightness: what the body is exposed to, and what it becomes
// as the reference of Band::relative.
constexpr float kReferenceY = 0.25f;

struct Profile {
    std::vector<Rgb> steps; // linear light, one a step along the body
};

// A channel seen with the body as white. A channel the body barely has (a
// saturated blue body's red, a dark photo's noise) would make any band in
// it look blinding: the ratio is capped at four times the body.
float relativeTo(float channel, float body) {
    const float floor = 0.004f;
    return std::min(4.0f, channel / std::max(floor, body)) * kReferenceY;
}

Profile sampleStrip(const cv::Mat& full, const BodyAxis& axis) {
    const double len = axis.length();
    const int steps = std::clamp(static_cast<int>(len), 24, kMaxSteps);
    const int sub = std::clamp(static_cast<int>(std::ceil(len / steps)), 1, 4);
    const double ux = (axis.end.x - axis.start.x) / len, uy = (axis.end.y - axis.start.y) / len;
    cv::Mat mapX(kAcross, steps * sub, CV_32F), mapY(kAcross, steps * sub, CV_32F);
    for (int j = 0; j < kAcross; ++j) {
        const double s = (-0.3 + 0.6 * j / (kAcross - 1)) * axis.width;
        for (int i = 0; i < steps * sub; ++i) {
            const double t = (i + 0.5) / (steps * sub) * len;
            mapX.at<float>(j, i) = static_cast<float>(axis.start.x + ux * t - uy * s);
            mapY.at<float>(j, i) = static_cast<float>(axis.start.y + uy * t + ux * s);
        }
    }
    cv::Mat strip;
    cv::remap(full, strip, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    const auto& table = linearTable();
    cv::Mat linear(strip.size(), CV_32FC3);
    for (int j = 0; j < strip.rows; ++j)
        for (int i = 0; i < strip.cols; ++i) {
            const auto& p = strip.at<cv::Vec3b>(j, i);
            linear.at<cv::Vec3f>(j, i) = {table[p[0]], table[p[1]], table[p[2]]};
        }
    cv::Mat averaged;
    cv::resize(linear, averaged, {steps, kAcross}, 0, 0, cv::INTER_AREA);
    Profile profile;
    profile.steps.resize(static_cast<size_t>(steps));
    std::vector<Rgb> column(kAcross);
    for (int i = 0; i < steps; ++i) {
        for (int j = 0; j < kAcross; ++j) {
            const auto& p = averaged.at<cv::Vec3f>(j, i);
            column[static_cast<size_t>(j)] = {p[0], p[1], p[2]};
        }
        // Drop the brightest samples (the glossy streak) and the darkest
        // (the shaded edge); average the rest.
        std::sort(column.begin(), column.end(),
                  [](const Rgb& a, const Rgb& b) { return luminance(a) < luminance(b); });
        Rgb sum{};
        const int from = 1, to = kAcross - 3;
        for (int j = from; j < to; ++j)
            for (size_t c = 0; c < 3; ++c) sum[c] += column[static_cast<size_t>(j)][c];
        profile.steps[static_cast<size_t>(i)] = scaled(sum, 1.0f / static_cast<float>(to - from));
    }
    return profile;
}

// The body's paint: the colour most steps are close to.
Rgb bodyColour(const std::vector<Rgb>& linear, const std::vector<Lab>& lab, size_t from,
               size_t to) {
    size_t bestIndex = from, bestCount = 0;
    for (size_t i = from; i < to; ++i) {
        size_t count = 0;
        for (size_t j = from; j < to; ++j) count += deltaE(lab[i], lab[j]) < 7 ? 1 : 0;
        if (count > bestCount) bestCount = count, bestIndex = i;
    }
    Rgb sum{};
    float n = 0;
    for (size_t j = from; j < to; ++j)
        if (deltaE(lab[bestIndex], lab[j]) < 7) {
            for (size_t c = 0; c < 3; ++c) sum[c] += linear[j][c];
            n += 1;
        }
    return scaled(sum, 1 / n);
}

struct Segment {
    size_t from = 0, to = 0; // steps [from, to)
    Lab mean{};
    float contrast = 0; // from the body's paint
    float shade = 0;    // the same with lightness counting for little: a
                        // shaded or bulging stretch of body stays near it
};

// Runs of even colour: optimal partition with a penalty for every cut.
std::vector<Segment> segmentProfile(const std::vector<Lab>& steps, size_t from, size_t to,
                                    double penalty) {
    const size_t n = to - from;
    std::vector<std::array<double, 4>> prefix(n + 1, {0, 0, 0, 0});
    for (size_t i = 0; i < n; ++i) {
        const Lab& p = steps[from + i];
        prefix[i + 1] = prefix[i];
        for (size_t c = 0; c < 3; ++c) {
            prefix[i + 1][c] += p[c];
            prefix[i + 1][3] += static_cast<double>(p[c]) * p[c];
        }
    }
    const auto cost = [&](size_t i, size_t j) {
        const double m = static_cast<double>(j - i);
        double sq = prefix[j][3] - prefix[i][3];
        for (size_t c = 0; c < 3; ++c) {
            const double s = prefix[j][c] - prefix[i][c];
            sq -= s * s / m;
        }
        return sq;
    };
    std::vector<double> best(n + 1, 0);
    std::vector<size_t> cut(n + 1, 0);
    for (size_t j = 1; j <= n; ++j) {
        best[j] = std::numeric_limits<double>::max();
        for (size_t i = 0; i < j; ++i) {
            const double v = best[i] + cost(i, j) + penalty;
            if (v < best[j]) best[j] = v, cut[j] = i;
        }
    }
    std::vector<Segment> segments;
    for (size_t j = n; j > 0; j = cut[j]) {
        Segment s;
        s.from = from + cut[j];
        s.to = from + j;
        const double m = static_cast<double>(j - cut[j]);
        for (size_t c = 0; c < 3; ++c)
            s.mean[c] = static_cast<float>((prefix[j][c] - prefix[cut[j]][c]) / m);
        segments.push_back(s);
    }
    std::reverse(segments.begin(), segments.end());
    return segments;
}

struct Fit {
    std::vector<size_t> chosen;
    double score = -1e18;
    double forward = 0; // log odds of the tolerance ring at the end
};

double sq(double v) { return v * v; }

double logAdd(double a, double b) {
    const double m = std::max(a, b);
    return m + std::log(std::exp(a - m) + std::exp(b - m));
}

// How well evenly spaced rings followed by one wider gap describe the gaps
// (in one direction): the even ones alike, the last one wider.
double spacingScore(const std::vector<double>& gaps) {
    if (gaps.empty()) return 0;
    const size_t even = gaps.size() - 1;
    double meanEven = 0;
    for (size_t i = 0; i < even; ++i) meanEven += gaps[i];
    if (even == 0) return 0;
    meanEven /= static_cast<double>(even);
    double score = 0;
    for (size_t i = 0; i < even; ++i) score -= sq(std::log(gaps[i] / meanEven) / 0.22);
    const double wide = gaps.back() / meanEven;
    if (wide < 1.2) score -= sq((1.2 - wide) / 0.35);
    if (wide > 3.5) score -= sq((wide - 3.5) / 0.8);
    return score;
}

// The best two choices of `count` bands, best first.
std::pair<Fit, Fit> fitPattern(const std::vector<Segment>& bands, size_t count, double bodySteps) {
    Fit best, second;
    const size_t m = bands.size();
    if (m < count) return {best, second};
    std::vector<size_t> pick(count);
    std::iota(pick.begin(), pick.end(), 0);
    const auto strength = [](const Segment& s) { return std::log1p(s.contrast / 10.0); };
    double total = 0;
    for (const auto& b : bands) total += strength(b);
    while (true) {
        std::vector<double> centre(count);
        double chosen = 0;
        for (size_t i = 0; i < count; ++i) {
            const auto& b = bands[pick[i]];
            centre[i] = (static_cast<double>(b.from) + static_cast<double>(b.to)) / 2;
            chosen += strength(b);
        }
        std::vector<double> gaps, reversed;
        for (size_t i = 1; i < count; ++i)
            gaps.push_back(std::max(1e-3, centre[i] - centre[i - 1]));
        reversed.assign(gaps.rbegin(), gaps.rend());
        const double fwd = count >= 4 ? spacingScore(gaps) : 0;
        const double rev = count >= 4 ? spacingScore(reversed) : 0;
        double spacing = count >= 4 ? logAdd(fwd, rev) - std::log(2.0) : 0;
        if (count == 3) spacing = -sq(std::log(gaps[0] / gaps[1]) / 0.22);
        const double span = (centre.back() - centre.front()) / bodySteps;
        double score = 1.5 * chosen - 2.5 * (total - chosen) + spacing;
        // Rings are alike in width and not slivers of the body.
        double narrow = 1e18, wide = 0;
        for (size_t i = 0; i < count; ++i) {
            const double w = static_cast<double>(bands[pick[i]].to - bands[pick[i]].from);
            narrow = std::min(narrow, w), wide = std::max(wide, w);
        }
        if (wide > 3 * narrow) score -= sq(std::log(wide / narrow / 3) / 0.3);
        if (narrow < 0.025 * bodySteps)
            score -= sq((0.025 * bodySteps - narrow) / (0.008 * bodySteps));
        if (span < 0.25) score -= sq((0.25 - span) / 0.08);
        if (span > 0.9) score -= sq((span - 0.9) / 0.05);
        if (score > second.score) {
            second.score = score;
            second.chosen = pick;
            second.forward = fwd - rev;
            if (second.score > best.score) std::swap(best, second);
        }
        // Next combination in lexicographic order.
        size_t i = count;
        while (i > 0 && pick[i - 1] == m - count + i - 1) --i;
        if (i == 0) break;
        ++pick[i - 1];
        for (size_t j = i; j < count; ++j) pick[j] = pick[j - 1] + 1;
    }
    return {best, second};
}

struct BandSet {
    Rgb body{};                // linear
    float exposure = 1;        // brings the body to kReferenceY
    std::vector<Lab> relative; // every step with the body as white
    std::vector<Segment> candidates;
    Fit fit;
    size_t count = 0;
    double score = -1e18;
    std::vector<std::pair<size_t, Fit>> rivals; // every fit worth a look, its score prior included
    size_t steps = 0;
    size_t bodyFrom = 0,
           bodyTo = 0; // the body's steps, from its first to its last stretch of paint
};

BodyKind kindOf(const Lab& body) {
    const double hue = std::atan2(body[2], body[1]) * 180 / M_PI;
    const double chroma = std::hypot(body[1], body[2]);
    return chroma > 6 && hue < -60 && hue > -170 ? BodyKind::Blue : BodyKind::Beige;
}

BandSet findBands(const Profile& profile, std::string& log) {
    BandSet set;
    const size_t n = profile.steps.size();
    set.steps = n;
    const size_t trim = std::max<size_t>(1, n / 100);
    const size_t from = trim, to = n - trim;
    // A dim photo is brightened first, so that one colour difference means
    // the same in any exposure.
    std::vector<float> lum;
    for (size_t i = from; i < to; ++i) lum.push_back(luminance(profile.steps[i]));
    std::nth_element(lum.begin(), lum.begin() + static_cast<std::ptrdiff_t>(lum.size() / 2),
                     lum.end());
    const float gain = kReferenceY / std::max(1e-4f, lum[lum.size() / 2]);
    std::vector<Lab> exposed(n);
    for (size_t i = 0; i < n; ++i) exposed[i] = labOf(scaled(profile.steps[i], gain));
    set.body = bodyColour(profile.steps, exposed, from, to);
    set.exposure = kReferenceY / std::max(1e-5f, luminance(set.body));
    set.relative.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Rgb r{};
        for (size_t c = 0; c < 3; ++c) r[c] = relativeTo(profile.steps[i][c], set.body[c]);
        set.relative[i] = labOf(r);
    }
    const Lab white = labOf({kReferenceY, kReferenceY, kReferenceY});
    // Noise between neighbouring steps sets the price of a cut.
    std::vector<double> diffs;
    for (size_t i = from + 1; i < to; ++i) {
        const double d = deltaE(set.relative[i], set.relative[i - 1]);
        diffs.push_back(d * d);
    }
    std::nth_element(diffs.begin(), diffs.begin() + static_cast<std::ptrdiff_t>(diffs.size() / 2),
                     diffs.end());
    const double noise = std::max(1.0, diffs[diffs.size() / 2]);
    const double minBand = std::max(2.0, static_cast<double>(n) * 0.02);
    // A cut must pay for itself: well above the noise, and worth a step of
    // 8 (a faint band) over the shortest band.
    const double penalty = std::max(12 * noise, 8.0 * 8.0 * minBand / 4);
    std::vector<Segment> segments = segmentProfile(set.relative, from, to, penalty);
    for (auto& s : segments) {
        s.contrast = deltaE(s.mean, white);
        const float l = (s.mean[0] - white[0]) * kShadeWeight, a = s.mean[1] - white[1],
                    b = s.mean[2] - white[2];
        s.shade = std::sqrt(l * l + a * a + b * b);
    }
    // A band has body paint on both sides: what lies beyond the first and
    // last stretch of body is the shaded end of a cap, a lead or the
    // background.
    size_t firstBody = segments.size(), lastBody = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        const auto& s = segments[i];
        if (s.shade >= kBodyContrast || static_cast<double>(s.to - s.from) < 0.8 * minBand)
            continue;
        firstBody = std::min(firstBody, i);
        lastBody = i;
    }
    if (firstBody < lastBody) {
        set.bodyFrom = segments[firstBody].from;
        set.bodyTo = segments[lastBody].to;
        segments =
            std::vector<Segment>(segments.begin() + static_cast<std::ptrdiff_t>(firstBody) + 1,
                                 segments.begin() + static_cast<std::ptrdiff_t>(lastBody));
    } else {
        segments.clear();
    }
    // Keep runs that differ from the body, joining neighbours of one colour
    // (a band cut in two by its blurred edge).
    std::vector<Segment> bands;
    for (const auto& s : segments) {
        if (s.contrast < kBandContrast || s.shade < kBodyContrast) continue;
        if (!bands.empty() && bands.back().to == s.from && deltaE(bands.back().mean, s.mean) < 12) {
            Segment& b = bands.back();
            const double wa = static_cast<double>(b.to - b.from),
                         wb = static_cast<double>(s.to - s.from);
            for (size_t c = 0; c < 3; ++c)
                b.mean[c] = static_cast<float>((b.mean[c] * wa + s.mean[c] * wb) / (wa + wb));
            b.to = s.to;
            b.contrast = deltaE(b.mean, white);
            continue;
        }
        bands.push_back(s);
    }
    // Slivers are edges, not bands; and no ring sits on the very end of a
    // cap, where the body curves away into shadow and highlight.
    const double bodyLength = static_cast<double>(set.bodyTo - set.bodyFrom);
    const double capFrom = static_cast<double>(set.bodyFrom) + kCap * bodyLength;
    const double capTo = static_cast<double>(set.bodyTo) - kCap * bodyLength;
    bands.erase(std::remove_if(bands.begin(), bands.end(),
                               [&](const Segment& s) {
                                   const double centre =
                                       (static_cast<double>(s.from) + static_cast<double>(s.to)) /
                                       2;
                                   return static_cast<double>(s.to - s.from) < 0.6 * minBand ||
                                          centre < capFrom || centre > capTo;
                               }),
                bands.end());
    if (bands.size() > kMaxCandidates) {
        std::vector<Segment> strongest = bands;
        std::sort(strongest.begin(), strongest.end(), [](const Segment& a, const Segment& b) {
            return a.contrast * std::sqrt(static_cast<double>(a.to - a.from)) >
                   b.contrast * std::sqrt(static_cast<double>(b.to - b.from));
        });
        strongest.resize(kMaxCandidates);
        std::sort(strongest.begin(), strongest.end(),
                  [](const Segment& a, const Segment& b) { return a.from < b.from; });
        bands = strongest;
    }
    set.candidates = bands;
    {
        char seg[64];
        std::snprintf(seg, sizeof seg, "body %zu-%zu of %zu [", set.bodyFrom, set.bodyTo, n);
        log += seg;
        for (const auto& b : segments) {
            std::snprintf(seg, sizeof seg, "%zu-%zu:%.0f ", b.from, b.to,
                          static_cast<double>(b.contrast));
            log += seg;
        }
        log += "] ";
    }
    // Four rings are the common case; the others must earn their place. A
    // blue body is metal film, where five rings are the rule.
    const bool blue = kindOf(labOf(scaled(set.body, set.exposure))) == BodyKind::Blue;
    const double fivePrior = blue ? 1.0 : -1.0;
    const std::array<std::pair<size_t, double>, 4> patterns{
        {{4, 0.0}, {5, fivePrior}, {3, -2.0}, {6, -2.5}}};
    char text[160];
    for (const auto& [count, prior] : patterns) {
        auto [fit, second] =
            fitPattern(bands, count, static_cast<double>(set.bodyTo - set.bodyFrom));
        if (fit.chosen.empty()) continue;
        const double score = fit.score + prior;
        fit.score = score;
        set.rivals.emplace_back(count, fit);
        if (!second.chosen.empty() && count == 4) {
            second.score += prior;
            set.rivals.emplace_back(count, second);
        }
        std::snprintf(text, sizeof text, "%zu rings: %.2f; ", count, score);
        log += text;
        if (score > set.score) {
            set.score = score;
            set.fit = fit;
            set.count = count;
        }
    }
    const Lab body = labOf(scaled(set.body, set.exposure));
    std::snprintf(text, sizeof text, "%zu candidates, body L%.0f a%.0f b%.0f x%.1f; ", bands.size(),
                  static_cast<double>(body[0]), static_cast<double>(body[1]),
                  static_cast<double>(body[2]), static_cast<double>(set.exposure));
    log += text;
    return set;
}

// One body hypothesis followed through: its strip, its bands, its score.
struct Trial {
    BodyAxis axis; // full-size pixels, past both ends (kOverrun)
    Profile profile;
    BandSet set;
    double score = -1e18;
};

Trial tryAxis(const cv::Mat& full, BodyAxis axis, const Rgb& balance, double prior,
              std::string& log) {
    Trial trial;
    // The outline found may stop short of the caps or run on along the
    // leads: the strip runs past both ends and the paint says where the
    // body ends.
    const double ex = (axis.end.x - axis.start.x) * kOverrun,
                 ey = (axis.end.y - axis.start.y) * kOverrun;
    axis.start = {axis.start.x - ex, axis.start.y - ey};
    axis.end = {axis.end.x + ex, axis.end.y + ey};
    trial.axis = axis;
    trial.profile = sampleStrip(full, axis);
    for (Rgb& step : trial.profile.steps)
        for (size_t c = 0; c < 3; ++c) step[c] *= balance[c];
    trial.set = findBands(trial.profile, log);
    if (trial.set.count > 0) trial.score = trial.set.score + prior;
    return trial;
}

// The body again, from its paint as the strip saw it: pixels of that colour
// around the axis, the bands bridged over.
bool refineAxis(const cv::Mat& lab, const Lab& paint, const Point& middle, double minLength,
                BodyAxis& axis, std::string& log) {
    cv::Mat mask = paintMask(lab, paint, 10);
    // Only the part joined to the body's middle.
    const cv::Point seed(std::clamp(static_cast<int>(middle.x), 0, lab.cols - 1),
                         std::clamp(static_cast<int>(middle.y), 0, lab.rows - 1));
    if (!mask.at<std::uint8_t>(seed)) return false;
    cv::Mat labels;
    cv::connectedComponents(mask, labels, 8, CV_32S);
    mask = labels == labels.at<int>(seed);
    return axisFromMask(mask, axis, log, 0.5 * minLength);
}

} // namespace

Analysis analysePhoto(const RgbImage& image) {
    Analysis result;
    if (!image.pixels || image.width <= 0 || image.height <= 0 ||
        image.stride < static_cast<std::ptrdiff_t>(image.width) * 3 ||
        static_cast<double>(image.width) * image.height > 1e9) {
        result.trouble = Reason::BadImage;
        return result;
    }
    const cv::Mat full = wrap(image);
    const double scale = std::max(1.0, std::max(image.width, image.height) / double{kWorkSide});
    cv::Mat work;
    if (scale > 1)
        cv::resize(full, work,
                   {std::max(1, static_cast<int>(std::lround(image.width / scale))),
                    std::max(1, static_cast<int>(std::lround(image.height / scale)))},
                   0, 0, cv::INTER_AREA);
    else
        work = full;
    if (work.rows < 8 || work.cols < 8) {
        result.trouble = Reason::NoBody;
        result.log = "too small; ";
        return result;
    }
    cv::Mat lab = toLab(work);
    cv::GaussianBlur(lab, lab, {0, 0}, 1.0);
    const double sx = static_cast<double>(image.width) / work.cols;
    const double sy = static_cast<double>(image.height) / work.rows;
    const auto toFull = [&](BodyAxis a) {
        const auto p = [&](Point q) {
            return Point{(q.x + 0.5) * sx - 0.5, (q.y + 0.5) * sy - 0.5};
        };
        a.start = p(a.start);
        a.end = p(a.end);
        a.width *= (sx + sy) / 2;
        return a;
    };
    const auto toWork = [&](Point q) {
        return Point{(q.x + 0.5) / sx - 0.5, (q.y + 0.5) / sy - 0.5};
    };

    Trial best;
    // Plain paper around the resistor is the best white there is: a cast
    // it shows is the light's (or the camera's), and is taken out.
    const std::vector<Cluster> clusters = clusterEdges(lab);
    Rgb balance{1, 1, 1};
    if (!clusters.empty()) {
        const Cluster& paper =
            *std::max_element(clusters.begin(), clusters.end(),
                              [](const Cluster& a, const Cluster& b) { return a.share < b.share; });
        const float chroma = std::hypot(paper.centre[1], paper.centre[2]);
        if (paper.share > 0.5 && paper.centre[0] > 35 && chroma < 14) {
            const Rgb white = linearOf(paper.centre);
            const float grey = luminance(white);
            for (size_t c = 0; c < 3; ++c)
                balance[c] = std::clamp(grey / std::max(1e-4f, white[c]), 0.6f, 1.7f);
            char text[96];
            std::snprintf(text, sizeof text, "paper balance %.2f %.2f %.2f; ",
                          static_cast<double>(balance[0]), static_cast<double>(balance[1]),
                          static_cast<double>(balance[2]));
            result.log += text;
        }
    }
    for (const Candidate& body : findBodies(lab, clusters, stripesOf(lab), result.log)) {
        const BodyAxis axis = toFull(body.axis);
        if (axis.length() < 8) continue;
        result.log += body.how + ": ";
        Trial trial = tryAxis(full, axis, balance, body.score, result.log);
        if (trial.score > best.score) best = std::move(trial);
    }
    // The body's paint, once seen, finds the body better than the edges did.
    if (best.set.count > 0) {
        const double steps = static_cast<double>(best.set.steps);
        const double f = (static_cast<double>(best.set.bodyFrom + best.set.bodyTo) / 2) / steps;
        const Point middle{best.axis.start.x + (best.axis.end.x - best.axis.start.x) * f,
                           best.axis.start.y + (best.axis.end.y - best.axis.start.y) * f};
        // The paint as the working copy has it: sRGB-encoded, blurred.
        cv::Mat paint(1, 1, CV_8UC3);
        const auto encode = [](float v) {
            const double c = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
            return cv::saturate_cast<std::uint8_t>(255 * c);
        };
        paint.at<cv::Vec3b>(0, 0) = {encode(best.set.body[0] / balance[0]),
                                     encode(best.set.body[1] / balance[1]),
                                     encode(best.set.body[2] / balance[2])};
        const auto paintLab = toLab(paint).at<cv::Vec3f>(0, 0);
        BodyAxis refined;
        result.log += "refined: ";
        const double seedLength = best.axis.length() *
                                  static_cast<double>(best.set.bodyTo - best.set.bodyFrom) /
                                  static_cast<double>(best.set.steps) / ((sx + sy) / 2);
        if (refineAxis(lab, {paintLab[0], paintLab[1], paintLab[2]}, toWork(middle), seedLength,
                       refined, result.log)) {
            Trial trial = tryAxis(full, toFull(refined), balance, 0.3, result.log);
            if (trial.score > best.score) best = std::move(trial);
        }
    }
    if (best.set.count == 0) {
        result.trouble = Reason::NoBody;
        return result;
    }
    const BandSet& set = best.set;
    const BodyAxis& axis = best.axis;
    result.bodyFound = true;
    const double steps = static_cast<double>(set.steps);
    const double f0 = static_cast<double>(set.bodyFrom) / steps,
                 f1 = static_cast<double>(set.bodyTo) / steps;
    result.axis = axis;
    result.axis.start = {axis.start.x + (axis.end.x - axis.start.x) * f0,
                         axis.start.y + (axis.end.y - axis.start.y) * f0};
    result.axis.end = {axis.start.x + (axis.end.x - axis.start.x) * f1,
                       axis.start.y + (axis.end.y - axis.start.y) * f1};
    result.body = labOf(scaled(set.body, set.exposure));
    result.bodyKind = kindOf(result.body);
    result.bandCount = static_cast<int>(set.count);
    result.forwardEvidence = set.fit.forward;
    result.patternFit = 1 / (1 + std::exp(-(set.score - 2)));
    const double bodySteps = static_cast<double>(set.bodyTo - set.bodyFrom);
    const auto bandOf = [&](const Segment& s) {
        Band b;
        b.from = static_cast<double>(s.from - set.bodyFrom) / bodySteps;
        b.to = static_cast<double>(s.to - set.bodyFrom) / bodySteps;
        // The middle of the band, away from its blurred edges.
        const size_t w = s.to - s.from;
        const size_t a = s.from + w / 5, z = std::max(a + 1, s.to - w / 5);
        Rgb sum{};
        for (size_t i = a; i < z; ++i)
            for (size_t c = 0; c < 3; ++c) sum[c] += best.profile.steps[i][c];
        sum = scaled(sum, 1.0f / static_cast<float>(z - a));
        b.colour = labOf(scaled(sum, set.exposure));
        Rgb relative{};
        for (size_t c = 0; c < 3; ++c) relative[c] = relativeTo(sum[c], set.body[c]);
        b.relative = labOf(relative);
        b.contrast = deltaE(b.relative, labOf({kReferenceY, kReferenceY, kReferenceY}));
        return b;
    };
    for (size_t index : set.fit.chosen) result.bands.push_back(bandOf(set.candidates[index]));
    for (const auto& [count, fit] : set.rivals) {
        Choice c;
        c.count = static_cast<int>(count);
        c.score = fit.score;
        c.forwardEvidence = fit.forward;
        for (size_t index : fit.chosen) c.bands.push_back(bandOf(set.candidates[index]));
        result.choices.push_back(std::move(c));
    }
    std::stable_sort(result.choices.begin(), result.choices.end(),
                     [](const Choice& a, const Choice& b) { return a.score > b.score; });
    for (const Segment& s : set.candidates) {
        Band b;
        b.from = (static_cast<double>(s.from) - static_cast<double>(set.bodyFrom)) / bodySteps;
        b.to = (static_cast<double>(s.to) - static_cast<double>(set.bodyFrom)) / bodySteps;
        b.contrast = s.contrast;
        result.candidates.push_back(b);
    }
    if (result.bands.size() < 3) result.trouble = Reason::NoRings;
    return result;
}

} // namespace ohmara::photo
