#pragma once

#include "uVorlage.h"

// What a new report starts from: the data source's name as the title, a row for column
// headings under it, a detail band one line high for the fields, and the page number in
// the footer.
TVorlage ReportEntwurf(const QString &aPipeline);
