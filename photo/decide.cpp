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
constexpr double kConfident = 0.8;

// Choices of rings that fit worse than the best by more than this (log
// scale) are not read at all.
constexpr double kRivalScore = 4;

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

// A code as read from one choice of rings in one direction.
struct Scored {
    std::array<Colour, 4> rings;
    bool forward;
    double weight;
};

// Where a tolerance ring that was not found would be: past the third ring
// (or before the first) by the wider gap, as wide as the others.
Band assumedTolerance(const std::vector<Band>& bands, bool forward) {
    const double c0 = (bands[0].from + bands[0].to) / 2, c2 = (bands[2].from + bands[2].to) / 2;
    const double gap = (c2 - c0) / 2 * 1.7;
    double width = 0;
    for (const Band& b : bands) width += (b.to - b.from) / 3;
    const double centre = std::clamp(forward ? c2 + gap : c0 - gap, width / 2, 1 - width / 2);
    Band b;
    b.from = centre - width / 2;
    b.to = centre + width / 2;
    return b;
}

// Every code the choice's rings could be, both ways round, weighed; the
// weights add up to one.
std::vector<Scored> codesOf(const Choice& choice, BodyKind kind) {
    static const std::vector<Colour> digits = offered(Ring::First);
    static const std::vector<Colour> multipliers = offered(Ring::Third);
    static const std::vector<Colour> tolerances = offered(Ring::Tolerance);
    const auto& sigPrior = significandPrior();
    std::vector<ColourOdds> odds;
    for (const Band& b : choice.bands) odds.push_back(classifyBand(b, kind));
    double directionLogOdds = 0;
    if (choice.count == 3) {
        // No tolerance ring: it would be at the end with more room.
        ColourOdds missing{};
        missing.fill(1e-6);
        missing[static_cast<size_t>(Colour::Gold)] = 0.65;
        missing[static_cast<size_t>(Colour::Silver)] = 0.15;
        missing[static_cast<size_t>(Colour::Brown)] = 0.12;
        missing[static_cast<size_t>(Colour::Red)] = 0.08;
        const double roomAfter = 1 - choice.bands[2].to, roomBefore = choice.bands[0].from;
        directionLogOdds = std::clamp((roomAfter - roomBefore) / 0.05, -3.0, 3.0);
        odds.push_back(missing);            // forward: after the third ring
        odds.insert(odds.begin(), missing); // backward: before the first
    } else {
        // Spacing says something of the direction, never everything.
        directionLogOdds = std::clamp(0.5 * choice.forwardEvidence, -3.0, 3.0);
    }
    const double pForward = 1 / (1 + std::exp(-directionLogOdds));
    std::vector<Scored> all;
    double total = 0;
    for (const bool forward : {true, false}) {
        // The odds for rings 1..4 in this direction.
        const auto band = [&](size_t ring) -> const ColourOdds& {
            if (choice.count == 3) return forward ? odds[ring + 1] : odds[3 - ring];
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
    if (total > 0)
        for (Scored& s : all) s.weight /= total;
    return all;
}

// Whether a gold or silver ring ends the choice: a 5% or 10% ring, which
// four-band resistors carry and five-band ones hardly ever.
bool endsInMetal(const Choice& choice, BodyKind kind) {
    for (const Band* b : {&choice.bands.front(), &choice.bands.back()}) {
        const ColourOdds odds = classifyBand(*b, kind);
        if (odds[static_cast<size_t>(Colour::Gold)] + odds[static_cast<size_t>(Colour::Silver)] >=
            0.5)
            return true;
    }
    return false;
}

} // namespace

Reading decide(const Analysis& analysis) {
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
    if (analysis.bands.size() < 3 || analysis.choices.empty()) {
        reading.status = Status::NoResistor;
        reading.reason = Reason::NoRings;
        return reading;
    }
    const bool blue = analysis.bodyKind == BodyKind::Blue;
    // Five rings on a metal-film body are what it is made with. On any other
    // body a fifth may be a reflection or the end of a cap: the four-ring
    // reading decides below.
    const bool fiveFound = analysis.bandCount >= 5;
    if (fiveFound && (blue || !endsInMetal(analysis.choices.front(), analysis.bodyKind))) {
        reading.status = Status::NotFourBand;
        reading.reason = Reason::FiveBands;
        return reading;
    }

    // The readings of every choice of three or four rings that fits nearly
    // as well as the best, each weighed by how well it fits.
    struct Weighed {
        const Choice* choice;
        double weight;
        std::vector<Scored> codes;
    };
    std::vector<Weighed> readings;
    double bestScore = -1e18;
    for (const Choice& c : analysis.choices)
        if (c.count == 3 || c.count == 4) bestScore = std::max(bestScore, c.score);
    double totalWeight = 0;
    for (const Choice& c : analysis.choices) {
        if ((c.count != 3 && c.count != 4) || c.score < bestScore - kRivalScore) continue;
        const double w = std::exp(c.score - bestScore);
        readings.push_back({&c, w, codesOf(c, analysis.bodyKind)});
        totalWeight += w;
    }
    if (readings.empty()) {
        reading.status = Status::Unsure;
        reading.reason = Reason::RingsUnclear;
        return reading;
    }
    std::map<std::array<Colour, 4>, double> merged;
    for (const Weighed& r : readings)
        for (const Scored& s : r.codes) merged[s.rings] += s.weight * r.weight / totalWeight;
    std::vector<Proposal> proposals;
    for (const auto& [rings, p] : merged) proposals.push_back({rings, p});
    const size_t kept = std::min(kMaxProposals, proposals.size());
    std::partial_sort(
        proposals.begin(), proposals.begin() + static_cast<std::ptrdiff_t>(kept), proposals.end(),
        [](const Proposal& a, const Proposal& b) { return a.probability > b.probability; });
    proposals.resize(kept);
    // A proposal below half a percent is noise, not an alternative.
    while (proposals.size() > 1 && proposals.back().probability < 0.005) proposals.pop_back();
    reading.proposals = proposals;

    // The choice and direction the best proposal owes most to: its rings'
    // places and each ring's odds in that reading.
    const Proposal& best = proposals.front();
    const Weighed* source = &readings.front();
    bool forward = true;
    double most = -1;
    for (const Weighed& r : readings)
        for (const bool f : {true, false}) {
            double mass = 0;
            for (const Scored& s : r.codes)
                if (s.forward == f && s.rings == best.rings) mass += s.weight * r.weight;
            if (mass > most) most = mass, source = &r, forward = f;
        }
    std::array<ColourOdds, 4> marginal{};
    double directionMass = 0;
    for (const Scored& s : source->codes) {
        if (s.forward != forward) continue;
        directionMass += s.weight;
        for (size_t r = 0; r < 4; ++r) marginal[r][static_cast<size_t>(s.rings[r])] += s.weight;
    }
    std::vector<Band> places = source->choice->bands;
    if (source->choice->count == 3) {
        const Band missing = assumedTolerance(places, forward);
        if (forward)
            places.push_back(missing);
        else
            places.insert(places.begin(), missing);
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
        const Band& b = places[forward ? r : 3 - r];
        view.outline = analysis.axis.outline(b.from, b.to, 1);
        reading.rings.push_back(view);
    }

    // Confident only when one pattern of four rings stands out, the body is
    // long enough, it is not a metal-film body (which mostly carries five
    // rings, one of which may have gone unseen) and the best code is clear.
    const Choice& top = analysis.choices.front();
    const double topShare =
        readings.front().choice == &top ? readings.front().weight / totalWeight : 0;
    double sameDirection = 0;
    for (const Scored& s : source->codes) sameDirection += s.forward == forward ? s.weight : 0;
    // Metal film with a 1% or 2% ring is the five-band kind; read as four
    // rings, one of them was missed. Said so, not guessed.
    double metalTolerance = 0;
    for (const Proposal& p : proposals)
        if (p.rings[3] == Colour::Gold || p.rings[3] == Colour::Silver)
            metalTolerance += p.probability;
    if (fiveFound) {
        reading.status = Status::Unsure;
        reading.reason = Reason::RingsUnclear;
        return reading;
    }
    if (blue && metalTolerance < 0.5) {
        reading.status = Status::NotFourBand;
        reading.reason = Reason::MaybeFiveBands;
        reading.proposals.clear();
        reading.rings.clear();
        return reading;
    }
    if (top.count == 4 && topShare >= 0.9 && best.probability >= kConfident &&
        analysis.patternFit >= 0.5 && reading.bodyLength >= kSmallBody && !blue) {
        reading.status = Status::Confident;
        reading.reason = Reason::Read;
    } else {
        reading.status = Status::Unsure;
        reading.reason = reading.bodyLength < kSmallBody               ? Reason::BodySmall
                         : top.count == 3                              ? Reason::ThreeBands
                         : blue                                        ? Reason::MaybeFiveBands
                         : topShare < 0.9 || analysis.patternFit < 0.5 ? Reason::RingsUnclear
                         : sameDirection < 0.9                         ? Reason::DirectionUnclear
                                                                       : Reason::ColoursUnclear;
    }
    return reading;
}

Reading readPhoto(const RgbImage& image) {
    try {
        return decide(analysePhoto(image));
    } catch (...) {
        // Out of memory, or an image OpenCV refuses: an answer all the same.
        Reading reading;
        reading.status = Status::NoResistor;
        reading.reason = Reason::BadImage;
        return reading;
    }
}

} // namespace ohmara::photo
