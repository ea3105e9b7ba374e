#include "uDesignerTest.h"
#include "uPdfSeiten.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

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
