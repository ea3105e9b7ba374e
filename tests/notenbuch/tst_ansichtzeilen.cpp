// How the views list their rows: the order a click on a column gives, the names of the
// pupil tree, the class shown, and a final grade apart from the proposal.

#include "uAnsichtZeilen.h"
#include "uFachwert.h"
#include "uTestUmgebung.h"
#include "uVorschlag.h"
#include "uZeilenOrdnung.h"
#include "uZensuren.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A course of six pupils, as the course grid lists them before any sorting:
//            class  K1     final  Fehl1  warning
//   Adler    Q1b    12 2+  "2"      3
//   Becker   Q1a     3 5+  "5+"    10    yes
//   Çelik    (Q1)   AT     "AT"     0
//   Dorn     Q1a    --     ""       3
//   Engel    Q1b    15 1+  "1+"    25    yes
//   Fuchs    Q1c    no choice of the course
struct TKurs {
    TKurs() {
        struct TZeile {
            const char16_t *Name, *Klasse;
            int K1;
            const char16_t *Note;
            int Fehl1;
            bool Mahnung;
        };
        const TZeile zeilen[] = {{u"Adler", u"Q1b", 12, u"2", 3, false},
                                 {u"Becker", u"Q1a", 3, u"5+", 10, true},
                                 {u"Çelik", u"", 16, u"AT", 0, false},
                                 {u"Dorn", u"Q1a", 17, u"", 3, false},
                                 {u"Engel", u"Q1b", 15, u"1+", 25, true}};
        for (const TZeile &z : zeilen) {
            TSchueler *s = Schueler(z.Name, z.Klasse);
            TFach *f = s->Faecher().Add();
            f->setKrz(u"M"_s);
            f->setKursartInd(u"GK"_s);
            f->setKursartAllg(u"GK"_s);
            f->Schr()[0].Note = quint8(z.K1);
            f->setNote(QString::fromUtf16(z.Note));
            f->Fehl()[0].FValue = quint8(z.Fehl1);
            f->setMahnung(z.Mahnung);
        }
        Schueler(u"Fuchs", u"Q1c");
    }
    TSchueler *Schueler(const char16_t *aName, const char16_t *aKlasse) {
        auto s = std::make_unique<TSchueler>();
        s->setName(QString::fromUtf16(aName));
        s->setVorname(u"Kim"_s);
        s->setKlasse(QString::fromUtf16(aKlasse));
        s->setJahrgang(u"Q1"_s);
        FListe.append(s.get());
        return FAlle.emplace_back(std::move(s)).get();
    }
    QStringList Namen() const {
        QStringList namen;
        for (const TSchueler *s : FListe)
            namen.append(s->Name());
        return namen;
    }

    std::vector<std::unique_ptr<TSchueler>> FAlle;
    QList<TSchueler *> FListe;
    TNote FNote{u"WEI"_s, u"M"_s, u"Q1"_s, u"M-GK1"_s, u"GK"_s};
    TNote *FNoteZeiger = &FNote;
    TKursZeilen FZeilen{FListe, FNoteZeiger};
};

} // namespace

class TstAnsichtZeilen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void cleanup() { NotenlisteAufbauen(false, false); }

    void ordnung_data();
    void ordnung();
    void umordnenBehaeltDieZeilen();
    void baumNamen_data();
    void baumNamen();
    void abweichung_data();
    void abweichung();
};

void TstAnsichtZeilen::ordnung_data() {
    QTest::addColumn<int>("spalte");
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<bool>("absteigend");
    QTest::addColumn<QStringList>("namen");

    const auto zeile = [](const char *aName, int aSpalte, bool aPunkte, bool aAbsteigend,
                          const QString &aNamen) {
        QTest::newRow(aName) << aSpalte << aPunkte << aAbsteigend << aNamen.split(u' ');
    };
    // Ç after C, as a German reader looks for it.
    zeile("Name", spName, false, false, u"Adler Becker Çelik Dorn Engel Fuchs"_s);
    zeile("Name absteigend", spName, false, true, u"Fuchs Engel Dorn Çelik Becker Adler"_s);
    // Çelik has no class: the year group Q1 stands for it. Equal classes keep their order.
    zeile("Klasse", spKlasse, false, false, u"Çelik Becker Dorn Adler Engel Fuchs"_s);
    zeile("Klasse absteigend", spKlasse, false, true, u"Fuchs Adler Engel Becker Dorn Çelik"_s);
    // Grades by value, not as text ("1+" < "2+" < "5+" would hold as text as well, "12" <
    // "3" would not); the attest after the grades, the empty cell and the row without a
    // course choice last, whichever way.
    zeile("K1 Noten", spK1, false, false, u"Engel Adler Becker Çelik Dorn Fuchs"_s);
    zeile("K1 Noten absteigend", spK1, false, true, u"Becker Adler Engel Çelik Dorn Fuchs"_s);
    zeile("K1 Punkte", spK1, true, false, u"Becker Adler Engel Çelik Dorn Fuchs"_s);
    zeile("K1 Punkte absteigend", spK1, true, true, u"Engel Adler Becker Çelik Dorn Fuchs"_s);
    zeile("Note", spNote, false, false, u"Engel Adler Becker Çelik Dorn Fuchs"_s);
    zeile("Punkte absteigend", spNote, true, true, u"Engel Adler Becker Çelik Dorn Fuchs"_s);
    // The proposal from K1 alone; none for the attest.
    zeile("V Punkte", spV, true, false, u"Becker Adler Engel Çelik Dorn Fuchs"_s);
    // Counts as numbers: 10 after 3; 0 is a count, not an empty cell.
    zeile("Fehl1", spFehl1, false, false, u"Çelik Adler Dorn Becker Engel Fuchs"_s);
    zeile("Fehl1 absteigend", spFehl1, false, true, u"Engel Becker Adler Dorn Çelik Fuchs"_s);
    zeile("Mahnung", spMahnung, false, false, u"Becker Engel Adler Çelik Dorn Fuchs"_s);
    zeile("Mahnung absteigend", spMahnung, false, true, u"Adler Çelik Dorn Becker Engel Fuchs"_s);
}

void TstAnsichtZeilen::ordnung() {
    QFETCH(int, spalte);
    QFETCH(bool, punkte);
    QFETCH(bool, absteigend);
    QFETCH(QStringList, namen);

    NotenlisteAufbauen(punkte, false);
    TKurs kurs;
    const QList<int> reihenfolge = ZeilenOrdnung(
        kurs.FZeilen, spalte, absteigend ? Qt::DescendingOrder : Qt::AscendingOrder, true);
    QStringList sortiert;
    for (int alt : reihenfolge)
        sortiert.append(kurs.FListe.at(alt)->Name());
    QCOMPARE(sortiert, namen);
}

// After a new order every row still shows its own pupil's course choice.
void TstAnsichtZeilen::umordnenBehaeltDieZeilen() {
    TKurs kurs;
    QHash<QString, const TFach *> wahlen;
    for (int row = 0; row < kurs.FZeilen.Anzahl(); ++row)
        wahlen.insert(kurs.FZeilen.Bezeichnung(row), kurs.FZeilen.Fach(row));
    kurs.FZeilen.Umordnen(ZeilenOrdnung(kurs.FZeilen, spFehl1, Qt::DescendingOrder, true));
    QCOMPARE(kurs.Namen(), u"Engel Becker Adler Dorn Çelik Fuchs"_s.split(u' '));
    for (int row = 0; row < kurs.FZeilen.Anzahl(); ++row) {
        QCOMPARE(kurs.FZeilen.Fach(row), wahlen.value(kurs.FZeilen.Bezeichnung(row)));
        QCOMPARE(kurs.FZeilen.Schueler(row)->NameVorname(), kurs.FZeilen.Bezeichnung(row));
    }
}

// Pupils: name, first name, class, year group, birth date; the tree's texts in that order.
using TSchuelerDaten = QList<QStringList>;

void TstAnsichtZeilen::baumNamen_data() {
    QTest::addColumn<TSchuelerDaten>("schueler");
    QTest::addColumn<QStringList>("namen");

    QTest::newRow("verschiedene Namen")
        << TSchuelerDaten{{u"Müller"_s, u"Anna"_s, u"Q1a"_s, u"Q1"_s, u"01.02.2008"_s},
                          {u"Müller"_s, u"Ben"_s, u"Q1a"_s, u"Q1"_s, u"01.02.2008"_s}}
        << QStringList{u"Müller, Anna"_s, u"Müller, Ben"_s};
    QTest::newRow("gleicher Name, andere Klasse")
        << TSchuelerDaten{{u"Müller"_s, u"Anna"_s, u"Q1a"_s, u"Q1"_s, u"01.02.2008"_s},
                          {u"Weiß"_s, u"Jan"_s, u"Q1a"_s, u"Q1"_s, u"01.02.2008"_s},
                          {u"Müller"_s, u"Anna"_s, u"Q1b"_s, u"Q1"_s, u"03.04.2008"_s}}
        << QStringList{u"Müller, Anna (Q1a)"_s, u"Weiß, Jan"_s, u"Müller, Anna (Q1b)"_s};
    QTest::newRow("gleicher Name und Klasse")
        << TSchuelerDaten{{u"Müller"_s, u"Anna"_s, u"Q1a"_s, u"Q1"_s, u"01.02.2008"_s},
                          {u"Müller"_s, u"Anna"_s, u"Q1a"_s, u"Q1"_s, u"03.04.2008"_s}}
        << QStringList{u"Müller, Anna (01.02.2008)"_s, u"Müller, Anna (03.04.2008)"_s};
    QTest::newRow("drei, zwei davon in einer Klasse")
        << TSchuelerDaten{{u"Müller"_s, u"Anna"_s, u"Q1a"_s, u"Q1"_s, u"01.02.2008"_s},
                          {u"Müller"_s, u"Anna"_s, u"Q1b"_s, u"Q1"_s, u"05.06.2008"_s},
                          {u"Müller"_s, u"Anna"_s, u"Q1a"_s, u"Q1"_s, u"03.04.2008"_s}}
        << QStringList{u"Müller, Anna (01.02.2008)"_s, u"Müller, Anna (Q1b)"_s,
                       u"Müller, Anna (03.04.2008)"_s};
    QTest::newRow("Groß und klein gleich")
        << TSchuelerDaten{{u"MÜLLER"_s, u"Anna"_s, u"Q1a"_s, u"Q1"_s, u"01.02.2008"_s},
                          {u"Müller"_s, u"anna"_s, u"q1A"_s, u"Q1"_s, u"03.04.2008"_s}}
        << QStringList{u"MÜLLER, Anna (01.02.2008)"_s, u"Müller, anna (03.04.2008)"_s};
    QTest::newRow("ohne Klasse der Jahrgang")
        << TSchuelerDaten{{u"Müller"_s, u"Anna"_s, QString(), u"EF"_s, u"01.02.2008"_s},
                          {u"Müller"_s, u"Anna"_s, QString(), u"Q1"_s, u"03.04.2008"_s}}
        << QStringList{u"Müller, Anna (EF)"_s, u"Müller, Anna (Q1)"_s};
    // A birth date the file holds as text stays that text.
    QTest::newRow("Geburtsdatum als Text")
        << TSchuelerDaten{{u"Müller"_s, u"Anna"_s, u"Q1a"_s, u"Q1"_s, u"unbekannt"_s},
                          {u"Müller"_s, u"Anna"_s, u"Q1a"_s, u"Q1"_s, u"03.04.2008"_s}}
        << QStringList{u"Müller, Anna (unbekannt)"_s, u"Müller, Anna (03.04.2008)"_s};
}

void TstAnsichtZeilen::baumNamen() {
    QFETCH(TSchuelerDaten, schueler);
    QFETCH(QStringList, namen);

    TSchuelerListe liste;
    for (const QStringList &daten : schueler) {
        auto s = std::make_unique<TSchueler>();
        s->setName(daten.at(0));
        s->setVorname(daten.at(1));
        s->setKlasse(daten.at(2));
        s->setJahrgang(daten.at(3));
        s->GebDatLesen(daten.at(4));
        liste.Add(std::move(s));
    }
    QCOMPARE(BaumNamen(liste), namen);
}

void TstAnsichtZeilen::abweichung_data() {
    QTest::addColumn<QList<int>>("teilnoten"); // K1, K2, KG, S1, S2, SG
    QTest::addColumn<bool>("einzelwerte");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("vorschlag");

    const QList<int> teilnoten{12, 10, 9, 17, 17, 13};
    // Single grades: 11 ("2"); overall grades: 11 as well, from 9 and 13.
    QTest::newRow("gleich") << teilnoten << true << u"2"_s << -1;
    QTest::newRow("abweichend") << teilnoten << true << u"2-"_s << 11;
    QTest::newRow("nach der anderen Methode")
        << QList<int>{12, 10, 4, 17, 17, 4} << false << u"2"_s << 4;
    QTest::newRow("keine Zeugnisnote") << teilnoten << true << QString() << -1;
    QTest::newRow("Zeugnisnote leer eingetragen") << teilnoten << true << u" "_s << -1;
    QTest::newRow("kein Vorschlag") << QList<int>{17, 16, 17, 17, 17, 17} << true << u"3"_s << -1;
    QTest::newRow("Attest statt Note") << teilnoten << true << u"AT"_s << 11;
}

void TstAnsichtZeilen::abweichung() {
    QFETCH(QList<int>, teilnoten);
    QFETCH(bool, einzelwerte);
    QFETCH(QString, note);
    QFETCH(int, vorschlag);

    TFach f;
    for (std::size_t i = 0; i < 3; ++i) {
        f.Schr()[i].Note = quint8(teilnoten.at(qsizetype(i)));
        f.Mdl()[i].Note = quint8(teilnoten.at(qsizetype(i) + 3));
    }
    f.setNote(note);
    QCOMPARE(AbweichenderVorschlag(f, einzelwerte), vorschlag);
}

QTEST_MAIN(TstAnsichtZeilen)
#include "tst_ansichtzeilen.moc"
