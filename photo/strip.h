// SPDX-License-Identifier: MIT
// The strip: the body sampled along its axis in the full-size pixels, one
// colour a step, and cut into runs of even colour; the runs that differ
// from the body's paint, with paint on both sides and away from the caps,
// are the candidate rings.
#pragma once

#include "photo/colourspace.h"

#include <opencv2/core.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ohmara::photo {

struct Profile {
    std::vector<Rgb> steps;     // linear light, one a step along the body
    std::vector<float> clipped; // each step's share of samples at the sensor's white
    // Each step's second-darkest sample across the body against its middle
    // one: paint shades smoothly round the cylinder, while metal mirrors the
    // dark surroundings at some angles and falls far below its middle.
    std::vector<float> dip;
};

// The strip along `axis` (full-size pixels) of the 8-bit RGB photo.
Profile sampleStrip(const cv::Mat& full, const BodyAxis& axis);

// A run of steps of even colour.
struct Segment {
    size_t from = 0, to = 0; // steps [from, to)
    Lab mean{};
    float contrast = 0; // from the body's paint
    float shade = 0;    // the same with lightness counting for little: a
                        // shaded or bulging stretch of body stays near it
};

// The strip cut into runs: the body's paint, where the body starts and
// ends, and the runs that may be rings.
struct Runs {
    Rgb body{};                         // linear
    float exposure = 1;                 // brings the body to kReferenceY
    std::vector<Lab> relative;          // every step with the body as white
    std::vector<Segment> candidates;    // from `start` to `end`
    std::vector<Segment> capCandidates; // runs on the caps' shoulders that may be a tolerance
                                        // ring, faint against the shade: used only to complete
                                        // three rings
    double blurredEdges = 0; // the strength (ringStrength) of the wide blurred edges set aside
    size_t steps = 0;
    size_t bodyFrom = 0,
           bodyTo = 0;            // the body's steps, from its first to its last stretch of paint
    std::optional<float> bodyDip; // dipOver the body's steps: how its own paint shades

    // The body's paint in L*a*b*, exposed to kReferenceY: what its kind and
    // the bands' colours are judged by.
    Lab paint() const;
};

Runs findRuns(const Profile& profile, std::string& log);

// The median of the steps' dip over [from, to), steps of `profile`; none
// where the profile took no dip there.
std::optional<float> dipOver(const Profile& profile, size_t from, size_t to);

// How much a run differing from the paint by `contrast` counts as a ring.
double ringStrength(float contrast);

// The candidates' count and the body's paint, for the log.
void describeRuns(const Runs& runs, std::string& log);

} // namespace ohmara::photo
