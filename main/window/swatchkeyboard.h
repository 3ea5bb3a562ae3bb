// SPDX-License-Identifier: MIT
// The window's keyboard. Tab visits each swatch column at its chosen colour,
// then the link and the exit button; Up and Down move within a column; Space
// and Enter press what has focus; a printed code or a letter code typed
// anywhere ("472", "47g", "4k7") sets the rings. The focus marks appear with
// the first key, so that the window looks the same as ever to mouse users;
// that first key, if it is Tab, only shows where focus already is.
#pragma once

#include "main/core/colourcode.h"
#include "main/core/quickcode.h"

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

    // A choice that was not typed starts the typed code over at ring 1.
    void restartCode() { code_.restart(); }

  signals:
    // The typed code asks for these colours, at most one a ring.
    void codeTyped(const std::vector<Pick>& picks);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void moveWithin(Ring ring, TShape* from, int delta);
    void setTabStop(Ring ring, TShape* stop);
    bool typeCode(const QKeyEvent& event);
    void showFocusMarks();

    QWidget* window_;
    Columns columns_;
    TStaticText* link_;
    QAbstractButton* exit_;
    QuickCode code_;
    bool used_ = false;
};

} // namespace ohmara
