/*
 * Builds the report lines of the two views into a print buffer. The course view walks each course
 * and its printed participants; the pupil view walks each pupil in scope and those choices whose
 * course is in scope. Every text goes through a TWerttafel, which takes it into the buffer and
 * keeps the numbers of recurring values, so lines hold value numbers rather than copies. Values
 * that belong to one pupil or one course are built at first use and reused in later lines. A
 * TLaufendesMittel, restarted for each course or pupil, gives every line the mean so far.
 */
#include "uDruckZeilen.h"

#include "uDruckQuelle.h"
#include "uDruckpuffer.h"
#include "uKursmittel.h"
#include "uMittelwerte.h"
#include "uZensuren.h"

#include <array>

namespace {

using TWertNr = TDruckpuffer::TWertNr;
using TWerte = std::vector<TWertNr>;

// What orders the lines of a course (the pupil's name) and of a pupil (the subject).
constexpr qsizetype NameSpalte = 2;
// These index a line's values: in a course-view line column 2 holds the pupil's name value, and in
// a pupil-view line column 1 holds the subject's code.
constexpr qsizetype FachSpalte = 1;

// The values many lines show, each taken into the buffer once per fill.
class TWerttafel {
public:
    // Neu marks a slot not yet filled. It has to differ from Leer, because Leer is a valid result
    // for a null text, and that result must be cached too.
    explicit TWerttafel(TDruckpuffer &aPuffer) : FPuffer(aPuffer) {
        FStunden.fill(Neu);
        FKuerzel.fill(Neu);
    }

    // No lookup here: each call with a non-null text adds another slot to the buffer. Recurring
    // values must go through the cached methods below, or be kept by the caller.
    TWertNr Text(const QString &aText) { return FPuffer.Aufnehmen(aText); }
    TWertNr Stunden(const TFehlStunde &aStunde) {
        return Einmal(FStunden[aStunde.FValue],
                      [&] { return TFehlStunde::FehlStundeText(aStunde.FValue); });
    }
    TWertNr Kuerzel(quint8 aIndex) {
        return Einmal(FKuerzel[aIndex], [&] { return IndexZuKuerzel(aIndex); });
    }
    TWertNr Mahnung(bool aMahnung) {
        return Einmal(FMahnung[aMahnung],
                      [&] { return aMahnung ? QStringLiteral("True") : QStringLiteral("False"); });
    }

    // A final grade, its points as printed and as counted (-1 for none).
    struct TNotenwerte {
        TWertNr Text = TDruckpuffer::Leer;
        TWertNr Punkte = TDruckpuffer::Leer;
        int Notenpunkte = -1;
    };
    // Each distinct grade text is converted once. A grade seen in twenty lines runs NoteZuPunkte
    // and Notenpunkte once, and its two texts take two buffer slots in total.
    TNotenwerte Note(const QString &aNote) {
        auto note = FNoten.find(aNote);
        if (note == FNoten.end())
            note =
                FNoten.insert(aNote, {Text(aNote), Text(NoteZuPunkte(aNote)), Notenpunkte(aNote)});
        return *note;
    }

    // The running mean after a line: "--" without a counted grade, else sum / count.
    TWertNr Mittel(int aSumme, int aAnzahl) {
        // The sum fills the high 32 bits and the count the low ones; sum 27 with count 2 gives
        // 27·2^32+2. A new key default-constructs to 0, which equals Leer, so it is taken in.
        // MittelText never returns a null text, so a filled entry is never Leer again.
        TWertNr &nr = FMittel[(qint64(aSumme) << 32) | aAnzahl];
        if (nr == Leer)
            nr = Text(MittelText(aSumme, aAnzahl));
        return nr;
    }

private:
    static constexpr TWertNr Neu = ~TWertNr(0);
    static constexpr TWertNr Leer = TDruckpuffer::Leer;

    // The text function runs only when the slot is filled for the first time.
    template <typename F> TWertNr Einmal(TWertNr &aNr, F aText) {
        if (aNr == Neu)
            aNr = Text(aText());
        return aNr;
    }

    TDruckpuffer &FPuffer;
    std::array<TWertNr, 256> FStunden;
    std::array<TWertNr, 256> FKuerzel;
    // Indexed by the bool itself: false is 0, true is 1.
    std::array<TWertNr, 2> FMahnung{Neu, Neu};
    QHash<QString, TNotenwerte> FNoten;
    QHash<qint64, TWertNr> FMittel;
};

// A running mean over the lines of a course or a pupil.
class TLaufendesMittel {
public:
    // Must run at the start of each course or pupil; otherwise the mean carries on over the
    // previous group's grades.
    void Neu() {
        FSumme = 0;
        FAnzahl = 0;
    }

    // The mean after a line whose grade counts aPunkte (-1: none).
    TWertNr Weiter(int aPunkte, TWerttafel &aTafel) {
        // A grade without counted points shows "--" and leaves sum and count untouched, so later
        // lines continue from earlier grades. Points 10, none, 13 show 10.00, "--", 11.50, with
        // the regional separator.
        if (aPunkte < 0)
            return aTafel.Mittel(0, 0);
        FSumme += aPunkte;
        ++FAnzahl;
        return aTafel.Mittel(FSumme, FAnzahl);
    }

private:
    int FSumme = 0;
    int FAnzahl = 0;
};

// Appends K1 .. SoG, Mahnung and the four period absences of a choice; empty without one.
void EinzelwerteAnhaengen(const TFach *aFach, TWerttafel &aTafel, TWerte &aWerte) {
    // Without a choice, 11 empty values are appended so that the teacher and later values land in
    // the same columns as in a line with a choice. With a choice, the count is the sizes of Schr
    // and Mdl plus five.
    if (!aFach) {
        aWerte.resize(aWerte.size() + 11, TDruckpuffer::Leer);
        return;
    }
    // Written grades come first, then oral ones, each shown as the code of its Note index.
    for (const TEinzelleistung &teil : aFach->Schr())
        aWerte.push_back(aTafel.Kuerzel(teil.Note));
    for (const TEinzelleistung &teil : aFach->Mdl())
        aWerte.push_back(aTafel.Kuerzel(teil.Note));
    aWerte.insert(aWerte.end(),
                  {aTafel.Mahnung(aFach->Mahnung()), aTafel.Stunden(aFach->Fehl()[0]),
                   aTafel.Stunden(aFach->Fehl()[1]), aTafel.Stunden(aFach->uFehl()[0]),
                   aTafel.Stunden(aFach->uFehl()[1])});
}

// The teacher the grade file belongs to: code, surname, first name, title, sex.
std::array<TWertNr, 5> Lehrerwerte(const TNotenHeader &aHeader, TWerttafel &aTafel) {
    // Taken in once per fill and copied into every line in this order.
    return {aTafel.Text(aHeader.LehrerKuerzel()), aTafel.Text(aHeader.LehrerName()),
            aTafel.Text(aHeader.LehrerVorname()), aTafel.Text(aHeader.LehrerAmtsBez()),
            aTafel.Text(aHeader.LehrerGeschlecht())};
}

// Room for every value of a line.
constexpr size_t WerteJeZeile = 38;

} // namespace

// Each line holds 38 values, matching WerteJeZeile. They are: course name, semester, pupil name
// (column 2), grade, two absences, course type, running mean (8); 11 single values (19); 5 teacher
// values (24); points, year, course number, pupil number (28); group, course type, teacher code,
// teacher (32); class, birth date, first name, surname (36); subject code and label (38).
void KurssichtZeilenErzeugen(const TDruckQuelle &aQuelle, TDruckpuffer &aPuffer) {
    aPuffer.Clear();
    TWerttafel tafel(aPuffer);
    const TNotenHeader &header = aQuelle.Header();
    const TWertNr semester =
        tafel.Text(FormatSemester(header.Semester(), header.AnzahlAbschnitte()));
    const auto lehrer = Lehrerwerte(header, tafel);
    const TWertNr bezeichnung = tafel.Text(header.Bezeichnung());
    // A pupil's values, taken in at the first of the pupil's courses: name, year, number,
    // then class, birth date, first name and surname.
    std::vector<std::array<TWertNr, 7>> schuelerwerte(size_t(aQuelle.Schueler().Count()));
    TLaufendesMittel mittel;
    TWerte werte;
    werte.reserve(WerteJeZeile);
    for (const auto &note : aQuelle.Noten()) {
        // The course number is the line's group and the index into its course values.
        const int kursNr = aQuelle.KursNr(*note);
        const std::array kurswerte{tafel.Text(QString::number(kursNr)), tafel.Text(note->Gruppe),
                                   tafel.Text(note->Kursart), tafel.Text(note->LehrerKrz),
                                   tafel.Text(aQuelle.Lehrkraft(*note))};
        const TWertNr fachKrz = tafel.Text(note->FachKrz);
        const TWertNr name = tafel.Text(aQuelle.Kursname(*note));
        // The running mean restarts with each course.
        mittel.Neu();
        for (const auto &[schueler, fach, notenNr] : aQuelle.GedruckteTeilnehmer(*note)) {
            const int schuelerNr = aQuelle.SchuelerNr(*schueler);
            // Pupil numbers start at 1. The slot stays all Leer from value-initialisation until
            // the pupil's first course fills it, so a pupil's seven texts enter the buffer once,
            // however many courses the pupil attends.
            auto &schuelerwert = schuelerwerte[size_t(schuelerNr - 1)];
            if (schuelerwert[0] == TDruckpuffer::Leer)
                schuelerwert = {tafel.Text(schueler->NameVorname()),
                                tafel.Text(schueler->Jahrgang()),
                                tafel.Text(QString::number(schuelerNr)),
                                tafel.Text(schueler->Klasse()),
                                tafel.Text(aQuelle.GebDatText(*schueler)),
                                tafel.Text(schueler->Vorname()),
                                tafel.Text(schueler->Name())};
            // assign replaces the previous line's values and keeps the reserved capacity.
            werte.assign({name, semester, schuelerwert[0]});
            // A pupil without a choice of the course keeps the course's values, the choice's
            // stay empty.
            const auto kursnote =
                fach ? tafel.Note(aQuelle.Notentext(notenNr)) : TWerttafel::TNotenwerte{};
            // Only pupils with a choice advance the course's running mean.
            if (fach)
                werte.insert(werte.end(),
                             {kursnote.Text, tafel.Stunden(fach->FehlStd()),
                              tafel.Stunden(fach->Unentsch()), tafel.Text(fach->KursartInd()),
                              mittel.Weiter(kursnote.Notenpunkte, tafel)});
            else
                werte.resize(werte.size() + 5, TDruckpuffer::Leer);
            // Handles a null choice by appending empty values.
            EinzelwerteAnhaengen(fach, tafel, werte);
            werte.insert(werte.end(), lehrer.begin(), lehrer.end());
            // Without a choice, kursnote is default-built, so its points are Leer.
            werte.insert(werte.end(),
                         {kursnote.Punkte, schuelerwert[1], kurswerte[0], schuelerwert[2]});
            werte.insert(werte.end(), kurswerte.begin() + 1, kurswerte.end());
            werte.insert(werte.end(), schuelerwert.begin() + 3, schuelerwert.end());
            werte.insert(werte.end(), {fachKrz, bezeichnung});
            // Grouped by course number and ordered within it by the pupil's name in column 2.
            aPuffer.Add(kursNr, NameSpalte, werte);
        }
    }
}

// Each line holds 35 values: name, subject code, course type, grade, two absences, label,
// semester, running mean (9); 11 single values (20); 5 teacher values (25); points, year, pupil
// number (28); course number, teacher code, teacher (31); class, birth date, first name, surname
// (35).
void SchuelersichtZeilenErzeugen(const TDruckQuelle &aQuelle, TDruckpuffer &aPuffer) {
    aPuffer.Clear();
    TWerttafel tafel(aPuffer);
    const TNotenHeader &header = aQuelle.Header();
    const TWertNr bezeichnung = tafel.Text(header.Bezeichnung());
    const TWertNr semester =
        tafel.Text(FormatSemester(header.Semester(), header.AnzahlAbschnitte()));
    const auto lehrer = Lehrerwerte(header, tafel);
    // A course's number, teacher's code and teacher, taken in at its first line.
    std::vector<std::array<TWertNr, 3>> kurswerte(size_t(aQuelle.Noten().Count()));
    TLaufendesMittel mittel;
    TWerte werte;
    werte.reserve(WerteJeZeile);
    for (const auto &schueler : aQuelle.Schueler()) {
        // Pupils out of scope add no line and do not reset the mean.
        if (!aQuelle.Umfang().Person(*schueler))
            continue;
        const int schuelerNr = aQuelle.SchuelerNr(*schueler);
        const std::array schuelerwerte{tafel.Text(schueler->Jahrgang()),
                                       tafel.Text(QString::number(schuelerNr))};
        const std::array schuelerwerteHinten{
            tafel.Text(schueler->Klasse()), tafel.Text(aQuelle.GebDatText(*schueler)),
            tafel.Text(schueler->Vorname()), tafel.Text(schueler->Name())};
        const TWertNr nameVorname = tafel.Text(schueler->NameVorname());
        mittel.Neu();
        for (const auto &fach : schueler->Faecher()) {
            const TNote *kurs =
                aQuelle.KursSuchen(fach->Krz(), fach->KursartAllg(), schueler->IdNr());
            // Choices without a course found, or with a course out of scope, add no line and leave
            // the mean untouched.
            if (!kurs || !aQuelle.Umfang().Kurs(*kurs))
                continue;
            const int kursNr = aQuelle.KursNr(*kurs);
            // Course numbers start at 1. A course's three values are filled at the first pupil who
            // shows it.
            auto &kurswert = kurswerte[size_t(kursNr - 1)];
            if (kurswert[0] == TDruckpuffer::Leer)
                kurswert = {tafel.Text(QString::number(kursNr)), tafel.Text(kurs->LehrerKrz),
                            tafel.Text(aQuelle.Lehrkraft(*kurs))};
            // The grade comes from the choice itself, whereas the course view reads it through
            // Notentext of the participant's grade number.
            const TWerttafel::TNotenwerte note = tafel.Note(fach->Note());
            werte.assign({nameVorname, tafel.Text(fach->Krz()), tafel.Text(fach->KursartInd()),
                          note.Text, tafel.Stunden(fach->FehlStd()),
                          tafel.Stunden(fach->Unentsch()), bezeichnung, semester,
                          mittel.Weiter(note.Notenpunkte, tafel)});
            EinzelwerteAnhaengen(fach.get(), tafel, werte);
            werte.insert(werte.end(), lehrer.begin(), lehrer.end());
            werte.insert(werte.end(), {note.Punkte, schuelerwerte[0], schuelerwerte[1]});
            werte.insert(werte.end(), kurswert.begin(), kurswert.end());
            werte.insert(werte.end(), schuelerwerteHinten.begin(), schuelerwerteHinten.end());
            // Grouped by pupil number and ordered by subject code in column 1. A pupil's lines
            // therefore print by subject, not in the order of Faecher.
            aPuffer.Add(schuelerNr, FachSpalte, werte);
        }
    }
}
