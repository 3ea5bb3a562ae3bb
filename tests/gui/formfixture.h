// SPDX-License-Identifier: MIT
// What every window test shares: the swatches as the user sees them, a
// locale that answers as the test says, a catcher for the addresses handed
// to the desktop, and a window to find widgets in by name.
#pragma once

#include "ohmara/localewatch.h"
#include "window/tform1.h"
#include "window/tshape.h"

#include <QLabel>
#include <QUrl>
#include <QtTest>

#include <memory>
#include <optional>

// One swatch, written out by hand: this table is the oracle for the core's
// colour table, so it must not be derived from it.
struct SwatchRow {
    const char* name;
    int ring;              // 0-2 for the value rings, 3 for the tolerance
    int code;              // band code in rings 1-3
    const char* tolerance; // ring 4's text
    QColor colour;         // invalid for the desktop's button shadow (grey)
    const char* meaning;   // tooltip and screen-reader text
};

// Column by column, each from top to bottom, as the window stands.
extern const QList<SwatchRow> kSwatchRows;
const SwatchRow& swatchRow(const QString& name);

// Answers the locale questions as a test wants, never as the host is set up.
class FakeLocale : public ohmara::LocaleLookup {
  public:
    std::u16string decimal = u".";
    std::u16string thousand = u",";
    std::optional<std::u16string> symbol(ohmara::LocaleSymbol which) override;
};

// Receives the web addresses handed to the desktop, in place of a browser,
// while it lives.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    UrlCatcher();
    ~UrlCatcher() override;
    QList<QUrl> urls;
    Q_INVOKABLE void open(const QUrl& url) { urls << url; }
};

// The tooltip on screen, if any.
QLabel* shownTooltip();

class FormFixture {
  public:
    FakeLocale locale;
    std::optional<ohmara::LocaleSettingsWatch> watch;
    std::unique_ptr<ohmara::TForm1> form;

    // A new window, with "." as the decimal symbol.
    void start();
    // Sets the decimal symbol and tells the application the locale changed.
    void changeDecimal(std::u16string_view text);
    // The same for both symbols, as the locale gives them.
    void changeSeparators(std::u16string_view decimal, std::u16string_view thousand);

    // Shows the window and waits until it has the keyboard.
    bool showActive();

    template <typename T = QWidget> T* widget(const QString& name) const {
        T* w = form->findChild<T*>(name);
        if (!w) qFatal("no widget %s", qPrintable(name));
        return w;
    }
    ohmara::TShape* shape(const QString& name) const { return widget<ohmara::TShape>(name); }
    QString readout() const { return widget<QLabel>("lbResistance")->text(); }
    QString tolerance() const { return widget<QLabel>("Label21")->text(); }
    QString focused() const;
    void press(const QString& name, Qt::MouseButton button = Qt::LeftButton);
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void type(const QString& text);
    // Each character as a key that types it, as a keyboard layout would,
    // Persian letters and digits included.
    void typeKeys(const QString& text);
    void paste(const QString& text, const QKeySequence& keys = QKeySequence(Qt::CTRL | Qt::Key_V));
    // The swatch whose colour each ring has, ring 1 first.
    QStringList rings() const;
};
