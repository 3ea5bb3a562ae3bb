// SPDX-License-Identifier: MIT
// A value typed key by key on the window means what the same text pasted
// means: the same rings, or the same refusal, under every locale's
// separators. The line beside the read-out shows the text while it is
// typed.
#include "formfixture.h"

#include "core/convert.h"

#include <QClipboard>
#include <QToolTip>

using namespace ohmara;

namespace {

// The two marks a window is told to use, kept as pointers to string literals, which live as long
// as the program, so a Locale can be copied into each test row freely.
struct Locale {
    const char16_t* decimal;
    const char16_t* thousand;
};
// kC and kEnUs hold the same marks, so rows under either are read alike. kFaIr uses the Arabic
// decimal and thousands separators, which are neither "." nor ",".
const Locale kC{u".", u","}, kEnUs{u".", u","}, kDeDe{u",", u"."}, kFaIr{u"\u066B", u"\u066C"};

} // namespace

// Lets QTest keep a Locale in a data column and QFETCH take it out again. The macro specialises a
// Qt template, so it has to stand outside every namespace and after the complete type.
Q_DECLARE_METATYPE(Locale)

class TypingTest : public QObject, FormFixture {
    Q_OBJECT

    struct Outcome {
        QStringList rings;
        QString readout, tolerance, description;
    };

    // QVERIFY returns from the function it stands in, so a failure here marks the test as failed
    // while the calling test still runs on.
    void startIn(const Locale& l) {
        start();
        QVERIFY(showActive());
        changeSeparators(l.decimal, l.thousand);
    }
    // A snapshot by value, so it can still be compared after the window it came from is gone. The
    // description is part of it because that is where the reason for a refusal shows up.
    Outcome outcome() const {
        return {rings(), readout(), tolerance(), widget("lbResistance")->accessibleDescription()};
    }

  private slots:
    // Runs after each data row, also a failed one. The tooltip belongs to the application and not
    // to the form, so it is taken down by itself.
    void cleanup() {
        QToolTip::hideText();
        form.reset();
    }

    void typedMeansWhatPastedMeans_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Locale>("locale");
        QTest::addColumn<QString>("value"); // the read-out after it; empty when refused
        QTest::addColumn<QString>("tolerance");
        // Text without a tolerance is expected to give 5%, so only rows that name another one pass
        // the last argument.
        const auto row = [](const char* name, const QString& text, Locale l, const char* value,
                            const char* tolerance = "5%") {
            QTest::newRow(name) << text << l << QString::fromUtf8(value)
                                << QString::fromUtf8(tolerance);
        };
        // The README's examples.
        row("4k7", "4k7", kC, "4.7 k OHM");
        row("4K7J", "4K7J", kC, "4.7 k OHM");
        row("4.7k", "4.7k", kC, "4.7 k OHM");
        // kC names the comma as its thousands mark, yet before a single digit it is read as the
        // decimal mark. Before three digits, as in 4,700 further down, it groups and gives 4700.
        row("4,7 kΩ", QStringLiteral("4,7 kΩ"), kC, "4.7 k OHM");
        row("4700", "4700", kC, "4.7 k OHM");
        row("R47", "R47", kC, ".47 OHM");
        row(".47", ".47", kC, ".47 OHM");
        row("0,47 ohm", "0,47 ohm", kC, ".47 OHM");
        row("2M2", "2M2", kC, "2.2 M OHM");
        row("2.2 megohms ±1%", QStringLiteral("2.2 megohms ±1%"), kC, "2.2 M OHM", "1%");
        row("own copy text", QStringLiteral("4.7 k OHM ±5%"), kC, "4.7 k OHM");
        // For zero the read-out leaves the number out and keeps the blank before the unit, so "
        // OHM" is an accepted value. Only a wholly empty string stands for a refusal.
        row("own copy of zero", QStringLiteral("0 OHM ±10%"), kC, " OHM", "10%");
        // The first K is the multiplier and marks the decimal place, the last one is the tolerance
        // letter: 4.7 k at 10%.
        row("4K7K", "4K7K", kC, "4.7 k OHM", "10%");
        // Three significant digits, while the rings hold two digits and a multiplier.
        row("4.75k", "4.75k", kC, "");
        row("4,700 Ω", QStringLiteral("4,700 Ω"), kEnUs, "4.7 k OHM");
        row("100 mΩ", QStringLiteral("100 mΩ"), kC, ".1 OHM");
        row("2mega", "2mega", kC, "2 M OHM");
        // The typed mark is U+066B, but the read-out under the same separators writes a plain
        // comma.
        row("Persian kilo-ohms", QStringLiteral("۴٫۷ کیلواهم"), kFaIr, "4,7 k OHM");
        row("Persian ohms", QStringLiteral("۴۷۰ اهم"), kFaIr, "470 OHM");
        row("Persian megohms", QStringLiteral("2.2 مگااهم"), kC, "2.2 M OHM");
        // The manual page's and the software centre's.
        row("4.7 kΩ", QStringLiteral("4.7 kΩ"), kC, "4.7 k OHM");
        row("2.2M ±1%", QStringLiteral("2.2M ±1%"), kC, "2.2 M OHM", "1%");
        row("2.2M", "2.2M", kC, "2.2 M OHM");
        row("4,700", "4,700", kC, "4.7 k OHM");
        row("4.7 کیلو اهم", QStringLiteral("4.7 کیلو اهم"), kC, "4.7 k OHM");
        row("2.2 مگا اهم", QStringLiteral("2.2 مگا اهم"), kC, "2.2 M OHM");
        row("0 OHM ±5%", QStringLiteral("0 OHM ±5%"), kC, " OHM");
        // What a new user types.
        row("4,7 k", "4,7 k", kC, "4.7 k OHM");
        row("4k75", "4k75", kC, "");
        row("4.7 k", "4.7 k", kC, "4.7 k OHM");
        row("470", "470", kC, "470 OHM");
        row("47k 1%", "47k 1%", kC, "47 k OHM", "1%");
        row("4.7k +/-10%", "4.7k +/-10%", kC, "4.7 k OHM", "10%");
        row("4.7k 5 %", "4.7k 5 %", kC, "4.7 k OHM");
        row("zero", "0", kC, " OHM");
        row("two zeros", "00", kC, " OHM");
        row("+4.7k", "+4.7k", kC, "4.7 k OHM");
        // Letter codes and their tolerance letters.
        row("47KF", "47KF", kC, "47 k OHM", "1%");
        row("1K0G", "1K0G", kC, "1 k OHM", "2%");
        row("R10K", "R10K", kC, ".1 OHM", "10%");
        row("2M2J", "2M2J", kC, "2.2 M OHM");
        row("10R", "10R", kC, "10 OHM");
        row("470R", "470R", kC, "470 OHM");
        // A leading letter puts the decimal mark before the digits: .47 k is 470 ohms, and M47 is
        // likewise .47 M, or 470 k.
        row("K47", "K47", kC, "470 OHM");
        row("M47", "M47", kC, "470 k OHM");
        row("4m7", "4m7", kC, "4.7 M OHM");
        row("4K7M has no ring", "4K7M", kC, "");
        // Milli and mega.
        row("47 mOhm", "47 mOhm", kC, "");
        row("10 mohm", "10 mohm", kC, ".01 OHM");
        row("4.7 mΩ", QStringLiteral("4.7 mΩ"), kC, "");
        row("100 milliohms", "100 milliohms", kC, ".1 OHM");
        row("4.7 MΩ", QStringLiteral("4.7 MΩ"), kC, "4.7 M OHM");
        row("47MEGA", "47MEGA", kC, "47 M OHM");
        row("1megohm", "1megohm", kC, "1 M OHM");
        row("10megohms", "10megohms", kC, "10 M OHM");
        row("470megaohm", "470megaohm", kC, "470 M OHM");
        row("2MegaΩ", QStringLiteral("2MegaΩ"), kC, "2 M OHM");
        row("0mega", "0mega", kC, " OHM");
        row("4megohm ±5%", QStringLiteral("4megohm ±5%"), kC, "4 M OHM");
        // A small m counts as milli only when a unit follows it, as in 100 mΩ. Alone, or between
        // digits as in 4m7, it is mega.
        row("100m is the code's M", "100m", kC, "100 M OHM");
        // Digit groups as each locale writes them.
        row("10,000 ohm under en_US", "10,000 ohm", kEnUs, "10 k OHM");
        row("1,000 under en_US", "1,000", kEnUs, "1 k OHM");
        row("4.700 under en_US", "4.700", kEnUs, "4.7 OHM");
        row("4.700 under de_DE", "4.700", kDeDe, "4,7 k OHM");
        row("4,7 k under de_DE", "4,7 k", kDeDe, "4,7 k OHM");
        row("1.000.000 under de_DE", "1.000.000", kDeDe, "1 M OHM");
        row("grouped Persian digits", QStringLiteral("۴٬۷۰۰"), kFaIr, "4,7 k OHM");
        // The comma is neither of the two fa_IR marks, so it is read as a decimal mark even before
        // three digits: 4.7 ohms, where kC gives 4700.
        row("4,700 under fa_IR", "4,700", kFaIr, "4,7 OHM");
        row("own copy under fa_IR", QStringLiteral("4,7 k OHM ±5%"), kFaIr, "4,7 k OHM");
        row("own copy under de_DE", QStringLiteral("4,7 k OHM ±2%"), kDeDe, "4,7 k OHM", "2%");
        // Persian and Arabic unit words.
        row("Persian kilo ohm apart", QStringLiteral("4.7 کیلو اهم"), kC, "4.7 k OHM");
        row("Arabic kilo-ohms", QStringLiteral("٤٫٧ كيلو أوم"), kC, "4.7 k OHM");
        row("ohms with the damma", QStringLiteral("470 اُهم"), kC, "470 OHM");
        row("Persian mega ohm apart", QStringLiteral("2.2 مگا اهم"), kC, "2.2 M OHM");
        // Refusals.
        row("not a value", "hello", kC, "");
        row("negative", "-1k", kC, "");
        // The largest value the rings can show is 99 times 10 M, or 990 M.
        row("too large", "1G", kC, "");
        row("too small", "0.001", kC, "");
        row("no ring for 20%", QStringLiteral("1k ±20%"), kC, "");
        // 0.015 is 1.5 times 0.01, so its second digit has no ring.
        row("too many digits below an ohm", "0.015", kC, "");
    }
    void typedMeansWhatPastedMeans() {
        QFETCH(QString, text);
        QFETCH(Locale, locale);
        QFETCH(QString, value);
        QFETCH(QString, tolerance);

        startIn(locale);
        // Taken after the separators are set, since they change how a read-out is written, and a
        // refusal must be compared with the same writing.
        const Outcome before = outcome();
        typeKeys(text);
        auto* line = widget<QLabel>("typedLine");
        QVERIFY(line->isVisible());
        QVERIFY2(line->text().contains(text), qPrintable(line->text()));
        // Return ends the entry for refused text too, so the line has to be gone in both cases.
        key(Qt::Key_Return);
        QVERIFY(!line->isVisible());
        const Outcome typed = outcome();
        // Otherwise the tooltip of a typed refusal could still be up while the paste is tested.
        QToolTip::hideText();

        // A new window, so the paste starts from the same rings as the typing did and can't pass
        // merely by leaving the typed result in place.
        startIn(locale);
        paste(text);
        const Outcome pasted = outcome();

        // Compared field by field, so that a failure names what differs.
        QCOMPARE(typed.rings, pasted.rings);
        QCOMPARE(typed.readout, pasted.readout);
        QCOMPARE(typed.tolerance, pasted.tolerance);
        QCOMPARE(typed.description, pasted.description);
        if (value.isEmpty()) {
            QCOMPARE(typed.rings, before.rings); // a refusal changes no ring
            // The rings alone can't tell a refusal from keys that were ignored; the changed
            // description can.
            QVERIFY(typed.description != before.description);
        } else {
            // Checking the typed side is enough, as the pasted one has just been found equal.
            QCOMPARE(typed.readout, value);
            QCOMPARE(typed.tolerance, tolerance);
        }
    }

    // The line reads right to left and stands at its box's right edge, as
    // the tooltips and the dialogs do: its ink is at the right, and a short
    // text leaves the left of the box empty.
    void theLineHugsTheRightEdge() {
        startIn(kC);
        typeKeys(QStringLiteral("4k7"));
        auto* line = widget<QLabel>("typedLine");
        QVERIFY(line->isVisible());
        const QImage picture = line->grab().toImage();
        const QColor background = line->palette().color(line->backgroundRole());
        const int border = line->frameWidth() + 1;
        // Start values that any ink pixel replaces. With no ink at all, right stays -1 and the
        // first check below fails.
        int left = picture.width(), right = -1;
        for (int y = border; y < picture.height() - border; ++y)
            for (int x = border; x < picture.width() - border; ++x) {
                const QColor c = picture.pixelColor(x, y);
                // Lightness runs from 0 to 255. A difference under 80 is background or the faint
                // edge of a glyph and doesn't count as ink.
                if (std::abs(c.lightness() - background.lightness()) < 80) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        QVERIFY(right > 0);
        // Eight pixels are allowed for the space beside the last glyph. In a picture 300 wide with
        // border 2 and margin 4, ink must reach column 286.
        QVERIFY2(
            right >= picture.width() - border - line->margin() - 8,
            qPrintable(QStringLiteral("ink ends at %1 of %2").arg(right).arg(picture.width())));
        QVERIFY2(
            left > picture.width() / 3,
            qPrintable(QStringLiteral("ink starts at %1 of %2").arg(left).arg(picture.width())));
    }

    // While the text does not read as a value, the rings and read-out are
    // those from before its first key, whatever a shorter prefix read as;
    // the line says why.
    void aTextThatDoesNotReadLeavesTheRingsAsBefore_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("why");
        // Each text fails only at its end or late in it: 1k reads as a value before 20% is added,
        // and 47 stands alone before the 2 makes it a chip code.
        QTest::newRow("too many digits") << QStringLiteral("4.75k") << QStringLiteral("رقم");
        QTest::newRow("a chip code") << QStringLiteral("472") << QStringLiteral("SMD");
        QTest::newRow("no ring for 20%") << QStringLiteral("1k 20%") << QStringLiteral("تلرانس");
        QTest::newRow("not yet a value") << QStringLiteral("47x") << QStringLiteral("هنوز");
    }
    void aTextThatDoesNotReadLeavesTheRingsAsBefore() {
        QFETCH(QString, text);
        QFETCH(QString, why);
        startIn(kC);
        const Outcome before = outcome();
        typeKeys(text);
        // No Return has been sent, so this looks at the line while the text is still open.
        QVERIFY2(widget<QLabel>("typedLine")->text().contains(why),
                 qPrintable(widget<QLabel>("typedLine")->text()));
        const Outcome typing = outcome();
        QCOMPARE(typing.rings, before.rings);
        QCOMPARE(typing.readout, before.readout);
        QCOMPARE(typing.tolerance, before.tolerance);
    }

    // Backspace over the last key ends the text as Escape does: the rings,
    // the read-out and its description are those from before the first
    // key, and no refusal is shown or described for the empty text.
    void backspaceOverTheLastKeyIsEscape_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("a value") << QStringLiteral("4k7");
        QTest::newRow("a refused value") << QStringLiteral("4.75k");
        QTest::newRow("not a value") << QStringLiteral("x");
        QTest::newRow("a chip code") << QStringLiteral("472");
    }
    void backspaceOverTheLastKeyIsEscape() {
        QFETCH(QString, text);
        startIn(kC);
        const Outcome before = outcome();
        typeKeys(text);
        // One Backspace for each character, so 4.75k takes five and the last one empties the text.
        for (qsizetype i = 0; i < text.size(); ++i) key(Qt::Key_Backspace);
        QVERIFY(!widget<QLabel>("typedLine")->isVisible());
        QVERIFY(!shownTooltip());
        const Outcome after = outcome();
        QCOMPARE(after.rings, before.rings);
        QCOMPARE(after.readout, before.readout);
        QCOMPARE(after.description, before.description);
        // The next key begins a new text.
        typeKeys(QStringLiteral("2"));
        // The mark must touch the 2 and the line break must follow it, so anything left over from
        // the earlier text, such as 4k72, would not match.
        QVERIFY(widget<QLabel>("typedLine")->text().contains(QStringLiteral("\u200E2\n")));
    }
};

// Makes the main function that runs this class. The moc include after it is needed because a
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TypingTest)
#include "typing_test.moc"
