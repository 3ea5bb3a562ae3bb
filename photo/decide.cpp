// SPDX-License-Identifier: MIT
// From the bands' colour odds to proposals: every code the rings can show,
// read from either end, weighed by the odds of its colours, by how likely
// such a code is on a real resistor (the standard series, the usual
// tolerances) and by what the spacing says of the reading direction.
#include "photo/pipeline.h"

#include "core/readingdetails.h"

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

// A code as read from one choice of rings in one layout.
struct Scored {
    std::array<Colour, 4> rings;
    size_t layout;
    double weight;
};

// One way of reading a choice: the four rings' places in reading order
// (a ring that was not found has an assumed place and no colour of its
// own) and how likely the layout is before the colours are seen.
struct Layout {
    std::array<Band, 4> places;
    std::array<bool, 4> assumed{};
    bool forward = true; // read from the body's `start`
    double weight = 0;
};

double centreOf(const Band& b) { return (b.from + b.to) / 2; }

// A ring that was not found, at `centre`, as wide as the found ones.
Band assumedAt(const std::vector<Band>& found, double centre) {
    double width = 0;
    for (const Band& b : found) width += (b.to - b.from) / static_cast<double>(found.size());
    centre = std::clamp(centre, width / 2, 1 - width / 2);
    Band b;
    b.from = centre - width / 2;
    b.to = centre + width / 2;
    return b;
}

// How much wider than the others the gap before the tolerance ring must be
// to tell four rings from the first four of five.
constexpr double kWiderGap = 1.4;

// Of three rings found, how likely the missing one is the first rather than
// the tolerance ring: a metal ring can mirror the body's colour, and the
// first ring, close to a cap, gets lost in its shade. Even odds read the
// development photos best.
constexpr double kFirstRingMissed = 0.5;

std::vector<Layout> layoutsOf(const Choice& choice) {
    std::vector<Layout> layouts;
    const std::vector<Band>& b = choice.bands;
    if (choice.count == 4) {
        // Spacing says something of the direction, never everything.
        const double pForward =
            1 / (1 + std::exp(-std::clamp(0.5 * choice.forwardEvidence, -3.0, 3.0)));
        layouts.push_back({{b[0], b[1], b[2], b[3]}, {}, true, pForward});
        layouts.push_back({{b[3], b[2], b[1], b[0]}, {}, false, 1 - pForward});
        return layouts;
    }
    const double c0 = centreOf(b[0]), c1 = centreOf(b[1]), c2 = centreOf(b[2]);
    const double pitch = (c2 - c0) / 2;
    // The tolerance ring missing: three evenly spaced rings, the missing
    // one at the end with more room, past the wider gap.
    const double roomAfter = 1 - b[2].to, roomBefore = b[0].from;
    const double pAfter =
        1 / (1 + std::exp(-std::clamp((roomAfter - roomBefore) / 0.05, -3.0, 3.0)));
    const double even = std::exp(-std::pow(std::log((c1 - c0) / (c2 - c1)) / 0.22, 2));
    const double tolerance = (1 - kFirstRingMissed) * std::max(even, 0.05);
    layouts.push_back({{b[0], b[1], b[2], assumedAt(b, c2 + 1.7 * pitch)},
                       {false, false, false, true},
                       true,
                       tolerance * pAfter});
    layouts.push_back({{b[2], b[1], b[0], assumedAt(b, c0 - 1.7 * pitch)},
                       {false, false, false, true},
                       false,
                       tolerance * (1 - pAfter)});
    // The first ring missing: the three are the second digit, the
    // multiplier and, past the wider gap, the tolerance ring.
    const auto wideLast = [](double evenGap, double wideGap) {
        const double wide = wideGap / evenGap;
        return wide < 1.2 ? std::exp(-std::pow((1.2 - wide) / 0.35, 2)) : 1.0;
    };
    const double g0 = c1 - c0, g1 = c2 - c1;
    layouts.push_back({{assumedAt(b, c0 - g0), b[0], b[1], b[2]},
                       {true, false, false, false},
                       true,
                       kFirstRingMissed * wideLast(g0, g1)});
    layouts.push_back({{assumedAt(b, c2 + g1), b[2], b[1], b[0]},
                       {true, false, false, false},
                       false,
                       kFirstRingMissed * wideLast(g1, g0)});
    double total = 0;
    for (const Layout& l : layouts) total += l.weight;
    for (Layout& l : layouts) l.weight /= total;
    return layouts;
}

// Every code the choice's rings could be, in each layout, weighed; the
// weights add up to one.
std::vector<Scored> codesOf(const std::vector<Layout>& layouts, BodyKind kind) {
    static const std::vector<Colour> digits = offered(Ring::First);
    static const std::vector<Colour> multipliers = offered(Ring::Third);
    static const std::vector<Colour> tolerances = offered(Ring::Tolerance);
    const auto& sigPrior = significandPrior();
    // A ring not found could be any colour its place offers.
    ColourOdds unseen{};
    unseen.fill(1.0 / 12);
    std::vector<Scored> all;
    double total = 0;
    for (size_t l = 0; l < layouts.size(); ++l) {
        const Layout& layout = layouts[l];
        std::array<ColourOdds, 4> odds;
        for (size_t r = 0; r < 4; ++r)
            odds[r] = layout.assumed[r] ? unseen : classifyBand(layout.places[r], kind);
        if (layout.assumed[3]) {
            // A missing tolerance ring is most likely the commonest one.
            odds[3].fill(1e-6);
            odds[3][static_cast<size_t>(Colour::Gold)] = 0.65;
            odds[3][static_cast<size_t>(Colour::Silver)] = 0.15;
            odds[3][static_cast<size_t>(Colour::Brown)] = 0.12;
            odds[3][static_cast<size_t>(Colour::Red)] = 0.08;
        }
        for (Colour t : tolerances) {
            const double wt = odds[3][static_cast<size_t>(t)] * tolerancePrior(t) * layout.weight;
            for (Colour m : multipliers) {
                const double wm = wt * odds[2][static_cast<size_t>(m)] * multiplierPrior(m);
                for (Colour a : digits) {
                    const double wa = wm * odds[0][static_cast<size_t>(a)];
                    for (Colour b : digits) {
                        const double w =
                            wa * odds[1][static_cast<size_t>(b)] *
                            sigPrior[static_cast<size_t>(*bandCode(Ring::First, a) * 10 +
                                                         *bandCode(Ring::Second, b))];
                        all.push_back({{a, b, m, t}, l, w});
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

// Four rings with no wider gap before either end: the first four of a
// five-band resistor whose tolerance ring went unseen.
bool evenlySpaced(const Choice& choice) {
    const std::vector<Band>& b = choice.bands;
    const double g0 = centreOf(b[1]) - centreOf(b[0]), g1 = centreOf(b[2]) - centreOf(b[1]),
                 g2 = centreOf(b[3]) - centreOf(b[2]);
    return std::max(g2 / ((g0 + g1) / 2), g0 / ((g1 + g2) / 2)) < kWiderGap;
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
        std::vector<Layout> layouts;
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
        std::vector<Layout> layouts = layoutsOf(c);
        std::vector<Scored> codes = codesOf(layouts, analysis.bodyKind);
        readings.push_back({&c, w, std::move(layouts), std::move(codes)});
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

    // The choice and layout the best proposal owes most to: its rings'
    // places and each ring's odds in that reading.
    const Proposal& best = proposals.front();
    const Weighed* source = &readings.front();
    size_t layout = 0;
    double most = -1;
    for (const Weighed& r : readings)
        for (size_t l = 0; l < r.layouts.size(); ++l) {
            double mass = 0;
            for (const Scored& s : r.codes)
                if (s.layout == l && s.rings == best.rings) mass += s.weight * r.weight;
            if (mass > most) most = mass, source = &r, layout = l;
        }
    const bool forward = source->layouts[layout].forward;
    std::array<ColourOdds, 4> marginal{};
    double layoutMass = 0, sameDirection = 0;
    for (const Scored& s : source->codes) {
        sameDirection += source->layouts[s.layout].forward == forward ? s.weight : 0;
        if (s.layout != layout) continue;
        layoutMass += s.weight;
        for (size_t r = 0; r < 4; ++r) marginal[r][static_cast<size_t>(s.rings[r])] += s.weight;
    }
    for (size_t r = 0; r < 4; ++r) {
        RingView view;
        view.colour = best.rings[r];
        view.probability = marginal[r][static_cast<size_t>(view.colour)] / layoutMass;
        double second = -1;
        for (size_t c = 0; c < 12; ++c) {
            if (static_cast<Colour>(c) == view.colour) continue;
            if (marginal[r][c] > second)
                second = marginal[r][c], view.runnerUp = static_cast<Colour>(c);
        }
        view.runnerUpProbability = second / layoutMass;
        const Band& b = source->layouts[layout].places[r];
        view.outline = analysis.axis.outline(b.from, b.to, 1);
        view.assumed = source->layouts[layout].assumed[r];
        reading.rings.push_back(view);
    }

    // Confident only when one pattern of four rings stands out, the body is
    // long enough, it is not a metal-film body (which mostly carries five
    // rings, one of which may have gone unseen) and the best code is clear.
    const Choice& top = analysis.choices.front();
    const double topShare =
        readings.front().choice == &top ? readings.front().weight / totalWeight : 0;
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
    if (blue && (metalTolerance < 0.5 || (top.count == 4 && evenlySpaced(top)))) {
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
