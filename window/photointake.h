// SPDX-License-Identifier: MIT
// Where photos come into the window: an image pasted with Ctrl+V (a text
// still goes to the value reader), an image file dropped on the window, and
// Ctrl+O's file dialog. The photo is decoded and read off the GUI thread;
// a busy indicator appears if that takes more than a moment, and the
// window stays responsive. The reading is shown in a PhotoDialog, and only
// its Enter sets the rings.
#pragma once

#include "core/colourcode.h"

#include <QObject>

#include <functional>
#include <vector>

class QImage;
class QProgressDialog;
class QWidget;

namespace ohmara {

class PhotoIntake : public QObject {
    Q_OBJECT

  public:
    // `setRings` sets the rings as picks on the swatches would.
    PhotoIntake(QWidget* window, std::function<void(const std::vector<Pick>&)> setRings);

    // Reads the clipboard's image, if it holds one (or a copied image
    // file); false when it holds none, and the paste is a text's.
    bool pasteImage();

    // Opens the file dialog (Ctrl+O).
    void openFile();

    // Reads a photo file or image, as a drop or paste does.
    void readFile(const QString& path);
    void readImage(const QImage& image);

  signals:
    // The confirmation dialog is open (tests wait for it).
    void dialogShown();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void read(std::function<QImage(QString&)> decode);

    QWidget* window_;
    std::function<void(const std::vector<Pick>&)> setRings_;
    bool busy_ = false;
    QProgressDialog* progress_ = nullptr;
};

} // namespace ohmara
