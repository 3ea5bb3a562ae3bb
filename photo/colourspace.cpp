// SPDX-License-Identifier: MIT
#include "photo/colourspace.h"

#include "photo/tuning.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ohmara::photo {

namespace {

// L*a*b*'s curve: a cube root, straight near black.
double labCurveExact(double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; }

// The curve on [0, 1], interpolated: exact cube roots cost more than the
// rest of a pixel's conversion. The error stays below 0.001 in L*.
constexpr int kCubeSteps = 4096;

using CurveTable = std::array<float, kCubeSteps + 2>;

const CurveTable& curveTable() {
    static const CurveTable table = [] {
        CurveTable v{};
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = static_cast<float>(labCurveExact(static_cast<double>(i) / kCubeSteps));
        return v;
    }();
    return table;
}

// The table is handed in: fetched once an image rather than once a
// channel, an image converts in two thirds of the time.
float labCurve(const CurveTable& table, float t) {
    const float at = std::clamp(t, 0.0f, 1.0f) * kCubeSteps;
    const auto i = static_cast<size_t>(at);
    return table[i] + (at - static_cast<float>(i)) * (table[i + 1] - table[i]);
}

// CIE L*a*b* of linear sRGB, D65 white, in T's precision and with the
// given curve.
template <typename T, typename Curve> std::array<T, 3> labFrom(T r, T g, T b, Curve curve) {
    const T fx = curve((T(0.4124) * r + T(0.3576) * g + T(0.1805) * b) / T(0.95047));
    const T fy = curve(T(0.2126) * r + T(0.7152) * g + T(0.0722) * b);
    const T fz = curve((T(0.0193) * r + T(0.1192) * g + T(0.9505) * b) / T(1.08883));
    return {T(116) * fy - T(16), T(500) * (fx - fy), T(200) * (fy - fz)};
}

} // namespace

std::size_t commonest(const Lab* colours, std::size_t n, float within) {
    // Each pair is looked at once: closeness goes both ways. The squares
    // are compared, with no root: the loop is over every pair of up to a
    // few hundred colours, for each guess at the body.
    const float limit = within * within;
    std::vector<std::size_t> close(n, 1);
    for (std::size_t i = 0; i < n; ++i) {
        const Lab a = colours[i];
        std::size_t mine = 0;
        for (std::size_t j = i + 1; j < n; ++j) {
            const float l = a[0] - colours[j][0], x = a[1] - colours[j][1],
                        y = a[2] - colours[j][2];
            const bool near = l * l + x * x + y * y < limit;
            mine += near;
            close[j] += near;
        }
        close[i] += mine;
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (close[i] > close[best]) best = i;
    return best;
}

// Our own conversion, not OpenCV's: the library builds its Lab tables in
// software floating point on its first call, which made the first photo of
// every session cost several times the reading itself.
cv::Mat toLab(const cv::Mat& rgb8) {
    CV_Assert(rgb8.type() == CV_8UC3);
    const auto& linear = linearTable();
    const CurveTable& cube = curveTable();
    const auto curve = [&cube](float t) { return labCurve(cube, t); };
    cv::Mat lab(rgb8.size(), CV_32FC3);
    for (int y = 0; y < rgb8.rows; ++y) {
        const auto* in = rgb8.ptr<cv::Vec3b>(y);
        auto* out = lab.ptr<cv::Vec3f>(y);
        for (int x = 0; x < rgb8.cols; ++x) {
            // Smooth images (a background, a blurred copy) repeat a pixel
            // often: its colour is converted once.
            if (x > 0 && in[x] == in[x - 1]) {
                out[x] = out[x - 1];
                continue;
            }
            const auto l = labFrom(linear[in[x][0]], linear[in[x][1]], linear[in[x][2]], curve);
            out[x] = {l[0], l[1], l[2]};
        }
    }
    return lab;
}

const std::array<float, 256>& linearTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (size_t i = 0; i < 256; ++i)
            t[i] = static_cast<float>(srgbToLinear(static_cast<double>(i) / 255));
        return t;
    }();
    return table;
}

float luminance(const Rgb& c) { return 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2]; }

// CIE L*a*b* of linear sRGB, D65 white.
Lab labOf(const Rgb& c) {
    const auto l = labFrom<double>(c[0], c[1], c[2], labCurveExact);
    return {static_cast<float>(l[0]), static_cast<float>(l[1]), static_cast<float>(l[2])};
}

Rgb scaled(const Rgb& c, float k) { return {c[0] * k, c[1] * k, c[2] * k}; }

// Linear sRGB of CIE L*a*b*, D65 white; the inverse of labOf.
Rgb linearOf(const Lab& lab) {
    const double fy = (lab[0] + 16) / 116.0, fx = fy + lab[1] / 500.0, fz = fy - lab[2] / 200.0;
    const auto inv = [](double f) {
        return f * f * f > 0.008856 ? f * f * f : (f - 16.0 / 116) / 7.787;
    };
    const double x = inv(fx) * 0.95047, y = inv(fy), z = inv(fz) * 1.08883;
    return {static_cast<float>(std::max(0.0, 3.2406 * x - 1.5372 * y - 0.4986 * z)),
            static_cast<float>(std::max(0.0, -0.9689 * x + 1.8758 * y + 0.0415 * z)),
            static_cast<float>(std::max(0.0, 0.0557 * x - 0.2040 * y + 1.0570 * z))};
}

float relativeTo(float channel, float body) {
    return std::min(kRelativeCap, channel / std::max(kRelativeFloor, body)) * kReferenceY;
}

BodyKind kindOf(const Lab& body) {
    const double hue = std::atan2(body[2], body[1]) * 180 / M_PI;
    const double chroma = std::hypot(body[1], body[2]);
    return chroma > kBlueChroma && hue < kBlueHueTo && hue > kBlueHueFrom ? BodyKind::Blue
                                                                          : BodyKind::Beige;
}

bool couldBeABody(const Lab& paint) {
    return kindOf(paint) == BodyKind::Blue || std::hypot(paint[1], paint[2]) <= kBodyChroma;
}

} // namespace ohmara::photo
