/*
 * Tests the grade book's editing, undo history and saving on copies of a sample book. Each test
 * either builds a book with BeispielNotenbuch or loads a copy of it from a QTemporaryDir. It then
 * changes it through FachwertSetzen, VorschlaegeUebernehmen or the header setters, and checks the
 * result, the Stapel undo stack, the Geaendert flag and the emitted signals. RohSetzen and Roh
 * translate between a column number and the TFachwerte member behind it, so data rows can give a
 * choice's values as text keyed by column. The save tests inspect the disk: the ".bak" made on the
 * first save after a load, refusal when the backup cannot be made, the backup's permissions, and
 * changes made by another program.
 */
#include "../storage/ArchivHelfer.h"
#include "../storage/NotenbuchFixture.h"
#include "uErrors.h"
#include "uFachwert.h"
#include "uNotenbuch.h"
#include "uTestUmgebung.h"
#include "uZensuren.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Values of a course choice by column, as stored: grade indexes, the final grade's text,
// hours, "1" for a warning.
using TRoh = QMap<int, QString>;

namespace {

// Writes one column's stored text into the matching member; column ranges map onto array indexes
// by offset from their first column, so spK1 goes to Schr[0] and spS1 to Mdl[0]. Numbers go
// through toInt and are narrowed to quint8, a column matching no branch is ignored, and the
// warning is set only by the exact text "1".
void RohSetzen(TFachwerte &aWerte, int aSpalte, const QString &aRoh) {
    if (aSpalte >= spK1 && aSpalte <= spKG)
        aWerte.Schr[std::size_t(aSpalte - spK1)].Note = quint8(aRoh.toInt());
    else if (aSpalte >= spS1 && aSpalte <= spSG)
        aWerte.Mdl[std::size_t(aSpalte - spS1)].Note = quint8(aRoh.toInt());
    else if (aSpalte == spNote)
        aWerte.Note = aRoh;
    else if (aSpalte == spFehl1 || aSpalte == spFehl2)
        aWerte.Fehl[std::size_t(aSpalte - spFehl1)].FValue = quint8(aRoh.toInt());
    else if (aSpalte == spFehl)
        aWerte.FehlStd.FValue = quint8(aRoh.toInt());
    else if (aSpalte == spuFehl1 || aSpalte == spuFehl2)
        aWerte.uFehl[std::size_t(aSpalte - spuFehl1)].FValue = quint8(aRoh.toInt());
    else if (aSpalte == spuFehl)
        aWerte.Unentsch.FValue = quint8(aRoh.toInt());
    else if (aSpalte == spMahnung)
        aWerte.Mahnung = aRoh == u"1";
}

// Inverse of RohSetzen, giving numbers as decimal text and the final grade unchanged; any column
// not matched above falls through to the warning flag, so it must only be called with a column
// RohSetzen knows.
QString Roh(const TFachwerte &aWerte, int aSpalte) {
    if (aSpalte >= spK1 && aSpalte <= spKG)
        return QString::number(aWerte.Schr[std::size_t(aSpalte - spK1)].Note);
    if (aSpalte >= spS1 && aSpalte <= spSG)
        return QString::number(aWerte.Mdl[std::size_t(aSpalte - spS1)].Note);
    if (aSpalte == spNote)
        return aWerte.Note;
    if (aSpalte == spFehl1 || aSpalte == spFehl2)
        return QString::number(aWerte.Fehl[std::size_t(aSpalte - spFehl1)].FValue);
    if (aSpalte == spFehl)
        return QString::number(aWerte.FehlStd.FValue);
    if (aSpalte == spuFehl1 || aSpalte == spuFehl2)
        return QString::number(aWerte.uFehl[std::size_t(aSpalte - spuFehl1)].FValue);
    if (aSpalte == spuFehl)
        return QString::number(aWerte.Unentsch.FValue);
    return aWerte.Mahnung ? u"1"_s : u"0"_s;
}

// Müller's choice of M-GK1 in the sample book: K1 12, K2 9, KG 11, S1 attest, note "2",
// 4 hours of which 2 unexcused.
TSchueler &Mueller(TNotenbuch &aBuch) {
    // Relies on the sample book listing Müller first and the M-GK1 choice as his first subject.
    return *aBuch.Schueler().Items(0);
}
TFach &MuellerMathe(TNotenbuch &aBuch) {
    return *Mueller(aBuch).Faecher().Items(0);
}

// What a teacher may type or choose in a column, valid or not.
QVariant ZufallsWert(QRandomGenerator &aZufall, int aSpalte) {
    // The warning column gets a bool; it is tested first because the range check below takes every
    // column from spFehl1 on, which would otherwise include it.
    if (aSpalte == spMahnung)
        return aZufall.bounded(2) == 1;
    if (aSpalte >= spFehl1) {
        static const QStringList unsinn{u"abc"_s, u"-1"_s, u"300"_s, u""_s};
        // One draw in six picks nonsense (text, negative, too large, empty); otherwise an hour
        // count from 0 to 11.
        return aZufall.bounded(6) == 0 ? unsinn.at(aZufall.bounded(int(unsinn.size())))
                                       : QString::number(aZufall.bounded(12));
    }
    const QStringList &liste = Notenliste();
    // bounded(4) gives 0 to 3, so "x" and typed points each come a quarter of the time and an
    // entry from the grade list half of it.
    switch (aZufall.bounded(4)) {
    case 0:
        return u"x"_s; // no grade code
    case 1:
        return QString::number(aZufall.bounded(16)); // typed points
    default:
        return liste.at(aZufall.bounded(int(liste.size())));
    }
}

} // namespace

class TstNotenbuch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        TestumgebungEinrichten();
        setTableSeparator(u';');
    }
    // Before every test, NotenlisteAufbauen(true, false) builds the grade list in points mode; the
    // "x" message and the point values in the rows below depend on it.
    void init() { NotenlisteAufbauen(true, false); }

    // An edited cell: stored as one step with what follows from it, or not at all.
    void fachwert_data() {
        // Each row gives values laid over the sample choice, the edited column and typed text,
        // whether a step is stored, the expected message, and the values to check afterwards.
        QTest::addColumn<TRoh>("vorher");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("gespeichert");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<TRoh>("nachher");

        const QString keine;
        // The sample holds K1 12 already, so typing 12 changes nothing and the hand-set KG of 14
        // is not recomputed.
        QTest::newRow("K1 as stored: a KG set by hand stays")
            << TRoh{{spKG, u"14"_s}} << int(spK1) << u"12"_s << false << keine
            << TRoh{{spK1, u"12"_s}, {spKG, u"14"_s}};
        // A list entry whose value equals the stored K1 counts as no change either; KG keeps 14.
        QTest::newRow("K1 chosen from the list as stored")
            << TRoh{{spKG, u"14"_s}} << int(spK1) << u"12=gut +"_s << false << keine
            << TRoh{{spKG, u"14"_s}};
        // K1 15 with the sample's K2 9 makes KG (15 + 9) / 2 = 12, replacing the hand-set 14 in
        // the same step.
        QTest::newRow("K1 new: KG follows") << TRoh{{spKG, u"14"_s}} << int(spK1) << u"15"_s << true
                                            << keine << TRoh{{spK1, u"15"_s}, {spKG, u"12"_s}};
        // The blank entry matches what K2 holds after the row's setup, so nothing is stored and KG
        // keeps 5.
        QTest::newRow("K2 blank as stored")
            << TRoh{{spK2, u"17"_s}, {spKG, u"5"_s}} << int(spK2) << u" =Kein Eintrag"_s << false
            << keine << TRoh{{spKG, u"5"_s}};
        // A total of 12 hours with no single-section hours, so the total is not their sum.
        const TRoh nurSumme{
            {spFehl1, u"0"_s}, {spuFehl1, u"0"_s}, {spFehl, u"12"_s}, {spuFehl, u"0"_s}};
        QTest::newRow("Fehl1 as stored: a total of its own stays")
            << nurSumme << int(spFehl1) << u"0"_s << false << keine << TRoh{{spFehl, u"12"_s}};
        QTest::newRow("Fehl1 new: the total follows")
            << nurSumme << int(spFehl1) << u"5"_s << true << keine
            << TRoh{{spFehl1, u"5"_s}, {spFehl, u"5"_s}};
        // Retyping the stored value of uFehl skips the check against the total, even though 2
        // unexcused exceeds 1 hour.
        QTest::newRow("uFehl as stored needs no check")
            << TRoh{{spFehl, u"1"_s}, {spuFehl, u"2"_s}} << int(spuFehl) << u"2"_s << false << keine
            << TRoh{{spuFehl, u"2"_s}};
        // Fehl1 1 would fall below uFehl1 2: the edit is refused with this message and Fehl1 keeps
        // 6.
        QTest::newRow("Fehl1 below uFehl1")
            << TRoh{{spFehl1, u"6"_s}, {spuFehl1, u"2"_s}} << int(spFehl1) << u"1"_s << false
            << u"Es kann nicht mehr unentschuldigte Stunden als Fehlstunden geben!"_s
            << TRoh{{spFehl1, u"6"_s}};
        // 11 points is stored as the text "2", which the final grade already holds, so the
        // hand-set warning is not touched.
        QTest::newRow("final grade as stored: a warning set by hand stays")
            << TRoh{{spMahnung, u"1"_s}} << int(spNote) << u"11"_s << false << keine
            << TRoh{{spNote, u"2"_s}, {spMahnung, u"1"_s}};
        QTest::newRow("final grade from the list as stored")
            << TRoh{{spMahnung, u"1"_s}} << int(spNote) << u"11=gut"_s << false << keine
            << TRoh{{spMahnung, u"1"_s}};
        // The chosen entry is stored as "4-" and sets the warning in the same step.
        QTest::newRow("final grade new: the warning follows")
            << TRoh() << int(spNote) << u"4=ausreichend -"_s << true << keine
            << TRoh{{spNote, u"4-"_s}, {spMahnung, u"1"_s}};
        QTest::newRow("empty final grade and no entry are the same")
            << TRoh{{spNote, QString()}, {spMahnung, u"1"_s}} << int(spNote) << u" =Kein Eintrag"_s
            << false << keine << TRoh{{spNote, QString()}, {spMahnung, u"1"_s}};
        // An unknown code is refused with a message listing what points mode accepts; K1 12 and KG
        // 11 stay as the sample has them.
        QTest::newRow("unknown code")
            << TRoh() << int(spK1) << u"x"_s << false
            << u"„x“ ist im Punktemodus keine Note. Punkte 0 bis 15, AT, E1, E2, E3 oder leer."_s
            << TRoh{{spK1, u"12"_s}, {spKG, u"11"_s}};
        QTest::newRow("warning as stored") << TRoh{{spMahnung, u"1"_s}} << int(spMahnung) << u"1"_s
                                           << false << keine << TRoh{{spMahnung, u"1"_s}};
        // Setting the warning stores one step and leaves the final grade "2".
        QTest::newRow("warning new") << TRoh() << int(spMahnung) << u"1"_s << true << keine
                                     << TRoh{{spMahnung, u"1"_s}, {spNote, u"2"_s}};
    }
    void fachwert() {
        QFETCH(TRoh, vorher);
        QFETCH(int, spalte);
        QFETCH(QString, wert);
        QFETCH(bool, gespeichert);
        QFETCH(QString, meldung);
        QFETCH(TRoh, nachher);

        // A fresh sample book for each row, so rows cannot affect one another.
        auto buch = BeispielNotenbuch();
        TFach &fach = MuellerMathe(*buch);
        // The setup goes through TFachwerte::Anwenden, which puts no step on the stack, so only
        // the edit under test is counted.
        TFachwerte werte = TFachwerte::Von(fach);
        for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
            RohSetzen(werte, it.key(), it.value());
        werte.Anwenden(fach);
        // Created after the setup, so only signals from the edit, undo and redo are counted.
        QSignalSpy geaendert(buch.get(), &TNotenbuch::FaecherGeaendert);

        const TEingabeErgebnis ergebnis = buch->FachwertSetzen(Mueller(*buch), fach, spalte, wert);

        QCOMPARE(ergebnis.Gespeichert, gespeichert);
        QCOMPARE(ergebnis.Meldung, meldung);
        // A stored edit means exactly one step, one signal and a modified book; a refused or
        // unchanged one means none of the three.
        QCOMPARE(buch->Geaendert(), gespeichert);
        QCOMPARE(buch->Stapel().count(), gespeichert ? 1 : 0);
        QCOMPARE(geaendert.size(), gespeichert ? 1 : 0);
        const TFachwerte danach = TFachwerte::Von(fach);
        for (auto it = nachher.cbegin(); it != nachher.cend(); ++it)
            QCOMPARE(Roh(danach, it.key()), it.value());
        // When nothing is stored, every member, not only the checked columns, must equal the
        // setup.
        if (!gespeichert) {
            QVERIFY(danach == werte);
            return;
        }
        // The undo text names the column, the pupil as "Name, Vorname" and the course.
        QCOMPARE(buch->Stapel().undoText(),
                 u"%1 von Müller, Anna in M-GK1"_s.arg(SpaltenName(spalte)));
        // Undo restores the whole setup, not just the edited column, and returns the book to
        // unmodified.
        buch->Stapel().undo();
        QVERIFY(TFachwerte::Von(fach) == werte);
        QVERIFY(!buch->Geaendert());
        buch->Stapel().redo();
        QVERIFY(TFachwerte::Von(fach) == danach);
        // Three signals: the edit, the undo and the redo.
        QCOMPARE(geaendert.size(), 3);
    }

    // The other kinds of step: each one step, undone whole.
    void vorschlaegeAlsEinSchritt() {
        auto buch = BeispielNotenbuch();
        TFach &mueller = MuellerMathe(*buch);
        // First choice of the second pupil in the sample book.
        TFach &oezdemir = *buch->Schueler().Items(1)->Faecher().Items(0);
        // Clearing Müller's grade makes the proposal "2" a change; K1 3 for the other gives "5+"
        // with a warning.
        mueller.setNote(QString());
        oezdemir.Schr()[0].Note = 3;
        const TFachwerte muellerVorher = TFachwerte::Von(mueller);
        const TFachwerte oezdemirVorher = TFachwerte::Von(oezdemir);

        // Two choices change, yet the stack holds a single step under the given text.
        QVERIFY(buch->VorschlaegeUebernehmen({&mueller, &oezdemir}, true, u"Vorschlagsnoten"_s));
        QCOMPARE(mueller.Note(), u"2"_s);   // K1 12, K2 9: 11 points
        QCOMPARE(oezdemir.Note(), u"5+"_s); // K1 3 alone
        QVERIFY(oezdemir.Mahnung());
        QCOMPARE(buch->Stapel().count(), 1);
        QCOMPARE(buch->Stapel().undoText(), u"Vorschlagsnoten"_s);

        buch->Stapel().undo();
        QVERIFY(TFachwerte::Von(mueller) == muellerVorher);
        QVERIFY(TFachwerte::Von(oezdemir) == oezdemirVorher);
        QVERIFY(!buch->Geaendert());
        // Taken over again, nothing changes: no step.
        buch->Stapel().redo();
        QVERIFY(!buch->VorschlaegeUebernehmen({&mueller, &oezdemir}, true, u"noch einmal"_s));
        QCOMPARE(buch->Stapel().count(), 1);
    }

    // What a take-over changes of one choice (K1 12 and K2 9 propose "2", 11 points), and
    // what the question before it counts.
    void uebernahmeLaesstStehen_data() {
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("mahnung");
        QTest::addColumn<bool>("nurLeere");
        QTest::addColumn<bool>("geaendert");
        QTest::addColumn<QString>("danach");
        QTest::addColumn<bool>("mahnungDanach");
        QTest::addColumn<QString>("bilanz");

        // Each row sets Müller's final grade and warning, then compares the summary text with what
        // the take-over really does.
        QTest::newRow("andere Note") << u"4"_s << false << false << true << u"2"_s << false
                                     << u"1 Zeugnisnote wird geändert, 0 bleiben"_s;
        QTest::newRow("Defizit mit Mahnung")
            << u"5"_s << true << false << true << u"2"_s << false
            << u"1 Zeugnisnote wird geändert, 0 bleiben; 1 Mahnung wird entfernt"_s;
        QTest::newRow("gleiche Note, Mahnung von Hand")
            << u"2"_s << true << false << false << u"2"_s << true
            << u"0 Zeugnisnoten werden geändert, 1 bleibt; 1 von Hand gesetzte Mahnung bleibt"_s;
        // A leading space does not make a different grade: it is neither replaced nor trimmed.
        QTest::newRow("gleiche Note mit Leerzeichen")
            << u" 2"_s << false << false << false << u" 2"_s << false
            << u"0 Zeugnisnoten werden geändert, 1 bleibt"_s;
        QTest::newRow("leer") << QString() << false << false << true << u"2"_s << false
                              << u"1 Zeugnisnote wird geändert, 0 bleiben"_s;
        // With only empty grades taken over, a blank counts as empty; it is filled and the
        // hand-set warning removed.
        QTest::newRow("nur leere: leer, Mahnung von Hand")
            << u" "_s << true << true << true << u"2"_s << false
            << u"1 Zeugnisnote wird geändert, 0 bleiben; 1 Mahnung wird entfernt"_s;
        // Only empty grades taken over: a given "5" and its warning stay untouched.
        QTest::newRow("nur leere: gegeben") << u"5"_s << true << true << false << u"5"_s << true
                                            << u"0 Zeugnisnoten werden geändert, 1 bleibt"_s;
    }
    void uebernahmeLaesstStehen() {
        QFETCH(QString, note);
        QFETCH(bool, mahnung);
        QFETCH(bool, nurLeere);
        QFETCH(bool, geaendert);
        QFETCH(QString, danach);
        QFETCH(bool, mahnungDanach);
        QFETCH(QString, bilanz);
        auto buch = BeispielNotenbuch();
        TFach &mueller = MuellerMathe(*buch);
        mueller.setNote(note);
        mueller.setMahnung(mahnung);
        const TUebernahme art = nurLeere ? TUebernahme::NurLeere : TUebernahme::Alle;

        // UebernahmeBilanz must predict the same outcome that VorschlaegeUebernehmen then
        // produces.
        QCOMPARE(UebernahmeBilanz({&mueller}, true, art).Text(), bilanz);
        QCOMPARE(buch->VorschlaegeUebernehmen({&mueller}, true, u"Vorschlag"_s, art), geaendert);
        QCOMPARE(mueller.Note(), danach);
        QCOMPARE(mueller.Mahnung(), mahnungDanach);
        QCOMPARE(buch->Stapel().count(), geaendert ? 1 : 0);
    }

    void kopfAlsSchritt() {
        auto buch = BeispielNotenbuch();
        QSignalSpy kopf(buch.get(), &TNotenbuch::HeaderGeaendert);
        // SemesterSetzen returns false for 20252 and true for 20253, which becomes a step named
        // for raising the half-year.
        QVERIFY(!buch->SemesterSetzen(20252));
        QVERIFY(buch->SemesterSetzen(20253));
        QCOMPARE(buch->Stapel().undoText(), u"Halbjahr erhöhen"_s);
        // Without a file the number of sections is no step; with one it is.
        QVERIFY(buch->AnzahlAbschnitteSetzen(4));
        // Without a file name the call returns true, yet the stack still holds only the semester
        // step.
        QCOMPARE(buch->Stapel().count(), 1);
        // Giving the book a file name through Uebernehmen makes the next section change a step.
        buch->Uebernehmen(buch->Header(), {}, {}, u"Kurs.velt"_s);
        QVERIFY(buch->AnzahlAbschnitteSetzen(2));
        QCOMPARE(buch->Stapel().undoText(), u"Anzahl der Abschnitte ändern"_s);
        QVERIFY(buch->Geaendert());
        // Undo reverts the sections to 4 but leaves the semester at 20253; the book counts as
        // unmodified again, so the state after Uebernehmen is its unmodified point.
        buch->Stapel().undo();
        QCOMPARE(buch->Header().AnzahlAbschnitte(), 4);
        QCOMPARE(buch->Header().Semester(), 20253);
        QVERIFY(!buch->Geaendert());
        QCOMPARE(kopf.size(), 4);
    }

    // Whatever a teacher does, undoing all of it gives back the file as it was read, member
    // for member and byte for byte; redoing all gives back the edited book.
    void zufaelligeFolgeUndAllesZurueck_data() {
        // Fixed seeds keep each random sequence reproducible when a row fails.
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u, 4u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void zufaelligeFolgeUndAllesZurueck() {
        QFETCH(quint32, seed);
        QTemporaryDir dir;
        const QString datei = dir.filePath(u"Beispiel.velt"_s);
        QVERIFY(QFile::copy(QStringLiteral(VELTARIS_SOURCE_DIR "/examples/Beispiel.velt"), datei));
        TNotenbuch buch;
        buch.Laden(datei);
        QRandomGenerator zufall(seed);
        // Of the 20 kinds drawn, one each undoes, redoes, raises the semester, toggles sections
        // 2/4 or takes over all proposals of a pupil; the other 15 edit one cell.
        for (int schritt = 0; schritt < 400; ++schritt) {
            const int art = zufall.bounded(20);
            if (art == 0) {
                buch.Stapel().undo();
            } else if (art == 1) {
                buch.Stapel().redo();
            } else if (art == 2) {
                buch.SemesterSetzen(buch.Header().Semester() + 1);
            } else if (art == 3) {
                buch.AnzahlAbschnitteSetzen(buch.Header().AnzahlAbschnitte() == 2 ? 4 : 2);
            } else {
                const TSchueler &schueler =
                    *buch.Schueler().Items(zufall.bounded(buch.Schueler().Count()));
                // Pupils without course choices have nothing to edit; the step is skipped.
                if (schueler.Faecher().Count() == 0)
                    continue;
                if (art == 4) {
                    QList<TFach *> alle;
                    for (const auto &fach : schueler.Faecher())
                        alle.append(fach.get());
                    buch.VorschlaegeUebernehmen(alle, zufall.bounded(2) == 1, u"alle"_s);
                    continue;
                }
                TFach &fach = *schueler.Faecher().Items(zufall.bounded(schueler.Faecher().Count()));
                // Any column from spK1 to spMahnung inclusive except spV, which is not edited.
                const int spalte = spK1 + zufall.bounded(spMahnung - spK1 + 1);
                if (spalte != spV)
                    buch.FachwertSetzen(schueler, fach, spalte, ZufallsWert(zufall, spalte));
            }
        }
        // Over 100 steps left on the stack show the sequence exercised the history, not mostly
        // refused input.
        QVERIFY(buch.Stapel().count() > 100);
        // Each copy goes into its own folder under the file's own name.
        QDir(dir.path()).mkdir(u"bearbeitet"_s);
        const QString bearbeitet = dir.filePath(u"bearbeitet/Beispiel.velt"_s);
        buch.KopieSpeichern(bearbeitet);

        while (buch.Stapel().canUndo())
            buch.Stapel().undo();
        QVERIFY(!buch.Geaendert());
        QDir(dir.path()).mkdir(u"zurueck"_s);
        const QString zurueck = dir.filePath(u"zurueck/Beispiel.velt"_s);
        buch.KopieSpeichern(zurueck);
        // Mitglieder compares the saved archives member by member against the file as it was read.
        QCOMPARE(Mitglieder(zurueck), Mitglieder(datei));

        while (buch.Stapel().canRedo())
            buch.Stapel().redo();
        QDir(dir.path()).mkdir(u"wieder"_s);
        const QString wieder = dir.filePath(u"wieder/Beispiel.velt"_s);
        buch.KopieSpeichern(wieder);
        QCOMPARE(Mitglieder(wieder), Mitglieder(bearbeitet));
        // The edits must have changed the file, or the two comparisons above would prove nothing.
        QVERIFY(Mitglieder(wieder) != Mitglieder(datei));
    }

    // Saving marks the state as saved: undoing back to it is unmodified, the way past it not.
    void speichernIstDerSauberePunkt() {
        QTemporaryDir dir;
        const QString datei = dir.filePath(u"Kurs.velt"_s);
        BeispielNotenbuch()->KopieSpeichern(datei);
        TNotenbuch buch;
        buch.Laden(datei);
        QVERIFY(!buch.Geaendert());
        buch.FachwertSetzen(Mueller(buch), MuellerMathe(buch), spFehl1, u"5"_s);
        // Saving makes this state the unmodified point, even though its step stays on the stack.
        buch.Speichern();
        QVERIFY(!buch.Geaendert());
        buch.FachwertSetzen(Mueller(buch), MuellerMathe(buch), spFehl1, u"6"_s);
        QVERIFY(buch.Geaendert());
        buch.Stapel().undo();
        QVERIFY(!buch.Geaendert());
        buch.Stapel().undo();
        // Undoing past the saved state counts as modified.
        QVERIFY(buch.Geaendert());
        // A new load starts clean, without the old history.
        buch.Laden(datei);
        QVERIFY(!buch.Geaendert());
        QVERIFY(!buch.Stapel().canUndo());
        // The reload shows the saved Fehl1 5, not the unsaved 6.
        QCOMPARE(MuellerMathe(buch).Fehl()[0].FValue, quint8(5));
    }

    // The first save over a file since it was opened keeps the previous one as ".bak".
    void sicherungskopie() {
        QTemporaryDir dir;
        const QString datei = dir.filePath(u"Kurs.velt"_s);
        const QString bak = TNotenbuch::SicherungskopieName(datei);
        QCOMPARE(bak, datei + u".bak"_s);
        BeispielNotenbuch()->KopieSpeichern(datei);
        const QByteArray geliefert = DateiInhalt(datei);

        TNotenbuch buch;
        buch.Laden(datei);
        buch.FachwertSetzen(Mueller(buch), MuellerMathe(buch), spFehl1, u"5"_s);
        buch.Speichern();
        // The first save keeps the content the file had when loaded.
        QCOMPARE(DateiInhalt(bak), geliefert);
        const QByteArray ersterStand = DateiInhalt(datei);
        QVERIFY(ersterStand != geliefert);
        buch.FachwertSetzen(Mueller(buch), MuellerMathe(buch), spFehl1, u"6"_s);
        buch.Speichern();
        // The second save in the same session leaves the backup as it was.
        QCOMPARE(DateiInhalt(bak), geliefert); // only the first save

        // Opened again: the next first save keeps what the file held then.
        buch.Laden(datei);
        const QByteArray zweiterStand = DateiInhalt(datei);
        buch.FachwertSetzen(Mueller(buch), MuellerMathe(buch), spFehl1, u"7"_s);
        buch.Speichern();
        QCOMPARE(DateiInhalt(bak), zweiterStand);

        // "Sichern Als..." onto a new name has nothing to keep.
        const QString neu = dir.filePath(u"Neu.velt"_s);
        // Saving under a new name makes no backup of that new file.
        buch.Speichern(neu);
        QVERIFY(!QFile::exists(TNotenbuch::SicherungskopieName(neu)));
    }

    void ohneSicherungskopie() {
        QTemporaryDir dir;
        const QString datei = dir.filePath(u"Kurs.velt"_s);
        BeispielNotenbuch()->KopieSpeichern(datei);
        TNotenbuch buch;
        // Turned off before loading; even a save of the unchanged book then leaves no ".bak".
        buch.setSicherungskopie(false);
        buch.Laden(datei);
        buch.Speichern();
        QVERIFY(!QFile::exists(TNotenbuch::SicherungskopieName(datei)));
    }

    // A backup that cannot be made stops the save: the file and the book's state stay.
    // Whatever stands in its place, planted by someone else, is neither followed nor
    // replaced.
    void sicherungskopieScheitert_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund");
        QTest::newRow("ein Ordner") << u"ordner"_s << u"keine gewöhnliche Datei"_s;
#ifdef Q_OS_UNIX // a "link" on Windows is a shortcut file, which nothing follows
        QTest::newRow("ein Link in einen fremden Ordner") << u"link"_s << u"Verweis (Link)"_s;
#endif
    }
    void sicherungskopieScheitert() {
        QFETCH(QString, art);
        QFETCH(QString, grund);
        // A second temporary folder stands for someone else's folder the link would point into.
        QTemporaryDir dir, kollege;
        const QString datei = dir.filePath(u"Kurs.velt"_s);
        const QString bak = TNotenbuch::SicherungskopieName(datei);
        const QString beute = kollege.filePath(u"loot.velt"_s);
        BeispielNotenbuch()->KopieSpeichern(datei);
        const QByteArray vorher = DateiInhalt(datei);
        // Something not a plain file takes the backup's name: a folder, or a link to a file that
        // does not exist yet.
        if (art == u"ordner")
            QVERIFY(QDir().mkdir(bak));
        else
            QVERIFY(QFile::link(beute, bak));
        TNotenbuch buch;
        buch.Laden(datei);
        buch.FachwertSetzen(Mueller(buch), MuellerMathe(buch), spFehl1, u"5"_s);
        // Speichern must throw EVeltarisError whose message names the backup and the reason.
        try {
            buch.Speichern();
            QFAIL("the save must stop when its backup fails");
        } catch (const EVeltarisError &e) {
            QVERIFY2(
                e.Message().startsWith(u"Die Sicherungskopie „Kurs.velt.bak“ kann nicht "
                                       "angelegt werden; die Datei wurde nicht gespeichert."_s),
                qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(grund), qPrintable(e.Message()));
        }
        // The file keeps its old content, the book stays modified, and the link's target was never
        // created.
        QCOMPARE(DateiInhalt(datei), vorher);
        QVERIFY(buch.Geaendert());
        QVERIFY(!QFile::exists(beute));
    }

    // The backup is as private as the file: mode, and owner and group where they can be
    // kept.
    void sicherungskopieWieDasOriginal() {
        NUR_MIT_DATEIRECHTEN();
        QTemporaryDir dir;
        const QString datei = dir.filePath(u"Kurs.velt"_s);
        BeispielNotenbuch()->KopieSpeichern(datei);
        QVERIFY(QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner));
        const QString bak = TNotenbuch::SicherungskopieName(datei);
        // An older backup, readable by group and others, already lies there.
        QVERIFY(QFile(bak).open(QIODevice::WriteOnly)); // an old, open backup
        QVERIFY(QFile::setPermissions(bak, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                               QFile::ReadOther));
        TNotenbuch buch;
        buch.Laden(datei);
        buch.FachwertSetzen(Mueller(buch), MuellerMathe(buch), spFehl1, u"5"_s);
        buch.Speichern();
        // ReadUser and WriteUser describe the current user and are masked out, leaving the mode
        // bits; the backup loses the group and other bits and matches the file's owner-only mode.
        QCOMPARE(QFile::permissions(bak) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(QFile::permissions(datei) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
    }

    // Another program wrote the file after the book was saved: the look before a save sees
    // it, and a save over it keeps that version as the backup.
    void fremdeAenderung_data() {
        QTest::addColumn<QString>("was");
        QTest::addColumn<bool>("geaendert");
        QTest::newRow("nichts") << u"nichts"_s << false;
        QTest::newRow("neu geschrieben, gleich groß") << u"zeit"_s << true;
        QTest::newRow("anderer Inhalt") << u"inhalt"_s << true;
        QTest::newRow("durch eine neue Datei ersetzt") << u"ersetzt"_s << true;
        QTest::newRow("gelöscht: Sichern legt sie wieder an") << u"geloescht"_s << false;
    }
    void fremdeAenderung() {
        QFETCH(QString, was);
        QFETCH(bool, geaendert);
        QTemporaryDir dir;
        const QString datei = dir.filePath(u"Kurs.velt"_s);
        BeispielNotenbuch()->KopieSpeichern(datei);
        TNotenbuch buch;
        buch.Laden(datei);
        buch.FachwertSetzen(Mueller(buch), MuellerMathe(buch), spFehl1, u"5"_s);
        // This first save makes the session's backup, so later saves would normally leave it
        // alone.
        buch.Speichern(); // the backup of this session is made
        QVERIFY(!buch.DateiFremdGeaendert());
        QByteArray fremd = DateiInhalt(datei);
        if (was == u"zeit") {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Only the modification time changes; content and size stay the same.
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                  QFileDevice::FileModificationTime));
        } else if (was == u"inhalt") {
            TNotenbuch andere;
            // The other book writes no backup, so only the grade file changes.
            andere.setSicherungskopie(false);
            andere.Laden(datei);
            andere.FachwertSetzen(Mueller(andere), MuellerMathe(andere), spFehl1, u"9"_s);
            andere.Speichern();
            fremd = DateiInhalt(datei);
        } else if (was == u"ersetzt") {
            const QString neu = dir.filePath(u"neu.velt"_s);
            QVERIFY(QFile::copy(datei, neu));
            // Same content under the same name, but a new file in place of the old one.
            QVERIFY(QFile::remove(datei));
            QVERIFY(QFile::rename(neu, datei));
        } else if (was == u"geloescht") {
            // A deleted file is not reported; the next save just writes it again.
            QVERIFY(QFile::remove(datei));
        }
        QCOMPARE(buch.DateiFremdGeaendert(), geaendert);
        buch.FachwertSetzen(Mueller(buch), MuellerMathe(buch), spFehl1, u"6"_s);
        buch.Speichern();
        QVERIFY(!buch.DateiFremdGeaendert());
        // A later save after a foreign change replaces the backup with that foreign version;
        // otherwise the backup still holds the state before the first save, which differs.
        if (geaendert)
            QCOMPARE(DateiInhalt(TNotenbuch::SicherungskopieName(datei)), fremd);
        else
            QVERIFY(DateiInhalt(TNotenbuch::SicherungskopieName(datei)) != fremd);
    }
};

QTEST_GUILESS_MAIN(TstNotenbuch)
#include "tst_notenbuch.moc"
