// SPDX-License-Identifier: MIT
// Pointing at the resistor: a box dragged on the photo with the mouse is
// given in the photo's own pixels at any scale; a dialog that opened unsure
// reads the box again (through the reader's module, off the GUI thread)
// and shows the new answer in place, the body outlined and enlarged;
// Enter takes it, Escape still takes nothing.
#include "core/persiantexts.h"
#include "photo/phototexts.h"
#include "tests/photo/regionscene.h"
#include "window/photodialog.h"
#include "window/regionpicker.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace ohmara;
using namespace ohmara::photo;

namespace {

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Press, move in steps and release, as a hand drags.
void drag(QWidget* w, QPoint from, QPoint to) {
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(w, from + (to - from) * step / 4);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
}

// What the reader says when it finds nothing.
Reading nothingFound() {
    Reading r;
    r.status = Status::NoResistor;
    r.reason = Reason::NoBody;
    return r;
}

QRectF around(const Quad& quad, double margin) {
    QRectF box;
    for (const Point& p : quad) box |= QRectF(p.x, p.y, 1, 1);
    return box.adjusted(-margin, -margin, margin, margin);
}

// The dialog's photo, and a drag round the body on it.
RegionPicker* dragRoundTheBody(PhotoDialog& d, const testing::Photo& p) {
    auto* picker = d.findChild<RegionPicker*>("photo");
    const QRectF box = around(p.body, 60);
    drag(picker, picker->toWidget(box.topLeft()).toPoint(),
         picker->toWidget(box.bottomRight()).toPoint());
    return picker;
}

} // namespace

class RegionPickerTest : public QObject {
    Q_OBJECT

  private slots:
    // The photo shown at half its size in a wider, taller widget (the
    // picture centred in it), and at its own size filling the widget.
    void aDragIsGivenInThePhotosPixels_data() {
        QTest::addColumn<QSize>("photo");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("box");
        // The picture's corner is at (40, 20): (140, 70) is the photo's (200, 100).
        QTest::newRow("half size, centred")
            << QSize(1040, 600) << QSize(520, 300) << QSize(600, 340) << QPoint(140, 70)
            << QPoint(340, 170) << QRect(200, 100, 400, 200);
        QTest::newRow("dragged up and left")
            << QSize(1040, 600) << QSize(520, 300) << QSize(600, 340) << QPoint(340, 170)
            << QPoint(140, 70) << QRect(200, 100, 400, 200);
        QTest::newRow("own size") << QSize(400, 200) << QSize(400, 200) << QSize(400, 200)
                                  << QPoint(10, 20) << QPoint(110, 70) << QRect(10, 20, 100, 50);
        // Past the picture's edge the box stops at the photo's.
        QTest::newRow("beyond the edge")
            << QSize(1040, 600) << QSize(520, 300) << QSize(600, 340) << QPoint(440, 220)
            << QPoint(595, 335) << QRect(800, 400, 240, 200);
    }
    void aDragIsGivenInThePhotosPixels() {
        QFETCH(QSize, photo);
        QFETCH(QSize, shown);
        QFETCH(QSize, widget);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, box);
        RegionPicker picker;
        picker.setAlignment(Qt::AlignCenter);
        picker.setLayoutDirection(Qt::RightToLeft);
        QPixmap picture(shown);
        picture.fill(Qt::darkGray);
        picker.setPixmap(picture);
        picker.setPhotoSize(photo);
        picker.setPicking(true);
        picker.setFixedSize(widget);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QSignalSpy chosen(&picker, &RegionPicker::regionChosen);
        drag(&picker, from, to);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toRect(), box);
        QCOMPARE(picker.box(), box);
    }

    // A click, a slip of the hand, or a drag while not picking draws no box.
    void aClickDrawsNoBox() {
        RegionPicker picker;
        QPixmap picture(200, 100);
        picture.fill(Qt::darkGray);
        picker.setPixmap(picture);
        picker.setPhotoSize(QSize(400, 200));
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QSignalSpy chosen(&picker, &RegionPicker::regionChosen);
        drag(&picker, QPoint(20, 20), QPoint(120, 80)); // not picking
        picker.setPicking(true);
        QTest::mouseClick(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        drag(&picker, QPoint(20, 20), QPoint(120, 22));
        QCOMPARE(chosen.count(), 0);
        QVERIFY(picker.box().isEmpty());
        // The pointer says where a box can be drawn.
        QTest::mouseMove(&picker, QPoint(50, 50));
        QCOMPARE(picker.cursor().shape(), Qt::CrossCursor);
        picker.setPicking(false);
        QTest::mouseMove(&picker, QPoint(60, 50));
        QCOMPARE(picker.cursor().shape(), Qt::ArrowCursor);
    }

    // Confident: the photo is only a picture, with no line about boxes.
    void aConfidentDialogOffersNoBox() {
        const testing::Photo p = testing::smallInABigFrame();
        Reading r = nothingFound();
        r.status = Status::Confident;
        r.reason = Reason::Read;
        r.bodyFound = true;
        PhotoDialog d(testing::imageOf(p), r);
        QVERIFY(!d.findChild<RegionPicker*>("photo")->picking());
        QVERIFY(!d.findChild<QLabel*>("regionHint"));
    }

    // Opened with nothing found; a box round the resistor is read again
    // (meanwhile the line under the photo says so, and the old answer
    // cannot be taken) and the dialog shows that answer: the verdict, the
    // proposals, the rings, the body outlined and enlarged. Enter takes it;
    // Escape after it takes nothing.
    void aBoxIsReadAgainInPlace_data() {
        QTest::addColumn<bool>("enter");
        QTest::newRow("Enter") << true;
        QTest::newRow("Escape") << false;
    }
    void aBoxIsReadAgainInPlace() {
        QFETCH(bool, enter);
        const testing::Photo p = testing::smallInABigFrame();
        PhotoDialog d(testing::imageOf(p), nothingFound());
        QSignalSpy finished(&d, &QDialog::finished);
        QSignalSpy shown(&d, &PhotoDialog::readingShown);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QVERIFY(!d.findChild<QListWidget*>("proposals"));
        QVERIFY(!d.findChild<QLabel*>("body")->isVisible());
        auto* hint = d.findChild<QLabel*>("regionHint");
        QVERIFY(hint && hint->isVisible());
        QCOMPARE(hint->text(), fromUtf8(RegionPicker::hintInPersian()));
        auto* picker = d.findChild<RegionPicker*>("photo");
        QVERIFY(picker->picking());
        QCOMPARE(picker->accessibleDescription(), fromUtf8(RegionPicker::hintInPersian()));
        const QImage before = picker->pixmap().toImage();

        dragRoundTheBody(d, p);
        QCOMPARE(hint->text(), fromUtf8(std::string(readingInPersian())));
        QVERIFY(!d.findChild<QPushButton*>("cancel")->isEnabled());
        QTest::keyClick(&d, Qt::Key_Return);
        QCOMPARE(finished.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 30000);
        QVERIFY(d.isVisible());
        QCOMPARE(finished.count(), 0);
        auto* list = d.findChild<QListWidget*>("proposals");
        QVERIFY(list && list->isVisible());
        QVERIFY(list->hasFocus());
        // The colours and value; the probability is the reader's.
        const QString line = fromUtf8(proposalLineInPersian({testing::kSmallResistorRings, 0}));
        QVERIFY(list->item(0)->text().startsWith(line.left(line.indexOf('('))));
        QVERIFY(!d.findChild<QLabel*>("confidence")
                     ->text()
                     .contains(fromUtf8(reasonInPersian(Reason::NoBody))));
        QCOMPARE(d.findChild<QLabel*>("ring1")->text(),
                 fromUtf8(ringTip(Ring::First, Colour::Yellow)));
        QCOMPARE(picker->accessibleName(), fromUtf8(photoDescriptionInPersian(true, false)));
        QVERIFY(picker->pixmap().toImage() != before); // the body is outlined
        auto* body = d.findChild<QLabel*>("body");
        QVERIFY(body->isVisible());
        QCOMPARE(body->accessibleName(), fromUtf8(enlargedBodyDescriptionInPersian(true)));
        QCOMPARE(hint->text(), fromUtf8(RegionPicker::hintInPersian()));
        QVERIFY(picker->picking());

        QTest::keyClick(list, enter ? Qt::Key_Return : Qt::Key_Escape);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(),
                 int(enter ? QDialog::Accepted : QDialog::Rejected));
        if (enter) {
            QVERIFY(d.chosen().has_value());
            QCOMPARE(d.chosen()->rings, testing::kSmallResistorRings);
        }
    }

    // The line is plain Persian: no Latin, Persian yeh and kaf.
    void theHintIsPlainPersian() {
        const QString hint = fromUtf8(RegionPicker::hintInPersian());
        for (const QChar c : hint) {
            QVERIFY2(!(c.isLetter() && c.script() == QChar::Script_Latin), qPrintable(hint));
            QVERIFY(c != QChar(0x064A) && c != QChar(0x0643)); // Arabic yeh and kaf
        }
    }
};

QTEST_MAIN(RegionPickerTest)
#include "regionpicker_test.moc"
