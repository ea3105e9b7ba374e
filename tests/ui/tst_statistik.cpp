// The course statistics beside the course grid: its figures for a small course written out
// (a deleted final grade, an empty one, attest and participation codes, a pupil without a
// choice), following edits and undo, a bar selecting its pupils, and the panel shown as it
// was left.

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

// A member of the course without a choice of its subject.
const QString KeineWahl = u"(keine Wahl)"_s;

struct TKursWahl {
    const char16_t *Name;
    QString Note; // KeineWahl: the pupil chose another subject only
    bool Mahnung = false;
};

// Course M-GK1 as the teacher finds it: a final grade deleted (stored as the blank of "no
// entry"), one never given, an attest, a participation code, two pupils with the same grade,
// a deficit with its warning, a warning without a deficit, a member without a choice.
const QList<TKursWahl> Kurs{
    {u"Adler", u"2"_s},   {u"Berg", u"5-"_s, true}, {u"Cramer", u" "_s}, {u"Dorn", QString()},
    {u"Ernst", u"AT"_s},  {u"Fink", u"E1"_s},       {u"Graf", u"1+"_s},  {u"Horn", u"4"_s, true},
    {u"Iske", KeineWahl}, {u"Jung", u"2"_s},
};

TFach *Wahl(TSchueler &aSchueler, const QString &aKrz, const QString &aNote, bool aMahnung) {
    TFach *fach = aSchueler.Faecher().Add();
    fach->setKrz(aKrz);
    fach->setKursartInd(u"GK"_s);
    fach->setKursartAllg(KursartAllgBestimmen(u"GK"_s));
    fach->setNote(aNote);
    fach->setMahnung(aMahnung);
    return fach;
}

// The course above as a grade book; a pupil without a choice of M takes D.
std::unique_ptr<TNotenbuch> Kursbuch() {
    TNotenHeader header;
    header.setBezeichnung(u"Mathematik Q1"_s);
    header.setLehrerKuerzel(u"WEI"_s);
    header.setSemester(20252);
    TSchuelerListe schueler;
    TSortedNotenListe noten;
    auto m = std::make_unique<TNote>(u"WEI"_s, u"M"_s, u"Q1"_s, u"M-GK1"_s, u"GK"_s);
    auto d = std::make_unique<TNote>(u"WEI"_s, u"D"_s, u"Q1"_s, u"D-GK1"_s, u"GK"_s);
    qint32 id = 0;
    for (const TKursWahl &wahl : Kurs) {
        auto s = std::make_unique<TSchueler>();
        s->setIdNr(++id);
        s->setName(QString::fromUtf16(wahl.Name));
        s->setVorname(u"Kim"_s);
        s->setGebDat(QDate(2008, 1, id));
        s->setKlasse(u"Q1a"_s);
        s->setJahrgang(u"Q1"_s);
        s->setStatus(TLogicFileId::ldAktive);
        if (wahl.Note == KeineWahl) {
            Wahl(*s, u"D"_s, u"3"_s, false);
            d->AddId(id);
        } else {
            Wahl(*s, u"M"_s, wahl.Note, wahl.Mahnung);
        }
        m->AddId(id);
        schueler.Add(std::move(s));
    }
    noten.Add(std::move(m));
    noten.Add(std::move(d));
    auto buch = std::make_unique<TNotenbuch>();
    buch->Uebernehmen(std::move(header), std::move(schueler), std::move(noten));
    return buch;
}

// How often each grade was given, by points.
QList<int> Verteilung(std::initializer_list<std::pair<int, int>> aAnzahlen) {
    QList<int> verteilung(16, 0);
    for (const auto &[punkte, anzahl] : aAnzahlen)
        verteilung[punkte] = anzahl;
    return verteilung;
}

QList<int> Liste(const std::array<int, 16> &aVerteilung) {
    return QList<int>(aVerteilung.cbegin(), aVerteilung.cend());
}

QString Mitteltext(const std::optional<double> &aMittel) {
    return aMittel ? QString::asprintf("%0.2f", *aMittel) : u"--"_s;
}

} // namespace

class TstStatistik : public TTestHauptfenster {
    Q_OBJECT

    TKursStatistikPanel &Panel() { return *Find<TKursStatistikPanel>(u"pnKursStatistik"); }
    QAction *Schalter() { return Aktion(u"acKursstatistik"_s); }
    QAbstractItemModel *Kursgitter() { return Grid(u"NotenGrid1")->model(); }
    // The course M-GK1 in the window, with the panel shown.
    void KursLaden() {
        Kursbuch()->Speichern(FPfad);
        Laden();
        Schalter()->setChecked(true);
        QCOMPARE(FFenster->AktuellerKurs()->Label(), u"M-GK1"_s);
    }
    int Zeile(const QString &aName) {
        for (int zeile = 0; zeile < Kursgitter()->rowCount(); ++zeile)
            if (Kursgitter()->index(zeile, spName).data().toString() == aName + u", Kim"_s)
                return zeile;
        return -1;
    }
    // The panel's figures and bars as they read.
    void PanelPruefen(const QString &aEndnoten, const QString &aFehlend, const QString &aMittel,
                      const QList<int> &aVerteilung) {
        QCOMPARE(Panel().Text(u"lbSchueler"_s), u"10"_s);
        QCOMPARE(Panel().Text(u"lbEndnoten"_s), aEndnoten);
        QCOMPARE(Panel().Text(u"lbFehlend"_s), aFehlend);
        QCOMPARE(Panel().Text(u"lbMittel"_s), aMittel);
        const auto *reihe = static_cast<const QBarSeries *>(Panel().Diagramm().series().first());
        QList<int> balken;
        for (int spalte = 15; spalte >= 0; --spalte)
            balken << int(reihe->barSets().first()->at(spalte));
        QCOMPARE(balken, aVerteilung);
    }

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void init() { Einrichten(); }
    void cleanup() { Aufraeumen(); }

    // TKursStatistik::Berechnen over a course's choices: a blank or empty final grade is none
    // given; attest and participation codes are given but are no grade.
    void figures_data() {
        QTest::addColumn<QStringList>("noten");
        QTest::addColumn<QList<int>>("mahnungen"); // the places of the choices with a warning
        QTest::addColumn<int>("endnoten");
        QTest::addColumn<int>("defizite");
        QTest::addColumn<QList<int>>("verteilung");
        QTest::addColumn<QString>("mittel");
        QTest::newRow("deleted final grade") << QStringList{u" "_s, u"2"_s} << QList<int>{} << 1
                                             << 0 << Verteilung({{11, 1}}) << u"11.00"_s;
        QTest::newRow("empty final grade") << QStringList{QString(), u"5-"_s} << QList<int>{1} << 1
                                           << 1 << Verteilung({{1, 1}}) << u"1.00"_s;
        QTest::newRow("only blanks") << QStringList{u" "_s, QString(), u"  "_s} << QList<int>{} << 0
                                     << 0 << Verteilung({}) << u"--"_s;
        QTest::newRow("attest and participation codes")
            << QStringList{u"AT"_s, u"E1"_s, u"NT"_s} << QList<int>{} << 3 << 0 << Verteilung({})
            << u"--"_s;
        QTest::newRow("member without a choice") << QStringList{KeineWahl, u"1+"_s} << QList<int>{}
                                                 << 1 << 0 << Verteilung({{15, 1}}) << u"15.00"_s;
        QStringList kurs;
        for (const TKursWahl &wahl : Kurs)
            kurs << wahl.Note;
        // 2, 5-, 1+, 4, 2: (11 + 1 + 15 + 5 + 11) / 5.
        QTest::newRow("course M-GK1")
            << kurs << QList<int>{1, 7} << 7 << 1 << Verteilung({{1, 1}, {5, 1}, {11, 2}, {15, 1}})
            << u"8.60"_s;
    }
    void figures() {
        QFETCH(QStringList, noten);
        QFETCH(QList<int>, mahnungen);
        QFETCH(int, endnoten);
        QFETCH(int, defizite);
        QFETCH(QList<int>, verteilung);
        QFETCH(QString, mittel);
        TSchueler schueler;
        QList<const TFach *> faecher;
        for (qsizetype i = 0; i < noten.size(); ++i)
            faecher << (noten.at(i) == KeineWahl
                            ? nullptr
                            : Wahl(schueler, u"M"_s, noten.at(i), mahnungen.contains(int(i))));
        const TKursStatistik statistik = TKursStatistik::Berechnen(faecher, true);
        QCOMPARE(statistik.Schueler, int(noten.size()));
        QCOMPARE(statistik.Endnoten, endnoten);
        QCOMPARE(statistik.Fehlend(), int(noten.size()) - endnoten);
        QCOMPARE(statistik.Defizite, defizite);
        QCOMPARE(statistik.Mahnungen, int(mahnungen.size()));
        QCOMPARE(Liste(statistik.Verteilung), verteilung);
        QCOMPARE(Mitteltext(statistik.Mittel), mittel);
        QCOMPARE(Mitteltext(statistik.Vorschlagsmittel), u"--"_s); // no partial grades
    }

    // The same course from its file, as the panel shows it.
    void panelShowsTheCourse() {
        KursLaden();
        PanelPruefen(u"7"_s, u"3"_s, u"8,60 Punkte"_s,
                     Verteilung({{1, 1}, {5, 1}, {11, 2}, {15, 1}}));
        QCOMPARE(Panel().Text(u"lbVorschlagsmittel"_s), u"--"_s);
        QCOMPARE(Panel().Text(u"lbDefizite"_s), u"1"_s);
        QCOMPARE(Panel().Text(u"lbMahnungen"_s), u"2"_s);
    }

    // A final grade typed in or deleted in the grid changes the figures and the chart at once;
    // undo takes it back.
    void followsEditAndUndo_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("endnoten");
        QTest::addColumn<QString>("fehlend");
        QTest::addColumn<QString>("mittel");
        QTest::addColumn<QList<int>>("verteilung");
        QTest::newRow("given") << u"Dorn"_s << u"15"_s << u"8"_s << u"2"_s << u"9,67 Punkte"_s
                               << Verteilung({{1, 1}, {5, 1}, {11, 2}, {15, 2}});
        QTest::newRow("deleted") << u"Adler"_s << u" "_s << u"6"_s << u"4"_s << u"8,00 Punkte"_s
                                 << Verteilung({{1, 1}, {5, 1}, {11, 1}, {15, 1}});
        QTest::newRow("attest for a grade")
            << u"Graf"_s << u"AT"_s << u"7"_s << u"3"_s << u"7,00 Punkte"_s
            << Verteilung({{1, 1}, {5, 1}, {11, 2}});
    }
    void followsEditAndUndo() {
        QFETCH(QString, name);
        QFETCH(QString, eingabe);
        QFETCH(QString, endnoten);
        QFETCH(QString, fehlend);
        QFETCH(QString, mittel);
        QFETCH(QList<int>, verteilung);
        KursLaden();
        const int zeile = Zeile(name);
        QVERIFY(zeile >= 0);
        QVERIFY(Kursgitter()->setData(Kursgitter()->index(zeile, spNote), eingabe));
        PanelPruefen(endnoten, fehlend, mittel, verteilung);
        Aktion(u"acRueckgaengig"_s)->trigger();
        PanelPruefen(u"7"_s, u"3"_s, u"8,60 Punkte"_s,
                     Verteilung({{1, 1}, {5, 1}, {11, 2}, {15, 1}}));
    }

    // A click on a bar selects the pupils with that grade, and only them.
    void barSelectsItsPupils() {
        KursLaden();
        auto *reihe = static_cast<QBarSeries *>(Panel().Diagramm().series().constFirst());
        emit reihe->barSets().constFirst()->clicked(15 - 11);
        QStringList gewaehlt;
        for (const QModelIndex &z : Grid(u"NotenGrid1")->selectionModel()->selectedRows())
            gewaehlt << z.data().toString();
        gewaehlt.sort();
        QCOMPARE(gewaehlt, (QStringList{u"Adler, Kim"_s, u"Jung, Kim"_s}));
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
