// SPDX-License-Identifier: MIT
// How far a share counted on a few photos can be trusted: 43 confident
// answers all right say the reader is right at least about 92% of the time,
// not that it is right every time. The exact binomial interval, so that a
// share of 0 or 1 still gets an honest width.
#pragma once

namespace ohmara::photo::eval {

struct Interval {
    double low = 0, high = 1;
};

// The central interval that holds the true share with probability `level`
// (at least) when `hits` of `trials` were counted; each end alone is a
// one-sided bound at (1 + level) / 2. No trials: the whole of 0..1.
Interval shareInterval(int hits, int trials, double level = 0.95);

} // namespace ohmara::photo::eval
