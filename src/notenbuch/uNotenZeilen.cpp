/*
 * Maps a grade grid's columns onto a course choice's values. TeilnotenIndex picks the partial
 * grade or proposal a column stands for, and ZellenWert turns that, or the other fields, into what
 * the cell shows. ZeilenTexte joins a whole row into texts for handing it on. SpaltenKopf and
 * SpaltenHinweis give a header and its tip, and the final grade's follows the points mode.
 */
#include "uNotenZeilen.h"

#include "uFachwert.h"
#include "uFaecher.h"
#include "uSchueler.h"
#include "uVorschlag.h"
#include "uZensuren.h"

using namespace Qt::StringLiterals;

int TeilnotenIndex(const TFach &aFach, int aSpalte, bool aEinzelwerte) {
    switch (aSpalte) {
    case spK1:
    case spK2:
    case spKG:
        // The offset from spK1 is the slot in Schr(): spK1 gives 0 and spKG gives 2. The switch
        // relies on the three columns being consecutive, as it does for the spS and absence
        // columns below.
        return aFach.Schr()[std::size_t(aSpalte - spK1)].Note;
    case spS1:
    case spS2:
    case spSG:
        return aFach.Mdl()[std::size_t(aSpalte - spS1)].Note;
    case spV:
        return Vorschlagsnote(&aFach, aEinzelwerte);
    default:
        return -1;
    }
}

QVariant ZellenWert(const TFach &aFach, int aSpalte, bool aEinzelwerte) {
    // A grade column whose index is negative falls through as well, reaches the default below and
    // shows nothing.
    if (const int index = TeilnotenIndex(aFach, aSpalte, aEinzelwerte); index >= 0)
        return IndexZuKuerzel(index);
    switch (aSpalte) {
    case spKursart:
        return aFach.KursartInd();
    case spNote:
        return SpeicherZuAnzeige(aFach.Note());
    case spFehl1:
    case spFehl2:
        return int(aFach.Fehl()[std::size_t(aSpalte - spFehl1)].FValue);
    case spFehl:
        return int(aFach.FehlStd().FValue);
    case spuFehl1:
    case spuFehl2:
        return int(aFach.uFehl()[std::size_t(aSpalte - spuFehl1)].FValue);
    case spuFehl:
        return int(aFach.Unentsch().FValue);
    default:
        return {};
    }
}

QString KlassenText(const TSchueler &aSchueler) {
    // A class of blanks only counts as none, so the year group is shown.
    return aSchueler.Klasse().trimmed().isEmpty() ? aSchueler.Jahrgang() : aSchueler.Klasse();
}

QString SpaltenKopf(int aSpalte) {
    if (aSpalte == spNote)
        return PunkteModus() ? u"Punkte"_s : u"Note"_s;
    return SpaltenName(aSpalte);
}

QString SpaltenHinweis(int aSpalte, bool aEinzelwerte) {
    switch (aSpalte) {
    case spV:
        // The method's name as the options show it.
        return aEinzelwerte ? u"Vorschlagsnote: Mittel aus K1, K2, S1 und S2 (Methode 2, "
                              "Mittelwert der Einzelnoten)"_s
                            : u"Vorschlagsnote: Mittel aus KG und SG (Methode 1, Mittelwert der "
                              "Gesamtnoten)"_s;
    case spNote:
        return PunkteModus() ? u"Zeugnisnote in Punkten"_s : u"Zeugnisnote"_s;
    default:
        break;
    }
    // Indexed by column number, so the order must follow TNotenSpalte. Empty entries are columns
    // answered by the switch above or having no tip, and value() gives an empty text past the end.
    static const QStringList hinweise{
        QString(),
        u"Kursart"_s,
        u"Klausur 1"_s,
        u"Klausur 2"_s,
        u"Klausuren gesamt"_s,
        u"Sonstige Mitarbeit 1"_s,
        u"Sonstige Mitarbeit 2"_s,
        u"Sonstige Mitarbeit gesamt"_s,
        QString(),
        QString(),
        u"Fehlstunden, Teil 1"_s,
        u"Fehlstunden, Teil 2"_s,
        u"Fehlstunden gesamt"_s,
        u"Unentschuldigte Fehlstunden, Teil 1"_s,
        u"Unentschuldigte Fehlstunden, Teil 2"_s,
        u"Unentschuldigte Fehlstunden gesamt"_s,
        u"Mahnung, gesetzt mit einer Zeugnisnote unter 5 Punkten (4- bis 6)"_s,
        u"Klasse laut Notendatei, ohne Klasse der Jahrgang"_s};
    return hinweise.value(aSpalte);
}

QStringList ZeilenTexte(const TNotenZeilen &aZeilen, int aRow, bool aEinzelwerte) {
    QStringList texte(SpaltenAnzahl);
    texte[spName] = aZeilen.Bezeichnung(aRow);
    const TFach *fach = aZeilen.Fach(aRow);
    if (!fach)
        return texte;
    // Stops before spMahnung, because ZellenWert gives nothing for the warning, so it gets its own
    // text below.
    for (int spalte = spKursart; spalte < spMahnung; ++spalte) {
        const QString text = ZellenWert(*fach, spalte, aEinzelwerte).toString();
        // A text of blanks only becomes empty, so "no entry" is handed on as an empty text.
        texte[spalte] = text.trimmed().isEmpty() ? QString() : text;
    }
    texte[spMahnung] = fach->Mahnung() ? u"X"_s : QString();
    return texte;
}
