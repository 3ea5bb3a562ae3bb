// SPDX-License-Identifier: MIT
// The labelled folders the photo reader is measured and tuned on: what each
// photo shows (from its mask or from a labels file), loading them, and what
// the measuring, the tables' derivation and the drawing share.
#pragma once

#include "core/colourcode.h"
#include "photo/pipeline.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <opencv2/core.hpp>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ohmara::photo::eval {

constexpr std::array<Colour, 13> kMaskColours{Colour::Black /* unused: background */,
                                              Colour::Black,
                                              Colour::Blue,
                                              Colour::Brown,
                                              Colour::Gold,
                                              Colour::Green,
                                              Colour::Grey,
                                              Colour::Orange,
                                              Colour::Purple,
                                              Colour::Red,
                                              Colour::Silver,
                                              Colour::White,
                                              Colour::Yellow};

struct Truth {
    double angle = 0;          // of the body's axis, degrees, 0..180
    std::vector<Colour> bands; // in reading order
    bool directionKnown = false;
    bool fiveBand = false;
    BodyKind body = BodyKind::Beige;
    bool fromLabel = false;     // a labels file's row: no axis, no body colour
    bool toleranceKnown = true; // false: a value without a tolerance, rings 1-3 only
};

struct Photo {
    QString name;
    QImage image;               // RGB888
    QImage mask;                // Grayscale8; null where a labels file says what it shows
    std::optional<Truth> label; // from the labels file
};

RgbImage view(const QImage& image);
cv::Mat asMat(const QImage& image, int type);

// The bands along the body from the mask, and the body's colour from the
// pixels between them; a labels file's row as it stands.
std::optional<Truth> truthOf(const Photo& photo);

// Every photo of a folder in either form, in file-name order, turned,
// enlarged (its mask too) and rendered by another camera as set below,
// handed to `each` one at a time: enlarged, a folder of them would not fit
// in memory at once. Returns how many there were.
int forEachPhoto(const QString& dir, const std::function<void(const Photo&)>& each);
void setZoom(double zoom);

// The photos as a camera that renders colour otherwise would take them.
struct Camera {
    std::array<double, 3> gain{1, 1, 1}; // white balance, on linear R, G, B
    double saturation = 1;               // 1 as taken, below 1 paler
    double gamma = 1;                    // tone curve on linear light, above 1 darker
};
void setCamera(const Camera& camera);

// The photos turned by a right angle (90, 180 or 270 degrees clockwise), as
// a photo held the other way is: exact, so that only the direction differs.
void setTurn(int degrees);

std::string ringsText(const std::vector<Colour>& rings);

// The rings a label tells: all four, or rings 1-3 where a value came without
// its tolerance.
inline size_t knownRings(const Truth& truth) { return truth.toleranceKnown ? 4 : 3; }

// The tool's commands (photo_eval.cpp says what each does).
int measure(const QStringList& dirs, bool list);
int bands(const QStringList& dirs);
// The renderer's paints are the means of the first collection's training
// split. A fit meant to leave that collection out must not lean on them:
// with WhereUnseen they stand in only for a colour the folders have no band
// of (on the second collection, silver, whose paint on beige is made up).
enum class Paints { Lean, WhereUnseen };
int train(const QStringList& dirs, const QString& out, Paints paints);
int draw(const QString& dir, const QString& out);

} // namespace ohmara::photo::eval
