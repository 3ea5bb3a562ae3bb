// What the newer window tests share: a locale that answers as the test
// says, and a window to find widgets in by name.
#pragma once

#include "main/tform1.h"
#include "main/tshape.h"
#include "ohmara/platform.h"

#include <QLabel>
#include <QtTest>

#include <memory>
#include <optional>

class FakeLocale : public ohmara::LocaleLookup {
  public:
    std::u16string decimal = u".";
    std::optional<std::u16string> symbol(ohmara::LocaleSymbol which) override {
        return which == ohmara::LocaleSymbol::Decimal ? std::optional(decimal)
                                                      : std::optional(std::u16string(u","));
    }
};

class FormFixture {
  public:
    FakeLocale locale;
    std::optional<ohmara::Platform> platform;
    std::unique_ptr<ohmara::TForm1> form;

    void start() {
        if (!platform) platform.emplace(locale);
        setDecimal(u".");
        ohmara::GetFormatSettingsUTF8();
        form = std::make_unique<ohmara::TForm1>();
    }
    // Out of line: GCC 12 warns wrongly (-Wrestrict) on this assignment
    // when it is inlined into a test.
    Q_NEVER_INLINE void setDecimal(std::u16string_view text) { locale.decimal.assign(text); }

    // Shows the window and waits until it has the keyboard.
    bool showActive() {
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }

    template <typename T = QWidget> T* widget(const QString& name) const {
        T* w = form->findChild<T*>(name);
        if (!w) qFatal("no widget %s", qPrintable(name));
        return w;
    }
    ohmara::TShape* shape(const QString& name) const { return widget<ohmara::TShape>(name); }
    QString readout() const { return widget<QLabel>("lbResistance")->text(); }
    QString tolerance() const { return widget<QLabel>("Label21")->text(); }
    QString focused() const {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : form.get(), static_cast<Qt::Key>(k), mods);
    }
    void type(const QString& text) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClicks(target ? target : form.get(), text);
    }
};
