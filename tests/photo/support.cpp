// SPDX-License-Identifier: MIT
#include "tests/photo/support.h"

#include "photo/colourspace.h"
#include "photo/phototexts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ohmara::photo::testing {

// Builds the tests' scenes and hand-altered analyses, and checks the readings that come back. Ring
// codes are compared as space-separated English colour names, so a proposal's array of four and a
// test's vector meet in one form, the same one that failure messages print. An expected code of
// another length simply never matches.
Scene plain(std::vector<Colour> rings) {
    Scene s;
    s.rings = std::move(rings);
    s.angle = 20;
    return s;
}

std::string text(const std::vector<Colour>& rings) {
    std::string t;
    for (Colour c : rings) t += (t.empty() ? "" : " ") + std::string(englishColourName(c));
    return t;
}

std::string text(const std::array<Colour, 4>& rings) {
    return text(std::vector<Colour>(rings.begin(), rings.end()));
}

std::string best(const Reading& r) {
    return r.proposals.empty() ? "(none)" : text(r.proposals.front().rings);
}

bool proposes(const Reading& r, const std::vector<Colour>& rings) {
    return std::any_of(r.proposals.begin(), r.proposals.end(),
                       [&](const Proposal& p) { return text(p.rings) == text(rings); });
}

bool amongFirstThree(const Reading& r, const std::vector<Colour>& rings) {
    for (size_t k = 0; k < r.proposals.size() && k < 3; ++k)
        if (text(r.proposals[k].rings) == text(rings)) return true;
    return false;
}

void expectWellFormed(const Reading& r) {
    EXPECT_LE(r.proposals.size(), kMaxProposals);
    double sum = 0, last = 1;
    for (const Proposal& p : r.proposals) {
        EXPECT_TRUE(offers(Ring::First, p.rings[0]) && offers(Ring::Second, p.rings[1]) &&
                    offers(Ring::Third, p.rings[2]) && offers(Ring::Tolerance, p.rings[3]))
            << text(p.rings);
        EXPECT_GT(p.probability, 0);
        EXPECT_LE(p.probability, last);
        last = p.probability;
        sum += p.probability;
    }
    EXPECT_LE(sum, 1 + 1e-9);
    if (!r.proposals.empty()) {
        // ASSERT_EQ returns from this function alone, before r.rings is indexed; the calling test
        // goes on.
        ASSERT_EQ(r.rings.size(), 4u);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(r.rings[i].colour, r.proposals.front().rings[i]);
    }
}

// Needs at least one choice in `a`. The shortened choice replaces all the others, and the bands
// and count are copied from it so that they agree; its evidence keeps the value it had with the
// full set.
Analysis withoutRing(Analysis a, RingLost lost) {
    Choice c = a.choices.front();
    const bool readFromStart = c.forwardEvidence > 0; // the tolerance ring is at `end`
    // First lost, read from `start`: true == true, so the front band goes. Tolerance lost, read
    // from `end`: false == false, the front again, because the tolerance ring then lies at
    // `start`.
    const bool dropStart = (lost == RingLost::First) == readFromStart;
    c.bands.erase(dropStart ? c.bands.begin() : c.bands.end() - 1);
    c.count = static_cast<int>(c.bands.size());
    a.choices = {c};
    a.bands = c.bands;
    a.bandCount = c.count;
    return a;
}

Band paintedBand(Colour ring, Paint body, double from, double to) {
    const auto lab = [](const std::array<double, 3>& v) {
        return Lab{static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
    };
    Band b;
    b.from = from;
    b.to = to;
    b.colour = lab(paintLab(body, ring));
    const Rgb paint = linearOf(b.colour), bodyPaint = linearOf(lab(bodyPaintLab(body)));
    Rgb relative{};
    for (size_t c = 0; c < 3; ++c) relative[c] = relativeTo(paint[c], bodyPaint[c]);
    b.relative = labOf(relative);
    // Three equal linear channels make a neutral grey, so contrast is the distance of the
    // body-relative colour from that grey.
    b.contrast = deltaE(b.relative, labOf({kReferenceY, kReferenceY, kReferenceY}));
    return b;
}

} // namespace ohmara::photo::testing
