/*
 * Checks that every way of placing, moving or resizing an item on the canvas keeps it inside its
 * band, with the band growing downwards in the same undo step where needed. It also checks that
 * items selected together stop together at a band's top or left edge. Templates are laid out into
 * PDF page models to confirm that a fitted text taller than its band pushes the next detail row
 * down by its own height. Canvas points are given in millimetres within a band through Punkt, and
 * each step is checked by walking every band's items and the undo stack.
 */
#include "uDesignerTest.h"
#include "uEinpassen.h"
#include "uPdfSeiten.h"
#include "uTestFinden.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QListWidget>

using namespace Qt::StringLiterals;

// Items and their bands: whatever puts or moves an item, it ends up inside its band, the
// band grown below it where needed; and in print a text fitted to itself never runs into
// the next band.

class TstDesignerBaender : public QObject, public TDesignerUmgebung {
    Q_OBJECT

private slots:
    void initTestCase() { Einrichten(); }
    void init() { OeffnenAktiv(); }
    // The clipboard is emptied before closing, so the paste row never picks up another test's
    // copy.
    void cleanup() {
        QApplication::clipboard()->clear();
        Schliessen();
    }

    void neverOutsideItsBand_data() {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<double>("bandHoehe"); // the detail band's afterwards
        QTest::addColumn<int>("schritte");     // on the undo stack
        // The detail band is 5 mm high; item A, 30 x 5 at (0, 0), fills it to the top, the
        // left and the bottom edge.
        QTest::newRow("tool: rectangle taller than the band") << u"tool"_s << 15.0 << 1;
        // Dropping a field at 4.5 mm would run past the 5 mm band. The band stays 5 mm, so the
        // field must end up placed inside it.
        QTest::newRow("drop: field at the lower edge") << u"drop"_s << 5.0 << 1;
        // One arrow step moves A 1 mm, putting its bottom at 6. Two steps reach 7 but are merged
        // into one undo step.
        QTest::newRow("arrow down: the band grows") << u"down"_s << 6.0 << 1;
        QTest::newRow("arrows down in a row: one step") << u"down twice"_s << 7.0 << 1;
        // Up at the top and Ctrl+Left (a tenth of a millimetre) at the left edge are refused, and
        // no step is recorded.
        QTest::newRow("arrow up at the top") << u"up"_s << 5.0 << 0;
        QTest::newRow("arrow left at the edge, by a tenth") << u"ctrl left"_s << 5.0 << 0;
        QTest::newRow("shift arrow down: taller, the band grows") << u"shift down"_s << 6.0 << 1;
        QTest::newRow("paste: offset at the lower edge") << u"paste"_s << 5.0 << 1;
        QTest::newRow("duplicate") << u"duplicate"_s << 5.0 << 1;
        // The value -1 means the height is measured rather than fixed. Ticking the checkbox and
        // typing the size give two steps.
        QTest::newRow("fitting text grows with its font") << u"fitting"_s << -1.0 << 2;
        QTest::newRow("mouse drag down") << u"drag down"_s << 8.0 << 1;
        QTest::newRow("mouse drag up and left") << u"drag up left"_s << 5.0 << 0;
        // Y typed as 12 for the 5 mm high A puts its bottom, and the band, at 17.
        QTest::newRow("Y typed in the panel") << u"panel y"_s << 17.0 << 1;
        // Pulling the band's lower edge up to 2 mm would cut A, so the band stays at 5 mm and
        // nothing is recorded.
        QTest::newRow("band's edge dragged above the item") << u"band edge"_s << 5.0 << 0;
    }

    void neverOutsideItsBand() {
        QFETCH(QString, weg);
        QFETCH(double, bandHoehe);
        QFETCH(int, schritte);
        // A fresh template whose 5 mm detail band holds a single new label, A, at (0, 0), sized 30
        // × 5.
        TVorlage v = TVorlage::Neu();
        TBand *detail = BandAn(v, Detail);
        detail->Hoehe = 5;
        detail->Elemente = {TDesignerFlaeche::NeuesElement(TElementArt::Label)};
        Dokument().Laden(v, FOrdner.filePath(u"niedrig.rtn"_s));
        const QByteArray vorher = Json(Dokument().Vorlage());
        Dokument().setAuswahl({{Detail, 0}});
        FDesigner->findChild<QListWidget *>(u"lbFelder"_s)->setCurrentRow(0);

        if (weg == u"tool"_s) {
            // A new rectangle is 15 mm high (30 × 15, as statusFollowsTheKeys shows), so the 5 mm
            // band has to grow to 15.
            Ausloesen(u"acRechteck"_s);
            QTest::mouseClick(&Flaeche(), Qt::LeftButton, {}, Punkt(Detail, 40, 4));
        } else if (weg == u"drop"_s) {
            QVERIFY(FeldAblegen(u"Name"_s, Detail, 50, 4.5));
        } else if (weg.endsWith(u"down"_s) && !weg.startsWith(u"drag"_s)) {
            QTest::keyClick(&Flaeche(), Qt::Key_Down,
                            weg.startsWith(u"shift"_s) ? Qt::ShiftModifier : Qt::NoModifier);
        } else if (weg == u"down twice"_s) {
            QTest::keyClick(&Flaeche(), Qt::Key_Down);
            QTest::keyClick(&Flaeche(), Qt::Key_Down);
        } else if (weg == u"up"_s) {
            QTest::keyClick(&Flaeche(), Qt::Key_Up);
        } else if (weg == u"ctrl left"_s) {
            QTest::keyClick(&Flaeche(), Qt::Key_Left, Qt::ControlModifier);
        } else if (weg == u"paste"_s) {
            Ausloesen(u"acKopieren"_s);
            Ausloesen(u"acEinfuegen"_s);
        } else if (weg == u"duplicate"_s) {
            QTest::keyClick(&Flaeche(), Qt::Key_D, Qt::ControlModifier);
        } else if (weg == u"fitting"_s) {
            Find<QCheckBox>(Designer(), u"chAnpassen"_s)->click();
            auto *groesse = Find<QDoubleSpinBox>(Designer(), u"sbGroesse"_s);
            groesse->setFocus();
            groesse->selectAll();
            QTest::keyClicks(groesse, u"24"_s);
        } else if (weg.startsWith(u"drag"_s)) {
            // Grabbing A at (10, 2) and releasing at (13, 5) moves it 3 mm each way, so its bottom
            // and the band reach 8. The target (7, -2) lies past the top and left, so A stays at
            // (0, 0).
            const QPointF ziel = weg == u"drag down"_s ? QPointF(13, 5) : QPointF(7, -2);
            const QPoint von = Punkt(Detail, 10, 2);
            QTest::mousePress(&Flaeche(), Qt::LeftButton, {}, von);
            QTest::mouseMove(&Flaeche(), Punkt(Detail, ziel.x(), ziel.y() + 4));
            QTest::mouseMove(&Flaeche(), Punkt(Detail, ziel.x(), ziel.y()));
            QTest::mouseRelease(&Flaeche(), Qt::LeftButton, {}, Punkt(Detail, ziel.x(), ziel.y()));
        } else if (weg == u"panel y"_s) {
            auto *y = Find<QDoubleSpinBox>(Designer(), u"sbY"_s);
            y->setFocus();
            y->selectAll();
            QTest::keyClicks(y, u"12"_s);
        } else if (weg == u"band edge"_s) {
            Dokument().setAuswahl({});
            // The band's lower edge is grabbed at x 120, where no item lies.
            const QPoint kante = Punkt(Detail, 120, 5);
            QTest::mousePress(&Flaeche(), Qt::LeftButton, {}, kante);
            QTest::mouseMove(&Flaeche(), Punkt(Detail, 120, 2));
            QTest::mouseRelease(&Flaeche(), Qt::LeftButton, {}, Punkt(Detail, 120, 2));
        }

        // Every item's drawn box, normalised in case of negative sizes, must start at 0 or more
        // and end within its band's height; 1e-9 absorbs rounding.
        const TVorlage &vorlage = Dokument().Vorlage();
        for (const TBandStelle &stelle : BandFolge(vorlage)) {
            const TBand *band = BandAn(vorlage, stelle);
            for (const TElement &e : band->Elemente) {
                const QRectF kasten = Entwurfskasten(e).normalized();
                QVERIFY2(kasten.left() >= 0 && kasten.top() >= 0 &&
                             kasten.bottom() <= band->Hoehe + 1e-9,
                         qPrintable(u"%1: %2, %3, %4 × %5 in %6 mm"_s.arg(BandName(vorlage, stelle))
                                        .arg(kasten.left())
                                        .arg(kasten.top())
                                        .arg(kasten.width())
                                        .arg(kasten.height())
                                        .arg(band->Hoehe)));
            }
        }
        const double hoehe = BandAn(vorlage, Detail)->Hoehe;
        if (bandHoehe > 0)
            QCOMPARE(hoehe, bandHoehe);
        else // as high as the fitted text, measured
            QVERIFY2(hoehe > 8, qPrintable(QString::number(hoehe)));
        // The band grows in the same step as the item.
        QCOMPARE(Dokument().Stapel().count(), schritte);
        // Undoing all steps must give the template as loaded, band height included.
        while (Dokument().Stapel().canUndo())
            Dokument().Stapel().undo();
        QCOMPARE(Json(Dokument().Vorlage()), vorher);
    }

    void selectionStopsTogether_data() {
        QTest::addColumn<bool>("maus"); // dragged, else moved by the arrow keys
        QTest::newRow("arrow keys") << false;
        QTest::newRow("mouse") << true;
    }

    // Items selected together stop together where the first reaches the band's top or left
    // edge: they keep their places to each other.
    void selectionStopsTogether() {
        QFETCH(bool, maus);
        // Three presses of Up and twelve of Left at 1 mm each: A reaches the top after 1 and the
        // left edge after 10.
        ZweiElemente(); // A at (10, 1), B at (50, 2)
        Dokument().setAuswahl({{Detail, 0}, {Detail, 1}});
        if (maus) {
            const QPoint von = Punkt(Detail, 12, 2);
            const QPoint nach = Punkt(Detail, -5, -4);
            QTest::mousePress(&Flaeche(), Qt::LeftButton, {}, von);
            QTest::mouseMove(&Flaeche(), nach);
            QTest::mouseRelease(&Flaeche(), Qt::LeftButton, {}, nach);
        } else {
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(&Flaeche(), Qt::Key_Up);
            for (int i = 0; i < 12; ++i)
                QTest::keyClick(&Flaeche(), Qt::Key_Left);
        }
        // B, 40 mm right of A and 1 mm below it, stops with A at (40, 1) rather than reaching (38,
        // 0) on its own. The mouse drag by (-17, -6) ends the same way.
        QCOMPARE(QPointF(Element(Detail, 0).X, Element(Detail, 0).Y), QPointF(0, 0));
        QCOMPARE(QPointF(Element(Detail, 1).X, Element(Detail, 1).Y), QPointF(40, 1));
    }

    // A band follows an item dragged down and back up within one drag.
    void dragBackShrinksTheBandAgain() {
        // A 30 × 5 label sits at y 2 in a 10 mm band.
        TVorlage v = TVorlage::Neu();
        BandAn(v, Detail)->Hoehe = 10;
        BandAn(v, Detail)->Elemente = {TDesignerFlaeche::NeuesElement(TElementArt::Label, {0, 2})};
        Dokument().Laden(v, FOrdner.filePath(u"zurueck.rtn"_s));
        const QPoint von = Punkt(Detail, 5, 4);
        QTest::mousePress(&Flaeche(), Qt::LeftButton, {}, von);
        // Moving the grab point from y 4 to 12 shifts the label 8 mm, so its bottom at 15 grows
        // the band to 15 while still dragging.
        QTest::mouseMove(&Flaeche(), Punkt(Detail, 5, 12));
        QCOMPARE(BandAn(Dokument().Vorlage(), Detail)->Hoehe, 15.0);
        // Coming back to y 5 leaves a net 1 mm shift, so the band shrinks back to 10 and the label
        // ends at y 3.
        QTest::mouseMove(&Flaeche(), Punkt(Detail, 5, 5));
        QTest::mouseRelease(&Flaeche(), Qt::LeftButton, {}, Punkt(Detail, 5, 5));
        QCOMPARE(BandAn(Dokument().Vorlage(), Detail)->Hoehe, 10.0);
        QCOMPARE(Element(Detail, 0).Y, 3.0);
    }

    void fittedTextInPrint_data() {
        QTest::addColumn<double>("schrift"); // pt
        QTest::addColumn<double>("bandHoehe");
        QTest::addColumn<bool>("waechst"); // the fitted text is taller than the band
        QTest::newRow("fits: rows as high as the band") << 10.0 << 8.0 << false;
        QTest::newRow("fits, a band a little higher") << 12.0 << 9.1 << false;
        QTest::newRow("taller than the band: rows as high as the text") << 24.0 << 5.0 << true;
    }

    // A fitted field taller than its band (a template made elsewhere, or by hand) pushes the
    // next row down instead of printing over it; where it fits, rows keep the band's height.
    void fittedTextInPrint() {
        // The template is laid out with FPipeline, and the first two rows are found by their data
        // texts.
        QFETCH(double, schrift);
        QFETCH(double, bandHoehe);
        QFETCH(bool, waechst);
        TVorlage v = TVorlage::Neu();
        TElement name = TDesignerFlaeche::NeuesElement(TElementArt::Feld);
        name.Text = u"{Name}"_s;
        name.Schrift.Groesse = schrift;
        name.AnTextAnpassen = true;
        BandAn(v, Detail)->Hoehe = bandHoehe;
        BandAn(v, Detail)->Elemente = {name};
        const TSeitenModell modell = PdfSeiten(v, FPipeline);
        QRectF erste;
        QRectF zweite;
        for (const TSeitenElement &e : modell.Seiten.at(0).Elemente) {
            if (e.Text == u"Schüler 1"_s)
                erste = e.Rect;
            if (e.Text == u"Schüler 2"_s)
                zweite = e.Rect;
        }
        QVERIFY(!erste.isNull() && !zweite.isNull());
        QCOMPARE(erste.height() > bandHoehe, waechst);
        // The gap between the two rows' tops must equal the larger of the band's height and the
        // first text's height, e.g. the text's own height for 24 pt in a 5 mm band.
        const double abstand = zweite.top() - erste.top();
        QVERIFY2(std::abs(abstand - std::max(bandHoehe, erste.height())) < 1e-6,
                 qPrintable(u"%1 %2"_s.arg(abstand).arg(erste.height())));
    }
};

QTEST_MAIN(TstDesignerBaender)
#include "tst_designer_baender.moc"
