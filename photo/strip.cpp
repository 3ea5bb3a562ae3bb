// SPDX-License-Identifier: MIT
#include "photo/strip.h"

#include "photo/tuning.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ohmara::photo {

namespace {

// The body's paint: the colour most steps are close to.
Rgb bodyColour(const std::vector<Rgb>& linear, const std::vector<Lab>& lab, size_t from,
               size_t to) {
    const size_t bestIndex = from + commonest(lab.data() + from, to - from, kBodyPaintDelta);
    Rgb sum{};
    float n = 0;
    for (size_t j = from; j < to; ++j)
        if (deltaE(lab[bestIndex], lab[j]) < kBodyPaintDelta) {
            for (size_t c = 0; c < 3; ++c) sum[c] += linear[j][c];
            n += 1;
        }
    return scaled(sum, 1 / n);
}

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
    // A cut that already costs more than the best way to j can never be
    // the best way to any later step (the squared error of a segment only
    // grows as it is split less), so it is dropped: the same cuts, in far
    // fewer steps than trying every pair.
    std::vector<size_t> alive{0};
    std::vector<double> reach;
    for (size_t j = 1; j <= n; ++j) {
        best[j] = std::numeric_limits<double>::max();
        reach.resize(alive.size());
        for (size_t k = 0; k < alive.size(); ++k) {
            reach[k] = best[alive[k]] + cost(alive[k], j);
            if (reach[k] + penalty < best[j]) best[j] = reach[k] + penalty, cut[j] = alive[k];
        }
        size_t kept = 0;
        for (size_t k = 0; k < alive.size(); ++k)
            if (reach[k] <= best[j]) alive[kept++] = alive[k];
        alive.resize(kept);
        alive.push_back(j);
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

} // namespace

Profile sampleStrip(const cv::Mat& full, const BodyAxis& axis) {
    const double len = axis.length();
    const int steps = std::clamp(static_cast<int>(len), kMinSteps, kMaxSteps);
    const int sub = std::clamp(static_cast<int>(std::ceil(len / steps)), 1, kMaxSubsamples);
    // The axis's direction once, not per point (as BodyAxis::outline does):
    // this is the reading's hottest loop, and a method per point cost the
    // back-lit stage 0.49 -> 0.52 of decoding.
    const double ux = (axis.end.x - axis.start.x) / len, uy = (axis.end.y - axis.start.y) / len;
    cv::Mat mapX(kAcross, steps * sub, CV_32F), mapY(kAcross, steps * sub, CV_32F);
    for (int j = 0; j < kAcross; ++j) {
        const double s = (-kAcrossHalf + 2 * kAcrossHalf * j / (kAcross - 1)) * axis.width;
        for (int i = 0; i < steps * sub; ++i) {
            const double t = (i + 0.5) / (steps * sub) * len;
            mapX.at<float>(j, i) = static_cast<float>(axis.start.x + ux * t - uy * s);
            mapY.at<float>(j, i) = static_cast<float>(axis.start.y + uy * t + ux * s);
        }
    }
    cv::Mat strip;
    cv::remap(full, strip, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    Profile profile;
    profile.clipped.assign(static_cast<size_t>(steps), 0);
    profile.dip.resize(static_cast<size_t>(steps));
    for (int j = 0; j < strip.rows; ++j)
        for (int i = 0; i < strip.cols; ++i) {
            const auto& p = strip.at<cv::Vec3b>(j, i);
            if (std::max({p[0], p[1], p[2]}) >= kClippedLevel)
                profile.clipped[static_cast<size_t>(i / sub)] +=
                    1.0f / static_cast<float>(kAcross * sub);
        }
    const auto& table = linearTable();
    cv::Mat linear(strip.size(), CV_32FC3);
    for (int j = 0; j < strip.rows; ++j)
        for (int i = 0; i < strip.cols; ++i) {
            const auto& p = strip.at<cv::Vec3b>(j, i);
            linear.at<cv::Vec3f>(j, i) = {table[p[0]], table[p[1]], table[p[2]]};
        }
    cv::Mat averaged;
    cv::resize(linear, averaged, {steps, kAcross}, 0, 0, cv::INTER_AREA);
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
        profile.dip[static_cast<size_t>(i)] =
            luminance(column[1]) / std::max(1e-6f, luminance(column[kAcross / 2]));
        Rgb sum{};
        const int from = kDropDark, to = kAcross - kDropBright;
        for (int j = from; j < to; ++j)
            for (size_t c = 0; c < 3; ++c) sum[c] += column[static_cast<size_t>(j)][c];
        profile.steps[static_cast<size_t>(i)] = scaled(sum, 1.0f / static_cast<float>(to - from));
    }
    return profile;
}

namespace {

// The body's paint and exposure, and every step with the body as white. A
// dim photo is brightened first, so that one colour difference means the
// same in any exposure.
void seeAgainstBody(const Profile& profile, size_t from, size_t to, Runs& runs) {
    const size_t n = profile.steps.size();
    std::vector<float> lum;
    for (size_t i = from; i < to; ++i) lum.push_back(luminance(profile.steps[i]));
    std::nth_element(lum.begin(), lum.begin() + static_cast<std::ptrdiff_t>(lum.size() / 2),
                     lum.end());
    const float gain = kReferenceY / std::max(1e-4f, lum[lum.size() / 2]);
    std::vector<Lab> exposed(n);
    for (size_t i = 0; i < n; ++i) exposed[i] = labOf(scaled(profile.steps[i], gain));
    runs.body = bodyColour(profile.steps, exposed, from, to);
    runs.exposure = kReferenceY / std::max(1e-5f, luminance(runs.body));
    runs.relative.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Rgb r{};
        for (size_t c = 0; c < 3; ++c) r[c] = relativeTo(profile.steps[i][c], runs.body[c]);
        runs.relative[i] = labOf(r);
    }
}

// The steps cut into runs of even colour, each with its difference from
// the body's paint.
std::vector<Segment> cutIntoRuns(const std::vector<Lab>& relative, size_t from, size_t to,
                                 double minBand, const Lab& white) {
    // Noise between neighbouring steps sets the price of a cut.
    std::vector<double> diffs;
    for (size_t i = from + 1; i < to; ++i) {
        const double d = deltaE(relative[i], relative[i - 1]);
        diffs.push_back(d * d);
    }
    std::nth_element(diffs.begin(), diffs.begin() + static_cast<std::ptrdiff_t>(diffs.size() / 2),
                     diffs.end());
    const double noise = std::max(1.0, diffs[diffs.size() / 2]);
    // A cut must pay for itself: well above the noise, and worth a faint
    // band's step over the shortest band.
    const double penalty = std::max(kCutNoise * noise, kFaintBand * kFaintBand * minBand / 4);
    std::vector<Segment> segments = segmentProfile(relative, from, to, penalty);
    for (auto& s : segments) {
        s.contrast = deltaE(s.mean, white);
        const float l = (s.mean[0] - white[0]) * kShadeWeight, a = s.mean[1] - white[1],
                    b = s.mean[2] - white[2];
        s.shade = std::sqrt(l * l + a * a + b * b);
    }
    return segments;
}

// A band has body paint on both sides: what lies beyond the first and last
// stretch of body is the shaded end of a cap, a lead or the background.
// Sets where the body starts and ends; returns the runs between.
std::vector<Segment> withinBody(const std::vector<Segment>& segments, double minBand, Runs& runs) {
    size_t firstBody = segments.size(), lastBody = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        const auto& s = segments[i];
        if (s.shade >= kBodyContrast || static_cast<double>(s.to - s.from) < kBodyStretch * minBand)
            continue;
        firstBody = std::min(firstBody, i);
        lastBody = i;
    }
    if (firstBody >= lastBody) return {};
    runs.bodyFrom = segments[firstBody].from;
    runs.bodyTo = segments[lastBody].to;
    return std::vector<Segment>(segments.begin() + static_cast<std::ptrdiff_t>(firstBody) + 1,
                                segments.begin() + static_cast<std::ptrdiff_t>(lastBody));
}

// On the caps' shoulders, past the last stretch of paint or within kCap of
// it, a run whose colour (not its shade) differs from the paint may be a
// tolerance ring.
std::vector<Segment> onTheShoulders(const std::vector<Segment>& all, const Runs& runs,
                                    double minBand) {
    std::vector<Segment> found;
    const double length = static_cast<double>(runs.bodyTo - runs.bodyFrom);
    const double inFrom = static_cast<double>(runs.bodyFrom) + kCap * length,
                 inTo = static_cast<double>(runs.bodyTo) - kCap * length,
                 outFrom = static_cast<double>(runs.bodyFrom) - kCapReach * length,
                 outTo = static_cast<double>(runs.bodyTo) + kCapReach * length;
    for (const Segment& s : all) {
        const double centre = (static_cast<double>(s.from) + static_cast<double>(s.to)) / 2;
        const bool shoulder =
            (centre >= outFrom && centre < inFrom) || (centre > inTo && centre <= outTo);
        if (shoulder && length > 0 && s.shade >= kCapRingShade &&
            static_cast<double>(s.to - s.from) >= kSliver * minBand &&
            static_cast<double>(s.to - s.from) <= kCapRingWidest * length)
            found.push_back(s);
    }
    return found;
}

// The runs that may be rings: they differ from the body, neighbours of one
// colour joined (a band cut in two by its blurred edge), no slivers, none
// on the caps, the strongest few.
std::vector<Segment> possibleRings(const std::vector<Segment>& segments, const Runs& runs,
                                   double minBand, const Lab& white, double& blurredEdges) {
    std::vector<Segment> bands;
    for (const auto& s : segments) {
        if (s.contrast < kBandContrast || s.shade < kBodyContrast) continue;
        if (!bands.empty() && bands.back().to == s.from &&
            deltaE(bands.back().mean, s.mean) < kJoinDelta) {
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
    // A band's blurred edge is paint and band mixed: a run touching a
    // stronger one, its colour between the paint's and that run's, is part
    // of it, not a ring. Left as a candidate, it made every choice pay for
    // a strong run unexplained: a large ring, close up, lost to a patch of
    // its own body. A wide blend still costs a little: it is also what a
    // strip drawn askew across the rings shows.
    const auto edgeOf = [&](const Segment& s, const Segment& n) {
        if (n.contrast <= s.contrast) return false;
        double along = 0, length = 0;
        for (size_t c = 0; c < 3; ++c) {
            const double d = n.mean[c] - white[c];
            along += (s.mean[c] - white[c]) * d;
            length += d * d;
        }
        const double t = along / std::max(1e-6, length);
        if (t <= 0 || t >= 1) return false;
        double off = 0;
        for (size_t c = 0; c < 3; ++c) {
            const double d = s.mean[c] - white[c] - t * (n.mean[c] - white[c]);
            off += d * d;
        }
        return std::sqrt(off) < kEdgeBlend;
    };
    const auto touch = [&](size_t i) { return bands[i].to == bands[i + 1].from; };
    // On a short strip a blend is as wide as a ring, and two rings may
    // touch: there every run stays a candidate.
    std::vector<bool> edge(bands.size(), false);
    for (size_t i = 0; i < bands.size() && runs.steps >= kEdgeMinSteps; ++i)
        edge[i] = (i > 0 && touch(i - 1) && edgeOf(bands[i], bands[i - 1])) ||
                  (i + 1 < bands.size() && touch(i) && edgeOf(bands[i], bands[i + 1]));
    size_t kept = 0;
    for (size_t i = 0; i < bands.size(); ++i) {
        if (!edge[i]) {
            bands[kept++] = bands[i];
            continue;
        }
        if (static_cast<double>(bands[i].to - bands[i].from) >= kSliver * minBand)
            blurredEdges += ringStrength(bands[i].contrast);
    }
    bands.resize(kept);
    // Slivers are edges, not bands; and no ring sits on the very end of a
    // cap, where the body curves away into shadow and highlight.
    const double bodyLength = static_cast<double>(runs.bodyTo - runs.bodyFrom);
    const double capFrom = static_cast<double>(runs.bodyFrom) + kCap * bodyLength;
    const double capTo = static_cast<double>(runs.bodyTo) - kCap * bodyLength;
    bands.erase(std::remove_if(bands.begin(), bands.end(),
                               [&](const Segment& s) {
                                   const double centre =
                                       (static_cast<double>(s.from) + static_cast<double>(s.to)) /
                                       2;
                                   return static_cast<double>(s.to - s.from) < kSliver * minBand ||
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
    return bands;
}

} // namespace

Runs findRuns(const Profile& profile, std::string& log) {
    Runs runs;
    const size_t n = profile.steps.size();
    runs.steps = n;
    const size_t trim = std::max<size_t>(1, n / kTrimFraction);
    const size_t from = trim, to = n - trim;
    // Step 1: the body's paint, and every step seen against it.
    seeAgainstBody(profile, from, to, runs);
    const Lab white = labOf({kReferenceY, kReferenceY, kReferenceY});
    // Step 2: runs of even colour, the body's from the first to the last
    // stretch of paint.
    const double minBand = std::max(2.0, static_cast<double>(n) * kMinBandShare);
    const std::vector<Segment> all = cutIntoRuns(runs.relative, from, to, minBand, white);
    const std::vector<Segment> segments = withinBody(all, minBand, runs);
    // Step 3: the runs that may be rings, and those that may be a tolerance
    // ring on a cap's shoulder.
    runs.capCandidates = onTheShoulders(all, runs, minBand);
    runs.candidates = possibleRings(segments, runs, minBand, white, runs.blurredEdges);
    runs.bodyDip = dipOver(profile, runs.bodyFrom, runs.bodyTo);
    char seg[64];
    std::snprintf(seg, sizeof seg, "body %zu-%zu of %zu [", runs.bodyFrom, runs.bodyTo, n);
    log += seg;
    for (const auto& b : segments) {
        std::snprintf(seg, sizeof seg, "%zu-%zu:%.0f ", b.from, b.to,
                      static_cast<double>(b.contrast));
        log += seg;
    }
    log += "] ";
    return runs;
}

std::optional<float> dipOver(const Profile& profile, size_t from, size_t to) {
    to = std::min(to, profile.dip.size());
    if (from >= to) return std::nullopt;
    std::vector<float> d(profile.dip.begin() + static_cast<std::ptrdiff_t>(from),
                         profile.dip.begin() + static_cast<std::ptrdiff_t>(to));
    std::nth_element(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(d.size() / 2), d.end());
    return d[d.size() / 2];
}

double ringStrength(float contrast) { return std::log1p(contrast / kStrengthUnit); }

Lab Runs::paint() const { return labOf(scaled(body, exposure)); }

void describeRuns(const Runs& runs, std::string& log) {
    char text[160];
    const Lab body = runs.paint();
    std::snprintf(text, sizeof text, "%zu candidates, body L%.0f a%.0f b%.0f x%.1f; ",
                  runs.candidates.size(), static_cast<double>(body[0]),
                  static_cast<double>(body[1]), static_cast<double>(body[2]),
                  static_cast<double>(runs.exposure));
    log += text;
}

} // namespace ohmara::photo
