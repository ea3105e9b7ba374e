#pragma once

#include "uDesignerDokument.h"
#include "uSeitenModell.h"

#include <QImage>
#include <QWidget>
#include <optional>

// Where a band lies on the canvas, in millimetres from the canvas' top: the title strip
// with its name, then the band itself.
struct TBandLage {
    TBandStelle Stelle;
    double Streifen = 0; // top of the title strip
    double Oben = 0;     // top of the band
    double Hoehe = 0;
};

// The page as the designer shows it: the bands stacked with their names, the items painted
// by the report painter, a grid, the selection with its handles. Click, Shift-click and
// rubber band select; dragging moves and resizes items and a band's bottom edge; arrow keys
// move by the grid step (Ctrl: 0.1 mm) and with Shift resize; Escape cancels a drag or
// the armed tool. Fields dropped from the field list become field items. A double-click
// edits a text in place. Every edit goes to the document.
class TDesignerFlaeche : public QWidget {
    Q_OBJECT

public:
    static constexpr double StreifenHoehe = 5; // mm, band title strip
    static constexpr int Rand = 16;            // px around the page
    static inline const QString FeldMime = QStringLiteral("application/x-veltaris-feld");

    explicit TDesignerFlaeche(TDesignerDokument &aDokument, QWidget *aParent = nullptr);

    int Zoom() const { return FZoom; } // per cent
    void setZoom(int aProzent);        // 50 .. 400
    double PixelProMm() const;
    bool Raster() const { return FRaster; }
    void setRaster(bool aRaster);
    double RasterMm() const { return FRasterMm; }

    // The next click on a band places a copy of this item there.
    void setWerkzeug(std::optional<TElement> aVorbild);
    bool WerkzeugAktiv() const { return FWerkzeug.has_value(); }
    // A drag in progress is taken back as if it never happened, else the armed tool is put
    // away; nothing else.
    void Abbrechen();
    // An editor over the item's box: Enter or leaving it keeps the text as one undo step,
    // Escape drops it.
    void TextBearbeiten(const TElementStelle &aStelle);
    // Keeps what an open editor holds, as Enter does; a command calls this before it saves,
    // shows or asks about the template.
    void TextUebernehmen();

    QList<TBandLage> Lagen() const;
    double SeitenBreiteMm() const;
    // Canvas millimetres <-> widget pixels.
    QPointF Mm(const QPointF &aPixel) const;
    QPointF Pixel(const QPointF &aMm) const;
    // The item's box on the canvas, in millimetres (lines normalized).
    QRectF ElementRechteck(const TElementStelle &aStelle) const;
    // "Detail: 12,0 mm, 3,5 mm", as the status bar shows a position within a band.
    static QString Positionstext(const QString &aBand, const QPointF &aMm);

    // The items as the canvas paints them, in canvas millimetres, texts as written.
    TModellSeite Entwurf() const;

    // A new item of that kind as the toolbox makes it, at aPos (mm within the band).
    static TElement NeuesElement(TElementArt aArt, const QPointF &aPos = {});

signals:
    void MausPosition(const QString &aText);
    void WerkzeugBenutzt();
    // A right click on an item, which is now selected; aGlobal is where the menu goes.
    void Kontextmenue(const QPoint &aGlobal);

protected:
    void paintEvent(QPaintEvent *aEreignis) override;
    void mousePressEvent(QMouseEvent *aEreignis) override;
    void mouseMoveEvent(QMouseEvent *aEreignis) override;
    void mouseReleaseEvent(QMouseEvent *aEreignis) override;
    void mouseDoubleClickEvent(QMouseEvent *aEreignis) override;
    void contextMenuEvent(QContextMenuEvent *aEreignis) override;
    void keyPressEvent(QKeyEvent *aEreignis) override;
    void dragEnterEvent(QDragEnterEvent *aEreignis) override;
    void dragMoveEvent(QDragMoveEvent *aEreignis) override;
    void dropEvent(QDropEvent *aEreignis) override;

private:
    enum class TZiehen { Nichts, Bewegen, Groesse, Bandhoehe, Gummiband };

    void Neuberechnen();
    // An item's box on the canvas in mm, as written (a line may run left or up).
    QRectF Kasten(const TBandLage &aLage, const TElement &aElement) const;
    // Fitted texts size themselves: no handles, no resizing.
    bool GroesseFest(const TElementStelle &aStelle) const;
    QRectF PixelRechteck(const QRectF &aMm) const;
    QImage Bild() const;
    std::optional<TBandLage> BandBei(const QPointF &aMm) const;
    std::optional<TElementStelle> ElementBei(const QPointF &aMm) const;
    std::optional<TBandLage> KanteBei(const QPointF &aMm) const;
    int GriffBei(const QPointF &aPixel) const; // -1: none; 0..7 clockwise from top left
    QList<QRectF> Griffe(const QRectF &aPixel) const;
    double Einrasten(double aMm) const;
    QPointF ImBand(const TBandLage &aLage, const QPointF &aMm) const;
    void ZiehenFortsetzen(const QPointF &aMm);
    void BandhoehenVonVorher(TVorlage &aVorlage, const QList<TElementStelle> &aElemente) const;
    void PositionMelden(const QPointF &aMm);
    // A new item where aMm lies in the band: snapped, a fitted text sized to its text,
    // then fitted into the band by the document.
    void Ablegen(const TBandLage &aLage, const QPointF &aMm, TElement aElement);

    TDesignerDokument &FDokument;
    int FZoom = 100;
    bool FRaster = true;
    double FRasterMm = 1;
    std::optional<TElement> FWerkzeug;
    mutable QImage FBild; // items as painted; made again after every change

    TZiehen FZiehen = TZiehen::Nichts;
    QPointF FStart; // mm
    QPointF FJetzt; // mm
    int FGriff = -1;
    int FZiehId = 0;
    QList<QRectF> FUrsprung; // item boxes (band mm) when the drag began
    TVorlage FVorDemZiehen;  // what Escape goes back to
    TBandLage FZiehBand;
};
