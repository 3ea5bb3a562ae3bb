// SPDX-License-Identifier: MIT
#include "photo/verdict.h"

#include "photo/tuning.h"

namespace ohmara::photo {

namespace {

// Washed out, the colours left are the light's, not the paint's.
bool clippedBody(const Evidence& e) { return e.clipped > kClippedBody; }

} // namespace

Holds holdsBack(const Evidence& e) {
    Holds holds;
    const auto hold = [&](Hold h, bool fails) { holds.set(static_cast<std::size_t>(h), fails); };
    // Of three rings found, only a missing tolerance ring leaves the value
    // to be read; the tolerance is then never claimed, nor that of a
    // tolerance ring whose colour is unclear. Unless the last ring found is
    // gold or silver: that is what a tolerance ring mostly is, so it may be
    // the one that was seen and the multiplier the one that was not (a
    // yellow multiplier a camera renders gold reads 100 000 times too low).
    hold(Hold::ValueUnseen,
         e.otherAssumed || (e.topCount != 4 && (!e.toleranceAssumed || e.metalMultiplier)));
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
    // Each test is written as the rule passing, so that a fact that could
    // not be measured (not a number) holds the answer back.
    hold(Hold::GoldBesidePaint, e.goldBesidePaint);
    hold(Hold::YellowerGold, e.yellowerGold);
    hold(Hold::AlikeApart, e.alikeApart);
    hold(Hold::Choice, !(e.topShare >= kClearChoice && e.patternFit >= kClearFit));
    hold(Hold::Probability, !(e.bestProbability >= kConfident));
    hold(Hold::RingFloor, !(e.weakestRing >= kRingFloor));
    hold(Hold::StrangeRing, !(e.strangest <= kStrangeRing));
    hold(Hold::Direction, !(e.sameDirection >= kClearDirection));
    hold(Hold::SmallBody, !(e.bodyLength >= kSmallBody));
    hold(Hold::Blue, e.blue);
    hold(Hold::TooBright, clippedBody(e));
    hold(Hold::PaintUnbounded, e.paintUnbounded);
    return holds;
}

std::string_view holdName(Hold hold) {
    switch (hold) {
    case Hold::ValueUnseen:
        return "value unseen";
    case Hold::GoldBesidePaint:
        return "gold beside paint";
    case Hold::YellowerGold:
        return "yellower gold";
    case Hold::AlikeApart:
        return "alike apart";
    case Hold::Choice:
        return "rings";
    case Hold::Probability:
        return "probability";
    case Hold::RingFloor:
        return "ring floor";
    case Hold::StrangeRing:
        return "strange ring";
    case Hold::Direction:
        return "direction";
    case Hold::SmallBody:
        return "small";
    case Hold::Blue:
        return "blue";
    case Hold::TooBright:
        return "too bright";
    case Hold::PaintUnbounded:
        return "ends unseen";
    }
    return "?";
}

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
    const Holds holds = holdsBack(e);
    if (holds.none())
        return {Status::Confident,
                e.toleranceAssumed || e.toleranceUnclear ? Reason::ValueRead : Reason::Read};
    const auto held = [&](Hold h) { return holds[static_cast<std::size_t>(h)]; };
    const Reason direction = e.endsInView ? Reason::DirectionUnclear : Reason::EndsNotInView;
    return {Status::Unsure, held(Hold::TooBright)   ? Reason::TooBright
                            : held(Hold::SmallBody) ? Reason::BodySmall
                            : e.topCount == 3       ? Reason::ThreeBands
                            : e.blue                ? Reason::MaybeFiveBands
                            : held(Hold::Choice)    ? Reason::RingsUnclear
                            : held(Hold::Direction) && !held(Hold::PaintUnbounded)
                                ? direction
                                : Reason::ColoursUnclear};
}

} // namespace ohmara::photo
