// SPDX-License-Identifier: MIT
// The reader's stages, visible to its tests and to the tools that measure
// it and fit its colour model: where the body and the bands are and
// what colour each band is, before any colour is named.
//
// The map, in the order a photo goes through it (each stage a header and
// its source; stages share declarations through headers only):
//
//   colourspace  linear light, L*a*b*, ΔE, a colour with the body as white,
//                the body's kind from its paint
//   body         guesses at the body in a working copy: the edges' colour
//                clusters, paint masks, the stripes' line, the axis from a
//                mask, the refine pass from the body's paint
//   strip        the body sampled along its axis at full size, cut into runs
//                of even colour; the runs that may be rings
//   rings        which runs are rings: spacing, the three- to six-ring
//                patterns, rivals, the spacing's word on the direction
//   analyse.cpp  runs them as named steps: analysePhoto()
//   colours.cpp  the odds of each colour for one band: classifyBand(); how
//                unlike any known colour it is: bandStrangeness()
//   layouts      the ways a choice of rings is read (found or assumed)
//   priors       how common each code is; every code a layout could be
//   verdict      every confident / unsure / not-four-band rule
//   decide.cpp   from the choices to proposals and the verdict: decide()
//
// tuning.h holds every tuned number, by stage. This file's types and their
// small methods (pipeline.cpp) are what the stages pass on.
//
// Adding a body kind: BodyKind (photoreader.h); kindOf (colourspace); the
// five-ring prior in rings; its rules in verdict; the measuring tool's
// truth; the colour model and prototypes fitted for it (photo_eval
// --bands feeds scripts/fit-colour-model.py, which writes colourmodel.inc;
// photo_eval --train writes colourprototypes.inc); a paint for it in the
// tests' renderer.
// Adding a colour: the core's colour table (kColourCodes) first; then the
// colour model and prototypes fitted again, its priors (priors.cpp), and
// its paint in the tests' renderer.
#pragma once

#include "photo/photoreader.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ohmara::photo {

using Lab = std::array<float, 3>; // CIE L*a*b*, D65, L 0..100

// The body's axis in image pixels: from `start` to `end` along the body,
// `width` across it.
struct BodyAxis {
    Point start, end;
    double width = 0;
    double length() const;
    Quad outline(double from, double to, double across) const; // fractions of the length and width
    BodyAxis movedAcross(double share) const; // by this share of the width, to the side of
                                              // outline()'s last two corners for share > 0
};

struct Band {
    double from = 0, to = 0; // fractions of the body's length, from `start`
    Lab colour{};            // the band's paint, exposed as if the body were mid-grey in lightness
    Lab relative{};          // the band's paint seen with the body as the white reference
                             // (each linear channel divided by the body's): the light's
                             // colour and the exposure cancel out
    double contrast = 0;     // its colour difference from the body
    // Its steps' dip against the body's (Profile::dip): well below 1, the
    // band mirrors like metal. None where the body's own paint dips too
    // deep to tell (kMirrorBody).
    std::optional<double> dip;
};

// One way of choosing the rings among the runs that differ from the body.
struct Choice {
    std::vector<Band> bands; // from `start` to `end`
    int count = 0;           // 3 to 6
    double score = 0;        // how well they fit a resistor's pattern (log scale)
    double forwardEvidence = 0;
};

struct Analysis {
    bool bodyFound = false;
    BodyAxis axis;
    Lab body{}; // the body's paint, exposed as Band::colour
    BodyKind bodyKind = BodyKind::Beige;
    std::vector<Band> bands;      // the bands the pattern fit chose, from `start` to `end`
    std::vector<Band> candidates; // every run that differed from the body (from, to, contrast only)
    int bandCount = 0;            // how many bands the best pattern has (3 to 6)
    double patternFit = 0;        // how well the chosen bands fit that pattern, 0..1
    double forwardEvidence = 0;   // log odds that the tolerance ring is at `end`, from spacing
    std::vector<Choice> choices;  // the best pattern of each ring count, and the runner-up
                                  // of four, best first; bands and bandCount are the first's
    double clipped = 0;           // the share of the body's length clipped white
    bool endsInView = true;       // false: the body runs off the photo at both ends
    bool paintUnbounded = false;  // the paint ran to both ends of the strip, within the photo
    double softness = 0;          // how alike neighbouring brightness steps on the body are,
                                  // -1..1: near 1 where the photo was enlarged or is blurred
    Reason trouble = Reason::Read; // a reason found on the way (no body, no rings...)
    std::string log;               // what was tried, for people tuning the reader
};

Analysis analysePhoto(const RgbImage& image);

// Probabilities of every colour (the Colour order) for one band.
inline constexpr std::size_t kColourCount = kColourCodes.size();
using ColourOdds = std::array<double, kColourCount>;
ColourOdds classifyBand(const Band& band, BodyKind kind);

// Of a band's odds for two paints cameras render in hues apart from their
// own (red and orange, say), the share of the second, given the colour
// model's share (byWeights, strictly between 0 and 1) and the log-odds of
// the second by what the cameras agree on (orange is the lighter). Where
// that says the other of the two, its log-odds are added to the weights',
// and may change which of the two the band is; never so far that the band
// is surer of it than the weights were of theirs. Where the two agree
// nothing changes: a maker's orange dark enough to pass for red fools both
// at once.
double pairShare(double byWeights, double splitLogit);

// The features the colour model judges a band by.
std::array<double, 6> bandFeatures(const Band& band);

// How unlike every colour the model knows the band is: the least squared
// Mahalanobis distance to a prototype of its body kind (6 features: 99.9% of
// a colour's own bands lie within 22.5). A camera that renders paint unlike
// the development photos' gives large values, whatever the odds say.
double bandStrangeness(const Band& band, BodyKind kind);

struct Evidence;

// From the choices of rings to the answer; what the verdict weighed, too,
// where asked for (the measuring tools count what held answers back).
Reading decide(const Analysis& analysis, Evidence* weighed = nullptr);

// readPhoto(), with what the verdict weighed.
Reading readPhoto(const RgbImage& image, Evidence* weighed);

// From log odds to a probability: every stage turns its scores into
// shares this one way.
inline double logistic(double logOdds) { return 1 / (1 + std::exp(-logOdds)); }

} // namespace ohmara::photo
