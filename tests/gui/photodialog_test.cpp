// SPDX-License-Identifier: MIT
// The confirmation of a photo's reading: what it says in Persian, that the
// keyboard alone chooses, takes or leaves a proposal, and that a screen
// reader hears every part without direction marks.
#include "core/persiantexts.h"
#include "photo/phototexts.h"
#include "tests/photo/renderer.h"
#include "window/photodialog.h"
#include "window/photodrawing.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace ohmara;
using namespace ohmara::photo;

namespace {

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

QImage imageOf(const testing::Photo& p) {
    return QImage(p.rgb.data(), p.width, p.height, p.width * 3, QImage::Format_RGB888).copy();
}

struct Read {
    QImage image;
    Reading reading;
};

// A rendered resistor and the reader's answer for it.
Read readRendered(std::vector<Colour> rings) {
    testing::Scene s;
    s.rings = std::move(rings);
    s.angle = 20;
    const testing::Photo p = testing::render(s);
    return {imageOf(p), readPhoto(p.image())};
}

// An answer made by hand: unsure of its third ring.
Reading unsureReading() {
    Reading r;
    r.status = Status::Unsure;
    r.reason = Reason::ColoursUnclear;
    r.bodyFound = true;
    r.body = {{{10, 10}, {90, 10}, {90, 30}, {10, 30}}};
    r.proposals = {{{Colour::Brown, Colour::Black, Colour::Red, Colour::Gold}, 0.55},
                   {{Colour::Brown, Colour::Black, Colour::Orange, Colour::Gold}, 0.35}};
    const Colour runners[] = {Colour::Red, Colour::Brown, Colour::Orange, Colour::Brown};
    for (size_t i = 0; i < 4; ++i) {
        RingView v;
        v.colour = r.proposals[0].rings[i];
        v.probability = i == 2 ? 0.6 : 0.98;
        v.runnerUp = runners[i];
        v.runnerUpProbability = 1 - v.probability;
        const double x = 20 + 15 * static_cast<double>(i);
        v.outline = {{{x, 10}, {x + 5, 10}, {x + 5, 30}, {x, 30}}};
        r.rings.push_back(v);
    }
    return r;
}

QString text(const PhotoDialog& d, const char* name) { return d.findChild<QLabel*>(name)->text(); }

// Five long proposals, unsure with the longest reason: the most the dialog
// ever holds.
Reading fullestReading() {
    Reading r = unsureReading();
    r.reason = Reason::EndsNotInView;
    r.proposals = {{{Colour::Grey, Colour::Grey, Colour::Purple, Colour::Silver}, 0.31},
                   {{Colour::White, Colour::White, Colour::Purple, Colour::Silver}, 0.22},
                   {{Colour::Grey, Colour::White, Colour::Blue, Colour::Silver}, 0.18},
                   {{Colour::Orange, Colour::Orange, Colour::Silver, Colour::Silver}, 0.12},
                   {{Colour::Brown, Colour::Green, Colour::Gold, Colour::Red}, 0.08}};
    r.rings[3].assumed = true;
    return r;
}

// A small resistor in a large frame, as the renderer drew it, read exactly
// where it lies: its rings a few pixels wide in the photo.
struct SmallInLarge {
    QImage image;
    Reading reading;
};
SmallInLarge smallInLarge(bool toleranceAssumed) {
    testing::Scene s;
    s.rings = {Colour::Yellow, Colour::Purple, Colour::Red, Colour::Gold};
    s.width = 4000;
    s.height = 3000;
    s.bodyLength = 150;
    s.angle = 210; // read from right to left, upside down
    const testing::Photo p = testing::render(s);
    Reading r;
    r.status = Status::Unsure;
    r.reason = Reason::BodySmall;
    r.bodyFound = true;
    r.body = p.body;
    r.proposals = {{{s.rings[0], s.rings[1], s.rings[2], s.rings[3]}, 0.9}};
    for (size_t i = 0; i < 4; ++i) {
        RingView v;
        v.colour = s.rings[i];
        v.probability = 0.9;
        v.outline = p.rings[i];
        v.assumed = toleranceAssumed && i == 3;
        r.rings.push_back(v);
    }
    return {imageOf(p), r};
}

} // namespace

class PhotoDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void confidentReadingSaysSoAndShowsItsRings() {
        const Read r = readRendered({Colour::Yellow, Colour::Purple, Colour::Red, Colour::Gold});
        QCOMPARE(r.reading.status, Status::Confident);
        PhotoDialog d(r.image, r.reading);
        d.show();
        QCOMPARE(d.layoutDirection(), Qt::RightToLeft);
        QCOMPARE(d.windowTitle(), fromUtf8(std::string(photoTitleInPersian())));
        QCOMPARE(text(d, "confidence"), fromUtf8(confidenceInPersian(Status::Confident)));
        QCOMPARE(text(d, "ring1"), fromUtf8(ringTip(Ring::First, Colour::Yellow)));
        QCOMPARE(text(d, "ring2"), fromUtf8(ringTip(Ring::Second, Colour::Purple)));
        QCOMPARE(text(d, "ring3"), fromUtf8(ringTip(Ring::Third, Colour::Red)));
        QCOMPARE(text(d, "ring4"), fromUtf8(ringTip(Ring::Tolerance, Colour::Gold)));
        QVERIFY(text(d, "value").contains(QStringLiteral("4.7 کیلو")));
        // Gold cannot lead: there is no other end to read.
        QVERIFY(d.findChild<QLabel*>("otherEnd")->isHidden());
        const auto* list = d.findChild<QListWidget*>("proposals");
        QVERIFY(list->count() >= 1 && list->count() <= 5);
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(list->hasFocus() || !d.isActiveWindow());
    }

    // A confident value whose tolerance ring's colour is not clear says
    // that the tolerance is not claimed, and the ring names its runner-up.
    void confidentValueSaysItsToleranceIsNotClaimed() {
        Read r = readRendered({Colour::Yellow, Colour::Purple, Colour::Red, Colour::Gold});
        QCOMPARE(r.reading.status, Status::Confident);
        r.reading.reason = Reason::ValueRead;
        r.reading.proposals.front().unclear[3] = true;
        RingView& tolerance = r.reading.rings[3];
        tolerance.unclear = true;
        tolerance.probability = 0.9; // sure enough that only "unclear" names the runner-up
        tolerance.runnerUp = Colour::Brown;
        PhotoDialog d(r.image, r.reading);
        d.show();
        const QString verdict = text(d, "confidence");
        QVERIFY(verdict.startsWith(fromUtf8(confidenceInPersian(Status::Confident))));
        QVERIFY(verdict.contains(fromUtf8(reasonInPersian(Reason::ValueRead))));
        QCOMPARE(text(d, "ring4"), fromUtf8(ringLineInPersian(Ring::Tolerance, tolerance, false)));
        QVERIFY(text(d, "ring4").contains(fromUtf8(colourTip(Ring::Tolerance, Colour::Brown))));
        QCOMPARE(text(d, "ring1"), fromUtf8(ringTip(Ring::First, Colour::Yellow)));
    }

    // Enter takes the proposal the list points at; Down moves to the next.
    void keyboardChoosesAndTakesAProposal() {
        for (const bool moveDown : {false, true}) {
            PhotoDialog d(QImage(100, 40, QImage::Format_RGB888), unsureReading());
            d.show();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            auto* list = d.findChild<QListWidget*>("proposals");
            QVERIFY(list->hasFocus());
            if (moveDown) QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QVERIFY(d.chosen().has_value());
            QCOMPARE(d.chosen()->rings[2], moveDown ? Colour::Orange : Colour::Red);
        }
    }

    void escapeTakesNothing() {
        PhotoDialog d(QImage(100, 40, QImage::Format_RGB888), unsureReading());
        QSignalSpy finished(&d, &QDialog::finished);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(d.findChild<QListWidget*>("proposals"), Qt::Key_Escape);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
        QVERIFY(!d.isVisible());
    }

    // Each button, clicked, does what it says: one takes the proposal the
    // list points at, the other closes the dialog and takes nothing.
    void buttonsDoWhatTheySay_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("set the rings") << QStringLiteral("accept") << int(QDialog::Accepted);
        QTest::newRow("cancel") << QStringLiteral("cancel") << int(QDialog::Rejected);
    }
    void buttonsDoWhatTheySay() {
        QFETCH(QString, button);
        QFETCH(int, result);
        PhotoDialog d(QImage(100, 40, QImage::Format_RGB888), unsureReading());
        QSignalSpy finished(&d, &QDialog::finished);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(d.findChild<QListWidget*>("proposals"), Qt::Key_Down);
        QTest::mouseClick(d.findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), result);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.chosen()->rings[2], Colour::Orange); // what Enter would have taken
    }

    // Unsure: it says so, why, and what would help; the doubtful ring shows
    // its runner-up, the sure ones do not.
    void unsureReadingSaysWhatWouldHelp() {
        PhotoDialog d(QImage(100, 40, QImage::Format_RGB888), unsureReading());
        const QString verdict = text(d, "confidence");
        QVERIFY(verdict.contains(fromUtf8(confidenceInPersian(Status::Unsure))));
        QVERIFY(verdict.contains(fromUtf8(reasonInPersian(Reason::ColoursUnclear))));
        QVERIFY(verdict.contains(fromUtf8(helpInPersian())));
        const QString perhaps = QStringLiteral("شاید هم");
        QVERIFY(text(d, "ring3")
                    .contains(perhaps + " " + fromUtf8(colourTip(Ring::Third, Colour::Orange))));
        QVERIFY(!text(d, "ring1").contains(perhaps));
        QVERIFY(!text(d, "ring4").contains(perhaps));
    }

    // A brown tolerance ring: read from the other end it is a code too.
    void otherEndIsShownWhereItIsACode() {
        Reading r = unsureReading();
        r.proposals = {{{Colour::Red, Colour::Red, Colour::Orange, Colour::Brown}, 0.9}};
        PhotoDialog d(QImage(100, 40, QImage::Format_RGB888), r);
        d.show();
        const QLabel* other = d.findChild<QLabel*>("otherEnd");
        QVERIFY(other->isVisible());
        QCOMPARE(other->text(), fromUtf8(otherDirectionInPersian(r.proposals[0])));
        QVERIFY(other->text().contains(QStringLiteral("1.3 کیلو")));
    }

    // Nothing to take: one button, which closes the dialog, by a click or
    // by Enter.
    void refusalsOfferNothingToTake() {
        for (const auto& [status, reason] : {std::pair{Status::NotFourBand, Reason::FiveBands},
                                             std::pair{Status::NoResistor, Reason::NoBody}}) {
            for (const bool click : {true, false}) {
                Reading r;
                r.status = status;
                r.reason = reason;
                PhotoDialog d(QImage(100, 40, QImage::Format_RGB888), r);
                QSignalSpy finished(&d, &QDialog::finished);
                d.show();
                QVERIFY(QTest::qWaitForWindowActive(&d));
                QVERIFY(!d.findChild<QListWidget*>("proposals"));
                QVERIFY(!d.findChild<QPushButton*>("accept"));
                const QList<QPushButton*> buttons = d.findChildren<QPushButton*>();
                QCOMPARE(buttons.size(), 1);
                QCOMPARE(buttons.first()->text(), fromUtf8(std::string(closeInPersian())));
                QVERIFY(text(d, "confidence").contains(fromUtf8(reasonInPersian(reason))));
                if (click)
                    QTest::mouseClick(buttons.first(), Qt::LeftButton);
                else
                    QTest::keyClick(&d, Qt::Key_Return);
                QCOMPARE(finished.count(), 1);
                QVERIFY(!d.isVisible());
                QVERIFY(!d.chosen().has_value());
            }
        }
    }

    // A ring the reader did not find says its colour is a guess.
    void anAssumedRingSaysSo() {
        Reading r = unsureReading();
        r.reason = Reason::ThreeBands;
        r.rings[0].assumed = true;
        PhotoDialog d(QImage(100, 40, QImage::Format_RGB888), r);
        const QString guessed = QStringLiteral("پیدا نشد");
        QVERIFY(text(d, "ring1").contains(guessed));
        QVERIFY(!text(d, "ring2").contains(guessed));
        QVERIFY(text(d, "confidence").contains(fromUtf8(reasonInPersian(Reason::ThreeBands))));
    }

    // The dialog fits its screen (CTest runs this on a 1366 x 768 screen and
    // on a 2560 x 1440 one at twice the scale) whatever the photo's shape:
    // every proposal whole and in view, nothing beyond the screen's edges.
    void fitsItsScreenWithEveryProposalInView_data() {
        QTest::addColumn<QSize>("photo");
        QTest::newRow("portrait") << QSize(1200, 3200);
        QTest::newRow("landscape") << QSize(4000, 3000);
        QTest::newRow("panorama") << QSize(4000, 400);
        QTest::newRow("tiny") << QSize(60, 40);
    }
    void fitsItsScreenWithEveryProposalInView() {
        QFETCH(QSize, photo);
        QImage image(photo, QImage::Format_RGB888);
        image.fill(QColor(230, 230, 225));
        Reading r = fullestReading();
        r.body = {{{photo.width() * 0.2, photo.height() * 0.45},
                   {photo.width() * 0.8, photo.height() * 0.45},
                   {photo.width() * 0.8, photo.height() * 0.55},
                   {photo.width() * 0.2, photo.height() * 0.55}}};
        PhotoDialog d(image, r);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QRect room = d.screen()->availableGeometry();
        QVERIFY2(room.contains(
                     d.frameGeometry().translated(room.topLeft() - d.frameGeometry().topLeft())),
                 qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                                .arg(d.frameGeometry().width())
                                .arg(d.frameGeometry().height())
                                .arg(room.width())
                                .arg(room.height())));
        auto* list = d.findChild<QListWidget*>("proposals");
        const QRect view = list->viewport()->rect();
        QCOMPARE(list->count(), 5);
        for (int i = 0; i < list->count(); ++i) {
            const QRect row = list->visualItemRect(list->item(i));
            QVERIFY2(view.contains(row), qPrintable(QStringLiteral("row %1").arg(i)));
            const int text = list->fontMetrics().horizontalAdvance(list->item(i)->text());
            QVERIFY2(text <= view.width(),
                     qPrintable(QStringLiteral("%1 > %2").arg(text).arg(view.width())));
        }
        // The photo is shown, neither a sliver nor larger than the screen.
        const QSize shown = d.findChild<QLabel*>("photo")->pixmap().size();
        QVERIFY(std::max(shown.width(), shown.height()) >= 100 ||
                (photo.width() < 100 && photo.height() < 100));
    }

    // The body enlarged: straightened with ring 1 at the left, each ring
    // wide enough to compare with a colour, the numbers above the body and
    // never on a ring, an assumed ring dashed.
    void theBodyIsShownEnlargedWithItsRingsNumbered() {
        for (const bool assumed : {false, true}) {
            const SmallInLarge s = smallInLarge(assumed);
            const photo::Quad& first = s.reading.rings[0].outline;
            const double inPhoto = std::hypot(first[1].x - first[0].x, first[1].y - first[0].y);
            QVERIFY2(inPhoto < 12, qPrintable(QString::number(inPhoto)));
            const EnlargedBody body = enlargedBody(s.image, s.reading, 400, 200);
            QVERIFY(!body.image.isNull());
            QCOMPARE(body.rings.size(), size_t{4});
            for (size_t i = 0; i < 4; ++i) {
                QVERIFY2(body.rings[i].width() >= 12,
                         qPrintable(QStringLiteral("ring %1 is %2 px wide")
                                        .arg(i + 1)
                                        .arg(body.rings[i].width())));
                if (i > 0) QVERIFY(body.rings[i].center().x() > body.rings[i - 1].center().x());
                for (const QRectF& number : body.numbers)
                    QVERIFY(!number.intersects(body.rings[i]));
                QCOMPARE(body.dashed[i], assumed && i == 3);
            }
            // A dashed outline breaks; a found ring's does not.
            const auto breaks = [&](const QRectF& ring) {
                int changes = 0;
                bool dark = false;
                for (int x = static_cast<int>(ring.left()) + 3;
                     x < static_cast<int>(ring.right()) - 2; ++x) {
                    const bool now =
                        qGray(body.image.pixel(x, static_cast<int>(std::round(ring.top())))) < 60;
                    changes += now != dark;
                    dark = now;
                }
                return changes;
            };
            QCOMPARE(breaks(body.rings[0]) > 2, false);
            QCOMPARE(breaks(body.rings[3]) > 2, assumed);
        }
    }

    // A screen reader hears the verdict when the dialog opens: the dialog's
    // description and the focused list's are the verdict, without marks.
    void theVerdictIsHeardAsTheDialogOpens() {
        const Reading r = unsureReading();
        PhotoDialog d(QImage(100, 40, QImage::Format_RGB888), r);
        const QString verdict =
            QString::fromStdString(forTheEar(confidenceInPersian(Status::Unsure)));
        QVERIFY(d.accessibleDescription().startsWith(verdict));
        QVERIFY(d.accessibleDescription().contains(
            QString::fromStdString(reasonInPersian(Reason::ColoursUnclear))));
        QCOMPARE(d.findChild<QListWidget*>("proposals")->accessibleDescription(),
                 d.accessibleDescription());
        QVERIFY(!d.accessibleDescription().contains(QChar(0x200E)));
    }

    // Screen readers: every label and list item has a name without
    // direction marks or markup, and the photo says what is drawn on it.
    void everyPartHasAPlainName() {
        PhotoDialog d(QImage(100, 40, QImage::Format_RGB888), unsureReading());
        const QList<QChar> marks{QChar(0x200E), QChar(0x200F), QLatin1Char('<')};
        for (const QLabel* label : d.findChildren<QLabel*>()) {
            if (label->isHidden()) continue;
            QVERIFY2(!label->accessibleName().isEmpty(), qPrintable(label->objectName()));
            for (const QChar m : marks) QVERIFY(!label->accessibleName().contains(m));
        }
        QCOMPARE(d.findChild<QLabel*>("photo")->accessibleName(),
                 fromUtf8(photoDescriptionInPersian(true, false)));
        QCOMPARE(d.findChild<QLabel*>("body")->accessibleName(),
                 fromUtf8(enlargedBodyDescriptionInPersian(true)));
        const auto* list = d.findChild<QListWidget*>("proposals");
        QVERIFY(!list->accessibleName().isEmpty());
        for (int i = 0; i < list->count(); ++i) {
            const QString name = list->item(i)->data(Qt::AccessibleTextRole).toString();
            QVERIFY(!name.isEmpty());
            for (const QChar m : marks) QVERIFY(!name.contains(m));
        }
        for (const QPushButton* button : d.findChildren<QPushButton*>())
            QVERIFY(!button->text().isEmpty());
    }
};

QTEST_MAIN(PhotoDialogTest)
#include "photodialog_test.moc"
