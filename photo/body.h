// SPDX-License-Identifier: MIT
// The body: where the resistor lies in the working copy (work pixels),
// found from what differs from the photo's edges, from the commonest paint
// in the middle and from the stripes the rings make, and found once more
// from its paint once the strip has seen it.
#pragma once

#include "photo/pipeline.h"

#include <opencv2/core.hpp>

#include <functional>
#include <string>
#include <vector>

namespace ohmara::photo {

// One colour cluster of the photo's edges: its centre, its spread (ΔE) and
// the share of the edge samples it holds.
struct Cluster {
    Lab centre{};
    float spread = 0;
    double share = 0;
};

// A few colour clusters of the photo's edges (L*a*b*, blurred).
std::vector<Cluster> clusterEdges(const cv::Mat& lab);

// The same of the whole photo.
std::vector<Cluster> clusterScene(const cv::Mat& lab);

// One guess at the body.
struct BodyCandidate {
    BodyAxis axis; // work pixels
    double score = 0;
    std::string how;
};

// The direction along the body, from the stripes the rings make.
struct Stripes {
    double angle = 0;
};

// Over `region` of the working copy.
Stripes stripesOf(const cv::Mat& lab, const cv::Rect& region);

// Every guess at the body, the likeliest kinds first: `lab` is the working
// copy in L*a*b* (blurred), `work` the same in 8-bit RGB, `clusters` its
// edges' colours. `enough` is shown the guesses so far after each kind
// (what differs from the edges first); where it says they found the body
// clearly, the costlier kinds after them are not looked for.
std::vector<BodyCandidate>
findBodies(const cv::Mat& lab, const cv::Mat& work, const std::vector<Cluster>& clusters,
           std::string& log,
           const std::function<bool(const std::vector<BodyCandidate>&)>& enough = {});

// The body again from `paint`: the pixels of that paint joined to
// `middle`, at least half `minLength` long.
bool refineAxis(const cv::Mat& lab, const Lab& paint, const Point& middle, double minLength,
                BodyAxis& axis, std::string& log);

} // namespace ohmara::photo
