// SPDX-License-Identifier: MIT
// Everything the mouse does, done with the keyboard.
#include "formfixture.h"

#include "core/convert.h"
#include "window/buildsettings.h"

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

    // A choice by mouse or by a typed value moves the column's tab stop to it.
    void tabComesBackToThePickedSwatch() {
        press("secondred");
        type("9"); // 9 ohms: white, black, gold
        key(Qt::Key_Return);
        press("secondred");
        widget("Button1")->setFocus(Qt::TabFocusReason);
        for (const char* expected : {"firstwhite", "secondred", "thirdgold"}) {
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

    // Typed text is read as pasted text; the details are in typing_test.
    // Here: what G and S do alone, and that Enter ends a text rather than
    // pressing the focused swatch.
    void typedValues_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a bare number is ohms") << "4700"
                                               << "4.7 k OHM";
        QTest::newRow("letter code") << "4k7"
                                     << "4.7 k OHM";
        QTest::newRow("shows as far as read") << "4k"
                                              << "4 k OHM";
        QTest::newRow("refused text keeps the rings") << "4k75"
                                                      << "1 k OHM";
        QTest::newRow("gold alone") << "g"
                                    << "1 OHM";
        QTest::newRow("silver alone") << "S"
                                      << ".1 OHM";
        QTest::newRow("G inside a text is 2%") << "4K7G"
                                               << "4.7 k OHM";
    }
    void typedValues() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        type(typed);
        key(Qt::Key_Return);
        QCOMPARE(readout(), expected);
    }

    // On the Persian layout the keys of G, S, R, K and M type these
    // letters: alone, G and S pick at once; after digits, the others are
    // the letters of a letter code.
    void persianLayoutKeysWork_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("tolerance");
        QTest::newRow("gold, lam") << QStringLiteral("ل") << "1 OHM"
                                   << "5%";
        QTest::newRow("silver, sin") << QStringLiteral("س") << ".1 OHM"
                                     << "5%";
        QTest::newRow("k, nun") << QStringLiteral("۴ن۷") << "4.7 k OHM"
                                << "5%";
        QTest::newRow("r, qaf") << QStringLiteral("ق47") << ".47 OHM"
                                << "5%";
        QTest::newRow("m, pe") << QStringLiteral("2پ2") << "2.2 M OHM"
                               << "5%";
        QTest::newRow("tolerance letter, lam") << QStringLiteral("۴ن۷ل") << "4.7 k OHM"
                                               << "2%";
    }
    void persianLayoutKeysWork() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(QString, tolerance);
        typeKeys(typed);
        key(Qt::Key_Return);
        QCOMPARE(readout(), expected);
        QCOMPARE(this->tolerance(), tolerance);
    }

    void typedValuePaintsTheRings() {
        type("4700");
        QCOMPARE(shape("Shape2")->fill(), shape("firstyellow")->fill());
        QCOMPARE(shape("Shape3")->fill(), shape("secondpurple")->fill());
        QCOMPARE(shape("Shape4")->fill(), shape("thirdred")->fill());
    }

    // While a value is typed, every key is part of it: a blank, a comma and
    // Enter never press the focused swatch; a press, a paste, an arrow or Tab
    // end it, and the next key begins a new one.
    void keysBelongToTheTypedValue() {
        auto* line = widget<QLabel>("typedLine");
        widget("secondbrown")->setFocus(Qt::TabFocusReason);
        type("4,7 k");
        QCOMPARE(readout(), QStringLiteral("4.7 k OHM"));
        QVERIFY(line->text().contains(QStringLiteral("4,7 k")));
        key(Qt::Key_Backspace);
        key(Qt::Key_Backspace);
        QVERIFY(line->text().contains(QStringLiteral("\u200E4,7\n")));
        QCOMPARE(readout(), QStringLiteral("4.7 OHM"));
        key(Qt::Key_Escape); // back to the rings before the first key
        QVERIFY(!line->isVisible());
        QCOMPARE(readout(), QStringLiteral("1 k OHM"));

        type("4");
        QTest::mousePress(widget("thirdblack"), Qt::LeftButton);
        QVERIFY(!line->isVisible());
        type("7");
        QVERIFY(line->text().contains(QStringLiteral("\u200E7\n")));
        key(Qt::Key_Down); // an arrow moves on, keeping what was typed
        QVERIFY(!line->isVisible());
        QCOMPARE(readout(), QStringLiteral("7 OHM"));

        // A paste is another pick: the next digit begins a new text.
        type("4");
        QGuiApplication::clipboard()->setText(QStringLiteral("1k"));
        key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!line->isVisible());
        QCOMPARE(readout(), QStringLiteral("1 k OHM"));
        type("7");
        QVERIFY(line->text().contains(QStringLiteral("\u200E7\n")));
        key(Qt::Key_Escape);
        QCOMPARE(readout(), QStringLiteral("1 k OHM"));
    }

    // The line goes by itself once the keys pause, keeping what it set.
    void theLineGoesAfterAPause() {
        type("4k7");
        auto* line = widget<QLabel>("typedLine");
        QVERIFY(line->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!line->isVisible(), 6000);
        QCOMPARE(readout(), QStringLiteral("4.7 k OHM"));
        type("2"); // a new text
        QVERIFY(line->text().contains(QStringLiteral("\u200E2\n")));
    }

    // After a typed or pasted value, Space means the colour it set: the
    // focus followed the picks.
    void spaceKeepsATypedValue_data() {
        QTest::addColumn<bool>("pasted");
        QTest::newRow("typed") << false;
        QTest::newRow("pasted") << true;
    }
    void spaceKeepsATypedValue() {
        QFETCH(bool, pasted);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        QTRY_COMPARE(focused(), QStringLiteral("secondblack"));
        if (pasted) {
            QGuiApplication::clipboard()->setText(QStringLiteral("4.7k"));
            key(Qt::Key_V, Qt::ControlModifier);
        } else {
            type("472"); // three digits: the line offers the chip code
            QVERIFY(widget<QLabel>("typedLine")->text().contains(QStringLiteral("SMD")));
            // 472 is no value in ohms: the rings are those before the first key.
            QCOMPARE(readout(), QStringLiteral("1 k OHM"));
            key(Qt::Key_Return);
        }
        QCOMPARE(readout(), QStringLiteral("4.7 k OHM"));
        QCOMPARE(focused(), QStringLiteral("secondpurple"));
        key(Qt::Key_Space);
        QCOMPARE(readout(), QStringLiteral("4.7 k OHM"));
    }

    void ctrlCCopiesTheReading() {
        type("4k7");
        QTest::mousePress(widget("tolerancebrown"), Qt::LeftButton);
        key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("4.7 k OHM ±1%"));

        changeDecimal(u",");
        type("R47");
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
