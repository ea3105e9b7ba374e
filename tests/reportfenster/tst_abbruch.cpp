/*
 * Runs each report device and presses the progress window's "Abbrechen" button from a hook once
 * the report reaches a chosen stage and count. Every hook is a lambda on locals, so it records
 * what happened: whether the preview opened, how many print dialogs came, and whether the progress
 * window was called again after the press. The run must then return failure, leave its folder
 * empty, show no message and append only the cancel line to the protocol. A second test runs the
 * same report uncancelled as a baseline.
 */
#include "uBefehl.h"
#include "uDlgHelper.h"
#include "uDruckerAusgabe.h"
#include "uLogfile.h"
#include "uReportAusgabe.h"
#include "uReportFortschritt.h"
#include "uTestFinden.h"
#include "uTestReport.h"
#include "uTestUmgebung.h"
#include "uVorschau.h"

#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// "Abbrechen" in the report's progress window, for each device: the work stops at the next
// record or page, nothing is written, shown or printed, no error box follows, and the
// protocol says it was cancelled.

class TstAbbruch : public QObject {
    Q_OBJECT

    QTemporaryDir FOrdner;
    // Receives the protocol through SetProtocolMemo; tests compare only text appended during their
    // own run.
    QPlainTextEdit FProtokoll;
    const TKlassenPipeline FDaten; // three pages

private slots:
    void initTestCase() {
        TDialogSeam::Activate();
        TestumgebungEinrichten();
        QVERIFY(FOrdner.isValid());
        SetProtocolMemo(&FProtokoll);
        AssignMemoDevice();
    }
    void cleanupTestCase() { SetProtocolMemo(nullptr); }
    // Hooks capture locals of the finished test, so each is reset before the next row could call a
    // dangling lambda.
    void cleanup() {
        TReportFortschritt::setBediener({});
        TVorschau::setBediener({});
        TDruckerAusgabe::setDialog({});
        TDialogSeam::TakeMessages();
    }

    void cancelStopsTheReport_data() {
        QTest::addColumn<QString>("geraet");
        QTest::addColumn<int>("art"); // when "Abbrechen" is pressed
        QTest::addColumn<int>("bei");
        QTest::addColumn<int>("druckdialoge");
        // Each row gives a stage and the Getan count at which the button is clicked.
        const int datensaetze = TReportStand::Datensaetze;
        const int zaehlung = TReportStand::Seitenzaehlung;
        QTest::newRow("preview, measuring") << u"Screen"_s << datensaetze << 20 << 0;
        QTest::newRow("preview, counting pages") << u"Screen"_s << zaehlung << 1 << 0;
        QTest::newRow("PDF, measuring") << u"PDF"_s << datensaetze << 20 << 0;
        QTest::newRow("PDF, writing pages") << u"PDF"_s << int(TReportStand::Seiten) << 1 << 0;
        // Page counting ends before the print dialog, so cancelling there expects zero dialogs.
        QTest::newRow("printer, before its dialog") << u"Printer"_s << zaehlung << 1 << 0;
        // The second layout, after the dialog, comes to the third page.
        QTest::newRow("printer, making the pages")
            << u"Printer"_s << int(TReportStand::Seiten) << 2 << 1;
    }
    void cancelStopsTheReport() {
        QFETCH(QString, geraet);
        QFETCH(int, art);
        QFETCH(int, bei);
        QFETCH(int, druckdialoge);
        // A folder per data tag keeps the empty-folder check free of other rows' files.
        const QDir ordner(FOrdner.filePath(QString::fromUtf8(QTest::currentDataTag())));
        QVERIFY(QDir().mkpath(ordner.path()));
        bool gezeigt = false;
        TVorschau::setBediener([&](TVorschau &) { gezeigt = true; });
        int dialoge = 0;
        // Sends printer output to a PDF in the row's folder, so a print that went through would
        // leave a file there.
        TDruckerAusgabe::setDialog([&](QPrinter &aPrinter) {
            ++dialoge;
            aPrinter.setOutputFormat(QPrinter::PdfFormat);
            aPrinter.setOutputFileName(ordner.filePath(u"Drucker.pdf"_s));
            return true;
        });
        bool gedrueckt = false;
        int danach = 0;
        TReportFortschritt::setBediener(
            [&](TReportFortschritt &aFenster, const TReportStand &aStand) {
                // Adding the bool counts every call after the click; any nonzero total means work
                // went on after cancelling.
                danach += gedrueckt;
                if (!gedrueckt && aStand.Art == art && aStand.Getan == bei) {
                    Find<QPushButton>(aFenster, u"btnAbbrechen"_s)->click();
                    gedrueckt = true;
                }
            });
        const qsizetype vorher = FProtokoll.toPlainText().size();

        QVERIFY(!BefehlAusfuehren([&] {
            ReportAusgeben(Klassenliste(), FDaten, geraet, {ordner.path(), u"Liste.rtn"_s},
                           nullptr);
        }));
        QVERIFY(gedrueckt);
        QCOMPARE(danach, 0);
        QVERIFY(!gezeigt);
        QCOMPARE(dialoge, druckdialoge);
        // Hidden files are listed too, so a leftover temporary file would fail the row.
        QCOMPARE(ordner.entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(TDialogSeam::TakeMessages(), QStringList());
        QCOMPARE(FProtokoll.toPlainText().mid(vorher).trimmed(), u"Report abgebrochen."_s);
    }

    // Untouched, the same window lets the report through: what the rows above stop would
    // otherwise be there.
    void withoutCancelTheReportIsMade() {
        const QDir ordner(FOrdner.filePath(u"ganz"_s));
        int fragen = 0;
        TReportFortschritt::setBediener(
            [&](TReportFortschritt &, const TReportStand &) { ++fragen; });
        QVERIFY(BefehlAusfuehren([&] {
            ReportAusgeben(Klassenliste(), FDaten, u"PDF"_s, {ordner.path(), u"Liste.rtn"_s},
                           nullptr);
        }));
        QCOMPARE(ordner.entryList(QDir::Files).size(), 1);
        // Every progress call of a complete PDF run; each cancel row's stage and count fall within
        // this sequence.
        QCOMPARE(fragen, 45 + 3 + 3);
    }
};

QTEST_MAIN(TstAbbruch)
#include "tst_abbruch.moc"
