// SPDX-License-Identifier: MIT
// A filled rectangle with a one-pixel black outline, as the resistor drawing
// and the colour swatches are made of. Reports a press of any mouse button;
// a pressable shape (a swatch) can also be pressed with Space or Enter and
// by assistive technology.
#pragma once

#include <QColor>
#include <QWidget>

namespace ohmara {

// What a shape is filled with: a fixed colour, or the desktop's
// button-shadow colour, looked up each time the shape is painted so that it
// follows the desktop.
struct ShapeFill {
    QColor colour = Qt::white;
    bool buttonShadow = false;
    bool operator==(const ShapeFill&) const = default;
};

class TShape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)
    Q_PROPERTY(bool buttonShadow READ buttonShadow WRITE setButtonShadow)

  public:
    explicit TShape(QWidget* parent = nullptr);

    ShapeFill fill() const { return fill_; }
    void setFill(const ShapeFill& fill);

    QColor brushColor() const { return fill_.colour; }
    void setBrushColor(const QColor& colour);
    bool buttonShadow() const { return fill_.buttonShadow; }
    void setButtonShadow(bool on);

    // The colour the fill shows now.
    QColor paintedColour() const;

    bool isPressable() const { return pressable_; }
    void setPressable(bool on) { pressable_ = on; }

    // Whether focus is drawn. Off until the user first uses the keyboard, so
    // that the window looks the same as ever to mouse users.
    void setFocusMarkShown(bool on);

    // A press without a mouse: from the keyboard or assistive technology.
    void press() { emit mouseDown(Qt::NoButton); }

    // Whether this swatch is its column's current choice. Only assistive
    // technology shows it; the ring above shows it to the eye.
    bool isChecked() const { return checked_; }
    void setChecked(bool on);

  signals:
    void mouseDown(Qt::MouseButton button);
    // Up (-1) or Down (+1) was pressed while the shape had focus.
    void stepRequested(int delta);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    ShapeFill fill_;
    bool pressable_ = false;
    bool focusMarkShown_ = false;
    bool checked_ = false;
};

} // namespace ohmara
