#pragma once

#include "uNoten.h"
#include "uNotenZeilen.h"
#include "uSchueler.h"

#include <QHash>
#include <QList>

// The pupils of a course as the course grid lists them: its members found by id in
// aNachId, in the order of aComparer; members that compare equal keep the course's order.
QList<TSchueler *> KursSchueler(const TNote &aKurs, const QHash<qint32, TSchueler *> &aNachId,
                                const TSchuelerComparer &aComparer);

// Course grid: one row per pupil of the selected course, showing the pupil's choice of it.
// A new order is the order of aSchueler.
class TKursZeilen : public TNotenZeilen {
public:
    TKursZeilen(QList<TSchueler *> &aSchueler, TNote *const &aNote)
        : FSchueler(aSchueler), FNote(aNote) {}

    int Anzahl() const override { return int(FSchueler.size()); }
    QString Bezeichnung(int aRow) const override { return FSchueler.at(aRow)->NameVorname(); }
    QString BezeichnungHinweis() const override { return QStringLiteral("Name, Vorname"); }
    TFach *Fach(int aRow) const override {
        return FNote ? FSchueler.at(aRow)->LookupFach(FNote->FachKrz, FNote->Kursart) : nullptr;
    }
    const TSchueler *Schueler(int aRow) const override { return FSchueler.at(aRow); }
    bool MitKlasse() const override { return true; }
    void Umordnen(const QList<int> &aReihenfolge) override {
        FSchueler = Umgeordnet(FSchueler, aReihenfolge);
    }

private:
    QList<TSchueler *> &FSchueler;
    TNote *const &FNote;
};

// Pupil grid: one row per course choice of the selected pupil. A new order is the order of
// aFaecher.
class TSchuelerZeilen : public TNotenZeilen {
public:
    TSchuelerZeilen(QList<TFach *> &aFaecher, const TSchueler *const &aSchueler)
        : FFaecher(aFaecher), FSchueler(aSchueler) {}

    int Anzahl() const override { return int(FFaecher.size()); }
    QString Bezeichnung(int aRow) const override { return FFaecher.at(aRow)->Krz(); }
    QString BezeichnungHinweis() const override { return QStringLiteral("Fach (Kürzel)"); }
    TFach *Fach(int aRow) const override { return FFaecher.at(aRow); }
    const TSchueler *Schueler(int) const override { return FSchueler; }
    void Umordnen(const QList<int> &aReihenfolge) override {
        FFaecher = Umgeordnet(FFaecher, aReihenfolge);
    }

private:
    QList<TFach *> &FFaecher;
    const TSchueler *const &FSchueler;
};

// The pupils' names as the pupil tree lists them, by their position in aSchueler:
// "Name, Vorname", and where pupils share it (letter case aside) the class in brackets, or
// the birth date for those whose class is the same as well.
QStringList BaumNamen(const TSchuelerListe &aSchueler);
