// SPDX-License-Identifier: MIT
// Photos coming into the window: pasted (an image on the clipboard; a text
// there is still a value), dropped as a file, or opened with Ctrl+O. Each
// is read by the reader's module off the GUI thread and confirmed in a
// dialog; Enter sets the rings as picks would, Escape leaves them.
#include "formfixture.h"

#include "photo/phototexts.h"
#include "tests/blackpng.h"
#include "tests/photo/renderer.h"
#include "window/photodialog.h"
#include "window/photointake.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace ohmara;

namespace {

QImage rendered(std::vector<Colour> rings) {
    photo::testing::Scene s;
    s.rings = std::move(rings);
    s.angle = 20;
    const photo::testing::Photo p = photo::testing::render(s);
    return QImage(p.rgb.data(), p.width, p.height, p.width * 3, QImage::Format_RGB888).copy();
}

const std::vector<Colour> k47k{Colour::Yellow, Colour::Purple, Colour::Orange, Colour::Gold};

// Every title and button of a window of the flow in Persian: no word of
// Latin letters (Qt's own buttons included), and read right to left.
void expectPersianWindow(QWidget* w) {
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
    QVERIFY2(!w->windowTitle().contains(latinWord), qPrintable(w->windowTitle()));
    QVERIFY(!w->windowTitle().isEmpty());
    QCOMPARE(w->layoutDirection(), Qt::RightToLeft);
    for (const QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(w)) continue;
        QVERIFY2(!b->text().contains(latinWord), qPrintable(b->text()));
    }
    for (const QLabel* l : w->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(w)) continue;
        QVERIFY2(!l->text().contains(latinWord), qPrintable(l->text()));
    }
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

PhotoDialog* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<PhotoDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

} // namespace

class PhotoIntakeTest : public QObject, FormFixture {
    Q_OBJECT

    // Ctrl+O's file dialog, once it shows.
    QFileDialog* chooser() const {
        auto* dialog = form->findChild<QFileDialog*>("photoFileDialog");
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }
    void chooseWithCtrlO(const QString& file) {
        QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(chooser());
        chooser()->selectFile(file);
        QMetaObject::invokeMethod(chooser(), &QDialog::accept);
    }
    // A file dragged over the window and dropped; whether it was taken.
    bool drop(const QString& file) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        const QPoint at(50, 50);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &dropped);
        return enter.isAccepted() && dropped.isAccepted();
    }

  private slots:
    void init() {
        start();
        QVERIFY(showActive());
    }
    void cleanup() {
        if (PhotoDialog* d = openDialog()) d->reject();
        form.reset();
    }

    void pastedImageIsConfirmedThenSetsTheRings() {
        const QString before = form->reading();
        QGuiApplication::clipboard()->setImage(rendered(k47k));
        QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
        QTRY_VERIFY(openDialog());
        // Nothing changes until Enter.
        QCOMPARE(form->reading(), before);
        PhotoDialog* d = openDialog();
        QTRY_VERIFY(d->isActiveWindow());
        QTest::keyClick(d->findChild<QListWidget*>("proposals"), Qt::Key_Return);
        QTRY_COMPARE(form->reading(), QString::fromUtf8("47 k OHM ±5%"));
        // As picks would: every ring's swatch is the chosen one.
        QCOMPARE(shape("firstyellow")->isChecked(), true);
        QCOMPARE(shape("secondpurple")->isChecked(), true);
        QCOMPARE(shape("thirdorange")->isChecked(), true);
        QCOMPARE(shape("tolerancegold")->isChecked(), true);
    }

    void escapeLeavesTheRings() {
        const QString before = form->reading();
        QGuiApplication::clipboard()->setImage(rendered(k47k));
        QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
        QTRY_VERIFY(openDialog());
        PhotoDialog* d = openDialog();
        QTRY_VERIFY(d->isActiveWindow());
        QTest::keyClick(d->findChild<QListWidget*>("proposals"), Qt::Key_Escape);
        QTRY_VERIFY(!openDialog());
        QCOMPARE(form->reading(), before);
    }

    void pastedTextIsStillAValue() {
        QGuiApplication::clipboard()->setText(QStringLiteral("2k2"));
        QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(form->reading(), QString::fromUtf8("2.2 k OHM ±5%"));
        QVERIFY(!openDialog());
    }

    // A photo file dropped on the window, or chosen with Ctrl+O, is the one
    // read: its rings, once taken.
    void aFileDroppedOrChosenIsRead_data() {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("dropped") << true;
        QTest::newRow("chosen with Ctrl+O") << false;
    }
    void aFileDroppedOrChosenIsRead() {
        QFETCH(bool, dropped);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("resistor.jpg"));
        QVERIFY(rendered(k47k).save(file, "JPEG", 92));
        if (dropped)
            QVERIFY(drop(file));
        else
            chooseWithCtrlO(file);
        QTRY_VERIFY(openDialog());
        PhotoDialog* d = openDialog();
        QTRY_VERIFY(d->isActiveWindow());
        QTest::keyClick(d->findChild<QListWidget*>("proposals"), Qt::Key_Return);
        QTRY_COMPARE(form->reading(), QString::fromUtf8("47 k OHM ±5%"));
    }

    // A drag of anything but a picture is not taken.
    void draggedTextIsRefused() {
        QMimeData mime;
        mime.setText(QStringLiteral("4k7"));
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        enter.setAccepted(false);
        QApplication::sendEvent(form.get(), &enter);
        QVERIFY(!enter.isAccepted());
    }

    // Ctrl+O's file dialog, a message and the photo dialog all speak
    // Persian; the file dialog's filters are named.
    void theFlowIsPersian() {
        QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(chooser());
        expectPersianWindow(chooser());
        const QStringList filters = chooser()->nameFilters();
        QCOMPARE(filters.size(), 2);
        QVERIFY(filters[0].startsWith(QStringLiteral("تصویرها (")) && filters[0].contains("*.png"));
        QCOMPARE(filters[1], QStringLiteral("همهٔ فایل‌ها (*)"));
        chooser()->reject();

        QTemporaryDir dir;
        const QString broken = dir.filePath(QStringLiteral("broken.png"));
        QVERIFY(writeFile(broken, "not a picture at all"));
        form->readPhotoFile(broken.toStdString());
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = form->findChild<QMessageBox*>()) && box->isVisible());
        expectPersianWindow(box);
        box->reject();

        QGuiApplication::clipboard()->setImage(rendered(k47k));
        QVERIFY(form->findChild<PhotoIntake*>()->pasteImage());
        QTRY_VERIFY(openDialog());
        expectPersianWindow(openDialog());
    }

    // A 50-megapixel photo is read however it comes: pasted as the bytes a
    // camera's app puts on the clipboard, dropped, or opened; the
    // allocation limit is the program's from the start, for every path.
    void aFiftyMegapixelPhotoIsReadHoweverItComes_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("pasted") << QStringLiteral("pasted");
        QTest::newRow("dropped") << QStringLiteral("dropped");
        QTest::newRow("opened") << QStringLiteral("opened");
    }
    void aFiftyMegapixelPhotoIsReadHoweverItComes() {
        QFETCH(QString, how);
        const QByteArray png = testing_support::blackPng(8660, 5774);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("50mp.png"));
        QVERIFY(writeFile(file, png));
        if (how == "pasted") {
            auto* mime = new QMimeData;
            mime->setData(QStringLiteral("image/png"), png);
            QGuiApplication::clipboard()->setMimeData(mime);
            QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
        } else if (how == "dropped") {
            QVERIFY(drop(file));
        } else {
            chooseWithCtrlO(file);
        }
        // Black paper holds no resistor; what matters is that it was read.
        QTRY_VERIFY_WITH_TIMEOUT(openDialog(), 30000);
        QVERIFY(!form->findChild<QMessageBox*>());
    }

    // A pipe (or any special file) named like a photo is neither taken by a
    // drag nor pasted as a copied file, and never opened: reading its
    // header would wait for a writer and freeze the window.
    void aPipeNamedLikeAPhotoIsNeverOpened() {
        QTemporaryDir dir;
        const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("resistor.png")));
        QCOMPARE(mkfifo(pipe.constData(), 0600), 0);
        // Opening the pipe's writing end without waiting succeeds only while
        // a reader has it open; then the reader is let go at once.
        std::atomic<bool> opened{false}, done{false};
        std::thread watch([&] {
            while (!done) {
                if (const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                    opened = true;
                    ::close(fd);
                }
                std::this_thread::yield();
            }
        });
        QMimeData dragged;
        dragged.setUrls({QUrl::fromLocalFile(QFile::decodeName(pipe))});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &dragged, Qt::LeftButton,
                              Qt::NoModifier);
        enter.setAccepted(false);
        QApplication::sendEvent(form.get(), &enter);
        auto* copied = new QMimeData;
        copied->setUrls({QUrl::fromLocalFile(QFile::decodeName(pipe))});
        QGuiApplication::clipboard()->setMimeData(copied);
        QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
        done = true;
        watch.join();
        QVERIFY(!enter.isAccepted());
        QVERIFY(!opened);
        QVERIFY(!openDialog());
    }

    // A damaged or truncated photo is said to be so, in Persian.
    void aDamagedPhotoIsSaidToBeDamaged() {
        QByteArray jpeg;
        {
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(rendered(k47k).save(&buffer, "JPEG", 90));
        }
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("image/jpeg"), jpeg.left(jpeg.size() / 3));
        QGuiApplication::clipboard()->setMimeData(mime);
        QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = form->findChild<QMessageBox*>()) && box->isVisible());
        QCOMPARE(box->text(),
                 QString::fromUtf8(photo::unreadableInPersian(photo::Unreadable::Damaged).data()));
        QVERIFY(!openDialog());
        box->reject();
    }

    // A file that is no picture: a message, no dialog, no change.
    void brokenFileIsSaidSo() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("broken.png"));
        QVERIFY(writeFile(file, "not a picture at all"));
        const QString before = form->reading();
        form->findChild<PhotoIntake*>()->readFile(file);
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = form->findChild<QMessageBox*>()) && box->isVisible());
        QCOMPARE(box->layoutDirection(), Qt::RightToLeft);
        box->reject();
        QVERIFY(!openDialog());
        QCOMPARE(form->reading(), before);
    }
};

QTEST_MAIN(PhotoIntakeTest)
#include "photointake_test.moc"
