// SPDX-License-Identifier: MIT
// The window's keyboard. Tab visits each swatch column at its chosen colour,
// then the link and the exit button; Up and Down move within a column; Space
// and Enter press what has focus; G and S pick the gold and silver
// multipliers. Any other printable key begins a typed value ("4.7k",
// "4700", "4K7J"): from then on every key, blanks, commas and dots
// included, is part of its text, until Enter takes it, Escape drops it, or
// Tab or an arrow moves on. The focus marks appear with the first key, so
// that the window looks the same as ever to mouse users; that first key,
// if it is Tab, only shows where focus already is.
#pragma once

#include "core/colourcode.h"
#include "core/typedtext.h"

#include <QObject>

#include <array>
#include <vector>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace ohmara {

class TShape;
class TStaticText;

class SwatchKeyboard : public QObject {
    Q_OBJECT

  public:
    // Each ring's swatches from top to bottom.
    using Columns = std::array<std::vector<TShape*>, 4>;

    SwatchKeyboard(QWidget* window, Columns columns, TStaticText* link, QAbstractButton* exit);

    // This swatch was chosen, by whatever means: Tab now comes to it.
    void chosen(Ring ring, TShape* swatch);
    // It was clicked: if its column has focus, focus moves to it as well.
    void clicked(Ring ring, TShape* swatch);

    // The value being typed, empty when none is.
    const TypedText& typed() const { return typed_; }
    // A choice made otherwise (a click, a paste) ends the typed value.
    void dropText() { typed_.clear(); }

    // How a typed value ends: Enter takes it (and may take the chip-code
    // reading the line offers), Tab, an arrow or a pause keep what it set,
    // Escape puts back what was there before.
    enum class TextEnd { Enter, MoveOn, Escape };

  signals:
    // A key picked a colour at once (G, S).
    void codeTyped(const std::vector<Pick>& picks);
    // The typed text changed: a key was added or taken away.
    void textTyped();
    // The typed value ended; the text is still there to read, and is
    // dropped once the signal returns.
    void textEnded(TextEnd how);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void moveWithin(Ring ring, TShape* from, int delta);
    void setTabStop(Ring ring, TShape* stop);
    bool typeKey(const QKeyEvent& event);
    void endText(TextEnd how);
    void showFocusMarks();

    QWidget* window_;
    Columns columns_;
    TStaticText* link_;
    QAbstractButton* exit_;
    TypedText typed_;
    bool used_ = false;
};

} // namespace ohmara
