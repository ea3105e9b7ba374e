#pragma once

#include <QString>
#include <QStringList>

// Grade scales. A grade index names a grade independently of the scale: 0..15 are the
// point values (15 = "1+"), 16 is the attest, 17 "no entry", 18 and up special codes.
// The unit holds the grade item list and the index maps of the current scale; it is
// built for notes at start-up. None of these functions fails.

inline constexpr int KeinEintragIndex = 17;
inline constexpr int AttestIndex = 16;

void NotenlisteAufbauen(bool aPunkte, bool aErweitert);

// The grade item list: code followed by its description ("2+=gut +").
const QStringList &Notenliste();
// True while grades are shown and entered as points.
bool PunkteModus();

QString IndexZuKuerzel(int aIndex);
int KuerzelZuIndex(const QString &aKuerzel);
bool IstGueltigesKuerzel(const QString &aKuerzel);
// Why aText is no code of the current scale, with the codes that are:
// "„3-“ ist im Punktemodus keine Note. Punkte 0 bis 15, AT, E1, E2, E3 oder leer."
QString UnbekanntesKuerzelMeldung(const QString &aText);
QString NoteZuPunkte(const QString &aText);
QString PunkteZuNote(const QString &aText);
QString SpeicherZuAnzeige(const QString &aNote);
QString AnzeigeZuSpeicher(const QString &aText);
// A grade below 5 points ("4-" to "6"); the attest, no entry and the special codes never are.
bool IstDefizitIndex(int aIndex);
// The points of a stored final grade, 0 ("6") to 15 ("1+"); -1 for anything that is no such
// grade (empty, the attest, participation codes, unknown text). Means count only these.
int Notenpunkte(const QString &aNote);
// The warning rule for a stored final grade: a deficit by its points; anything that is no
// grade (attest, participation codes, unknown text) is none.
bool IstDefizit(const QString &aNote);
