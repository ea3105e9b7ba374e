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
class TKursZeilen : public TNotenZeilen {
public:
    TKursZeilen(const QList<TSchueler *> &aSchueler, TNote *const &aNote)
        : FSchueler(aSchueler), FNote(aNote) {}

    int Anzahl() const override { return int(FSchueler.size()); }
    QString Bezeichnung(int aRow) const override { return FSchueler.at(aRow)->NameVorname(); }
    TFach *Fach(int aRow) const override {
        return FNote ? FSchueler.at(aRow)->LookupFach(FNote->FachKrz, FNote->Kursart) : nullptr;
    }
    const TSchueler *Schueler(int aRow) const override { return FSchueler.at(aRow); }

private:
    const QList<TSchueler *> &FSchueler;
    TNote *const &FNote;
};

// Pupil grid: one row per course choice of the selected pupil.
class TSchuelerZeilen : public TNotenZeilen {
public:
    TSchuelerZeilen(const QList<TFach *> &aFaecher, const TSchueler *const &aSchueler)
        : FFaecher(aFaecher), FSchueler(aSchueler) {}

    int Anzahl() const override { return int(FFaecher.size()); }
    QString Bezeichnung(int aRow) const override { return FFaecher.at(aRow)->Krz(); }
    TFach *Fach(int aRow) const override { return FFaecher.at(aRow); }
    const TSchueler *Schueler(int) const override { return FSchueler; }

private:
    const QList<TFach *> &FFaecher;
    const TSchueler *const &FSchueler;
};
