// The course statistics beside the course grid: its figures counted again straight from
// the archive's tables, following edits and undo, a bar selecting its pupils, and the
// panel shown as it was left.

#include "../storage/ArchivHelfer.h"
#include "uFachwert.h"
#include "uKursStatistikPanel.h"
#include "uNotenGrid.h"
#include "uTestHauptfenster.h"
#include "uTestUmgebung.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QItemSelectionModel>
#include <QTreeWidget>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString Beispiel = QStringLiteral(VELTARIS_SOURCE_DIR "/examples/Beispiel.velt");

// A table member as rows of fields by column name; quotes and the byte-order mark dropped.
QList<QHash<QString, QString>> Saetze(const QString &aMitglied) {
    QString text = QString::fromUtf8(Mitglied(Beispiel, aMitglied));
    text.remove(QChar(0xFEFF));
    const auto felder = [](const QString &aZeile) {
        QStringList werte = aZeile.split(u';');
        for (QString &wert : werte)
            wert = wert.trimmed().remove(u'"');
        return werte;
    };
    QStringList zeilen = text.split(u'\n', Qt::SkipEmptyParts);
    const QStringList kopf = felder(zeilen.takeFirst());
    QList<QHash<QString, QString>> tabelle;
    for (const QString &zeile : zeilen) {
        const QStringList werte = felder(zeile);
        QHash<QString, QString> satz;
        for (int i = 0; i < kopf.size(); ++i)
            satz.insert(kopf.at(i), werte.value(i));
        tabelle.append(satz);
    }
    return tabelle;
}

// A note's points, written out as the Oberstufe counts them.
int Punkte(const QString &aNote) {
    static const QStringList noten{u"6"_s,  u"5-"_s, u"5"_s, u"5+"_s, u"4-"_s, u"4"_s,
                                   u"4+"_s, u"3-"_s, u"3"_s, u"3+"_s, u"2-"_s, u"2"_s,
                                   u"2+"_s, u"1-"_s, u"1"_s, u"1+"_s};
    return int(noten.indexOf(aNote));
}

// A choice's course kind as courses name it: an Abitur subject ("AB3") is a basic course.
QString Allgemein(const QString &aKursart) {
    return aKursart.startsWith(u"AB"_s) ? u"GK"_s : aKursart;
}

// The figures of course aId counted from the tables: its members by the index table, their
// choice of its subject and course type in the choices table.
TKursStatistik Nachgezaehlt(const QString &aId) {
    QHash<QString, QString> kurs;
    for (const auto &satz : Saetze(u"Beispiel.txt"_s))
        if (satz.value(u"Id"_s) == aId)
            kurs = satz;
    QHash<QString, QHash<QString, QString>> schueler;
    for (const auto &satz : Saetze(u"Beispiel_Schueler.txt"_s))
        schueler.insert(satz.value(u"IdNr"_s), satz);
    const auto faecher = Saetze(u"Beispiel_SchuelerFaecher.txt"_s);
    TKursStatistik erwartet;
    int summe = 0;
    for (const auto &index : Saetze(u"Beispiel_Index.txt"_s)) {
        if (index.value(u"Index"_s) != aId)
            continue;
        ++erwartet.Schueler;
        const auto &s = schueler.value(index.value(u"IdNr"_s));
        for (const auto &f : faecher) {
            if (f.value(u"Name"_s) != s.value(u"Name"_s) ||
                f.value(u"Vorname"_s) != s.value(u"Vorname"_s) ||
                f.value(u"GebDat"_s) != s.value(u"GebDat"_s) ||
                f.value(u"Fachkrz"_s) != kurs.value(u"Fach"_s) ||
                Allgemein(f.value(u"Kursart"_s)) != kurs.value(u"Kursart"_s))
                continue;
            const QString note = f.value(u"Note"_s);
            erwartet.Endnoten += !note.isEmpty();
            erwartet.Mahnungen += f.value(u"Mahnung"_s) == u"1";
            if (const int punkte = Punkte(note); punkte >= 0) {
                ++erwartet.Verteilung[punkte];
                summe += punkte;
                erwartet.Defizite += punkte < 5;
            }
        }
    }
    int benotet = 0;
    for (int n : erwartet.Verteilung)
        benotet += n;
    if (benotet)
        erwartet.Mittel = double(summe) / benotet;
    return erwartet;
}

} // namespace

class TstStatistik : public TTestHauptfenster {
    Q_OBJECT

    TKursStatistikPanel &Panel() { return *Find<TKursStatistikPanel>(u"pnKursStatistik"); }
    QAction *Schalter() { return Aktion(u"acKursstatistik"_s); }
    // Selects the course of that number in the course tree.
    void KursWaehlen(int aIndex) {
        auto *baum = Find<QTreeWidget>(u"TreeView1");
        for (QTreeWidgetItemIterator it(baum); *it; ++it)
            if ((*it)->parent() && (*it)->parent()->parent() &&
                (*it)->data(0, Qt::UserRole).toInt() == aIndex)
                baum->setCurrentItem(*it);
    }
    void BeispielLaden() {
        QFile::remove(FPfad);
        QVERIFY(QFile::copy(Beispiel, FPfad));
        QFile(FPfad).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        Laden();
    }

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void init() { Einrichten(); }
    void cleanup() { Aufraeumen(); }

    void figuresFromTheArchiveTables_data() {
        QTest::addColumn<int>("kurs"); // its place in the book, its number in the tables
        for (int kurs = 0; kurs < 6; ++kurs)
            QTest::newRow(qPrintable(u"course %1"_s.arg(kurs + 1))) << kurs;
    }
    void figuresFromTheArchiveTables() {
        QFETCH(int, kurs);
        BeispielLaden();
        Schalter()->setChecked(true);
        KursWaehlen(kurs);
        const TKursStatistik &gezeigt = Panel().Statistik();
        const TKursStatistik erwartet = Nachgezaehlt(QString::number(kurs + 1));
        QCOMPARE(gezeigt.Schueler, erwartet.Schueler);
        QCOMPARE(gezeigt.Endnoten, erwartet.Endnoten);
        QCOMPARE(gezeigt.Defizite, erwartet.Defizite);
        QCOMPARE(gezeigt.Mahnungen, erwartet.Mahnungen);
        QCOMPARE(gezeigt.Verteilung, erwartet.Verteilung);
        QCOMPARE(gezeigt.Mittel.has_value(), erwartet.Mittel.has_value());
        if (erwartet.Mittel) {
            QVERIFY(std::abs(*gezeigt.Mittel - *erwartet.Mittel) < 1e-9);
            QCOMPARE(Panel().Text(u"lbMittel"_s),
                     QString::asprintf("%0.2f Punkte", *erwartet.Mittel).replace(u'.', u','));
        }
        QCOMPARE(Panel().Text(u"lbEndnoten"_s), QString::number(erwartet.Endnoten));
        QCOMPARE(Panel().Text(u"lbFehlend"_s),
                 QString::number(erwartet.Schueler - erwartet.Endnoten));
    }

    // A final grade typed in changes the figures and the chart at once; undo takes it back.
    void followsEditAndUndo() {
        BeispielLaden();
        Schalter()->setChecked(true);
        KursWaehlen(0);
        const TKursStatistik vorher = Panel().Statistik();
        QAbstractItemModel *modell = Grid(u"NotenGrid1")->model();
        int zeile = 0;
        while (!modell->index(zeile, spNote).data().toString().isEmpty())
            ++zeile;
        QVERIFY(zeile < modell->rowCount()); // a pupil still without a final grade
        QVERIFY(modell->setData(modell->index(zeile, spNote), u"15"_s));
        QCOMPARE(Panel().Statistik().Endnoten, vorher.Endnoten + 1);
        QCOMPARE(Panel().Statistik().Verteilung[15], vorher.Verteilung[15] + 1);
        const auto *balken = Panel().Diagramm().series().constFirst();
        QCOMPARE(static_cast<const QBarSeries *>(balken)->barSets().constFirst()->at(0),
                 double(vorher.Verteilung[15] + 1));
        Aktion(u"acRueckgaengig"_s)->trigger();
        QCOMPARE(Panel().Statistik().Endnoten, vorher.Endnoten);
        QCOMPARE(Panel().Statistik().Verteilung, vorher.Verteilung);
    }

    // A click on a bar selects the pupils with that grade, and only them.
    void barSelectsItsPupils() {
        BeispielLaden();
        Schalter()->setChecked(true);
        KursWaehlen(0);
        int punkte = 0;
        while (Panel().Statistik().Verteilung[punkte] == 0)
            ++punkte;
        auto *reihe = static_cast<QBarSeries *>(Panel().Diagramm().series().constFirst());
        emit reihe->barSets().constFirst()->clicked(15 - punkte);
        QAbstractItemModel *modell = Grid(u"NotenGrid1")->model();
        const QModelIndexList zeilen = Grid(u"NotenGrid1")->selectionModel()->selectedRows();
        QCOMPARE(zeilen.size(), Panel().Statistik().Verteilung[punkte]);
        const QString note = modell->index(zeilen.first().row(), spNote).data().toString();
        for (const QModelIndex &z : zeilen)
            QCOMPARE(modell->index(z.row(), spNote).data().toString(), note);
        QCOMPARE(note, QString::number(punkte));
    }

    // Hidden at first; shown, it is shown again at the next start.
    void shownAsLastTime() {
        FFenster->show();
        QVERIFY(!Schalter()->isChecked());
        QVERIFY(!Panel().isVisible());
        Schalter()->trigger();
        QVERIFY(Panel().isVisible());
        QVERIFY(Panel().width() >= Panel().minimumWidth());
        FFenster.reset();
        FFenster = std::make_unique<TTestFenster>();
        FFenster->show();
        QVERIFY(Schalter()->isChecked());
        QVERIFY(Panel().isVisible());
    }
};

QTEST_MAIN(TstStatistik)
#include "tst_statistik.moc"
