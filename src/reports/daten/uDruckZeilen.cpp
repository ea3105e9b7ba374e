#include "uDruckZeilen.h"

#include "uDruckQuelle.h"
#include "uDruckpuffer.h"
#include "uKursmittel.h"
#include "uMittelwerte.h"
#include "uZensuren.h"

namespace {

// What orders the lines of a course (the pupil's name) and of a pupil (the subject).
constexpr qsizetype NameSpalte = 2;
constexpr qsizetype FachSpalte = 1;

QString Stunden(const TFehlStunde &aStunde) {
    return TFehlStunde::FehlStundeText(aStunde.FValue);
}

// A running mean over the lines built so far; "--" for a line without a counted grade.
QString LaufendesMittel(const QString &aNote, int &aSumme, int &aAnzahl) {
    const int punkte = Notenpunkte(aNote);
    if (punkte < 0)
        return QStringLiteral("--");
    aSumme += punkte;
    ++aAnzahl;
    return MittelText(aSumme, aAnzahl);
}

// K1 .. SoG, Mahnung and the four period absences of a choice; empty without one.
QStringList Einzelwerte(const TFach *aFach) {
    if (!aFach)
        return QStringList(11, QString());
    QStringList werte;
    for (const TEinzelleistung &teil : aFach->Schr())
        werte << IndexZuKuerzel(teil.Note);
    for (const TEinzelleistung &teil : aFach->Mdl())
        werte << IndexZuKuerzel(teil.Note);
    werte << (aFach->Mahnung() ? QStringLiteral("True") : QStringLiteral("False"));
    werte << Stunden(aFach->Fehl()[0]) << Stunden(aFach->Fehl()[1]) << Stunden(aFach->uFehl()[0])
          << Stunden(aFach->uFehl()[1]);
    return werte;
}

// The teacher the grade file belongs to: code, surname, first name, title, sex.
QStringList Lehrerwerte(const TNotenHeader &aHeader) {
    return {aHeader.LehrerKuerzel(), aHeader.LehrerName(), aHeader.LehrerVorname(),
            aHeader.LehrerAmtsBez(), aHeader.LehrerGeschlecht()};
}

// The course's teacher as a person reads it: title, names and code when the course is
// taught by the file's teacher, the code alone for a colleague the file names no further.
QString Lehrkraft(const TNotenHeader &aHeader, const TNote &aKurs) {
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

QString Nummer(int aNr) {
    return QString::number(aNr);
}

} // namespace

void KurssichtZeilenErzeugen(const TDruckQuelle &aQuelle, TDruckpuffer &aPuffer) {
    aPuffer.Clear();
    const TNotenHeader &header = aQuelle.Header();
    const QString semester = FormatSemester(header.Semester());
    for (const auto &note : aQuelle.Noten()) {
        const int kursNr = aQuelle.KursNr(*note);
        const QString name = aQuelle.Kursname(*note);
        const QString lehrkraft = Lehrkraft(header, *note);
        int summe = 0;
        int anzahl = 0;
        for (const auto &[schueler, fach] : aQuelle.Teilnehmer(*note)) {
            QStringList werte{name, semester, schueler->NameVorname()};
            // A pupil without a choice of the course keeps the course's values, the choice's
            // stay empty.
            if (fach)
                werte << fach->Note() << Stunden(fach->FehlStd()) << Stunden(fach->Unentsch())
                      << fach->KursartInd() << LaufendesMittel(fach->Note(), summe, anzahl);
            else
                werte << QString() << QString() << QString() << QString() << QString();
            werte << Einzelwerte(fach) << Lehrerwerte(header)
                  << (fach ? NoteZuPunkte(fach->Note()) : QString()) << schueler->Jahrgang()
                  << Nummer(kursNr) << Nummer(aQuelle.SchuelerNr(*schueler)) << note->Gruppe
                  << note->Kursart << note->LehrerKrz << lehrkraft;
            aPuffer.Add(kursNr, NameSpalte, werte);
        }
    }
}

void SchuelersichtZeilenErzeugen(const TDruckQuelle &aQuelle, TDruckpuffer &aPuffer) {
    aPuffer.Clear();
    for (const auto &schueler : aQuelle.Schueler())
        SchuelerZeilenErzeugen(aQuelle, *schueler, aPuffer);
}

void SchuelerZeilenErzeugen(const TDruckQuelle &aQuelle, const TSchueler &aSchueler,
                            TDruckpuffer &aPuffer) {
    const TNotenHeader &header = aQuelle.Header();
    const QString semester = FormatSemester(header.Semester());
    const int schuelerNr = aQuelle.SchuelerNr(aSchueler);
    int summe = 0;
    int anzahl = 0;
    for (const auto &fach : aSchueler.Faecher()) {
        const TNote *kurs = aQuelle.KursSuchen(fach->Krz(), fach->KursartAllg(), aSchueler.IdNr());
        if (!kurs)
            continue;
        QStringList werte{aSchueler.NameVorname(),
                          fach->Krz(),
                          fach->KursartInd(),
                          fach->Note(),
                          Stunden(fach->FehlStd()),
                          Stunden(fach->Unentsch()),
                          header.Bezeichnung(),
                          semester,
                          LaufendesMittel(fach->Note(), summe, anzahl)};
        werte << Einzelwerte(fach.get()) << Lehrerwerte(header) << NoteZuPunkte(fach->Note())
              << aSchueler.Jahrgang() << Nummer(schuelerNr) << Nummer(aQuelle.KursNr(*kurs))
              << kurs->LehrerKrz << Lehrkraft(header, *kurs) << aSchueler.Klasse()
              << aSchueler.GebDatText();
        aPuffer.Add(schuelerNr, FachSpalte, werte);
    }
}
