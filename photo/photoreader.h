// SPDX-License-Identifier: MIT
// Reads a four-band resistor from a photo: finds the body, straightens it,
// reads the colours of its rings and proposes codes, best first, each with a
// probability. It proposes only what the window can show (the core's colour
// table), says "unsure" rather than guess and refuses five-band resistors.
//
// Standard C++ and OpenCV only. The photo is any size; the reader works on
// a copy of bounded size and looks at the rings in the full-size pixels.
#pragma once

#include "core/colourcode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ohmara::photo {

// Decoded pixels: 8-bit R, G, B, three bytes a pixel, rows `stride` bytes
// apart (at least 3 × width).
struct RgbImage {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

enum class Status { Confident, Unsure, NotFourBand, NoResistor };

// Why the reader answered as it did; photo/phototexts.h words it in
// English and in Persian.
enum class Reason {
    Read,             // confident: every ring and the direction are clear
    ValueRead,        // confident of the value: its rings and the direction are clear, the
                      // tolerance ring was not found or its colour is not clear (not claimed)
    ColoursUnclear,   // unsure: a ring's colour could be another
    DirectionUnclear, // unsure: both ends could be read first
    BodySmall,        // unsure: the body is too few pixels long to trust its rings
    RingsUnclear,     // unsure: the rings found do not quite fit a four-band resistor
    MaybeFiveBands,   // unsure: four rings on a metal-film (blue) body, which mostly has five
    FiveBands,        // not four-band: five (or six) rings
    ThreeBands,       // unsure: three rings found; the tolerance ring is assumed
    TooBright,        // unsure: the body is clipped white (over-exposed); its colours are lost
    EndsNotInView,    // unsure: the body runs off the photo at both ends, and the colours
                      // alone do not settle which end is read first
    NoRings,          // no resistor: a body but no rings on it
    NoBody,           // no resistor: nothing that looks like one
    BadImage,         // no resistor: no pixels, or an impossible size or stride
};

struct Point {
    double x = 0;
    double y = 0;
};
using Quad = std::array<Point, 4>; // corners in order around the outline, in image pixels

struct Proposal {
    std::array<Colour, 4> rings{}; // in reading order
    double probability = 0;
    std::array<bool, 4> assumed{}; // rings not found in the photo in the reading this
                                   // proposal owes most to: their colours are what is usual
    std::array<bool, 4> unclear{}; // of a confident answer: a found tolerance ring whose
                                   // colour is not clear, so its tolerance is not claimed
};

// One ring as read, for showing: its colour in the best proposal, the next
// likeliest colour for that ring, and where it is.
struct RingView {
    Colour colour{};
    double probability = 0; // that the ring is this colour
    Colour runnerUp{};
    double runnerUpProbability = 0;
    Quad outline{};
    bool assumed = false; // not found in the photo: its place and colour are what is usual
    bool unclear = false; // Proposal::unclear: its colour, and so the tolerance, not claimed
};

enum class BodyKind { Beige, Blue };

struct Reading {
    Status status = Status::NoResistor;
    Reason reason = Reason::NoBody;
    std::vector<Proposal> proposals; // best first, at most five
    bool bodyFound = false;
    Quad body{}; // the body's outline, when found
    BodyKind bodyKind = BodyKind::Beige;
    double bodyLength = 0; // in image pixels
    std::vector<RingView>
        rings; // in the best proposal's reading order; four when there are proposals
    std::vector<Quad> bandOutlines; // every band found, from one end of the body to the other
};

// Never throws; any size is safe (the work is bounded), a null or
// inconsistent image gives NoResistor with Reason::BadImage.
Reading readPhoto(const RgbImage& image);

// The most proposals a reading holds.
inline constexpr std::size_t kMaxProposals = 5;

} // namespace ohmara::photo
