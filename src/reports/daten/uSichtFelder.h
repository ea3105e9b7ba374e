#pragma once

#include "uReportPipeline.h"

#include <QHash>
#include <QList>
#include <QString>

// The fields of the three pipelines, in position order, and for the two views the map
// from the upper-case field name to the column of a report line.

const QList<TPipelineFeld> &KurssichtFeldliste();
const QList<TPipelineFeld> &SchuelersichtFeldliste();
const QList<TPipelineFeld> &NotenUebersichtFeldliste();

// "NOTENMITTEL" reads the course's number, which the course means turn into its mean.
const QHash<QString, int> &KurssichtFelder();
const QHash<QString, int> &SchuelersichtFelder();

// Only ASCII letters change, as the course view looks its names up.
QString AsciiGross(const QString &aText);
