// SPDX-License-Identifier: MIT
#include "photo/priors.h"

#include "core/readingdetails.h"
#include "photo/colourspace.h"
#include "photo/tuning.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ohmara::photo {

namespace {

// How likely a code is before the photo is seen, relative to the commonest.
// The significand's series comes from the core's rules.
const std::array<double, 100>& significandPrior() {
    static const std::array<double, 100> prior = [] {
        std::array<double, 100> p{};
        for (std::int32_t first = 0; first < 10; ++first)
            for (std::int32_t second = 0; second < 10; ++second) {
                const auto d = describeReading(first, second, 2, Colour::Gold, '.');
                double w = d.series == Series::E6    ? kPriorE6
                           : d.series == Series::E12 ? kPriorE12
                           : d.series == Series::E24 ? kPriorE24
                                                     : kPriorOffSeries;
                if (first == 0) w *= kPriorLeadingZero;
                p[static_cast<size_t>(first * 10 + second)] = w;
            }
        return p;
    }();
    return prior;
}

template <std::size_t N>
double weightOf(Colour c, const std::array<ColourWeight, N>& table, double other) {
    for (const ColourWeight& w : table)
        if (w.colour == c) return w.weight;
    return other;
}

double multiplierPrior(Colour c) { return weightOf(c, kMultiplierPriors, kOtherMultiplier); }

double tolerancePrior(Colour c) { return weightOf(c, kTolerancePriors, kOtherTolerance); }

// A ring unlike every colour the model was fitted on lies where the
// model's borders mean little, and its odds there are overconfident (on the
// camera left out, a first camera's orange reads red at 0.99): the further
// out, the flatter its odds, raised to the strange-ring limit over its
// strangeness. Such a ring keeps any answer unsure in any case, so no
// confident answer changes, and a familiar camera's rings are seldom so
// strange.
ColourOdds ownOdds(const Band& band, BodyKind kind) {
    ColourOdds odds = classifyBand(band, kind);
    const double strangeness = bandStrangeness(band, kind);
    if (strangeness <= kStrangeRing) return odds;
    const double power = kStrangeRing / strangeness;
    double sum = 0;
    for (double& o : odds) sum += o = std::pow(o, power);
    for (double& o : odds) o /= sum;
    return odds;
}

std::vector<Colour> offered(Ring ring) {
    std::vector<Colour> colours;
    for (const auto& code : kColourCodes)
        if (offers(ring, code.colour)) colours.push_back(code.colour);
    return colours;
}

} // namespace

double samePaintLogOdds(const Band& a, const Band& b) {
    return kAlikeOffset - kAlikeSlope * deltaE(a.relative, b.relative);
}

CodeOdds codesOf(const std::vector<Layout>& layouts, BodyKind kind) {
    static const std::vector<Colour> digits = offered(Ring::First);
    static const std::vector<Colour> multipliers = offered(Ring::Third);
    static const std::vector<Colour> tolerances = offered(Ring::Tolerance);
    static const std::array<const std::vector<Colour>*, 4> places{&digits, &digits, &multipliers,
                                                                  &tolerances};
    const auto& sigPrior = significandPrior();
    CodeOdds out;
    double total = 0, plainTotal = 0, plainNoCode = 0;
    for (size_t l = 0; l < layouts.size(); ++l) {
        const Layout& layout = layouts[l];
        std::array<ColourOdds, 4> odds;
        for (size_t r = 0; r < 4; ++r) {
            if (!layout.assumed[r]) {
                odds[r] = ownOdds(layout.places[r], kind);
                continue;
            }
            // A ring not found could be any colour its place offers.
            odds[r].fill(0);
            for (Colour c : *places[r])
                odds[r][static_cast<size_t>(c)] = 1.0 / static_cast<double>(places[r]->size());
        }
        if (layout.assumed[3]) {
            // A missing tolerance ring is most likely the commonest one.
            odds[3].fill(0);
            for (const ColourWeight& w : kAssumedTolerance)
                odds[3][static_cast<size_t>(w.colour)] = w.weight;
        }
        // Rings of one paint look alike within a photo, whatever the
        // camera does to it: how alike two found rings are weighs codes
        // that give them one colour against codes that give them two.
        std::array<std::array<double, 4>, 4> same{}, differ{};
        for (auto& row : same) row.fill(1);
        for (auto& row : differ) row.fill(1);
        for (size_t i = 0; i < 4; ++i)
            for (size_t j = i + 1; j < 4; ++j) {
                if (layout.assumed[i] || layout.assumed[j]) continue;
                const double alike = logistic(samePaintLogOdds(layout.places[i], layout.places[j]));
                same[i][j] = same[j][i] = std::pow(alike / kAlikeShare, kAlikeWeight);
                differ[i][j] = differ[j][i] =
                    std::pow((1 - alike) / (1 - kAlikeShare), kAlikeWeight);
            }
        const auto pair = [&](size_t i, Colour ci, size_t j, Colour cj) {
            return ci == cj ? same[i][j] : differ[i][j];
        };
        // The colours may be no code at all (a grey multiplier, a gold first
        // ring): that share of their odds stays in the sum, so that a
        // reading nothing fits is never made certain by leaving it out.
        double valid = 1;
        for (size_t r = 0; r < 4; ++r) {
            double offeredOdds = 0;
            for (Colour c : *places[r]) offeredOdds += odds[r][static_cast<size_t>(c)];
            valid *= offeredOdds;
        }
        out.noCode += layout.weight * std::max(0.0, 1 - valid) * kNoCodePrior;
        plainNoCode += layout.bySpacing * std::max(0.0, 1 - valid) * kNoCodePrior;
        // The plain weight, which a confident answer rests on, leaves the
        // room at the ends aside as well as the likeness: the layout as the
        // spacing alone weighs it.
        const double spacingShare = layout.spacingShare();
        for (Colour t : tolerances) {
            const double wt = odds[3][static_cast<size_t>(t)] * tolerancePrior(t) * layout.weight;
            for (Colour m : multipliers) {
                const double wm = wt * odds[2][static_cast<size_t>(m)] * multiplierPrior(m);
                const double am = pair(2, m, 3, t);
                for (Colour a : digits) {
                    const double wa = wm * odds[0][static_cast<size_t>(a)];
                    const double aa = am * pair(0, a, 2, m) * pair(0, a, 3, t);
                    for (Colour b : digits) {
                        const double own =
                            wa * odds[1][static_cast<size_t>(b)] *
                            sigPrior[static_cast<size_t>(*bandCode(Ring::First, a) * 10 +
                                                         *bandCode(Ring::Second, b))];
                        const double w =
                            own * aa * pair(1, b, 0, a) * pair(1, b, 2, m) * pair(1, b, 3, t);
                        const double plain = own * spacingShare;
                        out.codes.push_back({{a, b, m, t}, l, w, plain});
                        total += w;
                        plainTotal += plain;
                    }
                }
            }
        }
    }
    total += out.noCode;
    plainTotal += plainNoCode;
    if (total > 0) {
        for (Scored& s : out.codes) s.weight /= total, s.plain /= plainTotal;
        out.noCode /= total;
    }
    return out;
}

} // namespace ohmara::photo
