#include "uDruckpuffer.h"

#include "uRegional.h"

#include <algorithm>

bool TDruckpuffer::Add(const QStringList &aWerte) {
    const QString text = aWerte.join(u';');
    const TRegionalSettings &regional = Regional();
    const auto pos = std::lower_bound(FZeilen.begin(), FZeilen.end(), text,
                                      [&regional](const TZeile &aZeile, const QString &aText) {
                                          return regional.CompareText(aZeile.Text, aText) < 0;
                                      });
    if (pos != FZeilen.end() && regional.CompareText(pos->Text, text) == 0)
        return false;
    FZeilen.insert(pos, {text, aWerte});
    return true;
}

QString TDruckpuffer::Wert(int aIndex, int aSpalte) const {
    const QStringList &werte = FZeilen.at(aIndex).Werte;
    return aSpalte >= 0 && aSpalte < werte.size() ? werte.at(aSpalte) : QString();
}
