/*
 * Collects every text item whose text contains the search string in any letter case, across all
 * pages, and keeps one hit current; next and previous wrap round. Hits run page by page, and
 * within a page top to bottom, then left to right.
 */
#include "uVorschauSuche.h"

#include <algorithm>

namespace {

// Text items of a page in reading order, as the page model lists its texts.
QList<int> Lesefolge(const TModellSeite &aSeite) {
    // Only text items take part. The stable sort keeps model order for items at the same top and
    // left.
    QList<int> folge;
    for (int i = 0; i < aSeite.Elemente.size(); ++i)
        if (aSeite.Elemente.at(i).IstText())
            folge.append(i);
    std::stable_sort(folge.begin(), folge.end(), [&](int a, int b) {
        const QRectF &ra = aSeite.Elemente.at(a).Rect;
        const QRectF &rb = aSeite.Elemente.at(b).Rect;
        if (ra.top() != rb.top())
            return ra.top() < rb.top();
        return ra.left() < rb.left();
    });
    return folge;
}

} // namespace

void TVorschauSuche::Suchen(const TSeitenfolge &aSeiten, const QString &aText, int aAbSeite) {
    FText = aText;
    FTreffer.clear();
    // Each call starts over, so an empty text leaves no hits and Aktuell at -1.
    FAktuell = -1;
    if (aText.isEmpty())
        return;
    for (int s = 0; s < aSeiten.Anzahl(); ++s) {
        const TModellSeite seite = aSeiten.Seite(s);
        for (int e : Lesefolge(seite))
            if (seite.Elemente.at(e).Text.contains(aText, Qt::CaseInsensitive))
                FTreffer.append({s, e});
    }
    // For example, hits on pages 0, 2 and 5 with aAbSeite 3 make index 2 current. If every hit
    // lies before aAbSeite, the first hit becomes current.
    for (int i = 0; i < FTreffer.size() && FAktuell < 0; ++i)
        if (FTreffer.at(i).Seite >= aAbSeite)
            FAktuell = i;
    if (FAktuell < 0 && !FTreffer.isEmpty())
        FAktuell = 0;
}

void TVorschauSuche::Naechster() {
    if (!FTreffer.isEmpty())
        FAktuell = (FAktuell + 1) % int(FTreffer.size());
}

void TVorschauSuche::Voriger() {
    if (!FTreffer.isEmpty())
        FAktuell = (FAktuell + int(FTreffer.size()) - 1) % int(FTreffer.size());
}
