// SPDX-License-Identifier: MIT
// Where photos come into the window: an image pasted with Ctrl+V (a text
// still goes to the value reader), an image file dropped on the window or
// pasted as a copied file, Ctrl+O's file dialog, and a photo named when the
// program starts. The photo is decoded and read off the GUI thread; a busy
// indicator appears once that has taken 400 ms, and the window stays
// responsive. The reading is shown in a PhotoDialog, and only its Enter
// sets the rings. One photo is read at a time: another arriving meanwhile
// is refused, and the busy indicator says so.
#pragma once

#include "core/colourcode.h"

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QByteArray;
class QDialog;
class QImage;
class QLabel;
class QTimer;
class QWidget;

namespace ohmara {

struct DecodedPhoto;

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

    // Reads a photo file, encoded image or decoded image, as a drop, a
    // paste or the command line hands it over. A file may be named by its
    // bytes as the system has them.
    void readFile(const QString& path);
    void readFile(const std::string& nativePath);
    void readData(const QByteArray& encoded);
    void readImage(const QImage& image);

    // How long a read may take before the busy indicator shows.
    static constexpr int kShowBusyAfterMs = 400;

  signals:
    // The confirmation dialog is open (tests wait for it).
    void dialogShown();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void read(std::function<DecodedPhoto()> decode);
    void showBusy();
    void finishBusy();

    QWidget* window_;
    std::function<void(const std::vector<Pick>&)> setRings_;
    int reading_ = 0; // the read whose answer is awaited; 0 when none is
    int lastRead_ = 0;
    QDialog* busy_ = nullptr; // the busy indicator, while a photo is read
    QLabel* busyText_ = nullptr;
    QTimer* busyDelay_ = nullptr;
};

} // namespace ohmara
