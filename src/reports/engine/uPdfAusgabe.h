#pragma once

#include "uReportAbbruch.h"
#include "uReportPipeline.h"
#include "uSeitenModell.h"
#include "uUmbruchMesser.h"
#include "uVorlage.h"

#include <QDateTime>

// Writes a report as a PDF file through QPdfWriter. The file is written whole or not at
// all; failures raise EVeltarisError naming the file (unknown fields raise the
// pipeline's error).
class TPdfAusgabe {
public:
    static constexpr int Aufloesung = 1200; // dpi of the painting device

    // Measures texts as the PDF prints them (on a tiny image of its resolution): for the
    // preview and the designer, whose screen would round glyph widths to whole pixels.
    static const TTextMesser &Messer();

    // Lays out with the PDF's own text metrics and paints page by page. Returns the number
    // of pages. Stopped through aFrage, it raises EAbgebrochen and leaves no file.
    static int Schreiben(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                         const QString &aDatei,
                         const QDateTime &aJetzt = QDateTime::currentDateTime(),
                         const TAbbruchFrage &aFrage = {});
};
