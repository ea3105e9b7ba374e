#include "uDruckQuelle.h"

#include <QSet>

namespace {

// Each course's label, with something added where labels (letter case aside, as the reports
// sort) would otherwise be the same: the group where it tells them apart ("D-GK1 (EF)",
// "D-GK1 (Q2)"), else also the course's count among those of its group, in book order.
QHash<const TNote *, QString> Kursnamen(const TSortedNotenListe &aNoten) {
    QHash<QString, QList<const TNote *>> nachLabel;
    for (const auto &note : aNoten)
        nachLabel[note->Label().toCaseFolded()].append(note.get());
    QHash<const TNote *, QString> namen;
    for (const QList<const TNote *> &kurse : std::as_const(nachLabel)) {
        if (kurse.size() == 1) {
            namen.insert(kurse.first(), kurse.first()->Label());
            continue;
        }
        QHash<QString, int> jeGruppe;
        for (const TNote *kurs : kurse)
            ++jeGruppe[kurs->Gruppe.trimmed().toCaseFolded()];
        QHash<QString, int> gezaehlt;
        for (const TNote *kurs : kurse) {
            const QString gruppe = kurs->Gruppe.trimmed();
            const QString schluessel = gruppe.toCaseFolded();
            QStringList zusatz;
            if (!gruppe.isEmpty())
                zusatz << gruppe;
            if (gruppe.isEmpty() || jeGruppe.value(schluessel) > 1)
                zusatz << QString::number(++gezaehlt[schluessel]);
            namen.insert(kurs, QStringLiteral("%1 (%2)").arg(kurs->Label(), zusatz.join(u", ")));
        }
    }
    return namen;
}

QString LehrkraftText(const TNotenHeader &aHeader, const TNote &aKurs) {
    const QString kuerzel = aKurs.LehrerKrz.trimmed();
    if (!kuerzel.isEmpty() &&
        kuerzel.compare(aHeader.LehrerKuerzel().trimmed(), Qt::CaseInsensitive) != 0)
        return kuerzel;
    QStringList teile{aHeader.LehrerAmtsBez(), aHeader.LehrerVorname(), aHeader.LehrerName()};
    teile.removeAll(QString());
    if (!aHeader.LehrerKuerzel().isEmpty())
        teile << u'(' + aHeader.LehrerKuerzel() + u')';
    return teile.join(u' ');
}

} // namespace

TDruckQuelle::TDruckQuelle(const TNotenHeader &aHeader, const TSchuelerListe &aSchueler,
                           const TSortedNotenListe &aNoten)
    : FHeader(aHeader), FSchueler(aSchueler), FNoten(aNoten), FSchuelerNachId(aSchueler.IdIndex()),
      FKursname(Kursnamen(aNoten)) {
    int nr = 0;
    for (const auto &note : aNoten) {
        FKursNr.insert(note.get(), ++nr);
        FLehrkraft.insert(note.get(), LehrkraftText(aHeader, *note));
    }
    nr = 0;
    QHash<QString, int> personen;
    for (const auto &schueler : aSchueler) {
        FSchuelerNr.insert(schueler.get(), ++nr);
        const QString person =
            (schueler->NameVorname() + u'\n' + schueler->GebDatText()).toCaseFolded();
        if (!personen.contains(person))
            personen.insert(person, nr);
        FPersonNr.insert(schueler.get(), personen.value(person));
    }
}

QList<TDruckQuelle::TTeilnahme> TDruckQuelle::Teilnehmer(const TNote &aNote) const {
    // A course fill asks three times (counts, means, lines); the answer stays the same.
    if (const auto bekannt = FTeilnehmer.constFind(&aNote); bekannt != FTeilnehmer.cend())
        return *bekannt;
    QList<TTeilnahme> result;
    QSet<int> seen;
    for (const auto &item : aNote) {
        TSchueler *schueler = SchuelerZuId(item->IdNr);
        if (!schueler)
            continue;
        const int person = FPersonNr.value(schueler);
        if (seen.contains(person))
            continue;
        seen.insert(person);
        result.append({schueler, schueler->Faecher().LookUp(aNote.FachKrz)});
    }
    FTeilnehmer.insert(&aNote, result);
    return result;
}

TNote *TDruckQuelle::KursSuchen(const QString &aFachKrz, const QString &aKursart,
                                qint32 aIdNr) const {
    if (!FKursNachWahl) {
        FKursNachWahl.emplace();
        for (const auto &note : FNoten)
            for (const auto &item : *note) {
                // The first course in list order wins, as with a search from the front.
                TNote *&kurs = (*FKursNachWahl)[{note->FachKrz, note->Kursart, item->IdNr}];
                if (!kurs)
                    kurs = note.get();
            }
    }
    return FKursNachWahl->value({aFachKrz, aKursart, aIdNr});
}
