// SPDX-License-Identifier: MIT
#include "photodialog.h"

#include "core/persiantexts.h"
#include "photo/phototexts.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace ohmara {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The largest the photo is shown; it is never enlarged.
constexpr int kPhotoWidth = 520;
constexpr int kPhotoHeight = 300;
// Below this a ring's colour is shown with its runner-up.
constexpr double kSureRing = 0.9;

// Persian text for the eye, with its direction marks; the same text
// without them for the ear.
QLabel* persianLabel(const std::string& text, QWidget* parent) {
    auto* label = new QLabel(fromUtf8(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAccessibleName(fromUtf8(forTheEar(text)));
    return label;
}

void setPersian(QLabel* label, const std::string& text) {
    label->setText(fromUtf8(text));
    label->setAccessibleName(fromUtf8(forTheEar(text)));
    label->setVisible(!text.empty());
}

QPolygonF polygon(const photo::Quad& q, double scale) {
    QPolygonF p;
    for (const photo::Point& c : q) p << QPointF(c.x * scale, c.y * scale);
    return p;
}

} // namespace

PhotoDialog::PhotoDialog(const QImage& photo, const photo::Reading& reading, QWidget* parent)
    : QDialog(parent), reading_(reading) {
    setObjectName(QStringLiteral("photoDialog"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(fromUtf8(photo::photoTitleInPersian()));
    QFont font(QStringLiteral("Noto Naskh Arabic UI"));
    font.setPixelSize(14);
    setFont(font);
    auto* layout = new QVBoxLayout(this);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("photo"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(annotated(photo));
    picture->setAccessibleName(
        fromUtf8(photo::photoDescriptionInPersian(reading.bodyFound, !reading.rings.empty())));
    layout->addWidget(picture);

    std::string verdict = photo::confidenceInPersian(reading.status);
    if (reading.status != photo::Status::Confident)
        verdict += "\n" + photo::reasonInPersian(reading.reason);
    if (reading.status == photo::Status::Unsure || reading.status == photo::Status::NoResistor)
        verdict += "\n" + photo::helpInPersian();
    QLabel* confidence = persianLabel(verdict, this);
    confidence->setObjectName(QStringLiteral("confidence"));
    layout->addWidget(confidence);

    auto* buttons = new QDialogButtonBox(this);
    if (!reading.proposals.empty()) {
        proposals_ = new QListWidget(this);
        proposals_->setObjectName(QStringLiteral("proposals"));
        proposals_->setAccessibleName(fromUtf8(photo::proposalsNameInPersian()));
        for (const photo::Proposal& p : reading.proposals) {
            const std::string line = photo::proposalLineInPersian(p);
            auto* item = new QListWidgetItem(fromUtf8(line), proposals_);
            item->setData(Qt::AccessibleTextRole, fromUtf8(forTheEar(line)));
        }
        proposals_->setMaximumHeight(proposals_->sizeHintForRow(0) *
                                         static_cast<int>(reading.proposals.size()) +
                                     2 * proposals_->frameWidth() + 4);
        layout->addWidget(proposals_);
        for (size_t i = 0; i < 4; ++i) {
            rings_[i] = persianLabel("", this);
            rings_[i]->setObjectName(QStringLiteral("ring%1").arg(i + 1));
            layout->addWidget(rings_[i]);
        }
        value_ = persianLabel("", this);
        value_->setObjectName(QStringLiteral("value"));
        otherEnd_ = persianLabel("", this);
        otherEnd_->setObjectName(QStringLiteral("otherEnd"));
        layout->addWidget(value_);
        layout->addWidget(otherEnd_);
        connect(proposals_, &QListWidget::currentRowChanged, this, &PhotoDialog::showProposal);
        proposals_->setCurrentRow(0);
        // Enter in the list takes the chosen proposal.
        connect(proposals_, &QListWidget::itemActivated, this, &QDialog::accept);
        QPushButton* take =
            buttons->addButton(fromUtf8(photo::acceptInPersian()), QDialogButtonBox::AcceptRole);
        take->setObjectName(QStringLiteral("accept"));
        take->setDefault(true);
        buttons->addButton(fromUtf8(photo::cancelInPersian()), QDialogButtonBox::RejectRole)
            ->setObjectName(QStringLiteral("cancel"));
    } else {
        QPushButton* close =
            buttons->addButton(fromUtf8(photo::closeInPersian()), QDialogButtonBox::RejectRole);
        close->setObjectName(QStringLiteral("cancel"));
        close->setDefault(true);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    if (proposals_) proposals_->setFocus();
}

std::optional<photo::Proposal> PhotoDialog::chosen() const {
    if (!proposals_ || proposals_->currentRow() < 0) return std::nullopt;
    return reading_.proposals[static_cast<size_t>(proposals_->currentRow())];
}

void PhotoDialog::showProposal(int index) {
    if (index < 0 || static_cast<size_t>(index) >= reading_.proposals.size()) return;
    const photo::Proposal& p = reading_.proposals[static_cast<size_t>(index)];
    for (size_t i = 0; i < 4; ++i) {
        const auto ring = static_cast<Ring>(i);
        // The reader's odds of each ring belong to the best proposal; the
        // others are shown by their colours alone.
        photo::RingView view;
        view.colour = p.rings[i];
        bool unsure = false;
        if (index == 0 && i < reading_.rings.size()) {
            view = reading_.rings[i];
            unsure = view.probability < kSureRing;
        }
        setPersian(rings_[i], photo::ringLineInPersian(ring, view, unsure));
    }
    setPersian(value_, photo::chosenValueInPersian(p));
    setPersian(otherEnd_, photo::otherDirectionInPersian(p));
}

QPixmap PhotoDialog::annotated(const QImage& photo) const {
    if (photo.isNull()) return {};
    const double scale = std::min({1.0, static_cast<double>(kPhotoWidth) / photo.width(),
                                   static_cast<double>(kPhotoHeight) / photo.height()});
    QImage shown = photo
                       .scaled(std::max(1, static_cast<int>(photo.width() * scale)),
                               std::max(1, static_cast<int>(photo.height() * scale)),
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::Antialiasing);
    if (reading_.bodyFound) {
        painter.setPen(QPen(QColor(0, 200, 255), 2));
        painter.drawPolygon(polygon(reading_.body, scale));
    }
    // Rings numbered by their place in the reading, 1 first.
    QFont numbers(QStringLiteral("Noto Sans"));
    numbers.setPixelSize(14);
    numbers.setBold(true);
    painter.setFont(numbers);
    for (size_t i = 0; i < reading_.rings.size(); ++i) {
        const QPolygonF outline = polygon(reading_.rings[i].outline, scale);
        painter.setPen(QPen(Qt::white, 3));
        painter.drawPolygon(outline);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawPolygon(outline);
        // The number beyond the ring's first edge, outside the body.
        const QPointF edge = (outline[0] + outline[1]) / 2,
                      middle = outline.boundingRect().center();
        QPointF away = edge - middle;
        const double length = std::max(1.0, std::hypot(away.x(), away.y()));
        const QPointF at = edge + away / length * 12;
        const QRectF box(at.x() - 9, at.y() - 9, 18, 18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 170));
        painter.drawEllipse(box);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, QString::number(i + 1));
        painter.setBrush(Qt::NoBrush);
    }
    painter.end();
    return QPixmap::fromImage(shown);
}

} // namespace ohmara
