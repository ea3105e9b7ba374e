/*
 * A modal preview dialog for a laid-out report. The constructor lays the report out once into
 * FSeiten. It then builds a toolbar for print, PDF, page choice, zoom and search beside a
 * thumbnail list and a scrolling page view, and opens on the first page. Every change of page,
 * zoom or search ends in Zeichnen, which repaints the single page image at PixelProMm. Thumbnails
 * are painted only as they scroll into view, and FVorschaubildGemalt remembers which ones are
 * done. Printing and saving hand the template and pipeline to TDruckerAusgabe and PdfSchreiben.
 */
#include "uVorschau.h"

#include "uBefehl.h"
#include "uDlgHelper.h"
#include "uDruckerAusgabe.h"
#include "uErrors.h"
#include "uFensterPlatz.h"
#include "uPdfAblage.h"
#include "uPdfAusgabe.h"
#include "uReportFortschritt.h"
#include "uSeitenBild.h"
#include "uUmbruch.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace {

constexpr int Rand = 12;                // px around the page in the view
constexpr int VorschaubildBreite = 110; // px
// The zoom steps in percent, in ascending order, which Zoomen's binary searches rely on. The combo
// entries from index 2 on mirror them, so an entry's index is 2 plus the step's position.
const QList<int> Stufen{50, 75, 100, 125, 150, 200, 300};

// SP_CustomBase stands for "no icon" and leaves the action as text only.
QAction *Aktion(QToolBar *aLeiste, const QString &aName, const QString &aText,
                QStyle::StandardPixmap aSymbol = QStyle::SP_CustomBase) {
    auto *aktion = aLeiste->addAction(aText);
    aktion->setObjectName(aName);
    aktion->setToolTip(aText);
    if (aSymbol != QStyle::SP_CustomBase)
        aktion->setIcon(aLeiste->style()->standardIcon(aSymbol));
    return aktion;
}

} // namespace

TVorschau::TVorschau(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                     const TPdfZiel &aPdf, QWidget *aOwner)
    : QDialog(aOwner), FVorlage(aVorlage), FPipeline(aPipeline), FPdf(aPdf),
      // The progress window lives until the layout is counted, the end of this line.
      FSeiten(aVorlage, aPipeline, TPdfAusgabe::Messer(), QDateTime::currentDateTime(),
              TReportFortschritt(aOwner).Frage()) {
    setObjectName(QStringLiteral("frmVorschau"));
    setWindowTitle(QStringLiteral("Vorschau"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(1000, 760);
    // The order matters: Vorschaubilder and setSeite use the widgets that Aufbauen creates, and
    // setSeite selects a row that must already exist in the thumbnail list.
    Aufbauen();
    AufBildschirmBegrenzen(*this);
    Vorschaubilder();
    setSeite(0);
    // The page has the keys (Home, End, Page Up, Page Down), not the first field of the bar.
    scSeite->setFocus();
}

void TVorschau::Aufbauen() {
    lbSeiten = new QListWidget;
    lbSeiten->setObjectName(QStringLiteral("lbSeiten"));
    // Icon mode flowing top to bottom without wrapping gives a single column.
    // SichtbareVorschaubilderMalen relies on that order to stop at the first item below the view.
    lbSeiten->setViewMode(QListView::IconMode);
    lbSeiten->setFlow(QListView::TopToBottom);
    lbSeiten->setWrapping(false);
    lbSeiten->setMovement(QListView::Static);
    lbSeiten->setSpacing(6);
    lbSeiten->setFixedWidth(VorschaubildBreite + 48);
    connect(lbSeiten, &QListWidget::currentRowChanged, this, [this](int aZeile) {
        // currentRowChanged sends -1 when the list has no current item, and that is no page.
        if (aZeile >= 0)
            setSeite(aZeile);
    });

    imSeite = new QLabel;
    imSeite->setObjectName(QStringLiteral("imSeite"));
    imSeite->setAlignment(Qt::AlignCenter);
    scSeite = new QScrollArea;
    scSeite->setObjectName(QStringLiteral("scSeite"));
    scSeite->setWidget(imSeite);
    // A resizable widget lets the label fill the viewport, so a small page sits centred. The
    // minimum size set in Zeichnen brings scroll bars once the page is larger.
    scSeite->setWidgetResizable(true);
    scSeite->setBackgroundRole(QPalette::Dark);
    // The filter catches Ctrl+wheel for zooming and the resizes that refit a fitted page.
    scSeite->viewport()->installEventFilter(this);

    auto *seiten = new QHBoxLayout;
    seiten->setSpacing(0);
    seiten->addWidget(lbSeiten);
    seiten->addWidget(scSeite, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Werkzeugleiste());
    layout->addLayout(seiten, 1);
}

QWidget *TVorschau::Werkzeugleiste() {
    auto *leiste = new QToolBar;
    leiste->setObjectName(QStringLiteral("tbVorschau"));
    BefehlVerbinden(Aktion(leiste, QStringLiteral("acDrucken"), QStringLiteral("Drucken...")), this,
                    &TVorschau::Drucken);
    BefehlVerbinden(Aktion(leiste, QStringLiteral("acPdf"), QStringLiteral("Als PDF speichern")),
                    this, &TVorschau::AlsPdfSpeichern);
    leiste->addSeparator();
    SeitenwahlAufbauen(leiste);
    leiste->addSeparator();
    ZoomAufbauen(leiste);
    leiste->addSeparator();
    SucheAufbauen(leiste);
    return leiste;
}

void TVorschau::SeitenwahlAufbauen(QToolBar *aLeiste) {
    acErste = Aktion(aLeiste, QStringLiteral("acErste"), QStringLiteral("Erste Seite"),
                     QStyle::SP_MediaSkipBackward);
    acVorige = Aktion(aLeiste, QStringLiteral("acVorige"), QStringLiteral("Vorige Seite"),
                      QStyle::SP_MediaSeekBackward);
    sbSeite = new QSpinBox;
    sbSeite->setObjectName(QStringLiteral("sbSeite"));
    // qMax keeps the range at 1..1 when the report has no pages.
    sbSeite->setRange(1, qMax(1, SeitenAnzahl()));
    // Without keyboard tracking, typing "12" jumps once when editing ends, not first to page 1.
    sbSeite->setKeyboardTracking(false);
    aLeiste->addWidget(sbSeite);
    lbSeitenzahl = new QLabel(QStringLiteral(" von %1 ").arg(SeitenAnzahl()));
    lbSeitenzahl->setObjectName(QStringLiteral("lbSeitenzahl"));
    aLeiste->addWidget(lbSeitenzahl);
    acNaechste = Aktion(aLeiste, QStringLiteral("acNaechste"), QStringLiteral("Nächste Seite"),
                        QStyle::SP_MediaSeekForward);
    acLetzte = Aktion(aLeiste, QStringLiteral("acLetzte"), QStringLiteral("Letzte Seite"),
                      QStyle::SP_MediaSkipForward);
    acErste->setShortcut(Qt::Key_Home);
    acVorige->setShortcut(QKeySequence::MoveToPreviousPage);
    acNaechste->setShortcut(QKeySequence::MoveToNextPage);
    acLetzte->setShortcut(Qt::Key_End);
    connect(acErste, &QAction::triggered, this, [this] { setSeite(0); });
    // Steps past either end are clamped in setSeite, even though the actions are also disabled
    // there.
    connect(acVorige, &QAction::triggered, this, [this] { setSeite(FSeite - 1); });
    connect(acNaechste, &QAction::triggered, this, [this] { setSeite(FSeite + 1); });
    connect(acLetzte, &QAction::triggered, this, [this] { setSeite(SeitenAnzahl() - 1); });
    // The spin box counts from 1 and pages from 0.
    connect(sbSeite, &QSpinBox::valueChanged, this, [this](int aWert) { setSeite(aWert - 1); });
}

void TVorschau::ZoomAufbauen(QToolBar *aLeiste) {
    cbZoom = new QComboBox;
    cbZoom->setObjectName(QStringLiteral("cbZoom"));
    cbZoom->addItem(QStringLiteral("Seitenbreite"));
    cbZoom->addItem(QStringLiteral("Ganze Seite"));
    for (int stufe : Stufen)
        cbZoom->addItem(QStringLiteral("%1 %").arg(stufe));
    // Index 2 plus the position of 100 in Stufen: 2 + 2 = 4 selects "100 %".
    cbZoom->setCurrentIndex(2 + int(Stufen.indexOf(100)));
    // Any percentage may be typed in.
    cbZoom->setEditable(true);
    // NoInsert keeps typed values out of the list, so the indexes that ZoomGewaehlt maps stay
    // fixed.
    cbZoom->setInsertPolicy(QComboBox::NoInsert);
    // activated fires only on the user's choice, not when setZoom changes the combo.
    connect(cbZoom, &QComboBox::activated, this, &TVorschau::ZoomGewaehlt);
    // Typed text is taken when editing ends, on Return or when the focus leaves.
    connect(cbZoom->lineEdit(), &QLineEdit::editingFinished, this, &TVorschau::ZoomEingegeben);
    // The zoom actions belong to the dialog and not the toolbar, so their shortcuts work wherever
    // the focus is in the window.
    auto *vergroessern = new QAction(this);
    vergroessern->setShortcut(QKeySequence::ZoomIn);
    connect(vergroessern, &QAction::triggered, this, [this] { Zoomen(1); });
    auto *verkleinern = new QAction(this);
    verkleinern->setShortcut(QKeySequence::ZoomOut);
    connect(verkleinern, &QAction::triggered, this, [this] { Zoomen(-1); });
    addActions({vergroessern, verkleinern});
    aLeiste->addWidget(cbZoom);
}

void TVorschau::SucheAufbauen(QToolBar *aLeiste) {
    edSuche = new QLineEdit;
    edSuche->setObjectName(QStringLiteral("edSuche"));
    edSuche->setPlaceholderText(QStringLiteral("Suchen"));
    edSuche->setClearButtonEnabled(true);
    edSuche->setMaximumWidth(180);
    aLeiste->addWidget(edSuche);
    auto *suchen = new QAction(this);
    suchen->setShortcut(QKeySequence::Find);
    connect(suchen, &QAction::triggered, edSuche, [this] {
        edSuche->setFocus();
        edSuche->selectAll();
    });
    addAction(suchen);
    // Each change of the text searches again.
    connect(edSuche, &QLineEdit::textChanged, this, &TVorschau::Suchen);
    // Return in the field steps to the next hit.
    connect(edSuche, &QLineEdit::returnPressed, this, &TVorschau::NaechsterTreffer);
    connect(Aktion(aLeiste, QStringLiteral("acVorigerTreffer"),
                   QStringLiteral("Vorheriger Treffer"), QStyle::SP_ArrowUp),
            &QAction::triggered, this, &TVorschau::VorigerTreffer);
    connect(Aktion(aLeiste, QStringLiteral("acNaechsterTreffer"),
                   QStringLiteral("Nächster Treffer"), QStyle::SP_ArrowDown),
            &QAction::triggered, this, &TVorschau::NaechsterTreffer);
    lbTreffer = new QLabel;
    lbTreffer->setObjectName(QStringLiteral("lbTreffer"));
    lbTreffer->setMinimumWidth(110);
    aLeiste->addWidget(lbTreffer);
}

void TVorschau::Vorschaubilder() {
    // A4 serves when the paper size is empty, which keeps the division below from dividing by
    // zero.
    const QSizeF papier = FSeiten.Papier().isEmpty() ? QSizeF(210, 297) : FSeiten.Papier();
    // The longer side becomes 110 px: A4 gives 110/297 ≈ 0.37 px/mm, about 78×110 px.
    FVorschaubildProMm = VorschaubildBreite / qMax(papier.width(), papier.height());
    // Two extra pixels for the grey frame that Vorschaubild adds.
    lbSeiten->setIconSize((papier * FVorschaubildProMm).toSize() + QSize(2, 2));
    // Thumbnails are painted when they scroll into view: a long report opens at once.
    QImage weiss((papier * FVorschaubildProMm).toSize(), QImage::Format_RGB32);
    weiss.fill(Qt::white);
    // One blank icon serves every item until its page is painted.
    const QIcon leer(Vorschaubild(weiss));
    for (int i = 0; i < SeitenAnzahl(); ++i) {
        auto *eintrag = new QListWidgetItem(leer, QString::number(i + 1), lbSeiten);
        eintrag->setTextAlignment(Qt::AlignHCenter);
    }
    // One flag per page, all false: no thumbnail has been painted yet.
    FVorschaubildGemalt.assign(size_t(SeitenAnzahl()), false);
    // Resizing or showing the list and moving its scroll bar can each reveal new thumbnails.
    lbSeiten->viewport()->installEventFilter(this);
    connect(lbSeiten->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TVorschau::SichtbareVorschaubilderMalen);
}

// Draws the page inside a 1 px grey frame.
QPixmap TVorschau::Vorschaubild(const QImage &aSeite) {
    QPixmap bild(aSeite.size() + QSize(2, 2));
    bild.fill(Qt::gray);
    QPainter(&bild).drawImage(1, 1, aSeite);
    return bild;
}

void TVorschau::SichtbareVorschaubilderMalen() {
    const QRect sicht = lbSeiten->viewport()->rect();
    for (int i = 0; i < lbSeiten->count(); ++i) {
        QListWidgetItem *eintrag = lbSeiten->item(i);
        const QRect lage = lbSeiten->visualItemRect(eintrag);
        if (lage.top() > sicht.bottom())
            break; // the pages run top to bottom: the rest is below the view
        // Thumbnails already painted are skipped, so scrolling back costs nothing; items above the
        // view are skipped as well.
        if (FVorschaubildGemalt[size_t(i)] || !lage.intersects(sicht))
            continue;
        eintrag->setIcon(Vorschaubild(TSeitenBild::Malen(FSeiten, i, FVorschaubildProMm)));
        FVorschaubildGemalt[size_t(i)] = true;
    }
}

// at() throws std::out_of_range for a page outside the list.
bool TVorschau::VorschaubildGemalt(int aSeite) const {
    return FVorschaubildGemalt.at(size_t(aSeite));
}

void TVorschau::setSeite(int aSeite) {
    // Clamps to a valid page, and to 0 when the report has no pages. Example: with 7 pages, a
    // request for 9 gives 6.
    FSeite = std::clamp(aSeite, 0, qMax(0, SeitenAnzahl() - 1));
    // Both widgets are updated with their signals blocked, so they do not call setSeite back.
    const QSignalBlocker s(sbSeite);
    const QSignalBlocker l(lbSeiten);
    sbSeite->setValue(FSeite + 1);
    lbSeiten->setCurrentRow(FSeite);
    acErste->setEnabled(FSeite > 0);
    acVorige->setEnabled(FSeite > 0);
    acNaechste->setEnabled(FSeite < SeitenAnzahl() - 1);
    acLetzte->setEnabled(FSeite < SeitenAnzahl() - 1);
    Zeichnen();
}

void TVorschau::setZoom(TZoomArt aArt, int aProzent) {
    FZoomArt = aArt;
    // Clamped to 10..800 percent: a typed 2000 becomes 800.
    FProzent = qBound(10, aProzent, 800);
    // Blocked so that setting the combo's display does not feed back into the zoom handlers.
    const QSignalBlocker b(cbZoom);
    // A fitted zoom selects its entry, a listed step selects its item, and any other percentage
    // such as 110 is shown as edited text, since NoInsert keeps it out of the list.
    if (aArt == TZoomArt::Seitenbreite)
        cbZoom->setCurrentIndex(0);
    else if (aArt == TZoomArt::GanzeSeite)
        cbZoom->setCurrentIndex(1);
    else if (Stufen.contains(FProzent))
        cbZoom->setCurrentIndex(2 + int(Stufen.indexOf(FProzent)));
    else
        cbZoom->setEditText(QStringLiteral("%1 %").arg(FProzent));
    Zeichnen();
}

void TVorschau::ZoomEingegeben() {
    const QString text = cbZoom->currentText();
    // Text that matches an entry exactly, such as "Ganze Seite", counts as choosing that entry.
    const int eintrag = cbZoom->findText(text);
    if (eintrag >= 0) {
        ZoomGewaehlt(eintrag);
        return;
    }
    // Otherwise a number with or without "%" is accepted: " 110 % " gives 110, while text that is
    // not a number or is not positive restores the display.
    QString zahl = text;
    zahl.remove(u'%');
    bool ok = false;
    const int prozent = zahl.trimmed().toInt(&ok);
    if (ok && prozent > 0)
        setZoom(TZoomArt::Prozent, prozent);
    else
        setZoom(FZoomArt, FProzent); // shows the zoom in force again
}

void TVorschau::ZoomGewaehlt(int aIndex) {
    if (aIndex == 0)
        setZoom(TZoomArt::Seitenbreite);
    else if (aIndex == 1)
        setZoom(TZoomArt::GanzeSeite);
    else
        setZoom(TZoomArt::Prozent, Stufen.at(aIndex - 2));
}

void TVorschau::Zoomen(int aSchritte) {
    // From a fitted page, step from the percentage it is shown at.
    const int jetzt = qRound(PixelProMm() * 25.4 * 100 / logicalDpiX());
    // Converts pixels per millimetre back to percent of real size: at 96 logical dpi, 3.78 px/mm
    // gives 100.
    int ziel = jetzt;
    if (aSchritte > 0) {
        // upper_bound takes the first step above the current value: from 110 zooming in gives 125,
        // and 300 stays at 300.
        const auto naechste = std::upper_bound(Stufen.begin(), Stufen.end(), jetzt);
        ziel = naechste == Stufen.end() ? Stufen.last() : *naechste;
    } else if (aSchritte < 0) {
        // lower_bound and one step back take the last step below: from 110 gives 100, from 100
        // gives 75, and 50 stays at 50.
        const auto vorige = std::lower_bound(Stufen.begin(), Stufen.end(), jetzt);
        ziel = vorige == Stufen.begin() ? Stufen.first() : *(vorige - 1);
    }
    setZoom(TZoomArt::Prozent, ziel);
}

double TVorschau::PixelProMm() const {
    const QSizeF papier = FSeiten.Papier().isEmpty() ? QSizeF(210, 297) : FSeiten.Papier();
    // The viewport less the Rand margin on every side.
    const QSize platz = scSeite->viewport()->size() - QSize(2 * Rand, 2 * Rand);
    // Room for a vertical scroll bar, so that fitting the width does not cause one.
    const int balken = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    switch (FZoomArt) {
    case TZoomArt::Seitenbreite:
        // Seitenbreite divides the width left after a scroll bar by the paper width. qMax(1, …)
        // keeps the scale positive in a tiny window.
        return qMax(1, platz.width() - balken) / papier.width();
    case TZoomArt::GanzeSeite:
        // GanzeSeite takes the smaller of the two fits, so both the width and the height of the
        // page fit.
        return qMin(qMax(1, platz.width()) / papier.width(),
                    qMax(1, platz.height()) / papier.height());
    case TZoomArt::Prozent:
        break;
    }
    // The percentage is relative to real size: 100 % at 96 logical dpi is about 3.78 px per
    // millimetre.
    return FProzent / 100.0 * logicalDpiX() / 25.4;
}

void TVorschau::Zeichnen() {
    // The hits and the current hit go along, so the marks follow every change of page, zoom or
    // search.
    FBild = TSeitenBild::Malen(FSeiten, FSeite, PixelProMm(), FSuche.Treffer(), FSuche.Aktuell());
    imSeite->setPixmap(QPixmap::fromImage(FBild));
    // The page plus Rand on each side; when that is larger than the viewport, the scroll area
    // scrolls.
    imSeite->setMinimumSize(FBild.size() + QSize(2 * Rand, 2 * Rand));
}

bool TVorschau::eventFilter(QObject *aObjekt, QEvent *aEreignis) {
    if (aObjekt == scSeite->viewport() && aEreignis->type() == QEvent::Wheel) {
        const auto *rad = static_cast<QWheelEvent *>(aEreignis);
        // Ctrl+wheel zooms by one step per event, whatever the size of the delta, and the event is
        // consumed so the page does not also scroll.
        if (rad->modifiers() & Qt::ControlModifier) {
            if (rad->angleDelta().y() != 0)
                Zoomen(rad->angleDelta().y() > 0 ? 1 : -1);
            return true;
        }
    }
    if (aObjekt == lbSeiten->viewport() &&
        (aEreignis->type() == QEvent::Resize || aEreignis->type() == QEvent::Show))
        SichtbareVorschaubilderMalen();
    // Only fitted zooms depend on the viewport size, so a percentage zoom needs no repaint on
    // resize.
    if (aObjekt == scSeite->viewport() && aEreignis->type() == QEvent::Resize &&
        FZoomArt != TZoomArt::Prozent)
        Zeichnen();
    // Every event still goes on to QDialog's filter, including the ones handled above that are not
    // consumed.
    return QDialog::eventFilter(aObjekt, aEreignis);
}

void TVorschau::Suchen(const QString &aText) {
    FSuche.Suchen(FSeiten, aText, FSeite);
    // When the text did not come from the field, the field is updated with its signals blocked, so
    // textChanged does not search a second time.
    if (edSuche->text() != aText) {
        const QSignalBlocker b(edSuche);
        edSuche->setText(aText);
    }
    TrefferZeigen();
}

void TVorschau::NaechsterTreffer() {
    FSuche.Naechster();
    TrefferZeigen();
}

void TVorschau::VorigerTreffer() {
    FSuche.Voriger();
    TrefferZeigen();
}

void TVorschau::TrefferZeigen() {
    const QList<TTreffer> &treffer = FSuche.Treffer();
    if (FSuche.Text().isEmpty())
        lbTreffer->clear();
    else if (treffer.isEmpty())
        lbTreffer->setText(QStringLiteral(" Keine Treffer"));
    else
        lbTreffer->setText(
            QStringLiteral(" Treffer %1 von %2").arg(FSuche.Aktuell() + 1).arg(treffer.size()));
    // With no current hit, redrawing clears the old marks, and there is nothing to scroll to.
    if (FSuche.Aktuell() < 0) {
        Zeichnen();
        return;
    }
    const TTreffer &aktuell = treffer.at(FSuche.Aktuell());
    // setSeite redraws by itself; Zeichnen is needed only when the hit is on the page already
    // shown.
    if (aktuell.Seite != FSeite)
        setSeite(aktuell.Seite);
    else
        Zeichnen();
    // Bring the hit into view.
    const QRectF mm = FSeiten.Seite(aktuell.Seite).Elemente.at(aktuell.Element).Rect;
    // Pixels per millimetre of the image just painted, read back from its dots per metre.
    const double proMm = FBild.logicalDpiX() / 25.4;
    // The label centres the image, so the offset is half of the spare space on each axis.
    const QPoint links((imSeite->width() - FBild.width()) / 2,
                       (imSeite->height() - FBild.height()) / 2);
    const QPointF mitte = mm.center() * proMm + links;
    // The 50 px margins keep the hit off the very edge of the view.
    scSeite->ensureVisible(int(mitte.x()), int(mitte.y()), 50, 50);
}

void TVorschau::Drucken() {
    // TDruckerAusgabe lays the report out again for the printer and shows its own dialog, while
    // the preview stays open.
    TDruckerAusgabe::Drucken(FVorlage, FPipeline, this);
}

void TVorschau::AlsPdfSpeichern() {
    // NeueDatei proposes a free name and makes the folder if needed; the save dialog may change
    // both.
    const QFileInfo neu(FPdf.NeueDatei());
    QString datei = neu.fileName();
    // Cancelling the dialog writes nothing, and afterwards datei holds the chosen path.
    if (!ExecuteSaveDialog(QStringLiteral("pdf"),
                           QStringLiteral("PDF-Dateien|*.pdf|Alle Dateien|*.*"), neu.absolutePath(),
                           QFileDialog::Options(), datei))
        return;
    PdfSchreiben(FVorlage, FPipeline, datei, this);
    PdfAblageZeigen(datei);
}

void TVorschau::Zeigen(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                       const TPdfZiel &aPdf, QWidget *aOwner) {
    // The dialog lives on the stack for its modal run; TBedienung<TVorschau> runs it, and
    // setBediener sets the hook of that same helper.
    TVorschau vorschau(aVorlage, aPipeline, aPdf, aOwner);
    TBedienung<TVorschau>::Zeigen(vorschau);
}

void TVorschau::setBediener(std::function<void(TVorschau &)> aBediener) {
    TBedienung<TVorschau>::Setzen(std::move(aBediener));
}
