// SPDX-License-Identifier: MIT
// What a screen reader finds: every swatch named by its ring and meaning and
// saying whether it is its column's choice, the rings following their
// colour, the read-outs named from the value, one change event per change,
// and the link and logo doing what a click does.
#include "formfixture.h"

#include "core/convert.h"
#include "window/buildsettings.h"
#include "window/desktop.h"

#include <QAccessible>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace ohmara;

namespace {

// The read-outs whose new name the window announced, in order.
QList<QWidget*> g_announced;

void record(QWidget* control, Announced what) {
    if (what == Announced::Name) g_announced.append(control);
}

int nameChanges(QWidget* control) { return static_cast<int>(g_announced.count(control)); }

// Every node below the window, by object name.
void walk(QAccessibleInterface* node, QHash<QString, QAccessibleInterface*>& out) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child) continue;
        if (child->object()) out.insert(child->object()->objectName(), child);
        walk(child, out);
    }
}

const QString kRingNames[] = {"حلقهٔ اول (رقم اول)", "حلقهٔ دوم (رقم دوم)", "حلقهٔ سوم (ضریب)",
                              "حلقهٔ چهارم (تلرانس)"};

} // namespace

class AccessibilityTest : public QObject, FormFixture {
    Q_OBJECT

    QHash<QString, QAccessibleInterface*> tree() {
        QHash<QString, QAccessibleInterface*> nodes;
        walk(QAccessible::queryAccessibleInterface(form.get()), nodes);
        return nodes;
    }
    QString name(const char* object) {
        QAccessibleInterface* node = tree().value(object);
        return node ? node->text(QAccessible::Name) : QStringLiteral("(not in the tree)");
    }

  private slots:
    // As with a live accessibility bus (a screen reader running, or
    // QT_LINUX_ACCESSIBILITY_ALWAYS_ON): Qt then builds a widget's interface
    // at the first change the widget announces, often while the form is
    // still being set up, and keeps it. Without this nothing asks before
    // the test does.
    void initTestCase() {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QVERIFY(QAccessible::isActive());
    }
    void init() {
        start();
        SetAnnouncementObserver(record);
        g_announced.clear();
    }
    void cleanup() {
        SetAnnouncementObserver(nullptr);
        form.reset();
    }

    // First, so that its window is the first this process builds: later
    // ones would find the factory installed by an earlier window.
    void firstWindowIsAWindowWithALink() {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
        QCOMPARE(window->role(), QAccessible::Window);
        QAccessibleInterface* link = tree().value("StaticText1");
        QVERIFY(link);
        QCOMPARE(link->role(), QAccessible::Link);
        QVERIFY(link->state().linked);
        QVERIFY(link->actionInterface());
        UrlCatcher catcher;
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QString::fromUtf8(kMakerUrl))});
    }

    void swatchesAreNamedByRingAndMeaning_data() {
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("meaning");
        QTest::addColumn<bool>("chosen");
        const QStringList start{"firstbrown", "secondblack", "thirdred", "tolerancegold"};
        for (const SwatchRow& row : kSwatchRows)
            QTest::newRow(row.name)
                << QString(row.name) << kRingNames[row.ring] + "، " + QString::fromUtf8(row.meaning)
                << QString::fromUtf8(row.meaning) << start.contains(row.name);
    }
    void swatchesAreNamedByRingAndMeaning() {
        QFETCH(QString, swatch);
        QFETCH(QString, name);
        QFETCH(QString, meaning);
        QFETCH(bool, chosen);
        QAccessibleInterface* node = tree().value(swatch);
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Name), name);
        // The meaning alone, in plain text: a reader speaks a description
        // that differs from the name.
        QCOMPARE(node->text(QAccessible::Description), meaning);
        QCOMPARE(node->role(), QAccessible::RadioButton);
        QVERIFY(node->state().checkable);
        QCOMPARE(bool(node->state().checked), chosen);
        QVERIFY(node->actionInterface());
        QVERIFY(node->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }

    void eachColumnSaysWhichColourItHasChosen() {
        auto nodes = tree();
        press("secondred");
        QVERIFY(nodes.value("secondred")->state().checked);
        QVERIFY(!nodes.value("secondblack")->state().checked);
        QVERIFY(nodes.value("firstbrown")->state().checked); // other columns keep theirs
        type("9");
        QVERIFY(nodes.value("firstwhite")->state().checked);
        QVERIFY(!nodes.value("firstbrown")->state().checked);
    }

    void ringsFollowTheirColour() {
        QCOMPARE(name("Shape2"), kRingNames[0] + "، قهوه‌ای: 1");
        QCOMPARE(name("Shape3"), kRingNames[1] + "، سیاه: 0");
        QCOMPARE(name("Shape4"), kRingNames[2] + "، قرمز: × 100");
        QCOMPARE(name("Shape5"), kRingNames[3] + "، طلایی: 5%");
        QCOMPARE(tree().value("Shape4")->role(), QAccessible::Graphic);
        press("thirdsilver");
        press("tolerancered");
        QCOMPARE(name("Shape4"), kRingNames[2] + "، نقره‌ای: ÷ 100");
        QCOMPARE(name("Shape5"), kRingNames[3] + "، قرمز: 2%");
        QCOMPARE(name("Shape1"), QStringLiteral("بدنهٔ مقاومت"));
        for (const char* ring : {"Shape2", "Shape3", "Shape4", "Shape5"})
            QCOMPARE(tree().value(ring)->text(QAccessible::Description), name(ring));
    }

    // Qt offers a control's tooltip as its description when it has none,
    // and the tooltips are markup: a voice would read "less-than div".
    // Descriptions are read as they are, so they carry no direction marks
    // either. Through the states that change texts: the start, picks, a
    // typed value, a refusal.
    void noTextIsMarkupNorDescriptionMarked() {
        const auto check = [this](const char* when) {
            QList<QAccessibleInterface*> nodes{QAccessible::queryAccessibleInterface(form.get())};
            for (qsizetype i = 0; i < nodes.size(); ++i)
                for (int c = 0; c < nodes[i]->childCount(); ++c)
                    if (QAccessibleInterface* child = nodes[i]->child(c)) nodes.append(child);
            QVERIFY(nodes.size() > 40);
            for (QAccessibleInterface* node : nodes) {
                const QString object = node->object() ? node->object()->objectName() : "?";
                const QString name = node->text(QAccessible::Name);
                const QString description = node->text(QAccessible::Description);
                QVERIFY2(!name.contains('<'),
                         qPrintable(QString("%1: %2 name %3").arg(when, object, name)));
                QVERIFY2(
                    !description.contains('<') && !description.contains(QChar(0x200E)) &&
                        !description.contains(QChar(0x200F)),
                    qPrintable(QString("%1: %2 description %3").arg(when, object, description)));
            }
        };
        check("at the start");
        press("thirdgold");
        press("tolerancesilver");
        check("after picks");
        type("4k7");
        check("while typing");
        key(Qt::Key_Return);
        paste(QStringLiteral("banana"));
        check("after a refusal");
    }

    // A comma locale shows ",47 OHM"; a voice must still hear a number.
    void readoutsAreNamedFromTheValue() {
        changeDecimal(u",");
        QCOMPARE(name("lbResistance"), QStringLiteral("مقدار مقاومت: 1 کیلو اُهم"));
        type("0,47");
        key(Qt::Key_Return);
        QCOMPARE(readout(), QStringLiteral(",47 OHM"));
        QCOMPARE(name("lbResistance"), QStringLiteral("مقدار مقاومت: 0.47 اُهم"));
        type("47"); // 47 ohms; the press below ends the typed value
        press("thirdorange");
        QCOMPARE(readout(), QStringLiteral("47 k OHM"));
        QCOMPARE(name("lbResistance"), QStringLiteral("مقدار مقاومت: 47 کیلو اُهم"));
        press("firstblack");
        press("secondblack");
        QCOMPARE(readout(), QStringLiteral(" OHM"));
        QCOMPARE(name("lbResistance"), QStringLiteral("مقدار مقاومت: 0 اُهم"));
        QCOMPARE(name("Label21"), QStringLiteral("تلرانس: \u200E±5%"));
        press("tolerancesilver");
        QCOMPARE(name("Label21"), QStringLiteral("تلرانس: \u200E±10%"));
    }

    // The drawn ± is two labels, "+" and "_"; the tolerance's name says it.
    void plusMinusHalvesAreNotRead() {
        auto nodes = tree();
        QVERIFY(!nodes.contains("Label19"));
        QVERIFY(!nodes.contains("Label20"));
        QVERIFY(nodes.contains("Label21"));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
        QAccessibleInterface* tolerance = nodes.value("Label21");
        QCOMPARE(window->child(window->indexOfChild(tolerance))->object(), widget("Label21"));
    }

    void eachChangeIsAnnouncedOnce() {
        press("secondpurple");
        QCOMPARE(nameChanges(widget("lbResistance")), 1);
        QCOMPARE(nameChanges(widget("Label21")), 0);
        press("tolerancesilver");
        QCOMPARE(nameChanges(widget("Label21")), 1);
        QCOMPARE(nameChanges(widget("lbResistance")), 1);
        g_announced.clear();
        type("4k7"); // "k" sets two rings at once
        QCOMPARE(readout(), QStringLiteral("4.7 k OHM"));
        QCOMPARE(nameChanges(widget("lbResistance")), 3);
    }

    void pressActionPicksTheSwatch() {
        QAccessibleInterface* node = tree().value("thirdgold");
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(Third, 10);
        QCOMPARE(readout(), QStringLiteral("1 OHM"));
    }

    void linkAndLogoOpenTheSite() {
        auto nodes = tree();
        QAccessibleInterface* link = nodes.value("StaticText1");
        QAccessibleInterface* logo = nodes.value("Image1");
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(logo->role(), QAccessible::Button);
        QVERIFY(link->text(QAccessible::Name).contains("example.com"));
        QCOMPARE(logo->text(QAccessible::Name),
                 QStringLiteral("لوگوی سازنده؛ وب‌سایت سازنده را "
                                "باز می‌کند"));
        UrlCatcher catcher;
        for (QAccessibleInterface* node : {link, logo}) {
            QVERIFY(node->actionInterface());
            node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        const QUrl site(QString::fromUtf8(kMakerUrl));
        QCOMPARE(catcher.urls, (QList<QUrl>{site, site}));
        QCOMPARE(name("Button1"), QStringLiteral("خروج"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
