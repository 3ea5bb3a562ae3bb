// SPDX-License-Identifier: MIT
// Asking the other way round: a value pasted or typed sets the rings, the
// value read-out's tooltip says what the reading means, and the two copy
// keys give the reading and its letter code.
#include "formfixture.h"

#include "core/convert.h"
#include "window/desktop.h"

#include <QClipboard>
#include <QTextDocument>
#include <QToolTip>

using namespace ohmara;

namespace {

// The observer is a plain function with no object to write to, so its log lives at file scope. The
// widget pointers in it are only compared, never followed, and init empties it for each row.
QList<QPair<QWidget*, Announced>> g_announced;
void record(QWidget* control, Announced what) { g_announced.append({control, what}); }

} // namespace

class ValueEntryTest : public QObject, FormFixture {
    Q_OBJECT

  private slots:
    // The observer is set once the window is up, so announcements made while it opens aren't
    // counted. Clearing the log then drops what an earlier row left.
    void init() {
        start();
        QVERIFY(showActive());
        SetAnnouncementObserver(record);
        g_announced.clear();
    }
    void cleanup() {
        // Taken off before the form is destroyed, so that closing the window adds nothing to the
        // log.
        SetAnnouncementObserver(nullptr);
        QToolTip::hideText();
        form.reset();
    }

    void pastedValuesSetTheRings_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("tolerance");
        // Each ring is named by its column and colour, in the order first, second, third,
        // tolerance.
        QTest::addColumn<QStringList>("rings");
        // Yellow 4, purple 7 and red times 100 make 4700; J is 5%, the gold ring.
        QTest::newRow("letter code with tolerance")
            << "4K7J"
            << "4.7 k OHM"
            << "5%" << QStringList{"firstyellow", "secondpurple", "thirdred", "tolerancegold"};
        QTest::newRow("comma and unit")
            << " 2,2 MΩ "
            << "2.2 M OHM"
            << "5%" << QStringList{"firstred", "secondred", "thirdgreen", "tolerancegold"};
        // Below 10 ohms the multiplier drops under 1: .47 is 47 times 0.01, which is silver.
        // Silver in the tolerance column is 10%.
        QTest::newRow("own copy text")
            << ".47 OHM ±10%"
            << ".47 OHM"
            << "10%"
            << QStringList{"firstyellow", "secondpurple", "thirdsilver", "tolerancesilver"};
        // 1000 could be 10 times 100 or 01 times 1000. The first is wanted, so black stays out of
        // ring 1 where it can.
        QTest::newRow("ring 1 is not black")
            << "1k"
            << "1 k OHM"
            << "5%" << QStringList{"firstbrown", "secondblack", "thirdred", "tolerancegold"};
        // Here black can't be avoided: 0.01 is 01 times 0.01, and 10 would need a multiplier of
        // 0.001, which has no ring.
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
        // The fetched locals hide the fixture's methods of the same name, hence this-> here and on
        // the next line.
        QCOMPARE(this->tolerance(), tolerance);
        QCOMPARE(this->rings(), rings);
    }

    // As picks would: one update of each read-out, and Tab comes back to
    // the pasted colours.
    void pasteUpdatesEachReadoutOnce() {
        // From 1 k at 5%, this changes all four rings, and it also tries the second paste key.
        paste("47k 1%", QKeySequence(Qt::SHIFT | Qt::Key_Insert));
        QCOMPARE(readout(), QStringLiteral("47 k OHM"));
        int names = 0;
        // Adds 1 for each name announcement. Three rings feed the value, so an update per ring
        // would give more than the two expected.
        for (const auto& [control, what] : g_announced) names += what == Announced::Name;
        QCOMPARE(names, 2);                                 // the value and the tolerance
        QCOMPARE(focused(), QStringLiteral("firstyellow")); // focus followed its column's pick
        key(Qt::Key_Tab);
        // Tab goes to the next column's picked swatch, purple, not to the black one that was
        // picked before the paste.
        QTRY_COMPARE(focused(), QStringLiteral("secondpurple"));
    }

    void refusedTextChangesNothingAndSaysWhy_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("says");
        // The refusal has to offer a value the rings can show: 4.75 rounded to two digits is 4.8.
        QTest::newRow("three digits") << "4.75k"
                                      << "4.8 کیلو اُهم";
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
        // The whole window is compared pixel by pixel. The tooltip is a window of its own and so
        // isn't in the picture.
        QCOMPARE(form->grab().toImage(), before);
        QTRY_VERIFY(shownTooltip());
        QVERIFY2(shownTooltip()->text().contains(says), qPrintable(shownTooltip()->text()));
        // The style keeps blanks and line breaks as written and stops wrapping; dir sets the lines
        // from right to left.
        QVERIFY(shownTooltip()->text().startsWith(
            QStringLiteral("<div dir=\"rtl\" style=\"white-space:pre\">")));
        auto* value = widget("lbResistance");
        QVERIFY(value->accessibleDescription().contains(says));
        QCOMPARE(value->accessibleDescription().indexOf(QChar(0x200E)), -1); // for the ear
        // One paste must announce the new description exactly once, or a screen reader would
        // repeat the reason.
        QCOMPARE(g_announced.count(qMakePair(value, Announced::Description)), 1);
    }
    // The tooltip goes by itself, once for every text; the reason stays
    // the read-out's description, unannounced again, until the user
    // changes something.
    void refusalStaysUntilTheNextChange() {
        paste("4.75k");
        auto* value = widget("lbResistance");
        const QString why = value->accessibleDescription();
        QVERIFY(why.contains(QStringLiteral("4.8")));
        QTRY_VERIFY(shownTooltip());
        // Emptied after the refusal's own announcement, so anything found later came from the
        // tooltip going away.
        g_announced.clear();
        // The tooltip is left to time out, which can take longer than the five seconds QTRY_VERIFY
        // allows.
        QTRY_VERIFY_WITH_TIMEOUT(!shownTooltip(), 12000);
        QCOMPARE(value->accessibleDescription(), why);
        QVERIFY(g_announced.isEmpty());
        // Red as ring 2 turns 1 k into 12 times 100, or 1.2 k, and the description goes back to
        // the details with the code 1K2J.
        press("secondred");
        QVERIFY(value->accessibleDescription().contains(QStringLiteral("1K2J")));
    }

    // Each tooltip line stays whole: the tooltip is exactly as tall as its
    // lines laid out with no width limit.
    void tooltipLinesStayWhole_data() {
        // "paste" takes the refusal's tooltip, "details" the read-out's tooltip after a paste, and
        // "swatch" the tooltip of the widget named in the second column.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("what");
        QTest::newRow("negative") << "paste"
                                  << "-1k";
        QTest::newRow("too many digits") << "paste"
                                         << "4.75k";
        QTest::newRow("not a value") << "paste"
                                     << "hello";
        QTest::newRow("no ring for 20%") << "paste"
                                         << "1k 20%";
        QTest::newRow("too large") << "paste"
                                   << "2G";
        QTest::newRow("details of 4.4 k, the widest") << "details"
                                                      << "4K4J";
        QTest::newRow("details of 990 M") << "details"
                                          << "990M";
        QTest::newRow("largest multiplier") << "swatch"
                                            << "thirdpurple";
    }
    void tooltipLinesStayWhole() {
        QFETCH(QString, how);
        QFETCH(QString, what);
        QString tip;
        if (how == "swatch") {
            tip = widget(what)->toolTip();
        } else {
            paste(what);
            tip = how == "details" ? widget("lbResistance")->toolTip() : QString();
            if (tip.isEmpty()) {
                QTRY_VERIFY(shownTooltip());
                tip = shownTooltip()->text();
            }
        }
        QToolTip::hideText();
        // Each text is shown again from the same place, whichever way it was found, so they are
        // all measured alike.
        QToolTip::showText(form->mapToGlobal(QPoint(10, 10)), tip, form.get());
        QTRY_VERIFY(shownTooltip());
        const QLabel* label = shownTooltip();
        // A document with no text width set never wraps, so its height is that of the lines as
        // written. Its margin is set to zero to leave only the text.
        QTextDocument unwrapped;
        unwrapped.setDefaultFont(label->font());
        unwrapped.setDocumentMargin(0);
        unwrapped.setHtml(tip);
        const QFontMetrics metrics(label->font());
        // One wrapped line adds a full line height. Three lines of 20 px must stay under 80 px; a
        // fourth would reach it. The slack below that covers the label's own margins.
        QVERIFY2(label->height() < unwrapped.size().height() + metrics.lineSpacing(),
                 qPrintable(QStringLiteral("%1 px tall for %2 px of lines: %3")
                                .arg(label->height())
                                .arg(unwrapped.size().height())
                                .arg(tip)));
    }

    void detailsFollowEveryChange() {
        auto* value = widget("lbResistance");
        QVERIFY(value->toolTip().contains("1K0J"));
        // No Return follows, so the details must already follow the typed text.
        type("4700");
        QVERIFY(value->toolTip().contains("4K7J"));
        // The lower limit at 5%: 4.7 times 0.95. The 472 below is the chip code, 47 times 10 to
        // the power 2.
        QVERIFY(value->toolTip().contains("4.465"));
        QVERIFY(value->toolTip().contains("472"));
        QVERIFY(value->toolTip().contains("4k7")); // the line on typing and pasting
        QCOMPARE(value->toolTip(), value->toolTip().trimmed());
        QVERIFY(value->accessibleDescription().contains("4K7J"));
        press("tolerancebrown");
        QVERIFY(value->toolTip().contains("4K7F"));
        changeDecimal(u",");
        press("tolerancered");
        // 4.7 times 0.98, the lower limit at 2%, written with a point although the decimal mark is
        // now a comma.
        QVERIFY(value->toolTip().contains("4.606")); // Persian sentences keep "."
        // How a lone mark before three digits was read comes first.
        changeSeparators(u".", u",");
        paste("4,700");
        QVERIFY(value->toolTip().contains(QStringLiteral("\u200E4,700 به\u200cصورت \u200E4700")));
        // The note tells how the pasted text was read, so it must go once a ring is picked by
        // hand.
        press("tolerancegold");
        QVERIFY(!value->toolTip().contains(QStringLiteral("4,700")));
    }

    // The details wait for the pointer or the keyboard: the window looks as
    // it did before they existed.
    void nothingNewIsDrawnUntilAsked() {
        key(Qt::Key_Tab); // the first key brings the focus mark
        const QImage start = form->grab().toImage();
        type("4k7");
        // These three picks bring back 1 k. The tolerance needs none, as 4k7 leaves it at 5%.
        press("firstbrown");
        press("secondblack");
        press("thirdred");
        QCOMPARE(form->grab().toImage(), start);
        QVERIFY(!shownTooltip());
        // Qt sends this event when the pointer rests on a widget; sending it directly spares the
        // test the wait and a real pointer.
        QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5),
                         widget("lbResistance")->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(widget("lbResistance"), &hover);
        QTRY_VERIFY(shownTooltip());
        QVERIFY(shownTooltip()->text().contains("1K0J"));
    }

    void copyKeysGiveTheReadingAndItsCode() {
        type("4k7");
        // Ends the entry first, so the copy keys act on the rings and not on open text.
        key(Qt::Key_Return);
        key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("4.7 k OHM ±5%"));
        key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4K7J"));
        type("0");
        key(Qt::Key_Return);
        key(Qt::Key_C, Qt::ControlModifier);
        // The copied text writes the 0 that the read-out leaves out, so it still says a value when
        // pasted elsewhere.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("0 OHM ±5%"));
        QCOMPARE(readout(), QStringLiteral(" OHM")); // the screen keeps its text
    }
};

QTEST_MAIN(ValueEntryTest)
#include "valueentry_test.moc"
