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

// A running mean over the lines of a course or a pupil. The same sum over the same count
// recurs from one to the next, so each text is made once per fill.
class TLaufendesMittel {
public:
    void Neu() {
        FSumme = 0;
        FAnzahl = 0;
    }

    // The mean after a line with this grade; "--" for a line without a counted grade.
    QString Weiter(const QString &aNote) {
        const int punkte = Notenpunkte(aNote);
        if (punkte < 0)
            return QStringLiteral("--");
        FSumme += punkte;
        ++FAnzahl;
        QString &text = FTexte[(qint64(FSumme) << 32) | FAnzahl];
        if (text.isNull())
            text = MittelText(FSumme, FAnzahl);
        return text;
    }

private:
    int FSumme = 0;
    int FAnzahl = 0;
    QHash<qint64, QString> FTexte;
};

// Appends K1 .. SoG, Mahnung and the four period absences of a choice; empty without one.
void EinzelwerteAnhaengen(const TFach *aFach, QStringList &aWerte) {
    if (!aFach) {
        aWerte.resize(aWerte.size() + 11);
        return;
    }
    for (const TEinzelleistung &teil : aFach->Schr())
        aWerte << IndexZuKuerzel(teil.Note);
    for (const TEinzelleistung &teil : aFach->Mdl())
        aWerte << IndexZuKuerzel(teil.Note);
    aWerte << (aFach->Mahnung() ? QStringLiteral("True") : QStringLiteral("False"));
    aWerte << Stunden(aFach->Fehl()[0]) << Stunden(aFach->Fehl()[1]) << Stunden(aFach->uFehl()[0])
           << Stunden(aFach->uFehl()[1]);
}

// Room for every value of a line, so that it is allocated once.
constexpr qsizetype WerteJeZeile = 34;

// The teacher the grade file belongs to: code, surname, first name, title, sex.
QStringList Lehrerwerte(const TNotenHeader &aHeader) {
    return {aHeader.LehrerKuerzel(), aHeader.LehrerName(), aHeader.LehrerVorname(),
            aHeader.LehrerAmtsBez(), aHeader.LehrerGeschlecht()};
}

// The lines of one pupil, one per choice that has a course.
void SchuelerZeilenErzeugen(const TDruckQuelle &aQuelle, const TSchueler &aSchueler,
                            TLaufendesMittel &aMittel, TDruckpuffer &aPuffer) {
    const TNotenHeader &header = aQuelle.Header();
    const QString semester = FormatSemester(header.Semester());
    const QStringList lehrer = Lehrerwerte(header);
    const int schuelerNr = aQuelle.SchuelerNr(aSchueler);
    const QString schuelerNrText = QString::number(schuelerNr);
    const QString nameVorname = aSchueler.NameVorname();
    const QString gebDat = aSchueler.GebDatText();
    aMittel.Neu();
    for (const auto &fach : aSchueler.Faecher()) {
        const TNote *kurs = aQuelle.KursSuchen(fach->Krz(), fach->KursartAllg(), aSchueler.IdNr());
        if (!kurs)
            continue;
        QStringList werte;
        werte.reserve(WerteJeZeile);
        werte << nameVorname << fach->Krz() << fach->KursartInd() << fach->Note()
              << Stunden(fach->FehlStd()) << Stunden(fach->Unentsch()) << header.Bezeichnung()
              << semester << aMittel.Weiter(fach->Note());
        EinzelwerteAnhaengen(fach.get(), werte);
        werte << lehrer << NoteZuPunkte(fach->Note()) << aSchueler.Jahrgang() << schuelerNrText
              << QString::number(aQuelle.KursNr(*kurs)) << kurs->LehrerKrz
              << aQuelle.Lehrkraft(*kurs) << aSchueler.Klasse() << gebDat;
        aPuffer.Add(schuelerNr, FachSpalte, werte);
    }
}

} // namespace

void KurssichtZeilenErzeugen(const TDruckQuelle &aQuelle, TDruckpuffer &aPuffer) {
    aPuffer.Clear();
    const TNotenHeader &header = aQuelle.Header();
    const QString semester = FormatSemester(header.Semester());
    const QStringList lehrer = Lehrerwerte(header);
    TLaufendesMittel mittel;
    for (const auto &note : aQuelle.Noten()) {
        const int kursNr = aQuelle.KursNr(*note);
        const QString kursNrText = QString::number(kursNr);
        const QString name = aQuelle.Kursname(*note);
        const QString lehrkraft = aQuelle.Lehrkraft(*note);
        mittel.Neu();
        for (const auto &[schueler, fach] : aQuelle.Teilnehmer(*note)) {
            QStringList werte;
            werte.reserve(WerteJeZeile);
            werte << name << semester << schueler->NameVorname();
            // A pupil without a choice of the course keeps the course's values, the choice's
            // stay empty.
            if (fach)
                werte << fach->Note() << Stunden(fach->FehlStd()) << Stunden(fach->Unentsch())
                      << fach->KursartInd() << mittel.Weiter(fach->Note());
            else
                werte.resize(werte.size() + 5);
            EinzelwerteAnhaengen(fach, werte);
            werte << lehrer << (fach ? NoteZuPunkte(fach->Note()) : QString())
                  << schueler->Jahrgang() << kursNrText
                  << QString::number(aQuelle.SchuelerNr(*schueler)) << note->Gruppe << note->Kursart
                  << note->LehrerKrz << lehrkraft;
            aPuffer.Add(kursNr, NameSpalte, werte);
        }
    }
}

void SchuelersichtZeilenErzeugen(const TDruckQuelle &aQuelle, TDruckpuffer &aPuffer) {
    aPuffer.Clear();
    TLaufendesMittel mittel;
    for (const auto &schueler : aQuelle.Schueler())
        SchuelerZeilenErzeugen(aQuelle, *schueler, mittel, aPuffer);
}
