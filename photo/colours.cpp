// SPDX-License-Identifier: MIT
// Naming a band's colour: a logistic model per body kind over the band's
// colour and its colour against the body (photo/colourmodel.inc says from
// which photos). It draws the borders between colours, so a camera that
// shifts every paint a little still lands on the right side of most; a
// Gaussian per colour (photo/colourprototypes.inc) still says how unlike
// any colour of the development photos a band is.
// Judging a colour against the body matters more than its absolute value:
// the light and the camera shift both alike.
#include "photo/pipeline.h"
#include "photo/tuning.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ohmara::photo {

namespace {

struct Prototype {
    Colour colour;
    BodyKind kind;
    int count;                        // bands it was derived from
    std::array<double, 6> mean;       // bandFeatures
    std::array<double, 21> precision; // inverse covariance, upper triangle by rows
};

#include "photo/colourprototypes.inc"

constexpr std::size_t kTerms = 28; // 1, six features, their 21 products

// Log-odds fitted on one feature of the band, standardised: intercept +
// slope times (x - mean) / scale. A slope of 0 leaves the choice to the
// colour model's weights.
struct OneFeature {
    double mean, scale, intercept, slope;
    bool fitted() const { return slope != 0; }
    double at(double x) const { return intercept + slope * (x - mean) / scale; }
};

// Two paints that cameras render in hues apart from their own, told apart
// by what the cameras agree on: which of them is the lighter (red, orange,
// yellow), or which has colour at all (black and grey against green, black
// against brown). The log-odds are the second's against the first, by the
// band's exposed lightness, its chroma against the body or its own
// (pairShare).
enum class SplitBy { Lightness, Chroma, OwnChroma };
struct PairSplit {
    Colour first, second;
    SplitBy by;
    OneFeature logOdds;
};

struct ColourModel {
    BodyKind kind;
    std::array<double, 6> mean, scale;
    std::array<std::array<double, kTerms>, kColourCount> weights;
    std::array<PairSplit, 5> splits;
    // Metal against paint by the band's dip (Band::dip), which cameras agree
    // on whatever they make of the colours: the log likelihood ratio of gold
    // or silver.
    OneFeature mirror;
};

#include "photo/colourmodel.inc"

const ColourModel& modelFor(BodyKind kind) {
    for (const ColourModel& m : kColourModels)
        if (m.kind == kind) return m;
    return kColourModels[0];
}

std::array<double, kTerms> termsOf(const ColourModel& m, const std::array<double, 6>& f) {
    std::array<double, 6> z{};
    for (size_t i = 0; i < 6; ++i) z[i] = (f[i] - m.mean[i]) / m.scale[i];
    std::array<double, kTerms> t{};
    size_t k = 0;
    t[k++] = 1;
    for (size_t i = 0; i < 6; ++i) t[k++] = z[i];
    for (size_t i = 0; i < 6; ++i)
        for (size_t j = i; j < 6; ++j) t[k++] = z[i] * z[j];
    return t;
}

double quadratic(const Prototype& p, const std::array<double, 6>& f) {
    std::array<double, 6> d{};
    for (size_t i = 0; i < 6; ++i) d[i] = f[i] - p.mean[i];
    double q = 0;
    size_t k = 0;
    for (size_t i = 0; i < 6; ++i)
        for (size_t j = i; j < 6; ++j, ++k) q += (i == j ? 1 : 2) * d[i] * p.precision[k] * d[j];
    return q;
}

double splitFeature(const Band& band, SplitBy by) {
    switch (by) {
    case SplitBy::Lightness:
        return band.colour[0];
    // A camera's colour cast tints a grey ring, but tints the body as much.
    case SplitBy::Chroma:
        return std::hypot(band.relative[1], band.relative[2]);
    // Brown, though, is the beige body's own hue, darker: against the body
    // it looks as grey as black does, and only its own chroma tells the two
    // apart.
    case SplitBy::OwnChroma:
        return std::hypot(band.colour[1], band.colour[2]);
    }
    return 0;
}

} // namespace

std::array<double, 6> bandFeatures(const Band& band) {
    return {band.relative[0], band.relative[1], band.relative[2],
            band.colour[0],   band.colour[1],   band.colour[2]};
}

double bandStrangeness(const Band& band, BodyKind kind) {
    const auto f = bandFeatures(band);
    double least = std::numeric_limits<double>::max();
    bool any = false;
    for (const Prototype& p : kPrototypes)
        if (p.kind == kind) least = std::min(least, quadratic(p, f)), any = true;
    if (!any)
        for (const Prototype& p : kPrototypes) least = std::min(least, quadratic(p, f));
    return least;
}

double pairShare(double byWeights, double splitLogit) {
    const double weights = std::log(byWeights / (1 - byWeights));
    if ((weights < 0) == (splitLogit < 0)) return byWeights;
    const double logit = std::clamp(weights + splitLogit, -std::abs(weights), std::abs(weights));
    return 1 / (1 + std::exp(-logit));
}

ColourOdds classifyBand(const Band& band, BodyKind kind) {
    const ColourModel& model = modelFor(kind);
    const auto terms = termsOf(model, bandFeatures(band));
    std::array<double, kColourCount> logit{};
    for (size_t c = 0; c < kColourCount; ++c)
        for (size_t k = 0; k < kTerms; ++k) logit[c] += model.weights[c][k] * terms[k];
    ColourOdds odds{};
    const double top = *std::max_element(logit.begin(), logit.end());
    double sum = 0;
    for (size_t c = 0; c < kColourCount; ++c) {
        // Floored: no colour is ever ruled out by its paint alone.
        odds[c] = std::exp(logit[c] - top) + kModelFloor;
        sum += odds[c];
    }
    for (auto& o : odds) o /= sum;
    for (const PairSplit& split : model.splits) {
        // Chroma against a body of another paint means another thing: a
        // model standing in for the body's kind splits by the band's own
        // lightness and chroma alone.
        if (!split.logOdds.fitted() || (split.by == SplitBy::Chroma && model.kind != kind))
            continue;
        auto& first = odds[static_cast<size_t>(split.first)];
        auto& second = odds[static_cast<size_t>(split.second)];
        const double both = first + second;
        second = both * pairShare(second / both, split.logOdds.at(splitFeature(band, split.by)));
        first = both - second;
    }
    auto& gold = odds[static_cast<size_t>(Colour::Gold)];
    auto& silver = odds[static_cast<size_t>(Colour::Silver)];
    // A camera that renders gold yellow or brown still shows it mirroring,
    // which no paint does: the band's dip weighs metal against paint.
    if (model.mirror.fitted() && band.dip) {
        const double ratio =
            std::exp(std::clamp(model.mirror.at(*band.dip), -kMirrorCap, kMirrorCap));
        const double metals = gold + silver;
        gold *= ratio;
        silver *= ratio;
        const double total = 1 - metals + gold + silver;
        for (auto& o : odds) o /= total;
    }
    // Gold and silver are metal: they mirror the light and the scene, so at
    // some angles either looks like the other, whatever the paint model says.
    const double g = gold, s = silver;
    gold = g + kMetalLookAlike * s;
    silver = s + kMetalLookAlike * g;
    sum = 1 + kMetalLookAlike * (g + s);
    for (auto& o : odds) o /= sum;
    // Paints that cameras render alike keep part of each other's odds, so
    // that the code's rules and the spacing decide between them: a camera
    // may render violet deep indigo, silver grey, pale yellow gold, brown
    // and red orange, green teal.
    ColourOdds shared = odds;
    for (const auto& [a, b] : kLookAlikes) {
        shared[static_cast<size_t>(a)] += kLookAlike * odds[static_cast<size_t>(b)];
        shared[static_cast<size_t>(b)] += kLookAlike * odds[static_cast<size_t>(a)];
    }
    // Between grey and blue is where another camera's teal green lies.
    shared[static_cast<size_t>(Colour::Green)] +=
        kTealGreen * 2 *
        std::min(odds[static_cast<size_t>(Colour::Grey)], odds[static_cast<size_t>(Colour::Blue)]);
    sum = 0;
    for (double o : shared) sum += o;
    for (auto& o : shared) o /= sum;
    return shared;
}

} // namespace ohmara::photo
