// The calculator window: the resistor drawing, the four swatch columns and
// the read-outs. Its layout is resources/tform1.ui; the arithmetic is the
// core's.
#pragma once

#include "main/colourcode.h"
#include "main/quickcode.h"

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QLabel;

namespace Ui {
class TForm1;
}

namespace ohmara {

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
    // The value and tolerance as one line, as Ctrl+C copies them:
    // "4.7 k OHM ±5%".
    QString reading() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void pick(Ring ring, Colour colour);
    void select(Ring ring, Colour colour);
    TShape* swatch(Ring ring, Colour colour) const;
    TShape* ringShape(Ring ring) const;
    void describeRing(Ring ring, Colour colour);
    void showReadout(QLabel* readout, const QLabel* caption, const QString& text);
    void setUpKeyboard();
    void setUpAccessibility();
    void setTabStop(Ring ring, TShape* stop);
    void step(Ring ring, TShape* from, int delta);
    void copyReading();

    std::unique_ptr<Ui::TForm1> ui;
    // Each column's swatches from top to bottom; Tab visits one of them, the
    // column's tab stop, and the arrows move within the column.
    std::array<std::vector<TShape*>, 4> columns_;
    std::array<Colour, 4> ringColours_{Colour::Brown, Colour::Black, Colour::Red, Colour::Gold};
    QuickCode quickCode_;
    bool keyboardUsed_ = false;
};

} // namespace ohmara
