/*
 * Lays out records from a fake pipeline of pupils S1, S2, … (built by Schueler) onto pages with
 * Umbrechen, using the small template from Kleinformat, and checks the resulting page model.
 * Seiten renders each page as its texts joined by "|", Oben gives the top of a text on a page in
 * mm, and Texte(0) lists the first page's texts. In Kleinformat the paper is 100 × 100 mm, the
 * page header sits at 10, detail rows of 10 mm start at 20 and the footer at 80, so 60 mm and six
 * rows fit between them. Bands too tall for that space, and unknown fields, make Umbrechen throw
 * EVeltarisError.
 */
#include "uUmbruchTest.h"

using namespace Qt::StringLiterals;

class TstUmbruch : public QObject {
    Q_OBJECT

private slots:
    // anzahl records go through the small template; each expected string is one page, its header
    // first and "Seite n von m" last.
    void pageBreaks_data() {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QStringList>("erwartet");
        // A report without records says so instead of looking broken.
        QTest::newRow("no records")
            << 0 << QStringList{QStringLiteral("Kopf|Keine Einträge|Seite 1 von 1")};
        // Six rows of 10 mm fill 20 to 80 exactly, so a seventh record is what first opens page 2.
        QTest::newRow("page just full")
            << 6 << QStringList{QStringLiteral("Kopf|S1|S2|S3|S4|S5|S6|Seite 1 von 1")};
        QTest::newRow("one more") << 7
                                  << QStringList{
                                         QStringLiteral("Kopf|S1|S2|S3|S4|S5|S6|Seite 1 von 2"),
                                         QStringLiteral("Kopf|S7|Seite 2 von 2")};
        // 13 = 6 + 6 + 1 gives three pages, and page 1's footer already carries the final total of
        // 3.
        QTest::newRow("three pages")
            << 13
            << QStringList{QStringLiteral("Kopf|S1|S2|S3|S4|S5|S6|Seite 1 von 3"),
                           QStringLiteral("Kopf|S7|S8|S9|S10|S11|S12|Seite 2 von 3"),
                           QStringLiteral("Kopf|S13|Seite 3 von 3")};
    }
    void pageBreaks() {
        QFETCH(int, anzahl);
        QFETCH(QStringList, erwartet);
        const TFakePipeline daten = Schueler(anzahl);
        const TSeitenModell modell = Umbrechen(Kleinformat(), daten);
        QCOMPARE(Seiten(modell), erwartet);
        QCOMPARE(modell.Papier, QSizeF(100, 100));
        // Every page has its header at 10 and its footer at 80, however full it is.
        for (int seite = 0; seite < modell.Seiten.size(); ++seite) {
            QCOMPARE(Oben(modell, seite, QStringLiteral("Kopf")), 10.0);
            QCOMPARE(
                Oben(modell, seite,
                     QStringLiteral("Seite %1 von %2").arg(seite + 1).arg(modell.Seiten.size())),
                80.0);
        }
        // Rows start at 20 and step by the 10 mm detail height, so S2 sits at 30.
        if (anzahl >= 2)
            QCOMPARE(Oben(modell, 0, QStringLiteral("S2")), 30.0);
    }

    // Details of 7 mm: the footer's 10 mm are kept free, so 8 fit (ending at 76);
    // without a footer the body reaches 90 and 10 fit exactly.
    void footerRoomIsReserved_data() {
        QTest::addColumn<bool>("seitenfuss");
        QTest::addColumn<int>("proSeite");
        QTest::newRow("with page footer") << true << 8;
        QTest::newRow("without page footer") << false << 10;
    }
    void footerRoomIsReserved() {
        QFETCH(bool, seitenfuss);
        QFETCH(int, proSeite);
        TVorlage v = Kleinformat(seitenfuss);
        // Baender[1] is the detail band; both the band and its element take the 7 mm height.
        TBand &detail = v.Baender[1];
        detail.Hoehe = 7;
        detail.Elemente[0].Hoehe = 7;
        // One record more than fits forces exactly one break: row proSeite is the last on page 1,
        // at 20 + 7 × (proSeite − 1), e.g. 69 with the footer, and the next row opens page 2 at
        // 20.
        const TFakePipeline daten = Schueler(proSeite + 1);
        const TSeitenModell modell = Umbrechen(v, daten);
        QCOMPARE(modell.Seiten.size(), 2);
        QCOMPARE(Oben(modell, 0, QStringLiteral("S%1").arg(proSeite)), 20.0 + 7 * (proSeite - 1));
        QCOMPARE(Oben(modell, 1, QStringLiteral("S%1").arg(proSeite + 1)), 20.0);
    }

    // Each row sets the group's three options and gives one course key per record; the group
    // prints a "Kurs X" header and a footer with its record count.
    void groups_data() {
        QTest::addColumn<QStringList>("kurse");
        QTest::addColumn<bool>("neueSeite");
        QTest::addColumn<bool>("wiederholen");
        QTest::addColumn<bool>("zusammenhalten");
        QTest::addColumn<QStringList>("erwartet");
        const QString a = QStringLiteral("A"), b = QStringLiteral("B");
        QTest::newRow("groups flow on one page")
            << QStringList{a, b} << false << false << false
            << QStringList{QStringLiteral("Kopf|Kurs A|S1|1|Kurs B|S2|1|Seite 1 von 1")};
        // With NeueSeite, B starts page 2 although the bands of A leave room on page 1.
        QTest::newRow("each group on a new page")
            << QStringList{a, a, a, b, b} << true << false << false
            << QStringList{QStringLiteral("Kopf|Kurs A|S1|S2|S3|3|Seite 1 von 2"),
                           QStringLiteral("Kopf|Kurs B|S4|S5|2|Seite 2 von 2")};
        // Eight rows in one group: page 1 takes the group header and five rows (60 mm), and
        // KopfWiederholen prints "Kurs A" again at the top of page 2, where the footer "8" follows
        // the last rows.
        QTest::newRow("header reprinted on the next page")
            << QStringList(8, a) << false << true << false
            << QStringList{QStringLiteral("Kopf|Kurs A|S1|S2|S3|S4|S5|Seite 1 von 2"),
                           QStringLiteral("Kopf|Kurs A|S6|S7|S8|8|Seite 2 von 2")};
        QTest::newRow("header not reprinted")
            << QStringList(8, a) << false << false << false
            << QStringList{QStringLiteral("Kopf|Kurs A|S1|S2|S3|S4|S5|Seite 1 von 2"),
                           QStringLiteral("Kopf|S6|S7|S8|8|Seite 2 von 2")};
        // 10 mm are left after group A: room for the header of B but not its first row.
        QTest::newRow("header never alone at the bottom")
            << QStringList{a, a, a, b} << false << false << false
            << QStringList{QStringLiteral("Kopf|Kurs A|S1|S2|S3|3|Seite 1 von 2"),
                           QStringLiteral("Kopf|Kurs B|S4|1|Seite 2 von 2")};
        // Group A takes header, two rows and footer, 40 of 60 mm; B needs 50 mm, more than the 20
        // left, so Zusammenhalten moves it whole to page 2.
        QTest::newRow("kept together on the next page")
            << QStringList{a, a, b, b, b} << false << false << true
            << QStringList{QStringLiteral("Kopf|Kurs A|S1|S2|2|Seite 1 von 2"),
                           QStringLiteral("Kopf|Kurs B|S3|S4|S5|3|Seite 2 von 2")};
        // Without that option, B's header and S3 fill the 20 mm that are left, and the group goes
        // on at the top of page 2.
        QTest::newRow("not kept together")
            << QStringList{a, a, b, b, b} << false << false << false
            << QStringList{QStringLiteral("Kopf|Kurs A|S1|S2|2|Kurs B|S3|Seite 1 von 2"),
                           QStringLiteral("Kopf|S4|S5|3|Seite 2 von 2")};
        // Group B needs 90 mm, more than any page has: it starts where it is.
        QTest::newRow("too big to keep together")
            << QStringList{a, b, b, b, b, b, b, b} << false << false << true
            << QStringList{QStringLiteral("Kopf|Kurs A|S1|1|Kurs B|S2|S3|Seite 1 von 2"),
                           QStringLiteral("Kopf|S4|S5|S6|S7|S8|7|Seite 2 von 2")};
    }
    // The group from KursGruppe gets the row's three flags before it is added to the template.
    void groups() {
        QFETCH(QStringList, kurse);
        QFETCH(bool, neueSeite);
        QFETCH(bool, wiederholen);
        QFETCH(bool, zusammenhalten);
        QFETCH(QStringList, erwartet);
        TVorlage v = Kleinformat();
        TBandGruppe gruppe = KursGruppe();
        gruppe.NeueSeite = neueSeite;
        gruppe.KopfWiederholen = wiederholen;
        gruppe.Zusammenhalten = zusammenhalten;
        v.Gruppen.append(gruppe);
        // Schueler(n, kurse) gives record i the course kurse[i], so the list's runs become the
        // groups.
        const TFakePipeline daten = Schueler(kurse.size(), kurse);
        QCOMPARE(Seiten(Umbrechen(v, daten)), erwartet);
    }

    // An inner group closes when the outer one changes, even with the same inner key.
    void nestedGroupsCloseWithTheOuterOne() {
        TVorlage v = Kleinformat();
        // A 300 mm page keeps everything on page 1, so only the group logic shows in the result.
        v.Seite.EigeneGroesse = {100, 300};
        v.Gruppen.append(KursGruppe());
        TBandGruppe warnung;
        warnung.Feld = QStringLiteral("Warnung");
        warnung.Kopf = Band(TBandArt::Gruppenkopf, 10, {Text(QStringLiteral("W {Warnung}"))});
        v.Gruppen.append(warnung);
        // All three records share Warnung "ja", so the second "W ja" header appears only because
        // the course changed from A to B; the inner group has no footer, while the course group's
        // footers show 2 and 1.
        const TFakePipeline daten =
            Schueler(3, {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B")},
                     {QStringLiteral("ja"), QStringLiteral("ja"), QStringLiteral("ja")});
        QCOMPARE(
            Seiten(Umbrechen(v, daten)),
            QStringList{QStringLiteral("Kopf|Kurs A|W ja|S1|S2|2|Kurs B|W ja|S3|1|Seite 1 von 1")});
    }

    // The report header and the first group share page 1: NeueSeite breaks before B only, and
    // "Titel" is printed once.
    void newPageGroupAfterReportHeader() {
        TVorlage v = Kleinformat();
        v.Baender.append(Band(TBandArt::Berichtskopf, 10, {Text(QStringLiteral("Titel"))}));
        TBandGruppe gruppe = KursGruppe();
        gruppe.NeueSeite = true;
        v.Gruppen.append(gruppe);
        const TFakePipeline daten = Schueler(2, {QStringLiteral("A"), QStringLiteral("B")});
        QCOMPARE(Seiten(Umbrechen(v, daten)),
                 (QStringList{QStringLiteral("Kopf|Titel|Kurs A|S1|1|Seite 1 von 2"),
                              QStringLiteral("Kopf|Kurs B|S2|1|Seite 2 von 2")}));
    }

    // A letter per warning: a group per pupil on a page of its own, whose only band prints
    // for a warning. Pupils without one leave no empty page, in between or at the end.
    void newPageOnlyForGroupsThatPrint() {
        TVorlage v = Kleinformat();
        TBandGruppe brief;
        brief.Feld = QStringLiteral("Name");
        brief.NeueSeite = true;
        v.Gruppen.append(brief);
        // The detail prints only where Warnung equals "ja"; of six pupils only S2 and S5 qualify,
        // giving exactly two pages.
        v.Baender[1].Bedingung = {QStringLiteral("Warnung"), TVergleich::Gleich, u"ja"_s};
        const QString ja = QStringLiteral("ja"), nein = QStringLiteral("nein");
        const TFakePipeline daten = Schueler(6, {}, {nein, ja, nein, nein, ja, nein});
        QCOMPARE(Seiten(Umbrechen(v, daten)),
                 (QStringList{QStringLiteral("Kopf|S2|Seite 1 von 2"),
                              QStringLiteral("Kopf|S5|Seite 2 von 2")}));
    }

    // Five records with warnings at S2 and S4; the report footer's Anzahl counts printed details
    // only, giving 2 for Gleich, 3 for Ungleich and 0 when none match.
    void printConditions_data() {
        QTest::addColumn<TVergleich>("vergleich");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("only warnings")
            << TVergleich::Gleich << u"ja"_s << QStringLiteral("Kopf|S2|S4|2|Seite 1 von 1");
        QTest::newRow("all but warnings")
            << TVergleich::Ungleich << u"ja"_s << QStringLiteral("Kopf|S1|S3|S5|3|Seite 1 von 1");
        // Records, but none whose detail prints: the list says it is empty.
        QTest::newRow("no record meets the condition")
            << TVergleich::Gleich << u"vielleicht"_s
            << QStringLiteral("Kopf|Keine Einträge|0|Seite 1 von 1");
    }
    void printConditions() {
        QFETCH(TVergleich, vergleich);
        QFETCH(QString, wert);
        QFETCH(QString, erwartet);
        TVorlage v = Kleinformat();
        v.Baender[1].Bedingung = {QStringLiteral("Warnung"), vergleich, wert};
        v.Baender.append(Band(TBandArt::Berichtsfuss, 10, {Anzahl()}));
        const QString ja = QStringLiteral("ja"), nein = QStringLiteral("nein");
        const TFakePipeline daten = Schueler(5, {}, {nein, ja, nein, ja, nein});
        QCOMPARE(Seiten(Umbrechen(v, daten)), QStringList{erwartet});
    }

    // A's grades 2 and "3" give a group mean of 2,50 with S3's empty grade skipped, yet A's count
    // is 3; B's "1,5" gives 1,50. The report footer counts 4 and averages (2 + 3 + 1.5) / 3 ≈
    // 2.17, shown with one decimal as 2,2.
    void aggregatesPerGroupAndReport() {
        TVorlage v = Kleinformat();
        v.Seite.EigeneGroesse = {100, 300};
        TElement mittel = Anzahl();
        mittel.Funktion = TAggregatFunktion::Mittel;
        mittel.Feld = QStringLiteral("Note");
        mittel.X = 40;
        TBandGruppe gruppe = KursGruppe();
        gruppe.Fuss->Elemente.append(mittel);
        v.Gruppen.append(gruppe);
        // This is set after the group footer has received its copy of mittel, so only the report
        // footer's element rounds to one place; the group footer keeps two.
        mittel.Nachkommastellen = 1;
        v.Baender.append(Band(TBandArt::Berichtsfuss, 10, {Anzahl(), mittel}));
        // An empty grade does not count towards the mean; German decimal commas are read.
        const QString a = QStringLiteral("A"), b = QStringLiteral("B");
        const TFakePipeline daten(
            {QStringLiteral("Name"), QStringLiteral("Kurs"), QStringLiteral("Note")},
            {{QStringLiteral("S1"), a, 2},
             {QStringLiteral("S2"), a, QStringLiteral("3")},
             {QStringLiteral("S3"), a, QString()},
             {QStringLiteral("S4"), b, QStringLiteral("1,5")}});
        QCOMPARE(Seiten(Umbrechen(v, daten)),
                 QStringList{QStringLiteral(
                     "Kopf|Kurs A|S1|S2|S3|3|2,50|Kurs B|S4|1|1,50|4|2,2|Seite 1 von 1")});
    }

    // {#date} and {#time} are filled in, an unknown system name stays as written, and {Name} takes
    // the record's value.
    void systemValues() {
        TVorlage v = Kleinformat();
        v.Baender[0].Elemente[0].Text = QStringLiteral("{#date} {#time} {#unbekannt} {Name}");
        const TFakePipeline daten = Schueler(1);
        QCOMPARE(Umbrechen(v, daten).Texte(0).first(),
                 QStringLiteral("01.03.2026 08:05 {#unbekannt} S1"));
    }

    // Each placeholder's value is looked up on its own; the rest of the text is untouched.
    void displayValuesReplaceFieldValues() {
        // Anzeige maps values as True → ja, nein → empty and S2 → Zweiter; the literal "(True)" is
        // no placeholder. In row 2, Name S2 becomes Zweiter and Warnung nein becomes empty, hence
        // the two spaces before "(True)".
        TVorlage v = Kleinformat();
        TElement &name = v.Baender[1].Elemente[0];
        name.Text = QStringLiteral("{Name}: {Warnung} (True)");
        name.Anzeige = {{QStringLiteral("True"), QStringLiteral("ja")},
                        {QStringLiteral("nein"), QString()},
                        {QStringLiteral("S2"), QStringLiteral("Zweiter")}};
        const TFakePipeline daten =
            Schueler(2, {}, {QStringLiteral("True"), QStringLiteral("nein")});
        QCOMPARE(Seiten(Umbrechen(v, daten)),
                 QStringList{QStringLiteral("Kopf|S1: ja (True)|Zweiter:  (True)|Seite 1 von 1")});
    }

    // A label prints its text as it is: neither fields nor system values such as {#page} are
    // filled in.
    void labelsAreNotFilledIn() {
        TVorlage v = Kleinformat();
        v.Baender[0].Elemente[0].Art = TElementArt::Label;
        v.Baender[0].Elemente[0].Text = QStringLiteral("{Name} {#page}");
        const TFakePipeline daten = Schueler(1);
        QCOMPARE(Umbrechen(v, daten).Texte(0).first(), QStringLiteral("{Name} {#page}"));
    }

    void unknownFieldRaises_data() {
        QTest::addColumn<bool>("inBedingung");
        QTest::newRow("in a text") << false;
        QTest::newRow("in a print condition") << true;
    }
    // The unknown name sits either in the detail's text or in its print condition; in both cases
    // Umbrechen must throw rather than print.
    void unknownFieldRaises() {
        QFETCH(bool, inBedingung);
        TVorlage v = Kleinformat();
        if (inBedingung)
            v.Baender[1].Bedingung.Feld = QStringLiteral("Gibtsnicht");
        else
            v.Baender[1].Elemente[0].Text = QStringLiteral("{Gibtsnicht}");
        const TFakePipeline daten = Schueler(1);
        QVERIFY_THROWS_EXCEPTION(EVeltarisError, Umbrechen(v, daten));
    }

    // Bands that cannot fit between page header and footer are refused before any page is
    // made; the 60 mm of Kleinformat are the limit.
    void bandsMustFitThePage_data() {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<QString>("meldung"); // empty: the report is made
        QTest::newRow("detail fits exactly") << u"detail 60"_s << QString();
        QTest::newRow("detail too tall") << u"detail 61"_s << u"Das Band „Detail“ ist 61"_s;
        QTest::newRow("group footer too tall") << u"fuss 70"_s << u"„Gruppenfuß Kurs“"_s;
        QTest::newRow("reprinted headers fit") << u"wiederholt 5"_s << QString();
        QTest::newRow("reprinted headers and detail too tall")
            << u"wiederholt 20"_s << u"wiederholten Gruppenköpfe"_s;
        QTest::newRow("margins leave nothing") << u"raender 50"_s << u"kein Platz"_s;
    }
    // aenderung is "<kind> <mm>", split on the space; each kind changes a different part of
    // Kleinformat before the three records M, M, D are laid out.
    void bandsMustFitThePage() {
        QFETCH(QString, aenderung);
        QFETCH(QString, meldung);
        const QStringList teile = aenderung.split(u' ');
        const double wert = teile.at(1).toDouble();
        TVorlage v = Kleinformat();
        if (teile.at(0) == u"detail")
            v.Baender[1].Hoehe = wert;
        if (teile.at(0) == u"fuss") {
            v.Gruppen.append(KursGruppe());
            // The footer of the single group is set to 70 mm, more than the 60 mm body, and the
            // message must name that band.
            v.Gruppen[0].Fuss->Hoehe = wert;
        }
        // Three groups each reprint their header on a new page; 3 × 5 + 10 mm of detail = 25 fits,
        // while 3 × 20 + 10 = 70 does not.
        if (teile.at(0) == u"wiederholt")
            for (int i = 0; i < 3; ++i) {
                v.Gruppen.append(KursGruppe());
                v.Gruppen.last().Kopf->Hoehe = wert;
                v.Gruppen.last().KopfWiederholen = true;
            }
        // Two of the four margins become wert; at 50 they leave no room for any band.
        if (teile.at(0) == u"raender")
            v.Seite.Raender = {10, wert, 10, wert};
        const TFakePipeline daten = Schueler(3, {u"M"_s, u"M"_s, u"D"_s});
        // If nothing is thrown, the row must expect no message and at least one page must exist;
        // if something is thrown, the row must expect text that the message contains, so an
        // unexpected refusal fails too.
        try {
            const TSeitenModell modell = Umbrechen(v, daten);
            QVERIFY2(meldung.isEmpty(), "the report was made");
            QVERIFY(!modell.Seiten.isEmpty());
        } catch (const EVeltarisError &e) {
            QVERIFY2(!meldung.isEmpty() && e.Message().contains(meldung), qPrintable(e.Message()));
        }
    }
};

QTEST_MAIN(TstUmbruch)
#include "tst_umbruch.moc"
