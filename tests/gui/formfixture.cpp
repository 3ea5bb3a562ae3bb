// SPDX-License-Identifier: MIT
#include "formfixture.h"

#include "ohmara/startup.h"

#include <QClipboard>
#include <QDesktopServices>

namespace {
// Drives the window in-process for the GUI tests: start() builds a fresh form on a fake locale,
// then helpers send it mouse, key, clipboard and locale events and read back the focus and ring
// colours. The swatch table is the expected data that tests and rings() walk. start() must run
// before the other helpers, because they use the form it creates. URL handlers, clipboard and
// application events belong to the whole process, so their effects reach past one form.
const QColor kBlack(0, 0, 0), kBrown(128, 64, 0), kRed(255, 0, 0), kOrange(255, 128, 0),
    kYellow(255, 255, 0), kGreen(0, 255, 0), kBlue(0, 255, 255),
    kPurple(128, 0, 128), kGrey /* the desktop's */, kWhite(255, 255, 255), kGold(255, 223, 1),
    kSilver(192, 192, 192);
}

// Must stay below the colours, which are initialised first only because they come first in this
// file. In the third column the number is a power of ten up to 7 (2 means × 100), but 10 and 100
// are divisors. Tolerance rows carry 0 and are told apart by their text. kGrey is an invalid
// QColor, so grey rows hold no colour to compare with.
const QList<SwatchRow> kSwatchRows{
    {"firstblack", 0, 0, "", kBlack, "سیاه: 0"},
    {"firstbrown", 0, 1, "", kBrown, "قهوه‌ای: 1"},
    {"firstred", 0, 2, "", kRed, "قرمز: 2"},
    {"firstorange", 0, 3, "", kOrange, "نارنجی: 3"},
    {"firstyellow", 0, 4, "", kYellow, "زرد: 4"},
    {"firstgreen", 0, 5, "", kGreen, "سبز: 5"},
    {"firstblue", 0, 6, "", kBlue, "آبی: 6"},
    {"firstpurple", 0, 7, "", kPurple, "بنفش: 7"},
    {"firstgrey", 0, 8, "", kGrey, "خاکستری: 8"},
    {"firstwhite", 0, 9, "", kWhite, "سفید: 9"},
    {"secondblack", 1, 0, "", kBlack, "سیاه: 0"},
    {"secondbrown", 1, 1, "", kBrown, "قهوه‌ای: 1"},
    {"secondred", 1, 2, "", kRed, "قرمز: 2"},
    {"secondorange", 1, 3, "", kOrange, "نارنجی: 3"},
    {"secondyellow", 1, 4, "", kYellow, "زرد: 4"},
    {"secondgreen", 1, 5, "", kGreen, "سبز: 5"},
    {"secondblue", 1, 6, "", kBlue, "آبی: 6"},
    {"secondpurple", 1, 7, "", kPurple, "بنفش: 7"},
    {"secondgrey", 1, 8, "", kGrey, "خاکستری: 8"},
    {"secondwhite", 1, 9, "", kWhite, "سفید: 9"},
    {"thirdblack", 2, 0, "", kBlack, "سیاه: × 1"},
    {"thirdbrown", 2, 1, "", kBrown, "قهوه‌ای: × 10"},
    {"thirdred", 2, 2, "", kRed, "قرمز: × 100"},
    {"thirdorange", 2, 3, "", kOrange, "نارنجی: × 1000"},
    {"thirdyellow", 2, 4, "", kYellow, "زرد: × 10000"},
    {"thirdgreen", 2, 5, "", kGreen, "سبز: × 100000"},
    {"thirdblue", 2, 6, "", kBlue, "آبی: × 1000000"},
    {"thirdpurple", 2, 7, "", kPurple, "بنفش: × 10000000"},
    {"thirdgold", 2, 10, "", kGold, "طلایی: ÷ 10"},
    {"thirdsilver", 2, 100, "", kSilver, "نقره‌ای: ÷ 100"},
    {"tolerancebrown", 3, 0, "1%", kBrown, "قهوه‌ای: 1%"},
    {"tolerancered", 3, 0, "2%", kRed, "قرمز: 2%"},
    {"tolerancegold", 3, 0, "5%", kGold, "طلایی: 5%"},
    {"tolerancesilver", 3, 0, "10%", kSilver, "نقره‌ای: 10%"},
};

const SwatchRow& swatchRow(const QString& name) {
    for (const SwatchRow& row : kSwatchRows)
        if (name == QLatin1String(row.name)) return row;
    // qFatal ends the process, so a misspelt name never reaches the missing return.
    qFatal("no swatch %s", qPrintable(name));
}

std::optional<std::u16string> FakeLocale::symbol(ohmara::LocaleSymbol which) {
    return which == ohmara::LocaleSymbol::Decimal ? std::optional(decimal)
                                                  : std::optional(thousand);
}

// Handlers are process-wide and a new one replaces the old, so keep one catcher alive at a time.
UrlCatcher::UrlCatcher() {
    QDesktopServices::setUrlHandler("https", this, "open");
    QDesktopServices::setUrlHandler("http", this, "open");
}

UrlCatcher::~UrlCatcher() {
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
}

// QTipLabel is private to Qt, so it is found by class name; it derives from QLabel, which makes
// the cast valid.
QLabel* shownTooltip() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) return static_cast<QLabel*>(w);
    return nullptr;
}

void FormFixture::start() {
    // As the program starts.
    static const bool prepared = [] {
        ohmara::prepareWindowProcess(*QCoreApplication::instance());
        return true;
    }();
    (void)prepared;
    if (!watch) watch.emplace(locale);
    // Undoes a decimal sign changed by an earlier test, before the settings are read and the form
    // is built from them.
    locale.decimal = u".";
    ohmara::GetFormatSettingsUTF8();
    form = std::make_unique<ohmara::TForm1>();
}

void FormFixture::changeDecimal(std::u16string_view text) {
    changeSeparators(text, locale.thousand);
}

void FormFixture::changeSeparators(std::u16string_view decimal, std::u16string_view thousand) {
    locale.decimal.assign(decimal);
    locale.thousand.assign(thousand);
    // sendEvent delivers before it returns, so callers can check the result at once.
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
}

bool FormFixture::showActive() {
    form->show();
    form->activateWindow();
    return QTest::qWaitForWindowActive(form.get());
}

QString FormFixture::focused() const {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

void FormFixture::press(const QString& name, Qt::MouseButton button) {
    QWidget* w = widget(name);
    QTest::mousePress(w, button, {}, w->rect().center());
    QTest::mouseRelease(w, button, {}, w->rect().center());
}

void FormFixture::key(int k, Qt::KeyboardModifiers mods) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : form.get(), static_cast<Qt::Key>(k), mods);
}

// The target is looked up once, so the whole text goes to it even if focus moves midway.
void FormFixture::type(const QString& text) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClicks(target ? target : form.get(), text);
}

// Looks up the focus again for each character and sends the character itself as text. keyClicks
// goes through Latin-1, which a Persian digit would not survive.
void FormFixture::typeKeys(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        const int k = c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, target ? target : form.get(), static_cast<Qt::Key>(k),
                            QString(c), Qt::NoModifier);
    }
}

void FormFixture::paste(const QString& text, const QKeySequence& keys) {
    QGuiApplication::clipboard()->setText(text);
    QWidget* target = QApplication::focusWidget();
    QTest::keySequence(target ? target : form.get(), keys);
}

// Names the swatches whose fill equals their ring's, first ring to tolerance. Comparing widgets,
// not table colours, lets grey match too. A ring with no match adds nothing, so the list can be
// shorter than four.
QStringList FormFixture::rings() const {
    QStringList names;
    const char* shapes[] = {"Shape2", "Shape3", "Shape4", "Shape5"};
    for (int ring = 0; ring < 4; ++ring) {
        for (const SwatchRow& row : kSwatchRows)
            if (row.ring == ring && shape(row.name)->fill() == shape(shapes[ring])->fill())
                names << row.name;
    }
    return names;
}
