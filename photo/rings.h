// SPDX-License-Identifier: MIT
// The rings: which of the candidate runs are a resistor's rings. Three
// evenly spaced rings, then a wider gap before the tolerance ring; five,
// three and six rings as rivals; the spacing's word on which end is read
// first.
#pragma once

#include "photo/strip.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace ohmara::photo {

// One choice of rings among the candidates.
struct Fit {
    std::vector<size_t> chosen; // indices into the candidates, from `start` to `end`
    double score = -1e18;
    double forward = 0; // log odds of the tolerance ring at the end
};

// How well evenly spaced rings followed by one wider gap describe the gaps
// (in one direction): the even ones alike, the last one wider.
double spacingScore(const std::vector<double>& gaps);

// The best two choices of `count` rings among `bands`, best first, on a
// body `bodySteps` long.
std::pair<Fit, Fit> fitPattern(const std::vector<Segment>& bands, size_t count, double bodySteps);

// The choices of every ring count, their score priors included.
struct RingFit {
    Fit fit; // the best
    size_t count = 0;
    double score = -1e18;
    std::vector<std::pair<size_t, Fit>> rivals; // every fit worth a look
};

// The choices of every ring count among the runs' candidates; where three
// rings are the best, a run on a cap's shoulder that completes four joins
// the candidates.
RingFit fitRings(Runs& runs, std::string& log);

} // namespace ohmara::photo
