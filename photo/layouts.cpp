// SPDX-License-Identifier: MIT
#include "photo/layouts.h"

#include "photo/tuning.h"

#include <algorithm>
#include <cmath>

namespace ohmara::photo {

namespace {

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

} // namespace

double centreOf(const Band& b) { return (b.from + b.to) / 2; }

std::vector<Layout> layoutsOf(const Choice& choice, bool endsInView) {
    std::vector<Layout> layouts;
    const std::vector<Band>& b = choice.bands;
    if (choice.count == 4) {
        // Spacing says something of the direction, never everything: the
        // wider gap before the tolerance ring, and the first ring nearer
        // its end of the body than the tolerance ring is to the other.
        // Makers differ in which of the two they keep to.
        const double gaps = kDirectionWeight * choice.forwardEvidence;
        const double room = kEndRoomWeight * (1 - b[3].to - b[0].from) / kRoomUnit;
        const auto pForward = [&](double logOdds) {
            return endsInView ? logistic(std::clamp(logOdds, -kDirectionCap, kDirectionCap)) : 0.5;
        };
        const double both = pForward(gaps + room), spacing = pForward(gaps);
        layouts.push_back({{b[0], b[1], b[2], b[3]}, {}, true, both, spacing});
        layouts.push_back({{b[3], b[2], b[1], b[0]}, {}, false, 1 - both, 1 - spacing});
        return layouts;
    }
    const double c0 = centreOf(b[0]), c1 = centreOf(b[1]), c2 = centreOf(b[2]);
    const double pitch = (c2 - c0) / 2;
    // The tolerance ring missing: three evenly spaced rings, the missing
    // one at the end with more room, past the wider gap.
    const double roomAfter = 1 - b[2].to, roomBefore = b[0].from;
    const double pAfter = endsInView ? logistic(std::clamp((roomAfter - roomBefore) / kRoomUnit,
                                                           -kDirectionCap, kDirectionCap))
                                     : 0.5;
    const double even = std::exp(-std::pow(std::log((c1 - c0) / (c2 - c1)) / kEvenSpread, 2));
    const double tolerance = (1 - kFirstRingMissed) * std::max(even, kUnevenFloor);
    layouts.push_back({{b[0], b[1], b[2], assumedAt(b, c2 + kToleranceGap * pitch)},
                       {false, false, false, true},
                       true,
                       tolerance * pAfter});
    layouts.push_back({{b[2], b[1], b[0], assumedAt(b, c0 - kToleranceGap * pitch)},
                       {false, false, false, true},
                       false,
                       tolerance * (1 - pAfter)});
    // The first ring missing: the three are the second digit, the
    // multiplier and, past the wider gap, the tolerance ring.
    const auto wideLast = [](double evenGap, double wideGap) {
        const double wide = wideGap / evenGap;
        return wide < kWideGapMin
                   ? std::exp(-std::pow((kWideGapMin - wide) / kWideGapMinSoftness, 2))
                   : 1.0;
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
    for (Layout& l : layouts) l.bySpacing = l.weight /= total;
    return layouts;
}

} // namespace ohmara::photo
