// A text that behaves as a link: it reports clicks and the pointer entering.
#pragma once

#include <QLabel>

namespace ohmara {

class TStaticText : public QLabel {
    Q_OBJECT

  public:
    explicit TStaticText(QWidget* parent = nullptr);

  signals:
    void clicked();
    void mouseEnter();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ohmara
