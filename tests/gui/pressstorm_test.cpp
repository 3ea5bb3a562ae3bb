// 100,000 random presses on random swatches with random mouse buttons; after
// each one the codes, the read-outs and the rings must agree with the last
// pick in every ring. The seed is printed; OHMARA_STORM_SEED replays another.
#include "main/convert.h"
#include "main/tform1.h"
#include "main/tshape.h"
#include "ohmara/platform.h"

#include <QLabel>
#include <QtTest>

#include <array>
#include <random>

using namespace ohmara;

namespace {

class PointLocale : public LocaleLookup {
  public:
    std::optional<std::u16string> symbol(LocaleSymbol which) override {
        return which == LocaleSymbol::Decimal ? u"." : u",";
    }
};

struct Swatch {
    QString name;
    int ring; // 0-2 value rings, 3 tolerance
    std::int32_t code;
    QString tolerance;
};

QList<Swatch> allSwatches() {
    const QStringList digits{"black", "brown", "red",    "orange", "yellow",
                             "green", "blue",  "purple", "grey",   "white"};
    QList<Swatch> all;
    for (int i = 0; i < 10; ++i) {
        all.append({"first" + digits[i], 0, i, {}});
        all.append({"second" + digits[i], 1, i, {}});
        if (i < 8) all.append({"third" + digits[i], 2, i, {}});
    }
    all.append({"thirdgold", 2, 10, {}});
    all.append({"thirdsilver", 2, 100, {}});
    all.append({"tolerancebrown", 3, 0, "1%"});
    all.append({"tolerancered", 3, 0, "2%"});
    all.append({"tolerancegold", 3, 0, "5%"});
    all.append({"tolerancesilver", 3, 0, "10%"});
    return all;
}

} // namespace

class PressStormTest : public QObject {
    Q_OBJECT

  private slots:
    void everyPressKeepsTheWindowConsistent() {
        PointLocale locale;
        Platform platform(locale);
        TForm1 form;

        const QList<Swatch> swatches = allSwatches();
        QCOMPARE(swatches.size(), 34);
        QList<TShape*> shapes;
        for (const Swatch& s : swatches) shapes << form.findChild<TShape*>(s.name);
        const std::array<TShape*, 4> rings{
            form.findChild<TShape*>("Shape2"), form.findChild<TShape*>("Shape3"),
            form.findChild<TShape*>("Shape4"), form.findChild<TShape*>("Shape5")};
        auto* value = form.findChild<QLabel*>("lbResistance");
        auto* tolerance = form.findChild<QLabel*>("Label21");

        // The start state: brown, black, red, gold.
        std::array<std::int32_t, 3> codes{1, 0, 2};
        std::array<ShapeFill, 4> fills;
        for (int r = 0; r < 4; ++r)
            fills[static_cast<size_t>(r)] = rings[static_cast<size_t>(r)]->fill();
        QString toleranceText = "5%";

        bool ok = false;
        const quint64 env = qEnvironmentVariable("OHMARA_STORM_SEED").toULongLong(&ok);
        const quint64 seed = ok ? env : 20261215;
        qInfo("press storm seed: %llu", seed);
        std::mt19937_64 rng(seed);
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};

        for (int i = 0; i < 100000; ++i) {
            const auto k = static_cast<qsizetype>(rng() % static_cast<quint64>(swatches.size()));
            const Swatch& s = swatches[k];
            TShape* shape = shapes[k];
            QTest::mousePress(shape, buttons[rng() % 3], {},
                              QPoint(static_cast<int>(rng() % 30), static_cast<int>(rng() % 30)));
            if (s.ring < 3)
                codes[static_cast<size_t>(s.ring)] = s.code;
            else
                toleranceText = s.tolerance;
            fills[static_cast<size_t>(s.ring)] = shape->fill();

            const std::array<std::int32_t, 3> actual{First, Second, Third};
            if (actual != codes)
                QFAIL(qPrintable(QStringLiteral("press %1 (%2): codes differ").arg(i).arg(s.name)));
            Convert(codes[0], codes[1], codes[2]);
            if (value->text() != QString::fromStdString(Resistance) + " OHM")
                QFAIL(qPrintable(QStringLiteral("press %1 (%2): read-out %3")
                                     .arg(i)
                                     .arg(s.name, value->text())));
            if (tolerance->text() != toleranceText)
                QFAIL(qPrintable(QStringLiteral("press %1 (%2): tolerance %3")
                                     .arg(i)
                                     .arg(s.name, tolerance->text())));
            for (size_t r = 0; r < 4; ++r)
                if (rings[r]->fill() != fills[r])
                    QFAIL(qPrintable(
                        QStringLiteral("press %1 (%2): ring %3").arg(i).arg(s.name).arg(r + 1)));
        }
    }
};

QTEST_MAIN(PressStormTest)
#include "pressstorm_test.moc"
