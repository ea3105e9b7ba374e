#include "uDesigner.h"
#include "uDesignerAnsicht.h"
#include "uDlgHelper.h"
#include "uErrors.h"
#include "uTestUmgebung.h"
#include "uVorlageLeser.h"
#include "uVorlageSchreiber.h"
#include "uVorschau.h"

#include <QAction>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

class TFakePipeline : public TReportPipeline {
public:
    QString Name() const override { return u"Kurssicht"_s; }
    QList<TPipelineFeld> Felder() const override {
        return {{u"Name"_s, 0, TFeldTyp::Text},
                {u"Kurs"_s, 0, TFeldTyp::Text},
                {u"Jahrgang"_s, 0, TFeldTyp::Text}};
    }
    int RecordCount() const override { return 30; }
    QVariant Wert(int aRecord, const QString &aFeld) const override {
        if (aFeld == u"Name"_s)
            return u"Schüler %1"_s.arg(aRecord + 1);
        if (aFeld == u"Kurs"_s)
            return aRecord < 15 ? u"M-GK1"_s : u"D-LK1"_s;
        if (aFeld == u"Jahrgang"_s)
            return u"Q1"_s;
        throw EVeltarisError(u"Feld %1 unbekannt"_s.arg(aFeld));
    }
};

const TBandStelle Kopf{TBandArt::Seitenkopf, -1};
const TBandStelle Detail{TBandArt::Detail, -1};

QString Golden(const QString &aName) {
    return QStringLiteral(VELTARIS_TEST_DATA "/reports/") + aName;
}

QByteArray Json(const TVorlage &aVorlage) {
    return TVorlageSchreiber::AlsJson(aVorlage);
}

} // namespace

class TstDesigner : public QObject {
    Q_OBJECT

    QTemporaryDir FOrdner;
    TFakePipeline FPipeline;
    std::unique_ptr<TfrmDesigner> FDesigner;

    TfrmDesigner &Designer() { return *FDesigner; }
    TDesignerDokument &Dokument() { return FDesigner->Dokument(); }
    TDesignerFlaeche &Flaeche() { return FDesigner->Ansicht().Flaeche(); }
    void Ausloesen(const QString &aAktion) {
        QAction *aktion = FDesigner->findChild<QAction *>(aAktion);
        QVERIFY2(aktion, qPrintable(aAktion));
        aktion->trigger();
    }
    // The widget pixel of a point aX, aY millimetres into a band (inside the left margin).
    QPoint Punkt(const TBandStelle &aBand, double aX, double aY) {
        for (const TBandLage &lage : Flaeche().Lagen())
            if (lage.Stelle == aBand)
                return Flaeche()
                    .Pixel({Dokument().Vorlage().Seite.Raender.left() + aX, lage.Oben + aY})
                    .toPoint();
        return {};
    }
    const TElement &Element(const TBandStelle &aBand, int aIndex) {
        return BandAn(Dokument().Vorlage(), aBand)->Elemente.at(aIndex);
    }
    // A detail band with two labels: A at (10, 1) 30 x 5 and B at (50, 2) 20 x 4.
    void ZweiElemente() {
        TVorlage v = TVorlage::Neu();
        TElement a = TDesignerFlaeche::NeuesElement(TElementArt::Label, {10, 1});
        a.Text = u"A"_s;
        TElement b = TDesignerFlaeche::NeuesElement(TElementArt::Label, {50, 2});
        b.Text = u"B"_s;
        b.Breite = 20;
        b.Hoehe = 4;
        BandAn(v, Detail)->Elemente = {a, b};
        Dokument().Laden(v, FOrdner.filePath(u"zwei.rtn"_s));
    }

private slots:
    void initTestCase() {
        TDialogSeam::Activate();
        TestumgebungEinrichten();
        QVERIFY(FOrdner.isValid());
    }
    void init() {
        FDesigner = std::make_unique<TfrmDesigner>(
            [this](const QString &aName) -> const TReportPipeline * {
                return aName == u"Kurssicht"_s ? &FPipeline : nullptr;
            },
            FOrdner.path(), FOrdner.filePath(u"Report.pdf"_s));
        FDesigner->show();
        QVERIFY(QTest::qWaitForWindowExposed(FDesigner.get()));
    }
    void cleanup() {
        TDialogSeam::TakeMessages();
        // Closing must not ask: the test's changes are thrown away.
        Dokument().Stapel().setClean();
        FDesigner.reset();
        TVorschau::setBediener({});
    }

    void toolboxCreatesEachItemKind_data() {
        QTest::addColumn<QString>("werkzeug");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("text");
        QTest::newRow("label") << u"acText"_s << int(TElementArt::Label) << u"Text"_s;
        QTest::newRow("field: the pipeline's first")
            << u"acFeld"_s << int(TElementArt::Feld) << u"{Name}"_s;
        QTest::newRow("system value")
            << u"acSystemwert"_s << int(TElementArt::Feld) << u"Seite {#page} von {#pages}"_s;
        QTest::newRow("aggregate") << u"acAggregat"_s << int(TElementArt::Aggregat) << QString();
        QTest::newRow("line") << u"acLinie"_s << int(TElementArt::Linie) << QString();
        QTest::newRow("rectangle") << u"acRechteck"_s << int(TElementArt::Rechteck) << QString();
        QTest::newRow("image") << u"acBild"_s << int(TElementArt::Bild) << QString();
    }
    // A tool, then a click on a band: the item lands there on the grid, selected.
    void toolboxCreatesEachItemKind() {
        QFETCH(QString, werkzeug);
        QFETCH(int, art);
        QFETCH(QString, text);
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
    }

    // A field dragged from the list becomes a field item where it is dropped.
    void fieldDroppedOntoABand() {
        auto *liste = FDesigner->findChild<QListWidget *>(u"lbFelder"_s);
        QCOMPARE(liste->count(), 3);
        QCOMPARE(liste->item(2)->text(), u"Jahrgang"_s);
        QMimeData daten;
        daten.setData(TDesignerFlaeche::FeldMime, "Jahrgang");
        const QPoint ziel = Punkt(Kopf, 101.6, 2.2);
        QDragEnterEvent hinein(ziel, Qt::CopyAction, &daten, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&Flaeche(), &hinein);
        QVERIFY(hinein.isAccepted());
        QDropEvent ablegen(ziel, Qt::CopyAction, &daten, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&Flaeche(), &ablegen);
        QCOMPARE(BandAn(Dokument().Vorlage(), Kopf)->Elemente.size(), 1);
        const TElement &e = Element(Kopf, 0);
        QCOMPARE(e.Art, TElementArt::Feld);
        QCOMPARE(e.Text, u"{Jahrgang}"_s);
        QCOMPARE(QPointF(e.X, e.Y), QPointF(102, 2));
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

    void clipboardAndOrder() {
        ZweiElemente();
        Dokument().setAuswahl({{Detail, 0}});
        Ausloesen(u"acDuplizieren"_s);
        QCOMPARE(BandAn(Dokument().Vorlage(), Detail)->Elemente.size(), 3);
        QCOMPARE(Element(Detail, 2).Text, u"A"_s);
        QCOMPARE(QPointF(Element(Detail, 2).X, Element(Detail, 2).Y), QPointF(12, 3));
        QCOMPARE(Dokument().Auswahl(), (QList<TElementStelle>{{Detail, 2}}));

        Ausloesen(u"acNachHinten"_s);
        QCOMPARE(Element(Detail, 0).Text, u"A"_s);
        QCOMPARE(QPointF(Element(Detail, 0).X, Element(Detail, 0).Y), QPointF(12, 3));
        QCOMPARE(Dokument().Auswahl(), (QList<TElementStelle>{{Detail, 0}}));

        Ausloesen(u"acAusschneiden"_s);
        QCOMPARE(BandAn(Dokument().Vorlage(), Detail)->Elemente.size(), 2);
        Dokument().setAktuellesBand(Kopf);
        Ausloesen(u"acEinfuegen"_s);
        QCOMPARE(BandAn(Dokument().Vorlage(), Kopf)->Elemente.size(), 1);
        QCOMPARE(Element(Kopf, 0).Text, u"A"_s);

        Ausloesen(u"acAllesAuswaehlen"_s);
        QCOMPARE(Dokument().Auswahl().size(), 3);
        Ausloesen(u"acLoeschen"_s);
        for (const TBandStelle &band : BandFolge(Dokument().Vorlage()))
            QVERIFY(BandAn(Dokument().Vorlage(), band)->Elemente.isEmpty());
    }

    // Every step undone gives back the exact file it started from; redone, the end state.
    void undoRedoGiveBackTheExactTemplate() {
        Designer().Laden(Golden(u"kursliste.rtn"_s));
        const QByteArray anfang = Json(Dokument().Vorlage());
        QVERIFY(!Dokument().Geaendert());
        Dokument().setAktuellesBand(Kopf);
        Dokument().Einfuegen(Kopf, TDesignerFlaeche::NeuesElement(TElementArt::Rechteck, {5, 5}));
        Dokument().Verschieben(3, 1);
        Dokument().ElementeAendern(u"Rahmen"_s, [](TElement &e) { e.Linienstaerke = 0.7; });
        TDialogSeam::QueueAnswer(true); // the report footer holds items
        Ausloesen(u"acBerichtsfuß"_s);
        Dokument().setAuswahl({{Detail, 0}, {Detail, 1}});
        Ausloesen(u"acGleicheBreite"_s);
        Ausloesen(u"acLoeschen"_s);
        const QByteArray ende = Json(Dokument().Vorlage());
        QVERIFY(ende != anfang);
        QCOMPARE(Dokument().Stapel().count(), 6);
        QVERIFY(Designer().isWindowModified());
        while (Dokument().Stapel().canUndo())
            Ausloesen(u"acRueckgaengig"_s);
        QCOMPARE(Json(Dokument().Vorlage()), anfang);
        QVERIFY(!Dokument().Geaendert());
        QVERIFY(!Designer().isWindowModified());
        while (Dokument().Stapel().canRedo())
            Ausloesen(u"acWiederholen"_s);
        QCOMPARE(Json(Dokument().Vorlage()), ende);
    }

    // Saving writes the golden file again (plus the print job's name), and it loads back.
    void saveAndLoadRoundTrip() {
        Designer().Laden(Golden(u"kursliste.rtn"_s));
        const QString datei = FOrdner.filePath(u"Kopie.rtn"_s);
        TDialogSeam::QueueFileName(datei);
        QVERIFY(Designer().Speichern());
        QVERIFY(!Dokument().Geaendert());
        QCOMPARE(Dokument().Dateiname(), datei);
        QVERIFY(Designer().windowTitle().contains(u"Kopie.rtn"_s));

        TVorlage erwartet = TVorlageLeser::Laden(Golden(u"kursliste.rtn"_s));
        erwartet.Dokumentname = u"Kopie.rtn"_s;
        QFile geschrieben(datei);
        QVERIFY(geschrieben.open(QIODevice::ReadOnly));
        QCOMPARE(geschrieben.readAll(), Json(erwartet));
        TVorlage wieder = TVorlageLeser::Laden(datei);
        wieder.Ordner = erwartet.Ordner;
        QVERIFY(wieder == erwartet);
    }

    void saveDialogProposal_data() {
        QTest::addColumn<QString>("dateiname");
        QTest::addColumn<QString>("vorschlag");
        QTest::newRow("new report") << u"Neuer_Report.rtn"_s << u"*.rtn"_s;
        QTest::newRow("an existing file") << Golden(u"neu.rtn"_s) << u"*.rtn"_s;
        QTest::newRow("a file that is gone") << u"/nirgends/Fehlt.rtn"_s << u"Fehlt.rtn"_s;
    }
    void saveDialogProposal() {
        QFETCH(QString, dateiname);
        QFETCH(QString, vorschlag);
        Dokument().Laden(TVorlage::Neu(), dateiname);
        ListenVorher = QDir(FOrdner.path()).entryList(QDir::Files);
        // No file name queued: the dialog is cancelled and nothing is written.
        QVERIFY(!Designer().Speichern());
        QCOMPARE(TDialogSeam::LastInitialFileName(), vorschlag);
        QCOMPARE(QDir(FOrdner.path()).entryList(QDir::Files), ListenVorher);
        QCOMPARE(Dokument().Dateiname(), dateiname);
    }

    void newReportHasTheDefaultBands() {
        ZweiElemente();
        Dokument().Stapel().setClean();
        Ausloesen(u"acNeu"_s);
        QCOMPARE(Dokument().Dateiname(), u"Neuer_Report.rtn"_s);
        QCOMPARE(Json(Dokument().Vorlage()), Json(TVorlage::Neu()));
        QVERIFY(Designer().windowTitle().startsWith(u"ReportBuilder – Neuer_Report.rtn"_s));
    }

    void unsavedChangesQuestion_data() {
        QTest::addColumn<bool>("speichern");    // the answer to the question
        QTest::addColumn<QString>("dateiname"); // in the save dialog; empty cancels
        QTest::addColumn<bool>("offen");        // the designer stays open
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("no: closes, nothing saved") << false << QString() << false << false;
        QTest::newRow("yes: saves and closes") << true << u"Neu.rtn"_s << false << true;
        QTest::newRow("yes, save cancelled: stays open") << true << QString() << true << false;
    }
    void unsavedChangesQuestion() {
        QFETCH(bool, speichern);
        QFETCH(QString, dateiname);
        QFETCH(bool, offen);
        QFETCH(bool, gespeichert);
        ZweiElemente();
        Dokument().setAuswahl({{Detail, 1}});
        Dokument().Verschieben(1, 0);
        TDialogSeam::QueueAnswer(speichern);
        const QString datei = dateiname.isEmpty() ? QString() : FOrdner.filePath(dateiname);
        if (speichern)
            TDialogSeam::QueueFileName(datei);
        Designer().reject();
        QCOMPARE(TDialogSeam::TakeMessages().value(0),
                 u"Der Report wurde geändert. Änderungen speichern?"_s);
        QCOMPARE(Designer().isVisible(), offen);
        QCOMPARE(!datei.isEmpty() && QFile::exists(datei), gespeichert);
    }

    void noQuestionWhenUnchanged() {
        ZweiElemente();
        Designer().reject();
        QVERIFY(TDialogSeam::TakeMessages().isEmpty());
        QVERIFY(!Designer().isVisible());
    }

    // The preview lays out the current template with the print data.
    void previewShowsTheCurrentTemplate() {
        ZweiElemente();
        TElement name = TDesignerFlaeche::NeuesElement(TElementArt::Feld, {80, 0});
        name.Text = u"{Name}"_s;
        Dokument().Einfuegen(Detail, name);
        QStringList texte;
        TVorschau::setBediener([&](TVorschau &aVorschau) { texte = aVorschau.Modell().Texte(0); });
        Ausloesen(u"acVorschau"_s);
        QVERIFY(texte.contains(u"Schüler 1"_s));
        QVERIFY(texte.contains(u"A"_s));
    }

    void previewReportsAnUnknownField() {
        ZweiElemente();
        TElement falsch = TDesignerFlaeche::NeuesElement(TElementArt::Feld, {80, 0});
        falsch.Text = u"{Gibtsnicht}"_s;
        Dokument().Einfuegen(Detail, falsch);
        bool gezeigt = false;
        TVorschau::setBediener([&](TVorschau &) { gezeigt = true; });
        Ausloesen(u"acVorschau"_s);
        QVERIFY(!gezeigt);
        QVERIFY(TDialogSeam::TakeMessages().value(0).contains(u"Gibtsnicht"_s));
    }

    void loadFailureKeepsTheTemplate() {
        ZweiElemente();
        const QByteArray vorher = Json(Dokument().Vorlage());
        const QString kaputt = FOrdner.filePath(u"kaputt.rtn"_s);
        QFile datei(kaputt);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("kein JSON");
        datei.close();
        Designer().Laden(kaputt);
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{
                     u"Formular %1 konnte nicht geladen werden! (kein JSON-Objekt)"_s.arg(kaputt)});
        QCOMPARE(Json(Dokument().Vorlage()), vorher);
    }

    void groupsAndBands() {
        ZweiElemente();
        auto *liste = FDesigner->findChild<QListWidget *>(u"lbFelder"_s);
        liste->setCurrentRow(1);
        Ausloesen(u"acGruppeHinzufuegen"_s);
        QCOMPARE(Dokument().Vorlage().Gruppen.size(), 1);
        QCOMPARE(Dokument().Vorlage().Gruppen.at(0).Feld, u"Kurs"_s);
        const QList<TBandStelle> folge = BandFolge(Dokument().Vorlage());
        QCOMPARE(folge.at(1), (TBandStelle{TBandArt::Gruppenkopf, 0}));
        QCOMPARE(folge.at(3), (TBandStelle{TBandArt::Gruppenfuss, 0}));
        Dokument().setAktuellesBand(folge.at(3));
        Ausloesen(u"acGruppeEntfernen"_s);
        QVERIFY(Dokument().Vorlage().Gruppen.isEmpty());

        Ausloesen(u"acBerichtskopf"_s);
        QVERIFY(Dokument().Vorlage().Band(TBandArt::Berichtskopf));
        Ausloesen(u"acSeitenkopf"_s);
        QVERIFY(!Dokument().Vorlage().Band(TBandArt::Seitenkopf));
        // A band with items is only removed after a Yes.
        Dokument().Einfuegen({TBandArt::Berichtskopf, -1},
                             TDesignerFlaeche::NeuesElement(TElementArt::Label));
        Ausloesen(u"acBerichtskopf"_s);
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{u"Das Band enthält Elemente. Trotzdem entfernen?"_s});
        QVERIFY(Dokument().Vorlage().Band(TBandArt::Berichtskopf));
        QVERIFY(FDesigner->findChild<QAction *>(u"acBerichtskopf"_s)->isChecked());
        TDialogSeam::QueueAnswer(true);
        Ausloesen(u"acBerichtskopf"_s);
        QVERIFY(!Dokument().Vorlage().Band(TBandArt::Berichtskopf));
    }

private:
    QStringList ListenVorher;
};

QTEST_MAIN(TstDesigner)
#include "tst_designer.moc"
