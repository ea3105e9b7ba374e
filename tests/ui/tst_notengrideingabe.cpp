// Entering values through the grade grid's model: grades, points and absences with what
// follows from them, the warning's tick, and taking over the proposed grade.

#include "uDlgHelper.h"
#include "uFachwert.h"
#include "uFachwerte.h"
#include "uNotenGridModel.h"
#include "uTestNotenGrid.h"
#include "uTestUmgebung.h"
#include "uVorschlag.h"
#include "uZensuren.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds the number-format refusal for the exact text entered, so rows can quote inputs such as
// "-1" or " 8 " literally.
QString Format(const QString &aText) {
    return u"Unzulässiges Zahlenformat: \"%1\"!"_s.arg(aText);
}

// The refusal expected whenever unexcused hours would exceed total hours, in the part columns or
// the total columns.
const QString ZuVieleUnentschuldigte =
    u"Es kann nicht mehr unentschuldigte Stunden als Fehlstunden geben!"_s;

} // namespace

class TstNotenGridEingabe : public TTestNotenGrid {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void init() { Einrichten(); }

    void eingabe_data();
    void eingabe();
    void mahnung_data();
    void mahnung();

    void vorschlagUebernehmen_data();
    void vorschlagUebernehmen();
};

// Besides the inputs, each row gives whether setData should report a change unless a message
// refuses it, the expected refusal, the cells to check afterwards, Note(), the warning, and the
// full set of columns with DefizitRole set.
void TstNotenGridEingabe::eingabe_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<TZellen>("vorher");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("wert");
    QTest::addColumn<bool>("geaendert"); // unless a message says why it was not
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<TZellen>("erwartet");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("mahnung");
    QTest::addColumn<QList<int>>("defizite");

    const QList<int> keine;
    // K1 12 and K2 9 average 10.5, which KG and V show as 11.
    QTest::newRow("Punkte: K1 und K2 ergeben KG und V")
        << true << TZellen{{spK2, u"9=befriedigend +"_s}} << int(spK1) << u"12=gut +"_s << true
        << QString() << TZellen{{spK1, u"12"_s}, {spK2, u"9"_s}, {spKG, u"11"_s}, {spV, u"11"_s}}
        << QString() << false << keine;
    // The same levels in grade form: 2+ and 3+ match 12 and 9 points, and KG "2" matches 11.
    QTest::newRow("Noten: dieselben Stufen")
        << false << TZellen{{spK2, u"3+=befriedigend +"_s}} << int(spK1) << u"2+=gut +"_s << true
        << QString() << TZellen{{spK1, u"2+"_s}, {spK2, u"3+"_s}, {spKG, u"2"_s}} << QString()
        << false << keine;
    QTest::newRow("getipptes Kürzel")
        << false << TZellen() << int(spK2) << u"2-"_s << true << QString()
        << TZellen{{spK2, u"2-"_s}, {spKG, u"2-"_s}} << QString() << false << keine;
    // Clearing K1 leaves KG resting on K2 alone, so it shows 10.
    QTest::newRow("Kein Eintrag leert K1")
        << true << TZellen{{spK1, u"12=gut +"_s}, {spK2, u"10=gut -"_s}} << int(spK1)
        << u" =Kein Eintrag"_s << true << QString() << TZellen{{spK1, u" "_s}, {spKG, u"10"_s}}
        << QString() << false << keine;
    QTest::newRow("getippte Leerzeichen leeren")
        << false << TZellen{{spK1, u"2+"_s}, {spK2, u"2-"_s}} << int(spK1) << u"   "_s << true
        << QString() << TZellen{{spK1, u" "_s}, {spKG, u"2-"_s}} << QString() << false << keine;
    // S1 was the only written value, so clearing it also empties SG and V.
    QTest::newRow("leerer Text leert")
        << false << TZellen{{spS1, u"1"_s}} << int(spS1) << QString() << true << QString()
        << TZellen{{spS1, u" "_s}, {spSG, u" "_s}, {spV, u" "_s}} << QString() << false << keine;
    // KG is set directly to 5 over K1 and K2 at 1. KG keeps the 5 and is the only column flagged
    // as a deficit, while V shows 1.
    QTest::newRow("KG direkt") << false << TZellen{{spK1, u"1"_s}, {spK2, u"1"_s}} << int(spKG)
                               << u"5=mangelhaft"_s << true << QString()
                               << TZellen{{spK1, u"1"_s}, {spKG, u"5"_s}, {spV, u"1"_s}}
                               << QString() << false << QList<int>{spKG};
    // S1 4 and S2 4- give SG 4 and V 4. Only S2 is flagged as a deficit.
    QTest::newRow("S1 und S2 ergeben SG")
        << false << TZellen{{spS2, u"4-"_s}} << int(spS1) << u"4"_s << true << QString()
        << TZellen{{spS1, u"4"_s}, {spS2, u"4-"_s}, {spSG, u"4"_s}, {spV, u"4"_s}} << QString()
        << false << QList<int>{spS2};
    QTest::newRow("SG direkt") << false << TZellen{{spS1, u"1"_s}} << int(spSG) << u"6"_s << true
                               << QString() << TZellen{{spS1, u"1"_s}, {spSG, u"6"_s}} << QString()
                               << false << QList<int>{spSG};

    // In points mode, a final grade of 4 is stored with Note() "4-", sets the warning, and flags
    // the Note column.
    QTest::newRow("Punkte: Note 4 Punkte mahnt")
        << true << TZellen() << int(spNote) << u"4=ausreichend -"_s << true << QString()
        << TZellen{{spNote, u"4"_s}} << u"4-"_s << true << QList<int>{spNote};
    // Raising the final grade to 5 points turns Note() into "4" and clears the warning that 4
    // points had set.
    QTest::newRow("Punkte: 5 Punkte heben die Mahnung auf")
        << true << TZellen{{spNote, u"4=ausreichend -"_s}} << int(spNote) << u"5=ausreichend"_s
        << true << QString() << TZellen{{spNote, u"5"_s}} << u"4"_s << false << keine;
    QTest::newRow("Attest") << false << TZellen() << int(spNote) << u"AT=Attest"_s << true
                            << QString() << TZellen{{spNote, u"AT"_s}} << u"AT"_s << false << keine;
    QTest::newRow("Punkte: Attest")
        << true << TZellen() << int(spNote) << u"AT=Attest"_s << true << QString()
        << TZellen{{spNote, u"AT"_s}} << u"AT"_s << false << keine;
    QTest::newRow("Note leeren") << false << TZellen{{spNote, u"5"_s}} << int(spNote)
                                 << u" =Kein Eintrag"_s << true << QString()
                                 << TZellen{{spNote, u" "_s}} << u" "_s << false << keine;

    const QString noten =
        u"ist im Notenmodus keine Note. Noten 1+ bis 6, AT, E1, E2, E3 oder leer."_s;
    const QString punkte =
        u"ist im Punktemodus keine Note. Punkte 0 bis 15, AT, E1, E2, E3 oder leer."_s;
    // Lower-case "e1" is refused although E1 is allowed. K1 and KG keep 2.
    QTest::newRow("unbekanntes Kürzel e1")
        << false << TZellen{{spK1, u"2"_s}} << int(spK1) << u"e1"_s << true << u"„e1“ "_s + noten
        << TZellen{{spK1, u"2"_s}, {spKG, u"2"_s}} << QString() << false << keine;
    QTest::newRow("Punkte: Notenkürzel 2+")
        << true << TZellen{{spK1, u"11=gut"_s}} << int(spK1) << u"2+"_s << true
        << u"„2+“ "_s + punkte << TZellen{{spK1, u"11"_s}} << QString() << false << keine;
    // In grade mode, "12" is refused: the previous 5 stays, together with its warning and its
    // deficit flag.
    QTest::newRow("Noten: Punktwert als Note")
        << false << TZellen{{spNote, u"5"_s}} << int(spNote) << u"12=gut +"_s << true
        << u"„12“ "_s + noten << TZellen{{spNote, u"5"_s}} << u"5"_s << true << QList<int>{spNote};
    // Read-only columns: setData returns false, no message is given, and no step is stored.
    QTest::newRow("Kursart nur lesbar")
        << false << TZellen() << int(spKursart) << u"LK"_s << false << QString()
        << TZellen{{spKursart, u"GK"_s}} << QString() << false << keine;
    QTest::newRow("V nur lesbar") << false << TZellen() << int(spV) << u"1"_s << false << QString()
                                  << TZellen{{spV, u" "_s}} << QString() << false << keine;

    // Shared prefill for the absence rows: 6 hours in Fehl1, 2 of them unexcused.
    const TZellen sechsZwei{{spFehl1, u"6"_s}, {spuFehl1, u"2"_s}};
    // Fehl1 1 would fall below the 2 unexcused hours, so it is refused and Fehl stays 6.
    QTest::newRow("Fehl1 unter uFehl1")
        << false << sechsZwei << int(spFehl1) << u"1"_s << true << ZuVieleUnentschuldigte
        << TZellen{{spFehl1, u"6"_s}, {spFehl, u"6"_s}, {spuFehl1, u"2"_s}} << QString() << false
        << keine;
    // Equal counts are allowed: Fehl1 2 with uFehl1 2 is stored, and Fehl becomes 2.
    QTest::newRow("Fehl1 gleich uFehl1")
        << false << sechsZwei << int(spFehl1) << u"2"_s << true << QString()
        << TZellen{{spFehl1, u"2"_s}, {spFehl, u"2"_s}, {spuFehl1, u"2"_s}} << QString() << false
        << keine;
    // Totals are sums of the parts: uFehl = 3 + 1 = 4, and Fehl = 6 + 5 = 11.
    QTest::newRow("uFehl1 ergibt uFehl")
        << false << TZellen{{spFehl1, u"6"_s}, {spFehl2, u"5"_s}, {spuFehl2, u"1"_s}}
        << int(spuFehl1) << u"3"_s << true << QString()
        << TZellen{{spuFehl1, u"3"_s}, {spuFehl2, u"1"_s}, {spuFehl, u"4"_s}, {spFehl, u"11"_s}}
        << QString() << false << keine;
    QTest::newRow("uFehl1 über Fehl1")
        << false << sechsZwei << int(spuFehl1) << u"7"_s << true << ZuVieleUnentschuldigte
        << TZellen{{spuFehl1, u"2"_s}, {spuFehl, u"2"_s}} << QString() << false << keine;
    QTest::newRow("Fehl1 abc") << false << sechsZwei << int(spFehl1) << u"abc"_s << true
                               << Format(u"abc"_s) << TZellen{{spFehl1, u"6"_s}, {spFehl, u"6"_s}}
                               << QString() << false << keine;
    // Negative hours are refused with the number-format message, and uFehl2 still shows 0.
    QTest::newRow("uFehl2 -1") << false << TZellen{{spFehl2, u"3"_s}} << int(spuFehl2) << u"-1"_s
                               << true << Format(u"-1"_s) << TZellen{{spuFehl2, u"0"_s}}
                               << QString() << false << keine;
    QTest::newRow("Fehl2 -5") << false << TZellen{{spFehl2, u"3"_s}} << int(spFehl2) << u"-5"_s
                              << true << Format(u"-5"_s) << TZellen{{spFehl2, u"3"_s}} << QString()
                              << false << keine;
    // 256 is refused for a single part, and a sum over 255 is refused too: 200 + 100 = 300 quotes
    // the "100" just typed.
    QTest::newRow("Fehl2 256") << false << TZellen() << int(spFehl2) << u"256"_s << true
                               << Format(u"256"_s) << TZellen{{spFehl2, u"0"_s}} << QString()
                               << false << keine;
    // Blanks around the number are accepted: " 8 " stores 8, and Fehl becomes 8 + 5 = 13.
    QTest::newRow("Fehl1 8 und Fehl2 5")
        << false << TZellen{{spFehl2, u"5"_s}} << int(spFehl1) << u" 8 "_s << true << QString()
        << TZellen{{spFehl1, u"8"_s}, {spFehl2, u"5"_s}, {spFehl, u"13"_s}} << QString() << false
        << keine;
    QTest::newRow("Summe über 255")
        << false << TZellen{{spFehl1, u"200"_s}} << int(spFehl2) << u"100"_s << true
        << Format(u"100"_s) << TZellen{{spFehl1, u"200"_s}, {spFehl2, u"0"_s}, {spFehl, u"200"_s}}
        << QString() << false << keine;
    // Setting Fehl directly to 20 keeps uFehl at 3.
    QTest::newRow("Fehl direkt") << false << TZellen{{spFehl, u"10"_s}, {spuFehl, u"3"_s}}
                                 << int(spFehl) << u"20"_s << true << QString()
                                 << TZellen{{spFehl, u"20"_s}, {spuFehl, u"3"_s}} << QString()
                                 << false << keine;
    // Fehl set directly to 2 would fall below uFehl 3, so it is refused.
    QTest::newRow("Fehl direkt unter uFehl")
        << false << TZellen{{spFehl, u"10"_s}, {spuFehl, u"3"_s}} << int(spFehl) << u"2"_s << true
        << ZuVieleUnentschuldigte << TZellen{{spFehl, u"10"_s}} << QString() << false << keine;
    QTest::newRow("uFehl direkt über Fehl")
        << false << TZellen{{spFehl, u"10"_s}} << int(spuFehl) << u"11"_s << true
        << ZuVieleUnentschuldigte << TZellen{{spuFehl, u"0"_s}} << QString() << false << keine;
    // Setting uFehl directly to 10 is allowed up to Fehl 10, and uFehl1 then shows 0.
    QTest::newRow("uFehl direkt") << false << TZellen{{spFehl, u"10"_s}} << int(spuFehl) << u"10"_s
                                  << true << QString()
                                  << TZellen{{spuFehl, u"10"_s}, {spuFehl1, u"0"_s}} << QString()
                                  << false << keine;
}

void TstNotenGridEingabe::eingabe() {
    QFETCH(bool, punkte);
    QFETCH(TZellen, vorher);
    QFETCH(int, spalte);
    QFETCH(QString, wert);
    QFETCH(bool, geaendert);
    QFETCH(QString, meldung);
    QFETCH(TZellen, erwartet);
    QFETCH(QString, note);
    QFETCH(bool, mahnung);
    QFETCH(QList<int>, defizite);

    NotenlisteAufbauen(punkte, false);
    TKurs kurs(2);
    Vorbelegen(kurs.Fach(0), vorher);
    QSignalSpy zeile(&kurs.FModell, &QAbstractItemModel::dataChanged);
    QSignalSpy abgelehnt(&kurs.FModell, &TNotenGridModel::EingabeAbgelehnt);
    const TFachwerte davor = TFachwerte::Von(kurs.Fach(0));
    // setData must return true only for stored input. A refused row such as "Fehl1 abc" has
    // geaendert true but a message, so it expects false.
    const bool gespeichert = geaendert && meldung.isEmpty();

    QCOMPARE(kurs.FModell.setData(kurs.FModell.index(0, spalte), wert), gespeichert);

    // A stored edit is one undo step, taken back whole by undo.
    QCOMPARE(kurs.Schritte(), gespeichert ? 1 : 0);
    // The model shows no message itself: the grid does, once the edit is handled.
    QCOMPARE(TDialogSeam::TakeMessages(), QStringList());
    // One EingabeAbgelehnt per refusal. Argument 1 carries the rejected text and argument 2 the
    // message; argument 0 is not checked here.
    QCOMPARE(abgelehnt.size(), meldung.isEmpty() ? 0 : 1);
    if (!meldung.isEmpty()) {
        QCOMPARE(abgelehnt.first().at(1).toString(), wert);
        QCOMPARE(abgelehnt.first().at(2).toString(), meldung);
    }
    for (auto it = erwartet.cbegin(); it != erwartet.cend(); ++it)
        QCOMPARE(kurs.Text(0, it.key()), it.value());
    QCOMPARE(kurs.Fach(0).Note(), note);
    QCOMPARE(kurs.Fach(0).Mahnung(), mahnung);
    // Every column's DefizitRole is checked, not only the listed ones, so a stray flag anywhere
    // fails and the failure names the column.
    for (int c = 0; c < SpaltenAnzahl; ++c)
        QVERIFY2(kurs.FModell.index(0, c).data(TNotenGridModel::DefizitRole).toBool() ==
                     defizite.contains(c),
                 qPrintable(u"Spalte %1"_s.arg(c)));
    // The other pupil is untouched.
    QCOMPARE(kurs.Text(1, spK1), u" "_s);
    // An untouched pupil shows 0 in Fehl1.
    QCOMPARE(kurs.Text(1, spFehl1), u"0"_s);

    // Means, totals and the warning are shown anew: the rows are fetched again.
    QCOMPARE(zeile.isEmpty(), !gespeichert);
    if (gespeichert) {
        // The last dataChanged must span both rows, from at or before spK1 to the last column.
        const auto oben = zeile.last().at(0).value<QModelIndex>();
        const auto unten = zeile.last().at(1).value<QModelIndex>();
        QVERIFY(oben.row() == 0 && unten.row() == 1);
        QVERIFY(oben.column() <= spK1 && unten.column() == SpaltenAnzahl - 1);
        // One undo restores all of pupil 0's values, derived ones included.
        kurs.FBuch.Stapel().undo();
        QVERIFY(TFachwerte::Von(kurs.Fach(0)) == davor);
    }
}

// The warning's tick arrives through CheckStateRole as an int, a Qt::CheckState or a bool; gemeint
// is the state each one means.
void TstNotenGridEingabe::mahnung_data() {
    QTest::addColumn<bool>("ohneMahnung");
    QTest::addColumn<bool>("vorher");
    QTest::addColumn<QVariant>("wert");
    QTest::addColumn<bool>("gemeint");

    QTest::newRow("Haken aus der Ansicht") << false << false << QVariant(int(Qt::Checked)) << true;
    QTest::newRow("Haken entfernt") << false << true << QVariant(int(Qt::Unchecked)) << false;
    QTest::newRow("CheckState gesetzt")
        << false << false << QVariant::fromValue(Qt::Checked) << true;
    QTest::newRow("CheckState entfernt")
        << false << true << QVariant::fromValue(Qt::Unchecked) << false;
    QTest::newRow("bool") << false << false << QVariant(true) << true;
    // With OhneMahnung set, a value meaning checked is still refused, so the warning keeps its
    // previous false.
    QTest::newRow("ohne Mahnung gesperrt") << true << false << QVariant(int(Qt::Checked)) << true;
}

void TstNotenGridEingabe::mahnung() {
    QFETCH(bool, ohneMahnung);
    QFETCH(bool, vorher);
    QFETCH(QVariant, wert);
    QFETCH(bool, gemeint);

    TKurs kurs(1);
    kurs.FEingabe.OhneMahnung = ohneMahnung;
    kurs.Fach(0).setMahnung(vorher);
    const QModelIndex i = kurs.FModell.index(0, spMahnung);
    QCOMPARE(i.data(Qt::CheckStateRole).toInt(), int(vorher ? Qt::Checked : Qt::Unchecked));
    QCOMPARE(i.flags().testFlag(Qt::ItemIsUserCheckable), !ohneMahnung);

    QCOMPARE(kurs.FModell.setData(i, wert, Qt::CheckStateRole), !ohneMahnung);
    // A locked column keeps the previous state, while an unlocked one takes the meant state.
    const bool nachher = ohneMahnung ? vorher : gemeint;
    QCOMPARE(kurs.Fach(0).Mahnung(), nachher);
    QCOMPARE(i.data(Qt::CheckStateRole).toInt(), int(nachher ? Qt::Checked : Qt::Unchecked));

    // The lock belongs to the grid; the value itself always means the same.
    TFachwerte direkt;
    direkt.Mahnung = vorher;
    // FachwertSetzen returns an empty message on success and sets the warning whether or not the
    // grid would lock it.
    QCOMPARE(FachwertSetzen(direkt, spMahnung, wert), QString());
    QCOMPARE(direkt.Mahnung, gemeint);
}

// stufe is written into both Schr and both Mdl values. Each row gives the prior grade and warning,
// whether f changes at all, and the grade and warning expected.
void TstNotenGridEingabe::vorschlagUebernehmen_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<int>("stufe"); // K1 = K2 = S1 = S2
    QTest::addColumn<QString>("noteVorher");
    QTest::addColumn<bool>("mahnungVorher");
    QTest::addColumn<bool>("uebernommen");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("mahnung");

    // Four values of 4 propose "4-" with a warning, in grade mode and in points mode (the row
    // "Punkte: 4 Punkte mahnen").
    QTest::newRow("4 Punkte mahnen") << false << 4 << QString() << false << true << u"4-"_s << true;
    QTest::newRow("5 Punkte heben die Mahnung auf")
        << false << 5 << u"4-"_s << true << true << u"4"_s << false;
    // stufe 17 yields no proposal, so the prior "2" and its warning stay and f is unchanged.
    QTest::newRow("kein Vorschlag") << false << 17 << u"2"_s << true << false << u"2"_s << true;
    QTest::newRow("Punkte: als Note gespeichert")
        << true << 12 << QString() << false << true << u"2+"_s << false;
    QTest::newRow("Punkte: 4 Punkte mahnen")
        << true << 4 << u"1"_s << false << true << u"4-"_s << true;
    // Four values of 0 propose "6" with a warning; in points mode the proposal is still stored in
    // grade form, as 12 becoming "2+" shows.
    QTest::newRow("Punkte: 0 Punkte") << true << 0 << QString() << false << true << u"6"_s << true;
}

void TstNotenGridEingabe::vorschlagUebernehmen() {
    QFETCH(bool, punkte);
    QFETCH(int, stufe);
    QFETCH(QString, noteVorher);
    QFETCH(bool, mahnungVorher);
    QFETCH(bool, uebernommen);
    QFETCH(QString, note);
    QFETCH(bool, mahnung);

    NotenlisteAufbauen(punkte, false);
    TFachwerte f;
    f.Schr[0].Note = f.Schr[1].Note = f.Mdl[0].Note = f.Mdl[1].Note = quint8(stufe);
    f.Note = noteVorher;
    f.Mahnung = mahnungVorher;
    const TFachwerte vorher = f;

    // f is then compared whole against the copy taken before, so uebernommen false means that no
    // field of f changed.
    VorschlagUebernehmen(f, true);
    QCOMPARE(f != vorher, uebernommen);
    QCOMPARE(f.Note, note);
    QCOMPARE(f.Mahnung, mahnung);
}

QTEST_MAIN(TstNotenGridEingabe)
#include "tst_notengrideingabe.moc"
