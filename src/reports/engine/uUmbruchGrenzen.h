#pragma once

#include "uVorlage.h"

// How much a template may ask of pagination. Past these it is refused with a message that
// names what was too much, instead of keeping the teacher waiting for minutes.
namespace UmbruchGrenzen {
// Pages of one report; the Kursliste of a school of 10,000 pupils has about 3,500.
inline constexpr int MeisteSeiten = 100000;
// Texts that grow, per band: each is measured anew for every record the band prints.
inline constexpr int MeisteWachsendeTexte = 100;
inline constexpr double Toleranz = 1e-6; // mm; sums of band heights are not exact
} // namespace UmbruchGrenzen

// Checks a template before any record is read: every band fits between the page header
// and the page footer, and so do the group headers printed again on each page together
// with a detail band; no band has too many growing texts. Returns that room in mm: no
// band may grow taller either.
double VorlagePruefen(const TVorlage &aVorlage);

// aBand, grown to aHoehe by the text aText at record aRecord (from 0; -1 without one),
// must still fit into aPlatz: a taller band could only run off the paper.
void GewachsenPruefen(const TBand &aBand, const QString &aText, int aRecord, double aHoehe,
                      double aPlatz);

// The report has reached aSeiten pages; more than MeisteSeiten are refused.
void SeitenzahlPruefen(int aSeiten);
