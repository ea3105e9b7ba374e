#pragma once

#include "uKursStatistik.h"

#include <QWidget>

class QBarCategoryAxis;
class QBarSet;
class QChart;
class QChartView;
class QLabel;
class QValueAxis;

// The course view's figures beside the grid: pupils, final grades given and missing, the
// means, deficits and warnings, and a bar per grade showing how often it was given, in the
// scale the grid shows. A click on a bar names the grade whose pupils are wanted.
class TKursStatistikPanel : public QWidget {
    Q_OBJECT

public:
    explicit TKursStatistikPanel(QWidget *aParent = nullptr);

    void Zeigen(const TKursStatistik &aStatistik);
    const TKursStatistik &Statistik() const { return FStatistik; }
    // The text of a figure by its object name ("lbMittel").
    QString Text(const QString &aName) const;
    QChart &Diagramm() const;

signals:
    // The bar of the grade worth aPunkte points was clicked.
    void NoteGewaehlt(int aPunkte);

private:
    QLabel *Zahl(const QString &aName, const QString &aBeschriftung);
    void DiagrammAufbauen();

    TKursStatistik FStatistik;
    QChartView *FAnsicht = nullptr;
    QBarSet *FBalken = nullptr;
    QBarCategoryAxis *FNoten = nullptr;
    QValueAxis *FAnzahl = nullptr;
};
