// SPDX-License-Identifier: MIT
#include "photo/rings.h"

#include "photo/tuning.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace ohmara::photo {

namespace {

double sq(double v) { return v * v; }

double logAdd(double a, double b) {
    // Taking the larger term out keeps one exponential at 1. With both scores far below zero,
    // plain exp() would underflow to 0 and the log would give minus infinity.
    const double m = std::max(a, b);
    return m + std::log(std::exp(a - m) + std::exp(b - m));
}

} // namespace

// Zero is the best score and each misfit subtracts a squared penalty. Gaps of 10, 10 and 20 give
// an even mean of 10 and a last gap twice as wide. Gaps must be above zero, since their logarithm
// is taken.
double spacingScore(const std::vector<double>& gaps) {
    if (gaps.empty()) return 0;
    const size_t even = gaps.size() - 1;
    double meanEven = 0;
    for (size_t i = 0; i < even; ++i) meanEven += gaps[i];
    // A lone gap has no even gaps to be compared with, and the division below would be by zero.
    if (even == 0) return 0;
    meanEven /= static_cast<double>(even);
    double score = 0;
    for (size_t i = 0; i < even; ++i) score -= sq(std::log(gaps[i] / meanEven) / kEvenSpread);
    const double wide = gaps.back() / meanEven;
    if (wide < kWideGapMin) score -= sq((kWideGapMin - wide) / kWideGapMinSoftness);
    if (wide > kWideGapMax) score -= sq((wide - kWideGapMax) / kWideGapMaxSoftness);
    return score;
}

// The best two choices of `count` bands, best first.
std::pair<Fit, Fit> fitPattern(const std::vector<Segment>& bands, size_t count, double bodySteps) {
    Fit best, second;
    const size_t m = bands.size();
    if (m < count) return {best, second};
    std::vector<size_t> pick(count);
    std::iota(pick.begin(), pick.end(), 0);
    const auto strength = [](const Segment& s) { return ringStrength(s.contrast); };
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
        if (count == 3) spacing = -sq(std::log(gaps[0] / gaps[1]) / kEvenSpread);
        const double span = (centre.back() - centre.front()) / bodySteps;
        double score = kChosenWeight * chosen - kLeftOutWeight * (total - chosen) + spacing;
        // Rings are alike in width and not slivers of the body.
        double narrow = 1e18, wide = 0;
        for (size_t i = 0; i < count; ++i) {
            const double w = static_cast<double>(bands[pick[i]].to - bands[pick[i]].from);
            narrow = std::min(narrow, w), wide = std::max(wide, w);
        }
        if (wide > kWidthRatio * narrow)
            score -= sq(std::log(wide / narrow / kWidthRatio) / kWidthRatioSoftness);
        if (narrow < kNarrowest * bodySteps)
            score -= sq((kNarrowest * bodySteps - narrow) / (kNarrowestSoftness * bodySteps));
        if (span < kSpanMin) score -= sq((kSpanMin - span) / kSpanMinSoftness);
        if (span > kSpanMax) score -= sq((span - kSpanMax) / kSpanMaxSoftness);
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

namespace {

// What the blurred edges set aside cost every choice of rings alike: they
// weigh one guess at the body against another, not one choice against the
// next.
double blurCost(double blurredEdges) { return kLeftOutWeight * kBlurredEdgeWeight * blurredEdges; }

// The choices of every ring count among `bands`, their score priors
// included.
RingFit fitCounts(const std::vector<Segment>& bands, double bodySteps, bool blue,
                  double blurredEdges, std::string& log) {
    RingFit rings;
    // Four rings are the common case; the others must earn their place. A
    // blue body is metal film, where five rings are the rule.
    const double fivePrior = blue ? kFivePriorBlue : kFivePrior;
    const std::array<std::pair<size_t, double>, 4> patterns{
        {{4, 0.0}, {5, fivePrior}, {3, kThreePrior}, {6, kSixPrior}}};
    char text[160];
    const double blur = blurCost(blurredEdges);
    for (const auto& [count, prior] : patterns) {
        auto [fit, second] = fitPattern(bands, count, bodySteps);
        if (fit.chosen.empty()) continue;
        const double score = fit.score + prior - blur;
        fit.score = score;
        rings.rivals.emplace_back(count, fit);
        if (!second.chosen.empty() && count == 4) {
            second.score += prior - blur;
            rings.rivals.emplace_back(count, second);
        }
        std::snprintf(text, sizeof text, "%zu rings: %.2f; ", count, score);
        log += text;
        if (score > rings.score) {
            rings.score = score;
            rings.fit = fit;
            rings.count = count;
        }
    }
    return rings;
}

} // namespace

RingFit fitRings(Runs& runs, std::string& log) {
    const bool blue = kindOf(runs.paint()) == BodyKind::Blue;
    const double bodySteps = static_cast<double>(runs.bodyTo - runs.bodyFrom);
    RingFit rings = fitCounts(runs.candidates, bodySteps, blue, runs.blurredEdges, log);
    // Three rings found: the tolerance ring may sit on a cap's shoulder,
    // faint against its shade. A run there that completes the pattern as
    // its first or last ring joins the candidates.
    if (rings.count != 3) return rings;
    for (const Segment& cap : runs.capCandidates) {
        std::vector<Segment> more = runs.candidates;
        const auto at =
            std::lower_bound(more.begin(), more.end(), cap,
                             [](const Segment& a, const Segment& b) { return a.from < b.from; });
        const size_t index = static_cast<size_t>(at - more.begin());
        more.insert(at, cap);
        const Fit fit = fitPattern(more, 4, bodySteps).first;
        if (fit.chosen.empty() || (fit.chosen.front() != index && fit.chosen.back() != index) ||
            fit.score + kCapRingPrior - blurCost(runs.blurredEdges) <= rings.score)
            continue;
        log += "cap ring; ";
        runs.candidates = std::move(more);
        return fitCounts(runs.candidates, bodySteps, blue, runs.blurredEdges, log);
    }
    return rings;
}

} // namespace ohmara::photo
