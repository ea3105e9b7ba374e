#include "uAnsichtZeilen.h"

#include <algorithm>

QList<TSchueler *> KursSchueler(const TNote &aKurs, const QHash<qint32, TSchueler *> &aNachId,
                                const TSchuelerComparer &aComparer) {
    QList<TSchueler *> schueler;
    for (const auto &item : aKurs)
        if (TSchueler *s = aNachId.value(item->IdNr))
            schueler.append(s);
    std::stable_sort(
        schueler.begin(), schueler.end(),
        [&aComparer](const TSchueler *a, const TSchueler *b) { return aComparer(a, b) < 0; });
    return schueler;
}
