// SPDX-License-Identifier: MIT
#include "tests/photo/renderer.h"

#include "photo/colourspace.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace ohmara::photo::testing {

namespace {

using Rgb = std::array<double, 3>; // linear light

// splitmix64: the same numbers on every platform and standard library.
class Random {
  public:
    // The seed becomes the state as it stands, so equal seeds give equal streams of numbers.
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform(double lo = 0, double hi = 1) {
        // The top 53 bits fit a double exactly, and dividing them by 2^53 gives a fraction from 0
        // up to but not including 1. Callers that cast the result to an index rely on that open
        // upper end.
        return lo + (hi - lo) * static_cast<double>(next() >> 11) / 9007199254740992.0;
    }
    // Box-Muller: two uniform draws make one normal value of mean 0 and deviation 1. The floor of
    // 1e-12 keeps log away from zero and limits the result to about 7.4 either way.
    double normal() {
        const double u = std::max(1e-12, uniform()), v = uniform();
        return std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * v);
    }

  private:
    std::uint64_t state_;
};

// CIELAB to XYZ with a D65 white, then to linear sRGB. Channels out of gamut below are cut to 0,
// while values above 1 pass through; encode() clips them at the end. L* 57 gives fy = 73/116 =
// 0.629 and a luminance of about 0.25.
Rgb fromLab(double l, double a, double b) {
    const double fy = (l + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    const auto inv = [](double f) {
        // The cube holds down to 0.008856; below that CIELAB is a straight line, so dark paints
        // need the second form.
        return f * f * f > 0.008856 ? f * f * f : (f - 16.0 / 116) / 7.787;
    };
    const double x = inv(fx) * 0.95047, y = inv(fy), z = inv(fz) * 1.08883;
    return {std::max(0.0, 3.2406 * x - 1.5372 * y - 0.4986 * z),
            std::max(0.0, -0.9689 * x + 1.8758 * y + 0.0415 * z),
            std::max(0.0, 0.0557 * x - 0.2040 * y + 1.0570 * z)};
}

// Paint colours as measured on real photos (the means of the development
// photos' training split, exposed as the reader exposes them, so that the
// body is mid-grey in lightness, L* 57): beige-bodied carbon-film
// resistors, and blue-bodied metal-film ones, whose paints differ. Silver
// on beige and white on blue were too rare to measure and are nominal.
struct PaintLab {
    Colour colour;
    double l, a, b;
};
// Rows are found by position, with the Colour value as the index, and the colour field is not
// consulted. The order must therefore match the enumerators of Colour, here and in kOnBlue.
constexpr std::array<PaintLab, 12> kOnBeige{{{Colour::Black, 15, -1, 3},
                                             {Colour::Brown, 29, 12, 11},
                                             {Colour::Red, 36, 45, 15},
                                             {Colour::Orange, 52, 50, 35},
                                             {Colour::Yellow, 62, 6, 60},
                                             {Colour::Green, 29, -19, 19},
                                             {Colour::Blue, 28, 3, -25},
                                             {Colour::Purple, 43, 20, -14},
                                             {Colour::Grey, 37, -3, 0},
                                             {Colour::White, 81, -5, 3},
                                             {Colour::Gold, 49, 4, 28},
                                             {Colour::Silver, 66, -3, -2}}};
constexpr std::array<PaintLab, 12> kOnBlue{{{Colour::Black, 24, -3, 3},
                                            {Colour::Brown, 28, 5, 8},
                                            {Colour::Red, 30, 27, 6},
                                            {Colour::Orange, 40, 24, 20},
                                            {Colour::Yellow, 54, -26, 45},
                                            {Colour::Green, 46, -29, 16},
                                            {Colour::Blue, 35, 10, -45},
                                            {Colour::Purple, 39, 10, -28},
                                            {Colour::Grey, 58, -6, -9},
                                            {Colour::White, 80, -4, 0},
                                            {Colour::Gold, 63, 6, 29},
                                            {Colour::Silver, 75, -8, -7}}};

std::array<double, 3> bodyLab(Paint p) {
    switch (p) {
    case Paint::Beige:
        return {57, 12, 19};
    case Paint::Tan:
        return {55, 14, 25};
    case Paint::Pink:
        return {57, 17, 14};
    case Paint::Cream:
        return {60, 6, 21};
    case Paint::Grey:
        return {57, -5, -7.5};
    case Paint::Blue:
        break;
    }
    return {57, -11, -26};
}

Rgb bodyPaint(Paint p) {
    const auto lab = bodyLab(p);
    return fromLab(lab[0], lab[1], lab[2]);
}

// Flat base colours only; render() adds the lines of Grid, the border of Stage and the grain of
// Wood.
Rgb paperColour(Paper p) {
    switch (p) {
    case Paper::White:
        return fromLab(88, 0, 2);
    case Paper::Grey:
        return fromLab(62, 0, 0);
    case Paper::Green:
        return fromLab(55, -25, 20);
    case Paper::Grid:
        return fromLab(90, 0, 3);
    case Paper::Stage:
        return fromLab(94, -2, -9);
    case Paper::Wood:
        break;
    }
    return fromLab(62, 10, 28);
}

// The colour of black-body light in linear RGB, green 1 (an approximation
// good to a few percent from 2,000 to 10,000 K).
Rgb illuminant(double kelvin) {
    // The fit works in hundreds of kelvin and gives sRGB-encoded values from 0 to 255. At 6500 K,
    // t is 65 and the channels come to about 255, 254 and 250, nearly neutral.
    const double t = kelvin / 100;
    double r, g, b;
    if (t <= 66) {
        r = 255;
        g = 99.4708025861 * std::log(t) - 161.1195681661;
        // At 1900 K and below the logarithm formula would go negative, and from 1000 K down it has
        // no value, so blue is set to 0.
        b = t <= 19 ? 0 : 138.5177312231 * std::log(t - 10) - 305.0447927307;
    } else {
        r = 329.698727446 * std::pow(t - 60, -0.1332047592);
        g = 288.1221695283 * std::pow(t - 60, -0.0755148492);
        b = 255;
    }
    // The lower clamp of 1 keeps green above zero, which the division below needs.
    const auto lin = [](double v) { return srgbToLinear(std::clamp(v, 1.0, 255.0) / 255); };
    const Rgb c{lin(r), lin(g), lin(b)};
    return {c[0] / c[1], 1, c[2] / c[1]};
}

double smoothstep(double a, double b, double x) {
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

std::uint8_t encode(double v) {
    v = std::clamp(v, 0.0, 1.0);
    double e = linearToSrgb(v);
    // The added term is zero at 0, 0.5 and 1, so black, middle and white stay put. An encoded 0.25
    // drops to about 0.239 and 0.75 rises to about 0.761.
    e += 0.12 * e * (1 - e) * (2 * e - 1); // a phone's gentle S-curve
    return static_cast<std::uint8_t>(std::clamp(std::lround(e * 255), 0L, 255L));
}

} // namespace

// The nominal paint, without the blend or the random shift that render() applies to a ring. Every
// body but the blue one shares the beige table.
std::array<double, 3> paintLab(Paint body, Colour ring) {
    const PaintLab& p = (body == Paint::Blue ? kOnBlue : kOnBeige)[static_cast<size_t>(ring)];
    return {p.l, p.a, p.b};
}

std::array<double, 3> bodyPaintLab(Paint body) { return bodyLab(body); }

// Works in linear light up to the blur, then encodes, adds noise and smears the colour, and last
// writes the true outlines from the same geometry. All randomness comes from one generator seeded
// by the scene, so adding or removing a draw changes everything drawn after it.
Photo render(const Scene& scene) {
    Random random(scene.seed);
    Photo photo;
    photo.width = scene.width;
    photo.height = scene.height;
    const double L = scene.bodyLength, h = L / 2, R = 0.18 * L;
    // (ux, uy) points along the body from the reading end. Image y runs downwards, so a growing
    // angle turns the body clockwise on screen.
    const double ux = std::cos(scene.angle * M_PI / 180), uy = std::sin(scene.angle * M_PI / 180);
    const double cx = scene.centreX * scene.width, cy = scene.centreY * scene.height;

    // Where the rings sit, as fractions of the length from the reading end:
    // evenly spaced, then a wider gap before the last.
    const size_t n = scene.rings.size();
    std::vector<std::pair<double, double>> rings; // from, to along t
    // Four rings start at 0.23, 0.355 and 0.48 before the last one. The widest ring (0.078) and
    // the largest jitter both ways (0.016) still leave 0.031 of the length between these
    // neighbours.
    const double first = n >= 5 ? 0.21 : 0.23, pitch = n >= 5 ? 0.105 : 0.125;
    for (size_t i = 0; i < n; ++i) {
        const bool last = i + 1 == n;
        const double centre = (last ? scene.toleranceAt : first + pitch * static_cast<double>(i)) +
                              random.uniform(-0.008, 0.008);
        const double width = (n >= 5 ? 0.055 : 0.065) * random.uniform(0.85, 1.2);
        // Fractions become distances from the body's centre, running from -h to h. With L = 200, a
        // ring centred at 0.23 and 0.065 wide spans -60.5 to -47.5.
        rings.emplace_back((centre - width / 2) * L - h, (centre + width / 2) * L - h);
    }
    const auto& table = scene.body == Paint::Blue ? kOnBlue : kOnBeige;
    std::vector<Rgb> paints;
    for (size_t i = 0; i < n; ++i) {
        PaintLab p = table[static_cast<size_t>(scene.rings[i])];
        // Moves the last ring's paint part of the way to another: 0 leaves it alone, 1 replaces
        // it. p is a copy, so the table keeps its values.
        if (i + 1 == n && scene.lastBlend > 0) {
            const PaintLab& q = table[static_cast<size_t>(scene.lastTowards)];
            const double t = scene.lastBlend;
            p.l += (q.l - p.l) * t, p.a += (q.a - p.a) * t, p.b += (q.b - p.b) * t;
        }
        paints.push_back(fromLab(p.l + random.normal() * 2, p.a + random.normal() * 2,
                                 p.b + random.normal() * 2));
    }
    const Rgb body = bodyPaint(scene.body);
    const Rgb paper = paperColour(scene.paper);
    const Rgb lead = fromLab(60, 0, -1);
    const Rgb smudge = fromLab(35, 4, 8);
    // Each pixel is multiplied by the real light and divided by the one the camera assumed. With
    // no balance error, and a temperature within the clamp, they cancel; 3000 K read as 4500 K
    // leaves a warm cast.
    const Rgb light = illuminant(scene.kelvin),
              assumed = illuminant(std::clamp(scene.kelvin + scene.balanceError, 2500.0, 10000.0));
    // Exposure counts in stops: +1 gives a gain of 2.2 and -1 gives 0.55.
    const double gain = 1.1 * std::pow(2.0, scene.exposure);
    const double leadRadius = 0.045 * L;
    const double shadowX = 0.02 * L, shadowY = 0.03 * L;

    // Half the body's thickness at distance t from its centre: a waist of 0.86 R, swelling to R
    // near the ends, then an elliptical cap closing to 0. With L = 200, R is 36 and the radius is
    // about 31 at the middle, 36 at t = 80 and 31 again at t = 93.
    const auto radiusAt = [&](double t) {
        const double x = std::abs(t) / h;
        if (x > 1) return 0.0;
        const double bone = R * (0.86 + 0.14 * smoothstep(0.5, 0.72, x));
        if (x < 0.86) return bone;
        const double e = (x - 0.86) / 0.14;
        return bone * std::sqrt(std::max(0.0, 1 - e * e));
    };

    cv::Mat linear(scene.height, scene.width, CV_32FC3);
    const double diagonal = std::hypot(scene.width, scene.height) / 2;
    for (int y = 0; y < scene.height; ++y)
        for (int x = 0; x < scene.width; ++x) {
            const double dx = x - cx, dy = y - cy;
            // Turns the pixel into body coordinates, t along the axis and s across it. The lambda
            // `at` near the end is the inverse, and the two must change together.
            const double t = dx * ux + dy * uy, s = -dx * uy + dy * ux;
            Rgb colour;
            const double r = radiusAt(t);
            // The strict comparison rejects a radius of 0, so the division by r below is sound and
            // the square root never gets a negative number.
            if (std::abs(s) < r) {
                Rgb paint = body;
                bool metal = false;
                for (size_t i = 0; i < n; ++i)
                    if (t >= rings[i].first && t < rings[i].second) {
                        paint = paints[i];
                        metal = scene.rings[i] == Colour::Gold || scene.rings[i] == Colour::Silver;
                    }
                // Painted after the rings, so it covers any ring it meets; its centre is a
                // fraction of the length from the reading end.
                if (scene.smudge > 0 && std::abs(t - (scene.smudge * L - h)) < 0.03 * L)
                    paint = smudge;
                // Shades the body as a cylinder lit from the negative s side: at across = -0.8
                // diffuse is about 0.87, at +0.8 about 0.53.
                const double across = s / r, facing = std::sqrt(1 - across * across);
                const double diffuse = 0.3 + 0.7 * std::max(0.0, 0.95 * facing - 0.3 * across);
                // The highlight is broad and tinted by the paint on gold and silver, narrow and
                // colourless on other paints.
                const double streak =
                    std::exp(-std::pow((across + 0.35) / (metal ? 0.25 : 0.08), 2)) *
                    (metal ? 0.5 : 0.35);
                for (size_t c = 0; c < 3; ++c)
                    colour[c] = paint[c] * diffuse + streak * (metal ? paint[c] * 2 : 0.5);
            } else if (scene.leads && std::abs(s) < leadRadius && std::abs(t) > h * 0.9) {
                // Leads start at 0.9 h, inside the rounded cap, so no paper shows where the body
                // narrows to less than the wire.
                const double across = s / leadRadius;
                const double shade = 0.4 + 0.6 * std::sqrt(1 - across * across) +
                                     0.8 * std::exp(-std::pow((across + 0.3) / 0.2, 2));
                for (size_t c = 0; c < 3; ++c) colour[c] = lead[c] * shade;
            } else {
                // The body's soft shadow on the paper.
                const double sdx = dx - shadowX, sdy = dy - shadowY;
                // The shadow is the body's shape moved by a fixed offset in image axes, so it
                // falls the same way at every angle.
                const double st = sdx * ux + sdy * uy, ss = -sdx * uy + sdy * ux;
                const double outside =
                    std::max(0.0, std::abs(ss) - radiusAt(std::clamp(st, -h * 0.95, h * 0.95)));
                const double beyond = std::max(0.0, std::abs(st) - h);
                // Under the shifted body the paper keeps 0.65 of its light; at 0.06 L from it, 12
                // pixels for L = 200, it keeps about 0.87.
                const double shadow =
                    1 - 0.35 * std::exp(-std::pow(std::hypot(outside, beyond) / (0.06 * L), 2));
                double grain = 1;
                Rgb ground = paper;
                if (scene.paper == Paper::Wood)
                    grain = 1 + 0.12 * std::sin(0.09 * (x + 0.3 * y) + 2 * std::sin(0.01 * y));
                if (scene.paper == Paper::Grid) {
                    const double pitch = 0.07 * L;
                    if (std::fmod(x, pitch) < 3 || std::fmod(y, pitch) < 3)
                        ground = fromLab(45, 2, -18);
                }
                if (scene.paper == Paper::Stage) {
                    const int frame = std::min(scene.width, scene.height) / 12;
                    if (x < frame || y < frame || x >= scene.width - frame ||
                        y >= scene.height - frame) {
                        ground = fromLab(58, 6, 22);
                        grain = 1 + 0.2 * std::sin(1.7 * x) * std::sin(1.3 * y);
                    }
                }
                for (size_t c = 0; c < 3; ++c) colour[c] = ground[c] * shadow * grain;
            }
            // Light falls with the square of the distance from the body's centre, a quarter being
            // lost at half the frame's diagonal.
            const double vignette = 1 - 0.25 * (dx * dx + dy * dy) / (diagonal * diagonal);
            auto& out = linear.at<cv::Vec3f>(y, x);
            for (int c = 0; c < 3; ++c) {
                const auto k = static_cast<size_t>(c);
                out[c] = static_cast<float>(colour[k] * light[k] / assumed[k] * gain * vignette);
            }
        }
    // Blurring before encoding mixes light as a lens does, and leaves the noise added later sharp.
    if (scene.blur > 0) cv::GaussianBlur(linear, linear, {0, 0}, scene.blur);

    cv::Mat rgb(scene.height, scene.width, CV_8UC3);
    for (int y = 0; y < scene.height; ++y)
        for (int x = 0; x < scene.width; ++x) {
            const auto& v = linear.at<cv::Vec3f>(y, x);
            // A little extra saturation, as phones add.
            const double luma = 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
            auto& o = rgb.at<cv::Vec3b>(y, x);
            for (int c = 0; c < 3; ++c) {
                // Pushes each channel away from the luma by a tenth; greys do not move, and
                // encode() clips what leaves 0 to 1.
                const double sat = luma + 1.1 * (v[c] - luma);
                const double noisy = encode(sat) + random.normal() * scene.noise;
                o[c] = static_cast<std::uint8_t>(std::clamp(std::lround(noisy), 0L, 255L));
            }
        }
    if (scene.chromaSmear) {
        // 4:2:0: colour at half resolution, lightness at full.
        cv::Mat ycc;
        cv::cvtColor(rgb, ycc, cv::COLOR_RGB2YCrCb);
        std::vector<cv::Mat> planes;
        cv::split(ycc, planes);
        // Plane 0 is the lightness and is left untouched. Halves round up, so an odd width of 641
        // becomes 321.
        for (int c = 1; c < 3; ++c) {
            cv::Mat half;
            cv::resize(planes[static_cast<size_t>(c)], half,
                       {(scene.width + 1) / 2, (scene.height + 1) / 2}, 0, 0, cv::INTER_AREA);
            cv::resize(half, planes[static_cast<size_t>(c)], {scene.width, scene.height}, 0, 0,
                       cv::INTER_LINEAR);
        }
        cv::merge(planes, ycc);
        cv::cvtColor(ycc, rgb, cv::COLOR_YCrCb2RGB);
    }
    // Rows are packed with no padding, three bytes a pixel in RGB order; users of the photo rely
    // on a stride of width * 3.
    photo.rgb.assign(rgb.data, rgb.data + rgb.total() * 3);

    const auto at = [&](double t, double s) {
        return Point{cx + ux * t - uy * s, cy + uy * t + ux * s};
    };
    // Corners go round from the reading end at -R. This is the rectangle about the full radius,
    // not the waisted shape, and it is not clipped to the frame.
    photo.body = {at(-h, -R), at(h, -R), at(h, R), at(-h, R)};
    for (const auto& [from, to] : rings) {
        // One radius, taken at the ring's middle, serves both edges, so the outline is a true
        // rectangle even where the body swells.
        const double r = radiusAt((from + to) / 2);
        photo.rings.push_back({at(from, -r), at(to, -r), at(to, r), at(from, r)});
    }
    return photo;
}

// Varies everything but the ring colours, which the caller chooses. Choices come from a seed
// derived from the given one, while render() uses the given one itself. Fields not set here keep
// Scene's defaults.
Scene randomScene(std::uint64_t seed, const std::vector<Colour>& rings) {
    Random random(seed * 7919 + 17);
    Scene s;
    s.rings = rings;
    s.seed = seed;
    const int size = static_cast<int>(random.uniform(0, 3));
    s.width = size == 0 ? 900 : size == 1 ? 1200 : 640;
    s.height = size == 0 ? 600 : size == 1 ? 900 : 800;
    const double room = std::min(s.width, s.height);
    // With 0.8 of the shorter side as the limit, the centre's range below stays valid: a 480-pixel
    // body in a height of 600 has a reach of 250, so its centre lies between 250 and 350.
    s.bodyLength = random.uniform(220, 0.8 * room);
    s.angle = random.uniform(0, 360);
    // The whole body in view.
    const double reach = s.bodyLength / 2 + 10;
    s.centreX = random.uniform(reach, s.width - reach) / s.width;
    s.centreY = random.uniform(reach, s.height - reach) / s.height;
    // Shares are 20% blue, 20% tan, 15% pink, 15% cream and 30% beige; the grey body is not drawn
    // here.
    const double kind = random.uniform();
    s.body = kind < 0.2    ? Paint::Blue
             : kind < 0.4  ? Paint::Tan
             : kind < 0.55 ? Paint::Pink
             : kind < 0.7  ? Paint::Cream
                           : Paint::Beige;
    s.paper = random.uniform() < 0.6 ? Paper::White : Paper::Grey;
    s.leads = random.uniform() < 0.85;
    s.kelvin = random.uniform(2700, 6500);
    // The sum may leave the range render() accepts, such as 2700 - 1500 = 1200 K, which it raises
    // to 2500 K.
    s.balanceError = random.uniform(-1500, 1500);
    s.exposure = random.uniform(-1, 1);
    s.noise = random.uniform(1, 4);
    s.blur = random.uniform(0.4, 1.2);
    return s;
}

} // namespace ohmara::photo::testing
