#pragma once

#include "uReportPipeline.h"
#include "uVorlage.h"

#include <functional>

class QPrinter;
class QWidget;

// Prints a report: the print dialog first, then pagination with the printer's own text
// metrics and one painted page after the other. The layout shows its progress and can be
// cancelled (EAbgebrochen) before anything reaches the printer. Unknown fields raise the pipeline's
// EVeltarisError; a printer that cannot start raises EVeltarisError.
class TDruckerAusgabe {
public:
    // False when the user cancelled the print dialog.
    static bool Drucken(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                        QWidget *aOwner);

    // The paper, orientation and zero margins of the template, set on aPrinter.
    static void Einrichten(const TVorlage &aVorlage, QPrinter &aPrinter);

    // Tests take the place of the print dialog: while set, aDialog gets the prepared
    // printer (and may send it to a file); its result stands for "Drucken" or "Abbrechen".
    static void setDialog(std::function<bool(QPrinter &)> aDialog);
};
