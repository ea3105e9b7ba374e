#pragma once

// What the grade grid's suites share: a course shown in the grid's model, as the main
// window wires it, and the state every test starts from.

#include "uDlgHelper.h"
#include "uFachwert.h"
#include "uFachwerte.h"
#include "uFaecher.h"
#include "uNotenGridModel.h"
#include "uNotenbuch.h"
#include "uZensuren.h"

#include <QMap>
#include <QObject>
#include <QTest>

// Cells of row 0 by column: values typed before, or the texts expected afterwards.
using TZellen = QMap<int, QString>;

class TTestZeilen : public TNotenZeilen {
public:
    int Anzahl() const override { return FAnzahl; }
    QString Bezeichnung(int aRow) const override { return FNamen.at(aRow); }
    TFach *Fach(int aRow) const override { return FFaecher.at(aRow); }
    const TSchueler *Schueler(int) const override { return &FSchueler; }
    void Umordnen(const QList<int> &aReihenfolge) override {
        FNamen = Umgeordnet(FNamen, aReihenfolge);
        FFaecher = Umgeordnet(FFaecher, aReihenfolge);
    }

    int FAnzahl = 0;
    TSchueler FSchueler;
    QStringList FNamen;
    QList<TFach *> FFaecher;
};

// A course of aAnzahl pupils shown in a model, as the main window wires it; edits go to an
// (otherwise empty) grade book.
struct TKurs {
    explicit TKurs(int aAnzahl) {
        for (int i = 0; i < aAnzahl; ++i) {
            TFach *f = FListe.Add();
            f->setKursartInd(QStringLiteral("GK"));
            FZeilen.FFaecher.append(f);
            FZeilen.FNamen.append(QStringLiteral("Schüler %1").arg(i + 1));
        }
        FZeilen.FAnzahl = aAnzahl;
        FModell.Aktualisieren(aAnzahl);
    }
    TFach &Fach(int aRow) { return *FListe.Items(aRow); }
    QString Text(int aRow, int aSpalte) const {
        return FModell.index(aRow, aSpalte).data().toString();
    }

    // Undo steps the grid stored.
    int Schritte() { return FBuch.Stapel().count(); }

    TFaecherListe FListe;
    TTestZeilen FZeilen;
    TNotenEingabe FEingabe;
    TNotenbuch FBuch;
    TNotenGridModel FModell{FZeilen, FBuch, FEingabe, QStringLiteral("Name")};
};

// Values entered before the test, past the grade book.
inline void Vorbelegen(TFach &aFach, const TZellen &aWerte) {
    TFachwerte werte = TFachwerte::Von(aFach);
    for (auto it = aWerte.cbegin(); it != aWerte.cend(); ++it)
        QCOMPARE(FachwertSetzen(werte, it.key(), it.value()), QString());
    werte.Anwenden(aFach);
}

// The base of the grid's suites.
class TTestNotenGrid : public QObject {
protected:
    // For init: the grade scale every test starts from, and the dialog seam with no message
    // or answer left from the last test.
    static void Einrichten() {
        NotenlisteAufbauen(false, false);
        TDialogSeam::Activate();
    }
};
