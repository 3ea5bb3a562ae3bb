// SPDX-License-Identifier: MIT
#include "photo/verdict.h"

#include "photo/tuning.h"

namespace ohmara::photo {

Verdict verdict(const Evidence& e) {
    if (!e.bodyFound) return {Status::NoResistor, e.badImage ? Reason::BadImage : Reason::NoBody};
    if (!e.ringsFound) return {Status::NoResistor, Reason::NoRings};
    // Five rings on a metal-film body are what it is made with. On any other
    // body a fifth may be a reflection or the end of a cap: the four-ring
    // reading decides below.
    if (e.fiveFound && (e.blue || !e.endsInMetal)) return {Status::NotFourBand, Reason::FiveBands};
    if (!e.readable) return {Status::Unsure, Reason::RingsUnclear};
    if (e.fiveFound) return {Status::Unsure, Reason::RingsUnclear};
    // Metal film with a 1% or 2% ring is the five-band kind; read as four
    // rings, one of them was missed. Said so, not guessed.
    if (e.blue && (e.metalTolerance < kMetalTolerance || e.topEvenlySpaced))
        return {Status::NotFourBand, Reason::MaybeFiveBands};
    // Washed out, the colours left are the light's, not the paint's.
    const bool clipped = e.clipped > kClippedBody;
    // Of three rings found, only a missing tolerance ring leaves the value
    // to be read; the tolerance is then never claimed, nor that of a
    // tolerance ring whose colour is unclear. Unless the last ring found is
    // gold or silver: that is what a tolerance ring mostly is, so it may be
    // the one that was seen and the multiplier the one that was not (a
    // yellow multiplier a camera renders gold reads 100 000 times too low).
    const bool valueSeen =
        !e.otherAssumed && (e.topCount == 4 || (e.toleranceAssumed && !e.metalMultiplier));
    // Confident only when one pattern of rings stands out, the body is long
    // enough and not washed out, it is not a metal-film body (which mostly
    // carries five rings, one of which may have gone unseen), the best code
    // is clear, so is the direction it is read in (not left to how common
    // one tolerance is against another), and so is each ring's colour on its
    // own: a user who cannot tell the colours cannot check the ring the
    // code's rules chose. Nor when the body's ends were never seen: its
    // paint, against which every ring's colour is judged, may be the
    // surface round it. Nor a gold multiplier beside a tolerance ring of
    // paint: that is what a camera rendering every colour a shade darker
    // makes of a yellow multiplier beside a gold ring, a valid code 100 000
    // times too low; nor two gold rings side by side of which one is
    // clearly yellower, what a paler camera makes of the same. Nor two value
    // rings of one colour whose colours, on a sharp photo, look like two
    // paints: their own odds and their likeness disagree, and a camera
    // that merges neighbouring paints (red seen orange beside an orange
    // ring) gives a valid code all the same.
    if (valueSeen && !e.goldBesidePaint && !e.yellowerGold && !e.alikeApart &&
        e.topShare >= kClearChoice && e.bestProbability >= kConfident &&
        e.weakestRing >= kRingFloor && e.strangest <= kStrangeRing && e.patternFit >= kClearFit &&
        e.sameDirection >= kClearDirection && e.bodyLength >= kSmallBody && !e.blue && !clipped &&
        !e.paintUnbounded)
        return {Status::Confident,
                e.toleranceAssumed || e.toleranceUnclear ? Reason::ValueRead : Reason::Read};
    const Reason direction = e.endsInView ? Reason::DirectionUnclear : Reason::EndsNotInView;
    return {Status::Unsure,
            clipped                                                  ? Reason::TooBright
            : e.bodyLength < kSmallBody                              ? Reason::BodySmall
            : e.topCount == 3                                        ? Reason::ThreeBands
            : e.blue                                                 ? Reason::MaybeFiveBands
            : e.topShare < kClearChoice || e.patternFit < kClearFit  ? Reason::RingsUnclear
            : e.sameDirection < kClearDirection && !e.paintUnbounded ? direction
                                                                     : Reason::ColoursUnclear};
}

} // namespace ohmara::photo
