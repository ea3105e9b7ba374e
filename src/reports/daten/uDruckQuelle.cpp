/*
 * Holds a grade book for one report fill: header, pupils and courses by reference. The constructor
 * numbers courses and pupils from 1, formats teacher and birth-date texts, and gives pupils of the
 * same name and birth date one person number. The tables for course participants and for course
 * search are built on first use in mutable members, and the answers are cached. That is why one
 * instance serves one fill of an unchanged book.
 */
#include "uDruckQuelle.h"

#include "uTextData.h"

#include <algorithm>
#include <utility>

namespace {

// A subject code as TFaecherListe::LookUp compares them: trimmed, ASCII letters in one case.
QString Fachschluessel(const QString &aKrz) {
    // A trimmed copy is made only when trimming changed something, and only ASCII a–z are
    // upper-cased. Example: " de " becomes "DE", while "ä" stays as it is.
    const QStringView kern = TrimBlanks(aKrz);
    QString schluessel = kern.size() == aKrz.size() ? aKrz : kern.toString();
    const auto klein = [](QChar c) { return c >= u'a' && c <= u'z'; };
    // The check first avoids writing to, and so detaching, a string that needs no change.
    if (std::any_of(schluessel.cbegin(), schluessel.cend(), klein))
        for (QChar &c : schluessel)
            if (klein(c))
                c = QChar(c.unicode() - u'a' + u'A');
    return schluessel;
}

// A course code that differs from the header's code (case and blanks aside) stands alone.
// Otherwise empty parts are dropped: "Dr.", "", "Meier" and "MEI" give "Dr. Meier (MEI)".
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
                           const TSortedNotenListe &aNoten, TDruckUmfang aUmfang)
    : FHeader(aHeader), FSchueler(aSchueler), FNoten(aNoten), FUmfang(std::move(aUmfang)),
      FSchuelerNachId(aSchueler.IdIndex()), FKursname(EindeutigeKursnamen(aNoten)) {
    int nr = 0;
    for (const auto &note : aNoten) {
        FKursNr.insert(note.get(), ++nr);
        FLehrkraft.insert(note.get(), LehrkraftText(aHeader, *note));
    }
    nr = 0;
    QHash<QString, int> personen;
    // Pupils share birth dates; each is formatted once.
    QHash<QDate, QString> datumstexte;
    FGebDatTexte.reserve(size_t(aSchueler.Count()));
    // personen keeps, for each case-folded name and birth-date text, the number of the first pupil
    // that has them. Pupils 3 and 7 with equal entries therefore both get person 3.
    for (const auto &schueler : aSchueler) {
        FSchuelerNr.insert(schueler.get(), ++nr);
        const QDate datum = schueler->GebDat();
        auto datumstext = datumstexte.find(datum);
        if (datum.isValid() && datumstext == datumstexte.end())
            datumstext = datumstexte.insert(datum, schueler->GebDatText());
        FGebDatTexte.push_back(datum.isValid() ? *datumstext : schueler->GebDatText());
        const QString person =
            (schueler->NameVorname() + u'\n' + FGebDatTexte.back()).toCaseFolded();
        if (!personen.contains(person))
            personen.insert(person, nr);
        FPersonNr.insert(schueler.get(), personen.value(person));
    }
    // FGesehen is indexed by person number, which ranges from 1 to nr.
    FGesehen.assign(size_t(nr) + 1, 0);
}

QList<TDruckQuelle::TTeilnahme> TDruckQuelle::Teilnehmer(const TNote &aNote) const {
    // A course fill asks three times (counts, means, lines); the answer stays the same.
    if (const auto bekannt = FTeilnehmer.constFind(&aNote); bekannt != FTeilnehmer.cend())
        return *bekannt;
    // On the first call each distinct subject key gets a number in course order, and then each
    // pupil's first choice of every such subject is recorded.
    if (!FWahlNachFach) {
        FWahlNachFach.emplace();
        for (const auto &note : FNoten) {
            const QString schluessel = Fachschluessel(note->FachKrz);
            if (!FFachNr.contains(schluessel))
                FFachNr.insert(schluessel, int(FFachNr.size()));
        }
        QHash<QString, int> notenNr;
        for (const auto &schueler : FSchueler)
            for (const auto &fach : schueler->Faecher()) {
                const auto nr = FFachNr.constFind(Fachschluessel(fach->Krz()));
                if (nr == FFachNr.cend())
                    continue;
                // The first choice in list order wins, as with a search from the front.
                TTeilnahme &wahl = (*FWahlNachFach)[{schueler.get(), *nr}];
                if (wahl.Fach)
                    continue;
                const QString note = fach->Note();
                auto notenText = notenNr.constFind(note);
                if (notenText == notenNr.cend()) {
                    // Grade texts are numbered in the order they first appear, each text once.
                    notenText = notenNr.insert(note, int(FNotentexte.size()));
                    FNotentexte.append(note);
                }
                wahl = {schueler.get(), fach.get(), *notenText};
            }
    }
    const int fachNr = FFachNr.value(Fachschluessel(aNote.FachKrz));
    // A person's place in FGesehen holds the last list that took them in.
    const int liste = ++FListen;
    QList<TTeilnahme> result;
    result.reserve(aNote.Count());
    for (const auto &item : aNote) {
        TSchueler *schueler = SchuelerZuId(item->IdNr);
        if (!schueler)
            continue;
        int &gesehen = FGesehen[size_t(FPersonNr.value(schueler))];
        if (gesehen == liste)
            continue;
        gesehen = liste;
        // Without a choice this is a default TTeilnahme, so the entry gets a null Fach and NotenNr
        // -1.
        const TTeilnahme wahl = FWahlNachFach->value({schueler, fachNr});
        result.append({schueler, wahl.Fach, wahl.NotenNr});
    }
    FTeilnehmer.insert(&aNote, result);
    return result;
}

QList<TDruckQuelle::TTeilnahme> TDruckQuelle::GedruckteTeilnehmer(const TNote &aNote) const {
    // A course outside the scope yields no one, and a single-pupil scope keeps only that pupil
    // from the cached full list.
    if (!FUmfang.Kurs(aNote))
        return {};
    QList<TTeilnahme> teilnehmer = Teilnehmer(aNote);
    if (FUmfang.Schueler)
        teilnehmer.removeIf([this](const TTeilnahme &a) { return !FUmfang.Person(*a.Schueler); });
    return teilnehmer;
}

TNote *TDruckQuelle::KursSuchen(const QString &aFachKrz, const QString &aKursart,
                                qint32 aIdNr) const {
    // Keys are compared exactly, not through Fachschluessel. Space is reserved for one entry per
    // listed pupil of every course.
    if (!FKursNachWahl) {
        FKursNachWahl.emplace();
        qsizetype wahlen = 0;
        for (const auto &note : FNoten)
            wahlen += note->Count();
        FKursNachWahl->reserve(wahlen);
        for (const auto &note : FNoten)
            for (const auto &item : *note) {
                // The first course in list order wins, as with a search from the front.
                TNote *&kurs = (*FKursNachWahl)[{note->FachKrz, note->Kursart, item->IdNr}];
                if (!kurs)
                    kurs = note.get();
            }
    }
    // No matching course gives nullptr.
    return FKursNachWahl->value({aFachKrz, aKursart, aIdNr});
}
