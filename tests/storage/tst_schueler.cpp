/*
 * Exercises loading and saving of a grade book archive. The Laden helper writes a pupil table and
 * an optional choice table as semicolon-separated members of Kurs.velt and reads them back through
 * TNotenbuch::Laden. Choices are matched to pupils by name, first name, birth date and sex. The
 * rows expect differences in letter case and missing leading zeros in the date to be ignored. The
 * tests check that duplicate pupils merge, that choices find their pupil or are kept unassigned,
 * that values out of range are reported, and that records go back byte for byte unless the teacher
 * changed them.
 */
#include "ArchivHelfer.h"
#include "NotenbuchFixture.h"
#include "uTestUmgebung.h"
#include "uZensuren.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Eighteen columns, IdNr at index 0, Status 1, Geschlecht 2, GebDat 8 and SchulNr 9. The trailing
// line break lets record texts be appended directly.
const QString PupilHeader = QStringLiteral(
    "IdNr;Status;Geschlecht;Jahrgang;Klasse;Name;Vorname;CollCount;GebDat;SchulNr;DB_IdNr;Tutor;"
    "PruefOrd;EMail;KoopDBIdNr;ExterneId;SchulEmail;Gruppe\n");
// Twenty-three columns. Kl1 is at index 7, SoMi1 at 10, FehlStd at 17, UFehlStd at 18 and Mahnung
// at 22, which is what the zeile lambda below relies on.
const QString ChoiceHeader = QStringLiteral(
    "Name;Vorname;GebDat;Geschlecht;Fachkrz;Kursart;Note;Kl1;Kl2;KLG;SoMi1;SoMi2;SomiG;Fehl1;"
    "Fehl2;uFehl1;uFehl2;FehlStd;UFehlStd;Facharbeit;Facharbeitsthema;Kurs;Mahnung\n");

} // namespace

class TstSchueler : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    // Sets the separator to semicolon and the archive encoding to UTF-8 before each test function,
    // so every test starts from the same settings.
    void init() {
        setTableSeparator(u';');
        setArchiveEncoding(TTextEncoding::Utf8);
    }

    // The rows expect a kind beginning with GK or AB, in any letter case, to map to GK, and one
    // beginning with LK to map to LK. Anything else comes back unchanged, including an umlaut
    // start, a single letter and empty text.
    void kursartAllg_data() {
        QTest::addColumn<QString>("kursart");
        QTest::addColumn<QString>("allgemein");
        QTest::newRow("GKS") << "GKS"
                             << "GK";
        QTest::newRow("gks") << "gks"
                             << "GK";
        QTest::newRow("LK1") << "LK1"
                             << "LK";
        QTest::newRow("lk2") << "lk2"
                             << "LK";
        QTest::newRow("AB3") << "AB3"
                             << "GK";
        QTest::newRow("aB mixed case") << "aB"
                                       << "GK";
        QTest::newRow("Lk mixed case") << "Lk-Bio"
                                       << "LK";
        QTest::newRow("umlaut, no kind") << "ÄB1"
                                         << "ÄB1";
        QTest::newRow("ZK") << "ZK"
                            << "ZK";
        QTest::newRow("one letter") << "x"
                                    << "x";
        QTest::newRow("empty") << ""
                               << "";
    }
    void kursartAllg() {
        QFETCH(QString, kursart);
        QFETCH(QString, allgemein);
        QCOMPARE(KursartAllgBestimmen(kursart), allgemein);
    }

    // The first two records differ only in letter case and in the leading zeros of the birth date,
    // so they merge into one pupil. The third has sex 4 and stays separate.
    void samePupilTwiceLoadsAsOne() {
        auto buch = Laden(PupilHeader +
                              QStringLiteral("5;2;3;Q1;Q1a;Kühn;Lea;0;03.04.2008;1;50;;;;0;;;G1\n"
                                             "9;3;3;Q2;Q2b;KÜHN;lea;0;3.4.2008;2;90;;;;0;;;G2\n"
                                             "6;2;4;Q1;Q1a;Kühn;Lea;0;03.04.2008;1;60;;;;0;;;G1\n"),
                          {});
        QCOMPARE(buch->Schueler().Count(), 2);
        const TSchueler *lea = buch->Schueler().Items(0);
        // The merged pupil keeps the first record's id and name spelling but takes class, status,
        // database id and group from the later record. Status 3 reads as ldBeurlaubte.
        QCOMPARE(lea->IdNr(), 5); // the first record's id ...
        QCOMPARE(lea->Name(), QStringLiteral("Kühn"));
        QCOMPARE(lea->Klasse(), QStringLiteral("Q2b")); // ... the later record's data
        QCOMPARE(lea->Status(), TLogicFileId::ldBeurlaubte);
        QCOMPARE(lea->DB_Idnr(), 90);
        QCOMPARE(lea->Gruppe(), QStringLiteral("G2"));
        QCOMPARE(buch->Schueler().Items(1)->Geschlecht(), quint8(4));
        // The save will write her once: the load says so.
        QCOMPARE(buch->LadeInfo().Gelesen.Doppelte,
                 QStringList{QStringLiteral("Kurs_Schueler.txt, Zeile 3")});
    }

    // Two identical lines must merge just as case variants do. A choice that appears after another
    // pupil's choice must still reach the first pupil.
    void aPupilRepeatedLineForLineLoadsAsOne() {
        // The same texts twice in a row, then a choice of that pupil after another pupil.
        const QString lea = QStringLiteral("5;2;3;Q1;Q1a;Kühn;Lea;0;03.04.2008;1;50;;;;0;;;\n");
        auto buch = Laden(PupilHeader + lea + lea +
                              QStringLiteral("6;2;4;Q1;Q1a;Kühn;Leo;0;03.04.2008;1;60;;;;0;;;\n"),
                          ChoiceHeader +
                              QStringLiteral("Kühn;Lea;03.04.2008;3;M;GK;2;;;;;;;;;;;0;0;0;;;0\n"
                                             "Kühn;Leo;03.04.2008;4;M;GK;3;;;;;;;;;;;0;0;0;;;0\n"
                                             "Kühn;Lea;03.04.2008;3;D;GK;4;;;;;;;;;;;0;0;0;;;0\n"));
        // Two pupils result: the first holds two choices, the second holds one, and none is left
        // unassigned.
        QCOMPARE(buch->Schueler().Count(), 2);
        QCOMPARE(buch->Schueler().Items(0)->Faecher().Count(), 2);
        QCOMPARE(buch->Schueler().Items(1)->Faecher().Count(), 1);
        QVERIFY(buch->Schueler().UnzugeordneteWahlen().empty());
    }

    // Three pupils differ only in birth date or sex, so each choice must pick exactly one of them.
    // Only the row dated 05.04.2008 matches nobody.
    void choicesFindTheirPupil() {
        auto buch =
            Laden(PupilHeader + QStringLiteral("1;2;3;Q1;Q1a;Kühn;Lea;0;03.04.2008;1;10;;;;0;;;\n"
                                               "2;2;3;Q1;Q1a;Kühn;Lea;0;04.04.2008;1;20;;;;0;;;\n"
                                               "3;2;4;Q1;Q1a;Kühn;Lea;0;03.04.2008;1;30;;;;0;;;\n"),
                  ChoiceHeader +
                      QStringLiteral(
                          // one-digit day and month, other letter case: still Lea with id 1
                          "kühn;LEA;3.4.2008;3;M;GKS;2+;12;9;11;17;17;17;2;1;1;0;3;1;0;;;0\n"
                          "Kühn;Lea;04.04.2008;3;M;LK1;4-;4;4;4;16;18;17;0;0;0;0;0;0;0;;;1\n"
                          "Kühn;Lea;03.04.2008;4;D;GK;3;8;8;8;8;8;8;0;0;0;0;0;0;0;;;0\n"
                          // the same pupil, subject and general kind again: the later record wins
                          "Kühn;Lea;03.04.2008;3;M;GK;1;15;15;15;15;15;15;0;0;0;0;0;0;0;;;0\n"
                          "Kühn;Lea;05.04.2008;3;M;GK;1;15;15;15;15;15;15;0;0;0;0;0;0;0;;;0\n"));
        const TSchueler *erste = buch->Schueler().Items(0);
        // The GKS row and the later GK row share subject and general kind, so the pupil keeps a
        // single subject holding the later values.
        QCOMPARE(erste->Faecher().Count(), 1);
        const TFach *m = erste->Faecher().Items(0);
        QCOMPARE(m->KursartInd(), QStringLiteral("GK"));
        // The later record's grade 1 and first written grade 15 replace the earlier 2+ and 12.
        QCOMPARE(m->Note(), QStringLiteral("1"));
        QCOMPARE(m->Schr()[0].Note, quint8(15));

        const TFach *lk =
            buch->Schueler().Items(1)->LookupFach(QStringLiteral("M"), QStringLiteral("LK"));
        QVERIFY(lk);
        // The LK row's Mahnung 1 reads as true. Its SoMi1 and SoMi2 land in Mdl()[0] and Mdl()[1].
        QVERIFY(lk->Mahnung());
        QCOMPARE(lk->Mdl()[0].Note, quint8(16));
        QCOMPARE(lk->Mdl()[1].Note, quint8(18));
        QCOMPARE(buch->Schueler().Items(2)->Faecher().Items(0)->Krz(), QStringLiteral("D"));
        // Exactly one choice is unassigned: the one for 05.04.2008.
        QCOMPARE(buch->Schueler().UnzugeordneteWahlen().size(), size_t(1));
    }

    void indexedLoadEqualsTheLinearLookup() {
        // Pupils that differ in one key part only, so a wrong index finds the wrong one. The
        // sexes 65 and 97 are "A" and "a" as characters, which a case-blind key would mix.
        QString pupils = PupilHeader;
        QString choices = ChoiceHeader;
        const QStringList names = {QStringLiteral("Ödön"), QStringLiteral("ödön"),
                                   QStringLiteral("Weiß"), QStringLiteral("Weiss")};
        const QStringList dates = {QStringLiteral("01.02.2008"), QStringLiteral("1.2.2008"),
                                   QStringLiteral("02.01.2008"), QStringLiteral("kein Datum")};
        // Names, dates and sexes are combined 4 × 4 × 4, giving ids 1 to 64. Each choice carries
        // the subject code F plus its id, so every choice can be traced.
        int id = 0;
        for (const QString &name : names)
            for (const QString &date : dates)
                for (int sex : {3, 4, 65, 97}) {
                    pupils += QStringLiteral("%1;2;%2;Q1;Q1a;%3;Ida;0;%4;1;0;;;;0;;;\n")
                                  .arg(++id)
                                  .arg(sex)
                                  .arg(name, date);
                    // Name and first name are written in capitals, so every choice must match its
                    // pupil across letter case.
                    choices += QStringLiteral("%1;IDA;%2;%3;F%4;GK;2;;;;;;;;;;;0;0;0;;;0\n")
                                   .arg(name.toUpper(), date)
                                   .arg(sex)
                                   .arg(id);
                }
        // One choice for a pupil who does not exist; the lookup at the end expects it to be the
        // only unassigned one.
        choices += QStringLiteral("Niemand;Ida;01.02.2008;3;X;GK;2;;;;;;;;;;;0;0;0;;;0\n");
        auto buch = Laden(pupils, choices);

        int attached = 0;
        for (const auto &schueler : buch->Schueler())
            attached += schueler->Faecher().Count();
        // 64 generated choices plus the one for nobody make id + 1 = 65. Each choice must end up
        // either attached or unassigned, never lost or counted twice.
        QCOMPARE(attached + int(buch->Schueler().UnzugeordneteWahlen().size()), id + 1);
        for (const QString &name : names)
            for (const QString &date : dates)
                for (int sex : {3, 4, 65, 97}) {
                    // For every key, Lookup must return a pupil, and that pupil must hold at least
                    // one of the generated F subjects.
                    const TSchueler *expected = buch->Schueler().Lookup(
                        name.toUpper(), QStringLiteral("IDA"), date, quint8(sex));
                    QVERIFY(expected);
                    bool found = false;
                    for (const auto &fach : expected->Faecher())
                        found |= fach->Krz().startsWith(u'F');
                    QVERIFY2(found, qPrintable(name + u' ' + date));
                }
        QCOMPARE(buch->Schueler().UnzugeordneteWahlen().front().Name, QStringLiteral("Niemand"));
    }

    // The unassigned choice holds a quoted value containing the separator and many filled columns,
    // so write-back must keep it unchanged.
    void choicesWithoutPupilAreWrittenBack() {
        auto buch =
            Laden(PupilHeader + QStringLiteral("1;2;3;Q1;Q1a;Kühn;Lea;0;03.04.2008;1;10;;;;0;;;\n"),
                  ChoiceHeader +
                      QStringLiteral("Fremd;Fritz;1.2.2007;3;PH;GK;5-;3;2;1;17;17;17;4;4;1;1;8;2;1;"
                                     "\"Optik; Linsen\";PH-GK1;1\n"
                                     "Kühn;Lea;03.04.2008;3;M;GK;2;;;;;;;;;;;0;0;0;;;0\n"));
        // Members are named after the archive's base name, so the saved choices table is
        // Zurueck_SchuelerFaecher.txt.
        const QString path = FDir.filePath(QStringLiteral("Zurueck.velt"));
        buch->Speichern(path);
        const QList<QByteArray> lines =
            Mitglied(path, QStringLiteral("Zurueck_SchuelerFaecher.txt")).split('\n');
        // Header, two records and the empty piece after the final line break make four pieces;
        // each line keeps its trailing carriage return.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(1), QByteArray("Fremd;Fritz;1.2.2007;3;PH;GK;5-;3;2;1;17;17;17;4;4;1;1;8;"
                                         "2;1;\"Optik; Linsen\";PH-GK1;1\r"));
        auto wieder = std::make_unique<TNotenbuch>();
        // Reading the saved archive again finds the same single unassigned choice.
        QCOMPARE(wieder->Laden(path).UnzugeordneteWahlen, 1);
    }

    // Blank lines, as an editor or another program leaves them, are no records: no pupil 0,
    // no choice of empty values; a table left alone keeps them, a changed one loses them.
    void blankLinesAreNoRecords() {
        // Blank lines and lines of spaces or tabs appear before, between and after the records of
        // both tables.
        auto buch = Laden(
            PupilHeader + QStringLiteral("\n1;2;3;Q1;Q1a;Kühn;Lea;0;03.04.2008;1;10;;;;0;;;\n"
                                         "   \n\n"
                                         "2;2;4;Q1;Q1a;Abel;Tom;0;04.05.2008;1;20;;;;0;;;\n"),
            ChoiceHeader + QStringLiteral("\n\nKühn;Lea;03.04.2008;3;M;GK;2;;;;;;;;;;;0;0;0;;;0\n"
                                          " \t \n"
                                          "Abel;Tom;04.05.2008;4;M;GK;3;;;;;;;;;;;0;0;0;;;0\n"));
        QCOMPARE(buch->Schueler().Count(), 2);
        QCOMPARE(buch->Schueler().UnzugeordneteWahlen().size(), size_t(0));
        for (const auto &schueler : buch->Schueler()) {
            QVERIFY(schueler->IdNr() != 0);
            QCOMPARE(schueler->Faecher().Count(), 1);
        }
        // The pupil table is taken as loaded, before any change, so it can be compared with the
        // saved copy.
        const QByteArray schueler = Mitglied(FDir.filePath(QStringLiteral("Kurs.velt")),
                                             QStringLiteral("Kurs_Schueler.txt"));
        // Changing one grade marks the choice table as changed, so it is rewritten without its
        // blank lines. The pupil table is left alone and must keep them.
        buch->Schueler().Items(0)->Faecher().Items(0)->setNote(QStringLiteral("1"));
        const QString path = FDir.filePath(QStringLiteral("Leer.velt"));
        buch->Speichern(path);
        QCOMPARE(Mitglied(path, QStringLiteral("Leer_Schueler.txt")), schueler);
        // header and two records
        QCOMPARE(Mitglied(path, QStringLiteral("Leer_SchuelerFaecher.txt")).count("\r\n"), 3);
    }

    // The choice table lacks every partial-grade and absence-per-term column. The loader must fall
    // back to defaults for them and still read the columns that are present.
    void choicesWithoutPartialGradesKeepDefaults() {
        auto buch =
            Laden(PupilHeader + QStringLiteral("1;2;3;Q1;Q1a;Kühn;Lea;0;03.04.2008;1;10;;;;0;;;\n"),
                  QStringLiteral("Name;Vorname;GebDat;Geschlecht;Fachkrz;Kursart;Note;FehlStd;"
                                 "uFehlStd;Mahnung\nKühn;Lea;03.04.2008;3;M;GK;5;12;300;1\n"));
        const TFach *m = buch->Schueler().Items(0)->Faecher().Items(0);
        QCOMPARE(m->Note(), QStringLiteral("5"));
        QCOMPARE(m->FehlStd().FValue, quint8(12));
        QCOMPARE(m->Unentsch().FValue, quint8(0)); // more than the book holds
        QCOMPARE(buch->LadeInfo().Gelesen.Ausreisser,
                 QStringList{QStringLiteral("uFehlStd „300“ (Kurs_SchuelerFaecher.txt, Zeile 2)")});
        for (int i = 0; i < 3; ++i) {
            // 17 is what each written and other grade holds when its column is absent.
            QCOMPARE(m->Schr()[size_t(i)].Note, quint8(17));
            QCOMPARE(m->Mdl()[size_t(i)].Note, quint8(17));
        }
        QCOMPARE(m->Fehl()[0].FValue, quint8(0));
        QVERIFY(!m->Mahnung()); // only read together with the partial grades
    }

    // What the book cannot hold reads as a new record's value and is reported; the record
    // goes back byte for byte as it was read, odd forms and values the book has no field for
    // included, as long as the teacher changes nothing in it.
    void valuesTheBookCannotHoldComeBackAsRead_data() {
        QTest::addColumn<QString>("schueler");
        QTest::addColumn<QString>("wahl");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<int>("gehalten");
        QTest::addColumn<QString>("ausreisser");
        // Eighteen pupil fields; the quoted tutor contains no semicolon, so the plain split in
        // zeile keeps the field indexes right.
        const QString schueler = QStringLiteral("1;2;3;Q1;Q1a;Kühn;Lea;4;03.04.2008;1;10;"
                                                "\"Hr. Ölz\";APO-GOSt;lea@example.org;77;X-1;;");
        // Twenty-three choice fields; Kl1 holds 9 and FehlStd, UFehlStd and Mahnung hold 0.
        const QString wahl = QStringLiteral("Kühn;Lea;03.04.2008;3;M;GK;2;9;;;;;;;;;;0;0;1;Thema;"
                                            "M-GK1;0");
        // Replaces the field at a zero-based index of a record text. Example: zeile(wahl, 7,
        // "999") puts 999 where Kl1 stood.
        const auto zeile = [](QString aZeile, int aFeld, const QString &aWert) {
            QStringList felder = aZeile.split(u';');
            felder[aFeld] = aWert;
            return felder.join(u';');
        };
        // Kl1 "09" holds 9 and a date without leading zeros still finds the pupil; neither is
        // reported.
        QTest::newRow("odd forms")
            << zeile(schueler, 8, u"3.4.2008"_s) << zeile(zeile(wahl, 7, u"09"_s), 2, u"3.4.2008"_s)
            << "Kl1" << 9 << "";
        // Out-of-range and non-numeric partial grades hold KeinEintragIndex and are reported. An
        // empty one holds the same value without a report.
        QTest::newRow("partial grade 999")
            << schueler << zeile(wahl, 7, u"999"_s) << "Kl1" << KeinEintragIndex << "Kl1 „999“";
        QTest::newRow("other participation -5")
            << schueler << zeile(wahl, 10, u"-5"_s) << "SoMi1" << KeinEintragIndex << "SoMi1 „-5“";
        QTest::newRow("partial grade no number")
            << schueler << zeile(wahl, 7, u"gut"_s) << "Kl1" << KeinEintragIndex << "Kl1 „gut“";
        QTest::newRow("empty partial grade")
            << schueler << zeile(wahl, 7, QString()) << "Kl1" << KeinEintragIndex << "";
        // Absences above what the book holds read as 0 and are reported.
        QTest::newRow("absences 300")
            << schueler << zeile(wahl, 17, u"300"_s) << "FehlStd" << 0 << "FehlStd „300“";
        QTest::newRow("unexcused -1")
            << schueler << zeile(wahl, 18, u"-1"_s) << "UFehlStd" << 0 << "UFehlStd „-1“";
        // Mahnung 2 is held as 1 without a report.
        QTest::newRow("warning 2") << schueler << zeile(wahl, 22, u"2"_s) << "Mahnung" << 1 << "";
        // A school number too long for the field, status 258 and sex 260 all read as 0 and are
        // reported.
        QTest::newRow("school number 99999999999") << zeile(schueler, 9, u"99999999999"_s) << wahl
                                                   << "SchulNr" << 0 << "SchulNr „99999999999“";
        QTest::newRow("status 258")
            << zeile(schueler, 1, u"258"_s) << wahl << "Status" << 0 << "Status „258“";
        // Both tables say 260: the pupil still finds the choice.
        QTest::newRow("sex 260") << zeile(schueler, 2, u"260"_s) << zeile(wahl, 3, u"260"_s)
                                 << "Geschlecht" << 0 << "Geschlecht „260“";
    }
    // Round 0 loads the given texts. Round 1 loads the archive saved in round 0 from the same
    // path. Both rounds must save the records exactly as given, and round 1 reports again because
    // the saved text is unchanged.
    void valuesTheBookCannotHoldComeBackAsRead() {
        QFETCH(QString, schueler);
        QFETCH(QString, wahl);
        QFETCH(QString, feld);
        QFETCH(int, gehalten);
        QFETCH(QString, ausreisser);
        const QString pfad = FDir.filePath(QStringLiteral("Kurs.velt"));
        for (int runde = 0; runde < 2; ++runde) { // the file as given, then as saved
            auto buch = runde == 0 ? Laden(PupilHeader + schueler, ChoiceHeader + wahl)
                                   : std::make_unique<TNotenbuch>();
            if (runde == 1)
                buch->Laden(pfad);
            QCOMPARE(buch->Schueler().Count(), 1);
            const TSchueler *lea = buch->Schueler().Items(0);
            QCOMPARE(lea->Faecher().Count(), 1);
            QCOMPARE(Gehalten(*lea, feld), gehalten);
            const QStringList gemeldet = buch->LadeInfo().Gelesen.Ausreisser;
            // One report per value: sex 260 stands in both tables.
            QCOMPARE(gemeldet.size(), ausreisser.isEmpty() ? 0 : feld == u"Geschlecht" ? 2 : 1);
            for (const QString &meldung : gemeldet)
                QVERIFY2(meldung.startsWith(ausreisser), qPrintable(meldung));
            buch->Speichern(pfad);
            QCOMPARE(
                Mitglied(pfad, QStringLiteral("Kurs_Schueler.txt")).split('\n').value(1).trimmed(),
                schueler.toUtf8());
            QCOMPARE(Mitglied(pfad, QStringLiteral("Kurs_SchuelerFaecher.txt"))
                         .split('\n')
                         .value(1)
                         .trimmed(),
                     wahl.toUtf8());
        }
    }

    // A value the teacher changes is written in the book's form; the rest of the record stays
    // as it was read, the columns the book does not know included, where they were.
    void changedValuesAreWrittenInTheBooksForm() {
        // The choice table carries a Bemerkung column that the book does not know. Its record
        // holds odd forms: 3.4.2008, 09, 999 and 300.
        auto buch = Laden(
            PupilHeader + QStringLiteral("1;2;3;Q1;Q1a;Kühn;Lea;4;3.4.2008;1;10;;;;0;;;\n"),
            QStringLiteral(
                "Name;Vorname;GebDat;Geschlecht;Fachkrz;Kursart;Note;Kl1;Kl2;KLG;SoMi1;"
                "SoMi2;SomiG;Fehl1;Fehl2;uFehl1;uFehl2;FehlStd;UFehlStd;Bemerkung;"
                "Facharbeit;Facharbeitsthema;Kurs;Mahnung\n"
                "Kühn;Lea;3.4.2008;3;M;GK;2;09;999;;;;;;;;;300;0;\"Ab 2.\";1;Thema;M-GK1;0\n"));
        TFach *mathe = buch->Schueler().Items(0)->Faecher().Items(0);
        // Three values change: Kl2 from 999 to 5, FehlStd from 300 to 12 and the grade from 2 to
        // 3+.
        mathe->Schr()[1].Note = 5;
        mathe->FehlStd().FValue = 12;
        mathe->setNote(QStringLiteral("3+"));
        const QString pfad = FDir.filePath(QStringLiteral("Kurs.velt"));
        buch->Speichern(pfad);
        const QList<QByteArray> zeilen =
            Mitglied(pfad, QStringLiteral("Kurs_SchuelerFaecher.txt")).split('\n');
        QVERIFY(zeilen.value(0).endsWith("UFehlStd;Bemerkung;Facharbeit;Facharbeitsthema;Kurs;"
                                         "Mahnung\r"));
        // Only the changed values take the book's form, with the grade quoted as "3+". The date
        // 3.4.2008, Kl1 09 and "Ab 2." stay as read, in their places.
        QCOMPARE(zeilen.value(1),
                 QByteArray("Kühn;Lea;3.4.2008;3;M;GK;\"3+\";09;5;;;;;;;;;12;0;\"Ab 2.\";1;Thema;"
                            "M-GK1;0\r"));
    }

    void newPupilsWriteDefaultsForUnmodelledFields() {
        const QString path = FDir.filePath(QStringLiteral("Neu.velt"));
        // A book built in memory has no read records, so every field is written in the book's
        // form.
        BeispielNotenbuch()->Speichern(path);
        // Texts are written in double quotes, even when empty; numbers are written bare.
        // Unmodelled text columns come out as "" and unmodelled numeric columns as 0.
        QCOMPARE(Mitglied(path, QStringLiteral("Neu_Schueler.txt")).split('\n').value(1),
                 QByteArray("1;2;4;\"Q1\";\"Q1a\";\"Müller\";\"Anna\";0;\"01.02.2008\";123456;10;"
                            "\"\";\"\";\"\";0;\"\";\"\";\"\"\r"));
        QCOMPARE(Mitglied(path, QStringLiteral("Neu_SchuelerFaecher.txt")).split('\n').value(1),
                 QByteArray("\"Müller\";\"Anna\";\"01.02.2008\";4;\"M\";\"GK\";\"2\";12;9;11;16;17;"
                            "17;4;0;2;0;4;2;0;\"\";\"\";0\r"));
    }

    // The class-sorted row puts 10a and 10A together, so the class comparison ignores letter case.
    // Within the class, müller, Anna precedes Müller, Ben, so the first name decides when surnames
    // differ only in case.
    void comparers_data() {
        QTest::addColumn<bool>("nachKlasse");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("class, then name")
            << true
            << QStringList{QStringLiteral("10a Äbel, Ute"), QStringLiteral("10A müller, Anna"),
                           QStringLiteral("10a Müller, Ben"), QStringLiteral("10b Abel, Zoe")};
        QTest::newRow("name only")
            << false
            << QStringList{QStringLiteral("10a Äbel, Ute"), QStringLiteral("10b Abel, Zoe"),
                           QStringLiteral("10A müller, Anna"), QStringLiteral("10a Müller, Ben")};
    }
    void comparers() {
        QFETCH(bool, nachKlasse);
        QFETCH(QStringList, erwartet);
        TSchuelerListe liste;
        // The tuples hold char16_t literals, which QString::fromUtf16 turns into the pupil's
        // class, name and first name.
        for (const auto &[klasse, name, vorname] :
             {std::tuple{u"10b", u"Abel", u"Zoe"}, std::tuple{u"10a", u"Müller", u"Ben"},
              std::tuple{u"10A", u"müller", u"Anna"}, std::tuple{u"10a", u"Äbel", u"Ute"}}) {
            auto s = std::make_unique<TSchueler>();
            s->setKlasse(QString::fromUtf16(klasse));
            s->setName(QString::fromUtf16(name));
            s->setVorname(QString::fromUtf16(vorname));
            liste.Add(std::move(s));
        }
        liste.Sort(nachKlasse ? TSchuelerKlasseComparer : TSchuelerNameComparer);
        QStringList order;
        for (const auto &s : liste)
            order.append(s->Klasse() + u' ' + s->NameVorname());
        QCOMPARE(order, erwartet);
    }

    void pupilTotalsAndLookups() {
        auto buch = BeispielNotenbuch();
        TSchueler *b = buch->Schueler().Items(1);
        // 200 and 100 each fit the per-subject byte, but their sum of 300 does not. Fehlstd must
        // therefore add into a wider type.
        b->Faecher().Items(0)->FehlStd().FValue = 200;
        b->Faecher().Items(1)->FehlStd().FValue = 100;
        b->Faecher().Items(1)->Unentsch().FValue = 7;
        QCOMPARE(b->Fehlstd(), 300);
        QCOMPARE(b->Unentsch(), 7);
        QCOMPARE(b->VornameName(), QStringLiteral("Jürgen Özdemir"));
        // LookupFach needs both the subject code and the general kind to match. The lowercase code
        // with no kind, and D with GK, find nothing.
        QCOMPARE(b->LookupFach(QStringLiteral("D"), QStringLiteral("LK")), b->Faecher().Items(1));
        QCOMPARE(b->LookupFach(QStringLiteral("d"), QString()), nullptr);
        QCOMPARE(b->LookupFach(QStringLiteral("D"), QStringLiteral("GK")), nullptr);
        // Pupils are looked up by id through TIndexItem: id 2 is the second pupil in the sample
        // book, and id 99 gives nullptr.
        TIndexItem item(2);
        QCOMPARE(buch->Schueler().LookUp(item), b);
        item.IdNr = 99;
        QCOMPARE(buch->Schueler().LookUp(item), nullptr);
    }

private:
    // The value of a field as the book holds it.
    static int Gehalten(const TSchueler &aSchueler, const QString &aFeld) {
        // Every field name reads the first subject, so the pupil must hold at least one. An
        // unknown name yields -1, which fails any comparison.
        const TFach &fach = *aSchueler.Faecher().Items(0);
        const QHash<QString, int> werte = {
            {QStringLiteral("Kl1"), fach.Schr()[0].Note},
            {QStringLiteral("SoMi1"), fach.Mdl()[0].Note},
            {QStringLiteral("FehlStd"), fach.FehlStd().FValue},
            {QStringLiteral("UFehlStd"), fach.Unentsch().FValue},
            {QStringLiteral("Mahnung"), fach.Mahnung()},
            {QStringLiteral("SchulNr"), aSchueler.SchulNr()},
            {QStringLiteral("Status"), int(aSchueler.Status())},
            {QStringLiteral("Geschlecht"), aSchueler.Geschlecht()},
        };
        return werte.value(aFeld, -1);
    }

    // Writes both tables into Kurs.velt in FDir and loads that archive into a new book. An empty
    // choice text leaves the choice member out of the archive entirely.
    std::unique_ptr<TNotenbuch> Laden(const QString &aPupils, const QString &aChoices) {
        const QString path = FDir.filePath(QStringLiteral("Kurs.velt"));
        TMitglieder members{{QStringLiteral("Kurs_Schueler.txt"), Tabelle(aPupils)}};
        if (!aChoices.isEmpty())
            members.append({QStringLiteral("Kurs_SchuelerFaecher.txt"), Tabelle(aChoices)});
        ArchivSchreiben(path, members);
        auto buch = std::make_unique<TNotenbuch>();
        buch->Laden(path);
        return buch;
    }

    // Created once with the test object, so it lasts through all test functions. Each Laden call
    // overwrites Kurs.velt in it.
    QTemporaryDir FDir;
};

QTEST_GUILESS_MAIN(TstSchueler)
#include "tst_schueler.moc"
