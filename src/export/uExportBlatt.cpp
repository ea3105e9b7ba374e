/*
 * Turns course and pupil grids into TExportBlatt tables: a block of label-and-value lines, the
 * column headers, and one row per grid row with the texts the grid shows. Each column also gets a
 * kind, which tells the writers which values may become numbers. KursBlaetter walks the book's
 * courses; KursBlatt and SchuelerBlatt fill the block and both go through Blatt. Zahlenwert is the
 * single rule by which a shown text counts as a number.
 */
#include "uExportBlatt.h"

#include "uFachwert.h"
#include "uMittelwerte.h"
#include "uNoten.h"
#include "uZensuren.h"

using namespace Qt::StringLiterals;

namespace {

// The teacher of the file, unless the course names another one by abbreviation.
QString Lehrkraft(const TNotenHeader &aHeader, const TNote &aKurs) {
    // A course whose abbreviation differs from the file's teacher names only that abbreviation. An
    // empty abbreviation, or the file's own, falls through to the full name.
    if (!aKurs.LehrerKrz.isEmpty() && aKurs.LehrerKrz != aHeader.LehrerKuerzel())
        return aKurs.LehrerKrz;
    // Blank parts are left out, so a missing first name leaves no double space.
    QStringList name;
    for (const QString &teil :
         {aHeader.LehrerAmtsBez(), aHeader.LehrerVorname(), aHeader.LehrerName()})
        if (!teil.trimmed().isEmpty())
            name.append(teil.trimmed());
    return u"%1 (%2)"_s.arg(name.join(u' '), aHeader.LehrerKuerzel());
}

// Counts of hours are numbers to add up; grades are, on the points scale.
TSpaltenArt SpaltenArt(int aSpalte) {
    // Every column from spFehl1 to spuFehl counts as a count of hours.
    if (aSpalte >= spFehl1 && aSpalte <= spuFehl)
        return TSpaltenArt::Anzahl;
    // Grade columns spK1 to spNote are numbers only in points mode; on another scale they stay
    // text.
    if (aSpalte >= spK1 && aSpalte <= spNote && PunkteModus())
        return TSpaltenArt::Punkte;
    return TSpaltenArt::Text;
}

} // namespace

QList<QStringList> TExportBlatt::Tabelle() const {
    // The {} is the empty line between block and headers, which is why SpaltenZeile is Kopf.size()
    // + 1.
    return Kopf + QList<QStringList>{{}, Spalten} + Zeilen;
}

std::optional<int> Zahlenwert(TSpaltenArt aArt, const QString &aText) {
    if (aArt == TSpaltenArt::Text)
        return std::nullopt;
    bool ok = false;
    // A value must print back as it was read: "16" in a points column is refused by the bound,
    // "-2" by the sign check.
    const int zahl = aText.toInt(&ok, 10);
    // Only the form a number is written in: "06" or "+3" are no grade the scale knows.
    if (!ok || zahl < 0 || aText != QString::number(zahl) ||
        (aArt == TSpaltenArt::Punkte && zahl > 15))
        return std::nullopt;
    return zahl;
}

namespace {

// A sheet of the rows of a grid, every value as the grid shows it; aErsteSpalte names what
// each row is (the pupil, or the subject).
TExportBlatt Blatt(const QString &aName, const QList<QStringList> &aKopf,
                   const QString &aErsteSpalte, const TNotenZeilen &aZeilen, bool aEinzelwerte) {
    TExportBlatt blatt;
    blatt.Name = aName;
    blatt.Kopf = aKopf;
    // One header and one kind per grid column, so Arten is as long as Spalten; the name column's
    // header becomes aErsteSpalte.
    for (int spalte = 0; spalte < SpaltenAnzahl; ++spalte) {
        blatt.Spalten.append(spalte == spName ? aErsteSpalte : SpaltenKopf(spalte));
        blatt.Arten.append(SpaltenArt(spalte));
    }
    for (int row = 0; row < aZeilen.Anzahl(); ++row)
        blatt.Zeilen.append(ZeilenTexte(aZeilen, row, aEinzelwerte));
    return blatt;
}

} // namespace

TExportBlatt KursBlatt(const TNotenHeader &aHeader, const TNote &aKurs, const TNotenZeilen &aZeilen,
                       bool aEinzelwerte) {
    // The course label names the sheet and appears again in the block.
    return Blatt(aKurs.Label(),
                 {{u"Schuljahr"_s, FormatSemester(aHeader.Semester(), aHeader.AnzahlAbschnitte())},
                  {u"Jahrgang/Klasse"_s, aKurs.Gruppe},
                  {u"Kurs"_s, aKurs.Label()},
                  {u"Lehrkraft"_s, Lehrkraft(aHeader, aKurs)}},
                 SpaltenKopf(spName), aZeilen, aEinzelwerte);
}

TExportBlatt SchuelerBlatt(const TNotenHeader &aHeader, const TSchueler &aSchueler,
                           const TNotenZeilen &aZeilen, bool aEinzelwerte) {
    // Each row of a pupil's grid is a subject, hence "Fach" as the first header.
    return Blatt(aSchueler.NameVorname(),
                 {{u"Schuljahr"_s, FormatSemester(aHeader.Semester(), aHeader.AnzahlAbschnitte())},
                  {u"Schüler(in)"_s, aSchueler.NameVorname()},
                  {u"Klasse"_s, aSchueler.Klasse()},
                  {u"Jahrgang"_s, aSchueler.Jahrgang()}},
                 u"Fach"_s, aZeilen, aEinzelwerte);
}

QList<TExportBlatt> KursBlaetter(const TNotenHeader &aHeader, const TSortedNotenListe &aNoten,
                                 const QHash<qint32, TSchueler *> &aNachId,
                                 const TSchuelerComparer &aComparer, bool aEinzelwerte,
                                 const QString &aNurKurs) {
    QList<TExportBlatt> blaetter;
    for (const auto &kurs : aNoten) {
        // An empty aNurKurs exports every course; otherwise the labels must match exactly, and
        // every course with that label is kept.
        if (!aNurKurs.isEmpty() && kurs->Label() != aNurKurs)
            continue;
        // The course's pupils, in aComparer's order, go with the course's note into the rows.
        QList<TSchueler *> schueler = KursSchueler(*kurs, aNachId, aComparer);
        TNote *note = kurs.get();
        blaetter.append(KursBlatt(aHeader, *kurs, TKursZeilen(schueler, note), aEinzelwerte));
    }
    return blaetter;
}
