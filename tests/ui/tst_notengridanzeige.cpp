// What the grade grid's model shows: its columns, rows without data, deficits marked red
// and the proposed grade in column "V".

#include "uAnsichtZeilen.h"
#include "uDlgHelper.h"
#include "uFachwert.h"
#include "uFaecher.h"
#include "uNotenGridModel.h"
#include "uTestNotenGrid.h"
#include "uTestUmgebung.h"
#include "uVorschlag.h"
#include "uZensuren.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Qt Test case for what TNotenGridModel reports to a view. It covers column titles, alignment and
// flags, empty answers for rows without a course choice, the DefizitRole and AbweichungRole flags,
// the proposal in column "V", selection that follows the course choice across a reset, the class
// column and header tooltips. Most tests build a TKurs, which bundles rows (FZeilen), model
// (FModell), FBuch and input options (FEingabe), fill its TFach values and read cells back through
// index().data(). NotenlisteAufbauen(true, …) switches the shared scale to points, and later
// header and cell texts read that scale.
class TstNotenGridAnzeige : public TTestNotenGrid {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before any test and init before each test function, so every
    // test starts from Einrichten().
    void initTestCase() { TestumgebungEinrichten(); }
    void init() { Einrichten(); }

    void modellTester();
    void spaltenEigenschaften();
    void zeilenOhneDaten();

    void defizit_data();
    void defizit();

    void vorschlag_data();
    void vorschlag();

    void markierungFolgtDerWahl_data();
    void markierungFolgtDerWahl();

    void klassenSpalte();
    void kopfHinweise();
    void abweichungVomVorschlag_data();
    void abweichungVomVorschlag();
};

void TstNotenGridAnzeige::modellTester() {
    TKurs kurs(3);
    // A null TFach pointer is how a row without a course choice is modelled, so the tester also
    // walks that row.
    kurs.FZeilen.FFaecher[1] = nullptr;
    QAbstractItemModelTester tester(&kurs.FModell);

    // Edits during the test give the tester data and check-state changes to verify, not only
    // resets.
    kurs.FModell.Aktualisieren(3);
    QVERIFY(kurs.FModell.setData(kurs.FModell.index(0, spK1), u"2+=gut +"_s));
    QVERIFY(kurs.FModell.setData(kurs.FModell.index(2, spMahnung), int(Qt::Checked),
                                 Qt::CheckStateRole));
    // The window shows fewer pupils than before, then more rows than it has data for.
    kurs.FZeilen.FAnzahl = 1;
    // Row count follows the argument of Aktualisieren, not FAnzahl, so Aktualisieren(5) with
    // FAnzahl 1 makes four rows without data.
    kurs.FModell.Aktualisieren(1);
    kurs.FModell.Aktualisieren(5);
    // Refreshing row 4, which lies past the data, must still emit consistent signals.
    kurs.FModell.ZeileAktualisieren(4);
    NotenlisteAufbauen(true, false);
    // After the scale switch, only the header is refreshed; the tester checks the
    // headerDataChanged range.
    kurs.FModell.KopfAktualisieren();
    kurs.FModell.Aktualisieren(0);
    // Aktualisieren(0) empties the model whatever the row source still holds.
    QCOMPARE(kurs.FModell.rowCount(), 0);
}

void TstNotenGridAnzeige::spaltenEigenschaften() {
    TKurs kurs(1);
    const QStringList titel{u"Name"_s,  u"Kursart"_s, u"K1"_s,   u"K2"_s,     u"KG"_s,
                            u"S1"_s,    u"S2"_s,      u"SG"_s,   u"V"_s,      u"Note"_s,
                            u"Fehl1"_s, u"Fehl2"_s,   u"Fehl"_s, u"uFehl1"_s, u"uFehl2"_s,
                            u"uFehl"_s, u"Mahnung"_s};
    // The loop below runs to SpaltenAnzahl, so this check also pins SpaltenAnzahl to the 17
    // titles.
    QCOMPARE(kurs.FModell.columnCount(), int(titel.size()));
    for (int c = 0; c < SpaltenAnzahl; ++c) {
        const QModelIndex i = kurs.FModell.index(0, c);
        QCOMPARE(kurs.FModell.headerData(c, Qt::Horizontal).toString(), titel.at(c));
        // Only horizontal bits are compared, so any vertical alignment is ignored; columns outside
        // K1 to Note must carry no horizontal flag at all.
        const int ausrichtung = i.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask;
        QCOMPARE(ausrichtung, c >= spK1 && c <= spNote ? int(Qt::AlignHCenter) : 0);
        // Mahnung is not editable, yet it is checkable; it changes through CheckStateRole, as
        // modellTester does.
        const bool nurLesen = c == spName || c == spKursart || c == spV || c == spMahnung;
        QCOMPARE(i.flags().testFlag(Qt::ItemIsEditable), !nurLesen);
        QCOMPARE(i.flags().testFlag(Qt::ItemIsUserCheckable), c == spMahnung);
    }

    TTestZeilen zeilen;
    // A second model over TTestZeilen shows that the first header is the title given to the
    // constructor.
    TNotenGridModel schuelerSicht(zeilen, kurs.FBuch, kurs.FEingabe, u"Fach"_s);
    QCOMPARE(schuelerSicht.headerData(spName, Qt::Horizontal).toString(), u"Fach"_s);

    QSignalSpy kopf(&kurs.FModell, &QAbstractItemModel::headerDataChanged);
    NotenlisteAufbauen(true, false);
    kurs.FModell.KopfAktualisieren();
    QCOMPARE(kurs.FModell.headerData(spNote, Qt::Horizontal).toString(), u"Punkte"_s);
    QCOMPARE(kopf.size(), 1);
    // headerDataChanged carries (orientation, first, last), so arguments 1 and 2 must span the
    // Note column.
    QVERIFY(kopf.at(0).at(1).toInt() <= spNote && kopf.at(0).at(2).toInt() >= spNote);
}

void TstNotenGridAnzeige::zeilenOhneDaten() {
    TKurs kurs(3);
    // Row 0 gets real values so that the later FAnzahl = 0 check proves that filled rows are
    // hidden too.
    Vorbelegen(kurs.Fach(0), {{spK1, u"2"_s}, {spFehl1, u"4"_s}, {spNote, u"5"_s}});
    kurs.FZeilen.FFaecher[1] = nullptr;
    const QList<int> rollen{Qt::DisplayRole, Qt::EditRole, Qt::CheckStateRole,
                            TNotenGridModel::DefizitRole};

    // Row 1 has no course choice: only its name.
    QCOMPARE(kurs.Text(1, spName), u"Schüler 2"_s);
    // From Kursart on, a row without a choice answers no role, has no edit or check flags and
    // refuses setData; Mahnung is tried through CheckStateRole, the others with text.
    for (int c = spKursart; c < SpaltenAnzahl; ++c) {
        const QModelIndex i = kurs.FModell.index(1, c);
        for (int rolle : rollen)
            QVERIFY2(!i.data(rolle).isValid(), qPrintable(u"Spalte %1"_s.arg(c)));
        QVERIFY(!(i.flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)));
        QVERIFY(!kurs.FModell.setData(i, c == spMahnung ? QVariant(true) : QVariant(u"3"_s),
                                      c == spMahnung ? Qt::CheckStateRole : Qt::EditRole));
    }

    // No data at all: the rows stay, but show and take nothing, not even the filled row 0.
    kurs.FZeilen.FAnzahl = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < SpaltenAnzahl; ++c) {
            const QModelIndex i = kurs.FModell.index(r, c);
            for (int rolle : rollen)
                QVERIFY(!i.data(rolle).isValid());
            QVERIFY(!kurs.FModell.setData(i, u"3"_s));
        }
    // No refused write may leave a step behind, and K1 of row 0 keeps index 11, which is where the
    // "2" from Vorbelegen is stored.
    QCOMPARE(kurs.Schritte(), 0);
    QCOMPARE(kurs.Fach(0).Schr()[0].Note, quint8(11));
}

void TstNotenGridAnzeige::defizit_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("anzeige");
    QTest::addColumn<bool>("defizit");

    // Each case is added once per scale, and the row name starts with "Punkte" or "Noten".
    for (bool punkte : {false, true}) {
        const char *skala = punkte ? "Punkte" : "Noten";
        const auto p = [punkte](const QString &aPunkte, const QString &aNote) {
            return punkte ? aPunkte : aNote;
        };
        // Index 3 reads "3" in points and "5+" in grades and is a deficit; index 5 reads "5" or
        // "4" and is not, so the red boundary lies between 4 and 5.
        QTest::addRow("%s: K1 Index 3", skala)
            << punkte << int(spK1) << 3 << QString() << p(u"3"_s, u"5+"_s) << true;
        QTest::addRow("%s: K2 Index 4", skala)
            << punkte << int(spK2) << 4 << QString() << p(u"4"_s, u"4-"_s) << true;
        QTest::addRow("%s: KG Index 5", skala)
            << punkte << int(spKG) << 5 << QString() << p(u"5"_s, u"4"_s) << false;
        QTest::addRow("%s: S1 Index 0", skala)
            << punkte << int(spS1) << 0 << QString() << p(u"0"_s, u"6"_s) << true;
        // Indexes 16, 17 and 18 display "AT", a blank and "E1" and are never deficits.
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
        // For the Note column the grade is set as text with index -1 unused: "5" reads "2" in
        // points, "4-" reads "4" and "4" reads "5". Only the first two are deficits, and an
        // unknown "X" is also marked.
        QTest::addRow("%s: Note 5", skala)
            << punkte << int(spNote) << -1 << u"5"_s << p(u"2"_s, u"5"_s) << true;
        QTest::addRow("%s: Note 4-", skala)
            << punkte << int(spNote) << -1 << u"4-"_s << p(u"4"_s, u"4-"_s) << true;
        QTest::addRow("%s: Note 4", skala)
            << punkte << int(spNote) << -1 << u"4"_s << p(u"5"_s, u"4"_s) << false;
        QTest::addRow("%s: Note Attest", skala)
            << punkte << int(spNote) << -1 << u"AT"_s << u"AT"_s << false;
        QTest::addRow("%s: Note unbekannt", skala)
            << punkte << int(spNote) << -1 << u"X"_s << u"X"_s << true;
        QTest::addRow("%s: Note leer", skala)
            << punkte << int(spNote) << -1 << QString() << QString() << false;
        QTest::addRow("%s: Note blank", skala)
            << punkte << int(spNote) << -1 << u" "_s << u" "_s << false;
    }
}

void TstNotenGridAnzeige::defizit() {
    QFETCH(bool, punkte);
    QFETCH(int, spalte);
    QFETCH(int, index);
    QFETCH(QString, note);
    QFETCH(QString, anzeige);
    QFETCH(bool, defizit);

    // The scale is built before the course, so the model reads the scale this row asks for.
    NotenlisteAufbauen(punkte, false);
    TKurs kurs(1);
    // Column "V" from KG and SG, so a single partial grade does not make a proposal.
    kurs.FEingabe.Einzelwerte = spalte == spV;
    TFach &f = kurs.Fach(0);
    const auto stufe = quint8(index);
    // spalte - spK1 maps K1, K2, KG to slots 0 to 2 of Schr(), and likewise S1 to SG to Mdl().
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
    // For V the other columns are skipped, because the four filled cells hold the same step and
    // may be deficits themselves.
    if (spalte == spV)
        return;
    for (int c = 0; c < SpaltenAnzahl; ++c)
        if (c != spalte)
            QVERIFY(!kurs.FModell.index(0, c).data(TNotenGridModel::DefizitRole).toBool());
}

void TstNotenGridAnzeige::vorschlag_data() {
    // K1, K2, KG, S1, S2, SG
    QTest::addColumn<QList<int>>("teilnoten");
    QTest::addColumn<bool>("einzelwerte");
    QTest::addColumn<int>("vorschlag");

    const QList<int> gemischt{12, 6, 15, 9, 3, 5};
    // Single values K1 12, K2 6, S1 9, S2 3 give 30 / 4 = 7.5, expected as 8; the totals KG 15 and
    // SG 5 give 10.
    QTest::newRow("Einzelwerte: K1 K2 S1 S2") << gemischt << true << 8;
    QTest::newRow("Gesamtwerte: KG und SG") << gemischt << false << 10;
    // With single values, KG and SG at 0 are ignored and only S2 11 counts; with totals, only KG 4
    // counts.
    QTest::newRow("Einzelwerte: nur S2") << QList<int>{17, 17, 0, 17, 11, 0} << true << 11;
    QTest::newRow("Gesamtwerte: nur KG") << QList<int>{17, 17, 4, 17, 17, 17} << false << 4;
    // With nothing entered, or with no subject at all, the proposal is 17.
    QTest::newRow("nichts eingetragen") << QList<int>{17, 17, 17, 17, 17, 17} << true << 17;
}

void TstNotenGridAnzeige::vorschlag() {
    QFETCH(QList<int>, teilnoten);
    QFETCH(bool, einzelwerte);
    QFETCH(int, vorschlag);

    TFach f;
    // Positions 0 to 2 of the list fill Schr() and positions 3 to 5 fill Mdl().
    for (std::size_t i = 0; i < 3; ++i) {
        f.Schr()[i].Note = quint8(teilnoten.at(qsizetype(i)));
        f.Mdl()[i].Note = quint8(teilnoten.at(qsizetype(i) + 3));
    }
    QCOMPARE(Vorschlagsnote(&f, einzelwerte), vorschlag);
    QCOMPARE(Vorschlagsnote(nullptr, einzelwerte), 17);

    // Column "V" follows the method the window has chosen.
    TKurs kurs(1);
    kurs.Fach(0) = f;
    kurs.FEingabe.Einzelwerte = einzelwerte;
    // The cell text is the proposal index passed through IndexZuKuerzel, under the method set on
    // FEingabe.
    QCOMPARE(kurs.Text(0, spV), IndexZuKuerzel(vorschlag));
}

// The rows after a change, as positions of the course choices before it (0 to 2), or -1 for
// a choice shown for the first time.
using TNeueZeilen = QList<int>;

void TstNotenGridAnzeige::markierungFolgtDerWahl_data() {
    QTest::addColumn<TNeueZeilen>("neu");
    QTest::addColumn<int>("markiert"); // the row marked and current before
    QTest::addColumn<int>("danach");   // where it is after, -1 for nowhere

    QTest::newRow("neu sortiert") << TNeueZeilen{2, 1, 0} << 0 << 2;
    QTest::newRow("dieselbe Ordnung") << TNeueZeilen{0, 1, 2} << 1 << 1;
    QTest::newRow("erste fällt weg") << TNeueZeilen{1, 2} << 1 << 0;
    QTest::newRow("markierte fällt weg") << TNeueZeilen{0, 2} << 1 << -1;
    QTest::newRow("eine kommt dazu") << TNeueZeilen{-1, 0, 1, 2} << 2 << 3;
    QTest::newRow("anderer Kurs, gleich viele") << TNeueZeilen{-1, -1, -1} << 1 << -1;
}

// A mark and the current cell stay with the course choice, never with the position: after
// a change of course or a new order the marked row is the same pupil's or none.
void TstNotenGridAnzeige::markierungFolgtDerWahl() {
    QFETCH(TNeueZeilen, neu);
    QFETCH(int, markiert);
    QFETCH(int, danach);

    TKurs kurs(3);
    QAbstractItemModelTester tester(&kurs.FModell);
    // The marked cell is current and selects its whole row, so both current index and row
    // selection are checked afterwards.
    QItemSelectionModel auswahl(&kurs.FModell);
    auswahl.setCurrentIndex(kurs.FModell.index(markiert, spK1),
                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Known positions reuse the same TFach pointer, and -1 adds a fresh one from FListe; identity
    // is what Aktualisieren must follow. In "neu sortiert", for example, the choice at row 0 moves
    // to row 2.
    const QList<TFach *> vorher = kurs.FZeilen.FFaecher;
    kurs.FZeilen.FFaecher.clear();
    for (int alt : neu)
        kurs.FZeilen.FFaecher.append(alt >= 0 ? vorher.at(alt) : kurs.FListe.Add());
    // FAnzahl and FNamen must match the new length, or the new rows would show no data.
    kurs.FZeilen.FAnzahl = int(neu.size());
    kurs.FZeilen.FNamen = QStringList(neu.size(), u"Schüler"_s);

    kurs.FModell.Aktualisieren(int(neu.size()));

    QCOMPARE(kurs.FModell.rowCount(), int(neu.size()));
    QCOMPARE(auswahl.currentIndex().row(), danach);
    if (danach >= 0)
        QCOMPARE(auswahl.currentIndex().column(), int(spK1));
    QList<int> zeilen;
    for (const QModelIndex &zeile : auswahl.selectedRows())
        zeilen.append(zeile.row());
    // "anderer Kurs, gleich viele" expects no selection although row 1 still exists, because no
    // TFach pointer survived.
    QCOMPARE(zeilen, danach >= 0 ? QList<int>{danach} : QList<int>());
}

// The course grid shows each pupil's class, or the year group where the file names no
// class, read-only, also in a row without a course choice; the pupil grid has no such column.
void TstNotenGridAnzeige::klassenSpalte() {
    std::vector<std::unique_ptr<TSchueler>> alle;
    QList<TSchueler *> schueler;
    struct TDaten {
        QString Klasse, Jahrgang;
        bool Wahl;
    };
    // The second pupil has no class, so the year group "EF" is expected; the third has no TFach,
    // so its row has no course choice but still shows its class.
    for (const TDaten &daten : {TDaten{u"Q1a"_s, u"Q1"_s, true}, TDaten{QString(), u"EF"_s, true},
                                TDaten{u"Q2b"_s, u"Q2"_s, false}}) {
        auto s = std::make_unique<TSchueler>();
        s->setName(u"Name"_s);
        s->setKlasse(daten.Klasse);
        s->setJahrgang(daten.Jahrgang);
        if (daten.Wahl) {
            TFach *f = s->Faecher().Add();
            f->setKrz(u"M"_s);
            f->setKursartAllg(u"GK"_s);
        }
        // alle owns the pupils; schueler keeps raw pointers that stay valid for the whole test.
        schueler.append(alle.emplace_back(std::move(s)).get());
    }
    TNote kurs(u"WEI"_s, u"M"_s, u"Q1"_s, u"M-GK1"_s, u"GK"_s);
    TNote *note = &kurs;
    TKursZeilen zeilen(schueler, note);
    TNotenbuch buch;
    TNotenEingabe eingabe;
    TNotenGridModel modell(zeilen, buch, eingabe, u"Name"_s);
    QAbstractItemModelTester tester(&modell);
    modell.Aktualisieren(3);

    // The course grid adds one column beyond SpaltenAnzahl, at spKlasse.
    QCOMPARE(modell.columnCount(), SpaltenAnzahl + 1);
    QCOMPARE(modell.headerData(spKlasse, Qt::Horizontal).toString(), u"Klasse"_s);
    const QStringList klassen{u"Q1a"_s, u"EF"_s, u"Q2b"_s};
    for (int row = 0; row < 3; ++row) {
        const QModelIndex zelle = modell.index(row, spKlasse);
        QCOMPARE(zelle.data().toString(), klassen.at(row));
        QVERIFY(!zelle.flags().testFlag(Qt::ItemIsEditable));
        QVERIFY(!modell.setData(zelle, u"Q3"_s));
    }
    // A refused write leaves the pupil's class unchanged and puts nothing on the book's Stapel.
    QCOMPARE(schueler.at(0)->Klasse(), u"Q1a"_s);
    QCOMPARE(buch.Stapel().count(), 0);

    TKurs andere(1);
    QCOMPARE(andere.FModell.columnCount(), int(SpaltenAnzahl));
}

// Every header explains itself; the proposal's names the method chosen now.
void TstNotenGridAnzeige::kopfHinweise() {
    // Tooltips need no rows, so an empty pupil list and a null TNote are enough.
    QList<TSchueler *> schueler;
    TNote *note = nullptr;
    TKursZeilen zeilen(schueler, note);
    TNotenbuch buch;
    TNotenEingabe eingabe;
    TNotenGridModel modell(zeilen, buch, eingabe, u"Name"_s);
    const auto hinweis = [&](int aSpalte) {
        return modell.headerData(aSpalte, Qt::Horizontal, Qt::ToolTipRole).toString();
    };
    QSet<QString> hinweise;
    for (int spalte = 0; spalte < modell.columnCount(); ++spalte)
        hinweise.insert(hinweis(spalte));
    QVERIFY(!hinweise.contains(QString()));
    // Equal size to columnCount, with no empty entry, means every column has its own distinct
    // tooltip.
    QCOMPARE(hinweise.size(), modell.columnCount());

    QCOMPARE(hinweis(spName), u"Name, Vorname"_s);
    QCOMPARE(hinweis(spK1), u"Klausur 1"_s);
    QCOMPARE(hinweis(spKG), u"Klausuren gesamt"_s);
    QCOMPARE(hinweis(spS2), u"Sonstige Mitarbeit 2"_s);
    QCOMPARE(hinweis(spSG), u"Sonstige Mitarbeit gesamt"_s);
    QCOMPARE(hinweis(spuFehl), u"Unentschuldigte Fehlstunden gesamt"_s);
    QCOMPARE(hinweis(spNote), u"Zeugnisnote"_s);
    NotenlisteAufbauen(true, false);
    QCOMPARE(hinweis(spNote), u"Zeugnisnote in Punkten"_s);

    // The options change the method; the same header says so.
    eingabe.Einzelwerte = true;
    // The V tooltip reads Einzelwerte when asked, with no refresh, so flipping the option changes
    // it at once.
    QCOMPARE(hinweis(spV), u"Vorschlagsnote: Mittel aus K1, K2, S1 und S2 (Methode 2, "
                           "Mittelwert der Einzelnoten)"_s);
    eingabe.Einzelwerte = false;
    QCOMPARE(hinweis(spV),
             u"Vorschlagsnote: Mittel aus KG und SG (Methode 1, Mittelwert der Gesamtnoten)"_s);

    QList<TFach *> faecher;
    const TSchueler *keiner = nullptr;
    // The pupil view names its first column from the constructor title, with its own tooltip.
    TSchuelerZeilen schuelerZeilen(faecher, keiner);
    const TNotenGridModel schuelerSicht(schuelerZeilen, buch, eingabe, u"Fach"_s);
    QCOMPARE(schuelerSicht.headerData(spName, Qt::Horizontal, Qt::ToolTipRole).toString(),
             u"Fach (Kürzel)"_s);
}

void TstNotenGridAnzeige::abweichungVomVorschlag_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("hinweis"); // empty: none

    // K1 12 and K2 10 propose 11 points ("2").
    QTest::newRow("Noten: gleich") << false << u"2"_s << QString();
    QTest::newRow("Noten: abweichend")
        << false << u"2-"_s << u"Abweichend von der Vorschlagsnote V = 2"_s;
    // On the points scale, "1" differs from 11 and the hint quotes V = 11.
    QTest::newRow("Punkte: abweichend")
        << true << u"1"_s << u"Abweichend von der Vorschlagsnote V = 11"_s;
    // An attest still counts as apart from the proposal; an empty grade gives no hint.
    QTest::newRow("Attest") << false << u"AT"_s << u"Abweichend von der Vorschlagsnote V = 2"_s;
    QTest::newRow("leer") << false << QString() << QString();
}

// A final grade apart from the proposal says so in its own cell, and only there.
void TstNotenGridAnzeige::abweichungVomVorschlag() {
    QFETCH(bool, punkte);
    QFETCH(QString, note);
    QFETCH(QString, hinweis);

    NotenlisteAufbauen(punkte, false);
    TKurs kurs(1);
    kurs.Fach(0).Schr()[0].Note = 12;
    kurs.Fach(0).Schr()[1].Note = 10;
    kurs.Fach(0).setNote(note);
    // Every column is checked, so the flag and the tooltip may appear in the Note cell only.
    for (int spalte = 0; spalte < SpaltenAnzahl; ++spalte) {
        const QModelIndex zelle = kurs.FModell.index(0, spalte);
        const bool hier = spalte == spNote && !hinweis.isEmpty();
        QCOMPARE(zelle.data(TNotenGridModel::AbweichungRole).toBool(), hier);
        QCOMPARE(zelle.data(Qt::ToolTipRole).toString(), hier ? hinweis : QString());
    }
}

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TstNotenGridAnzeige)
#include "tst_notengridanzeige.moc"
