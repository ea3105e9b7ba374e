/*
 * Builds a side panel with labelled figures and a sixteen-bar chart, and refreshes both from a
 * TKursStatistik. The constructor creates the labels under object names and builds the chart once.
 * Zeigen later finds the labels by those same names, replaces the bar heights and category names,
 * and rescales the count axis. Bars run from 15 points on the left down to 0. PunkteDerSpalte
 * turns a bar index back into points, both when filling the bars and when a click is reported.
 */
#include "uKursStatistikPanel.h"

#include "uRegional.h"
#include "uZensuren.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace {

// Best grade first, as a grade scale is read.
int PunkteDerSpalte(int aSpalte) {
    // Column 0 is 15 points and column 15 is 0 points.
    return 15 - aSpalte;
}

QString Mitteltext(const std::optional<double> &aMittel) {
    // With no mean, for example when no final grade is given yet, the label shows "--".
    if (!aMittel)
        return QStringLiteral("--");
    // asprintf always writes a dot, which is swapped for the regional separator: 7.456 becomes
    // "7,46 Punkte" where the comma is used.
    return QString::asprintf("%0.2f", *aMittel).replace(u'.', Regional().DecimalSeparator()) +
           QStringLiteral(" Punkte");
}

} // namespace

TKursStatistikPanel::TKursStatistikPanel(QWidget *aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("pnKursStatistik"));
    auto *layout = new QVBoxLayout(this);
    auto *titel = new QLabel(QStringLiteral("<b>Kursstatistik</b>"));
    layout->addWidget(titel);
    auto *zahlen = new QFormLayout;
    layout->addLayout(zahlen);
    // Zeigen and Text look each figure up by the object name given here. The caption also serves
    // as the label's accessible name.
    const auto zeile = [&](const QString &aName, const QString &aBeschriftung) {
        zahlen->addRow(aBeschriftung, Zahl(aName, aBeschriftung));
    };
    zeile(QStringLiteral("lbSchueler"), QStringLiteral("Schüler(innen)"));
    zeile(QStringLiteral("lbEndnoten"), QStringLiteral("Endnoten gegeben"));
    zeile(QStringLiteral("lbFehlend"), QStringLiteral("Endnoten fehlen"));
    zeile(QStringLiteral("lbMittel"), QStringLiteral("Mittel Endnoten"));
    zeile(QStringLiteral("lbVorschlagsmittel"), QStringLiteral("Mittel Vorschläge"));
    zeile(QStringLiteral("lbDefizite"), QStringLiteral("Defizite"));
    zeile(QStringLiteral("lbMahnungen"), QStringLiteral("Mahnungen"));
    DiagrammAufbauen();
    // A stretch of 1 gives the chart all the spare height below the figures.
    layout->addWidget(FAnsicht, 1);
    setMinimumWidth(280);
}

QLabel *TKursStatistikPanel::Zahl(const QString &aName, const QString &aBeschriftung) {
    // The label gets no parent here; adding it to the form layout places it in the panel.
    auto *zahl = new QLabel;
    zahl->setObjectName(aName);
    zahl->setAccessibleName(aBeschriftung);
    zahl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return zahl;
}

// One bar per grade, built once; Zeigen only sets the counts and the scale's names.
void TKursStatistikPanel::DiagrammAufbauen() {
    auto *diagramm = new QChart;
    diagramm->setTitle(QStringLiteral("Verteilung der Endnoten"));
    diagramm->legend()->hide();
    diagramm->setMargins({0, 0, 0, 0});
    diagramm->setBackgroundRoundness(0);
    FBalken = new QBarSet(QStringLiteral("Endnoten"));
    // There is one zero-height bar for each points value from 0 to 15. Zeigen only replaces
    // values, so there must be exactly 16 bars.
    for (int spalte = 0; spalte < 16; ++spalte)
        *FBalken << 0;
    auto *reihe = new QBarSeries;
    reihe->append(FBalken);
    reihe->setBarWidth(0.8);
    diagramm->addSeries(reihe);
    FNoten = new QBarCategoryAxis;
    // Sixteen grades side by side: small, but upright.
    QFont klein = FNoten->labelsFont();
    klein.setPointSizeF(7);
    FNoten->setLabelsFont(klein);
    FNoten->setTruncateLabels(false);
    diagramm->addAxis(FNoten, Qt::AlignBottom);
    reihe->attachAxis(FNoten);
    FAnzahl = new QValueAxis;
    FAnzahl->setTickType(QValueAxis::TicksDynamic);
    // Anchoring the ticks at 0 puts them on whole multiples of the interval that Zeigen sets.
    FAnzahl->setTickAnchor(0);
    FAnzahl->setLabelFormat(QStringLiteral("%d"));
    diagramm->addAxis(FAnzahl, Qt::AlignLeft);
    reihe->attachAxis(FAnzahl);
    connect(FBalken, &QBarSet::clicked, this,
            [this](int aSpalte) { emit NoteGewaehlt(PunkteDerSpalte(aSpalte)); });
    FAnsicht = new QChartView(diagramm);
    FAnsicht->setObjectName(QStringLiteral("cvVerteilung"));
    FAnsicht->setRenderHint(QPainter::Antialiasing);
    FAnsicht->setMinimumHeight(180);
}

QChart &TKursStatistikPanel::Diagramm() const {
    return *FAnsicht->chart();
}

QString TKursStatistikPanel::Text(const QString &aName) const {
    const auto *zahl = findChild<QLabel *>(aName);
    // An unknown name gives an empty string rather than failing.
    return zahl ? zahl->text() : QString();
}

void TKursStatistikPanel::Zeigen(const TKursStatistik &aStatistik) {
    FStatistik = aStatistik;
    const auto setzen = [this](const QString &aName, const QString &aText) {
        // The label is assumed to exist, so every name used here must match one created in the
        // constructor.
        findChild<QLabel *>(aName)->setText(aText);
    };
    setzen(QStringLiteral("lbSchueler"), QString::number(aStatistik.Schueler));
    setzen(QStringLiteral("lbEndnoten"), QString::number(aStatistik.Endnoten));
    setzen(QStringLiteral("lbFehlend"), QString::number(aStatistik.Fehlend()));
    setzen(QStringLiteral("lbMittel"), Mitteltext(aStatistik.Mittel));
    setzen(QStringLiteral("lbVorschlagsmittel"), Mitteltext(aStatistik.Vorschlagsmittel));
    setzen(QStringLiteral("lbDefizite"), QString::number(aStatistik.Defizite));
    setzen(QStringLiteral("lbMahnungen"), QString::number(aStatistik.Mahnungen));

    // The names follow the grid's notes or points.
    QStringList namen;
    for (int spalte = 0; spalte < 16; ++spalte) {
        const int punkte = PunkteDerSpalte(spalte);
        // Verteilung is indexed by points, so bar spalte shows how often grade punkte was given.
        FBalken->replace(spalte, aStatistik.Verteilung[punkte]);
        // The bar names follow whatever scale IndexZuKuerzel currently uses.
        namen.append(IndexZuKuerzel(punkte));
    }
    // The categories are replaced only when the names differ, so an unchanged scale leaves the
    // axis as it is.
    if (FNoten->categories() != namen)
        FNoten->setCategories(namen);
    // Whole pupils on the axis, at most about five steps.
    const int hoechste = std::max(
        1, *std::max_element(aStatistik.Verteilung.cbegin(), aStatistik.Verteilung.cend()));
    // Example: a highest count of 7 gives a step of (7+4)/5 = 2, a top of 8, and ticks at 0, 2, 4,
    // 6 and 8. An all-zero distribution is raised to 1, which gives the range 0 to 1.
    const int schritt = (hoechste + 4) / 5;
    // The top is rounded up to a multiple of the step, so the last tick sits exactly at the axis
    // end.
    FAnzahl->setRange(0, (hoechste + schritt - 1) / schritt * schritt);
    FAnzahl->setTickInterval(schritt);
}
