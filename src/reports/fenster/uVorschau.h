#pragma once

#include "uPdfZiel.h"
#include "uReportPipeline.h"
#include "uUmbruch.h"
#include "uVorlage.h"
#include "uVorschauSuche.h"

#include <QDialog>
#include <QImage>
#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QSpinBox;
class QToolBar;

enum class TZoomArt { Prozent, Seitenbreite, GanzeSeite };

// The print preview: one page at a time with zoom, page navigation, page thumbnails and
// text search; from here the report goes to the printer or into a PDF file (a new one of
// aPdf proposed). The template and pipeline must outlive the window. While the layout is
// counted a progress window in front of aOwner offers to cancel: the preview then raises
// EAbgebrochen from its constructor and is not shown.
class TVorschau : public QDialog {
    Q_OBJECT

public:
    TVorschau(const TVorlage &aVorlage, const TReportPipeline &aPipeline, const TPdfZiel &aPdf,
              QWidget *aOwner = nullptr);

    // Shows the preview modally (or hands it to the test's Bediener).
    static void Zeigen(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                       const TPdfZiel &aPdf, QWidget *aOwner);
    static void setBediener(std::function<void(TVorschau &)> aBediener);

    const TSeitenfolge &Seiten() const { return FSeiten; }
    int SeitenAnzahl() const { return FSeiten.Anzahl(); }
    int Seite() const { return FSeite; } // from 0
    void setSeite(int aSeite);

    TZoomArt ZoomArt() const { return FZoomArt; }
    void setZoom(TZoomArt aArt, int aProzent = 100);
    double PixelProMm() const; // of the page as shown
    // One zoom step in or out (Ctrl with + or -, or with the mouse wheel).
    void Zoomen(int aSchritte);
    QImage SeitenBild() const { return FBild; }
    bool VorschaubildGemalt(int aSeite) const; // false until it was scrolled into view

    // Case-insensitive search over the pages' texts; goes to the first hit on or after the
    // current page. An empty text clears the hits.
    void Suchen(const QString &aText);
    void NaechsterTreffer();
    void VorigerTreffer();
    QList<TTreffer> Treffer() const { return FSuche.Treffer(); }
    int AktuellerTreffer() const { return FSuche.Aktuell(); } // -1 without hits

protected:
    bool eventFilter(QObject *aObjekt, QEvent *aEreignis) override;

private:
    void Aufbauen();
    QWidget *Werkzeugleiste();
    void SeitenwahlAufbauen(QToolBar *aLeiste);
    void ZoomAufbauen(QToolBar *aLeiste);
    void SucheAufbauen(QToolBar *aLeiste);
    void Vorschaubilder();
    static QPixmap Vorschaubild(const QImage &aSeite);
    void SichtbareVorschaubilderMalen();
    void Zeichnen();
    void ZoomGewaehlt(int aIndex);
    void ZoomEingegeben();
    void TrefferZeigen();
    void Drucken();
    void AlsPdfSpeichern();

    const TVorlage &FVorlage;
    const TReportPipeline &FPipeline;
    TPdfZiel FPdf;
    TSeitenfolge FSeiten; // measured as the PDF, so preview and file agree

    int FSeite = 0;
    TZoomArt FZoomArt = TZoomArt::Prozent;
    int FProzent = 100;
    QImage FBild;
    double FVorschaubildProMm = 1;
    std::vector<bool> FVorschaubildGemalt;
    TVorschauSuche FSuche;

    QListWidget *lbSeiten = nullptr;
    QScrollArea *scSeite = nullptr;
    QLabel *imSeite = nullptr;
    QSpinBox *sbSeite = nullptr;
    QLabel *lbSeitenzahl = nullptr;
    QComboBox *cbZoom = nullptr;
    QLineEdit *edSuche = nullptr;
    QLabel *lbTreffer = nullptr;
    QAction *acErste = nullptr;
    QAction *acVorige = nullptr;
    QAction *acNaechste = nullptr;
    QAction *acLetzte = nullptr;
};
