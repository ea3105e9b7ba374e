#pragma once

#include "uNoten.h"
#include "uSchueler.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <optional>
#include <vector>

// What a report prints: every course and pupil, some courses only (the one shown, or those
// of a label) or one pupil only. A report's records are left out, its values stay: a course's
// mean is still that of the whole course.
struct TDruckUmfang {
    QSet<const TNote *> Kurse;           // none: every course
    const TSchueler *Schueler = nullptr; // none: every pupil

    bool Alles() const { return Kurse.isEmpty() && !Schueler; }
    bool Kurs(const TNote &aKurs) const { return Kurse.isEmpty() || Kurse.contains(&aKurs); }
    bool Person(const TSchueler &aSchueler) const { return !Schueler || Schueler == &aSchueler; }
};

// The grade book a fill reads: header, pupils and courses. It only refers to them, so it
// must not outlive them; the command-line program builds one as well as the main window.
// It keeps what it looked up, so it serves one fill: make a new one after the book changed.
class TDruckQuelle {
public:
    // One pupil of a course and that pupil's choice of it (none when the pupil lacks one).
    struct TTeilnahme {
        TSchueler *Schueler = nullptr;
        TFach *Fach = nullptr;
        // The choice's final grade as the number of its text (Notentext); -1 without one.
        int NotenNr = -1;
    };

    TDruckQuelle(const TNotenHeader &aHeader, const TSchuelerListe &aSchueler,
                 const TSortedNotenListe &aNoten, TDruckUmfang aUmfang = {});

    const TNotenHeader &Header() const { return FHeader; }
    const TSchuelerListe &Schueler() const { return FSchueler; }
    const TSortedNotenListe &Noten() const { return FNoten; }
    const TDruckUmfang &Umfang() const { return FUmfang; }

    // The first pupil with this id, as the id lists are resolved everywhere.
    TSchueler *SchuelerZuId(qint32 aIdNr) const { return FSchuelerNachId.value(aIdNr); }
    // The pupils of the course in id-list order; ids without a pupil are left out, and a
    // pupil listed again (same name and birth date) appears once.
    QList<TTeilnahme> Teilnehmer(const TNote &aNote) const;
    // Those of them the report prints; none for a course outside it.
    QList<TTeilnahme> GedruckteTeilnehmer(const TNote &aNote) const;
    // The final grades the course lists found, each text once, by number.
    const QString &Notentext(int aNotenNr) const { return FNotentexte.at(aNotenNr); }
    int NotentextAnzahl() const { return int(FNotentexte.size()); }
    // The first course with this subject and kind (both exact) that lists the pupil.
    TNote *KursSuchen(const QString &aFachKrz, const QString &aKursart, qint32 aIdNr) const;

    // What a report groups on: the course's and the pupil's place in the book, from 1, which
    // no other course or pupil shares (ids and names may repeat in a file).
    int KursNr(const TNote &aNote) const { return FKursNr.value(&aNote); }
    int SchuelerNr(const TSchueler &aSchueler) const { return FSchuelerNr.value(&aSchueler); }
    // The pupil's birth date as the pupil's GebDatText gives it.
    const QString &GebDatText(const TSchueler &aSchueler) const {
        return FGebDatTexte[size_t(SchuelerNr(aSchueler) - 1)];
    }
    // The course's label, with its group (or its number among them) added where two courses
    // would otherwise read the same, so that no two printed lists carry one name.
    QString Kursname(const TNote &aNote) const { return FKursname.value(&aNote); }
    // The course's teacher as a person reads it: title, names and code when the course is
    // taught by the file's teacher, the code alone for a colleague the file names no further.
    QString Lehrkraft(const TNote &aNote) const { return FLehrkraft.value(&aNote); }

private:
    // A pupil's choice of a subject in a kind: what KursSuchen looks up.
    struct TWahl {
        QString FachKrz;
        QString Kursart;
        qint32 IdNr;
        bool operator==(const TWahl &) const = default;
        friend size_t qHash(const TWahl &aWahl, size_t aSeed = 0) {
            return qHashMulti(aSeed, aWahl.FachKrz, aWahl.Kursart, aWahl.IdNr);
        }
    };

    const TNotenHeader &FHeader;
    const TSchuelerListe &FSchueler;
    const TSortedNotenListe &FNoten;
    TDruckUmfang FUmfang;
    QHash<qint32, TSchueler *> FSchuelerNachId;
    QHash<const TNote *, int> FKursNr;
    QHash<const TSchueler *, int> FSchuelerNr;
    // Pupils of one name and birth date (letter case aside) share a number: a course lists
    // such a person once.
    QHash<const TSchueler *, int> FPersonNr;
    std::vector<QString> FGebDatTexte;
    QHash<const TNote *, QString> FKursname;
    QHash<const TNote *, QString> FLehrkraft;
    // Built on the first look-up: searching the courses for every choice of every pupil
    // grows with pupils times courses.
    mutable std::optional<QHash<TWahl, TNote *>> FKursNachWahl;
    // Each pupil's first choice of each subject some course has, by the subject's number in
    // FFachNr: what TFaecherListe::LookUp finds, without searching a pupil's choices (spread
    // over memory) once per course. Built on the first look-up.
    mutable QHash<QString, int> FFachNr;
    // Reading the grade there as well spares the lists' readers a visit to every choice.
    mutable std::optional<QHash<std::pair<const TSchueler *, int>, TTeilnahme>> FWahlNachFach;
    mutable QStringList FNotentexte;
    mutable QHash<const TNote *, QList<TTeilnahme>> FTeilnehmer;
    mutable std::vector<int> FGesehen;
    mutable int FListen = 0;
};
