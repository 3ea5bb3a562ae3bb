// SPDX-License-Identifier: MIT
// The desktop's locale reaches the formatter. CTest runs this with LC_ALL
// set to a Persian locale, whose decimal symbol is U+066B.
#include "format/formatfloat.h"
#include "ohmara/localewatch.h"

#include <QtTest>

class QtLocaleTest : public QObject {
    Q_OBJECT
  private slots:
    void persianLocaleWritesAComma() {
        QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral("\u066B"));
        ohmara::QtLocaleLookup lookup;
        ohmara::LocaleSettingsWatch watch(lookup);
        QCOMPARE(ohmara::DefaultFormatSettings.DecimalSeparator, ',');
        QCOMPARE(ohmara::DefaultFormatSettings.ThousandSeparator, '\'');
        QCOMPARE(ohmara::FormatFloat("#.#", 4.7), std::string("4,7"));
    }
};

QTEST_GUILESS_MAIN(QtLocaleTest)
#include "qtlocale_test.moc"
