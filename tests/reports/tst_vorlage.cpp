/*
 * Checks the report template format: TVorlageLeser reads a file or JSON into a TVorlage, and
 * TVorlageSchreiber turns it back into JSON bytes or a saved file. The round-trip tests read
 * golden files from the test data folder, write them again and compare either bytes with the
 * golden file or the re-read template with ==. The error tests catch EVeltarisError and check only
 * that its message starts with or contains an expected fragment, so wording around that fragment
 * may change without breaking them. Other tests cover defaults, paper sizes, folders, pipes or
 * devices in a template's place, and saves that fail.
 */
#include "uDateiHelfer.h"
#include "uErrors.h"
#include "uSchreibfehler.h"
#include "uVorlage.h"
#include "uVorlageLeser.h"
#include "uVorlageSchreiber.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {
// VELTARIS_TEST_DATA must expand to a string literal, because it is joined to "/reports/" by
// literal concatenation inside QStringLiteral.
QString Golden(const QString &aName) {
    return QStringLiteral(VELTARIS_TEST_DATA "/reports/") + aName;
}

// Gives an empty array when the file can't be opened; goldenRoundTrip checks for that, so a
// missing golden file fails there instead of being compared as empty content.
QByteArray Lesen(const QString &aDatei) {
    QFile datei(aDatei);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    return datei.readAll();
}
} // namespace

class TstVorlage : public QObject {
    Q_OBJECT

private slots:
    // Reading a golden file and writing it again gives the same bytes: nothing is lost,
    // defaults stay unwritten and the key order is stable.
    void goldenRoundTrip_data() {
        QTest::addColumn<QString>("datei");
        QTest::newRow("full template") << QStringLiteral("kursliste.rtn");
        QTest::newRow("new report") << QStringLiteral("neu.rtn");
        QTest::newRow("custom paper") << QStringLiteral("klein_custom.rtn");
    }
    void goldenRoundTrip() {
        QFETCH(QString, datei);
        const QByteArray golden = Lesen(Golden(datei));
        QVERIFY(!golden.isEmpty());
        const TVorlage vorlage = TVorlageLeser::Laden(Golden(datei));
        // Compared as QString rather than QByteArray so that a failure prints the differing JSON
        // as readable text.
        QCOMPARE(QString::fromUtf8(TVorlageSchreiber::AlsJson(vorlage)), QString::fromUtf8(golden));

        QTemporaryDir ordner;
        const QString kopie = ordner.filePath(QStringLiteral("kopie.rtn"));
        // Writing through Speichern as well tests the file path separately from AlsJson; both must
        // produce the golden bytes.
        TVorlageSchreiber::Speichern(vorlage, kopie);
        QCOMPARE(Lesen(kopie), golden);
        TVorlage wieder = TVorlageLeser::Laden(kopie);
        // Ordner is filled from where a template was loaded, so the copy read from the temporary
        // folder differs there; taking it from the original makes == compare only what the file
        // holds.
        wieder.Ordner = vorlage.Ordner;
        QVERIFY(wieder == vorlage);
    }

    void newReportHasTheDefaults() {
        const TVorlage neu = TVorlage::Neu();
        // A new template must serialise to exactly the bytes of neu.rtn, which ties TVorlage::Neu
        // and that golden file together: changing a default means changing the file.
        QCOMPARE(TVorlageSchreiber::AlsJson(neu), Lesen(Golden(QStringLiteral("neu.rtn"))));
        // A4 portrait: 210 mm wide, 297 mm high.
        QCOMPARE(neu.Seite.GroesseMm(), QSizeF(210, 297));
        QCOMPARE(neu.Seite.Raender, QMarginsF(10, 6.35, 5, 6.35));
        QCOMPARE(neu.Geraet, QStringLiteral("Screen"));
        QCOMPARE(neu.Band(TBandArt::Detail)->Hoehe, 13.229);
    }

    // The reader must map each key to the right member, not just write back what it read.
    void goldenFileContents() {
        const TVorlage v = TVorlageLeser::Laden(Golden(QStringLiteral("kursliste.rtn")));
        QCOMPARE(v.Pipeline, QStringLiteral("Kurssicht"));
        QCOMPARE(v.Geraet, QStringLiteral("PDF"));
        QVERIFY(v.Seite.Quer);
        // The file is landscape, so A4's 210 x 297 comes back swapped as 297 x 210.
        QCOMPARE(v.Seite.GroesseMm(), QSizeF(297, 210));
        QCOMPARE(v.Seite.Raender, QMarginsF(15, 10, 5, 6.35));
        // The page footer's height equals TBand::StandardHoehe.
        QCOMPARE(v.Band(TBandArt::Seitenfuss)->Hoehe, TBand::StandardHoehe);

        const TBand *detail = v.Band(TBandArt::Detail);
        QVERIFY(detail);
        QCOMPARE(detail->Bedingung.Feld, QStringLiteral("Warnung"));
        QCOMPARE(detail->Bedingung.Vergleich, TVergleich::Gleich);
        QCOMPARE(detail->Bedingung.Wert, QStringLiteral("ja"));
        const TElement &name = detail->Elemente.at(0);
        QCOMPARE(name.Art, TElementArt::Feld);
        QVERIFY(name.Wachsen && name.Umbruch && !name.Rahmen);
        QCOMPARE(QRectF(name.X, name.Y, name.Breite, name.Hoehe), QRectF(0, 0, 60, 5));
        const TElement &note = detail->Elemente.at(1);
        QCOMPARE(note.Schrift.Familie, QStringLiteral("DejaVu Serif"));
        QVERIFY(note.Schrift.Kursiv && note.Schrift.Unterstrichen && !note.Schrift.Fett);
        QCOMPARE(note.X, 70.0);
        const QMap<QString, QString> anzeige{{QString(), QStringLiteral("--")},
                                             {QStringLiteral("6"), QStringLiteral("ungenügend")}};
        QCOMPARE(note.Anzeige, anzeige);

        const TElement &titel = v.Band(TBandArt::Berichtskopf)->Elemente.at(0);
        QCOMPARE(titel.Ausrichtung, TAusrichtung::Zentriert);
        QVERIFY(titel.Schrift.Fett);
        QCOMPARE(titel.Schrift.Groesse, 14.0);
        QCOMPARE(v.Band(TBandArt::Berichtskopf)->Elemente.at(1).Datei, QStringLiteral("logo.png"));
        QCOMPARE(v.Band(TBandArt::Seitenkopf)->Elemente.at(1).Linienstaerke, 0.5);

        QCOMPARE(v.Gruppen.size(), 2);
        const TBandGruppe &kurs = v.Gruppen.at(0);
        QCOMPARE(kurs.Feld, QStringLiteral("Kurs"));
        QVERIFY(kurs.NeueSeite && kurs.KopfWiederholen && kurs.Zusammenhalten);
        // Kopf and Fuss are tested like pointers: they are set here and null for the second group,
        // which has neither.
        QVERIFY(kurs.Kopf && kurs.Fuss);
        QCOMPARE(kurs.Kopf->Art, TBandArt::Gruppenkopf);
        QVERIFY(kurs.Kopf->Elemente.at(0).Rahmen);
        QCOMPARE(kurs.Fuss->Bedingung.Vergleich, TVergleich::Ungleich);
        const TElement &mittel = kurs.Fuss->Elemente.at(0);
        QCOMPARE(mittel.Funktion, TAggregatFunktion::Mittel);
        QCOMPARE(mittel.Feld, QStringLiteral("Note"));
        QCOMPARE(mittel.Nachkommastellen, 1);
        const TBandGruppe &lehrer = v.Gruppen.at(1);
        // The second group keeps all three flags false.
        QVERIFY(!lehrer.NeueSeite && !lehrer.KopfWiederholen && !lehrer.Zusammenhalten);
        QVERIFY(!lehrer.Kopf && !lehrer.Fuss);
        // Ordner is the folder the template was loaded from, here the reports folder of the test
        // data.
        QVERIFY(v.Ordner.endsWith(QStringLiteral("/reports")));
    }

    void paperSizes_data() {
        QTest::addColumn<QByteArray>("seite");
        QTest::addColumn<QSizeF>("groesse");
        QTest::newRow("default A4") << QByteArray("{}") << QSizeF(210, 297);
        QTest::newRow("A5 landscape")
            << QByteArray(R"({"paper":"A5","orientation":"landscape"})") << QSizeF(210, 148);
        QTest::newRow("A3") << QByteArray(R"({"paper":"A3"})") << QSizeF(297, 420);
        QTest::newRow("custom") << QByteArray(R"({"paper":"Custom","width":90,"height":50.5})")
                                << QSizeF(90, 50.5);
        QTest::newRow("custom landscape")
            << QByteArray(
                   R"({"paper":"Custom","width":90,"height":50.5,"orientation":"landscape"})")
            << QSizeF(50.5, 90);
    }
    void paperSizes() {
        QFETCH(QByteArray, seite);
        QFETCH(QSizeF, groesse);
        // Each row's page object is spliced into a minimal version 1 document. Landscape swaps the
        // two sides, for example custom 90 x 50.5 becomes 50.5 x 90 and A5 becomes 210 x 148.
        const TVorlage v = TVorlageLeser::AusJson(R"({"version":1,"page":)" + seite + "}");
        QCOMPARE(v.Seite.GroesseMm(), groesse);
        // Writing and reading again must give an equal page, so the paper name, the custom size
        // and the orientation all survive a save.
        const TVorlage wieder = TVorlageLeser::AusJson(TVorlageSchreiber::AlsJson(v));
        QVERIFY(wieder.Seite == v.Seite);
    }

    void brokenTemplates_data() {
        QTest::addColumn<QByteArray>("json");
        // grund only has to occur somewhere in the message, so each row names the one word or path
        // that identifies the fault.
        QTest::addColumn<QString>("grund");
        QTest::newRow("not json") << QByteArray("object Report") << QStringLiteral("JSON");
        QTest::newRow("array") << QByteArray("[1]") << QStringLiteral("JSON");
        // A document without a "version" key is reported as version 0; version 2 is above the
        // supported version 1.
        QTest::newRow("no version")
            << QByteArray(R"({"pipeline":"Kurssicht"})") << QStringLiteral("Version 0");
        QTest::newRow("future version")
            << QByteArray(R"({"version":2})") << QStringLiteral("Version 2");
        QTest::newRow("unknown band") << QByteArray(R"({"version":1,"bands":[{"type":"summary"}]})")
                                      << QStringLiteral("summary");
        QTest::newRow("band twice")
            << QByteArray(R"({"version":1,"bands":[{"type":"detail"},{"type":"detail"}]})")
            << QStringLiteral("doppelt");
        QTest::newRow("unknown item")
            << QByteArray(R"({"version":1,"bands":[{"type":"detail","items":[{"type":"chart"}]}]})")
            << QStringLiteral("chart");
        QTest::newRow("item without type")
            << QByteArray(R"({"version":1,"bands":[{"type":"detail","items":[{"x":1}]}]})")
            << QStringLiteral("type");
        QTest::newRow("negative height")
            << QByteArray(R"({"version":1,"bands":[{"type":"detail","height":-3}]})")
            << QStringLiteral("height");
        QTest::newRow("unknown paper")
            << QByteArray(R"({"version":1,"page":{"paper":"A0x"}})") << QStringLiteral("A0x");
        QTest::newRow("custom paper without size")
            << QByteArray(R"({"version":1,"page":{"paper":"Custom"}})") << QStringLiteral("Größe");
        QTest::newRow("bad orientation")
            << QByteArray(R"({"version":1,"page":{"orientation":"sideways"}})")
            << QStringLiteral("sideways");
        QTest::newRow("group without field")
            << QByteArray(R"({"version":1,"groups":[{"newPage":true}]})")
            << QStringLiteral("Gruppe");
        QTest::newRow("condition without field")
            << QByteArray(R"({"version":1,"bands":[{"type":"detail","condition":{"value":"x"}}]})")
            << QStringLiteral("Druckbedingung");
        QTest::newRow("unknown comparison")
            << QByteArray(
                   R"({"version":1,"bands":[{"type":"detail","condition":{"field":"a","compare":"less"}}]})")
            << QStringLiteral("less");
        // Values beyond what the designer allows, or of the wrong kind, are named with
        // their place in the file.
        const auto element = [](const char *aEigenschaft) {
            return QByteArray(R"({"version":1,"bands":[{"type":"pageHeader"},{"type":"detail",)"
                              R"("items":[{"type":"label"},{"type":"field",)") +
                   aEigenschaft + "}]}]}";
        };
        QTest::newRow("a billion decimals")
            << element(R"("decimals":1000000000)")
            << QStringLiteral(
                   "\"bands[1].items[1].decimals\" ist 1000000000, erlaubt sind 0 bis 6");
        QTest::newRow("decimals not whole")
            << element(R"("decimals":1.5)")
            << QStringLiteral("\"bands[1].items[1].decimals\" ist keine ganze Zahl");
        QTest::newRow("font size 0") << element(R"("size":0)")
                                     << QStringLiteral("\"bands[1].items[1].size\" ist 0, "
                                                       "erlaubt sind 1 bis 200");
        QTest::newRow("size as text")
            << element(R"("size":"12")")
            << QStringLiteral("\"bands[1].items[1].size\" ist keine Zahl");
        QTest::newRow("position off any paper")
            << element(R"("x":100000)") << QStringLiteral("\"bands[1].items[1].x\" ist 100000");
        QTest::newRow("bold as text")
            << element(R"("bold":"yes")") << QStringLiteral("\"bands[1].items[1].bold\" ist weder");
        QTest::newRow("fit to text as text")
            << element(R"("fitToText":1)")
            << QStringLiteral("\"bands[1].items[1].fitToText\" ist weder");
        QTest::newRow("items not a list")
            << QByteArray(R"({"version":1,"bands":[{"type":"detail","items":{}}]})")
            << QStringLiteral("\"bands[0].items\" ist keine Liste");
        QTest::newRow("an item not an object")
            << QByteArray(R"({"version":1,"bands":[{"type":"detail","items":[3]}]})")
            << QStringLiteral("\"bands[0].items[0]\" ist kein Objekt");
        // Builds 21 identical groups, one more than the 20 allowed, with a comma before every
        // entry but the first.
        QByteArray gruppen = R"({"version":1,"groups":[)";
        for (int i = 0; i < 21; ++i)
            gruppen += QByteArray(i ? "," : "") + R"({"field":"Kurs","reprintHeader":true})";
        QTest::newRow("21 groups")
            << gruppen + "]}" << QStringLiteral("\"groups\" hat 21 Einträge, erlaubt sind 20");
    }
    void brokenTemplates() {
        QFETCH(QByteArray, json);
        QFETCH(QString, grund);
        try {
            TVorlageLeser::AusJson(json);
            // QFAIL records the failure and returns from the slot; it is not an exception, so the
            // catch below doesn't hide it.
            QFAIL("no error raised");
        } catch (const EVeltarisError &e) {
            QVERIFY2(e.Message().contains(grund), qPrintable(e.Message()));
        }
    }

    void fileErrorsNameTheFile() {
        QTemporaryDir ordner;
        const QString fehlt = ordner.filePath(QStringLiteral("fehlt.rtn"));
        // QVERIFY_THROWS_EXCEPTION checks only the type, so the load is repeated to compare the
        // message, which for a missing file is exactly the sentence with the path and nothing
        // more.
        QVERIFY_THROWS_EXCEPTION(EVeltarisError, TVorlageLeser::Laden(fehlt));
        try {
            TVorlageLeser::Laden(fehlt);
        } catch (const EVeltarisError &e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("Formular %1 konnte nicht geladen werden!").arg(fehlt));
        }
        const QString kaputt = ordner.filePath(QStringLiteral("kaputt.rtn"));
        QFile datei(kaputt);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("{\"version\": 1, \"bands\": [{\"type\": \"x\"}]}");
        datei.close();
        try {
            TVorlageLeser::Laden(kaputt);
            QFAIL("no error raised");
        } catch (const EVeltarisError &e) {
            // A file that exists but holds an unknown band type gives the same first sentence
            // followed by a reason, so only the start is compared.
            QVERIFY(e.Message().startsWith(
                QStringLiteral("Formular %1 konnte nicht geladen werden!").arg(kaputt)));
        }
        const QString gesperrt = ordner.filePath(QStringLiteral("gibtsnicht/neu.rtn"));
        // Saving into a subfolder that doesn't exist must throw rather than create the folder
        // silently.
        QVERIFY_THROWS_EXCEPTION(EVeltarisError,
                                 TVorlageSchreiber::Speichern(TVorlage::Neu(), gesperrt));
    }

    // A folder, a pipe or a device in the template's place is named for what it is, not
    // reported missing; a pipe no one writes into must not keep the program waiting.
    void notAFileIsNamedForWhatItIs_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund");
#ifdef Q_OS_WIN // Windows opens no folder as a file, and keeps pipes and devices out of folders
        QTest::newRow("folder") << QStringLiteral("ordner") << QStringLiteral("ein Ordner");
#else
        const QString keineDatei = QStringLiteral("keine gewöhnliche Datei");
        QTest::newRow("folder") << QStringLiteral("ordner") << keineDatei;
        QTest::newRow("pipe") << QStringLiteral("pipe") << keineDatei;
        QTest::newRow("device") << QStringLiteral("geraet") << keineDatei;
#endif
    }
    void notAFileIsNamedForWhatItIs() {
        QFETCH(QString, art);
        QFETCH(QString, grund);
        QTemporaryDir ordner;
        QString pfad = ordner.filePath(QStringLiteral("Kursliste.rtn"));
        if (art == QStringLiteral("ordner"))
            QVERIFY(QDir().mkdir(pfad));
#ifdef Q_OS_UNIX
        // Opening a FIFO for reading blocks until a writer appears, so this row would hang unless
        // the reader checks what kind of entry the path is before it opens it.
        if (art == QStringLiteral("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
#endif
        if (art == QStringLiteral("geraet"))
            pfad = GeraetStattDatei(false);
        try {
            TVorlageLeser::Laden(pfad);
            QFAIL("no error raised");
        } catch (const EVeltarisError &e) {
            // Whatever the kind of entry, the message must start with the usual "could not be
            // loaded" sentence for that path and then contain the reason from the row.
            QVERIFY2(e.Message().startsWith(
                         QStringLiteral("Formular %1 konnte nicht geladen werden!").arg(pfad)),
                     qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(grund), qPrintable(e.Message()));
        }
    }

    void failedSaveKeepsThePreviousTemplate_data() {
        // The rows come from SchreibfehlerZeilen, which the FEHLERORDNER setup below relies on for
        // each kind of write failure.
        SchreibfehlerZeilen();
    }
    void failedSaveKeepsThePreviousTemplate() {
        const QByteArray vorher = Lesen(Golden(QStringLiteral("kursliste.rtn")));
        // The folder starts with Kursliste.rtn holding the golden bytes, and the save is aimed at
        // that file.
        FEHLERORDNER(ordner, QStringLiteral("Kursliste.rtn"), vorher);
        try {
            TVorlageSchreiber::Speichern(TVorlage::Neu(), ordner.Pfad());
            QFAIL("the save should have failed");
        } catch (const EVeltarisError &e) {
            QVERIFY2(e.Message().startsWith(QStringLiteral("Formular %1 konnte nicht gespeichert "
                                                           "werden!")
                                                .arg(ordner.Pfad())),
                     qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(ordner.Grund()), qPrintable(e.Message()));
            // The message must say that the previous template is unchanged, and that claim is then
            // checked.
            QVERIFY2(e.Message().contains(QStringLiteral("unverändert")), qPrintable(e.Message()));
        }
        // The earlier content must be intact, and Reste must list nothing, so no partly written
        // file is left beside it.
        QCOMPARE(ordner.Inhalt(), vorher);
        QCOMPARE(ordner.Reste(), QStringList());
    }

    // Found by fuzzing: what was read must be what a save writes, or the designer would
    // change a template it only saved.
    void readTemplateWritesBackUnchanged_data() {
        QTest::addColumn<QByteArray>("json");
        // A field item that also names an aggregate function; reading must keep both so a save
        // writes them back.
        QTest::newRow("function on a field item")
            << QByteArray(R"({"version":1,"bands":[{"type":"detail","items":[)"
                          R"({"type":"field","field":"Note","function":"mean"}]}]})");
    }
    void readTemplateWritesBackUnchanged() {
        QFETCH(QByteArray, json);
        const TVorlage gelesen = TVorlageLeser::AusJson(json);
        // Compared as templates, not bytes, because the input JSON need not be in the writer's key
        // order.
        QVERIFY(TVorlageLeser::AusJson(TVorlageSchreiber::AlsJson(gelesen)) == gelesen);
    }

    // "fit to text" is off unless a file says so, and is written only when on: templates
    // made before it read, print and save as they did.
    void fitToTextIsOffUnlessWritten() {
        const TVorlage golden = TVorlageLeser::Laden(Golden(QStringLiteral("kursliste.rtn")));
        // AlleBaender includes the group bands, so every item of the golden file is checked.
        for (const TBand *band : golden.AlleBaender())
            for (const TElement &e : band->Elemente)
                QVERIFY(!e.AnTextAnpassen);
        const QByteArray an = R"({"version":1,"bands":[{"type":"detail","items":[)"
                              R"({"type":"label","text":"Kurs","fitToText":true},)"
                              R"({"type":"label","text":"Note"}]}]})";
        const TVorlage v = TVorlageLeser::AusJson(an);
        const QList<TElement> &elemente = v.Band(TBandArt::Detail)->Elemente;
        QVERIFY(elemente.at(0).AnTextAnpassen);
        QVERIFY(!elemente.at(1).AnTextAnpassen);
        const QByteArray geschrieben = TVorlageSchreiber::AlsJson(v);
        // Only the item that has it on writes the key; the other label leaves it out, which keeps
        // older templates byte for byte the same.
        QCOMPARE(geschrieben.count("fitToText"), 1);
        QVERIFY(TVorlageLeser::AusJson(geschrieben) == v);
    }

    // Keys a later version may add must not stop this one from reading the file.
    void unknownKeysAreIgnored() {
        // "zoom" at the top level and "color" on a band are unknown keys; the read must succeed
        // and still fill the keys it knows.
        const TVorlage v = TVorlageLeser::AusJson(
            R"({"version":1,"pipeline":"Kurssicht","zoom":2,"bands":[{"type":"detail","color":"red"}]})");
        QCOMPARE(v.Pipeline, QStringLiteral("Kurssicht"));
        QVERIFY(v.Band(TBandArt::Detail));
    }
};

// Runs without a GUI application object, since no test here draws or measures text.
QTEST_GUILESS_MAIN(TstVorlage)
#include "tst_vorlage.moc"
