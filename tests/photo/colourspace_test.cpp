// SPDX-License-Identifier: MIT
// The photo's conversion to L*a*b*: every colour decision of the reader
// stands on it, so it is held to published values of sRGB colours (D65).
#include "photo/colourspace.h"

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

using namespace ohmara::photo;

TEST(Colourspace, AnImageConvertsAsPublishedForSrgb) {
    struct Case {
        cv::Vec3b rgb;
        Lab lab;
    };
    const Case cases[] = {
        {{255, 255, 255}, {100, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{128, 128, 128}, {53.59f, 0, 0}},
        {{10, 10, 10}, {2.74f, 0, 0}}, // the linear toe
        {{255, 0, 0}, {53.24f, 80.09f, 67.20f}},
        {{0, 255, 0}, {87.73f, -86.18f, 83.18f}},
        {{0, 0, 255}, {32.30f, 79.19f, -107.86f}},
        {{255, 255, 0}, {97.14f, -21.55f, 94.48f}},
    };
    // One row, so that each pixel is converted where its neighbours differ.
    cv::Mat rgb(1, static_cast<int>(std::size(cases)), CV_8UC3);
    for (size_t i = 0; i < std::size(cases); ++i)
        rgb.at<cv::Vec3b>(0, static_cast<int>(i)) = cases[i].rgb;
    const cv::Mat lab = toLab(rgb);
    ASSERT_EQ(lab.type(), CV_32FC3);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const cv::Vec3f got = lab.at<cv::Vec3f>(0, static_cast<int>(i));
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], cases[i].lab[static_cast<size_t>(c)], 0.1)
                << "pixel " << i << ", channel " << c;
    }
}
