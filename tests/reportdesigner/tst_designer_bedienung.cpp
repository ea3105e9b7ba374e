/*
 * Checks how the designer answers input beside the canvas tools. Escape only disarms a tool or
 * cancels a drag and never closes the window. A right click selects an item and opens the item
 * menu, and clicks on empty areas clear the selection. The status bar and the panel's fields track
 * position and measured size after every kind of change, and Ctrl+Z and Ctrl+Y inside a property
 * field act on the document's undo stack. Widgets are looked up by object name with Find and
 * driven by QTest key and mouse events. RechtsKlick sends a context menu event straight to the
 * canvas at a point in canvas coordinates.
 */
#include "uDesignerTest.h"
#include "uEinpassen.h"
#include "uTestFinden.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

using namespace Qt::StringLiterals;

// How the designer answers keys and clicks beside the canvas' tools: Escape, the context
// menu, clicks on nothing, the status bar and the panel's sizes, and undo keys in a
// property field.

class TstDesignerBedienung : public QObject, public TDesignerUmgebung {
    Q_OBJECT

private slots:
    void initTestCase() { Einrichten(); }
    void init() { OeffnenAktiv(); }
    void cleanup() { Schliessen(); }

    void escapeNeverCloses_data() {
        QTest::addColumn<QString>("fokus"); // the widget Escape is pressed in
        QTest::addColumn<bool>("werkzeug"); // a tool is armed first
        QTest::newRow("canvas, tool armed") << u"pbFlaeche"_s << true;
        QTest::newRow("canvas, nothing to cancel") << u"pbFlaeche"_s << false;
        QTest::newRow("property field, tool armed") << u"edText"_s << true;
        QTest::newRow("field list") << u"lbFelder"_s << false;
    }

    // Escape puts an armed tool away, else does nothing: no question, no closing, twice.
    void escapeNeverCloses() {
        // A change is made first, so that closing would have to ask; no message may appear across
        // both presses.
        QFETCH(QString, fokus);
        QFETCH(bool, werkzeug);
        ZweiElemente();
        Dokument().setAuswahl({{Detail, 0}});
        Dokument().Verschieben(1, 0);
        const QByteArray vorher = Json(Dokument().Vorlage());
        if (werkzeug)
            Ausloesen(u"acRechteck"_s);
        QCOMPARE(Flaeche().WerkzeugAktiv(), werkzeug);
        auto *ziel = Find<QWidget>(Designer(), fokus);
        ziel->setFocus();
        // The second Escape meets nothing armed and must still do nothing.
        QTest::keyClick(ziel, Qt::Key_Escape);
        QTest::keyClick(ziel, Qt::Key_Escape);
        QVERIFY(Designer().isVisible());
        QCOMPARE(TDialogSeam::TakeMessages(), QStringList());
        QVERIFY(!Flaeche().WerkzeugAktiv());
        QVERIFY(!Aktion(u"acRechteck"_s)->isChecked());
        // The earlier move stays: Escape neither undoes it nor clears the modified flag.
        QCOMPARE(Json(Dokument().Vorlage()), vorher);
        QVERIFY(Dokument().Geaendert());
    }

    void escapeCancelsADrag_data() {
        QTest::addColumn<QPointF>("von"); // mm in the detail band
        // A sits at (10, 1) and is 30 × 5. So (12, 2) grabs its body, (40, 6) its lower right
        // corner, and (120, 3) empty paper that starts a rubber band.
        QTest::newRow("moving an item") << QPointF(12, 2);
        QTest::newRow("resizing at a handle") << QPointF(40, 6);
        QTest::newRow("a band's lower edge") << QPointF(120, TBand::StandardHoehe);
        QTest::newRow("rubber band") << QPointF(120, 3);
    }

    // The drag is taken back whole, as if it never was: no step is left to undo.
    void escapeCancelsADrag() {
        QFETCH(QPointF, von);
        ZweiElemente();
        Dokument().setAuswahl({{Detail, 0}});
        const QByteArray vorher = Json(Dokument().Vorlage());
        // Press, move 15 mm right and 4 mm down, then Escape. The moves and release after it must
        // not resume the drag.
        const QPoint start = Punkt(Detail, von.x(), von.y());
        const QPoint weiter = Punkt(Detail, von.x() + 15, von.y() + 4);
        QTest::mousePress(&Flaeche(), Qt::LeftButton, {}, start);
        QTest::mouseMove(&Flaeche(), weiter);
        QTest::keyClick(&Flaeche(), Qt::Key_Escape);
        QTest::mouseMove(&Flaeche(), weiter + QPoint(20, 5));
        QTest::mouseRelease(&Flaeche(), Qt::LeftButton, {}, weiter + QPoint(20, 5));
        QCOMPARE(Json(Dokument().Vorlage()), vorher);
        QCOMPARE(Dokument().Stapel().count(), 0);
        QVERIFY(!Dokument().Geaendert());
        QVERIFY(Designer().isVisible());
    }

    // A right click selects the item under it (keeping a selection it belongs to) and
    // offers the menus' own entries; on empty paper there is no menu.
    void contextMenuOnItems() {
        ZweiElemente();
        auto *menue = Find<QMenu>(Designer(), u"mnElement"_s);
        QList<QAction *> eintraege;
        for (QAction *eintrag : menue->actions())
            if (!eintrag->isSeparator())
                eintraege.append(eintrag);
        // Apart from separators, the item menu holds exactly these QAction objects of the main
        // commands, in this order.
        QCOMPARE(eintraege, (QList<QAction *>{Aktion(u"acAusschneiden"_s), Aktion(u"acKopieren"_s),
                                              Aktion(u"acEinfuegen"_s), Aktion(u"acDuplizieren"_s),
                                              Aktion(u"acLoeschen"_s), Aktion(u"acNachVorne"_s),
                                              Aktion(u"acNachHinten"_s)}));

        Dokument().setAuswahl({{Detail, 0}});
        // Right-clicking B at (55, 3) while A is selected replaces the selection with B.
        RechtsKlick(Punkt(Detail, 55, 3));
        QCOMPARE(Dokument().Auswahl(), (QList<TElementStelle>{{Detail, 1}}));
        QVERIFY(menue->isVisible());
        menue->hide();

        Dokument().setAuswahl({{Detail, 0}, {Detail, 1}});
        // With both items selected, right-clicking A keeps both.
        RechtsKlick(Punkt(Detail, 12, 2));
        QCOMPARE(Dokument().Auswahl().size(), 2);
        QVERIFY(menue->isVisible());
        // Entry 3 duplicates both selected items, which gives 4 detail items.
        eintraege.at(3)->trigger(); // Duplizieren, as the menu offers it
        menue->hide();
        QCOMPARE(BandAn(Dokument().Vorlage(), Detail)->Elemente.size(), 4);

        RechtsKlick(Punkt(Detail, 150, 8));
        QVERIFY(!menue->isVisible());
    }

    void clickOnNothingClearsTheSelection_data() {
        QTest::addColumn<QString>("wo");
        QTest::newRow("empty paper in a band") << u"paper"_s;
        QTest::newRow("grey border of the page") << u"border"_s;
        QTest::newRow("grey beside the page") << u"beside"_s;
    }

    void clickOnNothingClearsTheSelection() {
        QFETCH(QString, wo);
        ZweiElemente();
        Dokument().setAuswahl({{Detail, 0}, {Detail, 1}});
        QWidget *ziel = &Flaeche();
        // The default point is half the canvas margin in from its corner, which lies on the grey
        // border around the page.
        QPoint punkt(TDesignerFlaeche::Rand / 2, TDesignerFlaeche::Rand / 2);
        if (wo == u"paper"_s) {
            punkt = Punkt(Detail, 150, 8);
        } else if (wo == u"beside"_s) {
            // Near the viewport's lower left corner, outside the canvas' geometry, as the check
            // confirms.
            ziel = Designer().Ansicht().viewport();
            punkt = QPoint(10, ziel->height() - 10);
            QVERIFY(!Flaeche().geometry().contains(punkt));
        }
        QTest::mouseClick(ziel, Qt::LeftButton, {}, punkt);
        QVERIFY(Dokument().Auswahl().isEmpty());
    }

    // Keys that move or size the selected item show where it is and how big, with the
    // decimal comma, in a field as wide as the text needs.
    void statusFollowsTheKeys() {
        // A group header named after a long field tests that the status label widens to fit. The
        // rectangle at (75, 2) is 30 × 15.
        TVorlage v = TVorlage::Neu();
        TBandGruppe gruppe;
        gruppe.Feld = u"Kursbezeichnung_der_Oberstufe_mit_Lehrkraft"_s;
        gruppe.Kopf = TBand{TBandArt::Gruppenkopf, 10, {}, {}};
        gruppe.Kopf->Elemente.append(
            TDesignerFlaeche::NeuesElement(TElementArt::Rechteck, {75, 2}));
        v.Gruppen.append(gruppe);
        Dokument().Laden(v, FOrdner.filePath(u"gruppe.rtn"_s));
        const TBandStelle kopf{TBandArt::Gruppenkopf, 0};
        QLabel &status = Designer().Statusfeld();
        Dokument().setAuswahl({{kopf, 0}});
        const QString band = u"Gruppenkopf Kursbezeichnung_der_Oberstufe_mit_Lehrkraft"_s;
        QCOMPARE(status.text(), band + u": 75,0 mm, 2,0 mm – 30,0 mm × 15,0 mm"_s);
        // Ctrl+Right moves the item by 0.1 mm (75,0 to 75,1); Shift+Down grows its height by 1 mm
        // (15,0 to 16,0). Numbers use a decimal comma.
        QTest::keyClick(&Flaeche(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(status.text(), band + u": 75,1 mm, 2,0 mm – 30,0 mm × 15,0 mm"_s);
        QTest::keyClick(&Flaeche(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(status.text(), band + u": 75,1 mm, 2,0 mm – 30,0 mm × 16,0 mm"_s);
        // Processing events lets the label take its new size before its width is compared with the
        // text's advance.
        QCoreApplication::processEvents();
        QVERIFY2(status.width() >= status.fontMetrics().horizontalAdvance(status.text()),
                 qPrintable(QString::number(status.width())));
    }

    void sizesFollowEveryChange_data() {
        QTest::addColumn<QString>("weg");
        QTest::newRow("undo of a move") << u"undo"_s;
        QTest::newRow("redo of a move") << u"redo"_s;
        QTest::newRow("width typed in the panel") << u"width typed"_s;
        QTest::newRow("X typed left of the band") << u"x typed"_s;
        QTest::newRow("fitted text typed in the panel") << u"fitted typed"_s;
        QTest::newRow("fitted text edited in place") << u"fitted in place"_s;
        QTest::newRow("fitted text's edit undone") << u"fitted undone"_s;
        QTest::newRow("insertion undone") << u"insertion undone"_s;
    }

    // The status bar and the panel's position and size show the selected item as it now
    // is: a fitted text as large as its text, nothing when the selection is gone.
    void sizesFollowEveryChange() {
        QFETCH(QString, weg);
        ZweiElemente();
        Dokument().setAuswahl({{Detail, 0}});
        // A first step right gives undo and redo a move to act on.
        QTest::keyClick(&Flaeche(), Qt::Key_Right);
        // Selects the whole text, either in the spin box's inner line edit or in the field itself,
        // so the typing replaces the value; Return then commits it.
        const auto tippen = [&](const QString &aFeld, const QString &aText) {
            auto *feld = Find<QWidget>(Designer(), aFeld);
            feld->setFocus();
            if (auto *zeile = feld->findChild<QLineEdit *>())
                zeile->selectAll();
            else
                static_cast<QLineEdit *>(feld)->selectAll();
            QTest::keyClicks(feld, aText);
            QTest::keyClick(feld, Qt::Key_Return);
        };
        // The fitted rows switch on fit-to-text first, so the box is measured from the text.
        if (weg.startsWith(u"fitted"_s))
            Find<QCheckBox>(Designer(), u"chAnpassen"_s)->click();
        if (weg == u"undo"_s || weg == u"redo"_s) {
            Ausloesen(u"acRueckgaengig"_s);
            if (weg == u"redo"_s)
                Ausloesen(u"acWiederholen"_s);
        } else if (weg == u"width typed"_s) {
            tippen(u"sbBreite"_s, u"45"_s);
        } else if (weg == u"x typed"_s) {
            // X typed as -5 lies left of the band; the panel and status must show wherever the
            // item ended up.
            tippen(u"sbX"_s, u"-5"_s);
        } else if (weg == u"fitted typed"_s || weg == u"fitted undone"_s) {
            tippen(u"edText"_s, u"Klassenlehrerin"_s);
            if (weg == u"fitted undone"_s) {
                Ausloesen(u"acRueckgaengig"_s);
                QCOMPARE(Element(Detail, 0).Text, u"A"_s);
            }
        } else if (weg == u"fitted in place"_s) {
            // A double-click on A at (11.5, 2) opens the editor on the canvas.
            QTest::mouseDClick(&Flaeche(), Qt::LeftButton, {}, Punkt(Detail, 11.5, 2));
            auto *editor = Flaeche().findChild<QLineEdit *>(u"edTextAufFlaeche"_s);
            QVERIFY(editor);
            QTest::keyClicks(editor, u"Klassenlehrerin"_s);
            QTest::keyClick(editor, Qt::Key_Return);
        } else if (weg == u"insertion undone"_s) {
            Dokument().Einfuegen(Detail,
                                 TDesignerFlaeche::NeuesElement(TElementArt::Rechteck, {100, 0}));
            Ausloesen(u"acRueckgaengig"_s);
        }

        QLabel &status = Designer().Statusfeld();
        // If nothing is selected after the change, the status must be empty and the panel is not
        // checked.
        if (Dokument().Auswahl().isEmpty()) {
            QCOMPARE(status.text(), QString());
            return;
        }
        const TElement &e = Element(Detail, 0);
        const QRectF kasten = Entwurfskasten(e);
        if (weg.startsWith(u"fitted"_s)) // measured, not the box it was placed with
            QVERIFY(std::abs(kasten.width() - e.Breite) > 0.5);
        // The position comes from the item's X and Y, and the size from the measured box,
        // formatted with MmText.
        QCOMPARE(status.text(),
                 u"Detail: %1, %2 – %3 × %4"_s.arg(MmText(e.X), MmText(e.Y), MmText(kasten.width()),
                                                   MmText(kasten.height())));
        QCOMPARE(Find<QDoubleSpinBox>(Designer(), u"sbX"_s)->value(), e.X);
        QCOMPARE(Find<QDoubleSpinBox>(Designer(), u"sbBreite"_s)->value(), kasten.width());
        QCOMPARE(Find<QDoubleSpinBox>(Designer(), u"sbHoehe"_s)->value(), kasten.height());
    }

    void undoKeysInAPropertyField_data() {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("eingabe");
        QTest::newRow("text") << u"edText"_s << u"Name:"_s;
        QTest::newRow("number") << u"sbX"_s << u"25"_s;
    }

    // Ctrl+Z and Ctrl+Y in a property field take the document's steps back and forth, and
    // the field shows the value of each.
    void undoKeysInAPropertyField() {
        // Typing in one field must make exactly one document step. Ctrl+Z and Ctrl+Y in that field
        // must move along the document's stack, not the field's own undo.
        QFETCH(QString, feld);
        QFETCH(QString, eingabe);
        ZweiElemente();
        Dokument().setAuswahl({{Detail, 0}});
        const QByteArray anfang = Json(Dokument().Vorlage());
        auto *editor = Find<QWidget>(Designer(), feld);
        // A spin box keeps its text in a child QLineEdit; a plain line edit is used directly.
        auto *zeile = editor->findChild<QLineEdit *>();
        if (!zeile)
            zeile = qobject_cast<QLineEdit *>(editor);
        QVERIFY(zeile);
        const QString vorher = zeile->text();
        editor->setFocus();
        zeile->selectAll();
        QTest::keyClicks(editor, eingabe);
        const QByteArray geaendert = Json(Dokument().Vorlage());
        QVERIFY(geaendert != anfang);
        // Typing over the selection counts as one step, however many keys were pressed.
        QCOMPARE(Dokument().Stapel().count(), 1);

        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Json(Dokument().Vorlage()), anfang);
        // The document's step was undone, not typed back by the field's own undo.
        QCOMPARE(Dokument().Stapel().index(), 0);
        QVERIFY(Dokument().Stapel().canRedo());
        QCOMPARE(zeile->text(), vorher);
        QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Json(Dokument().Vorlage()), geaendert);
        // Compared by prefix, since the field may show the restored value with more formatting
        // after it.
        QVERIFY2(zeile->text().startsWith(eingabe), qPrintable(zeile->text()));
    }

private:
    // Sends the event directly, so the canvas decides on its own whether to select an item and
    // show the menu.
    void RechtsKlick(const QPoint &aPunkt) {
        QContextMenuEvent ereignis(QContextMenuEvent::Mouse, aPunkt, Flaeche().mapToGlobal(aPunkt));
        QCoreApplication::sendEvent(&Flaeche(), &ereignis);
    }
};

QTEST_MAIN(TstDesignerBedienung)
#include "tst_designer_bedienung.moc"
