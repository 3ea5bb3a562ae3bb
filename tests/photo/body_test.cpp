// SPDX-License-Identifier: MIT
// Finding the body: on synthetic photos at any angle, place, size, body
// paint, light and crop, the body and each ring are found where they are
// drawn (and the code read first).
#include "photo/body.h"
#include "photo/colourspace.h"
#include "photo/tuning.h"
#include "tests/photo/support.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace ohmara;
using namespace ohmara::photo;
using namespace ohmara::photo::testing;

namespace {

Point centre(const Quad& q) {
    return {(q[0].x + q[1].x + q[2].x + q[3].x) / 4, (q[0].y + q[1].y + q[2].y + q[3].y) / 4};
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The direction of a quad's first edge, 0..180 degrees.
double direction(const Quad& q) {
    double a = std::atan2(q[1].y - q[0].y, q[1].x - q[0].x) * 180 / M_PI;
    while (a < 0) a += 180;
    while (a >= 180) a -= 180;
    return a;
}

double angleBetween(double a, double b) {
    const double d = std::abs(a - b);
    return std::min(d, 180 - d);
}

struct GeometryCase {
    const char* name;
    Scene scene;
};

Scene with(Scene s, void (*change)(Scene&)) {
    change(s);
    return s;
}

// Each row changes one thing about the plain scene; the reader must still
// find the body and its rings where they are and read the code first.
const GeometryCase kGeometry[] = {
    {"level", with(plain(), [](Scene& s) { s.angle = 0; })},
    {"upright", with(plain(), [](Scene& s) { s.angle = 90; })},
    {"steep", with(plain(), [](Scene& s) { s.angle = 125; })},
    {"read_from_the_right", with(plain(), [](Scene& s) { s.angle = 180; })},
    {"upside_down_and_tilted", with(plain(), [](Scene& s) { s.angle = 235; })},
    {"off_centre",
     with(plain(), [](Scene& s) { s.centreX = 0.35, s.centreY = 0.6, s.bodyLength = 300; })},
    {"large",
     with(plain(), [](Scene& s) { s.width = 1800, s.height = 1300, s.bodyLength = 1100; })},
    {"smallish", with(plain(), [](Scene& s) { s.bodyLength = 230; })},
    {"no_leads", with(plain(), [](Scene& s) { s.leads = false; })},
    {"grey_paper", with(plain(), [](Scene& s) { s.paper = Paper::Grey; })},
    {"blue_body", with(plain(), [](Scene& s) { s.body = Paint::Blue; })},
    {"tan_body", with(plain(), [](Scene& s) { s.body = Paint::Tan; })},
    {"cream_body", with(plain(), [](Scene& s) { s.body = Paint::Cream; })},
    {"grey_body", with(plain(), [](Scene& s) { s.body = Paint::Grey; })},
    {"warm_light", with(plain(), [](Scene& s) { s.kelvin = 3000; })},
    {"warm_light_balance_off",
     with(plain(), [](Scene& s) { s.kelvin = 3200, s.balanceError = 400; })},
    {"cool_light_balance_off",
     with(plain(), [](Scene& s) { s.kelvin = 6500, s.balanceError = 900; })},
    {"dim", with(plain(), [](Scene& s) { s.exposure = -1.2; })},
    {"bright", with(plain(), [](Scene& s) { s.exposure = 0.7; })},
    {"soft_and_noisy", with(plain(), [](Scene& s) { s.blur = 1.5, s.noise = 5; })},
    // Busy and back-lit backgrounds, the body small and off the middle:
    // the outline's edges are not the paper's, and the grid's lines and
    // the frame are stripes too.
    {"grid_paper", with(plain(),
                        [](Scene& s) {
                            s.paper = Paper::Grid, s.bodyLength = 240, s.centreX = 0.38,
                            s.centreY = 0.6, s.angle = 20;
                        })},
    {"wood_small", with(plain(),
                        [](Scene& s) {
                            s.paper = Paper::Wood, s.bodyLength = 190, s.centreX = 0.62,
                            s.centreY = 0.4, s.angle = 75;
                        })},
    {"back_lit_stage", with(plain(),
                            [](Scene& s) {
                                s.paper = Paper::Stage, s.bodyLength = 200, s.centreX = 0.4,
                                s.centreY = 0.58, s.angle = -12;
                            })},
    // Cropped to the body: no paper left around it.
    {"cropped_tight", with(plain(),
                           [](Scene& s) {
                               s.angle = 0, s.width = 440, s.height = 150, s.bodyLength = 460,
                               s.leads = false;
                           })},
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class Geometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(Geometry, FindsTheBodyAndRingsAndReadsTheCode) {
    const Scene& scene = GetParam().scene;
    const Photo photo = render(scene);
    const Reading r = readPhoto(photo.image());
    expectWellFormed(r);
    ASSERT_TRUE(r.bodyFound);
    EXPECT_EQ(best(r), text(scene.rings));
    EXPECT_LE(angleBetween(direction(r.body), direction(photo.body)), 8);
    EXPECT_LT(distance(centre(r.body), centre(photo.body)), 0.12 * scene.bodyLength);
    ASSERT_EQ(r.rings.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_LT(distance(centre(r.rings[i].outline), centre(photo.rings[i])),
                  0.05 * scene.bodyLength)
            << "ring " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Photos, Geometry, ::testing::ValuesIn(kGeometry),
                         [](const auto& info) { return std::string(info.param.name); });

// A working copy drawn by hand: a pale stage, its frame the body's own
// beige (so that the edges' colours hide the body), a lamp's white glare
// thicker than the body and joined to it by a lead. The blob's thickest
// parts are the glare and the body, and a line through both runs across
// the body; one of the guesses must lie along it, and the glare is no part
// of the blob of what differs from its neighbourhood.
TEST(Bodies, AGlareJoinedByALeadDoesNotTurnTheAxis) {
    cv::Mat work(360, 480, CV_8UC3, cv::Scalar(185, 200, 225));
    const cv::Scalar beige(190, 160, 130);
    cv::rectangle(work, {0, 0}, {479, 359}, beige, 24);
    const cv::Point2f centre(300, 170);
    const float angle = -55; // degrees, image axes
    const cv::Point2f along(std::cos(angle * static_cast<float>(M_PI) / 180),
                            std::sin(angle * static_cast<float>(M_PI) / 180));
    const cv::Point2f lowerEnd = centre - along * 55.f;
    const cv::Point2f glare(100, 185);
    cv::line(work, lowerEnd, glare, cv::Scalar(110, 112, 118), 11);
    cv::circle(work, glare, 22, cv::Scalar(255, 255, 255), cv::FILLED);
    const cv::RotatedRect body(centre, {110, 26}, angle);
    cv::Point2f corners[4];
    body.points(corners);
    std::vector<cv::Point> outline(corners, corners + 4);
    cv::fillConvexPoly(work, outline, beige);
    for (const float at : {-30.f, -12.f, 6.f, 38.f}) // the rings, across the body
        cv::line(work, centre + along * at - cv::Point2f(-along.y, along.x) * 13.f,
                 centre + along * at + cv::Point2f(-along.y, along.x) * 13.f,
                 cv::Scalar(120, 40, 30), 5);

    cv::Mat lab = toLab(work);
    cv::GaussianBlur(lab, lab, {0, 0}, kWorkBlur);
    std::string log;
    const auto candidates = findBodies(lab, work, clusterEdges(lab), log);
    // The strip finds the body's ends along the line: the guess must run
    // along the body and through its middle.
    const auto runsAlong = [&](const BodyCandidate& c) {
        const double dx = c.axis.end.x - c.axis.start.x, dy = c.axis.end.y - c.axis.start.y;
        const double length = std::hypot(dx, dy);
        double direction = std::atan2(dy, dx) * 180 / M_PI;
        if (direction < 0) direction += 180;
        const double across =
            std::abs((centre.x - c.axis.start.x) * dy - (centre.y - c.axis.start.y) * dx) / length;
        return angleBetween(direction, angle + 180) <= 8 && across < 6;
    };
    EXPECT_TRUE(std::any_of(candidates.begin(), candidates.end(), runsAlong)) << log;
    // The glare, lighter than the stage as the body is darker, is not what
    // differs from its neighbourhood: that mask's own blob is the body and
    // its lead, and its line no longer runs from the glare across the body.
    const auto local = std::find_if(candidates.begin(), candidates.end(),
                                    [](const BodyCandidate& c) { return c.how == "local"; });
    ASSERT_NE(local, candidates.end()) << log;
    EXPECT_TRUE(runsAlong(*local)) << log;
}

} // namespace

// In a close-up, one wide ring can be the likeliest blob in the photo, and
// glare across it looks like rings: a strip of strong red with dark marks
// across, alone on white paper. No body's paint is that red, so it is no
// body at all.
TEST(Bodies, ARingsPaintIsNoBody) {
    cv::Mat photo(400, 600, CV_8UC3, cv::Scalar(235, 235, 232));
    cv::rectangle(photo, {120, 160}, {480, 240}, cv::Scalar(170, 25, 35), cv::FILLED);
    for (const int x : {180, 230, 280, 380})
        cv::rectangle(photo, {x, 160}, {x + 16, 240}, cv::Scalar(40, 20, 20), cv::FILLED);
    const Analysis a =
        analysePhoto({photo.data, photo.cols, photo.rows, static_cast<std::ptrdiff_t>(photo.step)});
    EXPECT_FALSE(a.bodyFound) << a.log;

    // Every body paint, and the blue of metal film, still could be one.
    for (const Paint paint :
         {Paint::Beige, Paint::Tan, Paint::Pink, Paint::Cream, Paint::Grey, Paint::Blue}) {
        const auto lab = bodyPaintLab(paint);
        EXPECT_TRUE(couldBeABody(
            {static_cast<float>(lab[0]), static_cast<float>(lab[1]), static_cast<float>(lab[2])}))
            << static_cast<int>(paint);
    }
}

// A pale grey body and its shadow, the same grey, make one blob wider than
// the body, whose middle runs through the shadow below it: the rings are
// found on the body above.
TEST(Bodies, APaleBodyIsFoundBesideItsShadow) {
    cv::Mat photo(400, 600, CV_8UC3, cv::Scalar(225, 226, 230));
    const cv::Scalar grey(150, 152, 158);
    cv::rectangle(photo, {150, 150}, {450, 190}, grey, cv::FILLED);
    cv::rectangle(photo, {160, 190}, {440, 270}, grey, cv::FILLED);
    // Faint, as a phone's compression leaves thin rings on a pale body.
    const std::vector<std::pair<int, cv::Scalar>> rings{{200, cv::Scalar(120, 95, 80)},
                                                        {240, cv::Scalar(85, 85, 88)},
                                                        {280, cv::Scalar(175, 95, 95)},
                                                        {380, cv::Scalar(170, 155, 115)}};
    for (const auto& [x, colour] : rings)
        cv::rectangle(photo, {x, 150}, {x + 14, 190}, colour, cv::FILLED);
    cv::GaussianBlur(photo, photo, {0, 0}, 1.0);
    const Analysis a =
        analysePhoto({photo.data, photo.cols, photo.rows, static_cast<std::ptrdiff_t>(photo.step)});
    ASSERT_TRUE(a.bodyFound) << a.log;
    EXPECT_EQ(a.bands.size(), 4u) << a.log;
    const Point mid{(a.axis.start.x + a.axis.end.x) / 2, (a.axis.start.y + a.axis.end.y) / 2};
    EXPECT_LT(mid.y, 195) << a.log;
}
