// SPDX-License-Identifier: MIT
// At a device pixel ratio of 2 (CTest sets QT_SCALE_FACTOR=2) the window
// renders at twice the size with the same layout, and the logo is drawn
// from the full picture.
#include "formfixture.h"

#include <QImageReader>

class HiDpiTest : public QObject, FormFixture {
    Q_OBJECT

  private slots:
    void init() { start(); }
    void cleanup() { form.reset(); }

    void rendersAtTwiceTheSize() {
        QTest::mousePress(widget("firstgreen"), Qt::LeftButton);
        QTest::mousePress(widget("thirdsilver"), Qt::LeftButton);
        const QImage shot = form->grab().toImage();
        QCOMPARE(shot.devicePixelRatio(), 2.0);
        QCOMPARE(shot.size(), QSize(1240, 1158));
        const auto at = [&shot](int x, int y) { return shot.pixelColor(2 * x, 2 * y); };
        QCOMPARE(at(105, 60), QColor(0, 255, 0));     // ring 1, green
        QCOMPARE(at(160, 60), QColor(0, 0, 0));       // ring 2, black
        QCOMPARE(at(215, 60), QColor(192, 192, 192)); // ring 3, silver
        QCOMPARE(at(310, 60), QColor(255, 223, 1));   // ring 4, gold
        QCOMPARE(at(260, 60), QColor(128, 128, 0));   // the body
        // The outline stays one layout pixel: two device pixels.
        QCOMPARE(shot.pixelColor(180, 120), QColor(0, 0, 0));
        QCOMPARE(shot.pixelColor(181, 120), QColor(0, 0, 0));
        QCOMPARE(shot.pixelColor(182, 120), QColor(0, 255, 0));
    }

    void logoComesFromTheFullPicture() {
        const QImage shot = form->grab().toImage();
        const QRect box = widget("Image1")->geometry();
        const QImage logo = shot.copy(QRect(box.topLeft() * 2, box.size() * 2));

        QImageReader reader(":/logo.jpg");
        QCOMPARE(reader.size(), QSize(600, 600));
        reader.setScaledSize(QSize(308, 308));
        reader.setQuality(100);
        const QImage sharp = reader.read().convertToFormat(logo.format());
        const QImage blownUp =
            sharp.scaled(154, 154, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .scaled(308, 308, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

        // Summed difference against the picture decoded at 308 pixels, and
        // against one made at 154 and enlarged.
        auto distance = [&logo](const QImage& other) {
            qint64 sum = 0;
            for (int y = 0; y < logo.height(); ++y)
                for (int x = 0; x < logo.width(); ++x) {
                    const QColor a = logo.pixelColor(x, y), b = other.pixelColor(x, y);
                    sum += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) +
                           qAbs(a.blue() - b.blue());
                }
            return sum;
        };
        QCOMPARE(logo.size(), QSize(308, 308));
        QVERIFY2(
            distance(sharp) * 4 < distance(blownUp),
            qPrintable(QStringLiteral("%1 vs %2").arg(distance(sharp)).arg(distance(blownUp))));
    }
};

QTEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"
