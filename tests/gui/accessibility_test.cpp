// What a screen reader sees: the accessibility tree names every swatch and
// ring by colour and meaning, and the read-outs report their new text.
#include "formfixture.h"

#include "main/convert.h"
#include "main/desktop.h"

#include <QAccessible>

using namespace ohmara;

namespace {

// What the window announced, in order.
QList<QWidget*> g_announced;

void record(QWidget* control) { g_announced.append(control); }

// Every node below the window, by object name.
void walk(QAccessibleInterface* node, QHash<QString, QAccessibleInterface*>& out) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child) continue;
        if (child->object()) out.insert(child->object()->objectName(), child);
        walk(child, out);
    }
}

} // namespace

class AccessibilityTest : public QObject, FormFixture {
    Q_OBJECT

    QHash<QString, QAccessibleInterface*> tree() {
        QHash<QString, QAccessibleInterface*> nodes;
        walk(QAccessible::queryAccessibleInterface(form.get()), nodes);
        return nodes;
    }

  private slots:
    void initTestCase() {
        // Without a screen reader running, Qt drops accessibility events
        // before anyone sees them; record them where the window sends them.
        SetAnnouncer(record);
    }
    void init() {
        start();
        g_announced.clear();
    }
    void cleanup() { form.reset(); }

    void swatchesAreNamedByColourAndMeaning_data() {
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QString>("name");
        for (const SwatchRow& row : kSwatchRows)
            QTest::newRow(row.name) << QString(row.name) << QString::fromUtf8(row.meaning);
    }
    void swatchesAreNamedByColourAndMeaning() {
        QFETCH(QString, swatch);
        QFETCH(QString, name);
        QAccessibleInterface* node = tree().value(swatch);
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Name), name);
        QCOMPARE(node->role(), QAccessible::Button);
        QCOMPARE(shape(swatch)->toolTip(), name);
        QVERIFY(node->actionInterface());
        QVERIFY(node->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }

    void ringsFollowTheirColour() {
        auto nodes = tree();
        QCOMPARE(nodes.value("Shape2")->text(QAccessible::Name),
                 QStringLiteral("حلقه 1، قهوه‌ای: 1"));
        QCOMPARE(nodes.value("Shape3")->text(QAccessible::Name), QStringLiteral("حلقه 2، سیاه: 0"));
        QCOMPARE(nodes.value("Shape4")->text(QAccessible::Name),
                 QStringLiteral("حلقه 3، قرمز: × 100"));
        QCOMPARE(nodes.value("Shape5")->text(QAccessible::Name),
                 QStringLiteral("حلقه 4، طلایی: 5%"));
        QCOMPARE(nodes.value("Shape4")->role(), QAccessible::Graphic);

        QTest::mousePress(widget("thirdsilver"), Qt::LeftButton);
        QTest::mousePress(widget("tolerancered"), Qt::LeftButton);
        QCOMPARE(nodes.value("Shape4")->text(QAccessible::Name),
                 QStringLiteral("حلقه 3، نقره‌ای: ÷ 100"));
        QCOMPARE(nodes.value("Shape5")->text(QAccessible::Name),
                 QStringLiteral("حلقه 4، قرمز: 2%"));
        QCOMPARE(shape("Shape4")->toolTip(),
                 QStringLiteral("حلقه 3، نقره‌ای: ÷ 100"));
    }

    void readoutsReportTheirNewText() {
        auto nodes = tree();
        QCOMPARE(nodes.value("lbResistance")->text(QAccessible::Name),
                 QStringLiteral("مقدار مقاومت : 1 k OHM"));
        QTest::mousePress(widget("secondpurple"), Qt::LeftButton);
        QCOMPARE(nodes.value("lbResistance")->text(QAccessible::Name),
                 QStringLiteral("مقدار مقاومت : 1.7 k OHM"));
        QCOMPARE(g_announced, QList<QWidget*>{widget("lbResistance")});

        g_announced.clear();
        QTest::mousePress(widget("tolerancesilver"), Qt::LeftButton);
        QCOMPARE(nodes.value("Label21")->text(QAccessible::Name), QStringLiteral("تلرانس : 10%"));
        QCOMPARE(g_announced, QList<QWidget*>{widget("Label21")});

        g_announced.clear();
        QTest::keyClicks(form.get(), "472");
        QCOMPARE(g_announced.size(), 3);
        QCOMPARE(nodes.value("lbResistance")->text(QAccessible::Name),
                 QStringLiteral("مقدار مقاومت : 4.7 k OHM"));
    }

    void pressActionPicksTheSwatch() {
        QAccessibleInterface* node = tree().value("thirdgold");
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(Third, 10);
        QCOMPARE(readout(), QStringLiteral("1 OHM"));
    }

    void linkLogoAndExitHaveNames() {
        auto nodes = tree();
        QVERIFY(nodes.value("StaticText1")->text(QAccessible::Name).contains("example.com"));
        QVERIFY(!nodes.value("Image1")->text(QAccessible::Name).isEmpty());
        QCOMPARE(nodes.value("Button1")->text(QAccessible::Name), QStringLiteral("خروج"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
