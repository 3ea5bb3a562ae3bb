// SPDX-License-Identifier: MIT
// A text that behaves as a link: it reports clicks and the pointer entering,
// and opens with Space or Enter when it has focus.
#pragma once

#include <QLabel>

namespace ohmara {

class TStaticText : public QLabel {
    Q_OBJECT

  public:
    explicit TStaticText(QWidget* parent = nullptr);

    // Opens the link as a click does: from the keyboard or assistive
    // technology.
    void press() { emit clicked(); }

    // Whether focus is drawn; off until the user first uses the keyboard.
    void setFocusMarkShown(bool on);

  signals:
    void clicked();
    void mouseEnter();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool focusMarkShown_ = false;
};

} // namespace ohmara
