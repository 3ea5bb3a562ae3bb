// SPDX-License-Identifier: MIT
#include "photodialog.h"

#include "core/persiantexts.h"
#include "photo/phototexts.h"
#include "photoio/photoregion.h"
#include "window/photodrawing.h"
#include "window/regionpicker.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <string>

namespace ohmara {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The words' column is at least this wide, so that a ring's line seldom
// wraps; the pictures' column between these, as the screen allows.
constexpr int kWordsWidth = 440;
constexpr int kPictureMin = 160;
constexpr int kPictureMax = 420;
constexpr int kEnlargedMaxHeight = 200;
// The dialog's frame, title bar and margins, and a panel's share.
constexpr int kFrameAllowance = 90;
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

} // namespace

PhotoDialog::PhotoDialog(const QImage& photo, const photo::Reading& reading, QWidget* parent)
    : QDialog(parent), photo_(photo), reading_(reading) {
    setObjectName(QStringLiteral("photoDialog"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(fromUtf8(photo::photoTitleInPersian()));
    QFont font(QStringLiteral("Noto Naskh Arabic UI"));
    font.setPixelSize(14);
    setFont(font);
    // The words at the right, the pictures beside them at the left: a
    // screen is wider than it is high, and the words need their height.
    auto* columns = new QHBoxLayout(this);
    words_ = new QWidget(this);
    columns->addWidget(words_, 1);
    auto* pictures = new QVBoxLayout;
    columns->addLayout(pictures);
    picture_ = new RegionPicker(this);
    picture_->setObjectName(QStringLiteral("photo"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setPhotoSize(photo.size());
    pictures->addWidget(picture_);
    // Where the reader is unsure or found nothing, the user may point at
    // the resistor.
    if (reading.status != photo::Status::Confident || !reading.bodyFound) {
        hint_ = persianLabel(RegionPicker::hintInPersian(), this);
        hint_->setObjectName(QStringLiteral("regionHint"));
        pictures->addWidget(hint_);
        picture_->setPicking(true);
        picture_->setAccessibleDescription(hint_->accessibleName());
        connect(picture_, &RegionPicker::regionChosen, this, &PhotoDialog::readInside);
    }
    enlarged_ = new QLabel(this);
    enlarged_->setObjectName(QStringLiteral("body"));
    enlarged_->setAlignment(Qt::AlignCenter);
    pictures->addWidget(enlarged_);
    pictures->addStretch();
    showReading();
}

// Everything the reading says, in words in a column of its own that
// replaces the previous reading's, and in the pictures.
void PhotoDialog::showReading() {
    const photo::Reading& reading = reading_;
    auto* answer = new QWidget(this);
    auto* words = new QVBoxLayout(answer);
    words->setContentsMargins({});
    proposals_ = nullptr;

    std::string verdict = photo::confidenceInPersian(reading.status);
    // A confident value whose tolerance is not claimed says so.
    if (reading.status != photo::Status::Confident || reading.reason == photo::Reason::ValueRead)
        verdict += "\n" + photo::reasonInPersian(reading.reason);
    if (reading.status == photo::Status::Unsure || reading.status == photo::Status::NoResistor)
        verdict += "\n" + photo::helpInPersian();
    QLabel* confidence = persianLabel(verdict, this);
    confidence->setObjectName(QStringLiteral("confidence"));
    words->addWidget(confidence);
    // A screen reader says the dialog's name and description when it
    // opens, and the focused list's: the verdict is heard with both.
    const QString heard = fromUtf8(forTheEar(verdict));
    setAccessibleDescription(heard);

    auto* buttons = new QDialogButtonBox(this);
    if (!reading.proposals.empty()) {
        proposals_ = new QListWidget(this);
        proposals_->setObjectName(QStringLiteral("proposals"));
        proposals_->setAccessibleName(fromUtf8(photo::proposalsNameInPersian()));
        proposals_->setAccessibleDescription(heard);
        for (const photo::Proposal& p : reading.proposals) {
            const std::string line = photo::proposalLineInPersian(p);
            auto* item = new QListWidgetItem(fromUtf8(line), proposals_);
            item->setData(Qt::AccessibleTextRole, fromUtf8(forTheEar(line)));
        }
        // Every proposal whole and in view: no scroll bar hides a line's
        // tolerance and probability, or the last proposals.
        proposals_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        proposals_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        int widest = 0, high = 0;
        for (int row = 0; row < proposals_->count(); ++row) {
            widest = std::max(widest, proposals_->sizeHintForColumn(0));
            high += proposals_->sizeHintForRow(row);
        }
        const int frame = 2 * proposals_->frameWidth();
        proposals_->setMinimumWidth(widest + frame + 8);
        proposals_->setFixedHeight(high + frame + 2);
        words->addWidget(proposals_);
        for (size_t i = 0; i < 4; ++i) {
            rings_[i] = persianLabel("", this);
            rings_[i]->setObjectName(QStringLiteral("ring%1").arg(i + 1));
            words->addWidget(rings_[i]);
        }
        value_ = persianLabel("", this);
        value_->setObjectName(QStringLiteral("value"));
        otherEnd_ = persianLabel("", this);
        otherEnd_->setObjectName(QStringLiteral("otherEnd"));
        words->addWidget(value_);
        words->addWidget(otherEnd_);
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
    words->addStretch();
    words->addWidget(buttons);
    delete layout()->replaceWidget(words_, answer); // the old widget's item is ours
    delete words_;
    words_ = answer;
    words_->show();

    // The pictures take what the screen leaves beside the words.
    const QScreen* screen =
        parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 700);
    // The words' width is the widest proposal's, or a little more: the
    // sentences wrap within it.
    const int wordsWidth = std::max(proposals_ ? proposals_->minimumWidth() : 0, kWordsWidth);
    const int side =
        std::clamp(room.width() - wordsWidth - kFrameAllowance, kPictureMin, kPictureMax);
    const EnlargedBody body = enlargedBody(photo_, reading, side, kEnlargedMaxHeight);
    const int bodyHeight = body.image.isNull() ? 0 : body.image.height();
    const int hintHeight = hint_ ? hint_->heightForWidth(side) : 0;
    const int photoHeight = std::clamp(room.height() - kFrameAllowance - bodyHeight - hintHeight,
                                       kPictureMin, side * 3 / 4);
    picture_->setPixmap(QPixmap::fromImage(wholePhoto(photo_, reading, QSize(side, photoHeight))));
    picture_->setAccessibleName(
        fromUtf8(photo::photoDescriptionInPersian(reading.bodyFound, false)));
    if (hint_) hint_->setFixedWidth(side);
    enlarged_->setPixmap(QPixmap::fromImage(body.image));
    enlarged_->setAccessibleName(
        fromUtf8(photo::enlargedBodyDescriptionInPersian(!reading.rings.empty())));
    enlarged_->setVisible(!body.image.isNull());
    for (QLabel* label : answer->findChildren<QLabel*>())
        if (label->wordWrap()) label->setFixedWidth(wordsWidth);
    // The focus where a keyboard wants it: on the proposals, or on the
    // only button.
    if (proposals_)
        proposals_->setFocus();
    else if (auto* close = buttons->findChild<QPushButton*>(QStringLiteral("cancel")))
        close->setFocus();
}

// The box is read on a thread of its own; until its answer comes, the
// previous answer cannot be taken (Escape still closes the dialog).
void PhotoDialog::readInside(const QRect& box) {
    if (!words_->isEnabled()) return;
    words_->setEnabled(false);
    picture_->setPicking(false);
    setPersian(hint_, std::string(photo::readingInPersian()));
    auto result = std::make_shared<PhotoResult>();
    QThread* worker =
        QThread::create([result, photo = photo_, box] { *result = readPhotoRegion(photo, box); });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, [this, result] {
        picture_->setPicking(true);
        if (!result->error.isEmpty()) {
            setPersian(hint_,
                       std::string(photo::unreadableInPersian(photo::Unreadable::ReaderMissing)));
            words_->setEnabled(true);
            return;
        }
        setPersian(hint_, RegionPicker::hintInPersian());
        reading_ = result->reading;
        showReading();
        emit readingShown();
    });
    worker->start();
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

} // namespace ohmara
