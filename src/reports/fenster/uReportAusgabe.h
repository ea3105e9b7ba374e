#pragma once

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
// after the print dialog, "PDF" writes aPdfDatei (the documents folder's "Report.pdf"),
// names it in the protocol and opens it in the desktop's PDF viewer. aPdfDatei is also the
// preview's proposal for "Als PDF speichern". Failures raise EVeltarisError.
void ReportAusgeben(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                    const QString &aGeraet, const QString &aPdfDatei, QWidget *aOwner);
