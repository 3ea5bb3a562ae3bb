// SPDX-License-Identifier: MIT
// Photos coming into the window: pasted (an image on the clipboard; a text
// there is still a value), dropped as a file, or opened with Ctrl+O. Each
// is read by the reader's module off the GUI thread and confirmed in a
// dialog; Enter sets the rings as picks would, Escape leaves them.
#include "formfixture.h"

#include "tests/photo/renderer.h"
#include "window/photodialog.h"
#include "window/photointake.h"

#include <QClipboard>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>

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

PhotoDialog* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<PhotoDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

} // namespace

class PhotoIntakeTest : public QObject, FormFixture {
    Q_OBJECT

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

    void droppedFileIsRead() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("resistor.png"));
        QVERIFY(rendered(k47k).save(file));
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        const QPoint at(50, 50);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        QVERIFY(drop.isAccepted());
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

    // The file chosen is the one read: its rings, once taken.
    void ctrlOReadsTheChosenFile() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("resistor.jpg"));
        QVERIFY(rendered(k47k).save(file, "JPEG", 92));
        QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
        QFileDialog* chooser = nullptr;
        QTRY_VERIFY((chooser = form->findChild<QFileDialog*>("photoFileDialog")) &&
                    chooser->isVisible());
        chooser->selectFile(file);
        QMetaObject::invokeMethod(chooser, &QDialog::accept);
        QTRY_VERIFY(openDialog());
        PhotoDialog* d = openDialog();
        QTRY_VERIFY(d->isActiveWindow());
        QTest::keyClick(d->findChild<QListWidget*>("proposals"), Qt::Key_Return);
        QTRY_COMPARE(form->reading(), QString::fromUtf8("47 k OHM ±5%"));
    }

    // A file that is no picture: a message, no dialog, no change.
    void brokenFileIsSaidSo() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("broken.png"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture at all");
        f.close();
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
