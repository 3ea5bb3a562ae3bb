// SPDX-License-Identifier: MIT
// The reader's tuned numbers, by stage.
#pragma once

#include "core/colourcode.h"

#include <array>
#include <cstddef>

namespace ohmara::photo {

// --- Finding the body ----------------------------------------------------------

inline constexpr int kWorkSide = 480;    // the longest side of the working copy
inline constexpr double kOverrun = 0.15; // how far the strip runs past the outline's ends
// A colour cluster holding this share of the samples is background, never
// the body: a body fills less of a photo than that, even framed tight.
inline constexpr double kBackgroundShare = 0.15;
// The neighbourhood a pixel is judged against, as a share of the working
// copy's longest side, and how much (ΔE, lightness at half) it must differ:
// wide enough that a small body is a minority of it (a back-lit stage,
// busy paper), enough that paper grain and grid lines stay below it.
inline constexpr double kLocalWindow = 0.2;
inline constexpr float kLocalContrast = 10;
// The likeliest blobs of each mask followed through as guesses.
inline constexpr std::size_t kBlobsPerMask = 3;
// How much each kind of guess counts before its rings are seen (log scale,
// added to the ring pattern's score). The edges' best blob counts 1 and
// the middle's paint 0.5; the guesses added for busy and back-lit
// backgrounds must beat them by their rings: chosen on the development
// photos (one collection's training split and half of the other) so that
// the first lost no reading it had.
inline constexpr double kScenePrior = -0.5;
inline constexpr double kLocalPrior = -0.5;
inline constexpr double kRunnerUpBlobPrior = -1;
inline constexpr double kBlobLinePrior = -1.5;
// Between guesses, a longer body counts more (this weight times the log of
// its length over the longest's): a ring pattern also fits a small patch of
// a busy background, or one cap of the body, by chance.
inline constexpr double kShorterBody = 2;

// --- The strip -----------------------------------------------------------------

inline constexpr int kMaxSteps = 480;     // samples along the body
inline constexpr int kAcross = 11;        // samples across it
inline constexpr int kMaxCandidates = 11; // runs kept as possible rings, the strongest
// Colour differences (CIE76, body as white) below which a run is still the
// body's paint, and from which it may be a band.
inline constexpr float kBodyContrast = 7;
inline constexpr float kBandContrast = 9;
// How much a lightness difference counts when telling the body's own
// shading (the bulged ends, the curve away from the light) from paint.
inline constexpr float kShadeWeight = 0.4f;
// A sample at this 8-bit level in any channel is the sensor's white; a step
// of the strip with more than half its samples there, and a body with more
// than kClippedBody of its length so, lost its colours to over-exposure.
inline constexpr int kClippedLevel = 250;
inline constexpr double kClippedBody = 0.25;
// An end of the body this close to the photo's border (a share of its
// shorter side) is cut off by it.
inline constexpr double kBorderMargin = 0.01;
// The share of the body's length at each end where no ring is looked for.
inline constexpr double kCap = 0.07;
// A tolerance ring on a cap's shoulder is looked for as far as this share of
// the body's length past the last stretch of paint, where its colour (the
// shade-tolerant difference) must differ from the paint by this much: the
// shade of a cap darkens the paint without changing its hue.
inline constexpr double kCapReach = 0.1;
inline constexpr float kCapRingShade = 30;
// A fourth ring taken from a cap's shoulder counts this much less (log
// scale) than one found on the body.
inline constexpr double kCapRingPrior = -3;

// --- Naming the colours ----------------------------------------------------------

// How often a metal ring seen as one metal is the other.
inline constexpr double kMetalLookAlike = 0.15;
// Colours that cameras render alike (black pads a group of two), and the
// share of a look-alike's odds each keeps.
inline constexpr std::array<std::array<Colour, 3>, 4> kLookAlikes{{
    {Colour::Silver, Colour::Grey, Colour::White},
    {Colour::Blue, Colour::Purple, Colour::Black},
    {Colour::Yellow, Colour::Gold, Colour::Black},
    {Colour::Red, Colour::Orange, Colour::Brown},
}};
inline constexpr double kLookAlike = 0.05;

// --- The verdict -------------------------------------------------------------------

// Below this length the rings are a few pixels wide and their colours
// smeared by the camera's compression: the reading may be shown, never as
// confident.
inline constexpr double kSmallBody = 120;

// Where the most likely code's probability must reach for a confident
// answer; set from the development photos so that confident answers are
// right at least 95% of the time.
inline constexpr double kConfident = 0.7;

// How likely a misreading is, against a code's prior (1 for the commonest
// code): what the odds that the rings' colours are no code at all weigh
// beside the codes. Higher makes "nothing fits" count more.
inline constexpr double kNoCodePrior = 0.01;

// Every found ring of a confident reading must have at least these odds of
// its own for its colour, whatever the code's rules and priors add: a
// colour-blind user cannot check the ring the priors chose.
inline constexpr double kRingFloor = 0.5;

// A found ring of a confident reading must look like a colour the model
// knows: its least squared Mahalanobis distance to a prototype at most
// this (99.9% of a colour's own bands on the camera it was fitted on). On a
// camera that renders paint otherwise, odds are not to be trusted.
inline constexpr double kStrangeRing = 22.5;

// Choices of rings that fit worse than the best by more than this (log
// scale) are not read at all.
inline constexpr double kRivalScore = 4;

// How much wider than the others the gap before the tolerance ring must be
// to tell four rings from the first four of five.
inline constexpr double kWiderGap = 1.4;

// Of three rings found, how likely the missing one is the first rather than
// the tolerance ring: a metal ring can mirror the body's colour, and the
// first ring, close to a cap, gets lost in its shade. Even odds read the
// development photos best.
inline constexpr double kFirstRingMissed = 0.5;

} // namespace ohmara::photo
