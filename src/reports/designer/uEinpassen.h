#pragma once

#include "uBandStelle.h"

#include <QRectF>

// What the designer shows an item as: its text, an aggregate's as "Anzahl()" or
// "Mittelwert(Note)".
QString Entwurfstext(const TElement &aElement);
// The item's box in its band as the canvas shows it, as written (a line may run left or
// up): a text fitted to itself measured as print measures it.
QRectF Entwurfskasten(const TElement &aElement);

// Where new items go: moved up (and left, at the right margin) as one until they lie inside
// the band and the page's margins, never above or left of the band's corner; a band lower
// than them grows to hold them. Every tool, dropped field and pasted item is placed so.
void Einpassen(TVorlage &aVorlage, const TBandStelle &aBand, QList<TElement> &aElemente);
void Einpassen(TVorlage &aVorlage, const TBandStelle &aBand, TElement &aElement);

// After any change: every item of a band that differs from aVorher is moved right or down
// to the band's corner, and the band grows to its lowest item. Bands the change left alone
// stay as they are, so an old template prints as before until its band is edited.
void ImBandHalten(TVorlage &aVorlage, const TVorlage &aVorher);

// The largest part of aVersatz by which the items can move without one of them leaving
// its band at the top or the left: the items stay together.
QPointF Versatz(const TVorlage &aVorlage, const QList<TElementStelle> &aElemente, QPointF aVersatz);
