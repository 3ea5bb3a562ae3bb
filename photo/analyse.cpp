// SPDX-License-Identifier: MIT
// Where the body and its bands are, and their colours: the stages run in
// order (pipeline.h is the map).
//
// The body is looked for in a copy no longer than kWorkSide pixels, in
// several ways (body.h). Each guess gives a strip that is sampled in the
// full-size pixels and cut into runs (strip.h); the set of runs that best
// fits a resistor's pattern (rings.h) scores the guess. The best guess's
// paint then finds the body once more, which often mends an outline the
// edges got wrong.
#include "photo/body.h"
#include "photo/colourspace.h"
#include "photo/pipeline.h"
#include "photo/rings.h"
#include "photo/strip.h"
#include "photo/tuning.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace ohmara::photo {

namespace {

cv::Mat wrap(const RgbImage& image) {
    return cv::Mat(image.height, image.width, CV_8UC3, const_cast<std::uint8_t*>(image.pixels),
                   static_cast<size_t>(image.stride));
}

bool isUsable(const RgbImage& image) {
    return image.pixels && image.width > 0 && image.height > 0 &&
           image.stride >= static_cast<std::ptrdiff_t>(image.width) * 3 &&
           static_cast<double>(image.width) * image.height <= 1e9;
}

// The mean of each block × block tile of an 8-bit RGB image, from every
// few rows of it. Where the tiles fill the image exactly (most cameras'
// sizes) the rows are summed a line at a time, which vectorises and reads
// the photo once: OpenCV's own averaging gathers each tile's pixels apart
// and costs twice as much, for the same result to the level. Elsewhere,
// and for 2 × 2 tiles (which OpenCV averages fast, rounding its own way),
// a view of those rows goes to OpenCV.
cv::Mat blockMeans(const cv::Mat& full, int block) {
    int every = 1;
    for (int d = 2; d <= std::min(kSparseRows, block / 2); ++d)
        if (block % d == 0) every = d;
    const int per = block / every; // rows summed a tile
    const cv::Mat rows(full.rows / every, full.cols, full.type(), full.data,
                       full.step * static_cast<size_t>(every));
    const int width = full.cols / block, height = rows.rows / per;
    cv::Mat out;
    if (block == 2 || width * block != full.cols || height * per != rows.rows) {
        cv::resize(rows, out, {width, height}, 0, 0, cv::INTER_AREA);
        return out;
    }
    out.create(height, width, CV_8UC3);
    std::vector<std::uint16_t> sums(static_cast<size_t>(full.cols) * 3);
    const float scale = 1.0f / static_cast<float>(block * per);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), std::uint16_t{0});
        for (int k = 0; k < per; ++k) {
            const std::uint8_t* row = rows.ptr<std::uint8_t>(y * per + k);
            for (size_t i = 0; i < sums.size(); ++i)
                sums[i] = static_cast<std::uint16_t>(sums[i] + row[i]);
        }
        const std::uint16_t* s = sums.data();
        std::uint8_t* o = out.ptr<std::uint8_t>(y);
        for (int x = 0; x < width; ++x, o += 3) {
            int r = 0, g = 0, b = 0;
            for (int i = 0; i < block; ++i, s += 3) r += s[0], g += s[1], b += s[2];
            // As OpenCV rounds a tile's mean: the sum times its reciprocal.
            o[0] = cv::saturate_cast<std::uint8_t>(static_cast<float>(r) * scale);
            o[1] = cv::saturate_cast<std::uint8_t>(static_cast<float>(g) * scale);
            o[2] = cv::saturate_cast<std::uint8_t>(static_cast<float>(b) * scale);
        }
    }
    return out;
}

// Between the working copy's pixels and the photo's.
struct Scale {
    double sx = 1, sy = 1; // photo pixels a work pixel

    BodyAxis toFull(BodyAxis a) const {
        const auto p = [&](Point q) {
            return Point{(q.x + 0.5) * sx - 0.5, (q.y + 0.5) * sy - 0.5};
        };
        a.start = p(a.start);
        a.end = p(a.end);
        a.width *= (sx + sy) / 2;
        return a;
    }
    Point toWork(Point q) const { return Point{(q.x + 0.5) / sx - 0.5, (q.y + 0.5) / sy - 0.5}; }
};

// Plain paper around the resistor is the best white there is: a cast it
// shows is the light's (or the camera's), and is taken out.
Rgb paperBalance(const std::vector<Cluster>& clusters, std::string& log) {
    Rgb balance{1, 1, 1};
    if (clusters.empty()) return balance;
    const Cluster& paper =
        *std::max_element(clusters.begin(), clusters.end(),
                          [](const Cluster& a, const Cluster& b) { return a.share < b.share; });
    const float chroma = std::hypot(paper.centre[1], paper.centre[2]);
    if (paper.share > kPaperShare && paper.centre[0] > kPaperLightness && chroma < kPaperChroma) {
        const Rgb white = linearOf(paper.centre);
        const float grey = luminance(white);
        for (size_t c = 0; c < 3; ++c)
            balance[c] = std::clamp(grey / std::max(1e-4f, white[c]), kBalanceMin, kBalanceMax);
        char text[96];
        std::snprintf(text, sizeof text, "paper balance %.2f %.2f %.2f; ",
                      static_cast<double>(balance[0]), static_cast<double>(balance[1]),
                      static_cast<double>(balance[2]));
        log += text;
    }
    return balance;
}

// One body hypothesis followed through: its strip, its runs, its rings,
// its score.
struct Trial {
    BodyAxis axis; // full-size pixels, past both ends (kOverrun)
    Profile profile;
    Runs runs;
    RingFit rings;
    double score = -1e18;
};

Band bandOf(const Trial& trial, const Segment& s);

// A run on a cap's shoulder is a tolerance ring when its colour differs
// from the paint strongly, or when it is clearly a tolerance ring's colour:
// the cap's shade and highlight are neither.
void keepToleranceLikeCapRuns(Trial& trial) {
    std::vector<Segment>& caps = trial.runs.capCandidates;
    const BodyKind kind = kindOf(trial.runs.paint());
    caps.erase(
        std::remove_if(
            caps.begin(), caps.end(),
            [&](const Segment& s) {
                if (s.shade >= kCapRingStrong) return false;
                const ColourOdds odds = classifyBand(bandOf(trial, s), kind);
                double tolerance = 0;
                for (const Colour c : {Colour::Gold, Colour::Silver, Colour::Brown, Colour::Red})
                    tolerance += odds[static_cast<size_t>(c)];
                return tolerance < kCapToleranceOdds;
            }),
        caps.end());
}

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
    trial.runs = findRuns(trial.profile, log);
    if (!couldBeABody(trial.runs.paint())) {
        log += "no body's paint; ";
        return trial;
    }
    keepToleranceLikeCapRuns(trial);
    trial.rings = fitRings(trial.runs, log);
    describeRuns(trial.runs, log);
    if (trial.rings.count > 0) trial.score = trial.rings.score + prior;
    return trial;
}

// How long the trial's body is, in photo pixels.
double bodyPixels(const Trial& trial) {
    return trial.axis.length() * static_cast<double>(trial.runs.bodyTo - trial.runs.bodyFrom) /
           static_cast<double>(std::max<size_t>(1, trial.runs.steps));
}

// The body's paint, once seen, finds the body better than the edges did:
// the best trial's paint, as the working copy has it, grown from the
// body's middle.
void refine(const cv::Mat& full, const cv::Mat& lab, const Scale& scale, const Rgb& balance,
            Trial& best, std::string& log) {
    const double steps = static_cast<double>(best.runs.steps);
    const double f = (static_cast<double>(best.runs.bodyFrom + best.runs.bodyTo) / 2) / steps;
    const Point middle{best.axis.start.x + (best.axis.end.x - best.axis.start.x) * f,
                       best.axis.start.y + (best.axis.end.y - best.axis.start.y) * f};
    // The paint as the working copy has it: sRGB-encoded, blurred.
    cv::Mat paint(1, 1, CV_8UC3);
    const auto encode = [](float v) {
        return cv::saturate_cast<std::uint8_t>(255 * linearToSrgb(v));
    };
    paint.at<cv::Vec3b>(0, 0) = {encode(best.runs.body[0] / balance[0]),
                                 encode(best.runs.body[1] / balance[1]),
                                 encode(best.runs.body[2] / balance[2])};
    const auto paintLab = toLab(paint).at<cv::Vec3f>(0, 0);
    BodyAxis refined;
    log += "refined: ";
    const double seedLength = best.axis.length() *
                              static_cast<double>(best.runs.bodyTo - best.runs.bodyFrom) /
                              static_cast<double>(best.runs.steps) / ((scale.sx + scale.sy) / 2);
    if (refineAxis(lab, {paintLab[0], paintLab[1], paintLab[2]}, scale.toWork(middle), seedLength,
                   refined, log)) {
        Trial trial = tryAxis(full, scale.toFull(refined), balance, kRefinedPrior, log);
        if (trial.score > best.score) best = std::move(trial);
    }
}

// The band of a run, its colour from the middle of the run, away from its
// blurred edges.
Band bandOf(const Trial& trial, const Segment& s) {
    const Runs& runs = trial.runs;
    const double bodySteps = static_cast<double>(runs.bodyTo - runs.bodyFrom);
    Band b;
    // A ring on a cap's shoulder may lie before the first stretch of paint.
    b.from = (static_cast<double>(s.from) - static_cast<double>(runs.bodyFrom)) / bodySteps;
    b.to = (static_cast<double>(s.to) - static_cast<double>(runs.bodyFrom)) / bodySteps;
    const size_t w = s.to - s.from;
    const size_t a = s.from + w / kBandEdgeFraction,
                 z = std::max(a + 1, s.to - w / kBandEdgeFraction);
    Rgb sum{};
    for (size_t i = a; i < z; ++i)
        for (size_t c = 0; c < 3; ++c) sum[c] += trial.profile.steps[i][c];
    sum = scaled(sum, 1.0f / static_cast<float>(z - a));
    b.colour = labOf(scaled(sum, runs.exposure));
    Rgb relative{};
    for (size_t c = 0; c < 3; ++c) relative[c] = relativeTo(sum[c], runs.body[c]);
    b.relative = labOf(relative);
    b.contrast = deltaE(b.relative, labOf({kReferenceY, kReferenceY, kReferenceY}));
    if (runs.bodyDip && *runs.bodyDip >= kMirrorBody)
        if (const auto dip = dipOver(trial.profile, a, z)) b.dip = *dip / *runs.bodyDip;
    return b;
}

// How much alike each brightness step on the body is to the next one, in
// both directions: the correlation of neighbouring differences. A sharp
// photo's steps come and go from pixel to pixel; an enlarged or blurred
// photo's run on over several, so its pixels hold less detail than their
// count says.
double softnessOf(const cv::Mat& full, const BodyAxis& body) {
    const double length = body.length();
    if (length < 1) return 0;
    const double ux = (body.end.x - body.start.x) / length,
                 uy = (body.end.y - body.start.y) / length;
    const double along = std::max(1.0, length / kSoftnessSamples),
                 across = std::max(1.0, body.width / kSoftnessSamples);
    const auto luma = [&](int x, int y) {
        const auto& p = full.at<cv::Vec3b>(y, x);
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    };
    double ab = 0, aa = 0, bb = 0;
    for (double t = 0; t < length; t += along)
        for (double w = -kSoftnessWidth * body.width / 2; w <= kSoftnessWidth * body.width / 2;
             w += across) {
            const int x = static_cast<int>(std::lround(body.start.x + ux * t - uy * w));
            const int y = static_cast<int>(std::lround(body.start.y + uy * t + ux * w));
            if (x < 0 || y < 0 || x + 2 >= full.cols || y + 2 >= full.rows) continue;
            const double here = luma(x, y);
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                const double a = luma(x + dx, y + dy) - here,
                             b = luma(x + 2 * dx, y + 2 * dy) - luma(x + dx, y + dy);
                ab += a * b, aa += a * a, bb += b * b;
            }
        }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// The best trial as the analysis says it: the body from its first to its
// last stretch of paint, the chosen rings, the rivals best first, and
// every candidate.
void describe(const Trial& best, const cv::Mat& full, Analysis& result) {
    const int width = full.cols, height = full.rows;
    const Runs& runs = best.runs;
    const RingFit& rings = best.rings;
    const BodyAxis& axis = best.axis;
    result.bodyFound = true;
    const double steps = static_cast<double>(runs.steps);
    const double f0 = static_cast<double>(runs.bodyFrom) / steps,
                 f1 = static_cast<double>(runs.bodyTo) / steps;
    result.axis = axis;
    result.axis.start = {axis.start.x + (axis.end.x - axis.start.x) * f0,
                         axis.start.y + (axis.end.y - axis.start.y) * f0};
    result.axis.end = {axis.start.x + (axis.end.x - axis.start.x) * f1,
                       axis.start.y + (axis.end.y - axis.start.y) * f1};
    result.body = runs.paint();
    result.bodyKind = kindOf(result.body);
    size_t clipped = 0;
    for (size_t i = runs.bodyFrom; i < runs.bodyTo; ++i) clipped += best.profile.clipped[i] > 0.5f;
    result.clipped = static_cast<double>(clipped) /
                     static_cast<double>(std::max<size_t>(1, runs.bodyTo - runs.bodyFrom));
    // A close-up cut off at both ends shows no cap to read from; a ring at
    // the border could be one of the rings, cut.
    const double margin = kBorderMargin * std::min(width, height);
    const auto cut = [&](const Point& p) {
        return p.x < margin || p.y < margin || p.x > width - 1 - margin ||
               p.y > height - 1 - margin;
    };
    const bool startCut = cut(result.axis.start), endCut = cut(result.axis.end);
    result.endsInView = !(startCut && endCut);
    // The strip runs past both ends of the outline; paint to both of its
    // ends, with the photo going on beyond them, means the body's ends were
    // never seen: the outline stopped far short of the caps, or the surface
    // round the body was taken for its paint, and every ring's colour is
    // judged against it.
    const size_t trim = std::max<size_t>(1, runs.steps / kTrimFraction) + kPaintEndSlack;
    result.paintUnbounded =
        runs.bodyFrom <= trim && runs.bodyTo + trim >= runs.steps && !startCut && !endCut;
    result.softness = softnessOf(full, result.axis);
    char softness[32];
    std::snprintf(softness, sizeof softness, "softness %.2f; ", result.softness);
    result.log += softness;
    result.bandCount = static_cast<int>(rings.count);
    result.forwardEvidence = rings.fit.forward;
    result.patternFit = logistic(rings.score - kFitMidpoint);
    const double bodySteps = static_cast<double>(runs.bodyTo - runs.bodyFrom);
    for (size_t index : rings.fit.chosen)
        result.bands.push_back(bandOf(best, runs.candidates[index]));
    for (const auto& [count, fit] : rings.rivals) {
        Choice c;
        c.count = static_cast<int>(count);
        c.score = fit.score;
        c.forwardEvidence = fit.forward;
        for (size_t index : fit.chosen) c.bands.push_back(bandOf(best, runs.candidates[index]));
        result.choices.push_back(std::move(c));
    }
    std::stable_sort(result.choices.begin(), result.choices.end(),
                     [](const Choice& a, const Choice& b) { return a.score > b.score; });
    for (const Segment& s : runs.candidates) {
        Band b;
        b.from = (static_cast<double>(s.from) - static_cast<double>(runs.bodyFrom)) / bodySteps;
        b.to = (static_cast<double>(s.to) - static_cast<double>(runs.bodyFrom)) / bodySteps;
        b.contrast = s.contrast;
        result.candidates.push_back(b);
    }
    if (result.bands.size() < 3) result.trouble = Reason::NoRings;
}

} // namespace

Analysis analysePhoto(const RgbImage& image) {
    Analysis result;
    if (!isUsable(image)) {
        result.trouble = Reason::BadImage;
        return result;
    }
    // Step 1: the working copy, in L*a*b*, lightly blurred.
    const cv::Mat full = wrap(image);
    const double factor = std::max(1.0, std::max(image.width, image.height) / double{kWorkSide});
    cv::Mat work;
    if (factor > 1) {
        // Averaging whole blocks first is several times faster than one
        // step by a fraction, and the last small step hardly differs. A few
        // rows of each block are enough for its average (the copy is
        // blurred anyway): reading all of them cost more than the rest of
        // the reading.
        const int block = static_cast<int>(factor);
        const cv::Mat blocks = block >= 2 ? blockMeans(full, block) : full;
        cv::resize(blocks, work,
                   {std::max(1, static_cast<int>(std::lround(image.width / factor))),
                    std::max(1, static_cast<int>(std::lround(image.height / factor)))},
                   0, 0, cv::INTER_AREA);
    } else {
        work = full;
    }
    if (work.rows < kSmallestWork || work.cols < kSmallestWork) {
        result.trouble = Reason::NoBody;
        result.log = "too small; ";
        return result;
    }
    cv::Mat lab = toLab(work);
    cv::GaussianBlur(lab, lab, {0, 0}, kWorkBlur);
    const Scale scale{static_cast<double>(image.width) / work.cols,
                      static_cast<double>(image.height) / work.rows};

    // Step 2: the light's cast, from the paper.
    const std::vector<Cluster> clusters = clusterEdges(lab);
    const Rgb balance = paperBalance(clusters, result.log);

    // Step 3: every guess at the body followed through its strip and rings;
    // the best fit wins.
    std::vector<Trial> trials;
    // The guesses shown while the search may stop early come back in the
    // list it returns: each axis is followed once.
    std::vector<BodyAxis> tried;
    double longest = 0;
    const auto follow = [&](const BodyCandidate& body) {
        const auto same = [](const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; };
        if (std::any_of(tried.begin(), tried.end(), [&](const BodyAxis& a) {
                return same(a.start, body.axis.start) && same(a.end, body.axis.end) &&
                       a.width == body.axis.width;
            }))
            return;
        tried.push_back(body.axis);
        const BodyAxis axis = scale.toFull(body.axis);
        if (axis.length() < kShortestAxis) return;
        result.log += body.how + ": ";
        trials.push_back(tryAxis(full, axis, balance, body.score, result.log));
        if (trials.back().rings.count > 0) longest = std::max(longest, bodyPixels(trials.back()));
    };
    // A body the edges' guesses found clearly needs no other guess: on a
    // plain background that is most photos, and the other guesses cost
    // more than the rest of the reading.
    const auto clearlyFound = [&](const std::vector<BodyCandidate>& first) {
        for (const BodyCandidate& body : first) follow(body);
        return std::any_of(trials.begin(), trials.end(), [](const Trial& t) {
            return t.rings.count == 4 && t.rings.score >= kClearBody;
        });
    };
    const std::vector<BodyCandidate> bodies =
        findBodies(lab, work, clusters, result.log, clearlyFound);
    for (const BodyCandidate& body : bodies) follow(body);
    // A pale body and its shadow can be one blob, its middle on the body's
    // edge, where the paper and the shadow wash the rings out. Where no
    // guess found rings, each is tried again as the narrower half either
    // side of its middle.
    if (std::none_of(trials.begin(), trials.end(),
                     [](const Trial& t) { return t.rings.count > 0; }))
        for (const BodyCandidate& body : bodies) {
            if (body.axis.length() <= 0) continue;
            for (const double shift : kShiftsAcross) {
                BodyCandidate moved = body;
                moved.axis = body.axis.movedAcross(shift);
                moved.axis.width = body.axis.width * kShiftedWidth;
                moved.score += kShiftedPrior;
                moved.how += shift > 0 ? "+" : "-";
                follow(moved);
            }
        }
    Trial best;
    for (Trial& trial : trials) {
        if (trial.rings.count > 0)
            trial.score += kShorterBody * std::log(std::max(1.0, bodyPixels(trial)) / longest);
        if (trial.score > best.score) best = std::move(trial);
    }

    // Step 4: the body found again from its paint.
    if (best.rings.count > 0) refine(full, lab, scale, balance, best, result.log);
    if (best.rings.count == 0) {
        result.trouble = Reason::NoBody;
        return result;
    }

    // Step 5: the body, its rings and their rivals as the decision needs them.
    describe(best, full, result);
    return result;
}

} // namespace ohmara::photo
