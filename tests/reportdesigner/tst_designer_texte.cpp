#include "uDesignerTest.h"
#include "uPdfSeiten.h"
#include "uTestFinden.h"
#include "uVorlageLeser.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QToolBar>

using namespace Qt::StringLiterals;

// Texts on the canvas: edited in place, fitted to their text as print fits them, and
// right-aligned ones drawn inside their box.

class TstDesignerTexte : public QObject, public TDesignerUmgebung {
    Q_OBJECT

private slots:
    void initTestCase() { Einrichten(); }
    void init() { OeffnenAktiv(); }
    void cleanup() { Schliessen(); }

    void editInPlace_data() {
        QTest::addColumn<QString>("ende"); // how the editor is left
        QTest::addColumn<bool>("behalten");
        QTest::newRow("Enter keeps") << u"Enter"_s << true;
        QTest::newRow("leaving keeps") << u"leaving"_s << true;
        QTest::newRow("Escape drops") << u"Escape"_s << false;
    }

    // A double-click opens an editor over the text; what it keeps is one step named as the
    // panel's, and Escape leaves everything as it was, the designer open.
    void editInPlace() {
        QFETCH(QString, ende);
        QFETCH(bool, behalten);
        ZweiElemente();
        QTest::mouseDClick(&Flaeche(), Qt::LeftButton, {}, Punkt(Detail, 12, 2));
        QPointer<QLineEdit> editor = Flaeche().findChild<QLineEdit *>(u"edTextAufFlaeche"_s);
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QVERIFY(editor->hasFocus());
        QCOMPARE(editor->text(), u"A"_s);
        QVERIFY(editor->geometry().contains(Punkt(Detail, 12, 2)));
        QTest::keyClicks(editor, u"Name:"_s);
        if (ende == u"Enter"_s)
            QTest::keyClick(editor, Qt::Key_Return);
        else if (ende == u"Escape"_s)
            QTest::keyClick(editor, Qt::Key_Escape);
        else
            FDesigner->findChild<QListWidget *>(u"lbFelder"_s)->setFocus();
        QVERIFY(!editor || !editor->isVisible());
        QCOMPARE(Element(Detail, 0).Text, behalten ? u"Name:"_s : u"A"_s);
        QCOMPARE(Dokument().Stapel().count(), behalten ? 1 : 0);
        if (behalten)
            QCOMPARE(Dokument().Stapel().undoText(), u"Text ändern"_s);
        QVERIFY(Designer().isVisible());
        QCOMPARE(TDialogSeam::TakeMessages(), QStringList());
    }

    void commandsKeepTheOpenEdit_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("text"); // item A's afterwards
        QTest::newRow("Ctrl+S saves it") << u"save"_s << u"Name:"_s;
        QTest::newRow("Ctrl+W asks about it") << u"close key"_s << u"Name:"_s;
        QTest::newRow("the title bar asks about it") << u"title bar"_s << u"Name:"_s;
        QTest::newRow("F5 shows it") << u"preview"_s << u"Name:"_s;
        QTest::newRow("Ctrl+N asks about it") << u"new"_s << u"Name:"_s;
        QTest::newRow("Ctrl+Z takes it back as a step") << u"undo"_s << u"A"_s;
        QTest::newRow("undo in the tool bar") << u"undo button"_s << u"A"_s;
    }

    // A text typed on the canvas and not yet confirmed is kept by any command before it
    // acts, so it is saved, shown and asked about, and undo takes it back as its own step.
    void commandsKeepTheOpenEdit() {
        QFETCH(QString, befehl);
        QFETCH(QString, text);
        ZweiElemente();
        // A step before, so that undo is there to be used.
        Dokument().setAuswahl({{Detail, 1}});
        Dokument().Verschieben(1, 0);
        QTest::mouseDClick(&Flaeche(), Qt::LeftButton, {}, Punkt(Detail, 12, 2));
        QPointer<QLineEdit> editor = Flaeche().findChild<QLineEdit *>(u"edTextAufFlaeche"_s);
        QVERIFY(editor);
        QTest::keyClicks(editor, u"Name:"_s);

        const QString datei = FOrdner.filePath(u"gesichert.rtn"_s);
        QStringList gezeigt;
        const QString frage = u"Der Report wurde geändert. Änderungen speichern?"_s;
        QStringList fragen; // expected
        if (befehl == u"save"_s) {
            TDialogSeam::QueueFileName(datei);
            QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(TVorlageLeser::Laden(datei).Band(TBandArt::Detail)->Elemente.at(0).Text,
                     u"Name:"_s);
        } else if (befehl == u"close key"_s || befehl == u"title bar"_s || befehl == u"new"_s) {
            TDialogSeam::QueueCancel();
            fragen = {frage};
            if (befehl == u"close key"_s)
                QTest::keyClick(editor, Qt::Key_W, Qt::ControlModifier);
            else if (befehl == u"new"_s)
                QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
            else
                Designer().close();
            QVERIFY(Designer().isVisible());
        } else if (befehl == u"preview"_s) {
            TVorschau::setBediener(
                [&](TVorschau &aVorschau) { gezeigt = aVorschau.Seiten().Texte(0); });
            QTest::keyClick(editor, Qt::Key_F5);
            QVERIFY(gezeigt.contains(u"Name:"_s));
        } else if (befehl == u"undo"_s) {
            QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        } else {
            auto *leiste = Find<QToolBar>(Designer(), u"tbWerkzeuge"_s);
            QTest::mouseClick(leiste->widgetForAction(leiste->actions().constFirst()),
                              Qt::LeftButton);
        }
        QVERIFY(!editor || !editor->isVisible());
        QCOMPARE(TDialogSeam::TakeMessages(), fragen);
        QCOMPARE(Element(Detail, 0).Text, text);
        if (text == u"A"_s) {
            // Only the text's step was taken back, and it comes again.
            QCOMPARE(Element(Detail, 1).X, 51.0);
            QCOMPARE(Dokument().Stapel().redoText(), u"Text ändern"_s);
            Ausloesen(u"acWiederholen"_s);
            QCOMPARE(Element(Detail, 0).Text, u"Name:"_s);
        }
    }

    // Items without a text of their own open no editor.
    void noEditorForOtherItems() {
        ZweiElemente();
        Dokument().Einfuegen(Detail,
                             TDesignerFlaeche::NeuesElement(TElementArt::Rechteck, {100, 0}));
        QTest::mouseDClick(&Flaeche(), Qt::LeftButton, {}, Punkt(Detail, 110, 5));
        QVERIFY(!Flaeche().findChild<QLineEdit *>(u"edTextAufFlaeche"_s));
    }

    void fittedTextAsPrinted_data() {
        QTest::addColumn<TAusrichtung>("ausrichtung");
        QTest::addColumn<double>("anker"); // mm from the box's left edge that stays put
        QTest::newRow("left grows to the right") << TAusrichtung::Links << 0.0;
        QTest::newRow("right grows to the left") << TAusrichtung::Rechts << 40.0;
        QTest::newRow("centred grows both ways") << TAusrichtung::Zentriert << 20.0;
    }

    // The canvas shows a fitted text where and as large as print puts it.
    void fittedTextAsPrinted() {
        QFETCH(TAusrichtung, ausrichtung);
        QFETCH(double, anker);
        TVorlage v = TVorlage::Neu();
        TElement text = TDesignerFlaeche::NeuesElement(TElementArt::Label, {100, 2});
        text.Text = u"Klassenlehrerin der Jahrgangsstufe Q1"_s;
        text.Breite = 40;
        text.Ausrichtung = ausrichtung;
        text.AnTextAnpassen = true;
        BandAn(v, Detail)->Elemente = {text};
        Dokument().Laden(v, FOrdner.filePath(u"angepasst.rtn"_s));

        const TSeitenModell modell = PdfSeiten(v, FPipeline);
        QRectF gedruckt;
        for (const TSeitenElement &e : modell.Seiten.at(0).Elemente)
            if (e.Text == text.Text)
                gedruckt = e.Rect;
        const QRectF gezeigt = Flaeche().ElementRechteck({Detail, 0});
        QVERIFY2(std::abs(gezeigt.left() - gedruckt.left()) <= 0.01 &&
                     std::abs(gezeigt.width() - gedruckt.width()) <= 0.01 &&
                     std::abs(gezeigt.height() - gedruckt.height()) <= 0.01,
                 qPrintable(u"%1 %2 %3 / %4 %5 %6"_s.arg(gezeigt.left())
                                .arg(gezeigt.width())
                                .arg(gezeigt.height())
                                .arg(gedruckt.left())
                                .arg(gedruckt.width())
                                .arg(gedruckt.height())));
        // Wider than its 40 mm box, so every alignment has to move an edge.
        QVERIFY(gedruckt.width() > 40);
        const double links = v.Seite.Raender.left() + 100;
        QVERIFY(std::abs(links + anker - (gezeigt.left() + gezeigt.width() * anker / 40)) <= 0.1);
    }

    void placeholderInsideItsBox_data() {
        QTest::addColumn<TAusrichtung>("ausrichtung");
        QTest::addColumn<bool>("umbruch");
        QTest::addColumn<int>("art");
        QTest::addColumn<double>("breite");
        QTest::addColumn<bool>("gewickelt"); // as the canvas paints it
        const int feld = int(TElementArt::Feld);
        QTest::newRow("right, wrapped, wider than the box")
            << TAusrichtung::Rechts << true << feld << 12.0 << false;
        QTest::newRow("centred, wrapped, wider than the box")
            << TAusrichtung::Zentriert << true << feld << 12.0 << false;
        QTest::newRow("right, wrapped, fits")
            << TAusrichtung::Rechts << true << feld << 40.0 << true;
        QTest::newRow("right, one line") << TAusrichtung::Rechts << false << feld << 12.0 << false;
        QTest::newRow("a label prints as written: wrapped")
            << TAusrichtung::Rechts << true << int(TElementArt::Label) << 12.0 << true;
    }

    // A placeholder wider than its box is painted on one line, shortened inside the box,
    // not wrapped and cut at its start; nothing is painted beside the box.
    void placeholderInsideItsBox() {
        QFETCH(TAusrichtung, ausrichtung);
        QFETCH(bool, umbruch);
        QFETCH(int, art);
        QFETCH(double, breite);
        QFETCH(bool, gewickelt);
        TVorlage v = TVorlage::Neu();
        TElement feld = TDesignerFlaeche::NeuesElement(TElementArt(art), {80, 2});
        feld.Text = u"{Kursbez}"_s;
        feld.Breite = breite;
        feld.Ausrichtung = ausrichtung;
        feld.Umbruch = umbruch;
        BandAn(v, Detail)->Elemente = {feld};
        Dokument().Laden(v, FOrdner.filePath(u"rechts.rtn"_s));
        const TModellSeite entwurf = Flaeche().Entwurf();
        QCOMPARE(entwurf.Elemente.size(), 1);
        QCOMPARE(entwurf.Elemente.first().Umbruch, gewickelt);

        const QImage bild = Flaeche().grab().toImage();
        const QRectF mm = Flaeche().ElementRechteck({Detail, 0});
        const QRect kasten =
            QRectF(Flaeche().Pixel(mm.topLeft()), Flaeche().Pixel(mm.bottomRight()))
                .toAlignedRect();
        int innen = 0;
        int daneben = 0;
        for (int y = kasten.top() + 2; y < kasten.bottom() - 1; ++y) {
            for (int x = kasten.left() - 40; x < kasten.right() + 40; ++x) {
                if (qGray(bild.pixel(x, y)) >= 100)
                    continue; // paper, grid and the dotted outline
                if (x > kasten.left() + 1 && x < kasten.right() - 1)
                    ++innen;
                if (x < kasten.left() - 1 || x > kasten.right() + 1)
                    ++daneben;
            }
        }
        QVERIFY(innen > 20);
        QCOMPARE(daneben, 0);
    }
};

QTEST_MAIN(TstDesignerTexte)
#include "tst_designer_texte.moc"
