#pragma once

#include "uUmbruch.h"

#include <QList>
#include <QString>

// A search hit: a text item of a page of a report.
struct TTreffer {
    int Seite = 0;
    int Element = 0; // index into the page's Elemente
    bool operator==(const TTreffer &) const = default;
};

// Text search over a report's pages: hits page by page in reading order, one of them current;
// next and previous go round.
class TVorschauSuche {
public:
    // Any case; the current hit is the first on or after page aAbSeite. An empty text
    // finds nothing.
    void Suchen(const TSeitenfolge &aSeiten, const QString &aText, int aAbSeite);
    void Naechster();
    void Voriger();

    QString Text() const { return FText; }
    const QList<TTreffer> &Treffer() const { return FTreffer; }
    int Aktuell() const { return FAktuell; } // -1 without hits

private:
    QString FText;
    QList<TTreffer> FTreffer;
    int FAktuell = -1;
};
