// SPDX-License-Identifier: MIT
// What the photo reader's tests share: the plain scene they vary, how a
// reading is written in a failure message, the checks every reading must
// pass, and analyses taken apart or made by hand.
#pragma once

#include "photo/pipeline.h"
#include "tests/photo/renderer.h"

#include <array>
#include <string>
#include <vector>

namespace ohmara::photo::testing {

// A resistor on white paper in daylight, long enough to read, at an angle.
Scene plain(std::vector<Colour> rings = {Colour::Yellow, Colour::Purple, Colour::Red,
                                         Colour::Gold});

// Colour names, space-separated: what a failure message shows.
std::string text(const std::vector<Colour>& rings);
std::string text(const std::array<Colour, 4>& rings);
std::string best(const Reading& r); // the best proposal, or "(none)"
bool proposes(const Reading& r, const std::vector<Colour>& rings);
bool amongFirstThree(const Reading& r, const std::vector<Colour>& rings);

// Every proposal is one the window can show, best first, at most five,
// with probabilities that add up to no more than one; the rings shown are
// the best proposal's.
void expectWellFormed(const Reading& r);

enum class RingLost { First, Tolerance };

// The analysis as if one ring of its best choice had not been found.
Analysis withoutRing(Analysis a, RingLost lost);

// A band of `ring`'s paint on a `body` body, as the reader would measure
// it from the strip: no photo is drawn.
Band paintedBand(Colour ring, Paint body, double from, double to);

} // namespace ohmara::photo::testing
