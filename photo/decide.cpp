// SPDX-License-Identifier: MIT
// From the bands' colour odds to proposals: every code the rings can show,
// read from either end, weighed by the odds of its colours, by how likely
// such a code is on a real resistor (priors.h) and by what the spacing says
// of the reading direction (layouts.h); then the verdict (verdict.h).
#include "photo/layouts.h"
#include "photo/pipeline.h"
#include "photo/priors.h"
#include "photo/tuning.h"
#include "photo/verdict.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace ohmara::photo {

namespace {

bool metal(Colour c) { return c == Colour::Gold || c == Colour::Silver; }

// Whether a gold or silver ring ends the choice: a 5% or 10% ring, which
// four-band resistors carry and five-band ones hardly ever. It may also be
// next to the end, where a cap's shade or a lead beyond it was taken for
// one more ring.
bool endsInMetal(const Choice& choice, BodyKind kind) {
    const std::vector<Band>& bands = choice.bands;
    std::vector<const Band*> ends{&bands.front(), &bands.back()};
    if (bands.size() >= 5) ends.insert(ends.end(), {&bands[1], &bands[bands.size() - 2]});
    for (const Band* b : ends) {
        const ColourOdds odds = classifyBand(*b, kind);
        if (odds[static_cast<size_t>(Colour::Gold)] + odds[static_cast<size_t>(Colour::Silver)] >=
            kMetalEnd)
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

// The readings of one choice of rings: its layouts and codes, weighed by
// how well the choice fits.
struct Weighed {
    const Choice* choice;
    double weight;
    std::vector<Layout> layouts;
    std::vector<Scored> codes;
    double noCode; // the share of its odds that no code fits
};

// Every choice of three or four rings that fits nearly as well as the best;
// `total` is the sum of their weights.
std::vector<Weighed> readingsOf(const Analysis& analysis, double& total) {
    std::vector<Weighed> readings;
    double bestScore = -1e18;
    for (const Choice& c : analysis.choices)
        if (c.count == 3 || c.count == 4) bestScore = std::max(bestScore, c.score);
    total = 0;
    for (const Choice& c : analysis.choices) {
        if ((c.count != 3 && c.count != 4) || c.score < bestScore - kRivalScore) continue;
        const double w = std::exp(c.score - bestScore);
        std::vector<Layout> layouts = layoutsOf(c, analysis.endsInView);
        CodeOdds odds = codesOf(layouts, analysis.bodyKind);
        readings.push_back({&c, w, std::move(layouts), std::move(odds.codes), odds.noCode});
        total += w;
    }
    return readings;
}

// Every code's probability over all the readings, held by its colours in
// their order: the readings give tens of thousands of codes, and a tree of
// them cost the decision as much as the rest of it.
class MergedCodes {
  public:
    void add(const std::array<Colour, 4>& rings, double p) {
        const size_t i = indexOf(rings);
        present_[i] = true;
        p_[i] += p;
    }
    // The code's probability, if any reading gave it.
    std::optional<double> find(const std::array<Colour, 4>& rings) const {
        const size_t i = indexOf(rings);
        return present_[i] ? std::optional<double>(p_[i]) : std::nullopt;
    }
    // Each code any reading gave, in the order of its colours.
    template <typename F> void forEach(const F& f) const {
        for (size_t i = 0; i < p_.size(); ++i)
            if (present_[i]) f(ringsOf(i), p_[i]);
    }

  private:
    static_assert(static_cast<size_t>(Colour::Silver) + 1 == kColourCount,
                  "every colour indexes the table");
    static constexpr size_t kCodes = kColourCount * kColourCount * kColourCount * kColourCount;
    static size_t indexOf(const std::array<Colour, 4>& rings) {
        size_t i = 0;
        for (Colour c : rings) i = i * kColourCount + static_cast<size_t>(c);
        return i;
    }
    static std::array<Colour, 4> ringsOf(size_t i) {
        std::array<Colour, 4> rings{};
        for (size_t r = 4; r-- > 0; i /= kColourCount)
            rings[r] = static_cast<Colour>(i % kColourCount);
        return rings;
    }
    std::vector<double> p_ = std::vector<double>(kCodes, 0);
    std::vector<bool> present_ = std::vector<bool>(kCodes, false);
};

// The codes of every reading merged: each code's probability, or with
// `plain` its probability from the rings' own odds alone.
MergedCodes mergedCodes(const std::vector<Weighed>& readings, double totalWeight,
                        bool plain = false) {
    MergedCodes merged;
    for (const Weighed& r : readings)
        for (const Scored& s : r.codes)
            merged.add(s.rings, (plain ? s.plain : s.weight) * r.weight / totalWeight);
    return merged;
}

// The merged codes best first, at most kMaxProposals.
std::vector<Proposal> proposalsOf(const MergedCodes& merged) {
    std::vector<Proposal> proposals;
    merged.forEach([&](const std::array<Colour, 4>& rings, double p) {
        proposals.push_back({rings, p});
    });
    const size_t kept = std::min(kMaxProposals, proposals.size());
    std::partial_sort(
        proposals.begin(), proposals.begin() + static_cast<std::ptrdiff_t>(kept), proposals.end(),
        [](const Proposal& a, const Proposal& b) { return a.probability > b.probability; });
    proposals.resize(kept);
    // Where the rings read from the other end are a code too, that reading
    // stays in view, ahead of look-alike colours of the best one.
    if (proposals.size() == kMaxProposals) {
        const auto& b = proposals.front().rings;
        const std::array<Colour, 4> reversed{b[3], b[2], b[1], b[0]};
        const auto other = merged.find(reversed);
        if (other && reversed != b &&
            std::none_of(proposals.begin(), proposals.end(),
                         [&](const Proposal& p) { return p.rings == reversed; }))
            proposals.back() = {reversed, *other};
    }
    while (proposals.size() > 1 && proposals.back().probability < kNoiseProposal)
        proposals.pop_back();
    return proposals;
}

// The reading and layout a proposal owes most of its probability to.
struct Source {
    const Weighed* reading;
    size_t layout;
};

Source sourceOf(const std::vector<Weighed>& readings, const Proposal& p) {
    Source source{&readings.front(), 0};
    double most = -1;
    for (const Weighed& r : readings) {
        std::vector<double> mass(r.layouts.size(), 0);
        for (const Scored& s : r.codes)
            if (s.rings == p.rings) mass[s.layout] += s.weight * r.weight;
        for (size_t l = 0; l < r.layouts.size(); ++l)
            if (mass[l] > most) most = mass[l], source = {&r, l};
    }
    return source;
}

// The rings not found in that layout.
std::array<bool, 4> assumedRingsOf(const std::vector<Weighed>& readings, const Proposal& p) {
    const Source s = sourceOf(readings, p);
    return s.reading->layouts[s.layout].assumed;
}

// What the best proposal's own reading says of it.
struct BestReading {
    double sameDirection = 0;      // the share of its reading read in its direction, by the spacing
    double weakestRing = 0;        // the least odds a found ring has of its own for its colour
    double weakestValueRing = 1;   // the same over rings 1 to 3
    double toleranceOdds = 1;      // the found tolerance ring's own odds for its colour...
    double toleranceKind = 1;      // ...and for any tolerance ring's colour
    double strangest = 0;          // the greatest bandStrangeness of a found ring
    double multiplierYellower = 0; // b* of the found multiplier less the found tolerance ring's
    bool toleranceAssumed = false;
    bool otherAssumed = false; // a ring other than the tolerance ring was not found
    bool alikeApart = false;   // two value rings of one colour look more like two paints
};

// The choice and layout the best proposal owes most to: its rings' places
// and each ring's odds in that reading.
BestReading ringViews(const Analysis& analysis, const std::vector<Weighed>& readings,
                      const Proposal& best, std::vector<RingView>& views) {
    const auto [source, layout] = sourceOf(readings, best);
    const bool forward = source->layouts[layout].forward;
    std::array<ColourOdds, 4> marginal{};
    double layoutMass = 0, codesMass = 0, bySpacing = 0, sameBySpacing = 0;
    for (const Scored& s : source->codes) {
        // The direction a confident answer needs is the spacing's, the room
        // at the ends aside: each code reweighed as the spacing alone
        // would have weighed its layout.
        const Layout& l = source->layouts[s.layout];
        const double spaced = s.weight * l.spacingShare();
        codesMass += s.weight;
        bySpacing += spaced;
        sameBySpacing += l.forward == forward ? spaced : 0;
        if (s.layout != layout) continue;
        layoutMass += s.weight;
        for (size_t r = 0; r < 4; ++r) marginal[r][static_cast<size_t>(s.rings[r])] += s.weight;
    }
    for (size_t r = 0; r < 4; ++r) {
        RingView view;
        view.colour = best.rings[r];
        view.probability = marginal[r][static_cast<size_t>(view.colour)] / layoutMass;
        double second = -1;
        for (size_t c = 0; c < kColourCount; ++c) {
            if (static_cast<Colour>(c) == view.colour) continue;
            if (marginal[r][c] > second)
                second = marginal[r][c], view.runnerUp = static_cast<Colour>(c);
        }
        view.runnerUpProbability = second / layoutMass;
        const Band& b = source->layouts[layout].places[r];
        view.outline = analysis.axis.outline(b.from, b.to, 1);
        view.assumed = source->layouts[layout].assumed[r];
        views.push_back(view);
    }
    BestReading out;
    out.sameDirection = bySpacing > 0 ? codesMass * sameBySpacing / bySpacing : 0;
    out.weakestRing = 1;
    const Layout& l = source->layouts[layout];
    if (!l.assumed[2] && !l.assumed[3])
        out.multiplierYellower = l.places[2].relative[2] - l.places[3].relative[2];
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 3; ++j)
            if (!l.assumed[i] && !l.assumed[j] && best.rings[i] == best.rings[j] &&
                samePaintLogOdds(l.places[i], l.places[j]) < 0)
                out.alikeApart = true;
    for (size_t r = 0; r < 4; ++r) {
        if (l.assumed[r]) {
            (r == 3 ? out.toleranceAssumed : out.otherAssumed) = true;
            continue;
        }
        const ColourOdds own = classifyBand(l.places[r], analysis.bodyKind);
        out.strangest = std::max(out.strangest, bandStrangeness(l.places[r], analysis.bodyKind));
        const double mine = own[static_cast<size_t>(best.rings[r])];
        out.weakestRing = std::min(out.weakestRing, mine);
        if (r < 3) {
            out.weakestValueRing = std::min(out.weakestValueRing, mine);
            continue;
        }
        out.toleranceOdds = mine;
        out.toleranceKind = 0;
        for (size_t c = 0; c < kColourCount; ++c)
            if (offers(Ring::Tolerance, static_cast<Colour>(c))) out.toleranceKind += own[c];
    }
    return out;
}

} // namespace

Reading decide(const Analysis& analysis, Evidence* weighed) {
    Reading reading;
    reading.bodyFound = analysis.bodyFound;
    Evidence evidence;
    evidence.bodyFound = analysis.bodyFound;
    evidence.badImage = analysis.trouble == Reason::BadImage;

    // Step 1: the body and every band found, for showing.
    if (analysis.bodyFound) {
        reading.body = analysis.axis.outline(0, 1, 1);
        reading.bodyKind = analysis.bodyKind;
        reading.bodyLength = analysis.axis.length();
        for (const Band& b : analysis.bands)
            reading.bandOutlines.push_back(analysis.axis.outline(b.from, b.to, 1));
        const double shrink = analysis.softness > kSofterDetail ? kSofterShrink
                              : analysis.softness > kSoftDetail ? kSoftShrink
                                                                : 1;
        evidence.bodyLength = reading.bodyLength / shrink;
        evidence.clipped = analysis.clipped;
        evidence.endsInView = analysis.endsInView;
        evidence.paintUnbounded = analysis.paintUnbounded;
        evidence.blue = analysis.bodyKind == BodyKind::Blue;
        evidence.ringsFound = analysis.bands.size() >= 3 && !analysis.choices.empty();
    }

    // Step 2: the readings of every choice of rings worth a look.
    std::vector<Weighed> readings;
    double totalWeight = 0;
    if (evidence.ringsFound) {
        const Choice& top = analysis.choices.front();
        evidence.fiveFound = analysis.bandCount >= 5;
        evidence.endsInMetal = evidence.fiveFound && endsInMetal(top, analysis.bodyKind);
        evidence.topCount = top.count;
        evidence.topEvenlySpaced = top.count == 4 && evenlySpaced(top);
        evidence.patternFit = analysis.patternFit;
        readings = readingsOf(analysis, totalWeight);
        evidence.readable = !readings.empty();
        if (evidence.readable)
            evidence.topShare =
                readings.front().choice == &top ? readings.front().weight / totalWeight : 0;
    }

    // Step 3: the proposals, and the best one's rings.
    if (evidence.readable) {
        const auto merged = mergedCodes(readings, totalWeight);
        reading.proposals = proposalsOf(merged);
        for (Proposal& p : reading.proposals) p.assumed = assumedRingsOf(readings, p);
        const Proposal& best = reading.proposals.front();
        const BestReading b = ringViews(analysis, readings, best, reading.rings);
        evidence.sameDirection = b.sameDirection;
        evidence.weakestRing = b.weakestRing;
        evidence.strangest = b.strangest;
        evidence.toleranceAssumed = b.toleranceAssumed;
        evidence.otherAssumed = b.otherAssumed;
        evidence.metalMultiplier = metal(best.rings[2]);
        evidence.goldBesidePaint =
            best.rings[2] == Colour::Gold && !b.toleranceAssumed && !metal(best.rings[3]);
        // On a soft photo each ring carries some of its neighbours' paint,
        // so one paint's rings beside different neighbours look apart.
        evidence.alikeApart = b.alikeApart && analysis.softness <= kSoftDetail;
        evidence.yellowerGold = best.rings[2] == Colour::Gold && best.rings[3] == Colour::Gold &&
                                b.multiplierYellower > kYellowerGold;
        // An assumed tolerance ring is never claimed, nor one that is
        // clearly a tolerance ring of some colour but not clearly which (a
        // gold the camera renders brownish, a brown glinting gold, on its
        // own odds or in the code's): what must be clear is the value,
        // whatever the tolerance. A ring that may be no tolerance ring at
        // all (a cap's shade) is not set aside: the reading's direction may
        // rest on it.
        // How alike the rings look orders the proposals, but makes no
        // answer surer than the rings' own odds do: where two rings were
        // misread alike, their likeness would only confirm the mistake.
        // Nor does the room at the body's ends: on makers that keep to the
        // wider gap it is all but noise.
        const auto plainMerged = mergedCodes(readings, totalWeight, true);
        const auto sameValue = [&](const std::array<Colour, 4>& rings) {
            return std::equal(rings.begin(), rings.begin() + 3, best.rings.begin());
        };
        const auto valueIn = [&](const MergedCodes& codes) {
            double value = 0;
            codes.forEach([&](const std::array<Colour, 4>& rings, double p) {
                if (sameValue(rings)) value += p;
            });
            return value;
        };
        const double valueProbability = std::min(valueIn(merged), valueIn(plainMerged));
        const double plainProbability = plainMerged.find(best.rings).value_or(0);
        const double codeProbability = std::min(best.probability, plainProbability);
        const bool toleranceHoldsBack = codeProbability < kConfident && !evidence.metalMultiplier &&
                                        valueProbability >= kValueAlone;
        evidence.toleranceUnclear = !b.toleranceAssumed && b.toleranceKind >= kToleranceKind &&
                                    (b.toleranceOdds < kRingFloor || toleranceHoldsBack);
        evidence.bestProbability = codeProbability;
        if (b.toleranceAssumed || evidence.toleranceUnclear) {
            evidence.bestProbability = valueProbability;
            evidence.weakestRing = b.weakestValueRing;
        }
        for (const Proposal& p : reading.proposals)
            if (metal(p.rings[3])) evidence.metalTolerance += p.probability;
    }

    // Step 4: the verdict; only a reading of a four-band resistor, sure or
    // not, shows proposals.
    const Verdict v = verdict(evidence);
    if (weighed) *weighed = evidence;
    reading.status = v.status;
    reading.reason = v.reason;
    if (v.status == Status::Confident && evidence.toleranceUnclear) {
        reading.proposals.front().unclear[3] = true;
        reading.rings[3].unclear = true;
    }
    if (v.status == Status::NotFourBand || v.status == Status::NoResistor) {
        reading.proposals.clear();
        reading.rings.clear();
    }
    return reading;
}

Reading readPhoto(const RgbImage& image) { return readPhoto(image, nullptr); }

Reading readPhoto(const RgbImage& image, Evidence* weighed) {
    try {
        return decide(analysePhoto(image), weighed);
    } catch (...) {
        // Out of memory, or an image OpenCV refuses: an answer all the same.
        if (weighed) *weighed = Evidence{};
        Reading reading;
        reading.status = Status::NoResistor;
        reading.reason = Reason::BadImage;
        return reading;
    }
}

} // namespace ohmara::photo
