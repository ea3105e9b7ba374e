/*
 * Exercises the grade grid's model, delegate and view apart from the main window. Each test builds
 * a TKurs: its TTestZeilen rows feed a TNotenGridModel whose edits land in the pupils' subjects
 * and in a grade book's undo stack. Values are entered before a test with Vorbelegen; cells are
 * then changed through setData, through a TNotenDelegate editor, or by real key presses on a shown
 * TNotenGrid. Results are read back from the model's roles, the subject values, the undo stack and
 * the messages TDialogSeam collected. init resets the grade list to NotenlisteAufbauen(false,
 * false), so a "Punkte" case must rebuild that list before it builds its TKurs.
 */
#include "uDlgHelper.h"
#include "uFachwert.h"
#include "uFachwerte.h"
#include "uFaecher.h"
#include "uNotenDelegate.h"
#include "uNotenGrid.h"
#include "uNotenGridModel.h"
#include "uNotenbuch.h"
#include "uVorschlag.h"
#include "uZensuren.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Cells of row 0 by column: values typed before, or the texts expected afterwards.
using TZellen = QMap<int, QString>;

// How the teacher leaves a cell editor.
enum class TVerlassen { Enter, Fokus };
// QFETCH can only fetch a column type that has a metatype, so the enum needs this declaration.
Q_DECLARE_METATYPE(TVerlassen)
// What the teacher picks from a grade cell's list: nothing, the entry the cell shows, another.
enum class TListe { Nichts, Gleich, Andere };
// Needed for the TListe column of editorSchliessen_data.
Q_DECLARE_METATYPE(TListe)

namespace {

// Row source with public fields that a test can change at will. Anzahl reports FAnzahl rather than
// the list sizes, so a test can lower it while the lists stay filled. Every row returns the one
// shared FSchueler.
class TTestZeilen : public TNotenZeilen {
public:
    int Anzahl() const override { return FAnzahl; }
    QString Bezeichnung(int aRow) const override { return FNamen.at(aRow); }
    // A null entry stands for a row whose pupil has no course choice; modellTester and
    // zeilenOhneDaten set one for row 1.
    TFach *Fach(int aRow) const override { return FFaecher.at(aRow); }
    const TSchueler *Schueler(int) const override { return &FSchueler; }

    int FAnzahl = 0;
    TSchueler FSchueler;
    QStringList FNamen;
    QList<TFach *> FFaecher;
};

// A course of aAnzahl pupils shown in a model, as the main window wires it; edits go to an
// (otherwise empty) grade book.
struct TKurs {
    // Each pupil gets a new subject from FListe marked GK, and the same pointer goes into
    // FFaecher. Model edits therefore reach the object that Fach(i) returns. The model is told the
    // row count only after all rows exist.
    explicit TKurs(int aAnzahl) {
        for (int i = 0; i < aAnzahl; ++i) {
            TFach *f = FListe.Add();
            f->setKursartInd(u"GK"_s);
            FZeilen.FFaecher.append(f);
            FZeilen.FNamen.append(u"Schüler %1"_s.arg(i + 1));
        }
        FZeilen.FAnzahl = aAnzahl;
        FModell.Aktualisieren(aAnzahl);
    }
    // Gives the subject itself, so a test can set partial grades directly (as defizit does)
    // without the model or the undo stack.
    TFach &Fach(int aRow) { return *FListe.Items(aRow); }
    // Reads the display role, the default of QModelIndex::data, so blank grade cells come back as
    // " ".
    QString Text(int aRow, int aSpalte) const {
        return FModell.index(aRow, aSpalte).data().toString();
    }

    // Undo steps the grid stored.
    int Schritte() { return FBuch.Stapel().count(); }

    TFaecherListe FListe;
    TTestZeilen FZeilen;
    // The tests change OhneMahnung and Einzelwerte after the model is built and expect the very
    // next read to follow them.
    TNotenEingabe FEingabe;
    TNotenbuch FBuch;
    // Members are built in declaration order, so the rows, book and input settings this model
    // takes by reference already exist; keep FModell declared last.
    TNotenGridModel FModell{FZeilen, FBuch, FEingabe, u"Name"_s};
};

// Values entered before the test, past the grade book.
void Vorbelegen(TFach &aFach, const TZellen &aWerte) {
    // Works on a copy of the values and applies it once at the end. QMap runs in ascending column
    // order, so in sechsZwei Fehl1 6 is set before uFehl1 2 and passes the check that unexcused
    // hours stay within absences.
    TFachwerte werte = TFachwerte::Von(aFach);
    for (auto it = aWerte.cbegin(); it != aWerte.cend(); ++it)
        QCOMPARE(FachwertSetzen(werte, it.key(), it.value()), QString());
    werte.Anwenden(aFach);
}

// Message expected when an absence column refuses its input, e.g. Format("abc") after "abc" is
// typed into Fehl1.
QString Format(const QString &aText) {
    return u"Unzulässiges Zahlenformat: \"%1\"!"_s.arg(aText);
}

// Expected when unexcused hours would exceed absence hours, e.g. Fehl1 1 against uFehl1 2.
const QString ZuVieleUnentschuldigte =
    u"Es kann nicht mehr unentschuldigte Stunden als Fehlstunden geben!"_s;

// The widget keys go to: the open editor, else the grid.
QWidget *Fokus() {
    return QApplication::focusWidget();
}

// Keys as a teacher types them: to whatever has the keyboard focus.
void Tippen(const QString &aText) {
    QTest::keyClicks(static_cast<QWidget *>(nullptr), aText);
}

// The cast picks the QWidget overload; a bare nullptr would also match the QWindow overload.
void Taste(Qt::Key aKey) {
    QTest::keyClick(static_cast<QWidget *>(nullptr), aKey);
}

// An editable combo box holds the focus in its child line edit, so the walk climbs parent widgets.
// It returns null when the open editor is a plain QLineEdit or no editor is open.
QComboBox *OffeneAuswahl() {
    QWidget *w = Fokus();
    while (w && !qobject_cast<QComboBox *>(w))
        w = w->parentWidget();
    return qobject_cast<QComboBox *>(w);
}

} // namespace

class TstNotenGrid : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void modellTester();
    void spaltenEigenschaften();
    void zeilenOhneDaten();

    void eingabe_data();
    void eingabe();
    void mahnung_data();
    void mahnung();
    void defizit_data();
    void defizit();

    void vorschlag_data();
    void vorschlag();
    void vorschlagUebernehmen_data();
    void vorschlagUebernehmen();

    void editorZeigtWert_data();
    void editorZeigtWert();
    void auswahlUebernehmen_data();
    void auswahlUebernehmen();

    void spalteOhneMaus_data();
    void spalteOhneMaus();
    void tabUndZeilenauswahl();
    void defizitRot();
    void editorSchliessen_data();
    void editorSchliessen();
};

void TstNotenGrid::initTestCase() {
    // Activated once for the whole run; afterwards the code's messages are read from TakeMessages
    // instead of being shown.
    TDialogSeam::Activate();
}

void TstNotenGrid::init() {
    // Emptying the message queue keeps a message left by one test out of the next test's
    // TakeMessages comparison.
    NotenlisteAufbauen(false, false);
    TDialogSeam::TakeMessages();
}

// QAbstractItemModelTester checks the model's indexes and signals after each change below. The
// test passes when none of them trips the tester and the row count ends at zero.
void TstNotenGrid::modellTester() {
    TKurs kurs(3);
    // Row 1 has no subject from the start, so the tester also walks a row without data.
    kurs.FZeilen.FFaecher[1] = nullptr;
    QAbstractItemModelTester tester(&kurs.FModell);

    kurs.FModell.Aktualisieren(3);
    // Both edits emit dataChanged, which the tester checks; row 2 is changed through the check
    // role.
    QVERIFY(kurs.FModell.setData(kurs.FModell.index(0, spK1), u"2+=gut +"_s));
    QVERIFY(kurs.FModell.setData(kurs.FModell.index(2, spMahnung), int(Qt::Checked),
                                 Qt::CheckStateRole));
    // The window shows fewer pupils than before, then more rows than it has data for.
    kurs.FZeilen.FAnzahl = 1;
    // After the drop to 1 row, growing to 5 while FAnzahl stays 1 leaves rows 1 to 4 without data.
    kurs.FModell.Aktualisieren(1);
    kurs.FModell.Aktualisieren(5);
    // Refreshes a row past FAnzahl; the tester must accept the change signal it emits.
    kurs.FModell.ZeileAktualisieren(4);
    // Switching the list to points and refreshing the header emits headerDataChanged while the
    // tester watches.
    NotenlisteAufbauen(true, false);
    kurs.FModell.KopfAktualisieren();
    kurs.FModell.Aktualisieren(0);
    QCOMPARE(kurs.FModell.rowCount(), 0);
}

void TstNotenGrid::spaltenEigenschaften() {
    TKurs kurs(1);
    // Column c has header titel[c]: 17 columns from Name (0) to Mahnung (16). K1, K2 and KG are
    // next to each other, and so are S1, S2 and SG.
    const QStringList titel{u"Name"_s,  u"Kursart"_s, u"K1"_s,   u"K2"_s,     u"KG"_s,
                            u"S1"_s,    u"S2"_s,      u"SG"_s,   u"V"_s,      u"Note"_s,
                            u"Fehl1"_s, u"Fehl2"_s,   u"Fehl"_s, u"uFehl1"_s, u"uFehl2"_s,
                            u"uFehl"_s, u"Mahnung"_s};
    QCOMPARE(kurs.FModell.columnCount(), int(titel.size()));
    for (int c = 0; c < SpaltenAnzahl; ++c) {
        const QModelIndex i = kurs.FModell.index(0, c);
        QCOMPARE(kurs.FModell.headerData(c, Qt::Horizontal).toString(), titel.at(c));
        // The mask keeps only the horizontal part. A column without an alignment role gives toInt
        // 0, which is the value expected outside K1 to Note.
        const int ausrichtung = i.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask;
        QCOMPARE(ausrichtung, c >= spK1 && c <= spNote ? int(Qt::AlignHCenter) : 0);
        // Mahnung is not editable but can still be checked through the check role; name, course
        // type and the proposal V take no input at all.
        const bool nurLesen = c == spName || c == spKursart || c == spV || c == spMahnung;
        QCOMPARE(i.flags().testFlag(Qt::ItemIsEditable), !nurLesen);
        QCOMPARE(i.flags().testFlag(Qt::ItemIsUserCheckable), c == spMahnung);
    }

    TTestZeilen zeilen;
    // The same model class, given "Fach" as the title of the name column.
    TNotenGridModel schuelerSicht(zeilen, kurs.FBuch, kurs.FEingabe, u"Fach"_s);
    QCOMPARE(schuelerSicht.headerData(spName, Qt::Horizontal).toString(), u"Fach"_s);

    // The spy is created before the switch, so it counts only the header refresh.
    QSignalSpy kopf(&kurs.FModell, &QAbstractItemModel::headerDataChanged);
    NotenlisteAufbauen(true, false);
    kurs.FModell.KopfAktualisieren();
    QCOMPARE(kurs.FModell.headerData(spNote, Qt::Horizontal).toString(), u"Punkte"_s);
    QCOMPARE(kopf.size(), 1);
    // headerDataChanged carries orientation, first and last section; the single emission must span
    // spNote.
    QVERIFY(kopf.at(0).at(1).toInt() <= spNote && kopf.at(0).at(2).toInt() >= spNote);
}

void TstNotenGrid::zeilenOhneDaten() {
    TKurs kurs(3);
    // Row 0 is filled first so that its stored values remain once FAnzahl drops to 0. K1 "2" is
    // stored as index 11 (checked at the end).
    Vorbelegen(kurs.Fach(0), {{spK1, u"2"_s}, {spFehl1, u"4"_s}, {spNote, u"5"_s}});
    kurs.FZeilen.FFaecher[1] = nullptr;
    // DefizitRole is the model's own role for the red deficit mark.
    const QList<int> rollen{Qt::DisplayRole, Qt::EditRole, Qt::CheckStateRole,
                            TNotenGridModel::DefizitRole};

    // Row 1 has no course choice: only its name.
    QCOMPARE(kurs.Text(1, spName), u"Schüler 2"_s);
    // Starts after the name column, because a row without a subject still shows its name.
    for (int c = spKursart; c < SpaltenAnzahl; ++c) {
        const QModelIndex i = kurs.FModell.index(1, c);
        for (int rolle : rollen)
            QVERIFY2(!i.data(rolle).isValid(), qPrintable(u"Spalte %1"_s.arg(c)));
        QVERIFY(!(i.flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)));
        // Each column gets the kind of value it would take from the view (a bool through the check
        // role for Mahnung, text otherwise), and each is refused.
        QVERIFY(!kurs.FModell.setData(i, c == spMahnung ? QVariant(true) : QVariant(u"3"_s),
                                      c == spMahnung ? Qt::CheckStateRole : Qt::EditRole));
    }

    // No data at all: the rows stay, but show and take nothing, not even the filled row 0.
    kurs.FZeilen.FAnzahl = 0;
    // With FAnzahl 0 even the names and the filled row 0 give invalid data.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < SpaltenAnzahl; ++c) {
            const QModelIndex i = kurs.FModell.index(r, c);
            for (int rolle : rollen)
                QVERIFY(!i.data(rolle).isValid());
            QVERIFY(!kurs.FModell.setData(i, u"3"_s));
        }
    // Neither the refused setData calls nor Vorbelegen left an undo step.
    QCOMPARE(kurs.Schritte(), 0);
    QCOMPARE(kurs.Fach(0).Schr()[0].Note, quint8(11));
}

void TstNotenGrid::eingabe_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<TZellen>("vorher");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("wert");
    QTest::addColumn<bool>("geaendert"); // unless a message says why it was not
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<TZellen>("erwartet");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("mahnung");
    // Columns of row 0 whose DefizitRole must be true afterwards; all others must be false.
    QTest::addColumn<QList<int>>("defizite");

    const QList<int> keine;
    // Entries from the list carry their label ("12=gut +"), but the cell shows only the code.
    // Typing K1 while K2 is set fills the derived KG and V, here both 11.
    QTest::newRow("Punkte: K1 und K2 ergeben KG und V")
        << true << TZellen{{spK2, u"9=befriedigend +"_s}} << int(spK1) << u"12=gut +"_s << true
        << QString() << TZellen{{spK1, u"12"_s}, {spK2, u"9"_s}, {spKG, u"11"_s}, {spV, u"11"_s}}
        << QString() << false << keine;
    // Same indexes as the row above, written as grade codes: 2+ stands for 12, 3+ for 9 and KG 2
    // for 11.
    QTest::newRow("Noten: dieselben Stufen")
        << false << TZellen{{spK2, u"3+=befriedigend +"_s}} << int(spK1) << u"2+=gut +"_s << true
        << QString() << TZellen{{spK1, u"2+"_s}, {spK2, u"3+"_s}, {spKG, u"2"_s}} << QString()
        << false << keine;
    QTest::newRow("getipptes Kürzel")
        << false << TZellen() << int(spK2) << u"2-"_s << true << QString()
        << TZellen{{spK2, u"2-"_s}, {spKG, u"2-"_s}} << QString() << false << keine;
    // Clearing K1 leaves KG following K2 alone, 10.
    QTest::newRow("Kein Eintrag leert K1")
        << true << TZellen{{spK1, u"12=gut +"_s}, {spK2, u"10=gut -"_s}} << int(spK1)
        << u" =Kein Eintrag"_s << true << QString() << TZellen{{spK1, u" "_s}, {spKG, u"10"_s}}
        << QString() << false << keine;
    QTest::newRow("getippte Leerzeichen leeren")
        << false << TZellen{{spK1, u"2+"_s}, {spK2, u"2-"_s}} << int(spK1) << u"   "_s << true
        << QString() << TZellen{{spK1, u" "_s}, {spKG, u"2-"_s}} << QString() << false << keine;
    // A null string clears S1, and SG and V, which depended on it, turn blank as well.
    QTest::newRow("leerer Text leert")
        << false << TZellen{{spS1, u"1"_s}} << int(spS1) << QString() << true << QString()
        << TZellen{{spS1, u" "_s}, {spSG, u" "_s}, {spV, u" "_s}} << QString() << false << keine;
    // A KG typed by hand stays although K1 and K2 both hold 1; only KG is marked as a deficit.
    QTest::newRow("KG direkt") << false << TZellen{{spK1, u"1"_s}, {spK2, u"1"_s}} << int(spKG)
                               << u"5=mangelhaft"_s << true << QString()
                               << TZellen{{spK1, u"1"_s}, {spKG, u"5"_s}, {spV, u"1"_s}}
                               << QString() << false << QList<int>{spKG};
    // 4- counts as a deficit and 4 does not (indexes 4 and 5 in defizit_data), so only S2 is
    // marked.
    QTest::newRow("S1 und S2 ergeben SG")
        << false << TZellen{{spS2, u"4-"_s}} << int(spS1) << u"4"_s << true << QString()
        << TZellen{{spS1, u"4"_s}, {spS2, u"4-"_s}, {spSG, u"4"_s}, {spV, u"4"_s}} << QString()
        << false << QList<int>{spS2};
    QTest::newRow("SG direkt") << false << TZellen{{spS1, u"1"_s}} << int(spSG) << u"6"_s << true
                               << QString() << TZellen{{spS1, u"1"_s}, {spSG, u"6"_s}} << QString()
                               << false << QList<int>{spSG};

    // On the point scale the Note column shows points, while the subject's Note() holds the grade
    // code. Here 4 points is stored as "4-" and sets the warning.
    QTest::newRow("Punkte: Note 4 Punkte mahnt")
        << true << TZellen() << int(spNote) << u"4=ausreichend -"_s << true << QString()
        << TZellen{{spNote, u"4"_s}} << u"4-"_s << true << QList<int>{spNote};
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

    // Refused without a message, although upper-case E1 is a code the grid displays (index 18 in
    // defizit_data).
    QTest::newRow("unbekanntes Kürzel e1")
        << false << TZellen{{spK1, u"2"_s}} << int(spK1) << u"e1"_s << false << QString()
        << TZellen{{spK1, u"2"_s}, {spKG, u"2"_s}} << QString() << false << keine;
    QTest::newRow("Punkte: Notenkürzel 2+")
        << true << TZellen{{spK1, u"11=gut"_s}} << int(spK1) << u"2+"_s << false << QString()
        << TZellen{{spK1, u"11"_s}} << QString() << false << keine;
    // Points are refused on the grade scale. The Note "5" from Vorbelegen had already set the
    // warning, which stays.
    QTest::newRow("Noten: Punktwert als Note")
        << false << TZellen{{spNote, u"5"_s}} << int(spNote) << u"12=gut +"_s << false << QString()
        << TZellen{{spNote, u"5"_s}} << u"5"_s << true << QList<int>{spNote};
    QTest::newRow("Kursart nur lesbar")
        << false << TZellen() << int(spKursart) << u"LK"_s << false << QString()
        << TZellen{{spKursart, u"GK"_s}} << QString() << false << keine;
    // With no partial grades the proposal shows blank.
    QTest::newRow("V nur lesbar") << false << TZellen() << int(spV) << u"1"_s << false << QString()
                                  << TZellen{{spV, u" "_s}} << QString() << false << keine;

    const TZellen sechsZwei{{spFehl1, u"6"_s}, {spuFehl1, u"2"_s}};
    // geaendert is true, but the message means nothing is stored: Fehl1 stays 6.
    QTest::newRow("Fehl1 unter uFehl1")
        << false << sechsZwei << int(spFehl1) << u"1"_s << true << ZuVieleUnentschuldigte
        << TZellen{{spFehl1, u"6"_s}, {spFehl, u"6"_s}, {spuFehl1, u"2"_s}} << QString() << false
        << keine;
    QTest::newRow("Fehl1 gleich uFehl1")
        << false << sechsZwei << int(spFehl1) << u"2"_s << true << QString()
        << TZellen{{spFehl1, u"2"_s}, {spFehl, u"2"_s}, {spuFehl1, u"2"_s}} << QString() << false
        << keine;
    // The parts add up: uFehl 3 + 1 = 4 and Fehl 6 + 5 = 11.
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
    // A negative count is refused as a number format, and uFehl2 keeps 0.
    QTest::newRow("uFehl2 -1") << false << TZellen{{spFehl2, u"3"_s}} << int(spuFehl2) << u"-1"_s
                               << true << Format(u"-1"_s) << TZellen{{spuFehl2, u"0"_s}}
                               << QString() << false << keine;
    QTest::newRow("Fehl2 -5") << false << TZellen{{spFehl2, u"3"_s}} << int(spFehl2) << u"-5"_s
                              << true << Format(u"-5"_s) << TZellen{{spFehl2, u"3"_s}} << QString()
                              << false << keine;
    // 256 is refused like text; the sum case below (200 + 100) is refused the same way.
    QTest::newRow("Fehl2 256") << false << TZellen() << int(spFehl2) << u"256"_s << true
                               << Format(u"256"_s) << TZellen{{spFehl2, u"0"_s}} << QString()
                               << false << keine;
    // The padding around " 8 " is dropped; Fehl becomes 8 + 5 = 13.
    QTest::newRow("Fehl1 8 und Fehl2 5")
        << false << TZellen{{spFehl2, u"5"_s}} << int(spFehl1) << u" 8 "_s << true << QString()
        << TZellen{{spFehl1, u"8"_s}, {spFehl2, u"5"_s}, {spFehl, u"13"_s}} << QString() << false
        << keine;
    QTest::newRow("Summe über 255")
        << false << TZellen{{spFehl1, u"200"_s}} << int(spFehl2) << u"100"_s << true
        << Format(u"100"_s) << TZellen{{spFehl1, u"200"_s}, {spFehl2, u"0"_s}, {spFehl, u"200"_s}}
        << QString() << false << keine;
    // The total can be typed directly; it replaces 10 with 20 and leaves uFehl 3 alone.
    QTest::newRow("Fehl direkt") << false << TZellen{{spFehl, u"10"_s}, {spuFehl, u"3"_s}}
                                 << int(spFehl) << u"20"_s << true << QString()
                                 << TZellen{{spFehl, u"20"_s}, {spuFehl, u"3"_s}} << QString()
                                 << false << keine;
    QTest::newRow("Fehl direkt unter uFehl")
        << false << TZellen{{spFehl, u"10"_s}, {spuFehl, u"3"_s}} << int(spFehl) << u"2"_s << true
        << ZuVieleUnentschuldigte << TZellen{{spFehl, u"10"_s}} << QString() << false << keine;
    QTest::newRow("uFehl direkt über Fehl")
        << false << TZellen{{spFehl, u"10"_s}} << int(spuFehl) << u"11"_s << true
        << ZuVieleUnentschuldigte << TZellen{{spuFehl, u"0"_s}} << QString() << false << keine;
    // A total set directly leaves its part uFehl1 at 0.
    QTest::newRow("uFehl direkt") << false << TZellen{{spFehl, u"10"_s}} << int(spuFehl) << u"10"_s
                                  << true << QString()
                                  << TZellen{{spuFehl, u"10"_s}, {spuFehl1, u"0"_s}} << QString()
                                  << false << keine;
}

void TstNotenGrid::eingabe() {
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

    // The scale is set before TKurs so that Vorbelegen and the model both read it.
    NotenlisteAufbauen(punkte, false);
    // Two pupils, so that row 1 can show that only row 0 changed.
    TKurs kurs(2);
    Vorbelegen(kurs.Fach(0), vorher);
    // The spy starts after Vorbelegen, so only setData's signals are counted.
    QSignalSpy zeile(&kurs.FModell, &QAbstractItemModel::dataChanged);
    const TFachwerte davor = TFachwerte::Von(kurs.Fach(0));
    // A message cancels the store even in rows where geaendert is true.
    const bool gespeichert = geaendert && meldung.isEmpty();

    QCOMPARE(kurs.FModell.setData(kurs.FModell.index(0, spalte), wert), gespeichert);

    // A stored edit is one undo step, taken back whole by undo.
    QCOMPARE(kurs.Schritte(), gespeichert ? 1 : 0);
    QCOMPARE(TDialogSeam::TakeMessages(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
    for (auto it = erwartet.cbegin(); it != erwartet.cend(); ++it)
        QCOMPARE(kurs.Text(0, it.key()), it.value());
    // Even on the point scale this is the grade code, e.g. "4-" for 4 points.
    QCOMPARE(kurs.Fach(0).Note(), note);
    QCOMPARE(kurs.Fach(0).Mahnung(), mahnung);
    for (int c = 0; c < SpaltenAnzahl; ++c)
        QVERIFY2(kurs.FModell.index(0, c).data(TNotenGridModel::DefizitRole).toBool() ==
                     defizite.contains(c),
                 qPrintable(u"Spalte %1"_s.arg(c)));
    // The other pupil is untouched.
    QCOMPARE(kurs.Text(1, spK1), u" "_s);
    // An untouched pupil shows " " in grade columns and "0" in absence columns.
    QCOMPARE(kurs.Text(1, spFehl1), u"0"_s);

    // Means, totals and the warning are shown anew: the rows are fetched again.
    QCOMPARE(zeile.isEmpty(), !gespeichert);
    if (gespeichert) {
        // The last signal's corners must cover rows 0 through 1 and reach from K1 or further left
        // to the last column.
        const auto oben = zeile.last().at(0).value<QModelIndex>();
        const auto unten = zeile.last().at(1).value<QModelIndex>();
        QVERIFY(oben.row() == 0 && unten.row() == 1);
        QVERIFY(oben.column() <= spK1 && unten.column() == SpaltenAnzahl - 1);
        // One undo must bring back exactly the values held before setData.
        kurs.FBuch.Stapel().undo();
        QVERIFY(TFachwerte::Von(kurs.Fach(0)) == davor);
    }
}

void TstNotenGrid::mahnung_data() {
    QTest::addColumn<bool>("ohneMahnung");
    QTest::addColumn<bool>("vorher");
    QTest::addColumn<QVariant>("wert");
    QTest::addColumn<bool>("gemeint");

    // The same intent is given as an int check state, as a Qt::CheckState and as a bool; each must
    // read the same.
    QTest::newRow("Haken aus der Ansicht") << false << false << QVariant(int(Qt::Checked)) << true;
    QTest::newRow("Haken entfernt") << false << true << QVariant(int(Qt::Unchecked)) << false;
    QTest::newRow("CheckState gesetzt")
        << false << false << QVariant::fromValue(Qt::Checked) << true;
    QTest::newRow("CheckState entfernt")
        << false << true << QVariant::fromValue(Qt::Unchecked) << false;
    QTest::newRow("bool") << false << false << QVariant(true) << true;
    // OhneMahnung locks the column, so the value must be refused.
    QTest::newRow("ohne Mahnung gesperrt") << true << false << QVariant(int(Qt::Checked)) << true;
}

void TstNotenGrid::mahnung() {
    QFETCH(bool, ohneMahnung);
    QFETCH(bool, vorher);
    QFETCH(QVariant, wert);
    QFETCH(bool, gemeint);

    TKurs kurs(1);
    kurs.FEingabe.OhneMahnung = ohneMahnung;
    kurs.Fach(0).setMahnung(vorher);
    const QModelIndex i = kurs.FModell.index(0, spMahnung);
    // The check role is read as an int and compared with the Qt::CheckState value.
    QCOMPARE(i.data(Qt::CheckStateRole).toInt(), int(vorher ? Qt::Checked : Qt::Unchecked));
    QCOMPARE(i.flags().testFlag(Qt::ItemIsUserCheckable), !ohneMahnung);

    QCOMPARE(kurs.FModell.setData(i, wert, Qt::CheckStateRole), !ohneMahnung);
    const bool nachher = ohneMahnung ? vorher : gemeint;
    QCOMPARE(kurs.Fach(0).Mahnung(), nachher);
    QCOMPARE(i.data(Qt::CheckStateRole).toInt(), int(nachher ? Qt::Checked : Qt::Unchecked));

    // The lock belongs to the grid; the value itself always means the same.
    TFachwerte direkt;
    // FachwertSetzen has no lock, so even the locked case must give the intended value here.
    direkt.Mahnung = vorher;
    QCOMPARE(FachwertSetzen(direkt, spMahnung, wert), QString());
    QCOMPARE(direkt.Mahnung, gemeint);
}

void TstNotenGrid::defizit_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("anzeige");
    QTest::addColumn<bool>("defizit");

    for (bool punkte : {false, true}) {
        const char *skala = punkte ? "Punkte" : "Noten";
        // p picks the points or the grade text for the same stored index. Index 3 is "3" or "5+",
        // index 4 is "4" or "4-", index 5 is "5" or "4", and index 0 is "0" or "6".
        const auto p = [punkte](const QString &aPunkte, const QString &aNote) {
            return punkte ? aPunkte : aNote;
        };
        QTest::addRow("%s: K1 Index 3", skala)
            << punkte << int(spK1) << 3 << QString() << p(u"3"_s, u"5+"_s) << true;
        QTest::addRow("%s: K2 Index 4", skala)
            << punkte << int(spK2) << 4 << QString() << p(u"4"_s, u"4-"_s) << true;
        QTest::addRow("%s: KG Index 5", skala)
            << punkte << int(spKG) << 5 << QString() << p(u"5"_s, u"4"_s) << false;
        QTest::addRow("%s: S1 Index 0", skala)
            << punkte << int(spS1) << 0 << QString() << p(u"0"_s, u"6"_s) << true;
        // Indexes 16, 17 and 18 show "AT", " " and "E1" on both scales and never count as a
        // deficit.
        QTest::addRow("%s: SG Attest", skala)
            << punkte << int(spSG) << 16 << QString() << u"AT"_s << false;
        QTest::addRow("%s: S2 leer", skala)
            << punkte << int(spS2) << 17 << QString() << u" "_s << false;
        QTest::addRow("%s: K1 Index 18", skala)
            << punkte << int(spK1) << 18 << QString() << u"E1"_s << false;
        QTest::addRow("%s: V Index 4", skala)
            << punkte << int(spV) << 4 << QString() << p(u"4"_s, u"4-"_s) << true;
        QTest::addRow("%s: V Index 5", skala)
            << punkte << int(spV) << 5 << QString() << p(u"5"_s, u"4"_s) << false;
        // Note rows set the grade code with setNote, and index stays unused. On points "5" shows
        // as 2, "4-" as 4 and "4" as 5.
        QTest::addRow("%s: Note 5", skala)
            << punkte << int(spNote) << -1 << u"5"_s << p(u"2"_s, u"5"_s) << true;
        QTest::addRow("%s: Note 4-", skala)
            << punkte << int(spNote) << -1 << u"4-"_s << p(u"4"_s, u"4-"_s) << true;
        QTest::addRow("%s: Note 4", skala)
            << punkte << int(spNote) << -1 << u"4"_s << p(u"5"_s, u"4"_s) << false;
        QTest::addRow("%s: Note Attest", skala)
            << punkte << int(spNote) << -1 << u"AT"_s << u"AT"_s << false;
        // An unknown code is shown unchanged and is marked as a deficit; empty and blank are not
        // marked.
        QTest::addRow("%s: Note unbekannt", skala)
            << punkte << int(spNote) << -1 << u"X"_s << u"X"_s << true;
        QTest::addRow("%s: Note leer", skala)
            << punkte << int(spNote) << -1 << QString() << QString() << false;
        QTest::addRow("%s: Note blank", skala)
            << punkte << int(spNote) << -1 << u" "_s << u" "_s << false;
    }
}

void TstNotenGrid::defizit() {
    QFETCH(bool, punkte);
    QFETCH(int, spalte);
    QFETCH(int, index);
    QFETCH(QString, note);
    QFETCH(QString, anzeige);
    QFETCH(bool, defizit);

    NotenlisteAufbauen(punkte, false);
    TKurs kurs(1);
    // Column "V" from KG and SG, so a single partial grade does not make a proposal.
    kurs.FEingabe.Einzelwerte = spalte == spV;
    TFach &f = kurs.Fach(0);
    const auto stufe = quint8(index);
    // Relies on K1, K2 and KG being adjacent, so the column offset from spK1 is the array slot;
    // the same holds for S1 to SG.
    if (spalte >= spK1 && spalte <= spKG)
        f.Schr()[std::size_t(spalte - spK1)].Note = stufe;
    else if (spalte >= spS1 && spalte <= spSG)
        f.Mdl()[std::size_t(spalte - spS1)].Note = stufe;
    else if (spalte == spV)
        f.Schr()[0].Note = f.Schr()[1].Note = f.Mdl()[0].Note = f.Mdl()[1].Note = stufe;
    else
        f.setNote(note);

    QCOMPARE(kurs.Text(0, spalte), anzeige);
    QCOMPARE(kurs.FModell.index(0, spalte).data(TNotenGridModel::DefizitRole).toBool(), defizit);
    // With all four set, K1, K2, S1 and S2 would be marked as well, so the check below does not
    // apply to V.
    if (spalte == spV)
        return;
    for (int c = 0; c < SpaltenAnzahl; ++c)
        if (c != spalte)
            QVERIFY(!kurs.FModell.index(0, c).data(TNotenGridModel::DefizitRole).toBool());
}

void TstNotenGrid::vorschlag_data() {
    // K1, K2, KG, S1, S2, SG
    QTest::addColumn<QList<int>>("teilnoten");
    QTest::addColumn<bool>("einzelwerte");
    QTest::addColumn<int>("vorschlag");

    // With single values, K1, K2, S1 and S2 are 12, 6, 9 and 3: sum 30, mean 7.5, expected 8. With
    // totals, KG 15 and SG 5 have mean 10.
    const QList<int> gemischt{12, 6, 15, 9, 3, 5};
    QTest::newRow("Einzelwerte: K1 K2 S1 S2") << gemischt << true << 8;
    QTest::newRow("Gesamtwerte: KG und SG") << gemischt << false << 10;
    // Index 17 takes no part in the proposal: only S2 11 counts. In single-value mode the 0 in KG
    // and SG is ignored.
    QTest::newRow("Einzelwerte: nur S2") << QList<int>{17, 17, 0, 17, 11, 0} << true << 11;
    QTest::newRow("Gesamtwerte: nur KG") << QList<int>{17, 17, 4, 17, 17, 17} << false << 4;
    // Nothing entered gives 17, the same value a null subject gives below.
    QTest::newRow("nichts eingetragen") << QList<int>{17, 17, 17, 17, 17, 17} << true << 17;
}

void TstNotenGrid::vorschlag() {
    QFETCH(QList<int>, teilnoten);
    QFETCH(bool, einzelwerte);
    QFETCH(int, vorschlag);

    TFach f;
    // Slot i of Schr and Mdl comes from positions i and i + 3 of teilnoten.
    for (std::size_t i = 0; i < 3; ++i) {
        f.Schr()[i].Note = quint8(teilnoten.at(qsizetype(i)));
        f.Mdl()[i].Note = quint8(teilnoten.at(qsizetype(i) + 3));
    }
    QCOMPARE(Vorschlagsnote(&f, einzelwerte), vorschlag);
    QCOMPARE(Vorschlagsnote(nullptr, einzelwerte), 17);

    // Column "V" follows the method the window has chosen.
    TKurs kurs(1);
    // Copies the values into the course's own subject, so the model reads them.
    kurs.Fach(0) = f;
    kurs.FEingabe.Einzelwerte = einzelwerte;
    QCOMPARE(kurs.Text(0, spV), IndexZuKuerzel(vorschlag));
}

void TstNotenGrid::vorschlagUebernehmen_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<int>("stufe"); // K1 = K2 = S1 = S2
    QTest::addColumn<QString>("noteVorher");
    QTest::addColumn<bool>("mahnungVorher");
    QTest::addColumn<bool>("uebernommen");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("mahnung");

    // Index 4 becomes Note "4-" and sets the warning; 5 below becomes "4" and clears it.
    QTest::newRow("4 Punkte mahnen") << false << 4 << QString() << false << true << u"4-"_s << true;
    QTest::newRow("5 Punkte heben die Mahnung auf")
        << false << 5 << u"4-"_s << true << true << u"4"_s << false;
    // 17 gives no proposal, so the earlier note and warning stay.
    QTest::newRow("kein Vorschlag") << false << 17 << u"2"_s << true << false << u"2"_s << true;
    // On the point scale the proposal is still stored as a grade code: 12 becomes "2+".
    QTest::newRow("Punkte: als Note gespeichert")
        << true << 12 << QString() << false << true << u"2+"_s << false;
    QTest::newRow("Punkte: 4 Punkte mahnen")
        << true << 4 << u"1"_s << false << true << u"4-"_s << true;
    QTest::newRow("Punkte: 0 Punkte") << true << 0 << QString() << false << true << u"6"_s << true;
}

void TstNotenGrid::vorschlagUebernehmen() {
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

    VorschlagUebernehmen(f, true);
    // Any change to the values means the proposal was taken.
    QCOMPARE(f != vorher, uebernommen);
    QCOMPARE(f.Note, note);
    QCOMPARE(f.Mahnung, mahnung);
}

void TstNotenGrid::editorZeigtWert_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<TZellen>("vorher");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("text");

    QTest::newRow("Noten: K1") << false << TZellen{{spK1, u"2+"_s}} << int(spK1) << u"2+=gut +"_s;
    QTest::newRow("Punkte: K1") << true << TZellen{{spK1, u"12"_s}} << int(spK1) << u"12=gut +"_s;
    QTest::newRow("leeres SG") << false << TZellen() << int(spSG) << u" =Kein Eintrag"_s;
    QTest::newRow("Punkte: Note") << true << TZellen{{spNote, u"4"_s}} << int(spNote)
                                  << u"4=ausreichend -"_s;
    QTest::newRow("Fehl1") << false << TZellen{{spFehl1, u"6"_s}} << int(spFehl1) << u"6"_s;
}

void TstNotenGrid::editorZeigtWert() {
    QFETCH(bool, punkte);
    QFETCH(TZellen, vorher);
    QFETCH(int, spalte);
    QFETCH(QString, text);

    NotenlisteAufbauen(punkte, false);
    TKurs kurs(1);
    Vorbelegen(kurs.Fach(0), vorher);
    TNotenDelegate delegate;
    QWidget eltern;
    const QModelIndex i = kurs.FModell.index(0, spalte);
    // editor is declared after eltern, so it is destroyed first and removes itself from eltern's
    // children before eltern deletes them.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&eltern, {}, i));
    delegate.setEditorData(editor.get(), i);

    // Grade columns up to Note get a combo box; absence columns get a line edit.
    if (auto *auswahl = qobject_cast<QComboBox *>(editor.get())) {
        QVERIFY(spalte <= spNote);
        QCOMPARE(auswahl->objectName(), u"NotenAuswahl"_s);
        QStringList eintraege;
        for (int n = 0; n < auswahl->count(); ++n)
            eintraege << auswahl->itemText(n);
        QCOMPARE(eintraege, Notenliste());
        // The cell shows the code; the list stands on its entry.
        const QString code = text.left(text.indexOf(u'='));
        QCOMPARE(auswahl->currentText(), code);
        QCOMPARE(auswahl->itemText(auswahl->currentIndex()), text);
        // Typing replaces the shown code.
        QCOMPARE(auswahl->lineEdit()->selectedText(), code);
    } else {
        auto *zeile = qobject_cast<QLineEdit *>(editor.get());
        QVERIFY(zeile);
        QVERIFY(spalte >= spFehl1);
        QCOMPARE(zeile->text(), text);
        // No validator: the check happens at setData, where eingabe expects format messages.
        QVERIFY(!zeile->validator());
    }
}

void TstNotenGrid::auswahlUebernehmen_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<bool>("gespeichert");
    QTest::addColumn<QString>("anzeige");

    QTest::newRow("Eintrag der Liste") << false << int(spK1) << u"2+=gut +"_s << true << u"2+"_s;
    // Only the exact code is taken: "2" is not widened to the list entry starting with "2+".
    QTest::newRow("Kürzel 2 bleibt 2") << false << int(spK1) << u"2"_s << true << u"2"_s;
    QTest::newRow("Kürzel 1-") << false << int(spS2) << u"1-"_s << true << u"1-"_s;
    QTest::newRow("leer") << false << int(spK1) << QString() << true << u" "_s;
    QTest::newRow("Leerzeichen") << false << int(spK1) << u"  "_s << true << u" "_s;
    // Refused entries leave the preset "3".
    QTest::newRow("unbekannt") << false << int(spK1) << u"x"_s << false << u"3"_s;
    QTest::newRow("Kleinbuchstaben") << false << int(spK1) << u"at"_s << false << u"3"_s;
    QTest::newRow("Punkte in Notenskala") << false << int(spK1) << u"12"_s << false << u"3"_s;
    QTest::newRow("Punkte: 12") << true << int(spK1) << u"12"_s << true << u"12"_s;
    // Refused on points, so the preset 8 stays.
    QTest::newRow("Punkte: Note in Punkteskala") << true << int(spK1) << u"2+"_s << false << u"8"_s;
    QTest::newRow("Punkte: Endnote") << true << int(spNote) << u"4"_s << true << u"4"_s;
}

void TstNotenGrid::auswahlUebernehmen() {
    QFETCH(bool, punkte);
    QFETCH(int, spalte);
    QFETCH(QString, getippt);
    QFETCH(bool, gespeichert);
    QFETCH(QString, anzeige);

    NotenlisteAufbauen(punkte, false);
    TKurs kurs(1);
    // Every column starts at "3" (8 points), so an unchanged cell is told apart from a cleared one.
    Vorbelegen(kurs.Fach(0), {{spalte, punkte ? u"8"_s : u"3"_s}});
    QSignalSpy angezeigt(&kurs.FModell, &QAbstractItemModel::dataChanged);
    TNotenDelegate delegate;
    QWidget eltern;
    const QModelIndex i = kurs.FModell.index(0, spalte);
    std::unique_ptr<QWidget> editor(delegate.createEditor(&eltern, {}, i));
    auto *auswahl = qobject_cast<QComboBox *>(editor.get());
    QVERIFY(auswahl);
    delegate.setEditorData(auswahl, i);

    // Sets the edit text as typing would, without picking a list entry.
    auswahl->setEditText(getippt);
    delegate.setModelData(auswahl, &kurs.FModell, i);

    // An unknown code does not even reach the model.
    QCOMPARE(kurs.Schritte(), gespeichert ? 1 : 0);
    QCOMPARE(angezeigt.isEmpty(), !gespeichert);
    QCOMPARE(kurs.Text(0, spalte), anzeige);
    if (spalte == spNote && gespeichert)
        QCOMPARE(kurs.Fach(0).Note(), u"4-"_s);
}

void TstNotenGrid::spalteOhneMaus_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QStringList>("getippt");
    QTest::addColumn<QStringList>("anzeige");
    QTest::addColumn<int>("meldungen");

    // Row 2 starts with "1" in K1 and 9 hours in Fehl1: typing must replace them.
    QTest::newRow("Noten K1") << false << int(spK1) << QStringList{u"2+"_s, u"3-"_s, u"5"_s}
                              << QStringList{u"2+"_s, u"3-"_s, u"5"_s} << 0;
    // Row 1 starts blank, so the refused "x" leaves " " there without a message.
    QTest::newRow("Noten K1 mit x") << false << int(spK1) << QStringList{u"2+"_s, u"x"_s, u"2"_s}
                                    << QStringList{u"2+"_s, u" "_s, u"2"_s} << 0;
    QTest::newRow("Punkte K2") << true << int(spK2) << QStringList{u"11"_s, u"4"_s, u"15"_s}
                               << QStringList{u"11"_s, u"4"_s, u"15"_s} << 0;
    QTest::newRow("Noten Endnote") << false << int(spNote) << QStringList{u"2"_s, u"4-"_s, u"AT"_s}
                                   << QStringList{u"2"_s, u"4-"_s, u"AT"_s} << 0;
    // "abc" is refused with one message, and the cell keeps 0.
    QTest::newRow("Fehl1") << false << int(spFehl1) << QStringList{u"4"_s, u"abc"_s, u"12"_s}
                           << QStringList{u"4"_s, u"0"_s, u"12"_s} << 1;
}

void TstNotenGrid::spalteOhneMaus() {
    QFETCH(bool, punkte);
    QFETCH(int, spalte);
    QFETCH(QStringList, getippt);
    QFETCH(QStringList, anzeige);
    QFETCH(int, meldungen);

    NotenlisteAufbauen(punkte, false);
    TKurs kurs(3);
    Vorbelegen(kurs.Fach(2), {{spK1, punkte ? u"14"_s : u"1"_s}, {spFehl1, u"9"_s}});
    TNotenGrid grid;
    grid.setModel(&kurs.FModell);
    grid.setItemDelegate(new TNotenDelegate(&grid));
    grid.show();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    // Only the current cell is set; the first key press opens the editor.
    grid.setCurrentIndex(kurs.FModell.index(0, spalte));

    for (int r = 0; r < 3; ++r) {
        Tippen(getippt.at(r));
        Taste(Qt::Key_Return);
        // Enter on the last row does not move further, so the current row stays 2.
        const int naechste = qMin(r + 1, 2);
        // The move happens through queued events, so the comparison is retried.
        QTRY_COMPARE(grid.currentIndex(), kurs.FModell.index(naechste, spalte));
        QCOMPARE(kurs.Text(r, spalte), anzeige.at(r));
        if (r < 2) {
            // The next cell is being edited: the teacher just goes on typing.
            QTRY_VERIFY(Fokus() != &grid);
            QVERIFY(grid.isAncestorOf(Fokus()));
            QVERIFY(Fokus()->isVisible());
        }
    }
    // Enter on the last row only stores.
    QTRY_COMPARE(Fokus(), &grid);
    QCOMPARE(TDialogSeam::TakeMessages().size(), meldungen);
    QVERIFY(grid.selectionModel()->isRowSelected(2, {}));
}

void TstNotenGrid::tabUndZeilenauswahl() {
    TKurs kurs(2);
    TNotenGrid grid;
    grid.setModel(&kurs.FModell);
    grid.setItemDelegate(new TNotenDelegate(&grid));
    // The widths go to the columns in order: Name 120, Kursart 40, K1 30.
    grid.SpaltenbreitenSetzen({120, 40, 30});
    grid.show();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    QCOMPARE(grid.columnWidth(spName), 120);
    QCOMPARE(grid.columnWidth(spK1), 30);

    // Making a cell current selects its whole row.
    grid.setCurrentIndex(kurs.FModell.index(1, spK1));
    QVERIFY(grid.selectionModel()->isRowSelected(1, {}));
    // Without an open editor Tab only moves to K2; the row stays selected.
    QTest::keyClick(&grid, Qt::Key_Tab);
    QCOMPARE(grid.currentIndex(), kurs.FModell.index(1, spK2));
    QVERIFY(grid.selectionModel()->isRowSelected(1, {}));

    // Tab while editing stores and edits the next cell of the row.
    Tippen(u"3"_s);
    QVERIFY(OffeneAuswahl());
    Taste(Qt::Key_Tab);
    QTRY_COMPARE(grid.currentIndex(), kurs.FModell.index(1, spKG));
    QCOMPARE(kurs.Text(1, spK2), u"3"_s);
    QTRY_VERIFY(OffeneAuswahl());
    // With K1 empty, KG follows K2, so its editor opens on "3".
    QCOMPARE(OffeneAuswahl()->currentText(), u"3"_s);

    // Escape leaves the cell as it was.
    Tippen(u"1"_s);
    Taste(Qt::Key_Escape);
    QTRY_COMPARE(Fokus(), &grid);
    QCOMPARE(kurs.Text(1, spKG), u"3"_s);
}

void TstNotenGrid::defizitRot() {
    TKurs kurs(2);
    // Index 3 is a deficit and 12 is not (see defizit_data).
    kurs.Fach(0).Schr()[0].Note = 3;
    kurs.Fach(1).Schr()[0].Note = 12;
    TNotenGrid grid;
    grid.setModel(&kurs.FModell);
    grid.setItemDelegate(new TNotenDelegate(&grid));
    // K1 gets 60 pixels, enough for the margin, the red fill and the text.
    grid.SpaltenbreitenSetzen({100, 50, 60});
    grid.show();
    // Only painting is checked, so an exposed window is enough; it need not be active.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    // The viewport image uses the same coordinates as visualRect.
    const QImage bild = grid.viewport()->grab().toImage();
    const QColor rot(0xFF, 0x00, 0x00);
    const QRect defizit = grid.visualRect(kurs.FModell.index(0, spK1));
    const QRect gut = grid.visualRect(kurs.FModell.index(1, spK1));
    const int y = defizit.center().y();
    // Inside the one-pixel margin the cell is red; the text is drawn over the middle.
    QCOMPARE(bild.pixelColor(defizit.left() + 2, y), rot);
    QCOMPARE(bild.pixelColor(defizit.right() - 2, y), rot);
    // The cell's own left edge is part of the margin and is not red.
    QVERIFY(bild.pixelColor(defizit.left(), y) != rot);
    QVERIFY(bild.pixelColor(defizit.center().x(), defizit.top() + 2) == rot);
    bool text = false;
    // Some pixel along the middle line must differ from red, where the text is drawn.
    for (int x = defizit.left() + 2; x < defizit.right() - 1; ++x)
        text = text || bild.pixelColor(x, y) != rot;
    QVERIFY(text);
    QVERIFY(bild.pixelColor(gut.left() + 2, gut.center().y()) != rot);
}

// An editor stores only what the teacher changed in it. The one Enter opens on the next row
// and a click elsewhere closes again changes nothing there: not a hand-set KG, a warning
// set by hand or an absence total of its own.
void TstNotenGrid::editorSchliessen_data() {
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("getippt"); // empty: nothing typed
    QTest::addColumn<TListe>("liste");
    QTest::addColumn<TVerlassen>("verlassen");
    QTest::addColumn<bool>("gespeichert");

    const QString nichts;
    // The cell holds "3", so typing "3" again below counts as unchanged.
    QTest::newRow("K1 untouched, Enter")
        << int(spK1) << nichts << TListe::Nichts << TVerlassen::Enter << false;
    QTest::newRow("K1 typed as stored, Enter")
        << int(spK1) << u"3"_s << TListe::Nichts << TVerlassen::Enter << false;
    QTest::newRow("K1 typed anew, Enter")
        << int(spK1) << u"2"_s << TListe::Nichts << TVerlassen::Enter << true;
    QTest::newRow("K1 same list entry, Enter")
        << int(spK1) << nichts << TListe::Gleich << TVerlassen::Enter << false;
    // Andere picks the entry after the current one in the list.
    QTest::newRow("K1 other list entry, Enter")
        << int(spK1) << nichts << TListe::Andere << TVerlassen::Enter << true;
    QTest::newRow("K1 untouched, click elsewhere")
        << int(spK1) << nichts << TListe::Nichts << TVerlassen::Fokus << false;
    QTest::newRow("K1 other list entry, click elsewhere")
        << int(spK1) << nichts << TListe::Andere << TVerlassen::Fokus << true;
    QTest::newRow("K1 typed anew, click elsewhere")
        << int(spK1) << u"2"_s << TListe::Nichts << TVerlassen::Fokus << true;
    QTest::newRow("final grade untouched, Enter")
        << int(spNote) << nichts << TListe::Nichts << TVerlassen::Enter << false;
    QTest::newRow("final grade same list entry, click elsewhere")
        << int(spNote) << nichts << TListe::Gleich << TVerlassen::Fokus << false;
    QTest::newRow("Fehl1 untouched, Enter")
        << int(spFehl1) << nichts << TListe::Nichts << TVerlassen::Enter << false;
    QTest::newRow("Fehl1 untouched, click elsewhere")
        << int(spFehl1) << nichts << TListe::Nichts << TVerlassen::Fokus << false;
    QTest::newRow("Fehl1 typed anew, Enter")
        << int(spFehl1) << u"5"_s << TListe::Nichts << TVerlassen::Enter << true;
}

void TstNotenGrid::editorSchliessen() {
    QFETCH(int, spalte);
    QFETCH(QString, getippt);
    QFETCH(TListe, liste);
    QFETCH(TVerlassen, verlassen);
    QFETCH(bool, gespeichert);

    NotenlisteAufbauen(false, false);
    TKurs kurs(2);
    // Both rows: K1 "3", K2 "2", KG "1" by hand, final grade "3" with a warning by hand,
    // 12 hours in total with no parts.
    for (int r = 0; r < 2; ++r) {
        TFachwerte w = TFachwerte::Von(kurs.Fach(r));
        // Indexes 8, 11 and 14 are the codes "3", "2" and "1". KG 14 differs from what K1 and K2
        // give, and the warning is set although the note is "3".
        w.Schr[0].Note = 8;
        w.Schr[1].Note = 11;
        w.Schr[2].Note = 14;
        w.Note = u"3"_s;
        w.Mahnung = true;
        // A total of 12 hours with no parts behind it.
        w.FehlStd.FValue = 12;
        w.Anwenden(kurs.Fach(r));
    }
    // Row 1 holds the same values, so it is compared with this snapshot too.
    const TFachwerte vorher = TFachwerte::Von(kurs.Fach(0));

    QWidget fenster;
    auto *grid = new TNotenGrid(&fenster);
    // A second widget to take the focus, which is the click elsewhere.
    auto *anderes = new QLineEdit(&fenster);
    auto *layout = new QVBoxLayout(&fenster);
    layout->addWidget(grid);
    layout->addWidget(anderes);
    grid->setModel(&kurs.FModell);
    grid->setItemDelegate(new TNotenDelegate(grid));
    fenster.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenster));

    const QModelIndex zelle = kurs.FModell.index(0, spalte);
    grid->setCurrentIndex(zelle);
    // Opens the editor at once; the QTRY waits until the focus is inside it.
    grid->edit(zelle);
    QTRY_VERIFY(grid->isAncestorOf(Fokus()) && Fokus() != grid);
    if (!getippt.isEmpty())
        Tippen(getippt);
    if (liste != TListe::Nichts) {
        QComboBox *auswahl = OffeneAuswahl();
        QVERIFY(auswahl);
        const int gleich = auswahl->currentIndex();
        // Gleich sets the index the box already has; Andere sets the next one.
        auswahl->setCurrentIndex(liste == TListe::Gleich ? gleich : gleich + 1);
    }
    if (verlassen == TVerlassen::Enter) {
        // Return stores row 0 and opens row 1's editor; that editor must then close without a
        // change.
        Taste(Qt::Key_Return);
        // The next row's cell is open now; the teacher clicks elsewhere.
        QTRY_COMPARE(grid->currentIndex(), kurs.FModell.index(1, spalte));
        QTRY_VERIFY(Fokus() != grid && grid->isAncestorOf(Fokus()));
    }
    // Moving the focus away closes whichever editor is open.
    anderes->setFocus();
    QTRY_COMPARE(Fokus(), anderes);

    // At most one undo step, from row 0.
    QCOMPARE(kurs.Schritte(), gespeichert ? 1 : 0);
    QCOMPARE(TFachwerte::Von(kurs.Fach(0)) != vorher, gespeichert);
    QVERIFY(TFachwerte::Von(kurs.Fach(1)) == vorher);
    QCOMPARE(TDialogSeam::TakeMessages(), QStringList());
}

QTEST_MAIN(TstNotenGrid)
#include "tst_notengrid.moc"
