/*
 * Tests for TFach entries, the TFaecherListe holding them, TIndexListe id lists, single
 * TEinzelleistung grades and TFehlStunde absence counts. Each slot builds its objects directly,
 * changes them and compares what their accessors report. No state is shared between slots except
 * the table separator and archive encoding fixed in initTestCase. The catalogue round trip needs
 * that setup because it writes and reads a real table file in its own temporary directory.
 */
#include "uFaecher.h"
#include "uIndexListen.h"
#include "uNoten.h"
#include "uTestUmgebung.h"
#include "uTextData.h"

#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

class TstFaecher : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every slot, so all file work below uses ';' between fields and UTF-8 text.
    void initTestCase() {
        TestumgebungEinrichten();
        setTableSeparator(u';');
        setArchiveEncoding(TTextEncoding::Utf8);
    }

    // A fresh TFach has every written and oral slot at 17 with the one-space text, every absence
    // slot at 0 and LeistungsID -1. Initialize must restore exactly that after edits, as the grade
    // in slot 1 and the id of 5 show.
    void newChoiceHasNothingEntered() {
        TFach fach;
        for (const auto *noten : {&fach.Schr(), &fach.Mdl()})
            for (const TEinzelleistung &leistung : *noten) {
                QCOMPARE(leistung.Note, quint8(17));
                QCOMPARE(leistung.EinzelleistungText(), QStringLiteral(" "));
            }
        for (const auto *stunden : {&fach.Fehl(), &fach.uFehl()})
            for (const TFehlStunde &stunde : *stunden)
                QCOMPARE(stunde.FValue, quint8(0));
        QCOMPARE(fach.LeistungsID(), -1);
        fach.Schr()[1].Note = 3;
        fach.setLeistungsID(5);
        fach.Initialize();
        QCOMPARE(fach.Schr()[1].Note, quint8(17));
        QCOMPARE(fach.LeistungsID(), -1);
    }

    // The lookups are checked against three entries, two of which share the short name "M".
    void subjectLookups() {
        TFaecherListe liste;
        const auto add = [&](qint32 id, const char16_t *krz, const char16_t *allg) {
            TFach *f = liste.Add();
            f->setIdNr(id);
            f->setKrz(QString::fromUtf16(krz));
            f->setKursartAllg(QString::fromUtf16(allg));
            return f;
        };
        TFach *m = add(1, u"M", u"GK");
        TFach *mlk = add(2, u"M", u"LK");
        TFach *de = add(3, u"D ", u"GK");
        // The short name is compared ignoring case and blanks on both sides: " m " finds "M", "d"
        // finds the stored "D ". Of the two "M" entries, the one added first (id 1, GK) is
        // returned.
        QCOMPARE(liste.LookUp(QStringLiteral(" m ")), m);
        QCOMPARE(liste.LookUp(QStringLiteral("d")), de);
        QCOMPARE(liste.LookUp(QStringLiteral("E")), nullptr);
        // The integer overload looks up IdNr, not position: 2 is the second entry, and 9 matches
        // none.
        QCOMPARE(liste.LookUp(qint32(2)), mlk);
        QCOMPARE(liste.LookUp(qint32(9)), nullptr);
        // The two-argument form also matches the general course type, again ignoring case and
        // blanks, so "lk " picks the LK entry. "D" exists only as GK, so asking for LK gives null.
        QCOMPARE(liste.LookUp(QStringLiteral("m"), QStringLiteral("lk ")), mlk);
        QCOMPARE(liste.LookUp(QStringLiteral("D"), QStringLiteral("LK")), nullptr);
    }

    // SaveToFile writes a one-entry catalogue. LoadFromFile with true updates an existing entry
    // whose short name matches ignoring case ("fr" against "FR") instead of adding one.
    void catalogueRoundTrip() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Faecher.txt"));
        TFaecherListe liste;
        TFach *f = liste.Add();
        f->setIdNr(7);
        f->setKrz(QStringLiteral("FR"));
        f->setBezeichnung(QStringLiteral("Französisch"));
        f->setStatkrz(QStringLiteral("F"));
        f->setSort(30);
        f->setFachgr_Id(2);
        f->setIstSprache(true);
        liste.SaveToFile(path, nullptr);

        TFaecherListe gelesen;
        gelesen.Add()->setKrz(QStringLiteral("fr"));
        gelesen.Items(0)->setNote(QStringLiteral("2"));
        gelesen.LoadFromFile(path, true, nullptr);
        QCOMPARE(gelesen.Count(), 1); // updated in place
        const TFach *g = gelesen.Items(0);
        QCOMPARE(g->IdNr(), 7);
        QCOMPARE(g->Krz(), QStringLiteral("FR"));
        QCOMPARE(g->Bezeichnung(), QStringLiteral("Französisch"));
        QCOMPARE(g->Statkrz(), QStringLiteral("F"));
        QCOMPARE(g->Sort(), 30);
        QCOMPARE(g->Fachgr_Id(), 2);
        QVERIFY(g->IstSprache());
        // After the in-place update every field comes from the file, and the Note set before the
        // load ends empty.
        QCOMPARE(g->Note(), QString());
        // With false the same file is appended, so the count goes from 1 to 2.
        gelesen.LoadFromFile(path, false, nullptr);
        QCOMPARE(gelesen.Count(), 2); // appended
    }

    // AddId of an id already present returns the existing item, so the count stays 1.
    void idLists() {
        TIndexListe liste;
        QCOMPARE(liste.ToString(), QString());
        liste.AddId(12);
        QCOMPARE(liste.ToString(), QStringLiteral("12"));
        QCOMPARE(liste.AddId(12), liste.Items(0));
        QCOMPARE(liste.Count(), 1);

        TIndexListe sieben;
        sieben.AddId(7);
        TIndexListe quelle;
        quelle.AddId(5)->fix = true;
        quelle.AddId(7);
        // CopyFrom merges: the target keeps its 7 first and gains only the missing 5. ToString
        // still lists "5,7" although the items stand as 7 then 5.
        sieben.CopyFrom(quelle);
        QCOMPARE(sieben.Count(), 2);
        QCOMPARE(sieben.Items(0)->IdNr, 7);
        QCOMPARE(sieben.Items(1)->IdNr, 5);
        QVERIFY(!sieben.Items(1)->fix); // only ids are copied
        QCOMPARE(sieben.ToString(), QStringLiteral("5,7"));

        // RemoveId works by id and ignores one that is absent (42). DeleteId works by position and
        // throws std::out_of_range at position 1 when only one item is left.
        QVERIFY(sieben.Contains(5));
        sieben.RemoveId(5);
        QVERIFY(!sieben.Contains(5));
        sieben.RemoveId(42);
        QCOMPARE(sieben.Count(), 1);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, sieben.DeleteId(1));
        sieben.DeleteId(0);
        QCOMPARE(sieben.Count(), 0);

        // Clone carries TerminNr over, so Equals holds. Equals also compares Tag, so changing Tag
        // on the clone breaks equality.
        TIndexItem item(3);
        item.TerminNr = 2;
        const auto clone = item.Clone();
        QVERIFY(clone->Equals(item));
        clone->Tag = 1;
        QVERIFY(!clone->Equals(item));
    }

    // The text is "Note|Art_ID|stamp". A non-numeric grade falls back to the empty value 17 while
    // Art_ID is still read. Empty text gives 17 and 0, and a single piece sets only Note.
    void partialGradeText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("note");
        QTest::addColumn<int>("art");
        QTest::newRow("complete") << "12|3|01.02.2024 10:30:00" << 12 << 3;
        QTest::newRow("no number") << "x|3|" << 17 << 3;
        QTest::newRow("empty") << "" << 17 << 0;
        QTest::newRow("one piece") << "9" << 9 << 0;
    }
    void partialGradeText() {
        QFETCH(QString, text);
        QFETCH(int, note);
        QFETCH(int, art);
        TEinzelleistung leistung;
        leistung.FromString(text);
        QCOMPARE(int(leistung.Note), note);
        QCOMPARE(int(leistung.Art_ID), art);
    }

    // FromString stores the stamp in ExportDatum, and ToString gives back the same text. CheckDate
    // returns 0 for a past stamp. For the 1e6 value it returns 1 and pulls ExportDatum below 1e6,
    // so a second call returns 0.
    void partialGradeStampRoundTrips() {
        TEinzelleistung leistung;
        leistung.FromString(QStringLiteral("12|3|01.02.2024 10:30:00"));
        QVERIFY(leistung.ExportDatum > 0);
        QCOMPARE(leistung.CheckDate(), 0);
        QCOMPARE(leistung.ToString(), QStringLiteral("12|3|01.02.2024 10:30:00"));

        leistung.ExportDatum = 1e6; // far in the future
        QCOMPARE(leistung.CheckDate(), 1);
        QVERIFY(leistung.ExportDatum < 1e6);
        QCOMPARE(leistung.CheckDate(), 0);
    }

    // CheckBounds keeps 237, the highest value left alone, and resets 238 to the empty value 17.
    void partialGradeBounds() {
        TEinzelleistung leistung;
        leistung.Note = 237;
        leistung.CheckBounds();
        QCOMPARE(leistung.Note, quint8(237));
        leistung.Note = 238;
        leistung.CheckBounds();
        QCOMPARE(leistung.Note, quint8(17));
        leistung.Note = 12;
        // Grade 12 is shown as "2+".
        QCOMPARE(leistung.EinzelleistungText(), QStringLiteral("2+"));
    }

    // A count of 0 is shown as empty, and any other count as plain decimal up to 255, the largest
    // quint8.
    void absenceText() {
        QCOMPARE(TFehlStunde::FehlStundeText(0), QString());
        QCOMPARE(TFehlStunde::FehlStundeText(7), QStringLiteral("7"));
        QCOMPARE(TFehlStunde::FehlStundeText(255), QStringLiteral("255"));
    }
};

// The class is declared in this .cpp with Q_OBJECT, so the moc output included below must be
// compiled with it for the slots to be found.
QTEST_GUILESS_MAIN(TstFaecher)
#include "tst_faecher.moc"
