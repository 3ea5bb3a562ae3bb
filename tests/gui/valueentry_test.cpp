// SPDX-License-Identifier: MIT
// Asking the other way round: a value pasted or typed sets the rings, the
// value read-out's tooltip says what the reading means, and the two copy
// keys give the reading and its letter code.
#include "formfixture.h"

#include "main/core/convert.h"
#include "main/window/desktop.h"

#include <QClipboard>
#include <QToolTip>

using namespace ohmara;

namespace {

QList<QPair<QWidget*, Announced>> g_announced;
void record(QWidget* control, Announced what) { g_announced.append({control, what}); }

} // namespace

class ValueEntryTest : public QObject, FormFixture {
    Q_OBJECT

    void paste(const QString& text, QKeySequence keys = QKeySequence(Qt::CTRL | Qt::Key_V)) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(QApplication::focusWidget(), keys);
    }
    QStringList rings() {
        QStringList fills;
        const char* shapes[] = {"Shape2", "Shape3", "Shape4", "Shape5"};
        for (int ring = 0; ring < 4; ++ring) {
            for (const SwatchRow& row : kSwatchRows)
                if (row.ring == ring && shape(row.name)->fill() == shape(shapes[ring])->fill())
                    fills << row.name;
        }
        return fills;
    }

  private slots:
    void init() {
        start();
        QVERIFY(showActive());
        SetAnnouncementObserver(record);
        g_announced.clear();
    }
    void cleanup() {
        SetAnnouncementObserver(nullptr);
        QToolTip::hideText();
        form.reset();
    }

    void pastedValuesSetTheRings_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("tolerance");
        QTest::addColumn<QStringList>("rings");
        QTest::newRow("letter code with tolerance")
            << "4K7J"
            << "4.7 k OHM"
            << "5%" << QStringList{"firstyellow", "secondpurple", "thirdred", "tolerancegold"};
        QTest::newRow("comma and unit")
            << " 2,2 MΩ "
            << "2.2 M OHM"
            << "5%" << QStringList{"firstred", "secondred", "thirdgreen", "tolerancegold"};
        QTest::newRow("own copy text")
            << ".47 OHM ±10%"
            << ".47 OHM"
            << "10%"
            << QStringList{"firstyellow", "secondpurple", "thirdsilver", "tolerancesilver"};
        QTest::newRow("ring 1 is not black")
            << "1k"
            << "1 k OHM"
            << "5%" << QStringList{"firstbrown", "secondblack", "thirdred", "tolerancegold"};
        QTest::newRow("smallest") << "R01F"
                                  << ".01 OHM"
                                  << "1%"
                                  << QStringList{"firstblack", "secondbrown", "thirdsilver",
                                                 "tolerancebrown"};
        QTest::newRow("Persian digits")
            << QStringLiteral("۴٫۷k") << "4.7 k OHM"
            << "5%" << QStringList{"firstyellow", "secondpurple", "thirdred", "tolerancegold"};
    }
    void pastedValuesSetTheRings() {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(QString, tolerance);
        QFETCH(QStringList, rings);
        paste(text);
        QCOMPARE(readout(), value);
        QCOMPARE(this->tolerance(), tolerance);
        QCOMPARE(this->rings(), rings);
    }

    // As picks would: one update of each read-out, and Tab comes back to
    // the pasted colours.
    void pasteUpdatesEachReadoutOnce() {
        paste("47k 1%", QKeySequence(Qt::SHIFT | Qt::Key_Insert));
        QCOMPARE(readout(), QStringLiteral("47 k OHM"));
        int names = 0;
        for (const auto& [control, what] : g_announced) names += what == Announced::Name;
        QCOMPARE(names, 2); // the value and the tolerance
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        QTRY_COMPARE(focused(), QStringLiteral("secondpurple"));
    }

    void refusedTextChangesNothingAndSaysWhy_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("says");
        QTest::newRow("three digits") << "4.75k"
                                      << "4.8 k";
        QTest::newRow("no swatch for 20%") << "4k7 20%"
                                           << "10%";
        QTest::newRow("not a value") << "hello"
                                     << "نیست";
    }
    void refusedTextChangesNothingAndSaysWhy() {
        QFETCH(QString, text);
        QFETCH(QString, says);
        key(Qt::Key_Tab); // the first key brings the focus mark
        const QImage before = form->grab().toImage();
        paste(text);
        QCOMPARE(readout(), QStringLiteral("1 k OHM"));
        QCOMPARE(form->grab().toImage(), before);
        QTRY_VERIFY(shownTooltip());
        QVERIFY2(shownTooltip()->text().contains(says), qPrintable(shownTooltip()->text()));
        QVERIFY(shownTooltip()->text().startsWith(QStringLiteral("<div dir=\"rtl\">")));
        auto* value = widget("lbResistance");
        QVERIFY(value->accessibleDescription().contains(says));
        QVERIFY(g_announced.contains(qMakePair(value, Announced::Description)));
    }
    // The refusal's few seconds on screen are the same for every text: one
    // waits them out.
    void refusalGoesWithItsTooltip() {
        paste("hello");
        QTRY_VERIFY(shownTooltip());
        auto* value = widget("lbResistance");
        QVERIFY(value->accessibleDescription().contains(QStringLiteral("نیست")));
        QTRY_VERIFY_WITH_TIMEOUT(!shownTooltip(), 10000);
        QTRY_VERIFY(!value->accessibleDescription().contains(QStringLiteral("نیست")));
    }

    void detailsFollowEveryChange() {
        auto* value = widget("lbResistance");
        QVERIFY(value->toolTip().contains("1K0J"));
        type("472");
        QVERIFY(value->toolTip().contains("4K7J"));
        QVERIFY(value->toolTip().contains("4.465 k"));
        QVERIFY(value->toolTip().contains("472"));
        QVERIFY(value->toolTip().contains("4k7")); // the line on typing and pasting
        QCOMPARE(value->toolTip(), value->toolTip().trimmed());
        QVERIFY(value->accessibleDescription().contains("4K7J"));
        press("tolerancebrown");
        QVERIFY(value->toolTip().contains("4K7F"));
        changeDecimal(u",");
        press("tolerancered");
        QVERIFY(value->toolTip().contains("4,606 k"));
    }

    // The details wait for the pointer or the keyboard: the window looks as
    // it did before they existed.
    void nothingNewIsDrawnUntilAsked() {
        key(Qt::Key_Tab); // the first key brings the focus mark
        const QImage start = form->grab().toImage();
        type("472");
        press("firstbrown");
        press("secondblack");
        press("thirdred");
        QCOMPARE(form->grab().toImage(), start);
        QVERIFY(!shownTooltip());
        QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5),
                         widget("lbResistance")->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(widget("lbResistance"), &hover);
        QTRY_VERIFY(shownTooltip());
        QVERIFY(shownTooltip()->text().contains("1K0J"));
    }

    void copyKeysGiveTheReadingAndItsCode() {
        type("472");
        key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("4.7 k OHM ±5%"));
        key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4K7J"));
        type("00");
        key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("0 OHM ±5%"));
        QCOMPARE(readout(), QStringLiteral(" OHM")); // the screen keeps its text
    }
};

QTEST_MAIN(ValueEntryTest)
#include "valueentry_test.moc"
