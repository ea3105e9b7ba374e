#pragma once

#include "uReportPipeline.h"
#include "uVorlage.h"

#include <QString>

class QWidget;

// Writes the report into aDatei, whole or not at all, and names it in the protocol; a
// window in front of aOwner shows how far it got and offers to cancel (EAbgebrochen, no
// file). Failures raise EVeltarisError.
void PdfSchreiben(const TVorlage &aVorlage, const TReportPipeline &aPipeline, const QString &aDatei,
                  QWidget *aOwner);

// Tells the teacher in a window in front where the PDF went, with "Ordner öffnen" beside
// "OK". aProblem, when given, comes first and makes it a warning.
void PdfAblageZeigen(const QString &aDatei, const QString &aProblem = QString());
