// SPDX-License-Identifier: MIT
// The confirmation of a photo's reading, in Persian and right to left: the
// photo with the body outlined and the body enlarged beside it, its rings
// outlined and numbered in reading order; how sure the reader is in words
// (which a screen reader hears as the dialog opens), the proposals to
// choose from (best first, each whole and all in view), and for the chosen
// one each ring's colour and meaning (with the runner-up where the reader
// was unsure), its value and the other end's reading. Enter takes the
// chosen proposal, Escape changes nothing. Every part is a label, a list or
// a button, so keyboards and screen readers reach all of it. The dialog
// fits its screen: the pictures take what the words leave. When the reader
// is unsure or found no body, the user may drag a box round the resistor
// on the photo: the box is read again (off the GUI thread) and the dialog
// shows the new answer in place.
#pragma once

#include "photo/photoreader.h"

#include <QDialog>
#include <QImage>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace ohmara {

class RegionPicker;

class PhotoDialog : public QDialog {
    Q_OBJECT

  public:
    // `photo` is the picture the reading came from (any size).
    PhotoDialog(const QImage& photo, const photo::Reading& reading, QWidget* parent = nullptr);

    // The proposal chosen in the list; nothing when the reading has none.
    std::optional<photo::Proposal> chosen() const;

  signals:
    // A box's reading is shown (tests wait for it).
    void readingShown();

  private:
    void showReading();
    void readInside(const QRect& box);
    void showProposal(int index);

    QImage photo_;
    photo::Reading reading_;
    RegionPicker* picture_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* enlarged_ = nullptr;
    QWidget* words_ = nullptr; // all that a reading says in words: rebuilt for each
    QListWidget* proposals_ = nullptr;
    std::array<QLabel*, 4> rings_{};
    QLabel* value_ = nullptr;
    QLabel* otherEnd_ = nullptr;
};

} // namespace ohmara
