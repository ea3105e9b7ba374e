#pragma once

#include "uDesignerFlaeche.h"

#include <QScrollArea>

class TDesignerLineal;

// The canvas in a scroll area with a ruler above (mm from the paper's left edge) and one
// on the left (mm from each band's top).
class TDesignerAnsicht : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int LinealBreite = 22; // px

    explicit TDesignerAnsicht(TDesignerDokument &aDokument, QWidget *aParent = nullptr);
    TDesignerFlaeche &Flaeche() { return *FFlaeche; }
    // The zoom at which the page fills the visible width.
    int SeitenbreitenZoom() const;

protected:
    void resizeEvent(QResizeEvent *aEreignis) override;
    // A click beside the page clears the selection, as one on empty paper does.
    void mousePressEvent(QMouseEvent *aEreignis) override;
    void scrollContentsBy(int aDx, int aDy) override;
    bool eventFilter(QObject *aObjekt, QEvent *aEreignis) override;

private:
    TDesignerDokument &FDokument;
    TDesignerFlaeche *FFlaeche;
    TDesignerLineal *FOben;
    TDesignerLineal *FLinks;
};
