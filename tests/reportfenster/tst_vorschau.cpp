/*
 * Drives the report preview window TVorschau through Qt Test, using a 45-row class list
 * (TKlassenPipeline with the Klassenliste template) that fills three pages. Each test builds its
 * own preview from the shared const pipeline and template. It then works the preview through
 * actions, child widgets looked up by object name with Find, or public methods, and compares the
 * page index, spin box, thumbnail row, zoom text, hit list and rendered page image. initTestCase
 * activates the dialog seam, so file names can be queued and messages recorded. cleanup clears the
 * print dialog hook and drains recorded messages so nothing carries over into the next test. Tests
 * that depend on real windows show the preview and wait for it to be exposed or activated first.
 */
#include "uDebianWerkzeug.h"
#include "uDlgHelper.h"
#include "uDruckerAusgabe.h"
#include "uLogfile.h"
#include "uTestFinden.h"
#include "uTestReport.h"
#include "uTestUmgebung.h"
#include "uVorschau.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Pixels in a warm colour: the marks of search hits on black text and white paper.
int Markiert(const QImage &aBild, const QRect &aBereich) {
    // Counts pixels where red exceeds blue by more than 40, over the inclusive rectangle from top
    // to bottom and left to right.
    int anzahl = 0;
    for (int y = aBereich.top(); y <= aBereich.bottom(); ++y)
        for (int x = aBereich.left(); x <= aBereich.right(); ++x) {
            const QColor c = aBild.pixelColor(x, y);
            // The bool adds 0 or 1. Black, white and grey anti-aliasing have red equal to blue and
            // add nothing, while a yellow pixel (255, 255, 0) gives 255 and counts.
            anzahl += c.red() - c.blue() > 40;
        }
    return anzahl;
}

void Ausloesen(const TVorschau &aVorschau, const QString &aAktion) {
    // Triggering the action runs its handler the same way a menu click or toolbar click would.
    Find<QAction>(aVorschau, aAktion)->trigger();
}

QString Heute() {
    // Gives the date in ISO form (year-month-day), which is the form the offered PDF file names
    // are expected to carry.
    return QDate::currentDate().toString(Qt::ISODate);
}

} // namespace

// All tests share these fields. The temporary folder lives as long as the test object, and the
// pipeline and template are const, so every preview starts from the same data.
class TstVorschau : public QObject {
    Q_OBJECT

    QTemporaryDir FOrdner;
    const TKlassenPipeline FDaten;
    const TVorlage FVorlage = Klassenliste();

private slots:
    void initTestCase() {
        // Activated before any preview exists, so every later file dialog and message goes through
        // the seam.
        TDialogSeam::Activate();
        TestumgebungEinrichten();
        // A failed check here stops the whole test case, since the PDF tests write into this
        // folder.
        QVERIFY(FOrdner.isValid());
    }
    void cleanup() {
        // printButton installs a hook that captures one of its locals by reference, so the hook
        // must not outlive that test.
        TDruckerAusgabe::setDialog({});
        // Draining the messages here means the message checks in saveAsPdf see only messages from
        // their own row.
        TDialogSeam::TakeMessages();
    }

    // The preview opens on page index 0. Seite() counts from 0, while the spin box counts from 1,
    // so three pages give a maximum of 3.
    void pagesAndThumbnails() {
        TVorschau vorschau(FVorlage, FDaten, {});
        QCOMPARE(vorschau.SeitenAnzahl(), 3);
        QCOMPARE(vorschau.Seiten().Texte(0).first(), u"Notenliste"_s);
        // The footer's page fields are filled in, so the last text on the third page reads "Seite
        // 3 von 3".
        QCOMPARE(vorschau.Seiten().Texte(2).last(), u"Seite 3 von 3"_s);
        QCOMPARE(Find<QListWidget>(vorschau, u"lbSeiten"_s)->count(), 3);
        QCOMPARE(Find<QLabel>(vorschau, u"lbSeitenzahl"_s)->text().trimmed(), u"von 3"_s);
        QCOMPARE(Find<QSpinBox>(vorschau, u"sbSeite"_s)->maximum(), 3);
        QCOMPARE(vorschau.Seite(), 0);
    }

    // Only thumbnails in view are painted; the others follow as they scroll in.
    void thumbnailsArePaintedWhenSeen() {
        // At 500 × 260 only the first thumbnails fit the list, so page 3's thumbnail starts out
        // unpainted.
        TVorschau vorschau(FVorlage, FDaten, {});
        vorschau.resize(500, 260);
        vorschau.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vorschau));
        QVERIFY(vorschau.VorschaubildGemalt(0));
        QVERIFY(!vorschau.VorschaubildGemalt(2));
        auto *liste = Find<QListWidget>(vorschau, u"lbSeiten"_s);
        const auto bild = [liste](int aZeile) {
            return liste->item(aZeile)->icon().pixmap(liste->iconSize()).toImage();
        };
        // This image is taken before scrolling, so it is the blank icon that the painted one must
        // differ from.
        const QImage leer = bild(2);
        // Jumping to the last page scrolls its thumbnail into view, which must paint it.
        Ausloesen(vorschau, u"acLetzte"_s);
        QVERIFY(vorschau.VorschaubildGemalt(2));
        QVERIFY(bild(2) != leer);
    }

    // It asks for 1000 × 760 and gets no more than the screen has, frame included.
    void opensWithinTheScreen() {
        QWidget eigner; // its frame tells how large the preview's will be
        // The owner is shown first, so the preview gets the owner's screen and a frame of known
        // size.
        eigner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&eigner));
        TVorschau vorschau(FVorlage, FDaten, {}, &eigner);
        const QRect platz = eigner.screen()->availableGeometry();
        // Only a screen smaller than 1000 × 760 forces the preview to shrink, so larger screens
        // have nothing to check.
        if (platz.width() >= 1000 && platz.height() >= 760)
            QSKIP("The screen holds the preview's own size.");
        vorschau.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vorschau));
        // frameGeometry includes the window frame, so the check also covers the title bar.
        const QRect lage = vorschau.frameGeometry();
        QVERIFY2(
            platz.contains(lage),
            qPrintable(
                u"%1,%2 %3×%4"_s.arg(lage.x()).arg(lage.y()).arg(lage.width()).arg(lage.height())));
    }

    void navigation_data() {
        // actions, "sb:n" for the spin box, "lb:n", "key:Home"/"key:End" pressed in the
        // focused widget, "focus:name"
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<int>("seite");
        QTest::newRow("next") << QStringList{u"acNaechste"_s} << 1;
        QTest::newRow("last") << QStringList{u"acLetzte"_s} << 2;
        // From the last page (index 2), "next" keeps the index at 2.
        QTest::newRow("next stops at the end") << QStringList{u"acLetzte"_s, u"acNaechste"_s} << 2;
        QTest::newRow("previous") << QStringList{u"acLetzte"_s, u"acVorige"_s} << 1;
        QTest::newRow("previous stops at the start")
            << QStringList{u"acNaechste"_s, u"acVorige"_s, u"acVorige"_s} << 0;
        QTest::newRow("first") << QStringList{u"acLetzte"_s, u"acErste"_s} << 0;
        QTest::newRow("spin box") << QStringList{u"sb:3"_s} << 2;
        QTest::newRow("thumbnail") << QStringList{u"lb:1"_s} << 1;
        QTest::newRow("End key") << QStringList{u"key:End"_s} << 2;
        QTest::newRow("Home key") << QStringList{u"acLetzte"_s, u"key:Home"_s} << 0;
        QTest::newRow("Home key in the page list")
            << QStringList{u"acLetzte"_s, u"focus:lbSeiten"_s, u"key:Home"_s} << 0;
        // In the search field the keys move the text cursor.
        QTest::newRow("End key in the search field")
            << QStringList{u"acNaechste"_s, u"focus:edSuche"_s, u"key:End"_s} << 1;
    }
    // Expected values are 0-based page indices. The spin box must show one more, and the thumbnail
    // row must equal the index.
    void navigation() {
        QFETCH(QStringList, schritte);
        QFETCH(int, seite);
        TVorschau vorschau(FVorlage, FDaten, {});
        // The image of page 0 is kept so the final comparison can tell whether the rendered page
        // changed.
        const QImage erste = vorschau.SeitenBild();
        // Keys reach the shortcuts of the active window only.
        if (schritte.join(u',').contains(u"key:"_s)) {
            vorschau.show();
            vorschau.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&vorschau));
        }
        for (const QString &schritt : schritte) {
            // Any key step other than key:End is sent as Home. The key goes to whichever widget
            // has focus, which the focus steps set.
            if (schritt.startsWith(u"key:"_s))
                QTest::keyClick(QApplication::focusWidget(),
                                schritt == u"key:End"_s ? Qt::Key_End : Qt::Key_Home);
            else if (schritt.startsWith(u"focus:"_s))
                Find<QWidget>(vorschau, schritt.mid(6))->setFocus();
            else if (schritt.startsWith(u"sb:"_s))
                Find<QSpinBox>(vorschau, u"sbSeite"_s)->setValue(schritt.mid(3).toInt());
            else if (schritt.startsWith(u"lb:"_s))
                Find<QListWidget>(vorschau, u"lbSeiten"_s)->setCurrentRow(schritt.mid(3).toInt());
            else
                Ausloesen(vorschau, schritt);
        }
        QCOMPARE(vorschau.Seite(), seite);
        QCOMPARE(Find<QSpinBox>(vorschau, u"sbSeite"_s)->value(), seite + 1);
        QCOMPARE(Find<QListWidget>(vorschau, u"lbSeiten"_s)->currentRow(), seite);
        // The image must match the first page exactly when the target is page 0, and differ on any
        // other page.
        QCOMPARE(vorschau.SeitenBild() == erste, seite == 0);
        QCOMPARE(Find<QAction>(vorschau, u"acVorige"_s)->isEnabled(), seite > 0);
        // Of three pages, "next" is disabled only on index 2 and "previous" only on index 0.
        QCOMPARE(Find<QAction>(vorschau, u"acNaechste"_s)->isEnabled(), seite < 2);
    }

    void zoomByPercent_data() {
        QTest::addColumn<int>("prozent");
        QTest::newRow("50 %") << 50;
        QTest::newRow("100 %") << 100;
        QTest::newRow("200 %") << 200;
    }
    void zoomByPercent() {
        QFETCH(int, prozent);
        TVorschau vorschau(FVorlage, FDaten, {});
        vorschau.setZoom(TZoomArt::Prozent, prozent);
        // The expected width is 210 mm of A4 width times the zoom factor times pixels per mm (dpi
        // / 25.4). For example, 100 % at 96 dpi gives 210 × 96 / 25.4 ≈ 793.7 px, with 1 px of
        // tolerance.
        const double erwartet = 210.0 * prozent / 100.0 * vorschau.logicalDpiX() / 25.4;
        QVERIFY2(qAbs(vorschau.SeitenBild().width() - erwartet) <= 1,
                 qPrintable(QString::number(vorschau.SeitenBild().width())));
        // The height follows the A4 aspect ratio of 297 / 210.
        QVERIFY(qAbs(vorschau.SeitenBild().height() - erwartet * 297 / 210) <= 1);
        QCOMPARE(Find<QComboBox>(vorschau, u"cbZoom"_s)->currentText(), u"%1 %"_s.arg(prozent));
    }

    void zoomSteps_data() {
        QTest::addColumn<int>("von");
        QTest::addColumn<int>("schritte");
        QTest::addColumn<int>("nach");
        QTest::newRow("in") << 100 << 1 << 125;
        QTest::newRow("out") << 100 << -1 << 75;
        // 110 lies between the listed steps 100 and 125, so one step in lands on 125 and one step
        // out on 100. Steps snap to listed levels rather than adding a fixed amount.
        QTest::newRow("between two steps, in") << 110 << 1 << 125;
        QTest::newRow("between two steps, out") << 110 << -1 << 100;
        QTest::newRow("largest stays") << 300 << 1 << 300;
        QTest::newRow("smallest stays") << 50 << -1 << 50;
    }
    void zoomSteps() {
        QFETCH(int, von);
        QFETCH(int, schritte);
        QFETCH(int, nach);
        TVorschau vorschau(FVorlage, FDaten, {});
        vorschau.setZoom(TZoomArt::Prozent, von);
        vorschau.Zoomen(schritte);
        QCOMPARE(vorschau.ZoomArt(), TZoomArt::Prozent);
        // Converts pixels per mm back to percent: 2540 is 25.4 × 100. For example, 125 % at 96 dpi
        // is about 4.724 px/mm, and 4.724 × 2540 / 96 ≈ 125.
        QCOMPARE(qRound(vorschau.PixelProMm() * 2540 / vorschau.logicalDpiX()), nach);
        QCOMPARE(Find<QComboBox>(vorschau, u"cbZoom"_s)->currentText(), u"%1 %"_s.arg(nach));
    }

    void zoomTyped_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<int>("prozent");
        QTest::addColumn<QString>("anzeige");
        QTest::newRow("number") << u"130"_s << 130 << u"130 %"_s;
        QTest::newRow("with percent sign") << u"80 %"_s << 80 << u"80 %"_s;
        QTest::newRow("listed step") << u"200 %"_s << 200 << u"200 %"_s;
        // Text that is not a number leaves the 150 % set before it, both in the zoom and in the
        // box.
        QTest::newRow("nonsense keeps the zoom") << u"groß"_s << 150 << u"150 %"_s;
    }
    void zoomTyped() {
        QFETCH(QString, eingabe);
        QFETCH(int, prozent);
        QFETCH(QString, anzeige);
        TVorschau vorschau(FVorlage, FDaten, {});
        vorschau.setZoom(TZoomArt::Prozent, 150);
        auto *zoom = Find<QComboBox>(vorschau, u"cbZoom"_s);
        zoom->lineEdit()->setText(eingabe);
        // setText alone does not finish the edit, so the signal is emitted the way leaving the
        // field would emit it.
        emit zoom->lineEdit()->editingFinished();
        QCOMPARE(qRound(vorschau.PixelProMm() * 2540 / vorschau.logicalDpiX()), prozent);
        QCOMPARE(zoom->currentText(), anzeige);
        const double breite = 210.0 * prozent / 100.0 * vorschau.logicalDpiX() / 25.4;
        QVERIFY(qAbs(vorschau.SeitenBild().width() - breite) <= 1);
    }

    void zoomFits_data() {
        QTest::addColumn<QSize>("fenster");
        QTest::addColumn<bool>("hoeheBegrenzt"); // the whole page is as high as the view
        // A 1200 × 600 window is wider than the page's shape, so in whole-page mode the height
        // limits the page. The tall window is limited by its width.
        QTest::newRow("wide window") << QSize(1200, 600) << true;
        QTest::newRow("tall window") << QSize(700, 1000) << false;
    }
    void zoomFits() {
        QFETCH(QSize, fenster);
        QFETCH(bool, hoeheBegrenzt);
        TVorschau vorschau(FVorlage, FDaten, {});
        vorschau.resize(fenster);
        vorschau.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vorschau));
        // The scroll area's viewport is the room the page is fitted into.
        const QSize platz = Find<QScrollArea>(vorschau, u"scSeite"_s)->viewport()->size();

        vorschau.setZoom(TZoomArt::Seitenbreite);
        const QSize breit = vorschau.SeitenBild().size();
        QVERIFY(breit.width() <= platz.width());
        // A page-width page may fall short of the viewport by up to 60 px but must not exceed it.
        QVERIFY2(breit.width() >= platz.width() - 60, qPrintable(QString::number(breit.width())));

        vorschau.setZoom(TZoomArt::GanzeSeite);
        const QSize ganz = vorschau.SeitenBild().size();
        QVERIFY(ganz.width() <= platz.width() && ganz.height() <= platz.height());
        if (hoeheBegrenzt) {
            QVERIFY(ganz.height() >= platz.height() - 30);
            // When the height limits the page, the whole page comes out shorter than the
            // page-width one.
            QVERIFY(ganz.height() < breit.height());
        } else {
            QVERIFY(ganz.width() >= platz.width() - 30);
        }

        // A fitted page follows the window.
        vorschau.resize(fenster + QSize(200, 200));
        // The refit after resizing arrives through events, so the check polls until the larger
        // page appears.
        QTRY_VERIFY(vorschau.SeitenBild().height() > ganz.height());
        // The box still reads "Ganze Seite", so the fit mode survives the resize instead of
        // turning into a fixed percent.
        QCOMPARE(Find<QComboBox>(vorschau, u"cbZoom"_s)->currentText(), u"Ganze Seite"_s);
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("startseite");
        QTest::addColumn<QList<int>>("trefferSeiten");
        // erster is an index into the hit list, not a page, and -1 means no hit.
        QTest::addColumn<int>("erster"); // current hit after the search
        // The search ignores case, so "zimmer" finds "Zimmermann 5" on page 0 and "Zimmermann 42"
        // on page 2.
        QTest::newRow("two pages, any case") << u"zimmer"_s << 0 << QList<int>{0, 2} << 0;
        QTest::newRow("starts at the current page")
            << u"Zimmermann"_s << 1 << QList<int>{0, 2} << 1;
        QTest::newRow("page header on every page")
            << u"notenliste"_s << 1 << QList<int>{0, 1, 2} << 1;
        QTest::newRow("page numbers filled in") << u"von 3"_s << 0 << QList<int>{0, 1, 2} << 0;
        QTest::newRow("none") << u"Mustermann"_s << 0 << QList<int>{} << -1;
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(int, startseite);
        QFETCH(QList<int>, trefferSeiten);
        QFETCH(int, erster);
        TVorschau vorschau(FVorlage, FDaten, {});
        vorschau.setSeite(startseite);
        // Setting the field's text is enough to run the search. No explicit call follows.
        Find<QLineEdit>(vorschau, u"edSuche"_s)->setText(text);
        QList<int> seiten;
        for (const TTreffer &t : vorschau.Treffer())
            seiten.append(t.Seite);
        QCOMPARE(seiten, trefferSeiten);
        QCOMPARE(vorschau.AktuellerTreffer(), erster);
        const QString anzeige = Find<QLabel>(vorschau, u"lbTreffer"_s)->text().trimmed();
        // Without hits, the label says so and the preview stays on the start page.
        if (trefferSeiten.isEmpty()) {
            QCOMPARE(anzeige, u"Keine Treffer"_s);
            QCOMPARE(vorschau.Seite(), startseite);
            return;
        }
        // The label counts from 1. For example, erster 1 of 3 hits reads "Treffer 2 von 3".
        QCOMPARE(anzeige, u"Treffer %1 von %2"_s.arg(erster + 1).arg(trefferSeiten.size()));
        QCOMPARE(vorschau.Seite(), trefferSeiten.at(erster));
        // Next and previous go round, page by page.
        const int n = int(trefferSeiten.size());
        Ausloesen(vorschau, u"acNaechsterTreffer"_s);
        QCOMPARE(vorschau.AktuellerTreffer(), (erster + 1) % n);
        QCOMPARE(vorschau.Seite(), trefferSeiten.at((erster + 1) % n));
        Ausloesen(vorschau, u"acVorigerTreffer"_s);
        Ausloesen(vorschau, u"acVorigerTreffer"_s);
        // Two steps back from erster + 1 end one before erster, wrapping. For example, with n = 3
        // and erster = 1: next gives 2, then back twice gives 0 = (1 + 3 − 1) % 3.
        QCOMPARE(vorschau.AktuellerTreffer(), (erster + n - 1) % n);
        QCOMPARE(vorschau.Seite(), trefferSeiten.at((erster + n - 1) % n));
    }

    void hitsAreHighlighted() {
        TVorschau vorschau(FVorlage, FDaten, {});
        // At 100 %, the image's logical dpi converts the element's mm rectangle straight into
        // image pixels.
        vorschau.setZoom(TZoomArt::Prozent, 100);
        vorschau.Suchen(u"Zimmermann"_s);
        QCOMPARE(vorschau.Treffer().size(), 2);
        const TTreffer treffer = vorschau.Treffer().first();
        // The first hit's element rectangle, in mm on its page.
        const QRectF mm = vorschau.Seiten().Seite(treffer.Seite).Elemente.at(treffer.Element).Rect;
        const double proMm = vorschau.SeitenBild().logicalDpiX() / 25.4;
        const QRect box(QPointF(mm.topLeft() * proMm).toPoint(),
                        QPointF(mm.bottomRight() * proMm).toPoint());
        // One and a half box heights down lies the next row, which holds no hit and must stay
        // unmarked.
        const QRect darunter = box.translated(0, box.height() * 3 / 2);
        QVERIFY(Markiert(vorschau.SeitenBild(), box) > 100);
        QCOMPARE(Markiert(vorschau.SeitenBild(), darunter), 0);
        // Only the text is marked, not the empty end of its box.
        QCOMPARE(Markiert(vorschau.SeitenBild(), box.adjusted(box.width() / 2, 0, 0, 0)), 0);
        // An empty search clears both the hit list and the marks on the page.
        vorschau.Suchen(QString());
        QVERIFY(vorschau.Treffer().isEmpty());
        QCOMPARE(Markiert(vorschau.SeitenBild(), box), 0);
    }

    // "Als PDF speichern" offers today's free name after the template in the documents
    // folder (made for the dialog), writes the file chosen and says in front where it went.
    void saveAsPdf_data() {
        QTest::addColumn<bool>("gewaehlt");
        // The row decides whether the queued dialog answer is a file name or a cancel.
        QTest::newRow("file chosen") << true;
        QTest::newRow("dialog cancelled") << false;
    }
    void saveAsPdf() {
        BRAUCHT_DEBIAN_WERKZEUG("pdftotext");
        QFETCH(bool, gewaehlt);
        QPlainTextEdit protokoll;
        SetProtocolMemo(&protokoll);
        AssignMemoDevice();
        const QString ordner =
            FOrdner.filePath(u"Dokumente-%1"_s.arg(QString::fromUtf8(QTest::currentDataTag())));
        const QString pdf = QDir(ordner).filePath(u"gewählt.pdf"_s);
        // The template path's base name, "Kursliste", starts the offered file name.
        TVorschau vorschau(FVorlage, FDaten, {ordner, u"/Formulare/Kursliste.rtn"_s});
        // An empty name stands for a cancelled dialog.
        TDialogSeam::QueueFileName(gewaehlt ? pdf : QString());
        Ausloesen(vorschau, u"acPdf"_s);
        // Detaches the memo before it goes out of scope at the end of the test.
        SetProtocolMemo(nullptr);
        QCOMPARE(TDialogSeam::LastInitialFileName(), u"Kursliste %1.pdf"_s.arg(Heute()));
        QVERIFY(QFileInfo(ordner).isDir());
        QCOMPARE(QFile::exists(pdf), gewaehlt);
        const QStringList meldungen = TDialogSeam::TakeMessages();
        if (!gewaehlt) {
            QVERIFY(meldungen.isEmpty());
            return;
        }
        const QStringList seiten = PdfSeiten(pdf);
        // The PDF must have as many pages as the preview, and its third page holds record 42.
        QCOMPARE(seiten.size(), vorschau.SeitenAnzahl());
        QVERIFY(seiten.at(2).contains(u"Zimmermann 42"_s));
        // Native separators, so the comparison also holds where the log writes backslashes.
        QVERIFY(MemoLines(protokoll).join(u'\n').contains(QDir::toNativeSeparators(pdf)));
        QCOMPARE(meldungen.size(), 1);
        QVERIFY(meldungen.first().contains(u"gewählt.pdf"_s));
        QVERIFY(meldungen.first().contains(QDir::toNativeSeparators(ordner)));
    }

    // A PDF saved under the name offered is never offered again.
    void saveAsPdfOffersTheNextFreeName() {
        const QDir ordner(FOrdner.filePath(u"zweimal"_s));
        TVorschau vorschau(FVorlage, FDaten, {ordner.path(), u"Kursliste.rtn"_s});
        const QString erste = u"Kursliste %1.pdf"_s.arg(Heute());
        // The first save takes the offered name exactly.
        TDialogSeam::QueueFileName(ordner.filePath(erste));
        Ausloesen(vorschau, u"acPdf"_s);
        QCOMPARE(TDialogSeam::LastInitialFileName(), erste);
        Ausloesen(vorschau, u"acPdf"_s);
        // That name is now taken, so the next offer appends ", 2".
        QCOMPARE(TDialogSeam::LastInitialFileName(), u"Kursliste %1, 2.pdf"_s.arg(Heute()));
        // No name is queued for the second trigger, and the folder ends up holding only the first
        // file.
        QCOMPARE(ordner.entryList(QDir::Files), QStringList{erste});
    }

    void printButton() {
        int gefragt = 0;
        // The hook returns false, as a declined print dialog would, and counts how often it is
        // asked.
        TDruckerAusgabe::setDialog([&](QPrinter &) {
            ++gefragt;
            return false;
        });
        TVorschau vorschau(FVorlage, FDaten, {});
        Ausloesen(vorschau, u"acDrucken"_s);
        // Triggering print must open the dialog exactly once.
        QCOMPARE(gefragt, 1);
    }
};

// Creates the QApplication that the widget tests need and runs every private slot in order.
QTEST_MAIN(TstVorschau)
#include "tst_vorschau.moc"
