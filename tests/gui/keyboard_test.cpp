// SPDX-License-Identifier: MIT
// Everything the mouse does, done with the keyboard.
#include "formfixture.h"

#include "main/window/buildsettings.h"
#include "main/core/convert.h"

#include <QClipboard>

using namespace ohmara;

class KeyboardTest : public QObject, FormFixture {
    Q_OBJECT

  private slots:
    void init() {
        start();
        QVERIFY(showActive());
    }
    void cleanup() { form.reset(); }

    // Tab visits each column at its chosen colour, then the link and the
    // exit button, and comes round again.
    void tabGoesRoundTheColumns() {
        widget("Button1")->setFocus(Qt::TabFocusReason);
        const QStringList order{"firstbrown",  "secondblack", "thirdred",  "tolerancegold",
                                "StaticText1", "Button1",     "firstbrown"};
        for (const QString& expected : order) {
            key(Qt::Key_Tab);
            QTRY_COMPARE(focused(), expected);
        }
        key(Qt::Key_Backtab);
        QTRY_COMPARE(focused(), QStringLiteral("Button1"));
        key(Qt::Key_Backtab);
        QTRY_COMPARE(focused(), QStringLiteral("StaticText1"));
        key(Qt::Key_Backtab);
        QTRY_COMPARE(focused(), QStringLiteral("tolerancegold"));
    }

    // A choice by mouse or by typed code moves the column's tab stop to it.
    void tabComesBackToThePickedSwatch() {
        press("secondred");
        type("9");
        widget("Button1")->setFocus(Qt::TabFocusReason);
        for (const char* expected : {"firstwhite", "secondred", "thirdred"}) {
            key(Qt::Key_Tab);
            QTRY_COMPARE(focused(), QString(expected));
        }
    }

    void arrowsMoveWithinAColumn() {
        widget("firstbrown")->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Down);
        QTRY_COMPARE(focused(), QStringLiteral("firstred"));
        QCOMPARE(First, 1);                    // moving does not pick
        key(Qt::Key_Down, Qt::KeypadModifier); // the keypad's arrows too
        QTRY_COMPARE(focused(), QStringLiteral("firstorange"));
        key(Qt::Key_Up, Qt::KeypadModifier);
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        key(Qt::Key_Up); // stops at the top
        QTRY_COMPARE(focused(), QStringLiteral("firstblack"));
        // Tab leaves and Shift+Tab comes back to where the arrows left off.
        key(Qt::Key_Tab);
        key(Qt::Key_Backtab);
        QTRY_COMPARE(focused(), QStringLiteral("firstblack"));
        // The multiplier column runs on into gold and silver.
        widget("thirdred")->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 10; ++i) key(Qt::Key_Down);
        QTRY_COMPARE(focused(), QStringLiteral("thirdsilver"));
    }

    void spaceAndEnterPickLikeAPress_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
        QTest::newRow("enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("keypad enter")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
    void spaceAndEnterPickLikeAPress() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        widget("thirdgold")->setFocus(Qt::TabFocusReason);
        this->key(key, modifiers);
        QCOMPARE(Third, 10);
        QCOMPARE(readout(), QStringLiteral("1 OHM"));
        QCOMPARE(shape("Shape4")->fill(), shape("thirdgold")->fill());
        widget("tolerancesilver")->setFocus(Qt::TabFocusReason);
        this->key(key, modifiers);
        QCOMPARE(tolerance(), QStringLiteral("10%"));
        QCOMPARE(shape("Shape5")->fill(), shape("tolerancesilver")->fill());
        QCOMPARE(readout(), QStringLiteral("1 OHM"));
    }

    void typedCodes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("printed code") << "472"
                                      << "4.7 k OHM";
        QTest::newRow("fourth digit starts again") << "4724"
                                                   << "4.7 k OHM"; // then ring 1 = 4
        QTest::newRow("multiplier refuses 8 and 9") << "10890"
                                                    << "10 OHM";
        QTest::newRow("largest") << "997"
                                 << "990 M OHM";
        QTest::newRow("gold") << "47g"
                              << "4.7 OHM";
        QTest::newRow("silver") << "47S"
                                << ".47 OHM";
        QTest::newRow("zero") << "00"
                              << " OHM";
        QTest::newRow("letter code k") << "4k7"
                                       << "4.7 k OHM";
        QTest::newRow("shows as far as decided") << "4k"
                                                 << "4 k OHM";
        QTest::newRow("letter after two digits") << "47K"
                                                 << "47 k OHM";
        QTest::newRow("letter code r") << "4r7"
                                       << "4.7 OHM";
        QTest::newRow("leading r") << "r47"
                                   << ".47 OHM";
        QTest::newRow("letter code m") << "2m2"
                                       << "2.2 M OHM";
        QTest::newRow("whole kilohms") << "1k"
                                       << "1 k OHM";
    }
    void typedCodes() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        type(typed);
        QCOMPARE(readout(), expected);
    }

    // On the Persian layout the keys of G, S, R, K and M type these letters.
    void persianLayoutKeysWork_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("gold, lam") << QStringLiteral("۴۷ل") << "4.7 OHM";
        QTest::newRow("silver, sin") << QStringLiteral("47س") << ".47 OHM";
        QTest::newRow("k, nun") << QStringLiteral("4ن7") << "4.7 k OHM";
        QTest::newRow("r, qaf") << QStringLiteral("ق47") << ".47 OHM";
        QTest::newRow("m, pe") << QStringLiteral("2پ2") << "2.2 M OHM";
    }
    void persianLayoutKeysWork() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        for (QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
        QCOMPARE(readout(), expected);
    }

    void typedCodePaintsTheRings() {
        type("472");
        QCOMPARE(shape("Shape2")->fill(), shape("firstyellow")->fill());
        QCOMPARE(shape("Shape3")->fill(), shape("secondpurple")->fill());
        QCOMPARE(shape("Shape4")->fill(), shape("thirdred")->fill());
    }

    void otherPicksSendTheNextDigitToRingOne() {
        type("4");
        QTest::mousePress(widget("thirdblack"), Qt::LeftButton);
        type("7");
        QCOMPARE(First, 7);
        widget("secondbrown")->setFocus(Qt::TabFocusReason);
        type("2");
        key(Qt::Key_Down); // an arrow
        type("3");
        QCOMPARE(First, 3);
        type("5");
        key(Qt::Key_Space); // Space on secondred
        type("6");
        QCOMPARE(First, 6);
        QCOMPARE(Second, 2);
    }

    void ctrlCCopiesTheReading() {
        type("472");
        QTest::mousePress(widget("tolerancebrown"), Qt::LeftButton);
        key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("4.7 k OHM ±1%"));

        changeDecimal(u",");
        type("47s");
        key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8(",47 OHM ±1%"));
    }

    // The window puts focus on ring 1 without a mark; the first Tab shows it
    // there instead of moving on to ring 2.
    void firstTabShowsRingOne() {
        QTRY_COMPARE(focused(), QStringLiteral("firstbrown"));
        const QRect r = widget("firstbrown")->geometry();
        auto markAt = [&] {
            return form->grab().toImage().pixelColor(r.left() + 4, r.center().y());
        };
        QCOMPARE(markAt(), QColor(128, 64, 0));
        key(Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("firstbrown"));
        QCOMPARE(markAt(), QColor(Qt::black));
        key(Qt::Key_Tab);
        QTRY_COMPARE(focused(), QStringLiteral("secondblack"));
    }

    // A click in the column that has focus takes the focus along, so that
    // Space then means the clicked colour; a click elsewhere leaves it.
    void clickInTheFocusedColumnMovesFocus() {
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        QTRY_COMPARE(focused(), QStringLiteral("secondblack"));
        press("secondred");
        QCOMPARE(focused(), QStringLiteral("secondred"));
        key(Qt::Key_Space);
        QCOMPARE(Second, 2);
        press("thirdgold");
        QCOMPARE(focused(), QStringLiteral("secondred"));
        key(Qt::Key_Tab);
        QTRY_COMPARE(focused(), QStringLiteral("thirdgold"));
    }

    void linkShowsFocusAndOpensWithSpace() {
        UrlCatcher catcher;
        auto* link = widget("StaticText1");
        link->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(focused(), QStringLiteral("StaticText1"));
        // Blue dots along the link's top edge: the dotted focus frame.
        auto dotsOnTop = [link] {
            const QImage shot = link->grab().toImage();
            int dots = 0;
            for (int x = 0; x < shot.width(); ++x)
                dots += shot.pixelColor(x, 0) == QColor(0, 0, 255);
            return dots;
        };
        QCOMPARE(dotsOnTop(), 0);
        key(Qt::Key_Space);
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QString::fromUtf8(kMakerUrl))});
        QVERIFY2(dotsOnTop() > link->width() / 4, qPrintable(QString::number(dotsOnTop())));
        widget("Button1")->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(dotsOnTop(), 0);
    }

    // The window opens as it always has; the mark comes with the keyboard.
    void focusMarkOnlyOnceTheKeyboardIsUsed() {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        const QImage before = form->grab().toImage();
        const QRect r = focus->geometry();
        const QColor fill = before.pixelColor(r.center());
        QCOMPARE(before.pixelColor(r.left() + 4, r.center().y()), fill);

        widget("secondblack")->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Down);
        QTRY_COMPARE(focused(), QStringLiteral("secondbrown"));
        const QImage after = form->grab().toImage();
        const QRect s = widget("secondbrown")->geometry();
        QCOMPARE(after.pixelColor(s.left() + 4, s.center().y()), QColor(Qt::black));
        QCOMPARE(after.pixelColor(s.left() + 6, s.center().y()), QColor(Qt::white));
        // Only the focused swatch carries it.
        const QRect other = widget("secondred")->geometry();
        QCOMPARE(after.pixelColor(other.left() + 4, other.center().y()), QColor(255, 0, 0));
    }

    void enterOnTheLinkOpensTheSite() {
        UrlCatcher catcher;
        widget("StaticText1")->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QString::fromUtf8(kMakerUrl))});
    }

    void spaceOrEnterOnExitCloses_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("enter") << int(Qt::Key_Return);
    }
    void spaceOrEnterOnExitCloses() {
        QFETCH(int, key);
        widget("Button1")->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(focused(), QStringLiteral("Button1"));
        this->key(key);
        QTRY_VERIFY(!form->isVisible());
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
