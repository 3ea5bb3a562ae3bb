// SPDX-License-Identifier: MIT
// Naming a band's colour: a Gaussian per colour and body kind over the
// band's colour and its difference from the body, from prototypes derived
// from labelled photos (photo/colourprototypes.inc says from which).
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
    double logDeterminant;            // of the covariance
};

#include "photo/colourprototypes.inc"

double quadratic(const Prototype& p, const std::array<double, 6>& f) {
    std::array<double, 6> d{};
    for (size_t i = 0; i < 6; ++i) d[i] = f[i] - p.mean[i];
    double q = 0;
    size_t k = 0;
    for (size_t i = 0; i < 6; ++i)
        for (size_t j = i; j < 6; ++j, ++k) q += (i == j ? 1 : 2) * d[i] * p.precision[k] * d[j];
    return q;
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

ColourOdds classifyBand(const Band& band, BodyKind kind) {
    const auto f = bandFeatures(band);
    std::array<double, kColourCount> logLikelihood;
    logLikelihood.fill(-1e9);
    bool any = false;
    for (const Prototype& p : kPrototypes) {
        if (p.kind != kind) continue;
        any = true;
        const double ll = -0.5 * (quadratic(p, f) + p.logDeterminant);
        auto& slot = logLikelihood[static_cast<size_t>(p.colour)];
        slot = std::max(slot, ll);
    }
    // A body kind without prototypes borrows the other's.
    if (!any) {
        const BodyKind other = kind == BodyKind::Beige ? BodyKind::Blue : BodyKind::Beige;
        for (const Prototype& p : kPrototypes) {
            if (p.kind != other) continue;
            const double ll = -0.5 * (quadratic(p, f) + p.logDeterminant);
            auto& slot = logLikelihood[static_cast<size_t>(p.colour)];
            slot = std::max(slot, ll);
        }
    }
    ColourOdds odds{};
    const double top = *std::max_element(logLikelihood.begin(), logLikelihood.end());
    double sum = 0;
    for (size_t c = 0; c < kColourCount; ++c) {
        // Tempered, so that the odds match how often the reader is right,
        // and floored: no colour is ever ruled out by its paint alone.
        odds[c] = std::exp((logLikelihood[c] - top) / kTemperature) + kFloor;
        sum += odds[c];
    }
    for (auto& o : odds) o /= sum;
    // Gold and silver are metal: they mirror the light and the scene, so at
    // some angles either looks like the other, whatever the paint model says.
    auto& gold = odds[static_cast<size_t>(Colour::Gold)];
    auto& silver = odds[static_cast<size_t>(Colour::Silver)];
    const double g = gold, s = silver;
    gold = g + kMetalLookAlike * s;
    silver = s + kMetalLookAlike * g;
    sum = 1 + kMetalLookAlike * (g + s);
    for (auto& o : odds) o /= sum;
    // Paints that cameras render alike keep part of each other's odds, so
    // that the code's rules and the spacing decide between them: a camera
    // may render violet deep indigo, silver grey, pale yellow gold, brown
    // and red orange.
    ColourOdds shared = odds;
    for (const auto& group : kLookAlikes)
        for (const Colour a : group)
            for (const Colour b : group)
                if (a != b && a != Colour::Black && b != Colour::Black)
                    shared[static_cast<size_t>(a)] += kLookAlike * odds[static_cast<size_t>(b)];
    sum = 0;
    for (double o : shared) sum += o;
    for (auto& o : shared) o /= sum;
    return shared;
}

} // namespace ohmara::photo
