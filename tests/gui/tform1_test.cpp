// SPDX-License-Identifier: MIT
// The window as the user meets it: found by object names, pressed with real
// mouse events, checked on screen where it matters.
#include "formfixture.h"

#include "core/convert.h"
#include "window/buildsettings.h"
#include "window/desktop.h"
#include "window/timage.h"
#include "window/tstatictext.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

using namespace ohmara;

namespace {
// The colours of the four rings on opening, in ring order. They are compared exactly, without
// tolerance.
const QColor kBrown(128, 64, 0), kBlack(0, 0, 0), kRed(255, 0, 0), kGold(255, 223, 1);
} // namespace

// Drives the main window with mouse, key and enter events and reads back its label texts, painted
// colours, geometry and the codes in First, Second and Third. QtTest calls init before each test
// function and each of its data rows, and cleanup after it, so every case starts from a newly
// started window and no pick carries over. cleanup drops only the form: a test that changes the
// application's layout direction or the default locale has to put it back itself.
class TForm1Test : public QObject, FormFixture {
    Q_OBJECT

    QColor centreOnScreen(const QImage& shot, const char* name) {
        // The widget's geometry is in its parent's coordinates, so this fits a grab of the form
        // only for the form's direct children. The image is in device pixels, hence the ratio:
        // ring 1 at (90, 30), 30 by 60, has its centre at (104, 59), which is (208, 118) in a grab
        // at ratio 2.
        const QWidget* w = widget(name);
        return shot.pixelColor(w->geometry().center() * shot.devicePixelRatio());
    }

  private slots:
    void init() { start(); }
    void cleanup() { form.reset(); }

    void opensInTheStartState() {
        QCOMPARE(shape("Shape2")->paintedColour(), kBrown);
        QCOMPARE(shape("Shape3")->paintedColour(), kBlack);
        QCOMPARE(shape("Shape4")->paintedColour(), kRed);
        QCOMPARE(shape("Shape5")->paintedColour(), kGold);
        QCOMPARE(readout(), QStringLiteral("1 k OHM")); // the layout's "1k" is never shown
        QCOMPARE(tolerance(), QStringLiteral("5%"));
        QCOMPARE(widget("StaticText1")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        // Codes 1 and 0 are the digits of 10 and code 2 multiplies by 100, which gives the 1000
        // ohms read above as "1 k OHM".
        QCOMPARE(First, 1);
        QCOMPARE(Second, 0);
        QCOMPARE(Third, 2);
    }

    void windowIsFixedAndPlaced() {
        QCOMPARE(form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Ohmara"));
        QCOMPARE(form->size(), QSize(620, 579));
        // Equal minimum and maximum sizes are what stop the user from resizing the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(form->pos(), QPoint(415, 168));
        // The flags also carry the window's type, so single bits are tested instead of the whole
        // value.
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(form->layoutDirection(), Qt::LeftToRight);
        QVERIFY(!form->windowIcon().isNull());
    }

    // Qt reports the last window closing only from a running event loop, so
    // the click comes from inside one; the loop ends by itself, as the
    // program's does, and the tests after this one run on.
    void exitButtonEndsTheProgram() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QSignalSpy closed(qApp, &QGuiApplication::lastWindowClosed);
        // The zero timer is queued now but fires only once exec runs the loop. With the form as
        // its context, the click is dropped if the form is destroyed first.
        QTimer::singleShot(0, form.get(),
                           [this] { QTest::mouseClick(widget("Button1"), Qt::LeftButton); });
        // If the click did not close the window, nothing would end the loop and exec would not
        // return, so a broken exit button shows up as a hang, not as a failed comparison.
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(closed.size(), 1);
        QVERIFY(!form->isVisible());
    }

    // Children are created, and so painted, in the layout's order: rings over
    // the body, leads over the body's outline, the logo last.
    void controlsStandInCreationOrder() {
        QStringList expected{"Shape1", "Shape2", "Shape3", "Shape4", "Shape5"};
        const QStringList rows{"black", "brown", "red",    "orange", "yellow",
                               "green", "blue",  "purple", "grey",   "white"};
        for (const char* ring : {"first", "second"})
            for (const QString& c : rows) expected << QLatin1String(ring) + c;
        // Purple is missing from this list on purpose: its swatch is created later, after
        // lbResistance, and is expected there.
        for (const char* c :
             {"black", "brown", "red", "orange", "yellow", "green", "blue", "gold", "silver"})
            expected << QStringLiteral("third") + QLatin1String(c);
        for (const char* c : {"brown", "red", "gold", "silver"})
            expected << QStringLiteral("tolerance") + QLatin1String(c);
        for (int i = 1; i <= 14; ++i) expected << QStringLiteral("Label%1").arg(i);
        expected << "Shape6"
                 << "Shape7"
                 << "lbResistance"
                 << "thirdpurple"
                 << "StaticText1";
        for (int i = 15; i <= 21; ++i) expected << QStringLiteral("Label%1").arg(i);
        expected << "Button1"
                 << "Image1"
                 << "typedLine"; // shown only while a value is typed

        QStringList actual;
        // Qt keeps children in creation order until one is raised or lowered, so a stray raise or
        // lower fails this test as surely as a changed creation order. Children that are not
        // widgets are passed over.
        for (QObject* o : form->children())
            if (o->isWidgetType()) actual << o->objectName();
        QCOMPARE(actual, expected);
    }

    // Swatches stand 40 pixels apart, starting at y = 100 for black: white, the tenth, is at 100 +
    // 9 * 40 = 460, and purple at 100 + 7 * 40 = 380. Each column shares its x with the ring it
    // sets, for example 145 for ring 2.
    void controlsStandAtTheirPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("body") << "Shape1" << QRect(60, 30, 290, 60);
        QTest::newRow("ring 1") << "Shape2" << QRect(90, 30, 30, 60);
        QTest::newRow("ring 2") << "Shape3" << QRect(145, 30, 30, 60);
        QTest::newRow("ring 3") << "Shape4" << QRect(200, 30, 30, 60);
        QTest::newRow("ring 4") << "Shape5" << QRect(295, 30, 30, 60);
        // The leads overlap the body by one pixel on either side, so no gap shows: this one covers
        // x = 21 to 60, where the body begins, and the right one starts at 349, the body's last
        // column.
        QTest::newRow("left lead") << "Shape6" << QRect(21, 55, 40, 10);
        QTest::newRow("right lead") << "Shape7" << QRect(349, 55, 37, 10);
        QTest::newRow("top left swatch") << "firstblack" << QRect(90, 100, 30, 30);
        QTest::newRow("ring 2 white") << "secondwhite" << QRect(145, 460, 30, 30);
        QTest::newRow("ring 3 purple") << "thirdpurple" << QRect(200, 380, 30, 30);
        QTest::newRow("ring 3 gold") << "thirdgold" << QRect(200, 420, 30, 30);
        QTest::newRow("tolerance brown") << "tolerancebrown" << QRect(295, 140, 30, 30);
        QTest::newRow("tolerance silver") << "tolerancesilver" << QRect(295, 460, 30, 30);
        QTest::newRow("logo") << "Image1" << QRect(423, 240, 154, 154);
        QTest::newRow("link") << "StaticText1" << QRect(432, 527, 149, 21);
        QTest::newRow("exit") << "Button1" << QRect(252, 520, 134, 34);
    }
    void controlsStandAtTheirPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QCOMPARE(widget(name)->geometry(), geometry);
    }

    // Left-to-right labels keep their top-left corner, Persian ones their
    // right edge at 577; all of them fit their text.
    void labelsFitTheirText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("anchor"); // top-left, or top-right for Persian labels
        QTest::newRow("digit 0") << "Label1" << QPoint(60, 108);
        QTest::newRow("digit 9") << "Label10" << QPoint(60, 468);
        QTest::newRow("10%") << "Label14" << QPoint(330, 468);
        QTest::newRow("value") << "lbResistance" << QPoint(400, 159);
        QTest::newRow("plus") << "Label19" << QPoint(400, 187);
        QTest::newRow("minus") << "Label20" << QPoint(401, 190);
        QTest::newRow("tolerance") << "Label21" << QPoint(410, 190);
        QTest::newRow("credits") << "Label15" << QPoint(577, 424);
        // Captions stand 2 pixels higher, so that baselines meet.
        QTest::newRow("value caption") << "Label16" << QPoint(577, 157);
        QTest::newRow("instructions") << "Label17" << QPoint(577, 30);
        QTest::newRow("tolerance caption") << "Label18" << QPoint(577, 188);
    }
    void labelsFitTheirText() {
        QFETCH(QString, name);
        QFETCH(QPoint, anchor);
        auto* label = widget<QLabel>(name);
        // The size is compared with the label's own hint because the width of a text depends on
        // the font. Only the anchor is a fixed number.
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(label->wordWrap(), false);
        if (label->layoutDirection() == Qt::RightToLeft) {
            // x plus width is one past the last pixel column, so an anchor of 577 means that
            // geometry().right() is 576.
            QCOMPARE(QPoint(label->x() + label->width(), label->y()), anchor);
            QVERIFY(label->alignment() & Qt::AlignRight);
            // In a right-to-left widget Qt mirrors AlignRight to the left side unless
            // AlignAbsolute is set too, so both flags are needed to hold the text at the right
            // edge.
            QVERIFY(label->alignment() & Qt::AlignAbsolute);
        } else {
            QCOMPARE(label->pos(), anchor);
        }
    }

    void persianTextsAreTheirs() {
        QCOMPARE(widget<QLabel>("Label16")->text(), QStringLiteral("مقدار مقاومت :"));
        QCOMPARE(widget<QLabel>("Label18")->text(), QStringLiteral("تلرانس :"));
        QCOMPARE(widget<QPushButton>("Button1")->text(), QStringLiteral("خروج"));
        QCOMPARE(widget<QLabel>("Label17")->text().split('\n').size(), 5);
        // The credits and the host are compared with the build's constants, not with literals. The
        // link's label also ends in a space after the host.
        QCOMPARE(widget<QLabel>("Label15")->text(), QString::fromUtf8(kCredits));
        QCOMPARE(widget<QLabel>("StaticText1")->text(), QString::fromUtf8(kMakerHost) + ' ');
    }

    // With a zero-width non-joiner wherever Persian takes one, so that no
    // word reads misspelt and no line can break after "می".
    void defaultCreditsAreWellWritten() {
        const QString credits =
            QStringLiteral("سازنده: گروه اهمارا\n"
                           "این نرم‌افزار مقدار مقاومت‌ها را\n"
                           "از روی کد رنگی چاپ‌شده روی\n"
                           "بدنهٔ آن‌ها به دست می‌آورد.\n"
                           "استفاده و انتشار آن برای همه آزاد است.");
        // This compares the constant with the literal text, so a build whose kCredits says
        // something else fails here.
        QCOMPARE(QString::fromUtf8(kCredits), credits);
        // The same text must also stand in the form's layout file, read from the source tree, so a
        // change to the credits has to be made in both places and in this test.
        QFile ui(QStringLiteral(OHMARA_SOURCE_DIR "/resources/tform1.ui"));
        QVERIFY(ui.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(ui.readAll()).contains(credits));
    }

    void hostsAreShownAsWritten_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("host");
        QTest::newRow("ascii") << "https://example.com/"
                               << "example.com";
        QTest::newRow("upper-case scheme") << "HTTPS://EXAMPLE.COM/"
                                           << "example.com";
        // The encoded and the plain spelling of one host must give the same readable text.
        QTest::newRow("punycode") << "https://xn--bcher-kva.example/"
                                  << "bücher.example";
        QTest::newRow("unicode") << "https://bücher.example/"
                                 << "bücher.example";
    }
    void hostsAreShownAsWritten() {
        QFETCH(QString, url);
        QFETCH(QString, host);
        QCOMPARE(HostForDisplay(QUrl(url)), host);
    }

    // Tooltips read right to left on any desktop: the Persian word at the
    // right, the number after it to its left, and "5%" not drawn as "%5".
    void tooltipsReadRightToLeft_data() {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QString>("number");
        // Each direction is paired with a locale and gives three rows, six in all; the locale in
        // front keeps the row names distinct.
        for (const auto& [direction, locale] :
             {std::pair{Qt::LeftToRight, "en_US"}, std::pair{Qt::RightToLeft, "fa_IR"}}) {
            const QString where = QStringLiteral("%1 ").arg(locale);
            QTest::newRow(qPrintable(where + "tolerance"))
                << direction << QString(locale) << "tolerancegold"
                << "5%";
            QTest::newRow(qPrintable(where + "multiplier"))
                << direction << QString(locale) << "thirdred"
                << "100";
            QTest::newRow(qPrintable(where + "ring")) << direction << QString(locale) << "Shape5"
                                                      << "5%";
        }
    }
    void tooltipsReadRightToLeft() {
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(QString, locale);
        QFETCH(QString, swatch);
        QFETCH(QString, number);
        QLocale::setDefault(QLocale(locale));
        QGuiApplication::setLayoutDirection(direction);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QWidget* target = widget(swatch);
        // The tooltip is asked for directly instead of waiting for the pointer to hover. It may
        // appear a little later, which is why the next check retries.
        QToolTip::showText(target->mapToGlobal(QPoint(5, 5)), target->toolTip(), target);
        QTRY_VERIFY(shownTooltip());
        QLabel* tip = shownTooltip();
        // Lay the tooltip's text out as its label does, and find where each
        // part lands.
        QTextDocument doc;
        doc.setHtml(tip->text());
        QTextOption option = doc.defaultTextOption();
        // The label's direction is the base direction of the paragraph, and it decides on which
        // side the number lands. Without it the copy could be laid out differently from the
        // tooltip on screen.
        option.setTextDirection(tip->layoutDirection());
        doc.setDefaultTextOption(option);
        // A generous width keeps the text on one line. The comparisons of x positions below mean
        // nothing across two lines.
        doc.setTextWidth(1000);
        const QString plain = doc.toPlainText();
        doc.size(); // lays the document out
        const QTextLayout* layout = doc.begin().layout();
        QCOMPARE(layout->lineCount(), 1);
        const QTextLine line = layout->lineAt(0);
        auto leftOf = [&](qsizetype index) { // left edge of one character
            // In right-to-left text the position after a character lies to its left, in
            // left-to-right text to its right. Taking the smaller of the two gives the left edge
            // in both cases.
            const qreal a = line.cursorToX(int(index)), b = line.cursorToX(int(index) + 1);
            return std::min(a, b);
        };
        const qsizetype word = plain.indexOf(':') - 1; // the colour's last letter
        const qsizetype first = plain.indexOf(number.front());
        // The search starts after the first character: "5%" gives the '5' and the '%', while "100"
        // gives the '1' and the zero next to it, which is enough to show that the digits run left
        // to right.
        const qsizetype last = plain.indexOf(number.back(), first + 1);
        // The tooltip, direction and locale are put back before the three checks, because a
        // failing QVERIFY2 returns at once and would leave them changed for later tests. The
        // measuring still works, since it uses the document and not the tooltip.
        QToolTip::hideText();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QLocale::setDefault(QLocale::c());
        QVERIFY2(leftOf(first) < leftOf(word), qPrintable(plain));
        QVERIFY2(leftOf(first) < leftOf(last), qPrintable(plain)); // "5%", not "%5"
        QVERIFY2(leftOf(last) < leftOf(word), qPrintable(plain));
    }

    // Qt's -reverse, or a right-to-left desktop language, must not mirror
    // the fixed layout or the read-out and the drawn ±.
    void layoutStaysLeftToRightOnARightToLeftDesktop() {
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        // init has already started a window under the usual direction. Starting again here builds
        // one while the application is right-to-left, the case to be tested.
        start();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(form->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(widget("Shape2")->pos(), QPoint(90, 30));
        QCOMPARE(widget("lbResistance")->pos(), QPoint(400, 159));
        QCOMPARE(widget("Label19")->pos(), QPoint(400, 187));
        QCOMPARE(widget("Label21")->pos(), QPoint(410, 190));
        QCOMPARE(widget("lbResistance")->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(widget("Label16")->layoutDirection(), Qt::RightToLeft);
        // right() is the last pixel column, so 576 is the same edge as the 577 in
        // labelsFitTheirText.
        QCOMPARE(widget("Label16")->geometry().right(), 576);
    }

    // From yellow, purple, blue (47 M) and a red tolerance, each swatch
    // changes its own ring only.
    void swatchSelects_data() {
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QString>("value");
        // The values follow from 47 M with one ring replaced: firstblack gives 07 * 1,000,000 = 7
        // M, thirdgold 47 * 0.1 = 4.7 and thirdsilver 47 * 0.01 = .47, written without a leading
        // zero. The tolerance swatches leave 47 M as it is.
        const QHash<QString, QString> values{
            {"firstblack", "7 M OHM"},      {"firstbrown", "17 M OHM"},
            {"firstred", "27 M OHM"},       {"firstorange", "37 M OHM"},
            {"firstyellow", "47 M OHM"},    {"firstgreen", "57 M OHM"},
            {"firstblue", "67 M OHM"},      {"firstpurple", "77 M OHM"},
            {"firstgrey", "87 M OHM"},      {"firstwhite", "97 M OHM"},
            {"secondblack", "40 M OHM"},    {"secondbrown", "41 M OHM"},
            {"secondred", "42 M OHM"},      {"secondorange", "43 M OHM"},
            {"secondyellow", "44 M OHM"},   {"secondgreen", "45 M OHM"},
            {"secondblue", "46 M OHM"},     {"secondpurple", "47 M OHM"},
            {"secondgrey", "48 M OHM"},     {"secondwhite", "49 M OHM"},
            {"thirdblack", "47 OHM"},       {"thirdbrown", "470 OHM"},
            {"thirdred", "4.7 k OHM"},      {"thirdorange", "47 k OHM"},
            {"thirdyellow", "470 k OHM"},   {"thirdgreen", "4.7 M OHM"},
            {"thirdblue", "47 M OHM"},      {"thirdpurple", "470 M OHM"},
            {"thirdgold", "4.7 OHM"},       {"thirdsilver", ".47 OHM"},
            {"tolerancebrown", "47 M OHM"}, {"tolerancered", "47 M OHM"},
            {"tolerancegold", "47 M OHM"},  {"tolerancesilver", "47 M OHM"}};
        // A swatch added to the table without a value here stops the test at this line. A misspelt
        // name gets past it but yields an empty expected text, which then fails against the
        // read-out.
        QCOMPARE(values.size(), kSwatchRows.size());
        for (const SwatchRow& row : kSwatchRows)
            QTest::newRow(row.name) << QString(row.name) << values.value(row.name);
    }
    void swatchSelects() {
        QFETCH(QString, swatch);
        QFETCH(QString, value);
        const SwatchRow& row = swatchRow(swatch);
        press("firstyellow");
        press("secondpurple");
        press("thirdblue");
        press("tolerancered");

        press(swatch);
        QCOMPARE(readout(), value);
        const std::array<std::int32_t, 3> codes{First, Second, Third};
        // The codes of yellow, purple and blue, picked above. None of them equals the opening code
        // of its ring, so a press that reset the others to the start state would be noticed.
        const std::array<std::int32_t, 3> before{4, 7, 6};
        // Only the pressed ring may take the row's code. For a tolerance swatch row.ring is 3,
        // which r never reaches, so all three codes must stay as they were.
        for (int r = 0; r < 3; ++r)
            QCOMPARE(codes[size_t(r)], r == row.ring ? row.code : before[size_t(r)]);
        QCOMPARE(tolerance(), row.ring == 3 ? QString(row.tolerance) : QStringLiteral("2%"));
        const char* rings[] = {"Shape2", "Shape3", "Shape4", "Shape5"};
        TShape* pressed = shape(swatch);
        QCOMPARE(shape(rings[row.ring])->fill(), pressed->fill());
        // A row without a valid colour is a swatch painted in the palette's dark shade, so what to
        // expect is asked of the form's palette.
        if (row.colour.isValid()) {
            QCOMPARE(pressed->paintedColour(), row.colour);
        } else {
            QVERIFY(pressed->buttonShadow());
            QCOMPARE(pressed->paintedColour(), form->palette().color(QPalette::Dark));
        }
    }

    void everyMouseButtonSelects_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void everyMouseButtonSelects() {
        QFETCH(Qt::MouseButton, button);
        // The press alone selects; no release is needed.
        QTest::mousePress(widget("thirdgold"), button);
        // Gold as multiplier has the code 10, not a power of ten to raise: with the opening digits
        // 1 and 0 it gives 10 * 0.1 = 1 ohm.
        QCOMPARE(Third, 10);
        QCOMPARE(readout(), QStringLiteral("1 OHM"));
        QTest::mousePress(widget("tolerancesilver"), button);
        QCOMPARE(tolerance(), QStringLiteral("10%"));
    }

    void pressesOutsideSwatchesChangeNothing_data() {
        QTest::addColumn<QString>("name");
        // The rings are in this list although they show the picked colours: only swatches select.
        // The link, the logo and the exit button are left out because a click on them does
        // something.
        for (const char* n : {"Shape1", "Shape2", "Shape3", "Shape4", "Shape5", "Shape6", "Shape7",
                              "Label1", "Label13", "Label16", "lbResistance", "Label21", "Label15"})
            QTest::newRow(n) << n;
    }
    void pressesOutsideSwatchesChangeNothing() {
        QFETCH(QString, name);
        press(name);
        press(name, Qt::RightButton);
        QCOMPARE(First, 1);
        QCOMPARE(Second, 0);
        QCOMPARE(Third, 2);
        QCOMPARE(readout(), QStringLiteral("1 k OHM"));
        QCOMPARE(tolerance(), QStringLiteral("5%"));
        QCOMPARE(shape("Shape2")->paintedColour(), kBrown);
        QCOMPARE(shape("Shape3")->paintedColour(), kBlack);
        QCOMPARE(shape("Shape4")->paintedColour(), kRed);
        QCOMPARE(shape("Shape5")->paintedColour(), kGold);
    }

    void sequencesGiveTheirReadouts() {
        press("thirdgold");
        QCOMPARE(readout(), QStringLiteral("1 OHM"));
        press("secondwhite");
        press("firstwhite");
        press("thirdpurple");
        // Digits 9 and 9 with purple's code 7 give 99 * 10,000,000, the largest value the swatches
        // can make. It is still written in M.
        QCOMPARE(readout(), QStringLiteral("990 M OHM"));
        QCOMPARE(widget("lbResistance")->pos(), QPoint(400, 159)); // grew to the right
        press("firstblack");
        press("secondblack");
        // Digits 0 and 0 make zero, for which no digit is written, so only the suffix with its
        // leading space is left. The multiplier cannot change that, as the silver press shows.
        QCOMPARE(readout(), QStringLiteral(" OHM"));
        press("thirdsilver");
        QCOMPARE(readout(), QStringLiteral(" OHM"));
        press("firstyellow");
        press("secondpurple");
        // Silver was picked while the value was zero and still counts once the digits return: 47 *
        // 0.01 = .47.
        QCOMPARE(readout(), QStringLiteral(".47 OHM"));
        press("tolerancesilver");
        QCOMPARE(tolerance(), QStringLiteral("10%"));
        QCOMPARE(readout(), QStringLiteral(".47 OHM"));
        press("secondgreen");
        QCOMPARE(tolerance(), QStringLiteral("10%"));
    }

    void separatorFollowsTheDesktop_data() {
        QTest::addColumn<QString>("symbol");
        QTest::newRow("comma") << ",";
        // Both rows expect a plain comma at the end, so this symbol is not shown as itself.
        QTest::newRow("arabic decimal separator") << QStringLiteral("\u066B");
    }
    void separatorFollowsTheDesktop() {
        QFETCH(QString, symbol);
        press("firstyellow");
        press("secondpurple");
        press("thirdsilver");
        QCOMPARE(readout(), QStringLiteral(".47 OHM"));

        changeDecimal(symbol.toStdU16String());
        QCOMPARE(readout(), QStringLiteral(".47 OHM")); // the text on screen stays
        press("tolerancegold");
        QCOMPARE(readout(), QStringLiteral(".47 OHM")); // tolerance presses do not recompute
        // Purple is already the second ring's pick, so the value does not change, yet the text
        // must be written again with the new separator. Skipping presses that repeat the current
        // pick would break this.
        press("secondpurple");
        QCOMPARE(readout(), QStringLiteral(",47 OHM"));
    }

    void separatorStaysWhileUpdatesAreOff() {
        watch->UpdateFormatSettings = false;
        changeDecimal(u",");
        // The change arrives while updates are off and is lost, not kept for later: with updates
        // on again, 17 * 0.1 is still written "1.7" with a point.
        watch->UpdateFormatSettings = true;
        press("secondpurple");
        press("thirdgold");
        QCOMPARE(readout(), QStringLiteral("1.7 OHM"));
    }

    void ringsArePaintedInTheirColours() {
        press("firstgreen");
        press("secondblue");
        press("thirdorange");
        press("tolerancesilver");
        const QImage shot = form->grab().toImage();
        QCOMPARE(centreOnScreen(shot, "Shape2"), QColor(0, 255, 0));
        QCOMPARE(centreOnScreen(shot, "Shape3"), QColor(0, 255, 255));
        QCOMPARE(centreOnScreen(shot, "Shape4"), QColor(255, 128, 0));
        QCOMPARE(centreOnScreen(shot, "Shape5"), QColor(192, 192, 192));
        // x = 260 lies between ring 3, which ends at 229, and ring 4, which starts at 295.
        QCOMPARE(shot.pixelColor(260, 60), QColor(128, 128, 0)); // the body between rings
        // The outline is black, one pixel wide.
        const QRect ring = widget("Shape2")->geometry();
        QCOMPARE(shot.pixelColor(ring.left(), ring.center().y()), kBlack);
        QCOMPARE(shot.pixelColor(ring.left() + 1, ring.center().y()), QColor(0, 255, 0));
    }

    void greyRingFollowsThePalette() {
        press("secondgrey");
        // The palette changes after the press, so the ring must look the dark shade up when it
        // paints. A colour copied at the moment of the press would stay the old one.
        QPalette changed = form->palette();
        changed.setColor(QPalette::Dark, QColor(10, 120, 30));
        form->setPalette(changed);
        const QImage shot = form->grab().toImage();
        QCOMPARE(centreOnScreen(shot, "Shape3"), QColor(10, 120, 30));
        QCOMPARE(centreOnScreen(shot, "firstgrey"), QColor(10, 120, 30));
    }

    void linkShowsAHandOnceEntered() {
        auto* link = widget("StaticText1");
        // No cursor is set before the pointer first enters, which is what makes the check after
        // the enter event meaningful.
        QVERIFY(!link->testAttribute(Qt::WA_SetCursor));
        // The event is made by hand and sent directly, so the test does not depend on where the
        // real pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), link->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(link, &enter);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(link, &leave);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor); // shown only over the link
    }

    void linkAndLogoOpenTheMakersSite() {
        UrlCatcher catcher;
        // Silver moves the window away from its start state, so the last two checks can tell an
        // untouched read-out and code from ones that were reset.
        press("thirdsilver");
        const QString before = readout();

        QTest::mouseClick(widget("StaticText1"), Qt::LeftButton);
        QTest::mouseClick(widget("Image1"), Qt::LeftButton);

        QCOMPARE(catcher.urls.size(), 2);
        QCOMPARE(catcher.urls[0], QUrl(QString::fromUtf8(kMakerUrl)));
        QCOMPARE(catcher.urls[1], catcher.urls[0]);
        QCOMPARE(readout(), before);
        QCOMPARE(Third, 100);
    }

    void logoIsDrawnScaled() {
        const QImage shot = form->grab().toImage();
        const QRect logo = widget("Image1")->geometry();
        // The picture fills the square box: its corners are the picture's
        // background, not the window's.
        const QColor corner = shot.pixelColor(logo.topLeft() + QPoint(2, 2));
        // Scaling can shift the colour slightly, so red and blue may each be off by up to 7.
        QVERIFY2(qAbs(corner.red() - 0xf4) < 8 && qAbs(corner.blue() - 0xe8) < 8,
                 qPrintable(corner.name()));
    }

    void tabGoesFromLinkToExit() {
        form->show();
        // A widget reports focus only while its window is active, so the window is activated and
        // waited for before the focus is set.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        widget("StaticText1")->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(widget("StaticText1")->hasFocus());
        // The key goes to whichever widget has the focus, as it would from a keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(widget("Button1")->hasFocus());
    }
};

// These tests need widgets, so the main function has to create a QApplication. The moc file is
// included after the class because the class is declared in this source file and not in a header.
QTEST_MAIN(TForm1Test)
#include "tform1_test.moc"
