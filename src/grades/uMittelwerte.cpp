/*
 * Averages grade indexes with halves rounded up, counting only the steps 0..15 so that the attest,
 * no entry and the special codes never pull a mean, and formats a section value for display.
 */
#include "uMittelwerte.h"

#include "uZensuren.h"

#include <cmath>

namespace {

bool IstStufe(int aIndex) {
    return aIndex >= 0 && aIndex < AttestIndex;
}

} // namespace

qint64 RoundHalfUp(double aValue) {
    return qint64(std::trunc(aValue + 0.5));
}

int Mittelwert2(int a, int b) {
    if (IstStufe(a) && IstStufe(b))
        return int(RoundHalfUp((a + b) / 2.0));
    if (IstStufe(a))
        return a;
    if (IstStufe(b))
        return b;
    return KeinEintragIndex;
}

int MittelwertN(const QList<int> &aValues) {
    int sum = 0;
    int count = 0;
    for (int value : aValues)
        if (IstStufe(value)) {
            sum += value;
            ++count;
        }
    // {10, 11, 16, 17} counts only 10 and 11: 21 / 2 = 10.5, so 11.
    return count == 0 ? KeinEintragIndex : int(RoundHalfUp(double(sum) / count));
}

int VorschlagAusTeilnoten(const TTeilnoten &aNoten, bool aEinzelwerte) {
    if (aEinzelwerte)
        return MittelwertN({aNoten.S1, aNoten.S2, aNoten.K1, aNoten.K2});
    return Mittelwert2(aNoten.SG, aNoten.KG);
}

QString FormatSemester(int aSemester, int aAbschnitte) {
    const int jahr = aSemester / 10;
    return QStringLiteral("%1/%2, %3. %4")
        .arg(jahr, 4, 10, QChar(u'0'))
        .arg((jahr + 1) % 100, 2, 10, QChar(u'0'))
        .arg(aSemester % 10)
        .arg(aAbschnitte == 4 ? QStringLiteral("Quartal") : QStringLiteral("Halbjahr"));
}
