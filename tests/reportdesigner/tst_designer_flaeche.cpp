#include "uDesignerTest.h"
#include "uTestFinden.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>

using namespace Qt::StringLiterals;

// The designer's canvas: the toolbox, fields dropped in, the mouse, the arrow keys, the
// arrange entries and the view's zoom and grid.

class TstDesignerFlaeche : public QObject, public TDesignerUmgebung {
    Q_OBJECT

private slots:
    void initTestCase() { Einrichten(); }
    void init() { Oeffnen(); }
    void cleanup() { Schliessen(); }

    void toolboxCreatesEachItemKind_data() {
        QTest::addColumn<QString>("werkzeug");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name"); // of the kind, in the toolbox and the panel
        QTest::newRow("label") << u"acText"_s << int(TElementArt::Label) << u"Text"_s << u"Text"_s;
        QTest::newRow("field: the one chosen in the list")
            << u"acFeld"_s << int(TElementArt::Feld) << u"{Kurs}"_s << u"Datenfeld"_s;
        QTest::newRow("system value") << u"acSystemwert"_s << int(TElementArt::Feld)
                                      << u"Seite {#page} von {#pages}"_s << u"Datenfeld"_s;
        QTest::newRow("aggregate")
            << u"acAggregat"_s << int(TElementArt::Aggregat) << QString() << u"Berechnung"_s;
        QTest::newRow("line") << u"acLinie"_s << int(TElementArt::Linie) << QString() << u"Linie"_s;
        QTest::newRow("rectangle")
            << u"acRechteck"_s << int(TElementArt::Rechteck) << QString() << u"Rechteck"_s;
        QTest::newRow("image") << u"acBild"_s << int(TElementArt::Bild) << QString() << u"Bild"_s;
    }
    // A tool, then a click on a band: the item lands there on the grid, selected, and the
    // panel names its kind as the toolbox does.
    void toolboxCreatesEachItemKind() {
        QFETCH(QString, werkzeug);
        QFETCH(int, art);
        QFETCH(QString, text);
        QFETCH(QString, name);
        // Tall enough for every kind: how an item is fitted into its band is tested below.
        TVorlage hoch = TVorlage::Neu();
        BandAn(hoch, Detail)->Hoehe = 40;
        Dokument().Laden(hoch, FOrdner.filePath(u"hoch.rtn"_s));
        FDesigner->findChild<QListWidget *>(u"lbFelder"_s)->setCurrentRow(1);
        Ausloesen(werkzeug);
        QTest::mouseClick(&Flaeche(), Qt::LeftButton, {}, Punkt(Detail, 20.4, 3.3));
        QCOMPARE(BandAn(Dokument().Vorlage(), Detail)->Elemente.size(), 1);
        const TElement &e = Element(Detail, 0);
        QCOMPARE(int(e.Art), art);
        QCOMPARE(e.Text, text);
        QCOMPARE(QPointF(e.X, e.Y), QPointF(20, 3));
        QCOMPARE(Dokument().Auswahl(), (QList<TElementStelle>{{Detail, 0}}));
        // The tool is used up: the next click selects instead of creating.
        QVERIFY(!Flaeche().WerkzeugAktiv());
        QVERIFY(!FDesigner->findChild<QAction *>(werkzeug)->isChecked());
        QVERIFY(Dokument().Geaendert());
        QCOMPARE(Find<QLabel>(Designer(), u"laArt"_s)->text(), name);
        // The page numbers' tool is a field under a name of its own.
        if (werkzeug != u"acSystemwert"_s)
            QCOMPARE(Aktion(werkzeug)->text(), name);
    }

    // A field dragged from the list becomes a field item where it is dropped.
    void fieldDroppedOntoABand() {
        auto *liste = FDesigner->findChild<QListWidget *>(u"lbFelder"_s);
        QCOMPARE(liste->count(), 3);
        QCOMPARE(liste->item(2)->text(), u"Jahrgang"_s);
        QVERIFY(FeldAblegen(u"Jahrgang"_s, Kopf, 101.6, 2.2));
        QCOMPARE(BandAn(Dokument().Vorlage(), Kopf)->Elemente.size(), 1);
        const TElement &e = Element(Kopf, 0);
        QCOMPARE(e.Art, TElementArt::Feld);
        QCOMPARE(e.Text, u"{Jahrgang}"_s);
        QCOMPARE(QPointF(e.X, e.Y), QPointF(102, 2));
    }

    // Every tool and a dropped field put their item inside the band: moved up, and left at
    // the right margin (A4 with margins 10 and 5: 195 mm to use), the band grown for an item
    // taller than it; all in one step.
    void placedInsideTheBand_data() {
        QTest::addColumn<QString>("werkzeug"); // empty: the field "Jahrgang" dropped
        QTest::addColumn<double>("bandHoehe");
        QTest::addColumn<QPointF>("punkt"); // clicked or dropped, mm in the band
        QTest::addColumn<QRectF>("kasten"); // the item afterwards
        QTest::addColumn<double>("neueHoehe");
        const double h = TBand::StandardHoehe; // 13.229
        QTest::newRow("field in the middle stays")
            << QString() << h << QPointF(50, 3) << QRectF(50, 3, 30, 5) << h;
        QTest::newRow("field near the lower edge moves up")
            << QString() << h << QPointF(50, 12) << QRectF(50, 8.2, 30, 5) << h;
        QTest::newRow("field on the band's title strip")
            << QString() << h << QPointF(50, -3) << QRectF(50, 0, 30, 5) << h;
        QTest::newRow("field at the right page edge")
            << QString() << h << QPointF(190, 2) << QRectF(165, 2, 30, 5) << h;
        QTest::newRow("field in the lower right corner")
            << QString() << 6.0 << QPointF(194, 5.5) << QRectF(165, 1, 30, 5) << 6.0;
        QTest::newRow("tool field near the lower edge")
            << u"acFeld"_s << h << QPointF(20, 12) << QRectF(20, 8.2, 30, 5) << h;
        QTest::newRow("image taller than the band: the band grows")
            << u"acBild"_s << h << QPointF(40, 5) << QRectF(40, 0, 20, 20) << 20.0;
        QTest::newRow("rectangle near the lower edge of a tall band")
            << u"acRechteck"_s << 20.0 << QPointF(10, 18) << QRectF(10, 5, 30, 15) << 20.0;
        QTest::newRow("line at the right page edge")
            << u"acLinie"_s << h << QPointF(180, 13) << QRectF(145, 13, 50, 0) << h;
        QTest::newRow("aggregate in a low band: the band grows")
            << u"acAggregat"_s << 3.0 << QPointF(100, 2) << QRectF(100, 0, 30, 5) << 5.0;
    }

    void placedInsideTheBand() {
        QFETCH(QString, werkzeug);
        QFETCH(double, bandHoehe);
        QFETCH(QPointF, punkt);
        QFETCH(QRectF, kasten);
        QFETCH(double, neueHoehe);
        TVorlage v = TVorlage::Neu();
        BandAn(v, Detail)->Hoehe = bandHoehe;
        Dokument().Laden(v, FOrdner.filePath(u"baender.rtn"_s));
        const QByteArray vorher = Json(Dokument().Vorlage());
        FDesigner->findChild<QListWidget *>(u"lbFelder"_s)->setCurrentRow(2);
        if (werkzeug.isEmpty()) {
            QVERIFY(FeldAblegen(u"Jahrgang"_s, Detail, punkt.x(), punkt.y()));
        } else {
            Ausloesen(werkzeug);
            QTest::mouseClick(&Flaeche(), Qt::LeftButton, {}, Punkt(Detail, punkt.x(), punkt.y()));
        }
        const TElement &e = Element(Detail, 0);
        QCOMPARE(QRectF(e.X, e.Y, e.Breite, e.Hoehe), kasten);
        QCOMPARE(BandAn(Dokument().Vorlage(), Detail)->Hoehe, neueHoehe);
        QCOMPARE(Dokument().Stapel().count(), 1);
        Dokument().Stapel().undo();
        QCOMPARE(Json(Dokument().Vorlage()), vorher);
    }

    // A new text fits itself to "Text" and is placed inside the band by that size.
    void newTextFitsItselfIntoTheBand() {
        Ausloesen(u"acText"_s);
        QTest::mouseClick(&Flaeche(), Qt::LeftButton, {}, Punkt(Detail, 194, 13));
        const TElement &e = Element(Detail, 0);
        QVERIFY(e.AnTextAnpassen);
        const QRectF kasten = Flaeche().ElementRechteck({Detail, 0});
        QCOMPARE(kasten.size(), QSizeF(e.Breite, e.Hoehe));
        QVERIFY2(e.Breite > 5 && e.Breite < 15, qPrintable(QString::number(e.Breite)));
        QVERIFY(e.Y + e.Hoehe <= TBand::StandardHoehe);
        QVERIFY(e.Y + e.Hoehe > TBand::StandardHoehe - 0.2);
        QVERIFY(e.X + e.Breite <= 195);
        QVERIFY(e.X + e.Breite > 194.8);
    }

    void fieldToolTakesTheChosenField_data() {
        QTest::addColumn<int>("zeile");       // chosen in the field list; -1: none
        QTest::addColumn<QString>("antwort"); // to the question; empty cancels
        QTest::addColumn<QString>("text");    // of the new item; empty: none made
        QTest::newRow("chosen in the list") << 2 << QString() << u"{Jahrgang}"_s;
        QTest::newRow("none chosen: asked") << -1 << u"Kurs"_s << u"{Kurs}"_s;
        QTest::newRow("none chosen, question cancelled") << -1 << QString() << QString();
    }

    void fieldToolTakesTheChosenField() {
        QFETCH(int, zeile);
        QFETCH(QString, antwort);
        QFETCH(QString, text);
        auto *liste = FDesigner->findChild<QListWidget *>(u"lbFelder"_s);
        liste->setCurrentRow(zeile);
        liste->clearSelection();
        if (zeile >= 0)
            liste->item(zeile)->setSelected(true);
        if (zeile < 0)
            TDialogSeam::QueueItem(antwort);
        Ausloesen(u"acFeld"_s);
        const QStringList fragen = TDialogSeam::TakeMessages();
        QCOMPARE(fragen.size(), zeile < 0 ? 1 : 0);
        QCOMPARE(Flaeche().WerkzeugAktiv(), !text.isEmpty());
        QCOMPARE(Aktion(u"acFeld"_s)->isChecked(), !text.isEmpty());
        QTest::mouseClick(&Flaeche(), Qt::LeftButton, {}, Punkt(Detail, 20, 2));
        const QList<TElement> &elemente = BandAn(Dokument().Vorlage(), Detail)->Elemente;
        QCOMPARE(elemente.size(), text.isEmpty() ? 0 : 1);
        if (!text.isEmpty())
            QCOMPARE(elemente.first().Text, text);
    }

    void mouseMovesAndResizesOnTheGrid_data() {
        QTest::addColumn<bool>("raster");
        QTest::addColumn<bool>("amGriff"); // drag the bottom right handle instead of the item
        QTest::addColumn<QRectF>("ergebnis");
        QTest::newRow("move, snapped") << true << false << QRectF(23, 4, 30, 5);
        QTest::newRow("move, free") << false << false << QRectF(22.6, 4.2, 30, 5);
        QTest::newRow("resize, snapped") << true << true << QRectF(10, 1, 43, 8);
        QTest::newRow("resize, free") << false << true << QRectF(10, 1, 42.6, 8.2);
    }

    void mouseMovesAndResizesOnTheGrid() {
        QFETCH(bool, raster);
        QFETCH(bool, amGriff);
        QFETCH(QRectF, ergebnis);
        ZweiElemente();
        const QByteArray vorher = Json(Dokument().Vorlage());
        Flaeche().setRaster(raster);
        QTest::mouseClick(&Flaeche(), Qt::LeftButton, {}, Punkt(Detail, 12, 2));
        const QPointF start = amGriff ? QPointF(40, 6) : QPointF(12, 2);
        const QPoint von = Punkt(Detail, start.x(), start.y());
        const QPoint nach = Punkt(Detail, start.x() + 12.6, start.y() + 3.2);
        QTest::mousePress(&Flaeche(), Qt::LeftButton, {}, von);
        QTest::mouseMove(&Flaeche(), (von + nach) / 2);
        QTest::mouseMove(&Flaeche(), nach);
        QTest::mouseRelease(&Flaeche(), Qt::LeftButton, {}, nach);
        const TElement &e = Element(Detail, 0);
        // Pixels are coarser than a tenth of a millimetre.
        QVERIFY2(std::abs(e.X - ergebnis.x()) < 0.31 && std::abs(e.Y - ergebnis.y()) < 0.31 &&
                     std::abs(e.Breite - ergebnis.width()) < 0.31 &&
                     std::abs(e.Hoehe - ergebnis.height()) < 0.31,
                 qPrintable(u"%1 %2 %3 %4"_s.arg(e.X).arg(e.Y).arg(e.Breite).arg(e.Hoehe)));
        if (raster)
            QCOMPARE(QRectF(e.X, e.Y, e.Breite, e.Hoehe), ergebnis);
        // The whole drag is one step.
        QCOMPARE(Dokument().Stapel().count(), 1);
        Dokument().Stapel().undo();
        QCOMPARE(Json(Dokument().Vorlage()), vorher);
    }

    void arrowKeys_data() {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("modifier");
        QTest::addColumn<QRectF>("ergebnis");
        QTest::newRow("right: grid step") << int(Qt::Key_Right) << 0 << QRectF(11, 1, 30, 5);
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << QRectF(10, 0, 30, 5);
        QTest::newRow("ctrl: a tenth")
            << int(Qt::Key_Left) << int(Qt::ControlModifier) << QRectF(9.9, 1, 30, 5);
        QTest::newRow("shift: wider")
            << int(Qt::Key_Right) << int(Qt::ShiftModifier) << QRectF(10, 1, 31, 5);
        QTest::newRow("shift: taller")
            << int(Qt::Key_Down) << int(Qt::ShiftModifier) << QRectF(10, 1, 30, 6);
    }

    void arrowKeys() {
        QFETCH(int, taste);
        QFETCH(int, modifier);
        QFETCH(QRectF, ergebnis);
        ZweiElemente();
        Dokument().setAuswahl({{Detail, 0}});
        QTest::keyClick(&Flaeche(), Qt::Key(taste), Qt::KeyboardModifiers(modifier));
        const TElement &e = Element(Detail, 0);
        QCOMPARE(QRectF(e.X, e.Y, e.Breite, e.Hoehe), ergebnis);
        // A run of presses is one step.
        QTest::keyClick(&Flaeche(), Qt::Key(taste), Qt::KeyboardModifiers(modifier));
        QCOMPARE(Dokument().Stapel().count(), 1);
    }

    void selectAndAlign_data() {
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<QRectF>("b"); // item B afterwards; A leads
        QTest::newRow("left") << u"acLinks"_s << QRectF(10, 2, 20, 4);
        QTest::newRow("right") << u"acRechts"_s << QRectF(20, 2, 20, 4);
        QTest::newRow("top") << u"acOben"_s << QRectF(50, 1, 20, 4);
        QTest::newRow("bottom") << u"acUnten"_s << QRectF(50, 2, 20, 4);
        QTest::newRow("same width") << u"acGleicheBreite"_s << QRectF(50, 2, 30, 4);
        QTest::newRow("same height") << u"acGleicheHoehe"_s << QRectF(50, 2, 20, 5);
    }

    // Click A, Shift-click B, align: B follows A, which stays.
    void selectAndAlign() {
        QFETCH(QString, aktion);
        QFETCH(QRectF, b);
        ZweiElemente();
        QTest::mouseClick(&Flaeche(), Qt::LeftButton, {}, Punkt(Detail, 12, 2));
        QTest::mouseClick(&Flaeche(), Qt::LeftButton, Qt::ShiftModifier, Punkt(Detail, 55, 3));
        QCOMPARE(Dokument().Auswahl(), (QList<TElementStelle>{{Detail, 0}, {Detail, 1}}));
        Ausloesen(aktion);
        QCOMPARE(QRectF(Element(Detail, 0).X, Element(Detail, 0).Y, Element(Detail, 0).Breite,
                        Element(Detail, 0).Hoehe),
                 QRectF(10, 1, 30, 5));
        const TElement &e = Element(Detail, 1);
        QCOMPARE(QRectF(e.X, e.Y, e.Breite, e.Hoehe), b);
    }

    void rubberBandAndShiftClickToggle() {
        ZweiElemente();
        // From empty paper above the items' right end across both.
        const QPoint von = Punkt(Detail, 80, 0.5);
        const QPoint nach = Punkt(Detail, 20, 5);
        QTest::mousePress(&Flaeche(), Qt::LeftButton, {}, von);
        QTest::mouseMove(&Flaeche(), nach);
        QTest::mouseRelease(&Flaeche(), Qt::LeftButton, {}, nach);
        QCOMPARE(Dokument().Auswahl().size(), 2);
        QTest::mouseClick(&Flaeche(), Qt::LeftButton, Qt::ShiftModifier, Punkt(Detail, 12, 2));
        QCOMPARE(Dokument().Auswahl(), (QList<TElementStelle>{{Detail, 1}}));
        // A click on empty paper clears the selection and makes the band current.
        QTest::mouseClick(&Flaeche(), Qt::LeftButton, {}, Punkt(Kopf, 100, 5));
        QVERIFY(Dokument().Auswahl().isEmpty());
        QCOMPARE(Dokument().AktuellesBand(), Kopf);
    }

    void bandHeightByDraggingItsEdge() {
        ZweiElemente();
        const double hoehe = BandAn(Dokument().Vorlage(), Detail)->Hoehe;
        const QPoint kante = Punkt(Detail, 120, hoehe);
        const QPoint tiefer = Punkt(Detail, 120, hoehe + 6.8);
        QTest::mousePress(&Flaeche(), Qt::LeftButton, {}, kante);
        QTest::mouseMove(&Flaeche(), tiefer);
        QTest::mouseRelease(&Flaeche(), Qt::LeftButton, {}, tiefer);
        QCOMPARE(BandAn(Dokument().Vorlage(), Detail)->Hoehe, std::round(hoehe + 6.8));
    }

    // The zoom entries step through the zoom box's levels and the box follows; the grid
    // entry switches snapping.
    void zoomAndGrid() {
        auto *cbZoom = Find<QComboBox>(Designer(), u"cbZoom"_s);
        QCOMPARE(Flaeche().Zoom(), 100);
        Ausloesen(u"acZoomGroesser"_s);
        QCOMPARE(Flaeche().Zoom(), 125);
        QCOMPARE(cbZoom->currentText(), u"125 %"_s);
        Ausloesen(u"acZoomKleiner"_s);
        Ausloesen(u"acZoomKleiner"_s);
        QCOMPARE(Flaeche().Zoom(), 75);
        QCOMPARE(cbZoom->currentText(), u"75 %"_s);
        // Wide enough for the page width to lie above the smallest zoom: the test screen is
        // narrower, and the designer opens no wider than the screen.
        Designer().resize(1200, 800);
        Ausloesen(u"acSeitenbreite"_s);
        QCOMPARE(Flaeche().Zoom(), Designer().Ansicht().SeitenbreitenZoom());
        QCOMPARE(cbZoom->currentText(), u"Seitenbreite"_s);

        QVERIFY(Flaeche().Raster());
        Ausloesen(u"acRaster"_s);
        QVERIFY(!Flaeche().Raster());
        QVERIFY(!Aktion(u"acRaster"_s)->isChecked());
        Ausloesen(u"acRaster"_s);
        QVERIFY(Flaeche().Raster());
    }
};

QTEST_MAIN(TstDesignerFlaeche)
#include "tst_designer_flaeche.moc"
