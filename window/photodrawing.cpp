// SPDX-License-Identifier: MIT
#include "photodrawing.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace ohmara {

namespace {

QPolygonF polygon(const photo::Quad& q) {
    QPolygonF p;
    for (const photo::Point& c : q) p << QPointF(c.x, c.y);
    return p;
}

QPointF centre(const photo::Quad& q) { return polygon(q).boundingRect().center(); }

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// A line that shows on any background: white under black.
void outline(QPainter& painter, const QPolygonF& shape, Qt::PenStyle style) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 3, style));
    painter.drawPolygon(shape);
    painter.setPen(QPen(Qt::black, 1, style));
    painter.drawPolygon(shape);
}

// Room above the body for the numbers, and below it for a little of what
// surrounds the body.
constexpr int kNumberBand = 26;
constexpr int kBelow = 8;
constexpr double kBadge = 18;
// Beyond each end of the body, as a share of its length: the caps' edges.
constexpr double kBeyondEnds = 0.06;

} // namespace

QImage wholePhoto(const QImage& photo, const photo::Reading& reading, QSize box) {
    if (photo.isNull()) return {};
    const double scale = std::min({1.0, static_cast<double>(box.width()) / photo.width(),
                                   static_cast<double>(box.height()) / photo.height()});
    QImage shown = photo
                       .scaled(std::max(1, static_cast<int>(photo.width() * scale)),
                               std::max(1, static_cast<int>(photo.height() * scale)),
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    if (reading.bodyFound) {
        QPainter painter(&shown);
        painter.setRenderHint(QPainter::Antialiasing);
        outline(painter, QTransform::fromScale(scale, scale).map(polygon(reading.body)),
                Qt::SolidLine);
    }
    return shown;
}

EnlargedBody enlargedBody(const QImage& photo, const photo::Reading& reading, int width,
                          int maxHeight) {
    EnlargedBody out;
    if (photo.isNull() || !reading.bodyFound || width < 1) return out;
    // The body's frame: x along its longer side, y across it, turned (never
    // mirrored) so that ring 1 is at the left.
    QPointF a(reading.body[0].x, reading.body[0].y), b(reading.body[1].x, reading.body[1].y),
        c(reading.body[2].x, reading.body[2].y), d(reading.body[3].x, reading.body[3].y);
    if (distance(a, b) < distance(b, c)) std::tie(a, b, c, d) = std::tuple(b, c, d, a);
    const auto cross = [](QPointF p, QPointF q) { return p.x() * q.y() - p.y() * q.x(); };
    if (cross(b - a, d - a) < 0) std::tie(a, b, c, d) = std::tuple(d, c, b, a);
    if (!reading.rings.empty()) {
        const auto along = [&](const photo::Quad& q) {
            return QPointF::dotProduct(centre(q) - a, b - a);
        };
        if (along(reading.rings.front().outline) > along(reading.rings.back().outline))
            std::tie(a, b, c, d) = std::tuple(c, d, a, b);
    }
    const double length = std::max(1.0, distance(a, b)), across = std::max(1.0, distance(a, d));
    const QPointF u = (b - a) / length, v = (d - a) / across;
    // Scaled up (or down) until the body and a little beyond its ends fill
    // `width`; across the body the same scale, unless that is too high.
    const double beyond = length * kBeyondEnds;
    const double scale = width / (length + 2 * beyond);
    const double bodyHeight = std::min(across * scale, maxHeight - kNumberBand - kBelow * 1.0);
    if (bodyHeight < 4) return out;
    const double acrossScale = bodyHeight / across;
    const int height = static_cast<int>(std::ceil(kNumberBand + bodyHeight + kBelow));
    // A point p of the photo goes to ((p - a)·u + beyond, (p - a)·v) scaled,
    // below the band for the numbers.
    QTransform frame;
    frame.setMatrix(u.x() * scale, v.x() * acrossScale, 0, u.y() * scale, v.y() * acrossScale, 0,
                    (beyond - QPointF::dotProduct(a, u)) * scale,
                    kNumberBand - QPointF::dotProduct(a, v) * acrossScale, 1);

    out.image = QImage(width, height, QImage::Format_RGB32);
    out.image.fill(QColor(250, 250, 250));
    QPainter painter(&out.image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // What lies beyond the body's sides is the photo's too, but the band
    // for the numbers stays plain.
    painter.setClipRect(QRectF(0, kNumberBand, width, height - kNumberBand));
    painter.setTransform(frame);
    painter.drawImage(QPointF(0, 0), photo);
    painter.resetTransform();
    painter.setClipping(false);

    QFont numbers(QStringLiteral("Noto Sans"));
    numbers.setPixelSize(13);
    numbers.setBold(true);
    painter.setFont(numbers);
    for (size_t i = 0; i < reading.rings.size(); ++i) {
        const photo::RingView& ring = reading.rings[i];
        const QRectF place = frame.map(polygon(ring.outline)).boundingRect();
        const Qt::PenStyle style = ring.assumed ? Qt::DashLine : Qt::SolidLine;
        outline(painter, QPolygonF(place), style);
        const QRectF badge(place.center().x() - kBadge / 2, (kNumberBand - kBadge) / 2, kBadge,
                           kBadge);
        painter.setPen(ring.assumed ? QPen(Qt::black, 1, Qt::DashLine) : Qt::NoPen);
        painter.setBrush(ring.assumed ? QColor(Qt::white) : QColor(0, 0, 0, 200));
        painter.drawEllipse(badge);
        painter.setPen(ring.assumed ? Qt::black : Qt::white);
        painter.drawText(badge, Qt::AlignCenter, QString::number(i + 1));
        out.rings.push_back(place);
        out.numbers.push_back(badge);
        out.dashed.push_back(ring.assumed);
    }
    painter.end();
    return out;
}

} // namespace ohmara
