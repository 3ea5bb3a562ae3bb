// SPDX-License-Identifier: MIT
// Deriving the colour tables: the labelled bands as rows for the colour
// model's fit, and the Gaussian prototypes.
#include "photo/colourspace.h"
#include "photo/phototexts.h"
#include "tests/photo/eval/photos.h"
#include "tests/photo/renderer.h"

#include <QFileInfo>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace ohmara::photo::eval {

namespace {

struct Sample {
    std::array<double, 6> f;
    Colour colour;
    BodyKind kind;
};

// The mask's colour under a band the reader found, when one colour
// clearly owns it.
std::optional<Colour> maskColourUnder(const Photo& p, const BodyAxis& axis, const Band& band) {
    if (p.mask.isNull()) return std::nullopt;
    const Quad q = axis.outline(band.from + (band.to - band.from) * 0.25,
                                band.to - (band.to - band.from) * 0.25, 0.5);
    std::vector<cv::Point> poly;
    for (const Point& c : q)
        poly.emplace_back(static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)));
    cv::Mat region = cv::Mat::zeros(p.mask.height(), p.mask.width(), CV_8U);
    cv::fillConvexPoly(region, poly, 255);
    const cv::Mat mask = asMat(p.mask, CV_8UC1);
    std::array<int, 13> count{};
    int inside = 0;
    for (int y = 0; y < region.rows; ++y)
        for (int x = 0; x < region.cols; ++x)
            if (region.at<uchar>(y, x)) {
                ++inside;
                const int v = mask.at<uchar>(y, x);
                if (v >= 0 && v <= 12) ++count[static_cast<size_t>(v)];
            }
    const auto top = std::max_element(count.begin() + 1, count.end());
    if (inside < 4 || *top < 0.6 * inside) return std::nullopt;
    return kMaskColours[static_cast<size_t>(top - count.begin())];
}

struct Gaussian {
    std::array<double, 6> mean{};
    cv::Mat covariance; // 6x6
    int count = 0;
};

cv::Mat covarianceOf(const std::vector<const Sample*>& s, const std::array<double, 6>& mean) {
    cv::Mat c = cv::Mat::zeros(6, 6, CV_64F);
    for (const Sample* x : s)
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                c.at<double>(i, j) +=
                    (x->f[static_cast<size_t>(i)] - mean[static_cast<size_t>(i)]) *
                    (x->f[static_cast<size_t>(j)] - mean[static_cast<size_t>(j)]);
    return s.empty() ? c : c / static_cast<double>(s.size());
}

// What a paint would give under neutral light on a typical body of its kind
// (the renderer's nominal paints): its exposed colour, and the relative
// colour it makes against that body.
std::array<double, 6> nominalFeatures(BodyKind kind, Colour colour) {
    using testing::Paint;
    const Paint body = kind == BodyKind::Blue ? Paint::Blue : Paint::Beige;
    const auto paint = testing::paintLab(body, colour), bodyLab = testing::bodyPaintLab(body);
    const auto linear = [](const std::array<double, 3>& n) {
        cv::Mat lab(1, 1, CV_32FC3, cv::Scalar(n[0], n[1], n[2])), rgb;
        cv::cvtColor(lab, rgb, cv::COLOR_Lab2RGB);
        const auto v = rgb.at<cv::Vec3f>(0, 0);
        std::array<double, 3> out{};
        for (int c = 0; c < 3; ++c) {
            const double e = std::clamp(static_cast<double>(v[c]), 0.0, 1.0);
            out[static_cast<size_t>(c)] = srgbToLinear(e);
        }
        return out;
    };
    const auto p = linear(paint), b = linear(bodyLab);
    cv::Mat rel(1, 1, CV_32FC3), relLab;
    for (int c = 0; c < 3; ++c) {
        const double r =
            p[static_cast<size_t>(c)] / std::max(1e-5, b[static_cast<size_t>(c)]) * 0.25;
        rel.at<cv::Vec3f>(0, 0)[c] = static_cast<float>(linearToSrgb(r));
    }
    cv::cvtColor(rel, relLab, cv::COLOR_RGB2Lab);
    const auto r = relLab.at<cv::Vec3f>(0, 0);
    return {r[0], r[1], r[2], paint[0], paint[1], paint[2]};
}

std::map<std::pair<int, int>, Gaussian> fit(const std::vector<Sample>& samples, Paints paints);

// A band the reader mislocated (a highlight, the lead) is an outlier of its
// label: fitted once, those far from their colour are left out.
std::vector<Sample> trimmed(const std::vector<Sample>& samples, Paints paints) {
    const auto rough = fit(samples, paints);
    std::vector<Sample> kept;
    for (const Sample& s : samples) {
        const auto it = rough.find({static_cast<int>(s.kind), static_cast<int>(s.colour)});
        cv::Mat d(6, 1, CV_64F);
        for (int i = 0; i < 6; ++i)
            d.at<double>(i) = s.f[static_cast<size_t>(i)] - it->second.mean[static_cast<size_t>(i)];
        const cv::Mat q = d.t() * it->second.covariance.inv(cv::DECOMP_CHOLESKY) * d;
        if (q.at<double>(0) < 22.5) kept.push_back(s); // 99.9% of a 6-D normal
    }
    return kept;
}

std::map<std::pair<int, int>, Gaussian> fit(const std::vector<Sample>& samples, Paints paints) {
    std::map<std::pair<int, int>, std::vector<const Sample*>> groups;
    for (const auto& s : samples)
        groups[{static_cast<int>(s.kind), static_cast<int>(s.colour)}].push_back(&s);
    std::map<int, cv::Mat> pooled;
    std::map<int, int> pooledCount;
    std::map<std::pair<int, int>, Gaussian> model;
    for (const auto& [key, members] : groups) {
        Gaussian g;
        g.count = static_cast<int>(members.size());
        for (const Sample* s : members)
            for (size_t i = 0; i < 6; ++i)
                g.mean[i] += s->f[i] / static_cast<double>(members.size());
        g.covariance = covarianceOf(members, g.mean);
        if (pooled[key.first].empty()) pooled[key.first] = cv::Mat::zeros(6, 6, CV_64F);
        pooled[key.first] += g.covariance * g.count;
        pooledCount[key.first] += g.count;
        model[key] = g;
    }
    // A colour never seen on a body kind (or only as outliers) is its
    // nominal paint with the kind's pooled spread.
    for (const auto& [kind, pool] : pooled) {
        for (int colour = 0; colour < 12; ++colour) {
            if (model.count({kind, colour})) continue;
            Gaussian g;
            g.mean = nominalFeatures(static_cast<BodyKind>(kind), static_cast<Colour>(colour));
            g.covariance = cv::Mat::zeros(6, 6, CV_64F);
            model[{kind, colour}] = g;
        }
    }
    // A colour seen on few bands leans on its nominal paint too (silver is
    // rare on the development photos).
    for (auto& [key, g] : model) {
        const double k = 10;
        const auto nominal =
            nominalFeatures(static_cast<BodyKind>(key.first), static_cast<Colour>(key.second));
        if (g.count >= 20 || (paints == Paints::WhereUnseen && g.count > 0)) continue;
        for (size_t i = 0; i < 6; ++i)
            g.mean[i] = (g.mean[i] * g.count + nominal[i] * k) / (g.count + k);
    }
    for (auto& [key, g] : model) {
        const cv::Mat pool = pooled[key.first] / std::max(1, pooledCount[key.first]);
        const double k = 8;
        g.covariance = (g.covariance * g.count + pool * k) / (g.count + k);
        g.covariance += cv::Mat::eye(6, 6, CV_64F) * 2.0;
    }
    return model;
}

std::array<double, 12> logLikelihoods(const std::map<std::pair<int, int>, Gaussian>& model,
                                      const Sample& s) {
    std::array<double, 12> ll;
    ll.fill(-1e9);
    for (const auto& [key, g] : model) {
        if (key.first != static_cast<int>(s.kind)) continue;
        cv::Mat d(6, 1, CV_64F);
        for (int i = 0; i < 6; ++i)
            d.at<double>(i) = s.f[static_cast<size_t>(i)] - g.mean[static_cast<size_t>(i)];
        const cv::Mat q = d.t() * g.covariance.inv(cv::DECOMP_CHOLESKY) * d;
        ll[static_cast<size_t>(key.second)] =
            -0.5 * (q.at<double>(0) + std::log(cv::determinant(g.covariance)));
    }
    return ll;
}

// The bands of a photo labelled by its value: rings 1 to 3 of the four
// found, read from the end the spacing points at, or, where it does not
// say, from the end whose colours the reader's own model finds likelier.
// `from`, where given, gets the found band each sample was taken from, and
// `tolerance` the fourth ring where the label does not say its colour.
void labelledSamples(const Analysis& a, const Truth& truth, std::vector<Sample>& samples,
                     std::vector<const Band*>* from = nullptr, const Band** tolerance = nullptr) {
    if (a.bands.size() != 4 || truth.bands.size() != 4 || truth.fiveBand) return;
    const auto likelihood = [&](bool forward) {
        double ll = 0;
        for (size_t r = 0; r < 3; ++r) {
            const Band& b = a.bands[forward ? r : 3 - r];
            ll += std::log(classifyBand(b, a.bodyKind)[static_cast<size_t>(truth.bands[r])]);
        }
        return ll;
    };
    const bool forward = std::abs(a.forwardEvidence) >= 2 ? a.forwardEvidence > 0
                                                          : likelihood(true) >= likelihood(false);
    for (size_t r = 0; r < knownRings(truth); ++r) {
        const Band& b = a.bands[forward ? r : 3 - r];
        samples.push_back({bandFeatures(b), truth.bands[r], a.bodyKind});
        if (from) from->push_back(&b);
    }
    if (tolerance && !truth.toleranceKnown) *tolerance = &a.bands[forward ? 3 : 0];
}

} // namespace

// Every labelled band as a row of its features, its photo and the body's
// colour, for trying colour models outside the program; and, where a photo
// is labelled by its value alone, its tolerance ring as "tolerance": paint
// or metal, the label does not say which.
int bands(const QStringList& dirs) {
    std::printf("folder\tphoto\tring\tcolour\tkind\tbodyL\tbodyA\tbodyB\trelL\trelA\trelB"
                "\texpL\texpA\texpB\tdip\n");
    // The renderer's nominal paints first, for colours too rare in the photos.
    for (const BodyKind kind : {BodyKind::Beige, BodyKind::Blue})
        for (size_t c = 0; c < kColourCount; ++c) {
            const auto f = nominalFeatures(kind, static_cast<Colour>(c));
            const auto body = testing::bodyPaintLab(kind == BodyKind::Blue ? testing::Paint::Blue
                                                                           : testing::Paint::Beige);
            std::printf(
                "nominal\t-\t0\t%s\t%d\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t\n",
                std::string(englishColourName(static_cast<Colour>(c))).c_str(),
                static_cast<int>(kind), body[0], body[1], body[2], f[0], f[1], f[2], f[3], f[4],
                f[5]);
        }
    for (const QString& dir : dirs)
        forEachPhoto(dir, [&](const Photo& p) {
            const Analysis a = analysePhoto(view(p.image));
            if (!a.bodyFound) return;
            std::vector<Sample> samples;
            std::vector<const Band*> found;
            const Band* tolerance = nullptr;
            if (p.label) {
                labelledSamples(a, *p.label, samples, &found, &tolerance);
            } else {
                for (const Band& b : a.bands)
                    if (const auto colour = maskColourUnder(p, a.axis, b)) {
                        samples.push_back({bandFeatures(b), *colour, a.bodyKind});
                        found.push_back(&b);
                    }
            }
            const auto row = [&](const Band& b, const std::string& colour) {
                char dip[16] = "";
                if (b.dip) std::snprintf(dip, sizeof dip, "%.3f", *b.dip);
                std::printf("%s\t%s\t%zu\t%s\t%d\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%"
                            ".2f\t%s\n",
                            qPrintable(QFileInfo(dir).fileName()), qPrintable(p.name),
                            static_cast<size_t>(&b - a.bands.data()), colour.c_str(),
                            static_cast<int>(a.bodyKind), a.body[0], a.body[1], a.body[2],
                            b.relative[0], b.relative[1], b.relative[2], b.colour[0], b.colour[1],
                            b.colour[2], dip);
            };
            for (size_t i = 0; i < samples.size(); ++i)
                row(*found[i], std::string(englishColourName(samples[i].colour)));
            if (tolerance) row(*tolerance, "tolerance");
        });
    return 0;
}

int train(const QStringList& dirs, const QString& out, Paints paints) {
    std::vector<Sample> samples;
    int used = 0, photos = 0;
    for (const QString& dir : dirs)
        photos += forEachPhoto(dir, [&](const Photo& p) {
            const Analysis a = analysePhoto(view(p.image));
            if (!a.bodyFound) return;
            const size_t before = samples.size();
            if (p.label) {
                labelledSamples(a, *p.label, samples);
            } else {
                for (const Band& b : a.bands) {
                    const auto colour = maskColourUnder(p, a.axis, b);
                    if (colour) samples.push_back({bandFeatures(b), *colour, a.bodyKind});
                }
            }
            used += samples.size() > before;
        });
    std::printf("%zu bands from %d of %d photos", samples.size(), used, photos);
    samples = trimmed(trimmed(samples, paints), paints);
    std::printf(", %zu kept\n", samples.size());
    // How well the prototypes tell colours apart, from two halves, each
    // judged by prototypes fitted on the other.
    std::vector<Sample> even, odd;
    for (size_t i = 0; i < samples.size(); ++i) (i % 2 ? odd : even).push_back(samples[i]);
    const auto evenModel = fit(even, paints), oddModel = fit(odd, paints);
    int right = 0;
    for (const auto& [judged, model] : {std::pair{&odd, &evenModel}, std::pair{&even, &oddModel}})
        for (const Sample& s : *judged) {
            const auto ll = logLikelihoods(*model, s);
            right +=
                std::max_element(ll.begin(), ll.end()) - ll.begin() == static_cast<long>(s.colour);
        }
    std::printf("held-out band accuracy %.1f%%\n",
                100.0 * right / static_cast<double>(samples.size()));

    const auto model = fit(samples, paints);
    FILE* f = std::fopen(qPrintable(out), "w");
    if (!f) return 1;
    std::fprintf(f, "// SPDX-License-Identifier: MIT\n");
    std::fprintf(
        f, "// Derived by tests/photo/photo_eval --train from the development photos (see\n"
           "// docs/photo-reading.md): the band colour masks of one collection's training split\n"
           "// and the values of half of another's. For each body kind and colour the mean and\n"
           "// inverse covariance of bandFeatures. Numbers only; no image is kept.\n"
           "// clang-format off\nconstexpr Prototype kPrototypes[] = {\n");
    static const char* names[] = {"Black", "Brown",  "Red",  "Orange", "Yellow", "Green",
                                  "Blue",  "Purple", "Grey", "White",  "Gold",   "Silver"};
    for (const auto& [key, g] : model) {
        const cv::Mat inv = g.covariance.inv(cv::DECOMP_CHOLESKY);
        std::fprintf(f, "    {Colour::%s, BodyKind::%s, %d, {", names[key.second],
                     key.first ? "Blue" : "Beige", g.count);
        for (size_t i = 0; i < 6; ++i) std::fprintf(f, "%s%.3f", i ? ", " : "", g.mean[i]);
        std::fprintf(f, "}, {");
        bool first = true;
        for (int i = 0; i < 6; ++i)
            for (int j = i; j < 6; ++j, first = false)
                std::fprintf(f, "%s%.6g", first ? "" : ", ", inv.at<double>(i, j));
        std::fprintf(f, "}},\n");
    }
    std::fprintf(f, "};\n// clang-format on\n");
    std::fclose(f);
    for (const auto& [key, g] : model)
        std::printf("%s %-7s n=%4d  band L %5.1f a %5.1f b %5.1f   relative %5.1f %5.1f %5.1f\n",
                    key.first ? "blue " : "beige", names[key.second], g.count, g.mean[3], g.mean[4],
                    g.mean[5], g.mean[0], g.mean[1], g.mean[2]);
    return 0;
}

} // namespace ohmara::photo::eval
