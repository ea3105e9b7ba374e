#include "uFachwert.h"

#include "uFachwerte.h"
#include "uMittelwerte.h"
#include "uZensuren.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int MaxStunden = 255;

QString FormatFehler(const QString &aText) {
    return u"Unzulässiges Zahlenformat: \"%1\"!"_s.arg(aText);
}

const QString ZuVieleUnentschuldigte =
    u"Es kann nicht mehr unentschuldigte Stunden als Fehlstunden geben!"_s;

// A typed count of 0..255, or the message for anything else.
TStundenPruefung Stunden(const QString &aText) {
    bool ok = false;
    const int n = aText.trimmed().toInt(&ok, 10);
    if (!ok || n < 0 || n > MaxStunden)
        return {-1, FormatFehler(aText)};
    return {n, {}};
}

// The code of a pick-list entry ("12=gut +") or a typed code. Blanks become the code " " of
// "no entry": KuerzelZuIndex("") would be 0 points, a typed blank must clear the cell.
QString Kuerzel(const QString &aText) {
    const qsizetype gleich = aText.indexOf(u'=');
    const QString code = gleich < 0 ? aText : aText.left(gleich);
    return code.trimmed().isEmpty() ? u" "_s : code;
}

// A partial grade; the overall grade of its kind follows a first or second grade.
void TeilnoteSetzen(TNotenArrayNeu &aNoten, int aElement, quint8 aIndex) {
    if (aNoten[std::size_t(aElement)].Note == aIndex)
        return;
    aNoten[std::size_t(aElement)].Note = aIndex;
    if (aElement < 2)
        aNoten[2].Note = quint8(Mittelwert2(aNoten[0].Note, aNoten[1].Note));
}

QString NoteSetzen(TFachwerte &aWerte, int aSpalte, const QString &aText) {
    const QString code = Kuerzel(aText);
    if (!IstGueltigesKuerzel(code))
        return UnbekanntesKuerzelMeldung(code);
    const auto index = quint8(KuerzelZuIndex(code));
    if (aSpalte >= spK1 && aSpalte <= spKG) {
        TeilnoteSetzen(aWerte.Schr, aSpalte - spK1, index);
    } else if (aSpalte >= spS1 && aSpalte <= spSG) {
        TeilnoteSetzen(aWerte.Mdl, aSpalte - spS1, index);
    } else {
        const QString note = AnzeigeZuSpeicher(code);
        // An empty final grade and the blank of "no entry" are the same to the teacher.
        if (note.trimmed() == aWerte.Note.trimmed())
            return {};
        aWerte.Note = note;
        aWerte.Mahnung = IstDefizit(note);
    }
    return {};
}

// One part of a period's hours; its total follows unless that would exceed 255.
QString TeilSetzen(TFehlStdArrayNeu &aTeile, TFehlStunde &aSumme, int aTeil,
                   const TStundenPruefung &aPruefung, const QString &aText) {
    auto &teil = aTeile[std::size_t(aTeil)].FValue;
    if (!aPruefung.Meldung.isEmpty() || aPruefung.Wert == teil)
        return aPruefung.Meldung;
    const int andere = aTeile[std::size_t(1 - aTeil)].FValue;
    if (aPruefung.Wert + andere > MaxStunden)
        return FormatFehler(aText);
    teil = quint8(aPruefung.Wert);
    aSumme.FValue = quint8(aPruefung.Wert + andere);
    return {};
}

QString SummeSetzen(TFehlStunde &aSumme, const TStundenPruefung &aPruefung) {
    if (aPruefung.Meldung.isEmpty())
        aSumme.FValue = quint8(aPruefung.Wert);
    return aPruefung.Meldung;
}

// A typed count against its bound: the count, or the old one with the message. A count
// equal to the stored one needs no check: it changes nothing.
template <typename F> TStundenPruefung Pruefen(const QString &aText, int aAlterWert, F aImRahmen) {
    const TStundenPruefung n = Stunden(aText);
    if (!n.Meldung.isEmpty())
        return {aAlterWert, n.Meldung};
    if (n.Wert != aAlterWert && !aImRahmen(n.Wert))
        return {aAlterWert, ZuVieleUnentschuldigte};
    return n;
}

} // namespace

QString SpaltenName(int aSpalte) {
    static const QStringList namen{u"Name"_s,  u"Kursart"_s, u"K1"_s,    u"K2"_s,     u"KG"_s,
                                   u"S1"_s,    u"S2"_s,      u"SG"_s,    u"V"_s,      u"Note"_s,
                                   u"Fehl1"_s, u"Fehl2"_s,   u"Fehl"_s,  u"uFehl1"_s, u"uFehl2"_s,
                                   u"uFehl"_s, u"Mahnung"_s, u"Klasse"_s};
    return namen.value(aSpalte);
}

TStundenPruefung FehlstundenPruefen(const QString &aText, int aUntergrenze, int aAlterWert) {
    return Pruefen(aText, aAlterWert, [&](int n) { return n >= aUntergrenze; });
}

TStundenPruefung UnentschuldigtPruefen(const QString &aText, int aObergrenze, int aAlterWert) {
    return Pruefen(aText, aAlterWert, [&](int n) { return n <= aObergrenze; });
}

QString FachwertSetzen(TFachwerte &aWerte, int aSpalte, const QVariant &aWert) {
    const QString text = aWert.toString();
    auto &fehl = aWerte.Fehl;
    auto &ufehl = aWerte.uFehl;
    switch (aSpalte) {
    case spK1:
    case spK2:
    case spKG:
    case spS1:
    case spS2:
    case spSG:
    case spNote:
        return NoteSetzen(aWerte, aSpalte, text);
    case spFehl1:
    case spFehl2: {
        const int t = aSpalte - spFehl1;
        return TeilSetzen(
            fehl, aWerte.FehlStd, t,
            FehlstundenPruefen(text, ufehl[std::size_t(t)].FValue, fehl[std::size_t(t)].FValue),
            text);
    }
    case spFehl:
        return SummeSetzen(aWerte.FehlStd,
                           FehlstundenPruefen(text, aWerte.Unentsch.FValue, aWerte.FehlStd.FValue));
    case spuFehl1:
    case spuFehl2: {
        const int t = aSpalte - spuFehl1;
        return TeilSetzen(
            ufehl, aWerte.Unentsch, t,
            UnentschuldigtPruefen(text, fehl[std::size_t(t)].FValue, ufehl[std::size_t(t)].FValue),
            text);
    }
    case spuFehl:
        return SummeSetzen(aWerte.Unentsch, UnentschuldigtPruefen(text, aWerte.FehlStd.FValue,
                                                                  aWerte.Unentsch.FValue));
    case spMahnung:
        // A bool, or a check state from the grid's check box (Unchecked is 0).
        aWerte.Mahnung = aWert.toBool();
        return {};
    default:
        return {};
    }
}
