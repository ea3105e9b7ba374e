#pragma once

#include "uReportPipeline.h"
#include "uSeitenModell.h"
#include "uVorlage.h"

#include <QDateTime>
#include <QImage>

// Writes a report as a PDF file through QPdfWriter. The file is written whole or not at
// all; failures raise EVeltarisError naming the file (unknown fields raise the
// pipeline's error).
class TPdfAusgabe {
public:
    static constexpr int Aufloesung = 1200; // dpi of the painting device

    // A tiny image of the PDF's resolution: texts measured on it measure as in the PDF.
    static QImage Messgeraet();

    // Lays out with the PDF's own text metrics and paints page by page. Returns the number
    // of pages.
    static int Schreiben(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                         const QString &aDatei,
                         const QDateTime &aJetzt = QDateTime::currentDateTime());
};
