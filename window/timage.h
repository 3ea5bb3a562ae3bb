// SPDX-License-Identifier: MIT
// A picture box: shows a picture smoothly scaled into its rectangle with its
// proportions kept, and reports clicks.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace ohmara {

class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)

  public:
    explicit TImage(QWidget* parent = nullptr);

    QString picture() const { return path_; }
    void setPicture(const QString& path);

    // A click without a mouse, from assistive technology.
    void press() { emit clicked(); }

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString path_;
    QPixmap scaled_;
    QSize scaledFor_; // device pixels
};

} // namespace ohmara
