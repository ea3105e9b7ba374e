#pragma once

#include "uPdfZiel.h"
#include "uReportPipeline.h"
#include "uVorlage.h"

#include <QString>

class QWidget;

// The file dialogs' filter for report templates.
inline const QString ReportFilter = QStringLiteral("Reportdateien|*.rtn|Alle Dateien|*.*");

// The device a report goes to: "Screen", "Printer" and "PDF" as named; "Vorgabe" (or any
// other name) keeps the template's own device, and a template device we do not know
// means the preview.
QString WirksamesGeraet(const TVorlage &aVorlage, const QString &aGeraet);

// Produces the report on the device: "Screen" shows the preview modally, "Printer" prints
// after the print dialog, "PDF" writes a new file of aPdf (never one that is there), names
// it in the protocol and then either hands it to the mail program (aPdf.PerEMail) or
// tells in a window where it went. aPdf is also where the preview's "Als PDF speichern"
// proposes to write. Failures raise EVeltarisError; a report cancelled in its progress
// window raises EAbgebrochen, which ends the command silently and leaves no file.
void ReportAusgeben(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                    const QString &aGeraet, const TPdfZiel &aPdf, QWidget *aOwner);
