#pragma once

// The grade book the suites over the report data print from, how they look up its records,
// and the base of those suites.

#include "uDruckdaten.h"
#include "uTestNotenbuch.h"
#include "uZensuren.h"

#include <QObject>
#include <QStringList>

// A small grade book with the cases the reports must get right: a pupil listed twice,
// an id without a pupil, a pupil without a choice of the course, two pupils with the same
// surname, a course labelled by subject and kind, a course a colleague teaches, an attest
// and an empty final grade.
struct TBuch : TTestNotenbuch {
    TSchueler *Neu(qint32 aId, const QString &aName, const QString &aVorname, QDate aGebDat) {
        using namespace Qt::StringLiterals;
        return TTestNotenbuch::Neu(aId, aName, aVorname, aGebDat, u"EF"_s);
    }

    static TBuch Beispiel() {
        using namespace Qt::StringLiterals;
        TBuch b;
        b.KopfSetzen(u"Notenbuch EF"_s);

        TSchueler *anna = b.Neu(1, u"Müller"_s, u"Anna"_s, QDate(2008, 2, 1));
        TSchueler *ben = b.Neu(2, u"Meier"_s, u"Ben"_s, QDate(2007, 5, 5));
        TSchueler *carla = b.Neu(3, u"Schulz"_s, u"Carla"_s, QDate(2008, 3, 3));
        TSchueler *dana = b.Neu(4, u"Müller"_s, u"Dana"_s, QDate(2008, 9, 9));
        b.Neu(5, u"Kaya"_s, u"Emre"_s, QDate(2008, 1, 1));
        TSchueler *finn = b.Neu(6, u"Zander"_s, u"Finn"_s, QDate(2008, 4, 4));
        TSchueler *gina = b.Neu(7, u"Vogel"_s, u"Gina"_s, QDate(2008, 6, 6));

        TFach *m = Wahl(anna, u"M"_s, u"GK"_s, u"2"_s);
        m->setMahnung(true);
        m->Schr()[0].Note = 12;
        m->FehlStd().FValue = 4;
        m->Unentsch().FValue = 2;
        m->Fehl()[0].FValue = 4;
        m->uFehl()[0].FValue = 2;
        Wahl(anna, u"E"_s, u"GK"_s, u"3"_s);
        Wahl(anna, u"F"_s, u"GK"_s, u"1"_s); // no course of this book
        Wahl(ben, u"M"_s, u"GK"_s, u"6"_s);
        Wahl(carla, u"D"_s, u"PUK"_s, u"2-"_s);
        Wahl(dana, u"M"_s, u"GK"_s, u"1+"_s);
        Wahl(finn, u"D"_s, u"PUK"_s, u"AT"_s);
        Wahl(gina, u"M"_s, u"GK"_s, QString());

        b.Kurs(u"M"_s, u"EF"_s, u"M-GK1"_s, u"GK"_s, {1, 2, 2, 4, 5, 99, 7});
        b.Kurs(u"D"_s, u"5a"_s, u"5a"_s, u"PUK"_s, {3, 6});
        b.Kurs(u"E"_s, u"EF"_s, u"E-GK1"_s, u"GK"_s, {1})->LehrerKrz = u"BEC"_s;
        return b;
    }
};

// The record whose fields aFeld1 and aFeld2 have the given values; -1 if none.
inline int RecordMit(const TReportPipeline &aPipeline, const QString &aFeld1, const QString &aWert1,
                     const QString &aFeld2, const QString &aWert2) {
    for (int r = 0; r < aPipeline.RecordCount(); ++r)
        if (aPipeline.Wert(r, aFeld1).toString() == aWert1 &&
            aPipeline.Wert(r, aFeld2).toString() == aWert2)
            return r;
    return -1;
}

inline QStringList Spalte(const TReportPipeline &aPipeline, const QString &aFeld) {
    QStringList werte;
    for (int r = 0; r < aPipeline.RecordCount(); ++r)
        werte << aPipeline.Wert(r, aFeld).toString();
    return werte;
}

// The base of the suites over the report data: the sample book, fresh for every test.
class TTestPipeline : public QObject {
protected:
    // For init.
    void Einrichten() {
        NotenlisteAufbauen(false, false);
        FBuch = TBuch::Beispiel();
    }

    TBuch FBuch;
};
