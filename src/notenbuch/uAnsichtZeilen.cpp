/*
 * Builds the rows of the course grid and the names shown in the pupil tree.
 */
#include "uAnsichtZeilen.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QList<TSchueler *> KursSchueler(const TNote &aKurs, const QHash<qint32, TSchueler *> &aNachId,
                                const TSchuelerComparer &aComparer) {
    QList<TSchueler *> schueler;
    // A member whose IdNr matches no pupil in aNachId is left out, because value() gives a null
    // pointer for it.
    for (const auto &item : aKurs)
        if (TSchueler *s = aNachId.value(item->IdNr))
            schueler.append(s);
    std::stable_sort(
        schueler.begin(), schueler.end(),
        [&aComparer](const TSchueler *a, const TSchueler *b) { return aComparer(a, b) < 0; });
    return schueler;
}

QStringList BaumNamen(const TSchuelerListe &aSchueler) {
    const auto name = [](const TSchueler &s) { return s.NameVorname().toCaseFolded(); };
    const auto nameUndKlasse = [&](const TSchueler &s) {
        return name(s) + u'\n' + KlassenText(s).trimmed().toCaseFolded();
    };
    QHash<QString, int> namen, klassen;
    for (const auto &s : aSchueler) {
        ++namen[name(*s)];
        ++klassen[nameUndKlasse(*s)];
    }
    QStringList texte;
    texte.reserve(aSchueler.Count());
    for (const auto &s : aSchueler) {
        QString text = s->NameVorname();
        // Example: two "Meier, Anna" in 5a and 6b get "(5a)" and "(6b)"; if both are in 5a, or a
        // class is empty, the birth date is added instead, and nothing is added if that is empty
        // too.
        if (namen.value(name(*s)) > 1) {
            const QString klasse = KlassenText(*s).trimmed();
            const QString zusatz = !klasse.isEmpty() && klassen.value(nameUndKlasse(*s)) == 1
                                       ? klasse
                                       : s->GebDatText();
            if (!zusatz.isEmpty())
                text += u" (%1)"_s.arg(zusatz);
        }
        texte.append(text);
    }
    return texte;
}
