/*
 * Lists a page's texts in reading order.
 */
#include "uSeitenModell.h"

#include <QStringList>
#include <algorithm>

QStringList TModellSeite::Texte() const {
    // Sorted on a copy, so the page keeps its painting order; stable_sort leaves items with the
    // same top and left in that order.
    QList<TSeitenElement> elemente = Elemente;
    std::stable_sort(elemente.begin(), elemente.end(),
                     [](const TSeitenElement &a, const TSeitenElement &b) {
                         if (a.Rect.top() != b.Rect.top())
                             return a.Rect.top() < b.Rect.top();
                         return a.Rect.left() < b.Rect.left();
                     });
    QStringList texte;
    for (const TSeitenElement &element : elemente)
        if (element.IstText())
            texte.append(element.Text);
    return texte;
}
