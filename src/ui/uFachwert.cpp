/*
 * Stores the text or value typed into a grade-grid cell in the matching field of a TFach.
 * FachwertSetzen dispatches by column. Grade columns go through NoteSetzen, which also updates the
 * average or the warning that depends on them. Hour columns go through the two checks, which show
 * a message and fall back to the old value on bad input. TeilSetzen keeps each period's part in
 * step with the total and refuses a sum above 255, the largest value the quint8 hour fields can
 * hold.
 */
#include "uFachwert.h"

#include "uDlgHelper.h"
#include "uFaecher.h"
#include "uMittelwerte.h"
#include "uNotenGridModel.h"
#include "uZensuren.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int MaxStunden = 255;

void FormatFehler(const QString &aText) {
    ShowErrorFmt(u"Unzulässiges Zahlenformat: \"%s\"!"_s, {aText});
}

void ZuVieleUnentschuldigte() {
    ShowError(u"Es kann nicht mehr unentschuldigte Stunden als Fehlstunden geben!"_s);
}

// The hours, or -1 after the message when the text is no count of 0..255.
int Stunden(const QString &aText) {
    bool ok = false;
    const int n = aText.trimmed().toInt(&ok, 10);
    // Texts such as "abc", "-3" or "300" all end here.
    if (!ok || n < 0 || n > MaxStunden) {
        FormatFehler(aText);
        return -1;
    }
    return n;
}

// The code of a pick-list entry ("12=gut +") or a typed code. Blanks become the code " " of
// "no entry": KuerzelZuIndex("") would be 0 points, a typed blank must clear the cell.
QString Kuerzel(const QString &aText) {
    const qsizetype gleich = aText.indexOf(u'=');
    const QString code = gleich < 0 ? aText : aText.left(gleich);
    // Example: "12=gut +" gives "12", while "  " or "=x" gives " ". A text without '=' is used
    // whole and untrimmed.
    return code.trimmed().isEmpty() ? u" "_s : code;
}

bool NoteSetzen(TFach &aFach, int aSpalte, const QString &aText) {
    const QString code = Kuerzel(aText);
    if (!IstGueltigesKuerzel(code))
        return false;
    const auto note = quint8(KuerzelZuIndex(code));
    auto &schr = aFach.Schr();
    auto &mdl = aFach.Mdl();
    switch (aSpalte) {
    case spK1:
    case spK2:
        // spK1 and spK2 map to slots 0 and 1, so the two columns must stay adjacent in the column
        // numbering.
        schr[std::size_t(aSpalte - spK1)].Note = note;
        // The third slot is the average of the two parts and is recomputed whenever either part
        // changes. A value typed into spKG overwrites it until a part is edited again.
        schr[2].Note = quint8(Mittelwert2(schr[0].Note, schr[1].Note));
        break;
    case spKG:
        schr[2].Note = note;
        break;
    case spS1:
    case spS2:
        mdl[std::size_t(aSpalte - spS1)].Note = note;
        mdl[2].Note = quint8(Mittelwert2(mdl[0].Note, mdl[1].Note));
        break;
    case spSG:
        mdl[2].Note = note;
        break;
    case spNote:
        aFach.setNote(AnzeigeZuSpeicher(code));
        // The warning is set to whether the new grade is a deficit, which overwrites a warning
        // that was set by hand.
        aFach.setMahnung(IstDefizit(aFach.Note()));
        break;
    default:
        return false;
    }
    return true;
}

// A part of a period's hours changed: the total follows unless it would exceed 255.
void TeilSetzen(TFehlStdArrayNeu &aTeile, TFehlStunde &aSumme, int aTeil, int aWert,
                const QString &aText) {
    // aTeil is 0 or 1, so 1 - aTeil picks the other period.
    const int andere = aTeile[std::size_t(1 - aTeil)].FValue;
    // Example: the other part holds 200 and 60 is typed. The sum of 260 exceeds 255, so a message
    // is shown and neither the part nor the total changes.
    if (aWert + andere > MaxStunden) {
        FormatFehler(aText);
        return;
    }
    aTeile[std::size_t(aTeil)].FValue = quint8(aWert);
    // The total is rebuilt from the two parts, which replaces any total that was typed directly.
    aSumme.FValue = quint8(aWert + andere);
}

} // namespace

int FehlstundenPruefen(const QString &aText, int aUntergrenze, int aAlterWert) {
    const int n = Stunden(aText);
    if (n < 0)
        return aAlterWert;
    // Example: with 5 unexcused hours, typing 3 absence hours is refused and the old value is
    // returned.
    if (n < aUntergrenze) {
        ZuVieleUnentschuldigte();
        return aAlterWert;
    }
    return n;
}

int UnentschuldigtPruefen(const QString &aText, int aObergrenze, int aAlterWert) {
    const int n = Stunden(aText);
    if (n < 0)
        return aAlterWert;
    if (n > aObergrenze) {
        ZuVieleUnentschuldigte();
        return aAlterWert;
    }
    return n;
}

bool FachwertSetzen(TFach &aFach, int aSpalte, const QVariant &aValue) {
    const QString text = aValue.toString();
    auto &fehl = aFach.Fehl();
    auto &ufehl = aFach.uFehl();
    switch (aSpalte) {
    case spK1:
    case spK2:
    case spKG:
    case spS1:
    case spS2:
    case spSG:
    case spNote:
        return NoteSetzen(aFach, aSpalte, text);
    case spFehl1:
    case spFehl2: {
        const int teil = aSpalte - spFehl1;
        const auto t = std::size_t(teil);
        TeilSetzen(fehl, aFach.FehlStd(), teil,
                   FehlstundenPruefen(text, ufehl[t].FValue, fehl[t].FValue), text);
        return true;
    }
    case spFehl:
        // A total typed here is not split into parts, so it can differ from the sum of the two
        // parts until a part is edited.
        aFach.FehlStd().FValue =
            quint8(FehlstundenPruefen(text, aFach.Unentsch().FValue, aFach.FehlStd().FValue));
        return true;
    case spuFehl1:
    case spuFehl2: {
        const int teil = aSpalte - spuFehl1;
        const auto t = std::size_t(teil);
        // An unexcused part is bounded by the absence hours of the same period.
        TeilSetzen(ufehl, aFach.Unentsch(), teil,
                   UnentschuldigtPruefen(text, fehl[t].FValue, ufehl[t].FValue), text);
        return true;
    }
    case spuFehl:
        aFach.Unentsch().FValue =
            quint8(UnentschuldigtPruefen(text, aFach.FehlStd().FValue, aFach.Unentsch().FValue));
        return true;
    case spMahnung:
        // A bool, or a check state from the grid's check box (Unchecked is 0).
        aFach.setMahnung(aValue.toBool());
        return true;
    default:
        // Unknown columns change nothing and report false.
        return false;
    }
}
