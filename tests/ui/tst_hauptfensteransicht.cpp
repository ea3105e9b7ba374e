// What the main window's grids show and mark: the course and the pupil named above them,
// nothing once the tree hides them, marks that stay with their pupils, the keyboard back at
// the grid after a menu, and taking over the proposals only after a question.

#include "uDlgHelper.h"
#include "uFachwert.h"
#include "uKursStatistikPanel.h"
#include "uNotenGrid.h"
#include "uTestHauptfenster.h"
#include "uTestUmgebung.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

class TstHauptfensterAnsicht : public TTestHauptfenster {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void init() { Einrichten(); }
    void cleanup() { Aufraeumen(); }

    void kopfzeilenNennenKursUndSchueler() {
        QCOMPARE(Kopf(u"lbKursKopf"), u"Kein Kurs gewählt"_s);
        Laden();
        QCOMPARE(Kopf(u"lbKursKopf"), u"M-GK1 — Fach M, GK, Lehrkraft WEI"_s);
        QCOMPARE(Kopf(u"lbSchuelerKopf"), u"Kein Schüler gewählt"_s);
        auto *baum = Find<QTreeWidget>(u"TreeView2");
        baum->setCurrentItem(baum->topLevelItem(0)->child(2));
        QCOMPARE(Kopf(u"lbSchuelerKopf"), u"Özdemir, Jürgen — Q1, Klasse Q1b, geb. 30.11.2007"_s);
        auto *kurse = Find<QTreeWidget>(u"TreeView1");
        kurse->setCurrentItem(kurse->topLevelItem(0)->child(0)->child(1));
        QCOMPARE(Kopf(u"lbKursKopf"), u"D-LK1 — Fach D, LK1, Lehrkraft WEI"_s);
    }

    // The grid shows what the tree names: a search that hides the chosen entry empties the
    // grid, and typing into it changes no one.
    void sucheVerbirgtDasGewaehlte_data() {
        QTest::addColumn<bool>("kurssicht");
        QTest::addColumn<QString>("suche");
        QTest::addColumn<bool>("bleibt");

        QTest::newRow("Schüler verborgen") << false << u"Müller"_s << false;
        QTest::newRow("Schüler bleibt sichtbar") << false << u"Özd"_s << true;
        QTest::newRow("Kurs verborgen") << true << u"D-LK1"_s << false;
        QTest::newRow("Kurs bleibt sichtbar") << true << u"M-GK"_s << true;
    }
    void sucheVerbirgtDasGewaehlte() {
        QFETCH(bool, kurssicht);
        QFETCH(QString, suche);
        QFETCH(bool, bleibt);
        Laden();
        FFenster->show();
        QVERIFY(QTest::qWaitForWindowActive(FFenster.get()));
        Tabs()->setCurrentIndex(kurssicht ? 0 : 1);
        auto *baum = Find<QTreeWidget>(kurssicht ? u"TreeView1" : u"TreeView2");
        // M-GK1 in the course tree, Özdemir (in M-GK1) in the pupil tree.
        baum->setCurrentItem(kurssicht ? baum->topLevelItem(0)->child(0)->child(0)
                                       : baum->topLevelItem(0)->child(2));
        TNotenGrid *grid = Grid(kurssicht ? u"NotenGrid1" : u"NotenGrid2");
        const int zeilen = grid->model()->rowCount();
        QVERIFY(zeilen > 0);

        Find<QLineEdit>(kurssicht ? u"edKursSuche" : u"edSchuelerSuche")->setText(suche);
        QCOMPARE(grid->model()->rowCount(), bleibt ? zeilen : 0);
        const QString kopf = Kopf(kurssicht ? u"lbKursKopf" : u"lbSchuelerKopf");
        QCOMPARE(kopf.startsWith(u"Kein "_s), !bleibt);

        // The teacher goes on typing into the grid as before.
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 9));
        QTest::keyClicks(grid, u"4"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents(); // Enter stores once the key is handled
        QCOMPARE(FFenster->Notenbuch().Geaendert(), bleibt);
    }

    // Marks belong to pupils: they stay with them through an edit and its undo, and go with
    // a change of course, which shows other course choices.
    void markierungFolgtDemSchueler() {
        Laden();
        FFenster->show();
        QVERIFY(QTest::qWaitForWindowActive(FFenster.get()));
        TNotenGrid *grid = Grid(u"NotenGrid1");
        auto *modell = grid->model();
        // A bar of the statistics marks Müller ("2" is 11 points), the first row.
        Aktion(u"acKursstatistik"_s)->setChecked(true);
        FFenster->SchuelerMitNoteAuswaehlen(11);
        QCOMPARE(MarkierteZeilen(grid), QList<int>{0});
        QVERIFY(modell->setData(modell->index(1, 10), u"3"_s));
        Aktion(u"acRueckgaengig"_s)->trigger();
        QCOMPARE(MarkierteZeilen(grid), QList<int>{0});

        // D-LK1 has Özdemir alone, in row 0: Müller is not in it, so nothing is marked.
        auto *kurse = Find<QTreeWidget>(u"TreeView1");
        kurse->setCurrentItem(kurse->topLevelItem(0)->child(0)->child(1));
        QCOMPARE(modell->rowCount(), 1);
        QCOMPARE(MarkierteZeilen(grid), QList<int>());
        QVERIFY(!grid->currentIndex().isValid());
        // No pupil is the marked one: the command acts on none.
        Aktion(u"acVorgabeEinzeln"_s)->trigger();
        QVERIFY(FFenster->Notenbuch().Stapel().canRedo());

        // A load shows another book: nothing is marked.
        kurse->setCurrentItem(kurse->topLevelItem(0)->child(0)->child(0));
        grid->selectRow(1);
        Laden();
        QCOMPARE(MarkierteZeilen(grid), QList<int>());
    }

    // A menu closed with Escape gives the keyboard back: the next keys are grades again,
    // not menu letters.
    void menueEscapeGibtDieTastaturZurueck() {
        Laden();
        FFenster->show();
        QVERIFY(QTest::qWaitForWindowActive(FFenster.get()));
        TNotenGrid *grid = Grid(u"NotenGrid1");
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 10));
        QTRY_COMPARE(QApplication::focusWidget(), grid);

        auto *bearbeiten = Find<QMenu>(u"mnBearbeiten");
        FFenster->menuBar()->setActiveAction(bearbeiten->menuAction());
        QTRY_VERIFY(bearbeiten->isVisible());
        QTest::keyClick(bearbeiten, Qt::Key_Escape);
        QTRY_VERIFY(!bearbeiten->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), grid);

        QTest::keyClicks(QApplication::focusWidget(), u"7"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(grid->model()->index(0, 10).data().toString(), u"7"_s);
        QVERIFY(!bearbeiten->isVisible());
    }

    // Taking over the proposals of a course asks first, naming what it will do; a final
    // grade that stays keeps the warning set beside it.
    void vorschlaegeNachFrage_data() {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("oezdemir");
        QTest::addColumn<bool>("oezdemirMahnung");
        QTest::addColumn<int>("schritte");

        QTest::newRow("alle übernehmen") << int(TAntwort::Ja) << u"3+"_s << false << 1;
        QTest::newRow("nur leere füllen") << int(TAntwort::Nein) << u"5-"_s << true << 0;
        QTest::newRow("abbrechen") << int(TAntwort::Abbrechen) << u"5-"_s << true << 0;
    }
    void vorschlaegeNachFrage() {
        QFETCH(int, antwort);
        QFETCH(QString, oezdemir);
        QFETCH(bool, oezdemirMahnung);
        QFETCH(int, schritte);
        Laden();
        FFenster->NotenEingabe().Einzelwerte = false; // SG and KG
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        // Müller: KG 11 proposes her "2"; the teacher warns her by hand all the same.
        QVERIFY(kurs->setData(kurs->index(0, 16), int(Qt::Checked), Qt::CheckStateRole));
        // Özdemir: K1 9 proposes "3+" for his "5-".
        QVERIFY(kurs->setData(kurs->index(1, 2), u"9"_s));
        QUndoStack &stapel = FFenster->Notenbuch().Stapel();
        const int vorher = stapel.count();
        TDialogSeam::TakeMessages();
        if (antwort == int(TAntwort::Abbrechen))
            TDialogSeam::QueueCancel();
        else
            TDialogSeam::QueueAnswer(antwort == int(TAntwort::Ja));

        Aktion(u"acVorgabeAlle"_s)->trigger();

        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{u"Vorschlagsnoten für M-GK1 übernehmen?\n\n1 Zeugnisnote wird "
                             "geändert, 1 bleibt; 1 Mahnung wird entfernt, 1 von Hand gesetzte "
                             "Mahnung bleibt.\n\nNur leere Zeugnisnoten füllen: 0 Zeugnisnoten "
                             "werden geändert, 2 bleiben; 1 von Hand gesetzte Mahnung bleibt."_s});
        const TFach *m = FFenster->GruppenSchueler().at(0)->LookupFach(u"M"_s, u"GK"_s);
        const TFach *o = FFenster->GruppenSchueler().at(1)->LookupFach(u"M"_s, u"GK"_s);
        QCOMPARE(m->Note(), u"2"_s);
        QVERIFY(m->Mahnung());
        QCOMPARE(o->Note(), oezdemir);
        QCOMPARE(o->Mahnung(), oezdemirMahnung);
        QCOMPARE(stapel.count(), vorher + schritte);
    }

    // Sorted by a click, every command on "the marked pupil" reaches the pupil the marked
    // row shows: the take-over of the proposal, the warning's box, the statistics' choice.
    // A new scale sorts grades anew; another course comes in the options' order again.
    void sortiertTrifftDenGezeigten() {
        Laden();
        FFenster->show();
        QVERIFY(QTest::qWaitForWindowActive(FFenster.get()));
        TNotenGrid *grid = Grid(u"NotenGrid1");
        QAbstractItemModel *modell = grid->model();
        QHeaderView *kopf = grid->horizontalHeader();
        QCOMPARE(Namen(grid), (QStringList{u"Müller, Anna"_s, u"Özdemir, Jürgen"_s}));
        // Özdemir: K1 8 proposes "3" for his "5-".
        QVERIFY(modell->setData(modell->index(1, spK1), u"8"_s));
        const TFach *mueller = FFenster->GruppenSchueler().at(0)->LookupFach(u"M"_s, u"GK"_s);
        const TFach *oezdemir = FFenster->GruppenSchueler().at(1)->LookupFach(u"M"_s, u"GK"_s);

        KopfKlick(grid, spName);
        KopfKlick(grid, spName);
        QCOMPARE(kopf->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(Namen(grid), (QStringList{u"Özdemir, Jürgen"_s, u"Müller, Anna"_s}));
        grid->setCurrentIndex(modell->index(0, spK2));
        Aktion(u"acVorgabeEinzeln"_s)->trigger();
        QCOMPARE(oezdemir->Note(), u"3"_s);
        QCOMPARE(mueller->Note(), u"2"_s);
        QVERIFY(modell->setData(modell->index(1, spMahnung), int(Qt::Checked), Qt::CheckStateRole));
        QVERIFY(mueller->Mahnung());
        QVERIFY(!oezdemir->Mahnung());
        Aktion(u"acKursstatistik"_s)->setChecked(true);
        FFenster->SchuelerMitNoteAuswaehlen(11); // Müller's "2"
        QCOMPARE(MarkierteZeilen(grid), QList<int>{1});

        // Points: Özdemir's 8 before Müller's 11; as notes "2" comes before "3".
        KopfKlick(grid, spNote);
        QCOMPARE(Namen(grid), (QStringList{u"Özdemir, Jürgen"_s, u"Müller, Anna"_s}));
        Aktion(u"acNoten"_s)->trigger();
        QCOMPARE(kopf->sortIndicatorSection(), int(spNote));
        QCOMPARE(Namen(grid), (QStringList{u"Müller, Anna"_s, u"Özdemir, Jürgen"_s}));

        auto *kurse = Find<QTreeWidget>(u"TreeView1");
        kurse->setCurrentItem(kurse->topLevelItem(0)->child(0)->child(1));
        kurse->setCurrentItem(kurse->topLevelItem(0)->child(0)->child(0));
        QCOMPARE(kopf->sortIndicatorSection(), -1);
        QCOMPARE(Namen(grid), (QStringList{u"Müller, Anna"_s, u"Özdemir, Jürgen"_s}));

        QUndoStack &stapel = FFenster->Notenbuch().Stapel();
        while (stapel.canUndo())
            stapel.undo();
        QVERIFY(!FFenster->Notenbuch().Geaendert());
        QCOMPARE(oezdemir->Note(), u"5-"_s);
        QVERIFY(!mueller->Mahnung());
    }

    // The course grid shows the class beside the name, the pupil grid has no such column;
    // the options' row colouring reaches both grids.
    void klasseUndZeilenfarben() {
        Laden();
        FFenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(FFenster.get()));
        TNotenGrid *kurs = Grid(u"NotenGrid1");
        TNotenGrid *schueler = Grid(u"NotenGrid2");
        QCOMPARE(kurs->model()->columnCount(), SpaltenAnzahl + 1);
        QCOMPARE(kurs->horizontalHeader()->visualIndex(spKlasse), int(spKursart));
        QCOMPARE(kurs->model()->index(1, spKlasse).data().toString(), u"Q1b"_s);
        QCOMPARE(schueler->model()->columnCount(), int(SpaltenAnzahl));
        for (TNotenGrid *grid : {kurs, schueler})
            QVERIFY(grid->alternatingRowColors());

        for (const bool faerben : {false, true}) {
            TfrmOptDlg::setBediener([faerben](TfrmOptDlg &aDialog) {
                aDialog.setZeilenFaerben(faerben);
                aDialog.findChild<QPushButton *>(u"btnOk"_s)->click();
            });
            Aktion(u"acOptionen"_s)->trigger();
            for (TNotenGrid *grid : {kurs, schueler})
                QCOMPARE(grid->alternatingRowColors(), faerben);
        }
    }

    // Pupils of the same name are told apart in the tree by their class, or by their birth
    // date where the class is the same too; no one else's name changes.
    void gleicheNamenImBaum() {
        TSchuelerListe liste;
        const auto schueler = [&](qint32 aId, const QString &aName, const QString &aKlasse,
                                  const QDate &aGeboren) {
            auto s = std::make_unique<TSchueler>();
            s->setIdNr(aId);
            s->setName(aName);
            s->setVorname(u"Anna"_s);
            s->setKlasse(aKlasse);
            s->setJahrgang(u"Q1"_s);
            s->setGebDat(aGeboren);
            s->setGeschlecht(4);
            s->setStatus(TLogicFileId::ldAktive);
            liste.Add(std::move(s));
        };
        schueler(1, u"Müller"_s, u"Q1a"_s, QDate(2008, 2, 1));
        schueler(2, u"Müller"_s, u"Q1a"_s, QDate(2008, 5, 6));
        schueler(3, u"Müller"_s, u"Q1b"_s, QDate(2008, 7, 8));
        schueler(4, u"Weiß"_s, u"Q1a"_s, QDate(2008, 7, 8));
        TNotenbuch buch;
        buch.Uebernehmen(BeispielNotenbuch()->Header(), std::move(liste), {});
        buch.Speichern(FPfad);
        Laden();
        auto *baum = Find<QTreeWidget>(u"TreeView2");
        QStringList namen;
        for (int i = 0; i < baum->topLevelItem(0)->childCount(); ++i)
            namen.append(baum->topLevelItem(0)->child(i)->text(0));
        // Listed by class, then name.
        QCOMPARE(namen, (QStringList{u"Müller, Anna (01.02.2008)"_s, u"Müller, Anna (06.05.2008)"_s,
                                     u"Weiß, Anna"_s, u"Müller, Anna (Q1b)"_s}));
    }

private:
    QString Kopf(const char16_t *aName) const { return Find<QLabel>(aName)->text(); }

    static QStringList Namen(TNotenGrid *aGrid) {
        QStringList namen;
        for (int row = 0; row < aGrid->model()->rowCount(); ++row)
            namen.append(aGrid->model()->index(row, spName).data().toString());
        return namen;
    }
    static void KopfKlick(TNotenGrid *aGrid, int aSpalte) {
        QHeaderView *kopf = aGrid->horizontalHeader();
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          {kopf->sectionViewportPosition(aSpalte) + kopf->sectionSize(aSpalte) / 2,
                           kopf->height() / 2});
    }

    static QList<int> MarkierteZeilen(TNotenGrid *aGrid) {
        QList<int> zeilen;
        for (const QModelIndex &zeile : aGrid->selectionModel()->selectedRows())
            zeilen.append(zeile.row());
        std::sort(zeilen.begin(), zeilen.end());
        return zeilen;
    }
};

QTEST_MAIN(TstHauptfensterAnsicht)
#include "tst_hauptfensteransicht.moc"
