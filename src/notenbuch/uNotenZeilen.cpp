#include "uNotenZeilen.h"

#include "uFachwert.h"
#include "uFaecher.h"
#include "uVorschlag.h"
#include "uZensuren.h"

using namespace Qt::StringLiterals;

int TeilnotenIndex(const TFach &aFach, int aSpalte, bool aEinzelwerte) {
    switch (aSpalte) {
    case spK1:
    case spK2:
    case spKG:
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

QString SpaltenKopf(int aSpalte) {
    if (aSpalte == spNote)
        return PunkteModus() ? u"Punkte"_s : u"Note"_s;
    return SpaltenName(aSpalte);
}

QStringList ZeilenTexte(const TNotenZeilen &aZeilen, int aRow, bool aEinzelwerte) {
    QStringList texte(SpaltenAnzahl);
    texte[spName] = aZeilen.Bezeichnung(aRow);
    const TFach *fach = aZeilen.Fach(aRow);
    if (!fach)
        return texte;
    for (int spalte = spKursart; spalte < spMahnung; ++spalte) {
        const QString text = ZellenWert(*fach, spalte, aEinzelwerte).toString();
        texte[spalte] = text.trimmed().isEmpty() ? QString() : text;
    }
    texte[spMahnung] = fach->Mahnung() ? u"X"_s : QString();
    return texte;
}
