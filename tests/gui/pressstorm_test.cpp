// SPDX-License-Identifier: MIT
// 100,000 random presses on random swatches with random mouse buttons; after
// each one the codes, the read-outs and the rings must agree with the last
// pick in every ring. The seed is printed; OHMARA_STORM_SEED replays another.
#include "formfixture.h"

#include "core/convert.h"

#include <array>
#include <random>

using namespace ohmara;

// Keeps a small model beside the window: the three codes, the tolerance text and the four ring
// fills. Each press updates the one model entry that its swatch's ring names, and then the whole
// window is compared with the model, so a press that disturbs another ring fails at once. Failures
// use QFAIL with the press number and swatch name, which together with the printed seed locate the
// sequence.
class PressStormTest : public QObject, FormFixture {
    Q_OBJECT

  private slots:
    void everyPressKeepsTheWindowConsistent() {
        start();
        QList<TShape*> shapes;
        for (const SwatchRow& s : kSwatchRows) shapes << shape(s.name);
        const std::array<TShape*, 4> rings{shape("Shape2"), shape("Shape3"), shape("Shape4"),
                                           shape("Shape5")};
        auto* value = widget<QLabel>("lbResistance");
        auto* toleranceLabel = widget<QLabel>("Label21");

        // The start state: brown, black, red, gold.
        std::array<std::int32_t, 3> codes{1, 0, 2};
        // The first fills are copied from the rings themselves, so this test does not judge the
        // opening colours, only that they stay until picked over.
        std::array<ShapeFill, 4> fills;
        for (size_t r = 0; r < 4; ++r) fills[r] = rings[r]->fill();
        QString toleranceText = "5%";

        bool ok = false;
        // An unset variable gives an empty string, which does not parse, so ok is false and the
        // fixed seed is used.
        const quint64 env = qEnvironmentVariable("OHMARA_STORM_SEED").toULongLong(&ok);
        const quint64 seed = ok ? env : 20261215;
        qInfo("press storm seed: %llu", seed);
        std::mt19937_64 rng(seed);
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};

        for (int i = 0; i < 100000; ++i) {
            const auto k = static_cast<qsizetype>(rng() % static_cast<quint64>(kSwatchRows.size()));
            const SwatchRow& s = kSwatchRows[k];
            TShape* pressed = shapes[k];
            QTest::mousePress(pressed, buttons[rng() % 3], {},
                              QPoint(static_cast<int>(rng() % 30), static_cast<int>(rng() % 30)));
            if (s.ring < 3)
                codes[static_cast<size_t>(s.ring)] = s.code;
            else
                toleranceText = s.tolerance;
            fills[static_cast<size_t>(s.ring)] = pressed->fill();

            const std::array<std::int32_t, 3> actual{First, Second, Third};
            if (actual != codes)
                QFAIL(qPrintable(QStringLiteral("press %1 (%2): codes differ").arg(i).arg(s.name)));
            // The read-out is already on screen here; converting the model's codes afresh leaves
            // the expected text in Resistance.
            Convert(codes[0], codes[1], codes[2]);
            if (value->text() != QString::fromStdString(Resistance) + " OHM")
                QFAIL(qPrintable(QStringLiteral("press %1 (%2): read-out %3")
                                     .arg(i)
                                     .arg(s.name, value->text())));
            if (toleranceLabel->text() != toleranceText)
                QFAIL(qPrintable(QStringLiteral("press %1 (%2): tolerance %3")
                                     .arg(i)
                                     .arg(s.name, toleranceLabel->text())));
            // All four rings are compared, not just the pressed one.
            for (size_t r = 0; r < 4; ++r)
                if (rings[r]->fill() != fills[r])
                    QFAIL(qPrintable(
                        QStringLiteral("press %1 (%2): ring %3").arg(i).arg(s.name).arg(r + 1)));
        }
    }
};

QTEST_MAIN(PressStormTest)
#include "pressstorm_test.moc"
