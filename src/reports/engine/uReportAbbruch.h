#pragma once

#include "uErrors.h"

#include <functional>

// How far a report has got: records measured, pages counted (the total not yet known) or
// pages made of all of them.
struct TReportStand {
    enum TArt { Datensaetze, Seitenzaehlung, Seiten };
    TArt Art = Datensaetze;
    int Getan = 0;
    int Gesamt = 0; // 0 while counting
};

// Asked between records and pages while a report is laid out or written; true stops it.
// Whoever asks it shows the progress; the engine itself has no window.
using TAbbruchFrage = std::function<bool(const TReportStand &aStand)>;

// The report was stopped by the person waiting for it: nothing is kept and no error is
// shown, as with any silent abort.
class EAbgebrochen : public ESilentAbort {
public:
    const char *what() const noexcept override { return "report cancelled"; }
};

// Raises EAbgebrochen when aFrage (if any) says stop.
inline void AbbruchPruefen(const TAbbruchFrage &aFrage, TReportStand::TArt aArt, int aGetan,
                           int aGesamt = 0) {
    if (aFrage && aFrage({aArt, aGetan, aGesamt}))
        throw EAbgebrochen();
}
