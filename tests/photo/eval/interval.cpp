// SPDX-License-Identifier: MIT
#include "tests/photo/eval/interval.h"

#include <algorithm>
#include <cmath>

namespace ohmara::photo::eval {

namespace {

// P(X >= k) for X binomial with n trials of chance p, summed in logs: the
// folders run to a few thousand bands, where the terms underflow one by one.
double atLeast(int k, int n, double p) {
    if (k <= 0) return 1;
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    const double lp = std::log(p), lq = std::log1p(-p);
    const double lnFact = std::lgamma(n + 1.0);
    double sum = 0;
    for (int i = k; i <= n; ++i)
        sum += std::exp(lnFact - std::lgamma(i + 1.0) - std::lgamma(n - i + 1.0) + i * lp +
                        (n - i) * lq);
    return std::min(1.0, sum);
}

// The p at which an increasing chance reaches `target`, by halving: the
// tail is monotone in p, and 60 halvings are far below a printed digit.
template <typename F> double solve(F chance, double target) {
    double lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (chance(mid) < target ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

} // namespace

Interval shareInterval(int hits, int trials, double level) {
    Interval out;
    if (trials <= 0 || hits < 0 || hits > trials) return out;
    const double tail = (1 - level) / 2;
    if (hits > 0) out.low = solve([&](double p) { return atLeast(hits, trials, p); }, tail);
    if (hits < trials)
        out.high = solve([&](double p) { return atLeast(hits + 1, trials, p); }, 1 - tail);
    return out;
}

} // namespace ohmara::photo::eval
