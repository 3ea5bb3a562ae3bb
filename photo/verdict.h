// SPDX-License-Identifier: MIT
// The verdict: every rule that makes a reading confident, unsure, not a
// four-band resistor or no resistor at all, in one place, from the facts
// the decision gathered.
#pragma once

#include "photo/photoreader.h"

#include <bitset>
#include <cstddef>
#include <string_view>

namespace ohmara::photo {

// What the verdict weighs. Facts that could not be gathered (no body, no
// rings, no reading) keep their defaults; an earlier rule decides first.
struct Evidence {
    bool bodyFound = false;
    bool badImage = false;        // the image itself was refused
    bool ringsFound = false;      // three bands or more, and a choice of them
    bool fiveFound = false;       // the best pattern has five or six rings
    bool blue = false;            // a metal-film body
    bool endsInMetal = false;     // of five or more: a gold or silver ring ends the best choice
    bool readable = false;        // a choice of three or four rings fits nearly as well as the best
    int topCount = 0;             // the rings of the best choice
    bool topEvenlySpaced = false; // four rings with no wider gap before either end
    double topShare = 0;          // the best choice's share of the readings
    double bestProbability = 0;   // of the best proposal; of its value (rings 1-3) where its
                                  // tolerance ring is assumed or unclear
    double metalTolerance = 0;    // that the tolerance ring is gold or silver
    double sameDirection = 0;     // of the best reading: its share read its way, by the spacing
    double patternFit = 0;        // Analysis::patternFit
    double bodyLength = 0;        // image pixels; fewer where the photo was enlarged
    double clipped = 0;           // Analysis::clipped
    bool endsInView = true;       // Analysis::endsInView
    bool paintUnbounded = false;  // Analysis::paintUnbounded
    double weakestRing = 0;       // of the best reading's found rings: the least odds of its own
    double strangest = 0;         // of the same: the greatest bandStrangeness
    bool toleranceAssumed = false; // the best reading's tolerance ring was not found
    bool otherAssumed = false;     // nor was another of its rings
    bool metalMultiplier = false;  // its multiplier is gold or silver
    bool goldBesidePaint = false;  // a gold multiplier, a tolerance ring neither gold nor silver
    bool yellowerGold = false; // a gold multiplier clearly yellower than its gold tolerance ring
    bool alikeApart = false;   // on a sharp photo, two value rings of one colour look two paints
    bool toleranceUnclear = false; // its tolerance ring was found, clearly a tolerance ring
                                   // but not clearly of its colour; bestProbability and
                                   // weakestRing are then the value's (rings 1-3)
};

// What keeps a reading of four rings (or three, the tolerance assumed)
// from being confident, rule by rule. Measuring a camera left out counts
// them to show which rule holds it back.
enum class Hold {
    ValueUnseen,     // a ring other than the tolerance ring was assumed, or a metal one ends three
    GoldBesidePaint, // a gold multiplier beside a tolerance ring of paint
    YellowerGold,    // a gold multiplier clearly yellower than its gold tolerance ring
    AlikeApart,      // two value rings of one colour that look like two paints
    Choice,          // no pattern of rings stands out, or it fits poorly
    Probability,     // the best code (or value) below kConfident
    RingFloor,       // a found ring's own odds for its colour below kRingFloor
    StrangeRing,     // a found ring unlike every colour the model knows
    Direction,       // the spacing does not settle the direction
    SmallBody,       // too few pixels long
    Blue,            // a metal-film body
    TooBright,       // clipped white
    PaintUnbounded,  // the body's ends were never seen
};
inline constexpr std::size_t kHoldCount = static_cast<std::size_t>(Hold::PaintUnbounded) + 1;
using Holds = std::bitset<kHoldCount>;

// For a readable four-band reading: every rule it fails of those a
// confident answer must pass; none, and it is confident.
Holds holdsBack(const Evidence& evidence);

// A short English name for each, for the measuring tools' tables.
std::string_view holdName(Hold hold);

struct Verdict {
    Status status = Status::NoResistor;
    Reason reason = Reason::NoBody;
};

Verdict verdict(const Evidence& evidence);

} // namespace ohmara::photo
