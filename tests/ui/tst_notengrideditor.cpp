// The grade grid's cell editors as the teacher uses them: what they show and take, typing
// down a column, Tab and Escape, the red of a deficit, and leaving a cell unchanged.

#include "uDlgHelper.h"
#include "uFachwerte.h"
#include "uNotenDelegate.h"
#include "uNotenGrid.h"
#include "uNotenGridModel.h"
#include "uRueckgaengig.h"
#include "uTestNotenGrid.h"
#include "uTestUmgebung.h"
#include "uZensuren.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::StringLiterals;

// How the teacher leaves a cell editor.
enum class TVerlassen { Enter, Fokus };
// Registers the enum with Qt's meta-type system, which QTest::addColumn and QFETCH need before
// TVerlassen can be carried through a data table.
Q_DECLARE_METATYPE(TVerlassen)
// What the teacher picks from a grade cell's list: nothing, the entry the cell shows, another.
enum class TListe { Nichts, Gleich, Andere };
// Registers TListe for the same reason, so editorSchliessen_data can put it in a column.
Q_DECLARE_METATYPE(TListe)

namespace {

// The widget keys go to: the open editor, else the grid.
QWidget *Fokus() {
    // Returns null when no widget of the application has focus. Callers compare the result or pass
    // it to isAncestorOf before they dereference it, as spalteOhneMaus does.
    return QApplication::focusWidget();
}

// Keys as a teacher types them: to whatever has the keyboard focus.
void Tippen(const QString &aText) {
    // The static_cast picks the QWidget overload, because a bare nullptr would be ambiguous with
    // the QWindow one. With no widget named, QTest sends each key to the focus widget. Before an
    // editor is open, the first key therefore reaches the grid, and later keys reach whatever
    // editor that key opened.
    QTest::keyClicks(static_cast<QWidget *>(nullptr), aText);
}

// One key, routed the same way as in Tippen. After Return or Tab it lands wherever focus has moved
// by then.
void Taste(Qt::Key aKey) {
    QTest::keyClick(static_cast<QWidget *>(nullptr), aKey);
}

// An editable combo box keeps focus on its inner line edit, so this walks up from the focus widget
// through its parents until a QComboBox is found. It returns null when focus is not inside a combo
// box, for example while only the grid has focus.
QComboBox *OffeneAuswahl() {
    QWidget *w = Fokus();
    while (w && !qobject_cast<QComboBox *>(w))
        w = w->parentWidget();
    return qobject_cast<QComboBox *>(w);
}

} // namespace

// Qt Test runs initTestCase once, then init before every test function and before every data row,
// so each row starts from a fresh Einrichten().
class TstNotenGridEditor : public TTestNotenGrid {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void init() { Einrichten(); }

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
    void abgelehnt_data();
    void abgelehnt();
    void rueckgaengigImEditor_data();
    void rueckgaengigImEditor();
};

void TstNotenGridEditor::editorZeigtWert_data() {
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

// Builds the editor through the delegate alone, with no view and a parent that is never shown. The
// editor is declared after eltern, so it is destroyed first; with the order swapped, a child
// editor would be deleted by eltern and then again by the unique_ptr.
void TstNotenGridEditor::editorZeigtWert() {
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
    std::unique_ptr<QWidget> editor(delegate.createEditor(&eltern, {}, i));
    delegate.setEditorData(editor.get(), i);

    // The editor type is chosen by column: a combo box for columns up to spNote, a line edit from
    // spFehl1 onward. The two QVERIFYs pin that split.
    if (auto *auswahl = qobject_cast<QComboBox *>(editor.get())) {
        QVERIFY(spalte <= spNote);
        QCOMPARE(auswahl->objectName(), u"NotenAuswahl"_s);
        QStringList eintraege;
        for (int n = 0; n < auswahl->count(); ++n)
            eintraege << auswahl->itemText(n);
        QCOMPARE(eintraege, Notenliste());
        // The cell shows the code; the list stands on its entry.
        const QString code = text.left(text.indexOf(u'='));
        // The code is everything before '='. "2+=gut +" gives "2+". " =Kein Eintrag" gives a
        // single space, which is what an empty SG cell shows.
        QCOMPARE(auswahl->currentText(), code);
        // The combo's edit text holds only the code, while its current index stands on the full
        // "code=description" entry.
        QCOMPARE(auswahl->itemText(auswahl->currentIndex()), text);
        // Typing replaces the shown code.
        QCOMPARE(auswahl->lineEdit()->selectedText(), code);
    } else {
        auto *zeile = qobject_cast<QLineEdit *>(editor.get());
        QVERIFY(zeile);
        QVERIFY(spalte >= spFehl1);
        QCOMPARE(zeile->text(), text);
        // The absence editor has no validator. Text such as 0,5 can therefore be typed and reaches
        // the model, which refuses it with a message, as abgelehnt checks.
        QVERIFY(!zeile->validator());
    }
}

// Each row gives the scale, the column, the text set as the combo's edit text, whether one undo
// step is stored, and what the cell shows afterwards.
void TstNotenGridEditor::auswahlUebernehmen_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<bool>("gespeichert");
    QTest::addColumn<QString>("anzeige");

    QTest::newRow("Eintrag der Liste") << false << int(spK1) << u"2+=gut +"_s << true << u"2+"_s;
    QTest::newRow("Kürzel 2 bleibt 2") << false << int(spK1) << u"2"_s << true << u"2"_s;
    QTest::newRow("Kürzel 1-") << false << int(spS2) << u"1-"_s << true << u"1-"_s;
    // A null text and blanks (next row) both clear the cell, which then shows a single space.
    QTest::newRow("leer") << false << int(spK1) << QString() << true << u" "_s;
    QTest::newRow("Leerzeichen") << false << int(spK1) << u"  "_s << true << u" "_s;
    // Refused rows leave the prefilled "3": "x", lower-case "at", and a points value "12" in grade
    // mode all fail.
    QTest::newRow("unbekannt") << false << int(spK1) << u"x"_s << false << u"3"_s;
    QTest::newRow("Kleinbuchstaben") << false << int(spK1) << u"at"_s << false << u"3"_s;
    QTest::newRow("Punkte in Notenskala") << false << int(spK1) << u"12"_s << false << u"3"_s;
    QTest::newRow("Punkte: 12") << true << int(spK1) << u"12"_s << true << u"12"_s;
    // In points mode a grade code such as "2+" is refused, so the cell keeps its prefilled 8.
    QTest::newRow("Punkte: Note in Punkteskala") << true << int(spK1) << u"2+"_s << false << u"8"_s;
    QTest::newRow("Punkte: Endnote") << true << int(spNote) << u"4"_s << true << u"4"_s;
}

// The editor is filled with setEditText and then stored with setModelData, without a view or key
// events. The delegate must therefore accept a bare typed code ("2") as well as a full list entry
// ("2+=gut +").
void TstNotenGridEditor::auswahlUebernehmen() {
    QFETCH(bool, punkte);
    QFETCH(int, spalte);
    QFETCH(QString, getippt);
    QFETCH(bool, gespeichert);
    QFETCH(QString, anzeige);

    NotenlisteAufbauen(punkte, false);
    TKurs kurs(1);
    // Every column starts at "3" (8 points), so an unchanged cell is told apart from a cleared one.
    Vorbelegen(kurs.Fach(0), {{spalte, punkte ? u"8"_s : u"3"_s}});
    // A refused code emits no dataChanged, so the spy stays empty exactly when nothing was stored.
    QSignalSpy angezeigt(&kurs.FModell, &QAbstractItemModel::dataChanged);
    TNotenDelegate delegate;
    QWidget eltern;
    const QModelIndex i = kurs.FModell.index(0, spalte);
    std::unique_ptr<QWidget> editor(delegate.createEditor(&eltern, {}, i));
    auto *auswahl = qobject_cast<QComboBox *>(editor.get());
    QVERIFY(auswahl);
    delegate.setEditorData(auswahl, i);

    auswahl->setEditText(getippt);
    delegate.setModelData(auswahl, &kurs.FModell, i);

    // An unknown code does not even reach the model.
    QCOMPARE(kurs.Schritte(), gespeichert ? 1 : 0);
    QCOMPARE(angezeigt.isEmpty(), !gespeichert);
    QCOMPARE(kurs.Text(0, spalte), anzeige);
    // In points mode the Note column shows the stored 4, while Note() gives the grade form "4-",
    // as in the eingabe row "Punkte: Note 4 Punkte mahnt".
    if (spalte == spNote && gespeichert)
        QCOMPARE(kurs.Fach(0).Note(), u"4-"_s);
}

// Three values are typed down one column, one per pupil of a three-pupil course, with what each
// cell shows afterwards and how many dialog messages may appear.
void TstNotenGridEditor::spalteOhneMaus_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QStringList>("getippt");
    QTest::addColumn<QStringList>("anzeige");
    QTest::addColumn<int>("meldungen");

    // Row 2 starts with "1" in K1 and 9 hours in Fehl1: typing must replace them.
    QTest::newRow("Noten K1") << false << int(spK1) << QStringList{u"2+"_s, u"3-"_s, u"5"_s}
                              << QStringList{u"2+"_s, u"3-"_s, u"5"_s} << 0;
    QTest::newRow("Punkte K2") << true << int(spK2) << QStringList{u"11"_s, u"4"_s, u"15"_s}
                               << QStringList{u"11"_s, u"4"_s, u"15"_s} << 0;
    // "AT" is accepted in the final-grade column in grade mode, not only grade codes.
    QTest::newRow("Noten Endnote") << false << int(spNote) << QStringList{u"2"_s, u"4-"_s, u"AT"_s}
                                   << QStringList{u"2"_s, u"4-"_s, u"AT"_s} << 0;
    QTest::newRow("Fehl1") << false << int(spFehl1) << QStringList{u"4"_s, u"0"_s, u"12"_s}
                           << QStringList{u"4"_s, u"0"_s, u"12"_s} << 0;
}

// No edit() is called: focus starts on the grid at row 0, and the first typed key must open the
// editor. Return then stores the value, moves down a row and opens the next editor, so typing
// continues without the mouse.
void TstNotenGridEditor::spalteOhneMaus() {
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
    grid.setCurrentIndex(kurs.FModell.index(0, spalte));

    for (int r = 0; r < 3; ++r) {
        Tippen(getippt.at(r));
        Taste(Qt::Key_Return);
        // After rows 0 and 1 the current index moves one row down. On the last row, qMin(3, 2) =
        // 2, so the current index stays on row 2.
        const int naechste = qMin(r + 1, 2);
        // QTRY_COMPARE polls, with a default timeout of 5 seconds, because storing and moving may
        // finish only after further events are processed.
        QTRY_COMPARE(grid.currentIndex(), kurs.FModell.index(naechste, spalte));
        QCOMPARE(kurs.Text(r, spalte), anzeige.at(r));
        if (r < 2) {
            // The next cell is being edited: the teacher just goes on typing.
            QTRY_VERIFY(Fokus() != &grid);
            // Focus must sit inside the grid on a widget other than the grid itself, that is, in
            // the newly opened editor.
            QVERIFY(grid.isAncestorOf(Fokus()));
            QVERIFY(Fokus()->isVisible());
        }
    }
    // Enter on the last row only stores.
    QTRY_COMPARE(Fokus(), &grid);
    // meldungen is 0 in every row, so typing down the column may raise no dialog message.
    QCOMPARE(TDialogSeam::TakeMessages().size(), meldungen);
    // The grid selects whole rows: after the last Enter, row 2 is the selected row.
    QVERIFY(grid.selectionModel()->isRowSelected(2, {}));
}

void TstNotenGridEditor::tabUndZeilenauswahl() {
    TKurs kurs(2);
    TNotenGrid grid;
    grid.setModel(&kurs.FModell);
    grid.setItemDelegate(new TNotenDelegate(&grid));
    // Three widths are given. Only two are checked here: spName gets 120 and spK1 gets 30.
    grid.SpaltenbreitenSetzen({120, 40, 30});
    grid.show();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    QCOMPARE(grid.columnWidth(spName), 120);
    QCOMPARE(grid.columnWidth(spK1), 30);

    grid.setCurrentIndex(kurs.FModell.index(1, spK1));
    QVERIFY(grid.selectionModel()->isRowSelected(1, {}));
    // No editor is open yet, so Tab only moves the current cell from spK1 to spK2, and row 1 stays
    // selected.
    QTest::keyClick(&grid, Qt::Key_Tab);
    QCOMPARE(grid.currentIndex(), kurs.FModell.index(1, spK2));
    QVERIFY(grid.selectionModel()->isRowSelected(1, {}));

    // Tab while editing stores and edits the next cell of the row.
    Tippen(u"3"_s);
    // The typed "3" reached the grid and opened a combo editor on K2, rather than being ignored.
    QVERIFY(OffeneAuswahl());
    Taste(Qt::Key_Tab);
    QTRY_COMPARE(grid.currentIndex(), kurs.FModell.index(1, spKG));
    QCOMPARE(kurs.Text(1, spK2), u"3"_s);
    // The editor Tab opens on KG starts at "3", the value KG takes from K2 alone since K1 is
    // empty; the eingabe row "getipptes Kürzel" shows the same rule with 2-.
    QTRY_VERIFY(OffeneAuswahl());
    QCOMPARE(OffeneAuswahl()->currentText(), u"3"_s);

    // Escape leaves the cell as it was.
    Tippen(u"1"_s);
    // The "1" typed into the KG editor is dropped by Escape, so KG still shows the 3 it was
    // derived to.
    Taste(Qt::Key_Escape);
    QTRY_COMPARE(Fokus(), &grid);
    QCOMPARE(kurs.Text(1, spKG), u"3"_s);
}

// Only pupil 0's K1 cell, holding 3, is expected to paint red; pupil 1's cell, holding 12, is not.
void TstNotenGridEditor::defizitRot() {
    TKurs kurs(2);
    kurs.Fach(0).Schr()[0].Note = 3;
    kurs.Fach(1).Schr()[0].Note = 12;
    TNotenGrid grid;
    grid.setModel(&kurs.FModell);
    grid.setItemDelegate(new TNotenDelegate(&grid));
    grid.SpaltenbreitenSetzen({100, 50, 60});
    grid.show();
    // This test checks painting only, so it waits for exposure, not for an active window with
    // keyboard focus.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    // visualRect returns viewport coordinates, and the image is grabbed from the viewport, so the
    // rectangles index the image directly.
    const QImage bild = grid.viewport()->grab().toImage();
    // The colour is compared exactly, so the sampled pixels must be pure red with no blending.
    const QColor rot(0xFF, 0x00, 0x00);
    const QRect defizit = grid.visualRect(kurs.FModell.index(0, spK1));
    const QRect gut = grid.visualRect(kurs.FModell.index(1, spK1));
    const int y = defizit.center().y();
    // Inside the one-pixel margin the cell is red; the text is drawn over the middle.
    QCOMPARE(bild.pixelColor(defizit.left() + 2, y), rot);
    QCOMPARE(bild.pixelColor(defizit.right() - 2, y), rot);
    QVERIFY(bild.pixelColor(defizit.left(), y) != rot);
    QVERIFY(bild.pixelColor(defizit.center().x(), defizit.top() + 2) == rot);
    bool text = false;
    // Scans the middle line across the inner area. A single non-red pixel shows that text was
    // drawn over the red.
    for (int x = defizit.left() + 2; x < defizit.right() - 1; ++x)
        text = text || bild.pixelColor(x, y) != rot;
    QVERIFY(text);
    QVERIFY(bild.pixelColor(gut.left() + 2, gut.center().y()) != rot);
}

// An editor stores only what the teacher changed in it. The one Enter opens on the next row
// and a click elsewhere closes again changes nothing there: not a hand-set KG, a warning
// set by hand or an absence total of its own.
void TstNotenGridEditor::editorSchliessen_data() {
    // Each row names the column, the text typed (empty means nothing), what is picked from the
    // list, how the editor is left, and whether pupil 0 ends up changed, with one undo step.
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("getippt"); // empty: nothing typed
    QTest::addColumn<TListe>("liste");
    QTest::addColumn<TVerlassen>("verlassen");
    QTest::addColumn<bool>("gespeichert");

    // nichts is a null string; the test checks isEmpty(), so null and empty both mean that nothing
    // is typed.
    const QString nichts;
    QTest::newRow("K1 untouched, Enter")
        << int(spK1) << nichts << TListe::Nichts << TVerlassen::Enter << false;
    // Typing the "3" the cell already holds is not a change, so no step is stored.
    QTest::newRow("K1 typed as stored, Enter")
        << int(spK1) << u"3"_s << TListe::Nichts << TVerlassen::Enter << false;
    QTest::newRow("K1 typed anew, Enter")
        << int(spK1) << u"2"_s << TListe::Nichts << TVerlassen::Enter << true;
    QTest::newRow("K1 same list entry, Enter")
        << int(spK1) << nichts << TListe::Gleich << TVerlassen::Enter << false;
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

// Both pupils get the same values, so the snapshot of pupil 0 also serves to check that pupil 1,
// whose editor Enter opened, was left alone.
void TstNotenGridEditor::editorSchliessen() {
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
        // The values are read with Von, changed, and written back with Anwenden, one pupil at a
        // time.
        TFachwerte w = TFachwerte::Von(kurs.Fach(r));
        w.Schr[0].Note = 8;
        w.Schr[1].Note = 11;
        w.Schr[2].Note = 14;
        w.Note = u"3"_s;
        w.Mahnung = true;
        w.FehlStd.FValue = 12;
        w.Anwenden(kurs.Fach(r));
    }
    const TFachwerte vorher = TFachwerte::Von(kurs.Fach(0));

    QWidget fenster;
    // A second widget in the same window lets focus leave the editor without deactivating the
    // window.
    auto *grid = new TNotenGrid(&fenster);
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
    // edit() opens the editor explicitly, so rows that type nothing still have an open, untouched
    // editor to close.
    grid->edit(zelle);
    QTRY_VERIFY(grid->isAncestorOf(Fokus()) && Fokus() != grid);
    if (!getippt.isEmpty())
        Tippen(getippt);
    if (liste != TListe::Nichts) {
        QComboBox *auswahl = OffeneAuswahl();
        QVERIFY(auswahl);
        // gleich is the entry the editor opened on. TListe::Andere picks the entry after it, and
        // Gleich sets the same index again.
        const int gleich = auswahl->currentIndex();
        auswahl->setCurrentIndex(liste == TListe::Gleich ? gleich : gleich + 1);
    }
    if (verlassen == TVerlassen::Enter) {
        Taste(Qt::Key_Return);
        // The next row's cell is open now; the teacher clicks elsewhere.
        QTRY_COMPARE(grid->currentIndex(), kurs.FModell.index(1, spalte));
        // The wait ensures that the focus change below closes the next row's editor, not only the
        // one Enter already handled.
        QTRY_VERIFY(Fokus() != grid && grid->isAncestorOf(Fokus()));
    }
    // Moving focus to the other widget is what closes the open editor; the QTRY below waits until
    // that has happened.
    anderes->setFocus();
    QTRY_COMPARE(Fokus(), anderes);

    // Only pupil 0 may change, and then by exactly one step, while pupil 1 must still equal the
    // shared snapshot.
    QCOMPARE(kurs.Schritte(), gespeichert ? 1 : 0);
    QCOMPARE(TFachwerte::Von(kurs.Fach(0)) != vorher, gespeichert);
    QVERIFY(TFachwerte::Von(kurs.Fach(1)) == vorher);
    QCOMPARE(TDialogSeam::TakeMessages(), QStringList());
}

// Each row gives the scale, the column, the refused text, and the exact message, expected both as
// a dialog message and as the Abgelehnt argument.
void TstNotenGridEditor::abgelehnt_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("meldung");

    QTest::newRow("Punkte: Notenkürzel in der Endnote")
        << true << int(spNote) << u"3-"_s
        << u"„3-“ ist im Punktemodus keine Note. Punkte 0 bis 15, AT, E1, E2, E3 oder leer."_s;
    QTest::newRow("Noten: x in K1")
        << false << int(spK1) << u"x"_s
        << u"„x“ ist im Notenmodus keine Note. Noten 1+ bis 6, AT, E1, E2, E3 oder leer."_s;
    QTest::newRow("Fehl1 0,5") << false << int(spFehl1) << u"0,5"_s
                               << u"Unzulässiges Zahlenformat: \"0,5\"!"_s;
    QTest::newRow("Fehl1 Strich") << false << int(spFehl1) << u"-"_s
                                  << u"Unzulässiges Zahlenformat: \"-\"!"_s;
    // uFehl1 is refused here because all three pupils are prefilled with 6 hours in Fehl1, and 7
    // exceeds that.
    QTest::newRow("uFehl1 über Fehl1")
        << false << int(spuFehl1) << u"7"_s
        << u"Es kann nicht mehr unentschuldigte Stunden als Fehlstunden geben!"_s;
}

// A refused value: the cell stays open with what was typed, marked, the teacher is told
// once the key is handled, and the next value typed goes into the same cell, not the next
// pupil's.
void TstNotenGridEditor::abgelehnt() {
    QFETCH(bool, punkte);
    QFETCH(int, spalte);
    QFETCH(QString, getippt);
    QFETCH(QString, meldung);

    NotenlisteAufbauen(punkte, false);
    TKurs kurs(3);
    // Each pupil gets Fehl1 6 and uFehl1 2. This makes 7 unexcused hours too many and keeps rows 1
    // and 2 equal for the comparison after the second Enter.
    for (int r = 0; r < 3; ++r)
        Vorbelegen(kurs.Fach(r), {{spFehl1, u"6"_s}, {spuFehl1, u"2"_s}});
    const TFachwerte vorher = TFachwerte::Von(kurs.Fach(0));
    TNotenGrid grid;
    grid.setModel(&kurs.FModell);
    grid.setItemDelegate(new TNotenDelegate(&grid));
    // The model only signals a refusal; the grid is connected here so that it can show the message
    // and emit Abgelehnt.
    QObject::connect(&kurs.FModell, &TNotenGridModel::EingabeAbgelehnt, &grid,
                     &TNotenGrid::EingabeAbgelehnt);
    QSignalSpy status(&grid, &TNotenGrid::Abgelehnt);
    grid.show();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    const QModelIndex zelle = kurs.FModell.index(0, spalte);
    grid.setCurrentIndex(zelle);

    Tippen(getippt);
    Taste(Qt::Key_Return);
    // Abgelehnt must arrive exactly once. The dialog message is checked only after that, since it
    // comes once the key has been handled.
    QTRY_COMPARE(status.size(), 1);
    QCOMPARE(TDialogSeam::TakeMessages(), QStringList{meldung});
    QCOMPARE(status.first().at(0).toString(), meldung);
    // The refused cell stays current and keeps its editor, which indexWidget returns, with focus
    // in it or on one of its children.
    QCOMPARE(grid.currentIndex(), zelle);
    QWidget *editor = grid.indexWidget(zelle);
    QVERIFY(editor);
    QVERIFY(editor->isAncestorOf(Fokus()) || editor == Fokus());
    QVERIFY(editor->styleSheet().contains(u"background"_s));
    auto *auswahl = qobject_cast<QComboBox *>(editor);
    // For a combo box the typed text lives in its line edit; the absence editors are line edits
    // themselves.
    auto *zeile = auswahl ? auswahl->lineEdit() : qobject_cast<QLineEdit *>(editor);
    QVERIFY(zeile);
    QCOMPARE(zeile->text(), getippt);
    QCOMPARE(zeile->selectedText(), getippt); // the next key replaces it
    QCOMPARE(kurs.Schritte(), 0);
    QVERIFY(TFachwerte::Von(kurs.Fach(0)) == vorher);

    // The teacher types again: it lands in the refused cell, then Enter goes on.
    const QString gut = spalte == spNote ? u"12"_s : spalte == spK1 ? u"2"_s : u"5"_s;
    Tippen(gut);
    Taste(Qt::Key_Return);
    QTRY_COMPARE(grid.currentIndex(), kurs.FModell.index(1, spalte));
    QCOMPARE(kurs.Text(0, spalte), spalte == spuFehl1 ? u"5"_s : gut);
    // Enter opened row 1's editor without storing anything, so row 1 still equals the untouched
    // row 2.
    QCOMPARE(kurs.Text(1, spalte), kurs.Text(2, spalte));
    // Only the second value was stored, so the refusal left no undo step of its own.
    QCOMPARE(kurs.Schritte(), 1);
    QCOMPARE(TDialogSeam::TakeMessages(), QStringList());
}

// Each row gives the column, the text typed into the next row's editor before Ctrl+Z, and whether
// Ctrl+Z takes back the stored "3".
void TstNotenGridEditor::rueckgaengigImEditor_data() {
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("angefangen"); // typed into the next row's editor before Ctrl+Z
    QTest::addColumn<bool>("zurueck");       // the stored grade is taken back

    QTest::newRow("K1, Editor unberührt") << int(spK1) << QString() << true;
    QTest::newRow("Fehl1, Editor unberührt") << int(spFehl1) << QString() << true;
    QTest::newRow("K1, im Editor getippt") << int(spK1) << u"4"_s << false;
    QTest::newRow("Fehl1, im Editor getippt") << int(spFehl1) << u"7"_s << false;
}

// Enter stores a value and opens the next row's editor: Ctrl+Z then means the stored value
// while that editor holds what it opened with, and its own text once the teacher typed.
void TstNotenGridEditor::rueckgaengigImEditor() {
    QFETCH(int, spalte);
    QFETCH(QString, angefangen);
    QFETCH(bool, zurueck);

    TKurs kurs(3);
    QWidget fenster;
    auto *grid = new TNotenGrid(&fenster);
    auto *layout = new QVBoxLayout(&fenster);
    layout->addWidget(grid);
    // The undo and redo actions sit on the window that holds the grid, so key sequences sent to
    // the editor or the grid can reach them.
    fenster.addAction(RueckgaengigAktion(kurs.FBuch.Stapel(), &fenster));
    fenster.addAction(WiederholenAktion(kurs.FBuch.Stapel(), &fenster));
    grid->setModel(&kurs.FModell);
    grid->setItemDelegate(new TNotenDelegate(grid));
    fenster.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenster));
    grid->setCurrentIndex(kurs.FModell.index(0, spalte));
    // The cell's text before anything is typed, which a successful undo must bring back.
    const QString vorher = kurs.Text(0, spalte);

    Tippen(u"3"_s);
    Taste(Qt::Key_Return);
    QTRY_VERIFY(Fokus() != grid && grid->isAncestorOf(Fokus()));
    QCOMPARE(kurs.Schritte(), 1);
    if (!angefangen.isEmpty())
        Tippen(angefangen);
    // Undo goes to the focused editor. When it is untouched, the stored step is taken back and the
    // index drops from 1 to 0; once text is typed, the keystroke leaves the stored step alone and
    // the index stays 1.
    QTest::keySequence(Fokus(), QKeySequence::Undo);

    QCOMPARE(kurs.Text(0, spalte), zurueck ? vorher : u"3"_s);
    QCOMPARE(kurs.FBuch.Stapel().index(), zurueck ? 0 : 1);
    if (!zurueck)
        return;
    // The editor closed; Ctrl+Y brings the value back.
    QTRY_COMPARE(Fokus(), grid);
    // With the editor closed, Redo is sent to the grid and restores the "3".
    QTest::keySequence(Fokus(), QKeySequence::Redo);
    QCOMPARE(kurs.Text(0, spalte), u"3"_s);
}

QTEST_MAIN(TstNotenGridEditor)
#include "tst_notengrideditor.moc"
