/*
 * Derives the proposed final grade from the partial grades and applies it. Vorschlagsnote copies
 * the six partial indices into TTeilnoten and leaves the mean to VorschlagAusTeilnoten.
 * VorschlagUebernehmen writes the proposal into a TFachwerte in note form, with the warning
 * following it. UebernahmeBilanz runs that on copies to count what a take-over would change,
 * without touching the book.
 */
#include "uVorschlag.h"

#include "uFachwerte.h"
#include "uMittelwerte.h"
#include "uZensuren.h"

using namespace Qt::StringLiterals;

namespace {

// "1 Zeugnisnote wird geändert", "2 Zeugnisnoten werden geändert"
QString Anzahl(int aAnzahl, const QString &aEins, const QString &aMehrere) {
    return QString::number(aAnzahl) + u' ' + (aAnzahl == 1 ? aEins : aMehrere);
}

} // namespace

int Vorschlagsnote(const TNotenArrayNeu &aSchr, const TNotenArrayNeu &aMdl, bool aEinzelwerte) {
    TTeilnoten noten;
    // Slots 0, 1 and 2 of each array are the first, second and overall grade.
    noten.K1 = aSchr[0].Note;
    noten.K2 = aSchr[1].Note;
    noten.KG = aSchr[2].Note;
    noten.S1 = aMdl[0].Note;
    noten.S2 = aMdl[1].Note;
    noten.SG = aMdl[2].Note;
    return VorschlagAusTeilnoten(noten, aEinzelwerte);
}

int Vorschlagsnote(const TFach *aFach, bool aEinzelwerte) {
    // A missing course choice gives KeinEintragIndex, the same as a choice without a proposal.
    return aFach ? Vorschlagsnote(aFach->Schr(), aFach->Mdl(), aEinzelwerte) : KeinEintragIndex;
}

int AbweichenderVorschlag(const TFach &aFach, bool aEinzelwerte) {
    const int vorschlag = Vorschlagsnote(&aFach, aEinzelwerte);
    // A blank final grade, no proposal or equal points each give -1; otherwise the proposal is
    // returned.
    if (aFach.Note().trimmed().isEmpty() || vorschlag == KeinEintragIndex ||
        Notenpunkte(aFach.Note()) == vorschlag)
        return -1;
    return vorschlag;
}

bool VorschlagUebernehmen(TFachwerte &aWerte, bool aEinzelwerte, TUebernahme aArt) {
    const int vorschlag = Vorschlagsnote(aWerte.Schr, aWerte.Mdl, aEinzelwerte);
    if (vorschlag == KeinEintragIndex)
        return false;
    QString note = IndexZuKuerzel(vorschlag);
    // The final grade is always kept as a note, whatever scale is shown.
    if (PunkteModus())
        note = PunkteZuNote(note);
    const QString bisher = aWerte.Note.trimmed();
    // A warning the teacher set stays with the grade it was set for.
    if (note.trimmed() == bisher || (aArt == TUebernahme::NurLeere && !bisher.isEmpty()))
        return false;
    // The warning is recomputed from the new grade, so a changed grade replaces a hand-set
    // warning.
    aWerte.Note = note;
    aWerte.Mahnung = IstDefizit(note);
    return true;
}

TUebernahmeBilanz UebernahmeBilanz(const QList<TFach *> &aFaecher, bool aEinzelwerte,
                                   TUebernahme aArt) {
    TUebernahmeBilanz bilanz;
    for (const TFach *fach : aFaecher) {
        // Takes over on a copy, so the course choice itself stays untouched.
        TFachwerte werte = TFachwerte::Von(*fach);
        const bool mahnung = werte.Mahnung;
        if (!VorschlagUebernehmen(werte, aEinzelwerte, aArt)) {
            ++bilanz.Bleiben;
            // A warning kept beside a grade that is no deficit was set by hand, and it stays with
            // the unchanged choice.
            bilanz.HandMahnungenBleiben += mahnung && !IstDefizit(werte.Note);
            continue;
        }
        ++bilanz.Geaendert;
        // Example: a grade that becomes a deficit where there was no warning counts as one warning
        // set.
        bilanz.MahnungenGesetzt += !mahnung && werte.Mahnung;
        bilanz.MahnungenEntfernt += mahnung && !werte.Mahnung;
    }
    return bilanz;
}

QString TUebernahmeBilanz::Text() const {
    QString text =
        Anzahl(Geaendert, u"Zeugnisnote wird geändert"_s, u"Zeugnisnoten werden geändert"_s) +
        u", "_s + Anzahl(Bleiben, u"bleibt"_s, u"bleiben"_s);
    QStringList mahnungen;
    if (MahnungenGesetzt > 0)
        mahnungen << Anzahl(MahnungenGesetzt, u"Mahnung wird gesetzt"_s,
                            u"Mahnungen werden gesetzt"_s);
    if (MahnungenEntfernt > 0)
        mahnungen << Anzahl(MahnungenEntfernt, u"Mahnung wird entfernt"_s,
                            u"Mahnungen werden entfernt"_s);
    if (HandMahnungenBleiben > 0)
        mahnungen << Anzahl(HandMahnungenBleiben, u"von Hand gesetzte Mahnung bleibt"_s,
                            u"von Hand gesetzte Mahnungen bleiben"_s);
    // The warning part is added after a semicolon only when there is something to report.
    return mahnungen.isEmpty() ? text : text + u"; "_s + mahnungen.join(u", "_s);
}
