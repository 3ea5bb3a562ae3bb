// SPDX-License-Identifier: MIT
// While a photo is read: a busy indicator shows once the read has taken
// 400 ms (measured against a reader that waits until the test lets it go),
// in Persian; a second photo meanwhile is refused, and the indicator says
// so; its cancel button gives up waiting, and the answer is dropped.
#include "formfixture.h"

#include "photo/phototexts.h"
#include "window/photodialog.h"
#include "window/photointake.h"

#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

using namespace ohmara;

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QImage paper() {
    QImage image(200, 100, QImage::Format_RGB888);
    image.fill(Qt::white);
    return image;
}

} // namespace

class PhotoBusyTest : public QObject, FormFixture {
    Q_OBJECT

    QTemporaryDir dir_;
    QString gate_;

    QDialog* busy() const {
        auto* dialog = form->findChild<QDialog*>("photoProgress");
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }
    int photoDialogs() const {
        int shown = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<PhotoDialog*>(w) && w->isVisible()) ++shown;
        return shown;
    }
    void paste() {
        QGuiApplication::clipboard()->setImage(paper());
        QVERIFY(form->findChild<PhotoIntake*>()->pasteImage());
    }
    void letTheReaderGo() {
        QFile open(gate_);
        QVERIFY(open.open(QIODevice::WriteOnly));
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        qputenv("OHMARA_PHOTO_PLUGIN", OHMARA_SLOW_PHOTO_MODULE);
    }
    // A gate of its own for each test: a read left over from the one
    // before finds its gate open.
    void init() {
        static int test = 0;
        gate_ = dir_.filePath(QStringLiteral("go%1").arg(++test));
        qputenv("OHMARA_TEST_PHOTO_GATE", QFile::encodeName(gate_));
        start();
        QVERIFY(showActive());
    }
    void cleanup() {
        letTheReaderGo();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<PhotoDialog*>(w)) d->reject();
        form.reset();
    }

    void theIndicatorShowsAfter400ms() {
        QElapsedTimer clock;
        clock.start();
        paste();
        QTRY_VERIFY_WITH_TIMEOUT(busy(), 10000);
        const qint64 shownAfter = clock.elapsed();
        QVERIFY2(shownAfter >= PhotoIntake::kShowBusyAfterMs - 20,
                 qPrintable(QString::number(shownAfter)));
        // Not Qt's progress dialog's own four seconds; three allow for a
        // loaded machine.
        QVERIFY2(shownAfter < 3000, qPrintable(QString::number(shownAfter)));
        QCOMPARE(busy()->windowTitle(), fromUtf8(photo::photoTitleInPersian()));
        QCOMPARE(busy()->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(busy()->findChild<QPushButton*>("cancel")->text(),
                 fromUtf8(photo::cancelInPersian()));
        letTheReaderGo();
        QTRY_COMPARE(photoDialogs(), 1);
        QVERIFY(!busy());
    }

    void aSecondPhotoIsRefusedVisibly() {
        paste();
        paste();
        QVERIFY(busy() && busy()->isVisible());
        QVERIFY(busy()
                    ->findChild<QLabel*>("photoProgressText")
                    ->text()
                    .contains(fromUtf8(photo::anotherPhotoRefusedInPersian())));
        letTheReaderGo();
        QTRY_COMPARE(photoDialogs(), 1);
        // The refused photo is not read afterwards either.
        QCoreApplication::processEvents();
        QCOMPARE(photoDialogs(), 1);
    }

    void cancellingDropsTheAnswer() {
        paste();
        QTRY_VERIFY_WITH_TIMEOUT(busy(), 10000);
        QTest::mouseClick(busy()->findChild<QPushButton*>("cancel"), Qt::LeftButton);
        QVERIFY(!busy());
        // A new photo may come at once; the old answer never shows.
        paste();
        QVERIFY(!busy());
        letTheReaderGo();
        QTRY_COMPARE(photoDialogs(), 1);
    }
};

QTEST_MAIN(PhotoBusyTest)
#include "photobusy_test.moc"
