// A filled rectangle with a one-pixel black outline, as the resistor drawing
// and the colour swatches are made of. Reports a press of any mouse button.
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

signals:
    void mouseDown(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ShapeFill fill_;
};

} // namespace ohmara
