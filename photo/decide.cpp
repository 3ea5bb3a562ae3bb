// SPDX-License-Identifier: MIT
// From the bands' colour odds to proposals: every code the rings can show,
// read from either end, weighed by the odds of its colours, by how likely
// such a code is on a real resistor (the standard series, the usual
// tolerances) and by what the spacing says of the reading direction.
#include "photo/pipeline.h"

#include "main/core/readingdetails.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace ohmara::photo {

namespace {

// Below this length the rings are a few pixels wide and their colours
// smeared by the camera's compression: the reading may be shown, never as
// confident.
constexpr double kSmallBody = 150;

// Where the most likely code's probability must reach for a confident
// answer; set from the development photos so that confident answers are
// right at least 95% of the time.
constexpr double kConfident = 0.85;

// How likely a code is before the photo is seen, relative to the commonest.
// The significand's series comes from the core's rules.
const std::array<double, 100>& significandPrior() {
    static const std::array<double, 100> prior = [] {
        std::array<double, 100> p{};
        for (std::int32_t first = 0; first < 10; ++first)
            for (std::int32_t second = 0; second < 10; ++second) {
                const auto d = describeReading(first, second, 2, Colour::Gold, '.');
                double w = d.series == Series::E6    ? 1.0
                           : d.series == Series::E12 ? 0.9
                           : d.series == Series::E24 ? 0.6
                                                     : 0.08;
                if (first == 0) w *= 0.05;
                p[static_cast<size_t>(first * 10 + second)] = w;
            }
        return p;
    }();
    return prior;
}

double multiplierPrior(Colour c) {
    switch (c) {
    case Colour::Blue:
        return 0.4;
    case Colour::Purple:
        return 0.15;
    case Colour::Gold:
        return 0.5;
    case Colour::Silver:
        return 0.15;
    default:
        return 1.0;
    }
}

double tolerancePrior(Colour c) {
    switch (c) {
    case Colour::Gold:
        return 1.0;
    case Colour::Silver:
        return 0.25;
    case Colour::Brown:
        return 0.3;
    default:
        return 0.15;
    }
}

std::vector<Colour> offered(Ring ring) {
    std::vector<Colour> colours;
    for (const auto& code : kColourCodes)
        if (offers(ring, code.colour)) colours.push_back(code.colour);
    return colours;
}

struct Scored {
    std::array<Colour, 4> rings;
    bool forward;
    double weight;
};

} // namespace

Reading decide(const Analysis& analysis, const std::vector<ColourOdds>& odds) {
    Reading reading;
    reading.bodyFound = analysis.bodyFound;
    if (!analysis.bodyFound) {
        reading.status = Status::NoResistor;
        reading.reason = analysis.trouble == Reason::BadImage ? Reason::BadImage : Reason::NoBody;
        return reading;
    }
    reading.body = analysis.axis.outline(0, 1, 1);
    reading.bodyKind = analysis.bodyKind;
    reading.bodyLength = analysis.axis.length();
    for (const Band& b : analysis.bands)
        reading.bandOutlines.push_back(analysis.axis.outline(b.from, b.to, 1));
    if (analysis.bands.size() < 3) {
        reading.status = Status::NoResistor;
        reading.reason = Reason::NoRings;
        return reading;
    }
    if (analysis.bandCount != 4 || odds.size() != 4) {
        reading.status = Status::NotFourBand;
        reading.reason = analysis.bandCount == 3 ? Reason::ThreeBands : Reason::FiveBands;
        return reading;
    }

    static const std::vector<Colour> digits = offered(Ring::First);
    static const std::vector<Colour> multipliers = offered(Ring::Third);
    static const std::vector<Colour> tolerances = offered(Ring::Tolerance);
    const auto& sigPrior = significandPrior();
    // Spacing says something of the direction, never everything.
    const double directionLogOdds = std::clamp(0.5 * analysis.forwardEvidence, -3.0, 3.0);
    const double pForward = 1 / (1 + std::exp(-directionLogOdds));

    std::vector<Scored> all;
    double total = 0;
    for (const bool forward : {true, false}) {
        // The physical bands for rings 1..4 in this direction.
        const auto band = [&](size_t ring) -> const ColourOdds& {
            return odds[forward ? ring : 3 - ring];
        };
        const double pd = forward ? pForward : 1 - pForward;
        for (Colour t : tolerances) {
            const double wt = band(3)[static_cast<size_t>(t)] * tolerancePrior(t) * pd;
            for (Colour m : multipliers) {
                const double wm = wt * band(2)[static_cast<size_t>(m)] * multiplierPrior(m);
                for (Colour a : digits) {
                    const double wa = wm * band(0)[static_cast<size_t>(a)];
                    for (Colour b : digits) {
                        const double w =
                            wa * band(1)[static_cast<size_t>(b)] *
                            sigPrior[static_cast<size_t>(*bandCode(Ring::First, a) * 10 +
                                                         *bandCode(Ring::Second, b))];
                        all.push_back({{a, b, m, t}, forward, w});
                        total += w;
                    }
                }
            }
        }
    }
    if (!(total > 0)) {
        reading.status = Status::Unsure;
        reading.reason = Reason::ColoursUnclear;
        return reading;
    }
    // One reading may come from both directions (red ... red read either way).
    std::map<std::array<Colour, 4>, double> merged;
    for (const auto& s : all) merged[s.rings] += s.weight / total;
    std::vector<Proposal> proposals;
    for (const auto& [rings, p] : merged) proposals.push_back({rings, p});
    std::partial_sort(
        proposals.begin(),
        proposals.begin() + static_cast<std::ptrdiff_t>(std::min(kMaxProposals, proposals.size())),
        proposals.end(),
        [](const Proposal& a, const Proposal& b) { return a.probability > b.probability; });
    proposals.resize(std::min(kMaxProposals, proposals.size()));
    // A proposal below half a percent is noise, not an alternative.
    while (proposals.size() > 1 && proposals.back().probability < 0.005) proposals.pop_back();
    reading.proposals = proposals;

    // Which way the best proposal reads, and each of its rings' odds in that
    // direction.
    const Proposal& best = proposals.front();
    double forwardMass = 0, backwardMass = 0;
    double bestForward = 0, bestBackward = 0;
    for (const auto& s : all) {
        (s.forward ? forwardMass : backwardMass) += s.weight;
        if (s.rings == best.rings) (s.forward ? bestForward : bestBackward) += s.weight;
    }
    const bool forward = bestForward >= bestBackward;
    const double directionMass = forward ? forwardMass : backwardMass;
    std::array<ColourOdds, 4> marginal{};
    for (const auto& s : all) {
        if (s.forward != forward) continue;
        for (size_t r = 0; r < 4; ++r) marginal[r][static_cast<size_t>(s.rings[r])] += s.weight;
    }
    for (size_t r = 0; r < 4; ++r) {
        RingView view;
        view.colour = best.rings[r];
        view.probability = marginal[r][static_cast<size_t>(view.colour)] / directionMass;
        double second = -1;
        for (size_t c = 0; c < 12; ++c) {
            if (static_cast<Colour>(c) == view.colour) continue;
            if (marginal[r][c] > second)
                second = marginal[r][c], view.runnerUp = static_cast<Colour>(c);
        }
        view.runnerUpProbability = second / directionMass;
        const size_t physical = forward ? r : 3 - r;
        const Band& b = analysis.bands[physical];
        view.outline = analysis.axis.outline(b.from, b.to, 1);
        reading.rings.push_back(view);
    }

    const double pDirection = directionMass / total;
    if (best.probability >= kConfident && analysis.patternFit >= 0.5 &&
        reading.bodyLength >= kSmallBody) {
        reading.status = Status::Confident;
        reading.reason = Reason::Read;
    } else {
        reading.status = Status::Unsure;
        reading.reason = reading.bodyLength < kSmallBody ? Reason::BodySmall
                         : analysis.patternFit < 0.5     ? Reason::RingsUnclear
                         : pDirection < 0.9              ? Reason::DirectionUnclear
                                                         : Reason::ColoursUnclear;
    }
    return reading;
}

Reading readPhoto(const RgbImage& image) {
    try {
        const Analysis analysis = analysePhoto(image);
        std::vector<ColourOdds> odds;
        if (analysis.bandCount == 4 && analysis.bands.size() == 4)
            for (const Band& b : analysis.bands) odds.push_back(classifyBand(b, analysis.bodyKind));
        return decide(analysis, odds);
    } catch (...) {
        // Out of memory, or an image OpenCV refuses: an answer all the same.
        Reading reading;
        reading.status = Status::NoResistor;
        reading.reason = Reason::BadImage;
        return reading;
    }
}

} // namespace ohmara::photo
