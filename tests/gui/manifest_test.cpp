// SPDX-License-Identifier: MIT
// The Windows manifest carries exactly the identity, dependency, rights,
// supported systems and DPI setting the program ships with.
#include <QFile>
#include <QXmlStreamReader>
#include <QtTest>

// Parses the manifest once into two lookups keyed by element name, one for attributes and one for
// text, which the manifest tests then only read. QtTest runs initTestCase before the other slots
// and skips them if it fails, so they can rely on a complete parse. The last test reads the
// resource script instead and needs neither lookup.
class ManifestTest : public QObject {
    Q_OBJECT

    QMultiMap<QString, QXmlStreamAttributes> elements;
    // Text is filed under the element opened last; an end tag does not restore the parent's name.
    QMap<QString, QString> texts;

  private slots:
    void initTestCase() {
        QFile file(QStringLiteral(OHMARA_SOURCE_DIR "/resources/ohmara.manifest"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString current;
        // Malformed XML also ends this loop, so only the hasError check below tells a full read
        // from a broken one.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                current = xml.name().toString();
                elements.insert(current, xml.attributes());
            } else if (xml.isCharacters() && !xml.isWhitespace()) {
                // Appends because the reader may deliver one element's text in several pieces.
                texts[current] += xml.text().toString();
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }

    void identity() {
        const auto ids = elements.values("assemblyIdentity");
        QCOMPARE(ids.size(), 2);
        // Found by name, since QMultiMap returns values of one key latest first, not in document
        // order.
        const auto self = std::find_if(ids.begin(), ids.end(), [](const auto& a) {
            return a.value("name") == QLatin1String("CompanyName.ProductName.YourApp");
        });
        QVERIFY(self != ids.end());
        QCOMPARE(self->value("version"), QStringLiteral("1.0.0.0"));
        QCOMPARE(self->value("processorArchitecture"), QStringLiteral("*"));
        QCOMPARE(self->value("type"), QStringLiteral("win32"));
        QCOMPARE(texts.value("description"), QStringLiteral("Your application description here."));
    }

    void commonControlsSix() {
        // Without this flag a manifest lacking the dependency would pass, the loop having compared
        // nothing.
        bool found = false;
        for (const auto& a : elements.values("assemblyIdentity")) {
            if (a.value("name") == QLatin1String("Microsoft.Windows.Common-Controls")) {
                QCOMPARE(a.value("version"), QStringLiteral("6.0.0.0"));
                found = true;
            }
        }
        QVERIFY(found);
    }

    void runsAsInvoker() {
        const auto level = elements.values("requestedExecutionLevel");
        // QCOMPARE returns on failure, so level[0] is never reached on an empty list.
        QCOMPARE(level.size(), 1);
        QCOMPARE(level[0].value("level"), QStringLiteral("asInvoker"));
        QCOMPARE(level[0].value("uiAccess"), QStringLiteral("false"));
    }

    void supportsVistaToTen() {
        QStringList ids;
        for (const auto& a : elements.values("supportedOS")) ids << a.value("Id").toString();
        // Sorting both sides ignores document order, yet a missing, extra or repeated id still
        // fails.
        ids.sort();
        QStringList expected{"{e2011457-1546-43c5-a5fe-008deee3d3f0}",  // Vista
                             "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
                             "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
                             "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
                             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}; // 10
        expected.sort();
        QCOMPARE(ids, expected);
    }

    // The match is case-sensitive, and a missing element yields an empty string, which fails too.
    void notDpiAware() { QCOMPARE(texts.value("dpiAware"), QStringLiteral("False")); }

    void resourceScriptEmbedsIt() {
        QFile rc(QStringLiteral(OHMARA_SOURCE_DIR "/resources/ohmara.rc"));
        QVERIFY(rc.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(rc.readAll());
        // Literal matches: even changed spacing in the script fails here.
        QVERIFY(text.contains(QLatin1String("MAINICON ICON \"ohmara.ico\"")));
        QVERIFY(text.contains(QLatin1String("1 24 \"ohmara.manifest\"")));
    }
};

// Needs no display, as only a QCoreApplication is created.
QTEST_GUILESS_MAIN(ManifestTest)
#include "manifest_test.moc"
