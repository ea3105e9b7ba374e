/*
 * Assembles a small grade book for report tests from a header, a list of pupils and a sorted list
 * of courses. KopfSetzen fills the header, Neu adds pupils, Wahl gives a pupil subject choices,
 * Kurs adds courses that list pupil ids, and Quelle hands all three to a print source.
 */
#pragma once

// Building blocks for the small grade books the report tests print from.

#include "uDruckQuelle.h"
#include "uNoten.h"
#include "uSchueler.h"

#include <QDate>
#include <memory>

struct TTestNotenbuch {
    TNotenHeader Header;
    TSchuelerListe Schueler;
    TSortedNotenListe Noten;

    // The teacher "Jürgen Weiß, OStR" (WEI) in the first half of 2022.
    void KopfSetzen(const QString &aBezeichnung) {
        Header.setBezeichnung(aBezeichnung);
        Header.setSemester(20221);
        Header.setLehrerKuerzel(QStringLiteral("WEI"));
        Header.setLehrerName(QStringLiteral("Weiß"));
        Header.setLehrerVorname(QStringLiteral("Jürgen"));
        Header.setLehrerAmtsBez(QStringLiteral("OStR"));
        Header.setLehrerGeschlecht(QStringLiteral("m"));
    }

    // Moves the new pupil into Schueler and returns the pointer Add gives back, so subjects can be
    // added to it afterwards.
    TSchueler *Neu(qint32 aId, const QString &aName, const QString &aVorname, QDate aGebDat,
                   const QString &aJahrgang) {
        auto s = std::make_unique<TSchueler>();
        s->setIdNr(aId);
        s->setName(aName);
        s->setVorname(aVorname);
        s->setGebDat(aGebDat);
        s->setJahrgang(aJahrgang);
        return Schueler.Add(std::move(s));
    }

    // Static, so it works on any pupil; the general kind is derived from aKursart by
    // KursartAllgBestimmen, not passed in.
    static TFach *Wahl(TSchueler *aSchueler, const QString &aKrz, const QString &aKursart,
                       const QString &aNote) {
        TFach *f = aSchueler->Faecher().Add();
        f->setKrz(aKrz);
        f->setKursartInd(aKursart);
        f->setKursartAllg(KursartAllgBestimmen(aKursart));
        f->setNote(aNote);
        return f;
    }

    TNote *Kurs(const QString &aFach, const QString &aGruppe, const QString &aBez,
                const QString &aKursart, const QList<qint32> &aIds) {
        // Each course gets WEI, the header's teacher; a caller sets LehrerKrz on the returned
        // course for another teacher.
        auto kurs = std::make_unique<TNote>(QStringLiteral("WEI"), aFach, aGruppe, aBez, aKursart);
        // Append keeps an id that is already listed.
        for (qint32 id : aIds)
            kurs->Append(std::make_unique<TIndexItem>(id));
        return Noten.Add(std::move(kurs));
    }

    TDruckQuelle Quelle() const { return TDruckQuelle(Header, Schueler, Noten); }
};
