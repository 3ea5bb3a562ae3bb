// SPDX-License-Identifier: MIT
// The window's fonts: named faces at pixel sizes, so that the Persian
// captions keep the widths the layout was measured with, and the window
// looks the same whatever the locale or the desktop's own font.
#include "formfixture.h"

#include "window/tform1.h"

#include <QApplication>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

bool isInk(const QImage& shot, int x, int y) { return qGray(shot.pixel(x, y)) < 128; }

// Ink per row of a rectangle of the window.
QList<int> inkRows(const QImage& shot, const QRect& box) {
    QList<int> rows;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        int n = 0;
        for (int x = box.left(); x <= box.right(); ++x) n += isInk(shot, x, y);
        rows << n;
    }
    return rows;
}

// The last row of Latin letters without descenders ("1 k OHM", "5%").
int latinBaselineRow(const QImage& shot, const QRect& box) {
    const QList<int> rows = inkRows(shot, box);
    for (qsizetype i = rows.size() - 1; i >= 0; --i)
        if (rows[i] > 0) return box.top() + static_cast<int>(i);
    return -1;
}

// Persian letters join along the baseline: the densest band of rows is that
// stroke, and its last row is where the baseline lies.
int persianBaselineRow(const QImage& shot, const QRect& box) {
    const QList<int> rows = inkRows(shot, box);
    const auto densest = std::max_element(rows.begin(), rows.end()) - rows.begin();
    qsizetype last = densest;
    while (last + 1 < rows.size() && rows[last + 1] * 2 >= rows[densest]) ++last;
    return box.top() + static_cast<int>(last);
}

int leftInk(const QImage& shot, const QRect& box) {
    for (int x = box.left(); x <= box.right(); ++x)
        for (int y = box.top(); y <= box.bottom(); ++y)
            if (isInk(shot, x, y)) return x;
    return -1;
}

int rightInk(const QImage& shot, const QRect& box) {
    for (int x = box.right(); x >= box.left(); --x)
        for (int y = box.top(); y <= box.bottom(); ++y)
            if (isInk(shot, x, y)) return x;
    return -1;
}

// Where two pictures of the window differ, and which widgets stand there.
QString difference(const QImage& a, const QImage& b, const QWidget& form) {
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(a.width())
            .arg(a.height())
            .arg(b.width())
            .arg(b.height());
    QRect box;
    int count = 0;
    QStringList where;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++count;
                box |= QRect(x, y, 1, 1);
                const QWidget* w = form.childAt(x, y);
                const QString name = w ? w->objectName() : form.objectName();
                if (!where.contains(name)) where << name;
            }
    if (count == 0) return {};
    return QStringLiteral("%1 pixels differ within (%2,%3 %4x%5), over %6")
        .arg(count)
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height())
        .arg(where.join(QStringLiteral(", ")));
}

} // namespace

class FontsTest : public QObject, FormFixture {
    Q_OBJECT

    QImage inC; // the window drawn by a process started under LC_ALL=C

    QImage shot() const { return form->grab().toImage(); }
    void pressLongestValue() {
        for (const char* swatch : {"firstwhite", "secondwhite", "thirdpurple"})
            QTest::mousePress(widget<QWidget>(swatch), Qt::LeftButton);
        QCOMPARE(readout(), QStringLiteral("990 M OHM"));
    }

    // Starts grab_window with only the given locale variables and returns
    // its picture, or a null image with the reason in `error`.
    static QImage grabIn(const QList<QPair<QString, QString>>& variables, QString* libcLocale,
                         QString* error) {
        QTemporaryDir dir;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG", "LANGUAGE", "LOCPATH",
                                 "QT_SCALE_FACTOR", "QT_FONT_DPI"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const auto& [name, value] : variables) env.insert(name, value);
        QProcess grab;
        grab.setProcessEnvironment(env);
        const QString file = dir.filePath(QStringLiteral("window.png"));
        grab.start(QStringLiteral(OHMARA_GRAB_WINDOW), {file});
        if (!grab.waitForFinished(60000) || grab.exitStatus() != QProcess::NormalExit ||
            grab.exitCode() != 0) {
            *error = QStringLiteral("grab_window failed: ") +
                     QString::fromLocal8Bit(grab.readAllStandardError());
            return {};
        }
        *libcLocale = QString::fromLocal8Bit(grab.readAllStandardOutput()).trimmed();
        const QImage picture(file);
        if (picture.isNull()) *error = QStringLiteral("grab_window wrote no picture");
        return picture.convertToFormat(QImage::Format_RGB32);
    }

  private slots:
    void initTestCase() {
        QString libc, error;
        inC = grabIn({{QStringLiteral("LC_ALL"), QStringLiteral("C")}}, &libc, &error);
        QVERIFY2(!inC.isNull(), qPrintable(error));
    }
    void init() { start(); }
    void cleanup() { form.reset(); }

    // Each text is drawn in its own face only: a missing face, or a glyph
    // it lacks, would hand the choice to fontconfig, which makes it by
    // locale.
    void textsAreDrawnInTheirFaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        const QString latin = QStringLiteral("Noto Sans"),
                      arial = QStringLiteral("Liberation Sans"), caption = QStringLiteral("Nazli"),
                      persian = QStringLiteral("Noto Naskh Arabic UI");
        QTest::newRow("the form") << "Form1" << latin << 12 << false;
        QTest::newRow("digit 0") << "Label1" << latin << 12 << false;
        QTest::newRow("digit 9") << "Label10" << latin << 12 << false;
        QTest::newRow("10%") << "Label14" << latin << 12 << false;
        QTest::newRow("plus") << "Label19" << latin << 12 << false;
        QTest::newRow("minus") << "Label20" << latin << 12 << false;
        QTest::newRow("value") << "lbResistance" << arial << 16 << true;
        QTest::newRow("tolerance") << "Label21" << arial << 16 << true;
        QTest::newRow("link") << "StaticText1" << arial << 19 << true;
        QTest::newRow("value caption") << "Label16" << caption << 16 << true;
        QTest::newRow("tolerance caption") << "Label18" << caption << 16 << true;
        QTest::newRow("credits") << "Label15" << persian << 12 << false;
        QTest::newRow("instructions") << "Label17" << persian << 12 << false;
        QTest::newRow("exit") << "Button1" << persian << 12 << false;
    }
    void textsAreDrawnInTheirFaces() {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        const QWidget* w = name == form->objectName() ? form.get() : widget<QWidget>(name);
        const QFontInfo info(w->font());
        QVERIFY2(info.family() == family,
                 qPrintable(QStringLiteral("%1 is drawn in %2: is the package with %3 installed?")
                                .arg(name, info.family(), family)));
        QCOMPARE(info.pixelSize(), pixelSize);
        QCOMPARE(info.bold(), bold);

        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
        if (const auto* button = qobject_cast<const QPushButton*>(w)) text = button->text();
        QTextLayout layout(text, w->font());
        layout.beginLayout();
        while (layout.createLine().isValid()) {
        }
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns())
            QCOMPARE(run.rawFont().familyName(), family);
    }

    void persianFacesCoverPersian() {
        // Farsi yeh and keheh, the hamza above of "بدنهٔ", the zero-width
        // non-joiner and the Persian digits.
        QString persian = QStringLiteral("\u06CC\u06A9\u0654\u200C");
        for (char16_t digit = u'\u06F0'; digit <= u'\u06F9'; ++digit) persian += QChar(digit);
        for (const char* name : {"Label16", "Label15"}) {
            const QRawFont face = QRawFont::fromFont(widget(name)->font());
            for (const QChar c : persian)
                QVERIFY2(face.supportsCharacter(c),
                         qPrintable(QStringLiteral("%1 lacks U+%2")
                                        .arg(face.familyName())
                                        .arg(c.unicode(), 4, 16, QLatin1Char('0'))));
        }
    }

    // The longest value, "990 M OHM", grows right towards its caption; both
    // the boxes and the ink keep 4 pixels apart.
    void longestValueStaysClearOfItsCaption() {
        pressLongestValue();
        const QRect value = widget("lbResistance")->geometry();
        const QRect caption = widget("Label16")->geometry();
        QVERIFY2(caption.left() - (value.right() + 1) >= 4,
                 qPrintable(QStringLiteral("value ends at %1, caption starts at %2")
                                .arg(value.right() + 1)
                                .arg(caption.left())));
        const QImage window = shot();
        const int gap = leftInk(window, caption) - rightInk(window, value) - 1;
        QVERIFY2(gap >= 4, qPrintable(QStringLiteral("%1 pixels between the inks").arg(gap)));
    }

    void captionsKeepTheirMeasuredWidths_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width"); // as the layout stores it
        QTest::newRow("value caption") << "Label16" << 82;
        QTest::newRow("tolerance caption") << "Label18" << 47;
    }
    void captionsKeepTheirMeasuredWidths() {
        QFETCH(QString, name);
        QFETCH(int, width);
        const int actual = widget(name)->width();
        QVERIFY2(qAbs(actual - width) <= 2, qPrintable(QString::number(actual)));
    }

    // Read on one line, caption and value stand on one baseline.
    void captionsStandOnTheirValuesBaselines_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("value");
        QTest::newRow("value") << "Label16"
                               << "lbResistance";
        QTest::newRow("tolerance") << "Label18"
                                   << "Label21";
    }
    void captionsStandOnTheirValuesBaselines() {
        QFETCH(QString, caption);
        QFETCH(QString, value);
        const QImage window = shot();
        const int latin = latinBaselineRow(window, widget(value)->geometry());
        QVERIFY(latin > 0);
        QCOMPARE(persianBaselineRow(window, widget(caption)->geometry()), latin);
    }

    // The five-line paragraphs were measured 75 pixels high. No face that
    // draws Persian well reaches that at 12 pixels; they stay within 10 of
    // it and clear of what stands below them.
    void paragraphsStayNearTheirMeasuredHeight_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("below");
        QTest::newRow("instructions") << "Label17"
                                      << "Label16";
        QTest::newRow("credits") << "Label15"
                                 << "StaticText1";
    }
    void paragraphsStayNearTheirMeasuredHeight() {
        QFETCH(QString, name);
        QFETCH(QString, below);
        const QLabel* paragraph = widget<QLabel>(name);
        QCOMPARE(paragraph->text().count(QLatin1Char('\n')), 4);
        QVERIFY2(qAbs(paragraph->height() - 75) <= 10,
                 qPrintable(QString::number(paragraph->height())));
        QVERIFY2(paragraph->geometry().bottom() < widget<QWidget>(below)->y(),
                 qPrintable(QStringLiteral("ends at %1").arg(paragraph->geometry().bottom())));
    }

    // The desktop's own font (a theme's face and size, or its dots per
    // inch) reaches no text of the window.
    void desktopFontChangesNothing() {
        const QImage before = shot();
        const QFont desktop = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 14));
        ohmara::TForm1 other;
        const QImage after = other.grab().toImage();
        QApplication::setFont(desktop);
        const QString diff = difference(before, after, *form);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // fontconfig takes the language from LC_ALL, LC_CTYPE or LANG as set,
    // whether or not the C library has that locale; HarfBuzz takes it from
    // the C library's locale, so only a generated one reaches the shaping.
    void looksTheSameInEveryLocale_data() {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("generate"); // with fa_IR.UTF-8 made for the C library
        QTest::newRow("fa_IR in LC_ALL") << "LC_ALL"
                                         << "fa_IR.UTF-8" << false;
        QTest::newRow("fa_IR in LANG") << "LANG"
                                       << "fa_IR.UTF-8" << false;
        QTest::newRow("ar_EG in LC_CTYPE") << "LC_CTYPE"
                                           << "ar_EG.UTF-8" << false;
        QTest::newRow("fa_IR generated") << "LC_ALL"
                                         << "fa_IR.UTF-8" << true;
    }
    void looksTheSameInEveryLocale() {
        QFETCH(QString, variable);
        QFETCH(QString, locale);
        QFETCH(bool, generate);
        QList<QPair<QString, QString>> variables{{variable, locale}};
        QTemporaryDir locales;
        if (generate) {
            QProcess localedef;
            localedef.start(QStringLiteral("localedef"),
                            {QStringLiteral("-i"), QStringLiteral("fa_IR"), QStringLiteral("-f"),
                             QStringLiteral("UTF-8"), locales.filePath(locale)});
            if (!localedef.waitForFinished(60000) || localedef.exitCode() != 0)
                QSKIP("localedef cannot make fa_IR.UTF-8 here (Debian's locales package has "
                      "its source)");
            variables << qMakePair(QStringLiteral("LOCPATH"), locales.path());
        }
        QString libc, error;
        const QImage there = grabIn(variables, &libc, &error);
        QVERIFY2(!there.isNull(), qPrintable(error));
        if (generate) QCOMPARE(libc, locale);
        const QString diff = difference(inC, there, *form);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }
};

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
