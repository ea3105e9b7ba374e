/*
 * Fills a print buffer with report lines in one of two views. The course view writes one line per
 * distinct participant of each course; the pupil view writes one line per subject for which the
 * pupil has a course. Both carry a running mean of the grades so far and end with the tail from
 * Teilwerte. The two view functions clear the buffer first. SchuelerZeilenErzeugen only appends.
 */
#include "uDruckZeilen.h"

#include "uDruckQuelle.h"
#include "uDruckpuffer.h"
#include "uKursmittel.h"
#include "uMittelwerte.h"
#include "uZensuren.h"

namespace {

QString Stunden(const TFehlStunde &aStunde) {
    return TFehlStunde::FehlStundeText(aStunde.FValue);
}

// A running mean over the lines built so far; "--" for a line without a counted grade.
QString LaufendesMittel(const QString &aNote, int &aSumme, int &aAnzahl) {
    // A grade with negative points leaves sum and count untouched and shows "--". For example,
    // points 10 and then 13 give "10.00" and then "11.50", with the regional separator.
    const int punkte = Notenpunkte(aNote);
    if (punkte < 0)
        return QStringLiteral("--");
    aSumme += punkte;
    ++aAnzahl;
    return MittelText(aSumme, aAnzahl);
}

// K1 .. SoG, Mahnung, the four period absences, the teacher, points and year: the tail
// both views share.
QStringList Teilwerte(const TDruckQuelle &aQuelle, const TSchueler &aSchueler, const TFach &aFach) {
    QStringList werte;
    // Written part grades come first, then oral ones, one value per entry the subject holds.
    for (const TEinzelleistung &teil : aFach.Schr())
        werte << IndexZuKuerzel(teil.Note);
    for (const TEinzelleistung &teil : aFach.Mdl())
        werte << IndexZuKuerzel(teil.Note);
    werte << (aFach.Mahnung() ? QStringLiteral("True") : QStringLiteral("False"));
    // The first two entries of Fehl come first, then the first two of uFehl.
    werte << Stunden(aFach.Fehl()[0]) << Stunden(aFach.Fehl()[1]) << Stunden(aFach.uFehl()[0])
          << Stunden(aFach.uFehl()[1]);
    const TNotenHeader &header = aQuelle.Header();
    werte << header.LehrerKuerzel() << header.LehrerName() << header.LehrerVorname()
          << header.LehrerAmtsBez() << header.LehrerGeschlecht();
    werte << NoteZuPunkte(aFach.Note()) << aSchueler.Jahrgang();
    return werte;
}

} // namespace

void KurssichtZeilenErzeugen(const TDruckQuelle &aQuelle, TDruckpuffer &aPuffer) {
    aPuffer.Clear();
    // The semester text is the same on every line, so it is formatted once.
    const QString semester = FormatSemester(aQuelle.Header().Semester());
    for (const auto &note : aQuelle.Noten()) {
        const QString label = note->Label();
        // Sum and count restart for each course, so the mean covers only the lines of that course
        // written so far.
        int summe = 0;
        int anzahl = 0;
        for (const auto &[schueler, fach] : aQuelle.Teilnehmer(*note)) {
            QStringList werte{label, semester, schueler->NameVorname()};
            // A participant without a matching subject entry gets four values only and leaves the
            // running mean unchanged.
            if (!fach) {
                // Short line: the name and an empty piece.
                werte << QString();
                aPuffer.Add(werte);
                continue;
            }
            werte << fach->Note() << Stunden(fach->FehlStd()) << Stunden(fach->Unentsch())
                  << fach->KursartInd() << LaufendesMittel(fach->Note(), summe, anzahl);
            aPuffer.Add(werte + Teilwerte(aQuelle, *schueler, *fach));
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
    const QString semester = FormatSemester(aQuelle.Header().Semester());
    // Here the running mean runs over all of this pupil's lines.
    int summe = 0;
    int anzahl = 0;
    for (const auto &fach : aSchueler.Faecher()) {
        // A subject with no course under its general course type for this pupil writes no line and
        // does not count toward the mean.
        if (!aQuelle.KursSuchen(fach->Krz(), fach->KursartAllg(), aSchueler.IdNr()))
            continue;
        QStringList werte{aSchueler.NameVorname(),
                          fach->Krz(),
                          fach->KursartInd(),
                          fach->Note(),
                          Stunden(fach->FehlStd()),
                          Stunden(fach->Unentsch()),
                          aQuelle.Header().Bezeichnung(),
                          semester,
                          LaufendesMittel(fach->Note(), summe, anzahl)};
        // The line is the nine leading values followed by the shared tail.
        aPuffer.Add(werte + Teilwerte(aQuelle, aSchueler, *fach));
    }
}
