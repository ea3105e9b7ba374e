// A grade grid sorted by a click on a column's header: the order and its mark, and above
// all that every way of entering a value afterwards (typing, Enter down the column, the
// arrow keys, pasting, the warning's box, undo and redo) reaches the pupil the row shows
// and no one else.

#include "uAnsichtZeilen.h"
#include "uDlgHelper.h"
#include "uFachwerte.h"
#include "uMittelwerte.h"
#include "uNotenDelegate.h"
#include "uNotenGrid.h"
#include "uNotenGridModel.h"
#include "uTestNotenGrid.h"
#include "uTestUmgebung.h"
#include "uZensuren.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

// How the teacher enters a value into the row under test.
enum class TAktion { Tippen, EnterWeiter, PfeilRunter, Einfuegen, Kaestchen };
Q_DECLARE_METATYPE(TAktion)

namespace {

// The pupil's course choices by name.
using TStand = QMap<QString, TFachwerte>;

void Tippen(const QString &aText) {
    QTest::keyClicks(static_cast<QWidget *>(nullptr), aText);
}

void Taste(Qt::Key aKey, Qt::KeyboardModifiers aUmschalter = {}) {
    QTest::keyClick(static_cast<QWidget *>(nullptr), aKey, aUmschalter);
    // Enter stores once the key is handled.
    QCoreApplication::processEvents();
}

} // namespace

// Six pupils of a course in a grade book, in a shown grid; the grid lists them by class:
// Becker, Çelik, Engel (Q1a), Adler, Dorn (Q1b), Fuchs (Q1c, no choice of the course).
struct TSortierKurs {
    TSortierKurs() {
        TSchuelerListe schueler;
        TSortedNotenListe noten;
        auto kurs = std::make_unique<TNote>(u"WEI"_s, u"M"_s, u"Q1"_s, u"M-GK1"_s, u"GK"_s);
        struct TDaten {
            const char16_t *Name, *Klasse;
            int K1;
            bool Mahnung;
        };
        const TDaten daten[] = {{u"Adler", u"Q1b", 12, false}, {u"Becker", u"Q1a", 3, true},
                                {u"Çelik", u"Q1a", 16, false}, {u"Dorn", u"Q1b", 17, false},
                                {u"Engel", u"Q1a", 15, false}, {u"Fuchs", u"Q1c", -1, false}};
        qint32 id = 0;
        for (const TDaten &d : daten) {
            auto s = std::make_unique<TSchueler>();
            s->setIdNr(++id);
            s->setName(QString::fromUtf16(d.Name));
            s->setVorname(u"Kim"_s);
            s->setKlasse(QString::fromUtf16(d.Klasse));
            if (d.K1 >= 0) {
                TFach *f = s->Faecher().Add();
                f->setKrz(u"M"_s);
                f->setKursartInd(u"GK"_s);
                f->setKursartAllg(u"GK"_s);
                f->Schr()[0].Note = quint8(d.K1);
                f->setMahnung(d.Mahnung);
            }
            kurs->AddId(id);
            schueler.Add(std::move(s));
        }
        noten.Add(std::move(kurs));
        FBuch.Uebernehmen({}, std::move(schueler), std::move(noten));
        FNote = FBuch.Noten().Items(0);
        FListe = KursSchueler(*FNote, FBuch.Schueler().IdIndex(), TSchuelerKlasseComparer);
        FModell.Aktualisieren(int(FListe.size()));
        FGrid.setModel(&FModell);
        FGrid.setItemDelegate(new TNotenDelegate(&FGrid));
        QObject::connect(&FModell, &TNotenGridModel::EingabeAbgelehnt, &FGrid,
                         &TNotenGrid::EingabeAbgelehnt);
        FGrid.SpaltenbreitenSetzen(QList<int>(FModell.columnCount(), 45));
        FGrid.resize(900, 400);
        FGrid.show();
    }

    QStringList Namen() const {
        QStringList namen;
        for (int row = 0; row < FModell.rowCount(); ++row)
            namen.append(Name(row));
        return namen;
    }
    // The surname shown in a row.
    QString Name(int aRow) const {
        return FModell.index(aRow, spName).data().toString().section(u',', 0, 0);
    }
    TStand Stand() const {
        TStand stand;
        for (const TSchueler *s : FListe)
            if (const TFach *f = s->LookupFach(u"M"_s, u"GK"_s))
                stand.insert(s->Name(), TFachwerte::Von(*f));
        return stand;
    }
    // A click on the middle of a column's header.
    void KopfKlick(int aSpalte) {
        QHeaderView *kopf = FGrid.horizontalHeader();
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          {kopf->sectionViewportPosition(aSpalte) + kopf->sectionSize(aSpalte) / 2,
                           kopf->height() / 2});
    }
    // A click on the warning's box of a row.
    void KaestchenKlick(int aRow) {
        const QModelIndex zelle = FModell.index(aRow, spMahnung);
        QStyleOptionViewItem option;
        option.initFrom(FGrid.viewport());
        option.rect = FGrid.visualRect(zelle);
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect kasten =
            FGrid.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &FGrid);
        QTest::mouseClick(FGrid.viewport(), Qt::LeftButton, {}, kasten.center());
    }

    TNotenbuch FBuch;
    TNote *FNote = nullptr;
    QList<TSchueler *> FListe;
    TKursZeilen FZeilen{FListe, FNote};
    TNotenEingabe FEingabe;
    TNotenGridModel FModell{FZeilen, FBuch, FEingabe, u"Name"_s};
    QAbstractItemModelTester FTester{&FModell};
    TNotenGrid FGrid;
};

class TstNotenGridSortierung : public TTestNotenGrid {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void init() { Einrichten(); }

    void kopfKlick();
    void eingabeTrifftDenGezeigten_data();
    void eingabeTrifftDenGezeigten();
    void offenerEditorVorDemSortieren();
    void markierungBleibtBeimSchueler();
    void rueckgaengigNachSortieren();
};

// Ascending, descending on the next click, the header's mark saying so; a new column starts
// ascending. Taking the order back keeps the rows where they are.
void TstNotenGridSortierung::kopfKlick() {
    TSortierKurs kurs;
    QVERIFY(QTest::qWaitForWindowExposed(&kurs.FGrid));
    QHeaderView *kopf = kurs.FGrid.horizontalHeader();
    QCOMPARE(kopf->sortIndicatorSection(), -1);
    QCOMPARE(kurs.Namen(), u"Becker Çelik Engel Adler Dorn Fuchs"_s.split(u' '));

    kurs.KopfKlick(spName);
    QCOMPARE(kopf->sortIndicatorSection(), int(spName));
    QCOMPARE(kopf->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(kurs.Namen(), u"Adler Becker Çelik Dorn Engel Fuchs"_s.split(u' '));
    kurs.KopfKlick(spName);
    QCOMPARE(kopf->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(kurs.Namen(), u"Fuchs Engel Dorn Çelik Becker Adler"_s.split(u' '));
    // Grades by value: 1+, 2+, 5+, then the attest, then the empty ones.
    kurs.KopfKlick(spK1);
    QCOMPARE(kopf->sortIndicatorSection(), int(spK1));
    QCOMPARE(kopf->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(kurs.Namen(), u"Engel Adler Becker Çelik Fuchs Dorn"_s.split(u' '));
    // The class stands beside the name and sorts as well.
    QCOMPARE(kopf->visualIndex(spKlasse), int(spKursart));
    kurs.KopfKlick(spKlasse);
    QCOMPARE(kurs.Namen(), u"Engel Becker Çelik Adler Dorn Fuchs"_s.split(u' '));

    kurs.FGrid.SortierungAufheben();
    QCOMPARE(kopf->sortIndicatorSection(), -1);
    QCOMPARE(kurs.Namen(), u"Engel Becker Çelik Adler Dorn Fuchs"_s.split(u' '));
    QCOMPARE(kurs.FBuch.Stapel().count(), 0);
}

void TstNotenGridSortierung::eingabeTrifftDenGezeigten_data() {
    QTest::addColumn<int>("sortierSpalte");
    QTest::addColumn<int>("klicks");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<TAktion>("aktion");

    // Each order puts another pupil into the row than the grid had there before.
    QTest::newRow("Name ab, getippt") << int(spName) << 2 << 1 << TAktion::Tippen;
    QTest::newRow("K1 auf, getippt") << int(spK1) << 1 << 0 << TAktion::Tippen;
    QTest::newRow("Klasse ab, Enter weiter") << int(spKlasse) << 2 << 1 << TAktion::EnterWeiter;
    QTest::newRow("Name auf, Pfeil runter") << int(spName) << 1 << 2 << TAktion::PfeilRunter;
    QTest::newRow("K1 ab, eingefügt") << int(spK1) << 2 << 3 << TAktion::Einfuegen;
    QTest::newRow("Mahnung ab, Kästchen") << int(spMahnung) << 2 << 2 << TAktion::Kaestchen;
    QTest::newRow("Name auf, Kästchen") << int(spName) << 1 << 0 << TAktion::Kaestchen;
}

// After sorting, an entry changes the pupil whose name the row shows, and that pupil only;
// undo takes it back from that pupil, redo gives it to that pupil again, and neither moves
// a row.
void TstNotenGridSortierung::eingabeTrifftDenGezeigten() {
    QFETCH(int, sortierSpalte);
    QFETCH(int, klicks);
    QFETCH(int, zeile);
    QFETCH(TAktion, aktion);

    TSortierKurs kurs;
    QVERIFY(QTest::qWaitForWindowActive(&kurs.FGrid));
    const QStringList vorher = kurs.Namen();
    for (int i = 0; i < klicks; ++i)
        kurs.KopfKlick(sortierSpalte);
    const QStringList sortiert = kurs.Namen();
    QVERIFY(sortiert.at(zeile) != vorher.at(zeile));
    const TStand stand = kurs.Stand();

    // What the row's pupil (and, going on with Enter, the next row's) should hold afterwards.
    TStand erwartet = stand;
    const QString schueler = kurs.Name(zeile);
    switch (aktion) {
    case TAktion::Tippen:
        kurs.FGrid.setCurrentIndex(kurs.FModell.index(zeile, spK2));
        Tippen(u"2-"_s);
        Taste(Qt::Key_Return);
        erwartet[schueler].Schr[1].Note = 10;
        erwartet[schueler].Schr[2].Note = quint8(Mittelwert2(stand[schueler].Schr[0].Note, 10));
        break;
    case TAktion::EnterWeiter:
        kurs.FGrid.setCurrentIndex(kurs.FModell.index(zeile, spFehl1));
        Tippen(u"5"_s);
        Taste(Qt::Key_Return);
        Tippen(u"6"_s);
        Taste(Qt::Key_Return);
        erwartet[schueler].Fehl[0].FValue = 5;
        erwartet[schueler].FehlStd.FValue = 5;
        erwartet[kurs.Name(zeile + 1)].Fehl[0].FValue = 6;
        erwartet[kurs.Name(zeile + 1)].FehlStd.FValue = 6;
        break;
    case TAktion::PfeilRunter:
        kurs.FGrid.setFocus();
        kurs.FGrid.setCurrentIndex(kurs.FModell.index(zeile - 1, spFehl2));
        Taste(Qt::Key_Down);
        Tippen(u"7"_s);
        Taste(Qt::Key_Return);
        erwartet[schueler].Fehl[1].FValue = 7;
        erwartet[schueler].FehlStd.FValue = 7;
        break;
    case TAktion::Einfuegen:
        QGuiApplication::clipboard()->setText(u"4"_s);
        kurs.FGrid.setCurrentIndex(kurs.FModell.index(zeile, spFehl2));
        Taste(Qt::Key_F2);
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::SelectAll);
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
        Taste(Qt::Key_Return);
        erwartet[schueler].Fehl[1].FValue = 4;
        erwartet[schueler].FehlStd.FValue = 4;
        break;
    case TAktion::Kaestchen:
        kurs.KaestchenKlick(zeile);
        erwartet[schueler].Mahnung = !stand[schueler].Mahnung;
        break;
    }
    QCOMPARE(TDialogSeam::TakeMessages(), QStringList());
    QCOMPARE(kurs.Stand(), erwartet);
    QCOMPARE(kurs.Namen(), sortiert);

    QUndoStack &stapel = kurs.FBuch.Stapel();
    QVERIFY(stapel.count() > 0);
    while (stapel.canUndo())
        stapel.undo();
    QCOMPARE(kurs.Stand(), stand);
    while (stapel.canRedo())
        stapel.redo();
    QCOMPARE(kurs.Stand(), erwartet);
    QCOMPARE(kurs.Namen(), sortiert);
}

// A value still being typed when the header is clicked belongs to the pupil it was typed
// for, not to the one sorted into that row.
void TstNotenGridSortierung::offenerEditorVorDemSortieren() {
    TSortierKurs kurs;
    QVERIFY(QTest::qWaitForWindowActive(&kurs.FGrid));
    QCOMPARE(kurs.Name(0), u"Becker"_s);
    kurs.FGrid.setCurrentIndex(kurs.FModell.index(0, spFehl1));
    Tippen(u"9"_s);
    QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));

    kurs.KopfKlick(spName);
    QCOMPARE(kurs.Name(0), u"Adler"_s);
    const TStand stand = kurs.Stand();
    QCOMPARE(stand[u"Becker"_s].Fehl[0].FValue, quint8(9));
    for (const QString &name : stand.keys())
        if (name != u"Becker"_s)
            QCOMPARE(stand[name].Fehl[0].FValue, quint8(0));
    QCOMPARE(kurs.FBuch.Stapel().count(), 1);
}

// The marked row and the current cell go with their pupil.
void TstNotenGridSortierung::markierungBleibtBeimSchueler() {
    TSortierKurs kurs;
    QVERIFY(QTest::qWaitForWindowExposed(&kurs.FGrid));
    kurs.FGrid.setCurrentIndex(kurs.FModell.index(1, spS1)); // Çelik
    kurs.KopfKlick(spName);
    kurs.KopfKlick(spName);
    const int zeile = int(kurs.Namen().indexOf(u"Çelik"_s));
    QCOMPARE(zeile, 3);
    QCOMPARE(kurs.FGrid.currentIndex(), kurs.FModell.index(zeile, spS1));
    const QModelIndexList markiert = kurs.FGrid.selectionModel()->selectedRows();
    QCOMPARE(markiert.size(), 1);
    QCOMPARE(markiert.first().row(), zeile);
}

// An entry made before sorting is undone at its pupil, wherever the pupil stands now; the
// rows stay where they are.
void TstNotenGridSortierung::rueckgaengigNachSortieren() {
    TSortierKurs kurs;
    QVERIFY(QTest::qWaitForWindowExposed(&kurs.FGrid));
    const TStand stand = kurs.Stand();
    QCOMPARE(kurs.Name(0), u"Becker"_s);
    QVERIFY(kurs.FModell.setData(kurs.FModell.index(0, spNote), u"4=ausreichend"_s));
    kurs.KopfKlick(spName);
    kurs.KopfKlick(spName);
    const QStringList sortiert = kurs.Namen();
    QCOMPARE(sortiert.indexOf(u"Becker"_s), 4);
    QCOMPARE(kurs.FModell.index(4, spNote).data().toString(), u"4"_s);

    kurs.FBuch.Stapel().undo();
    QCOMPARE(kurs.Stand(), stand);
    QCOMPARE(kurs.Namen(), sortiert);
    QCOMPARE(kurs.FModell.index(4, spNote).data().toString(), QString());
}

QTEST_MAIN(TstNotenGridSortierung)
#include "tst_notengridsortierung.moc"
