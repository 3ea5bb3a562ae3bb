// SPDX-License-Identifier: MIT
// The calculator window: the resistor drawing, the four swatch columns and
// the read-outs. Its layout is resources/tform1.ui; the arithmetic is the
// core's.
#pragma once

#include "core/colourcode.h"
#include "core/placement.h"
#include "window/swatchkeyboard.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QTimer;

namespace Ui {
class TForm1;
}

namespace ohmara {

struct Parsed;
struct ResistorValue;
class PhotoIntake;
class TShape;

class TForm1 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The start state: brown, black, red, that is "1 k OHM".
    void FormCreate();

    void Button1Click();
    void Image1Click();
    void StaticText1Click();
    void StaticText1MouseEnter();

    // One handler a swatch, named after it. Each sets its ring's code (or
    // the tolerance text), updates the read-out and repaints the ring.
    void firstblackMouseDown();
    void firstbrownMouseDown();
    void firstredMouseDown();
    void firstorangeMouseDown();
    void firstyellowMouseDown();
    void firstgreenMouseDown();
    void firstblueMouseDown();
    void firstpurpleMouseDown();
    void firstgreyMouseDown();
    void firstwhiteMouseDown();
    void secondblackMouseDown();
    void secondbrownMouseDown();
    void secondredMouseDown();
    void secondorangeMouseDown();
    void secondyellowMouseDown();
    void secondgreenMouseDown();
    void secondblueMouseDown();
    void secondpurpleMouseDown();
    void secondgreyMouseDown();
    void secondwhiteMouseDown();
    void thirdblackMouseDown();
    void thirdbrownMouseDown();
    void thirdredMouseDown();
    void thirdorangeMouseDown();
    void thirdyellowMouseDown();
    void thirdgreenMouseDown();
    void thirdblueMouseDown();
    void thirdpurpleMouseDown();
    void thirdgoldMouseDown();
    void thirdsilverMouseDown();
    void tolerancebrownMouseDown();
    void toleranceredMouseDown();
    void tolerancegoldMouseDown();
    void tolerancesilverMouseDown();
    // Reads a photo file as Ctrl+O would; named by its bytes as the system
    // has them (the command line's `ohmara photo.jpg`).
    void readPhotoFile(const std::string& nativePath);

    // The value and tolerance as one line, as Ctrl+C copies them:
    // "4.7 k OHM ±5%", and "0 OHM ±5%" for zero.
    QString reading() const;

  protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

  private:
    // Everything a ring is made of on screen, and its state.
    struct RingRecord {
        Ring ring;
        TShape* shape = nullptr;                          // on the resistor
        std::vector<std::pair<Colour, TShape*>> swatches; // its column, top to bottom
        std::int32_t* code = nullptr; // First, Second or Third; none for the tolerance
        Colour colour{};              // chosen now
        TShape* swatch(Colour c) const;
    };

    void pressSwatch(Ring ring, Colour colour);
    void showPicks(const std::vector<Pick>& picks, const std::string& readNote = {});
    void showRings(const std::array<Colour, 4>& base, const std::vector<Pick>& picks,
                   const std::string& readNote);
    void setUpTypedLine();
    void showTypedText();
    void endTypedText(SwatchKeyboard::TextEnd how);
    void keyboardEndsText(SwatchKeyboard::TextEnd how);
    void dropTypedText();
    void showRefusal(const Parsed& parsed);
    void markChoice(const RingRecord& r);
    void showValue();
    void showTolerance();
    void setUpAccessibility();
    void copyReading();
    void copyLetterCode();
    void pasteValue();
    void describeValue();
    ResistorValue value() const;
    void fitOnScreen(std::optional<std::pair<int, int>> client);
    Margins frameMargins() const;
    static QString makerHost();
    RingRecord& record(Ring ring) { return rings_[static_cast<size_t>(ring)]; }

    std::unique_ptr<Ui::TForm1> ui;
    std::array<RingRecord, 4> rings_;
    SwatchKeyboard* keyboard_ = nullptr;
    PhotoIntake* photos_ = nullptr; // photos pasted, dropped or opened
    QLabel* typedLine_ = nullptr;   // what a typed value reads as, while it is typed
    QTimer* typedPause_ = nullptr;
    std::array<Colour, 4> beforeTyping_{}; // the rings before its first key
    std::string readNote_;                 // how a pasted or typed number was read
    bool refusalShown_ = false;
    Placement placement_;
};

} // namespace ohmara
