// SPDX-License-Identifier: MIT
// Every tuned number of the reader, by stage, each with what it guards
// against. A change to any of them is measured with scripts/photo-eval.sh
// on the development photos (docs/photo-reading.md) and checked against the
// synthetic photos of tests/photo/ before it lands.
//
// Not here: the colour model, which scripts/fit-colour-model.py derives
// into colourmodel.inc, the colour prototypes, which
// tests/photo/photo_eval --train derives into colourprototypes.inc, and
// mathematical constants (the sRGB and L*a*b* formulas, centres, guards
// against dividing by zero), which stay where they are used.
#pragma once

#include "core/colourcode.h"

#include <array>
#include <cstddef>
#include <utility>

namespace ohmara::photo {

// --- The working copy ----------------------------------------------------------

inline constexpr int kWorkSide = 480; // the longest side: enough for the body, fast to mask
// A large photo is averaged into the working copy from every few rows, at
// most every this many (and at least two rows of each block). The copy
// only finds the body (the rings are read in the photo's own pixels), and
// reading the rows costs more than anything else the copy takes; from 2
// to 4, a 12-MP photo's copy is read in half the time and no development
// photo (the largest 1657 pixels) reads differently.
inline constexpr int kSparseRows = 4;
inline constexpr double kWorkBlur = 1.0;   // Gaussian sigma, work pixels: grain and JPEG blocks
inline constexpr int kSmallestWork = 8;    // a copy with a shorter side holds no body to find
inline constexpr double kShortestAxis = 8; // photo pixels: a shorter guess has no strip to read

// Paper as the white: the commonest edge colour counts as paper when it
// holds this share of the edges, is this light and this grey (L*a*b*);
// the cast it shows is taken out, each channel within these bounds so
// that coloured paper is not taken for a cast.
inline constexpr double kPaperShare = 0.5;
inline constexpr float kPaperLightness = 35;
inline constexpr float kPaperChroma = 14;
inline constexpr float kBalanceMin = 0.6f, kBalanceMax = 1.7f;

// --- Colour space ----------------------------------------------------------------

// How much lightness counts in the masks' colour difference: shadows and
// the body's shading change it most.
inline constexpr float kMaskShadeWeight = 0.5f;
// A channel the body barely has (a saturated blue body's red, a dark
// photo's noise) would make any band in it look blinding: the body's
// channel is floored and the ratio capped.
inline constexpr float kRelativeFloor = 0.004f;
inline constexpr float kRelativeCap = 4.0f;
// A body is blue (metal film) at this chroma and a hue between these
// angles (degrees of a*b*); beige, tan, cream and pink bodies are not, nor
// the pale bluish grey of a power resistor. Exposed as the body is, the
// first collection's blue bodies lie from 22 (5 of 200 lower), its beige
// ones of a bluish hue below 5, a phone's grey 1 W and 2 W bodies at 9 to
// 18 and its blue ones mostly from 19. At 12 every development photo gets
// the answer it got at 6, and a part of those grey bodies are not blue;
// 16 to 19 take more of them, but read one five-band photo of each of the
// first collection's splits, and more of the phone's, as four rings.
inline constexpr double kBlueChroma = 12;
inline constexpr double kBlueHueFrom = -170, kBlueHueTo = -60;
// Exposed as the body is, a body's paint other than blue is no more
// coloured than this: the tuning photos' beige bodies reach about 40. A
// stronger colour is a ring or the background taken for the body (in a
// close-up, a wide red ring with glare across it for rings): none of the
// 13 four-band photos of the first collection's training split read from
// such a "body" was read right.
inline constexpr double kBodyChroma = 50;

// --- Finding the body ------------------------------------------------------------

// The background's colours: the photo's edges (a strip a twentieth of the
// shorter side wide, at least two pixels) or the whole photo, about this
// many samples, a few clusters of them at least kClusterApart apart (ΔE),
// refined a fixed number of times.
inline constexpr int kEdgeFraction = 20;
inline constexpr int kClusterSamples = 4000;
inline constexpr int kClusters = 3;
inline constexpr float kClusterApart = 6;
inline constexpr int kClusterRounds = 8;

// A colour cluster holding this share of the samples is background, never
// the body: a body fills less of a photo than that, even framed tight.
inline constexpr double kBackgroundShare = 0.15;
// What differs from the background: a pixel is measured in spreads of its
// nearest background cluster (at least kMinSpread ΔE), and Otsu's
// threshold is never let below kMinSpreads of them (a photo all background
// would split its noise).
inline constexpr float kMinSpread = 4.0f;
// The whole photo's background clusters are the edges' when each lies this
// close (ΔE) to one of them: the scene's mask would be the edges' again.
inline constexpr float kSameBackground = 3.0f;
inline constexpr double kMinSpreads = 2.5;
// The neighbourhood a pixel is judged against, as a share of the working
// copy's longest side, and how much (ΔE, lightness at half) it must differ:
// wide enough that a small body is a minority of it (a back-lit stage,
// busy paper), enough that paper grain and grid lines stay below it.
inline constexpr double kLocalWindow = 0.2;
inline constexpr int kLocalShrink = 4; // the median is taken on a copy this many times smaller
// Two guesses at the body are the same where their ends lie this close
// (working-copy pixels, or this share of the body's length) and their
// widths differ as little: the list of guesses keeps the likelier. The
// guesses the search shows before stopping early are followed as they
// come, near ones too: following only one of each such pair changed some
// of the first collection's readings, right ones among them.
inline constexpr double kSameGuessPixels = 2;
inline constexpr double kSameGuessShare = 0.03;
// A four-ring fit at least this good (log scale) along a guess from what
// differs from the edges ends the search for the body there: at 8 the
// development photos read the same values as with the whole search (the
// first collection's training split one more confident answer, right).
inline constexpr double kClearBody = 8;
inline constexpr float kLocalContrast = 10;
// A pixel this light (L*) and lighter than its neighbourhood is glare, not
// a body: the lowest that leaves the first collection's training split
// reading as well as before (85 and 90 cost it a photo or two); 97 lets a
// lamp's reflection on a back-lit stage back in.
inline constexpr float kGlareLightness = 93;
// Specks and pinholes: closed and opened with a disc a 60th of the longer
// side. Rings across a paint are bridged with a disc an eighth of it.
inline constexpr int kSpeckFraction = 60;
inline constexpr int kRingBridgeFraction = 8;

// The likeliest blobs of each mask followed through as guesses.
inline constexpr std::size_t kBlobsPerMask = 3;
// The body from a mask: blobs under this share of the photo are specks;
// nearer the middle counts a little (the weight falls from kCentreWeight
// with the distance from the middle, in frame sizes); a blob thinner than
// kThinnest pixels (half-width) is a lead or a line.
inline constexpr double kSmallestBlob = 0.004;
inline constexpr double kCentreWeight = 1.2;
inline constexpr double kThinnest = 3;
// The direction comes from the thick core (this share of the blob's
// greatest half-width): leads and stray bits do not turn it.
inline constexpr double kCoreDepth = 0.45;
// Where that core falls apart, pieces of at least this share of it are
// each a possible body (a disc of glare joined by a lead can be thicker).
inline constexpr double kCorePiece = 0.1;
// A ring close to the background's colour cuts the body in two: pieces on
// the axis of at least this share of the blob join it.
inline constexpr double kPieceShare = 0.02;
// The body is the longest run of steps at least kThickShare as thick as
// the body (its thickness: the kThickPercentile-th percentile), thin
// spots shorter than a twelfth of the length bridged.
inline constexpr int kThickPercentile = 90;
inline constexpr double kThickShare = 0.5;
inline constexpr int kThinBridgeFraction = 12;
// A body at least this many times as long as wide, and this wide (pixels).
inline constexpr double kMinElongation = 1.5;
inline constexpr double kMinBodyWidth = 4;

// The stripes' direction is taken in the middle of the photo, a fifth in
// from each edge.
inline constexpr int kStripesMarginFraction = 5;
// Around a blob, a region with a side under this (work pixels) says
// nothing of a direction.
inline constexpr int kSmallestStripes = 8;

// A photo framed on the resistor: the commonest colour (within
// kSamePaint ΔE) of the middle's central three twentieths either side
// of the centre, from about kMiddleSamples samples, is the body's paint;
// its mask (within kMiddlePaint) must span this share of the longer side,
// or it may be a band.
inline constexpr int kMiddleHalfTwentieths = 3;
inline constexpr double kMiddleSamples = 400;
inline constexpr float kSamePaint = 8;
inline constexpr float kMiddlePaint = 9;
inline constexpr double kMiddleMinLength = 0.4;

// A photo cropped to the body: a line through the middle along the
// stripes, this share of the shorter side wide.
inline constexpr double kStripesLineWidth = 0.22;

// The body again from its paint as the strip saw it (within kRefinePaint),
// at least this share of the length the strip saw.
inline constexpr float kRefinePaint = 10;
inline constexpr double kRefineMinLength = 0.5;

// Lines through each blob, along its stripes and across them, this many
// times the blob's length.
inline constexpr double kBlobLineSpan = 1.2;

// How much each kind of guess counts before its rings are seen (log scale,
// added to the ring pattern's score): an outline from the edges first, the
// middle's paint next, the refined body a little less, the stripes' line a
// last resort. The guesses added for busy and back-lit backgrounds must
// beat the edges and the middle by their rings: chosen on the development
// photos (one collection's training split and half of the other) so that
// the first lost no reading it had.
inline constexpr double kEdgesPrior = 1;
inline constexpr double kMiddlePrior = 0.5;
inline constexpr double kRefinedPrior = 0.3;
inline constexpr double kStripesPrior = -2;
inline constexpr double kScenePrior = -0.5;
inline constexpr double kLocalPrior = -0.5;
inline constexpr double kRunnerUpBlobPrior = -1;
inline constexpr double kBlobLinePrior = -1.5;
// Where no guess found rings, each is tried again moved across itself by
// these shares of its width and this much narrower (a pale body and its
// shadow make one blob), counting this much less.
inline constexpr std::array<double, 4> kShiftsAcross{-0.3, -0.15, 0.15, 0.3};
inline constexpr double kShiftedWidth = 0.5;
inline constexpr double kShiftedPrior = -0.5;
// Between guesses, a longer body counts more (this weight times the log of
// its length over the longest's): a ring pattern also fits a small patch of
// a busy background, or one cap of the body, by chance.
inline constexpr double kShorterBody = 2;

// --- The strip -------------------------------------------------------------------

inline constexpr double kOverrun =
    0.15;                             // past each end of the outline: it may stop short of the caps
inline constexpr int kMaxSteps = 480; // samples along the body: a ring is several steps wide
inline constexpr int kMinSteps = 24;  // even on a small body
inline constexpr int kMaxSubsamples = 4; // per step on a long body, averaged: no ring falls between
inline constexpr int kAcross = 11;       // samples across the body...
inline constexpr double kAcrossHalf =
    0.3; // ...within this share of its width either side of the axis
// Of those, the darkest (the shaded edge) and the brightest (the glossy
// streak) are dropped; the rest averaged.
inline constexpr int kDropDark = 1;
inline constexpr int kDropBright = 3;
inline constexpr std::size_t kTrimFraction = 100; // a hundredth at each end: the strip's own edge
// Paint within this many steps of that trim counts as paint to the strip's
// end.
inline constexpr std::size_t kPaintEndSlack = 2;

// Steps within this colour difference (ΔE) of each other are the body's
// paint; the paint is what most steps are close to.
inline constexpr float kBodyPaintDelta = 7;
// Cutting into runs: the shortest band is this share of the strip (at
// least two steps); a cut must be well above the noise between steps
// (kCutNoise times its median) and worth a faint band's step (kFaintBand
// ΔE) over the shortest band.
inline constexpr double kMinBandShare = 0.02;
inline constexpr double kCutNoise = 12;
inline constexpr double kFaintBand = 8.0;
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
// A stretch of body is at least this share of the shortest band; a band
// cut in two by its blurred edge is joined back when its halves are within
// kJoinDelta; a run under kSliver of the shortest band is an edge.
inline constexpr double kBodyStretch = 0.8;
inline constexpr float kJoinDelta = 12;
inline constexpr double kSliver = 0.6;
// A run touching a stronger one whose colour lies within kEdgeBlend (ΔE)
// of the line from the paint to that run's colour is its blurred edge; a
// wide one (not a sliver) costs kBlurredEdgeWeight of what a strong run left
// out does (kLeftOutWeight): a strip askew across the rings blends them
// over many steps, a sharp one straight across over one or two. Only on a
// strip of kEdgeMinSteps or more (a body long enough to read, kSmallBody).
inline constexpr double kEdgeBlend = 6;
inline constexpr std::size_t kEdgeMinSteps = 120;
// The share of the body's length at each end where no ring is looked for.
inline constexpr double kCap = 0.07;
// A tolerance ring on a cap's shoulder is looked for as far as this share of
// the body's length past the last stretch of paint, where its colour (the
// shade-tolerant difference) must differ from the paint by this much: the
// shade of a cap darkens the paint without changing its hue. A run there
// wider than kCapRingWidest of the body is the cap's shade, not a ring.
inline constexpr double kCapReach = 0.1;
inline constexpr float kCapRingShade = 15;
// Of those, a run differing by less than kCapRingStrong must be a tolerance
// ring's colour (gold, silver, brown or red) with at least these odds: a
// cap's shade or highlight differs by that much on real photos.
inline constexpr float kCapRingStrong = 30;
inline constexpr double kCapToleranceOdds = 0.9;
inline constexpr double kCapRingWidest = 0.12;
// Runs kept as possible rings, the strongest: the pattern fit tries every
// choice of them.
inline constexpr int kMaxCandidates = 11;

// --- The rings -------------------------------------------------------------------

// Evenly spaced rings: the log ratio of a gap to their mean strays about
// this much (the rings' widths and the camera's angle vary).
inline constexpr double kEvenSpread = 0.22;
// The gap before the tolerance ring: at least kWideGapMin times the even
// ones, at most kWideGapMax, softly (the softness each side).
inline constexpr double kWideGapMin = 1.2, kWideGapMinSoftness = 0.35;
inline constexpr double kWideGapMax = 3.5, kWideGapMaxSoftness = 0.8;
// A ring's strength grows with its contrast (in units of this ΔE); the
// chosen rings' strength counts for the choice, and every strong run left
// out against it, more.
inline constexpr double kStrengthUnit = 10.0;
inline constexpr double kChosenWeight = 1.5;
inline constexpr double kLeftOutWeight = 2.5;
inline constexpr double kBlurredEdgeWeight = 0.5;
// Rings are alike in width (the widest at most kWidthRatio times the
// narrowest) and not slivers of the body (at least kNarrowest of it).
inline constexpr double kWidthRatio = 3, kWidthRatioSoftness = 0.3;
inline constexpr double kNarrowest = 0.025, kNarrowestSoftness = 0.008;
// The rings span between these shares of the body.
inline constexpr double kSpanMin = 0.25, kSpanMinSoftness = 0.08;
inline constexpr double kSpanMax = 0.9, kSpanMaxSoftness = 0.05;
// Four rings are the common case; the others must earn their place (log
// scale). A blue body is metal film, where five rings are the rule.
inline constexpr double kFivePriorBlue = 1.0;
inline constexpr double kFivePrior = -1.0;
inline constexpr double kThreePrior = -2.0;
inline constexpr double kSixPrior = -2.5;
// A fourth ring taken from a cap's shoulder counts this much less (log
// scale) than one found on the body.
inline constexpr double kCapRingPrior = -3;
// The score at which the pattern fit reads 0.5 (Analysis::patternFit).
inline constexpr double kFitMidpoint = 2;

// --- The bands' colours ------------------------------------------------------------

// How far a band's dip may move the odds of metal against paint, either
// way (log scale): a gold ring seen flat, a glossy paint with a dark
// reflection, must still be nameable by their colour. Chosen among 2, 3,
// 4 and none by the band log loss of the first collection's training
// split, fitted on half its photos and judged on the other half, both ways.
inline constexpr double kMirrorCap = 2;
// Where the body's own paint dips below this, the strip reaches its
// shaded outline or a glossy streak, and a flat gold ring dips as deep as
// the paint: no band's dip is taken. Chosen the same way among 0, 0.6,
// 0.65, 0.7 and 0.75; it left a third as many gold bands pushed towards
// paint as taking every dip did.
inline constexpr double kMirrorBody = 0.7;

// A band's colour is taken from its middle: a fifth at each edge is
// blurred into its neighbours.
inline constexpr std::size_t kBandEdgeFraction = 5;
// How often a metal ring seen as one metal is the other.
inline constexpr double kMetalLookAlike = 0.15;
// Pairs of colours that cameras render alike, and the share of a
// look-alike's odds each keeps. Green and blue: one camera renders green
// paint teal. Black and brown, though often confused, are left out: the
// extra brown proposals pushed a silver multiplier seen as grey out of the
// list.
inline constexpr std::array<std::pair<Colour, Colour>, 9> kLookAlikes{{
    {Colour::Silver, Colour::Grey},
    {Colour::Silver, Colour::White},
    {Colour::Grey, Colour::White},
    {Colour::Blue, Colour::Purple},
    {Colour::Yellow, Colour::Gold},
    {Colour::Red, Colour::Orange},
    {Colour::Red, Colour::Brown},
    {Colour::Orange, Colour::Brown},
    {Colour::Green, Colour::Blue},
}};
inline constexpr double kLookAlike = 0.05;
// Green travels worst between cameras: one renders green paint teal, which
// lies between another camera's grey and blue, and that camera's model
// names it grey or blue (3 of 34 green rings right). A ring both grey and
// blue to some degree is given this share of twice the lesser of the two
// as green, so that the code's rules decide; a clearly grey or clearly
// blue ring is given almost nothing. Chosen on the tuning parts read by
// the other camera's model (the second collection's first half by the
// first's, value right first time and in the top three): at 0.3, 67.2% ->
// 76.6% and 81.2% -> 90.6%; at 0.6, 82.8% and 90.6%; at 1.0, 84.4% and
// 92.2%, with every step costing the first collection's training split
// (read by the second's model, and by the shipped reader) a little more:
// at 0.6 it reads 48.1% -> 48.1% right first time by the second's model,
// and the shipped reader is confident on 58.2% of it (was 60.0%).
// Sharing green with grey outright instead (0.15 of its odds) gained less
// on the camera left out and cost more here (confident 56.2%).
inline constexpr double kTealGreen = 0.6;
// Rings of one paint look alike within a photo, whatever the camera does to
// it. Two found rings ΔE apart (their colours with the body as white) are
// one paint with log odds kAlikeOffset − kAlikeSlope·ΔE (even at 11.4
// apart), where kAlikeShare of all pairs of rings are; a code that gives
// them one colour, or two, is weighed by how those odds compare with the
// share, to the power kAlikeWeight. Fitted on each collection's tuning
// part alone, the log odds run 1.64 − 0.139·ΔE (the first camera's rings,
// more of them badly measured) and 8.44 − 0.828·ΔE (the second's); a curve
// between, 4 − 0.35·ΔE, read best of those tried, at a weight of 0.7 (0.5,
// 0.7, 1 and 1.5 tried: 0.5 and 0.7 cost the first collection's training
// split least, 0.7 gave the other camera more).
inline constexpr double kAlikeOffset = 4.0;
inline constexpr double kAlikeSlope = 0.35;
inline constexpr double kAlikeShare = 0.15;
inline constexpr double kAlikeWeight = 0.7;

// --- Reading layouts ---------------------------------------------------------------

// Spacing says something of the direction, never everything: its log odds
// are halved and capped.
inline constexpr double kDirectionWeight = 0.5;
inline constexpr double kDirectionCap = 3.0;
// Of four rings, the end with more room past its ring is the tolerance
// ring's: log odds of this much for each kRoomUnit of difference. Fitted
// on the readings of four rings read right, one development collection's
// makers give 0.59, the other's, who keep to the wider gap, 0.18: about
// the lesser, so that it costs those little. It orders the readings but
// makes none confident.
inline constexpr double kEndRoomWeight = 0.2;
// Of three rings found with the tolerance ring missing, the end with more
// room (in units of this share of the body) is where it was; it stands
// kToleranceGap pitches past the last ring; uneven rings still leave it
// this much weight.
inline constexpr double kRoomUnit = 0.05;
inline constexpr double kToleranceGap = 1.7;
inline constexpr double kUnevenFloor = 0.05;
// Of three rings found, how likely the missing one is the first rather than
// the tolerance ring: a metal ring can mirror the body's colour, and the
// first ring, close to a cap, gets lost in its shade. Even odds read the
// development photos best.
inline constexpr double kFirstRingMissed = 0.5;

// --- Priors ----------------------------------------------------------------------

// How common a significand is, by the series it belongs to; a leading zero
// is rare (a value below ten ohms is written with a gold multiplier).
inline constexpr double kPriorE6 = 1.0, kPriorE12 = 0.9, kPriorE24 = 0.6, kPriorOffSeries = 0.08;
inline constexpr double kPriorLeadingZero = 0.05;

struct ColourWeight {
    Colour colour;
    double weight;
};
// Multipliers and tolerances, relative to the commonest; colours not
// listed weigh kOtherMultiplier and kOtherTolerance.
inline constexpr std::array<ColourWeight, 4> kMultiplierPriors{
    {{Colour::Blue, 0.4}, {Colour::Purple, 0.15}, {Colour::Gold, 0.5}, {Colour::Silver, 0.15}}};
inline constexpr double kOtherMultiplier = 1.0;
inline constexpr std::array<ColourWeight, 3> kTolerancePriors{
    {{Colour::Gold, 1.0}, {Colour::Silver, 0.25}, {Colour::Brown, 0.3}}};
inline constexpr double kOtherTolerance = 0.15;
// A tolerance ring that was not found is most likely the commonest one.
inline constexpr std::array<ColourWeight, 4> kAssumedTolerance{
    {{Colour::Gold, 0.65}, {Colour::Silver, 0.15}, {Colour::Brown, 0.12}, {Colour::Red, 0.08}}};
// How likely a misreading is, against a code's prior (1 for the commonest
// code): what the odds that the rings' colours are no code at all weigh
// beside the codes. Higher makes "nothing fits" count more.
inline constexpr double kNoCodePrior = 0.01;

// --- The verdict -------------------------------------------------------------------

// Choices of rings that fit worse than the best by more than this (log
// scale) are not read at all.
inline constexpr double kRivalScore = 4;
// A proposal below half a percent is noise, not an alternative.
inline constexpr double kNoiseProposal = 0.005;

// Below this length the rings are a few pixels wide and their colours
// smeared by the camera's compression: the reading may be shown, never as
// confident.
inline constexpr double kSmallBody = 120;

// A photo enlarged (by a messenger, a zoom, an editor) has more pixels but
// no more detail: its rings are as smeared as before, and its body must not
// pass for long enough on its pixel count. Where the body's neighbouring
// brightness steps correlate above kSoftDetail, it counts kSoftShrink
// times shorter for kSmallBody. On the photos the reader was tuned on, as
// taken, the bodies lie mostly at 0.05 to 0.6 (95 in 100 below 0.74);
// enlarged twice or more, mostly at 0.7 to 0.95. 0.75 was the threshold
// of those tried (0.75, 0.8, 0.85) that kept the confident answers of
// every tuning set right at least 98% of the time, the phone photos
// enlarged up to three times included; it costs three right answers of
// 277 on the first collection's training split and none on the second's
// half. A shrink of 2 did as well on the tuning photos, but left the phone
// photos never tuned on, enlarged three times, confidently wrong 4 times
// in 10: 3 counts an enlarged photo about as long as it was taken.
inline constexpr double kSoftDetail = 0.75;
inline constexpr double kSoftShrink = 3;
// Enlarged four times, the phone photos the reader was tuned on lie mostly
// at 0.79 to 0.95 (median 0.90), twice and three times at 0.73 to 0.92
// (medians 0.84 and 0.83, three in four below 0.88): above kSofterDetail a
// body counts kSofterShrink times shorter, so that a body about 100 px
// long as taken does not pass kSmallBody enlarged four times.
inline constexpr double kSofterDetail = 0.9;
inline constexpr double kSofterShrink = 4;
// The body is sampled on a grid of at most this many steps along and
// across, over this share of its width (clear of its outline).
inline constexpr double kSoftnessSamples = 200;
inline constexpr double kSoftnessWidth = 0.6;

// Where the most likely code's probability must reach for a confident
// answer: the lowest from which the tuning photos' answers were right at
// least 98% of the time in every twentieth of probability above it (the
// colour model's odds are modest). Pooled over the tuning parts read by
// the shipped reader and by each camera's model alone, with every other
// condition met: 21 of 21 right from 0.55 to 0.6, 13 of 15 from 0.5 to
// 0.55 (orange rings read red; a gold tolerance ring read brown).
inline constexpr double kConfident = 0.55;

// Every found ring of a confident reading must have at least these odds of
// its own for its colour, whatever the code's rules and priors add: a
// colour-blind user cannot check the ring the priors chose.
inline constexpr double kRingFloor = 0.5;

// A found tolerance ring below that floor still leaves the value confident
// (its tolerance not claimed) when its own odds of being some tolerance
// ring (gold, silver, brown or red) reach this: on the tuning photos such
// rings were split between gold and brown with 0.88 to 0.93 of tolerance
// colours, while a cap's shade read as a ring, which set the wrong
// direction, had 0.46.
inline constexpr double kToleranceKind = 0.75;

// A tolerance ring above the ring floor can still hold the code below
// kConfident: its own odds lean to brown while the priors favour gold, as a
// camera that renders gold brownish makes it. The value alone is then
// judged (the tolerance not claimed) where its probability reaches this,
// and the multiplier is no metal ring: a yellow multiplier seen as gold and
// a gold tolerance ring beside it seen as brown are one misreading, which
// only the whole code's probability keeps in view. Chosen among 0.55, 0.65
// and 0.75 on the second collection's first half read by the first
// camera's model, as taken and as every made-up camera renders it: at
// 0.65 and 0.75 no answer there became wrongly confident (at 0.55 one did:
// 47 ohms read backwards as 10 megohms, made 30% paler), and 0.65 kept
// more.
inline constexpr double kValueAlone = 0.65;

// Two rings seen gold side by side, multiplier and tolerance, are one
// metal: of the same photo, lit alike, they show the same yellowness. A
// multiplier more than this yellower (b*, with the body as white) than the
// tolerance ring beside it is a yellow one that a paler camera drained
// towards gold, a reading 100 000 times too low, and is not confident.
// Genuine gold pairs of the first collection's training split, as taken
// and as every made-up camera renders them, lie at most 10.0 apart (none
// above 7.0 as taken); the yellow multipliers read gold there 7.7 to 14.3,
// ten of eleven above it.
inline constexpr double kYellowerGold = 10.0;

// A found ring of a confident reading must look like a colour the model
// knows: its least squared Mahalanobis distance to a prototype at most
// this (99.9% of a colour's own bands on the camera it was fitted on). On a
// camera that renders paint otherwise, odds are not to be trusted; a
// stranger ring's odds are flattened, the more the stranger it is.
inline constexpr double kStrangeRing = 22.5;

// One pattern stands out when the best choice holds this share of the
// readings and fits at least this well; the direction is clear when this
// share of the best reading runs one way (a confident answer's must be:
// with the spacing silent, how common a brown tolerance ring is against a
// red one may otherwise carry a code past kConfident).
inline constexpr double kClearChoice = 0.9;
inline constexpr double kClearFit = 0.5;
inline constexpr double kClearDirection = 0.9;

// An end ring is metal (gold or silver) at these odds; on a blue body, a
// metal tolerance ring below these odds means the five-band kind.
inline constexpr double kMetalEnd = 0.5;
inline constexpr double kMetalTolerance = 0.5;

// How much wider than the others the gap before the tolerance ring must be
// to tell four rings from the first four of five.
inline constexpr double kWiderGap = 1.4;

} // namespace ohmara::photo
