/*
 * Drives the property panel's band, group and report settings and checks the template they
 * produce. Tests make a band current or select an item, run a TAktion on the panel, and let
 * EinSchritt compare the template with the expected change and the named undo step. Other tests
 * check which editors show or are enabled as the current band or paper changes, and that field
 * lists and unknown data sources keep what the template holds. A final test checks that each entry
 * of a list survives a JSON round trip through TVorlageSchreiber and TVorlageLeser.
 */
#include "uEigenschaftenTest.h"

#include "uVorlageLeser.h"

#include <QSet>

// The property panel on the current band, its group and the report's page settings.

class TstEigenschaftenBericht : public QObject, public TPanelUmgebung {
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before the first test, cleanup after each test, and
    // cleanupTestCase after the last.
    void initTestCase() { Einrichten(); }
    void cleanupTestCase() { TDialogSeam::Deactivate(); }
    void cleanup() { TDialogSeam::TakeMessages(); }

    // --- bands and groups ---

    void bandBearbeiten_data() {
        // A band's place, where a Gruppe of 0 or more marks a group's band, as the cbGruppenFeld
        // check in bandBearbeiten shows.
        QTest::addColumn<TBandStelle>("band");
        QTest::addColumn<QString>("schritt"); // the undo step's text
        QTest::addColumn<TAktion>("aktion");
        QTest::addColumn<TVorlageAenderung>("erwartet");
        const auto row = [](const char *aName, TBandStelle aBand, const QString &aSchritt,
                            TAktion aAktion, TVorlageAenderung aErwartet) {
            QTest::newRow(aName) << aBand << aSchritt << aAktion << aErwartet;
        };
        row("height", Seitenkopf, u"Bandhöhe ändern"_s, Wert(u"sbBandHoehe"_s, 20.5),
            [](TVorlage &v) { BandAn(v, Seitenkopf)->Hoehe = 20.5; });
        // Gruppenkopf and Gruppenfuss lie in group 1, so their changes land in v.Gruppen[1].
        row("group header height", Gruppenkopf, u"Bandhöhe ändern"_s, Wert(u"sbBandHoehe"_s, 9),
            [](TVorlage &v) { v.Gruppen[1].Kopf->Hoehe = 9; });
        row("condition field", Seitenkopf, u"Druckbedingung ändern"_s,
            Eintrag(u"cbBedFeld"_s, u"Note"_s),
            [](TVorlage &v) { BandAn(v, Seitenkopf)->Bedingung.Feld = u"Note"_s; });
        row("condition field typed", Seitenkopf, u"Druckbedingung ändern"_s,
            Tippen(u"cbBedFeld"_s, u"Klasse"_s),
            [](TVorlage &v) { BandAn(v, Seitenkopf)->Bedingung.Feld = u"Klasse"_s; });
        // The empty entry, which is the list's first, removes the detail band's condition field.
        row("condition removed", Detail, u"Druckbedingung ändern"_s,
            Eintrag(u"cbBedFeld"_s, QString()),
            [](TVorlage &v) { BandAn(v, Detail)->Bedingung.Feld.clear(); });
        row("comparison", Detail, u"Druckbedingung ändern"_s,
            Eintrag(u"cbBedVergleich"_s, u"ungleich"_s),
            [](TVorlage &v) { BandAn(v, Detail)->Bedingung.Vergleich = TVergleich::Ungleich; });
        row("group field", Gruppenkopf, u"Gruppenfeld ändern"_s,
            Tippen(u"cbGruppenFeld"_s, u"Fach"_s),
            [](TVorlage &v) { v.Gruppen[1].Feld = u"Fach"_s; });
        row("new page", Gruppenkopf, u"Neue Seite"_s, Klick(u"chNeueSeite"_s),
            [](TVorlage &v) { v.Gruppen[1].NeueSeite = true; });
        // Group settings edited from the footer change the same group as those edited from the
        // header.
        row("repeat header", Gruppenfuss, u"Kopf wiederholen"_s, Klick(u"chKopfWiederholen"_s),
            [](TVorlage &v) { v.Gruppen[1].KopfWiederholen = true; });
        row("keep together", Gruppenkopf, u"Zusammenhalten"_s, Klick(u"chZusammenhalten"_s),
            [](TVorlage &v) { v.Gruppen[1].Zusammenhalten = true; });
    }

    void bandBearbeiten() {
        QFETCH(TBandStelle, band);
        QFETCH(QString, schritt);
        QFETCH(TAktion, aktion);
        QFETCH(TVorlageAenderung, erwartet);
        TAufbau a(FOrdner.path());
        a.Dokument.setAktuellesBand(band);
        // A current band shows the band settings, hides the item settings, and shows the group
        // field only for a group's band.
        QVERIFY(a.Sichtbar(u"gbBand"_s));
        QVERIFY(!a.Sichtbar(u"gbElement"_s));
        QCOMPARE(a.Sichtbar(u"cbGruppenFeld"_s), band.Gruppe >= 0);
        // The editor shows the band height after TDesignerDokument::Runden, so the comparison
        // applies the same rounding.
        QCOMPARE(Find<QDoubleSpinBox>(a.Panel, u"sbBandHoehe"_s)->value(),
                 TDesignerDokument::Runden(BandAn(a.Start, band)->Hoehe));

        aktion(a.Panel);

        a.EinSchritt(erwartet, schritt);
    }

    // Handing over the pipeline's fields rebuilds the lists but keeps what the editors
    // show, and changes nothing.
    void felderSetzen() {
        TAufbau a(FOrdner.path());
        // Fields are handed over while the group header is current, then again with a single field
        // while Detail is current, so both rebuilds happen while values are shown.
        a.Dokument.setAktuellesBand(Gruppenkopf);
        a.Panel.setFelder({u"Schueler"_s, u"Kurs"_s});
        a.Dokument.setAktuellesBand(Detail);
        a.Panel.setFelder({u"Schueler"_s});

        auto *cbBedFeld = Find<QComboBox>(a.Panel, u"cbBedFeld"_s);
        // Fach, the detail condition's field, still shows although the list holds only the empty
        // entry and Schueler, so the kept text is not added as an entry.
        QCOMPARE(cbBedFeld->currentText(), u"Fach"_s);
        QCOMPARE(cbBedFeld->count(), 2);
        QCOMPARE(cbBedFeld->itemText(0), QString());
        QCOMPARE(cbBedFeld->itemText(1), u"Schueler"_s);
        a.Waehlen({Mittel});
        // The aggregate's field Note also survives the rebuild.
        QCOMPARE(Find<QComboBox>(a.Panel, u"cbAggregatFeld"_s)->currentText(), u"Note"_s);
        // Rebuilding the lists records no step.
        QCOMPARE(a.Dokument.Stapel().count(), 0);
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), a.Start);
    }

    // Comparison and value wait for a condition's field; they follow it as it is typed.
    void bedingungSchaltetFrei() {
        TAufbau a(FOrdner.path());
        a.Dokument.setAktuellesBand(Seitenkopf);
        auto *vergleich = Find<QComboBox>(a.Panel, u"cbBedVergleich"_s);
        auto *wert = Find<QLineEdit>(a.Panel, u"edBedWert"_s);
        // Seitenkopf has no condition field at the start, so the comparison and the value are
        // disabled.
        QVERIFY(!vergleich->isEnabled());
        QVERIFY(!wert->isEnabled());
        Tippen(u"cbBedFeld"_s, u"Note"_s)(a.Panel);
        QVERIFY(vergleich->isEnabled());
        QVERIFY(wert->isEnabled());
        // The enabled state follows each band's own condition whenever the current band changes.
        a.Dokument.setAktuellesBand(Detail); // has a condition
        QVERIFY(wert->isEnabled());
        a.Dokument.setAktuellesBand(Gruppenkopf); // has none
        QVERIFY(!wert->isEnabled());
    }

    // --- report ---

    void berichtBearbeiten_data() {
        QTest::addColumn<QString>("schritt"); // the undo step's text
        QTest::addColumn<TAktion>("aktion");
        QTest::addColumn<TVorlageAenderung>("erwartet");
        const auto row = [](const char *aName, const QString &aSchritt, TAktion aAktion,
                            TVorlageAenderung aErwartet) {
            QTest::newRow(aName) << aSchritt << aAktion << aErwartet;
        };
        // The list shows Notenübersicht but the template stores NotenUebersicht; in the same way,
        // Drucker is stored as Printer.
        row("pipeline", u"Datenquelle ändern"_s, Eintrag(u"cbPipeline"_s, u"Notenübersicht"_s),
            [](TVorlage &v) { v.Pipeline = u"NotenUebersicht"_s; });
        row("device printer", u"Ausgabegerät ändern"_s, Eintrag(u"cbGeraet"_s, u"Drucker"_s),
            [](TVorlage &v) { v.Geraet = u"Printer"_s; });
        row("device pdf", u"Ausgabegerät ändern"_s, Eintrag(u"cbGeraet"_s, u"PDF"_s),
            [](TVorlage &v) { v.Geraet = u"PDF"_s; });
        row("paper a5", u"Papier ändern"_s, Eintrag(u"cbPapier"_s, u"A5"_s),
            [](TVorlage &v) { v.Seite.Papier = QPageSize::A5; });
        row("paper legal", u"Papier ändern"_s, Eintrag(u"cbPapier"_s, u"Legal"_s),
            [](TVorlage &v) { v.Seite.Papier = QPageSize::Legal; });
        row("own paper starts from a4", u"Papier ändern"_s, Eintrag(u"cbPapier"_s, u"Eigenes"_s),
            [](TVorlage &v) {
                // Picking own paper sets the custom size to 210 by 297, the A4 size this row
                // starts from.
                v.Seite.Papier = QPageSize::Custom;
                v.Seite.EigeneGroesse = {210, 297};
            });
        row("landscape", u"Ausrichtung ändern"_s, Eintrag(u"cbLage"_s, u"Querformat"_s),
            [](TVorlage &v) { v.Seite.Quer = true; });
        row("left margin", u"Rand ändern"_s, Wert(u"sbRandLinks"_s, 20),
            [](TVorlage &v) { v.Seite.Raender.setLeft(20); });
        row("top margin", u"Rand ändern"_s, Wert(u"sbRandOben"_s, 12.5),
            [](TVorlage &v) { v.Seite.Raender.setTop(12.5); });
        // Zero is a margin in its own right and must record a step like any other value.
        row("right margin", u"Rand ändern"_s, Wert(u"sbRandRechts"_s, 0),
            [](TVorlage &v) { v.Seite.Raender.setRight(0); });
        row("bottom margin", u"Rand ändern"_s, Wert(u"sbRandUnten"_s, 30),
            [](TVorlage &v) { v.Seite.Raender.setBottom(30); });
    }

    void berichtBearbeiten() {
        QFETCH(QString, schritt);
        QFETCH(TAktion, aktion);
        QFETCH(TVorlageAenderung, erwartet);
        TAufbau a(FOrdner.path());
        a.Waehlen({Name}); // the report settings show with items selected too

        aktion(a.Panel);

        a.EinSchritt(erwartet, schritt);
    }

    // The size editors belong to own paper only; leaving it drops the size, as files do.
    void eigenesPapier() {
        TAufbau a(FOrdner.path());
        // The size editors are hidden for the starting paper.
        QVERIFY(!a.Sichtbar(u"sbPapierBreite"_s));
        Eintrag(u"cbPapier"_s, u"Eigenes"_s)(a.Panel);
        QVERIFY(a.Sichtbar(u"sbPapierBreite"_s));
        QVERIFY(a.Sichtbar(u"sbPapierHoehe"_s));
        // The height of 297 comes from the A4 size that own paper starts from.
        QCOMPARE(Find<QDoubleSpinBox>(a.Panel, u"sbPapierHoehe"_s)->value(), 297.0);

        Wert(u"sbPapierBreite"_s, 148)(a.Panel);
        Wert(u"sbPapierHoehe"_s, 200)(a.Panel);
        // Both typed sizes reach the template while the paper stays custom.
        QCOMPARE(a.Dokument.Vorlage().Seite.EigeneGroesse, QSizeF(148, 200));
        QCOMPARE(a.Dokument.Vorlage().Seite.Papier, QPageSize::Custom);

        Eintrag(u"cbPapier"_s, u"A4"_s)(a.Panel);
        QVERIFY(!a.Sichtbar(u"sbPapierBreite"_s));
        // Back on A4 the template equals the start again, so the custom size of 148 by 200 is
        // dropped rather than kept.
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), a.Start);
    }

    // A template may name a data source the program lacks: the list shows it as it is and
    // changes nothing until another is picked; undone, the name shows again, once.
    void fremdeDatenquelle() {
        TAufbau a(FOrdner.path());
        TVorlage fremd = a.Start;
        fremd.Pipeline = u"Altbestand"_s;
        // Loading it as a document brings in Altbestand without any undo step.
        a.Dokument.Laden(fremd, FOrdner.filePath(u"fremd.rtn"_s));
        auto *cb = Find<QComboBox>(a.Panel, u"cbPipeline"_s);
        QCOMPARE(cb->currentText(), u"Altbestand"_s);
        // The entry count is kept to show later that undo does not add Altbestand a second time.
        const int eintraege = cb->count();
        QCOMPARE(a.Dokument.Stapel().count(), 0);

        Eintrag(u"cbPipeline"_s, u"Kurssicht"_s)(a.Panel);
        QCOMPARE(a.Dokument.Vorlage().Pipeline, u"Kurssicht"_s);
        // Undo brings back the unknown name as the current text, with the same number of entries
        // as before.
        a.Dokument.Stapel().undo();
        QCOMPARE(cb->currentText(), u"Altbestand"_s);
        QCOMPARE(cb->count(), eintraege);
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), fremd);
    }

    // --- what the lists offer ---

    void angeboteneWerte_data() {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<int>("element"); // selected; -1: the detail band shows
        QTest::newRow("alignment") << u"cbAusrichtung"_s << int(Name);
        QTest::newRow("function") << u"cbFunktion"_s << int(Mittel);
        QTest::newRow("comparison") << u"cbBedVergleich"_s << -1;
        QTest::newRow("data source") << u"cbPipeline"_s << int(Name);
        QTest::newRow("device") << u"cbGeraet"_s << int(Name);
        QTest::newRow("paper") << u"cbPapier"_s << int(Name);
        QTest::newRow("orientation") << u"cbLage"_s << int(Name);
    }
    // Each entry of a list sets a value of its own, and one the template file holds: saved
    // and read back, the template is the same.
    void angeboteneWerte() {
        QFETCH(QString, liste);
        QFETCH(int, element);
        TAufbau a(FOrdner.path());
        if (element >= 0)
            a.Waehlen({element});
        else
            a.Dokument.setAktuellesBand(Detail);
        auto *cb = Find<QComboBox>(a.Panel, liste);
        // At least two entries are needed, or the check for distinct files would prove nothing.
        QVERIFY(cb->count() > 1);

        QSet<QByteArray> dateien;
        // Each entry in turn becomes current and changes the template through the panel.
        for (int i = cb->count() - 1; i >= 0; --i) {
            cb->setCurrentIndex(i);
            const TVorlage &v = a.Dokument.Vorlage();
            // The template is written to JSON and read back, and Ordner is copied over before
            // comparing, so only what the JSON carries is compared.
            const QByteArray datei = TVorlageSchreiber::AlsJson(v);
            dateien.insert(datei);
            TVorlage wieder = TVorlageLeser::AusJson(datei);
            wieder.Ordner = v.Ordner;
            VORLAGE_VERGLEICHEN(wieder, v);
        }
        // One distinct file per entry means no two entries store the same value.
        QCOMPARE(dateien.size(), cb->count());
    }
};

// QTEST_MAIN creates main for the test class, and the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TstEigenschaftenBericht)
#include "tst_eigenschaften_bericht.moc"
