/*
 * Drives the report output's dialog, device routing and printer path through hooks instead of a
 * person. setBediener on TfrmAusgabeDlg and TVorschau, and setDialog on TDruckerAusgabe, take
 * callbacks that receive the open dialog, the preview or the QPrinter; the test reads what is
 * offered there and then clicks or answers. TDialogSeam is activated once so that shown messages
 * can be counted through TakeMessages, and the protocol goes into an in-memory QPlainTextEdit.
 * Each test sets only the hooks it needs, and cleanup clears all of them again. Reports are built
 * from Klassenliste templates over the shared FDaten and written below a temporary folder.
 */
#include "fmxAusgabeGeraet.h"
#include "uDebianWerkzeug.h"
#include "uDlgHelper.h"
#include "uDruckerAusgabe.h"
#include "uLogfile.h"
#include "uReportAusgabe.h"
#include "uTestFinden.h"
#include "uTestReport.h"
#include "uTestUmgebung.h"
#include "uVorschau.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The checked device buttons.
QString Markiert(const TfrmAusgabeDlg &aDialog) {
    // Gathers the object names of the checked radio buttons in GroupBox1, in findChildren order,
    // and joins them with commas. With one checked button the result is just its name, so it
    // compares directly to a row's markiert column. With none checked it is empty.
    QStringList markiert;
    for (const QRadioButton *knopf :
         Find<QGroupBox>(aDialog, u"GroupBox1"_s)->findChildren<QRadioButton *>())
        if (knopf->isChecked())
            markiert.append(knopf->objectName());
    return markiert.join(u',');
}

} // namespace

class TstAusgabe : public QObject {
    Q_OBJECT

    QTemporaryDir FOrdner;
    // Receives the protocol lines once initTestCase hands it to SetProtocolMemo;
    // pdfDeviceWritesAndLogs reads them back with MemoLines.
    QPlainTextEdit FProtokoll;
    // One data set shared by every report here; the tests expect it to fill three pages of the
    // class list.
    const TKlassenPipeline FDaten;

private slots:
    void initTestCase() {
        TDialogSeam::Activate();
        TestumgebungEinrichten();
        QVERIFY(FOrdner.isValid());
        // From here on, protocol output goes into FProtokoll for the whole run.
        SetProtocolMemo(&FProtokoll);
        AssignMemoDevice();
    }
    void cleanupTestCase() {
        // Unhooks the protocol before the test object, and FProtokoll with it, goes away.
        SetProtocolMemo(nullptr);
        TfrmAusgabeDlg::setBediener({});
    }
    // Runs after every test function and data row. Each hook is reset to an empty function, so a
    // callback that captured a finished test's locals by reference can't be called later. The
    // collected messages are taken and dropped.
    void cleanup() {
        TfrmAusgabeDlg::setBediener({});
        TVorschau::setBediener({});
        TDruckerAusgabe::setDialog({});
        TDialogSeam::TakeMessages();
    }

    // --- output dialog ---

    void dialogTexts_data() {
        // Each row pairs an object name with the caption the dialog must show.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("group") << u"GroupBox1"_s << u"Ausgabe..."_s;
        QTest::newRow("preview") << u"RadioButton1"_s << u"erst Vorschau"_s;
        QTest::newRow("printer") << u"RadioButton2"_s << u"sofort zum Drucker senden"_s;
        QTest::newRow("pdf") << u"RadioButton3"_s << u"per E-Mail versenden"_s;
        QTest::newRow("template") << u"RadioButton4"_s << u"Report-Voreinstellung"_s;
        QTest::newRow("ok") << u"btnOk"_s << u"Ok"_s;
        QTest::newRow("abort") << u"btnAbort"_s << u"Abbrechen"_s;
    }
    void dialogTexts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        TfrmAusgabeDlg dialog;
        QWidget *widget = Find<QWidget>(dialog, name);
        // The group box is recognised by cast because it has a title rather than button text.
        if (auto *gruppe = qobject_cast<QGroupBox *>(widget))
            QCOMPARE(gruppe->title(), text);
        else
            QCOMPARE(Find<QAbstractButton>(dialog, name)->text(), text);
    }

    void dialogChoices_data() {
        QTest::addColumn<QString>("geraet");
        // vorherAbgebrochen is the IsAborted flag handed in, and ausAbgebrochen is the one
        // expected back. Ok clears an earlier abort, while a closed window keeps the flag set or
        // sets it.
        QTest::addColumn<bool>("vorherAbgebrochen");
        QTest::addColumn<QString>("markiert"); // checked when the dialog opens
        QTest::addColumn<QString>("text4");    // RadioButton4's text then
        QTest::addColumn<QString>("waehlen");  // radio button the user clicks, if any
        QTest::addColumn<QString>("knopf");    // btnOk, btnAbort or empty: window closed
        // ausGeraet and ausEMail are the AusgabeGeraet and PerEMail values expected after the
        // dialog.
        QTest::addColumn<QString>("ausGeraet");
        QTest::addColumn<bool>("ausEMail");
        QTest::addColumn<bool>("ausAbgebrochen");
        QTest::addColumn<int>("ergebnis"); // modal result

        // This is the plain caption of RadioButton4. For Vorgabe or an unknown device the rows
        // expect the handed-in name in brackets after it.
        const QString v = u"Report-Voreinstellung"_s;
        QTest::newRow("Screen, Ok") << u"Screen"_s << false << u"RadioButton1"_s << v << QString()
                                    << u"btnOk"_s << u"Screen"_s << false << false << 1;
        QTest::newRow("Printer, Ok after an abort")
            << u"Printer"_s << true << u"RadioButton2"_s << v << QString() << u"btnOk"_s
            << u"Printer"_s << false << false << 1;
        // Opening on PDF checks RadioButton3, the e-mail button, so Ok there sets PerEMail while
        // the device stays PDF.
        QTest::newRow("PDF, Abbrechen") << u"PDF"_s << false << u"RadioButton3"_s << v << QString()
                                        << u"btnAbort"_s << u"PDF"_s << false << true << 3;
        // "per E-Mail versenden" keeps the device PDF and is told apart by its flag.
        QTest::newRow("PDF, Ok: by e-mail")
            << u"PDF"_s << false << u"RadioButton3"_s << v << QString() << u"btnOk"_s << u"PDF"_s
            << true << false << 1;
        QTest::newRow("Screen, choose e-mail")
            << u"Screen"_s << false << u"RadioButton1"_s << v << u"RadioButton3"_s << u"btnOk"_s
            << u"PDF"_s << true << false << 1;
        QTest::newRow("Vorgabe, Ok")
            << u"Vorgabe"_s << false << u"RadioButton4"_s << u"Report-Voreinstellung (Vorgabe)"_s
            << QString() << u"btnOk"_s << u"Vorgabe"_s << false << false << 1;
        // A device name the dialog doesn't know checks RadioButton4 and comes back as Vorgabe
        // after Ok.
        QTest::newRow("unknown name shown, stored as Vorgabe")
            << u"Archive"_s << false << u"RadioButton4"_s << u"Report-Voreinstellung (Archive)"_s
            << QString() << u"btnOk"_s << u"Vorgabe"_s << false << false << 1;
        QTest::newRow("Screen, choose printer")
            << u"Screen"_s << false << u"RadioButton1"_s << v << u"RadioButton2"_s << u"btnOk"_s
            << u"Printer"_s << false << false << 1;
        QTest::newRow("Printer, choose template")
            << u"Printer"_s << false << u"RadioButton2"_s << v << u"RadioButton4"_s << u"btnOk"_s
            << u"Vorgabe"_s << false << false << 1;
        // A click followed by Abbrechen leaves AusgabeGeraet as it was handed in; only Ok takes a
        // choice over.
        QTest::newRow("choice then Abbrechen keeps the device")
            << u"Screen"_s << false << u"RadioButton1"_s << v << u"RadioButton3"_s << u"btnAbort"_s
            << u"Screen"_s << false << true << 3;
        // Escape or the close box is Abbrechen: nothing is printed, the device stays.
        QTest::newRow("closed: cancels, the device as handed in")
            << u"PDF"_s << false << u"RadioButton3"_s << v << u"RadioButton1"_s << QString()
            << u"PDF"_s << false << true << 3;
        QTest::newRow("closed after an abort stays aborted")
            << u"Printer"_s << true << u"RadioButton2"_s << v << QString() << QString()
            << u"Printer"_s << false << true << 3;
    }
    void dialogChoices() {
        QFETCH(QString, geraet);
        QFETCH(bool, vorherAbgebrochen);
        QFETCH(QString, markiert);
        QFETCH(QString, text4);
        QFETCH(QString, waehlen);
        QFETCH(QString, knopf);
        QFETCH(QString, ausGeraet);
        QFETCH(bool, ausEMail);
        QFETCH(bool, ausAbgebrochen);
        QFETCH(int, ergebnis);

        // EinzelSchueler gets a known value only so that its survival through Abfragen can be
        // checked at the end.
        TDruckOptionen optionen;
        optionen.EinzelSchueler = false;
        optionen.AusgabeGeraet = geraet;
        optionen.IsAborted = vorherAbgebrochen;
        QString gesehen, gesehen4;
        int modal = -1;
        // The callback captures by reference. It records what is checked on opening, before any
        // click, then clicks the row's choice and its button.
        TfrmAusgabeDlg::setBediener([&](TfrmAusgabeDlg &aDialog) {
            gesehen = Markiert(aDialog);
            gesehen4 = Find<QRadioButton>(aDialog, u"RadioButton4"_s)->text();
            if (!waehlen.isEmpty())
                Find<QRadioButton>(aDialog, waehlen)->click();
            if (!knopf.isEmpty())
                Find<QPushButton>(aDialog, knopf)->click();
            else
                aDialog.reject(); // Escape or the window's close box
            // result() is read inside the callback, right after the click or reject, while the
            // dialog still exists.
            modal = aDialog.result();
        });
        // The scope passed in is empty here; dialogScope covers that part.
        const bool drucken = TfrmAusgabeDlg::Abfragen(optionen, {}, nullptr);
        QCOMPARE(gesehen, markiert);
        QCOMPARE(gesehen4, text4);
        QCOMPARE(modal, ergebnis);
        QCOMPARE(optionen.AusgabeGeraet, ausGeraet);
        QCOMPARE(optionen.PerEMail, ausEMail);
        QCOMPARE(optionen.IsAborted, ausAbgebrochen);
        // In every row the return value is the opposite of IsAborted: true means go on and print.
        QCOMPARE(drucken, !ausAbgebrochen);
        QCOMPARE(optionen.EinzelSchueler, false); // carried unchanged
    }

    // One TDruckOptionen lives across three dialogs. The first opens on RadioButton1 from default
    // options and picks RadioButton2. The second opens on RadioButton2 and picks RadioButton4. The
    // third opens on RadioButton4. So each choice written back into the options decides what the
    // next dialog checks.
    void dialogRemembersTheLastChoice() {
        TDruckOptionen druckeinstellungen; // as at program start
        QStringList gesehen;
        QString naechste = u"RadioButton2"_s;
        TfrmAusgabeDlg::setBediener([&](TfrmAusgabeDlg &aDialog) {
            gesehen.append(Markiert(aDialog));
            // naechste is read at click time through the reference, so changing it between the
            // calls changes the choice.
            Find<QRadioButton>(aDialog, naechste)->click();
            Find<QPushButton>(aDialog, u"btnOk"_s)->click();
        });
        QVERIFY(TfrmAusgabeDlg::Abfragen(druckeinstellungen, {}, nullptr));
        naechste = u"RadioButton4"_s;
        QVERIFY(TfrmAusgabeDlg::Abfragen(druckeinstellungen, {}, nullptr));
        QVERIFY(TfrmAusgabeDlg::Abfragen(druckeinstellungen, {}, nullptr));
        QCOMPARE(gesehen, (QStringList{u"RadioButton1"_s, u"RadioButton2"_s, u"RadioButton4"_s}));
        QCOMPARE(druckeinstellungen.AusgabeGeraet, u"Vorgabe"_s);
    }

    // What the print covers: what the window shows is offered and chosen first, "alle" is
    // always there; the choice leaves the dialog with the device.
    void dialogScope_data() {
        QTest::addColumn<QString>("kurs");
        QTest::addColumn<QString>("schueler");
        QTest::addColumn<int>("vorgabe");
        QTest::addColumn<QStringList>("sichtbar"); // the scope buttons shown
        QTest::addColumn<QString>("markiert");     // checked when the dialog opens
        QTest::addColumn<QString>("waehlen");
        QTest::addColumn<int>("umfang");
        // TUmfang travels through the test data as int and is converted back where the scope is
        // passed and where Umfang is compared.
        const int kurs = int(TUmfang::Kurs), schueler = int(TUmfang::Schueler),
                  alle = int(TUmfang::Alle);
        QTest::newRow("course view")
            << u"D-GK1 (EF)"_s << QString() << kurs << QStringList{u"rbKurs"_s, u"rbAlle"_s}
            << u"rbKurs"_s << QString() << kurs;
        QTest::newRow("course view, all chosen")
            << u"D-GK1 (EF)"_s << QString() << kurs << QStringList{u"rbKurs"_s, u"rbAlle"_s}
            << u"rbKurs"_s << u"rbAlle"_s << alle;
        QTest::newRow("pupil view") << QString() << u"Bäcker, Murat"_s << schueler
                                    << QStringList{u"rbSchueler"_s, u"rbAlle"_s} << u"rbSchueler"_s
                                    << QString() << schueler;
        QTest::newRow("nothing shown") << QString() << QString() << alle << QStringList{u"rbAlle"_s}
                                       << u"rbAlle"_s << QString() << alle;
        // Vorgabe asks for Kurs but no course is shown, so rbKurs stays hidden, rbAlle is checked
        // and Alle comes back.
        QTest::newRow("a choice not offered falls back to all")
            << QString() << QString() << kurs << QStringList{u"rbAlle"_s} << u"rbAlle"_s
            << QString() << alle;
    }
    void dialogScope() {
        QFETCH(QString, kurs);
        QFETCH(QString, schueler);
        QFETCH(int, vorgabe);
        QFETCH(QStringList, sichtbar);
        QFETCH(QString, markiert);
        QFETCH(QString, waehlen);
        QFETCH(int, umfang);
        QStringList gezeigt, gewaehlt, texte;
        TfrmAusgabeDlg::setBediener([&](TfrmAusgabeDlg &aDialog) {
            for (QRadioButton *knopf :
                 Find<QGroupBox>(aDialog, u"gbUmfang"_s)->findChildren<QRadioButton *>()) {
                // isHidden reports buttons hidden on purpose, whether or not the dialog window
                // itself is on screen.
                if (!knopf->isHidden()) {
                    gezeigt << knopf->objectName();
                    texte << knopf->text();
                }
                // Hidden buttons are inspected as well, so a checked but hidden button would land
                // in gewaehlt and fail the comparison.
                if (knopf->isChecked())
                    gewaehlt << knopf->objectName();
            }
            if (!waehlen.isEmpty())
                Find<QRadioButton>(aDialog, waehlen)->click();
            Find<QPushButton>(aDialog, u"btnOk"_s)->click();
        });
        TDruckOptionen optionen;
        // The scope is handed in as course label, pupil name and preferred TUmfang.
        QVERIFY(TfrmAusgabeDlg::Abfragen(optionen, {kurs, schueler, TUmfang(vorgabe)}, nullptr));
        QCOMPARE(gezeigt, sichtbar);
        // Exactly one scope button may be checked on opening.
        QCOMPARE(gewaehlt, QStringList{markiert});
        QCOMPARE(int(optionen.Umfang), umfang);
        // A shown course or pupil must also appear in its button's label.
        if (!kurs.isEmpty())
            QVERIFY(texte.contains(u"nur aktueller Kurs: "_s + kurs));
        if (!schueler.isEmpty())
            QVERIFY(texte.contains(u"aktueller Schüler: "_s + schueler));
    }

    // --- devices ---

    void effectiveDevice_data() {
        QTest::addColumn<QString>("geraet");
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QString>("wirksam");
        // Screen, Printer and PDF win over the template's device. Vorgabe takes the template's
        // device and falls back to Screen for one it doesn't know. An unknown device name keeps
        // the template's device.
        QTest::newRow("screen over a PDF template") << u"Screen"_s << u"PDF"_s << u"Screen"_s;
        QTest::newRow("printer") << u"Printer"_s << u"Screen"_s << u"Printer"_s;
        QTest::newRow("pdf") << u"PDF"_s << u"Printer"_s << u"PDF"_s;
        QTest::newRow("Vorgabe, template prints") << u"Vorgabe"_s << u"Printer"_s << u"Printer"_s;
        QTest::newRow("Vorgabe, template PDF") << u"Vorgabe"_s << u"PDF"_s << u"PDF"_s;
        QTest::newRow("Vorgabe, unknown template device")
            << u"Vorgabe"_s << u"Archive"_s << u"Screen"_s;
        QTest::newRow("unknown name keeps the template's") << u"Fax"_s << u"PDF"_s << u"PDF"_s;
    }
    void effectiveDevice() {
        QFETCH(QString, geraet);
        QFETCH(QString, vorlage);
        QFETCH(QString, wirksam);
        // The argument to Klassenliste is the template's own device, as the row names show.
        QCOMPARE(WirksamesGeraet(Klassenliste(vorlage), geraet), wirksam);
    }

    void deviceRouting_data() {
        QTest::addColumn<QString>("geraet");
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Screen") << u"Screen"_s << u"PDF"_s << u"Vorschau"_s;
        QTest::newRow("Printer") << u"Printer"_s << u"Screen"_s << u"Drucker"_s;
        QTest::newRow("PDF") << u"PDF"_s << u"Screen"_s << u"PDF"_s;
        QTest::newRow("Vorgabe with a printer template")
            << u"Vorgabe"_s << u"Printer"_s << u"Drucker"_s;
        QTest::newRow("Vorgabe with a screen template")
            << u"Vorgabe"_s << u"Screen"_s << u"Vorschau"_s;
    }
    void deviceRouting() {
        QFETCH(QString, geraet);
        QFETCH(QString, vorlage);
        QFETCH(QString, erwartet);
        QStringList geschehen;
        int vorschauSeiten = 0;
        // Each route leaves its own trace: the preview hook, the printer dialog hook, or files in
        // the row's folder.
        TVorschau::setBediener([&](TVorschau &aVorschau) {
            geschehen.append(u"Vorschau"_s);
            vorschauSeiten = aVorschau.SeitenAnzahl();
        });
        // Returning false declines the printer dialog, so the printer route records itself and
        // prints nothing.
        TDruckerAusgabe::setDialog([&](QPrinter &) {
            geschehen.append(u"Drucker"_s);
            return false;
        });
        // A folder per data tag keeps one row's PDF out of the next row's check.
        const QDir ordner(
            FOrdner.filePath(u"routing/%1"_s.arg(QString::fromUtf8(QTest::currentDataTag()))));
        ReportAusgeben(Klassenliste(vorlage), FDaten, geraet, {ordner.path(), u"Liste.rtn"_s},
                       nullptr);
        if (!ordner.entryList(QDir::Files).isEmpty())
            geschehen.append(u"PDF"_s);
        // Exactly one route per device, never two.
        QCOMPARE(geschehen, QStringList{erwartet});
        // SeitenAnzahl was read inside the hook while the preview existed.
        if (erwartet == u"Vorschau"_s)
            QCOMPARE(vorschauSeiten, 3);
    }

    // The device "PDF" writes a new file named after the template into the documents
    // folder (made when missing), names it in the protocol and says in front where it went.
    void pdfDeviceWritesAndLogs() {
        BRAUCHT_DEBIAN_WERKZEUG("pdftotext");
        const QString ordner = FOrdner.filePath(u"Dokumente"_s);
        // The expected name is the template's base name plus today's ISO date. The /Formulare part
        // of the template path plays no role; the file goes into ordner.
        const QString pdf = QDir(ordner).filePath(
            u"Kursliste %1.pdf"_s.arg(QDate::currentDate().toString(Qt::ISODate)));
        ReportAusgeben(Klassenliste(), FDaten, u"PDF"_s, {ordner, u"/Formulare/Kursliste.rtn"_s},
                       nullptr);
        const QStringList seiten = PdfSeiten(pdf);
        QCOMPARE(seiten.size(), 3);
        QVERIFY(seiten.at(0).contains(u"Notenliste"_s));
        QVERIFY(seiten.at(0).contains(u"Zimmermann 5"_s));
        QVERIFY(seiten.at(0).contains(u"Seite 1 von 3"_s));
        QVERIFY(seiten.at(2).contains(u"Zimmermann 42"_s));
        QVERIFY(seiten.at(2).contains(u"Schüler 45"_s));
        QVERIFY(seiten.at(2).contains(u"Seite 3 von 3"_s));
        // The file line is expected second to last, so exactly one more protocol line follows it.
        const QStringList zeilen = MemoLines(FProtokoll);
        QVERIFY(zeilen.size() >= 2);
        QCOMPARE(zeilen.at(zeilen.size() - 2),
                 u"Report als PDF gespeichert: "_s + QDir::toNativeSeparators(pdf));
        // Exactly one message is expected, naming both the file and its folder with native
        // separators.
        const QStringList meldungen = TDialogSeam::TakeMessages();
        QCOMPARE(meldungen.size(), 1);
        QVERIFY(meldungen.first().contains(QFileInfo(pdf).fileName()));
        QVERIFY(meldungen.first().contains(QDir::toNativeSeparators(ordner)));
    }

    void pipelineErrorReachesTheCaller() {
        // With template device PDF and device Vorgabe the route is PDF, yet after the throw no
        // file may exist.
        TVorlage vorlage = Klassenliste(u"PDF"_s);
        // Adds a {Geburtstag} text element to band 1; running the report with it is expected to
        // throw EVeltarisError.
        vorlage.Baender[1].Elemente.append(TestText(u"{Geburtstag}"_s));
        const QDir ordner(FOrdner.filePath(u"Fehler"_s));
        QVERIFY_THROWS_EXCEPTION(EVeltarisError,
                                 ReportAusgeben(vorlage, FDaten, u"Vorgabe"_s,
                                                {ordner.path(), u"Liste.rtn"_s}, nullptr));
        QVERIFY(ordner.entryList(QDir::Files).isEmpty());
        // The error reaches the caller as an exception, not as a shown message.
        QVERIFY(TDialogSeam::TakeMessages().isEmpty());
    }

    // --- printer ---

    void printerPrintsThePagesAsked_data() {
        // With von at 0 no range is set, so the printer keeps its default of all pages.
        QTest::addColumn<int>("von"); // 0: all pages
        QTest::addColumn<int>("bis");
        QTest::addColumn<QStringList>("fuesse");
        QTest::newRow("all") << 0 << 0
                             << QStringList{u"Seite 1 von 3"_s, u"Seite 2 von 3"_s,
                                            u"Seite 3 von 3"_s};
        QTest::newRow("second only") << 2 << 2 << QStringList{u"Seite 2 von 3"_s};
        // A range of 2 to 9 on three pages prints pages 2 and 3 only; the end is cut at the last
        // page.
        QTest::newRow("range beyond the end")
            << 2 << 9 << QStringList{u"Seite 2 von 3"_s, u"Seite 3 von 3"_s};
    }
    void printerPrintsThePagesAsked() {
        BRAUCHT_DEBIAN_WERKZEUG("pdftotext");
        QFETCH(int, von);
        QFETCH(int, bis);
        QFETCH(QStringList, fuesse);
        const QString pdf =
            FOrdner.filePath(u"drucker-%1.pdf"_s.arg(QString::fromUtf8(QTest::currentDataTag())));
        // The hook turns the printer into PDF output into one file per data tag, so the printed
        // pages can be read back. Returning true accepts the dialog.
        TDruckerAusgabe::setDialog([&](QPrinter &aPrinter) {
            aPrinter.setOutputFormat(QPrinter::PdfFormat);
            aPrinter.setOutputFileName(pdf);
            if (von > 0) {
                aPrinter.setPrintRange(QPrinter::PageRange);
                aPrinter.setFromTo(von, bis);
            }
            return true;
        });
        QVERIFY(TDruckerAusgabe::Drucken(Klassenliste(), FDaten, nullptr));
        const QStringList seiten = PdfSeiten(pdf);
        QCOMPARE(seiten.size(), fuesse.size());
        // Footers are matched in order, page i against fuesse at i; the page text serves as the
        // failure message.
        for (int i = 0; i < seiten.size(); ++i)
            QVERIFY2(seiten.at(i).contains(fuesse.at(i)), qPrintable(seiten.at(i)));
    }

    void printerDialogCancelled() {
        // Filled inside the hook with the layout the QPrinter carries when the dialog would open.
        QPageLayout layout;
        TDruckerAusgabe::setDialog([&](QPrinter &aPrinter) {
            layout = aPrinter.pageLayout();
            return false;
        });
        TVorlage vorlage = Klassenliste();
        // Quer is set so that the landscape orientation can be traced back to the template.
        vorlage.Seite.Quer = true;
        // Drucken returns false when the dialog is declined.
        QVERIFY(!TDruckerAusgabe::Drucken(vorlage, FDaten, nullptr));
        // The dialog offers the template's paper, without margins of its own.
        QCOMPARE(layout.orientation(), QPageLayout::Landscape);
        QCOMPARE(layout.pageSize().id(), QPageSize::A4);
        QCOMPARE(layout.margins(), QMarginsF());
    }
};

QTEST_MAIN(TstAusgabe)
#include "tst_ausgabe.moc"
