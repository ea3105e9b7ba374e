/*
 * Drives the report designer window through its named commands and checks the template it holds
 * after each one. The areas covered are clipboard and stacking order, undo and redo back to
 * identical bytes, saving and loading, the question asked on closing or starting a new report, the
 * preview and its errors, and groups and bands. Each test opens a fresh designer in init and
 * closes it in cleanup, after a one-time setup in initTestCase. Dialog answers and file names are
 * queued on TDialogSeam before the command that asks for them, and the messages shown are
 * collected afterwards with TakeMessages. Templates are compared through Json, so equal means the
 * same serialised bytes.
 */
#include "uDesignerTest.h"
#include "uVorlageLeser.h"

#include <QDate>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <functional>

using namespace Qt::StringLiterals;

// The designer's window: its commands, undo, saving and closing, the preview, loading, and
// groups and bands.

class TstDesigner : public QObject, public TDesignerUmgebung {
    Q_OBJECT

private slots:
    // Einrichten runs once for the class; Oeffnen and Schliessen bracket every test, so no test
    // starts from another's template.
    void initTestCase() { Einrichten(); }
    void init() { Oeffnen(); }
    void cleanup() { Schliessen(); }

    // Follows item A, at (10, 1), through duplicate, send to back, cut and paste. The duplicate
    // lands as the third detail item, offset 2 mm each way to (12, 3), and becomes the selection.
    void clipboardAndOrder() {
        ZweiElemente();
        Dokument().setAuswahl({{Detail, 0}});
        Ausloesen(u"acDuplizieren"_s);
        QCOMPARE(BandAn(Dokument().Vorlage(), Detail)->Elemente.size(), 3);
        QCOMPARE(Element(Detail, 2).Text, u"A"_s);
        QCOMPARE(QPointF(Element(Detail, 2).X, Element(Detail, 2).Y), QPointF(12, 3));
        QCOMPARE(Dokument().Auswahl(), (QList<TElementStelle>{{Detail, 2}}));

        // Sending the copy back moves it to index 0 without changing its position, and the
        // selection follows it to its new index.
        Ausloesen(u"acNachHinten"_s);
        QCOMPARE(Element(Detail, 0).Text, u"A"_s);
        QCOMPARE(QPointF(Element(Detail, 0).X, Element(Detail, 0).Y), QPointF(12, 3));
        QCOMPARE(Dokument().Auswahl(), (QList<TElementStelle>{{Detail, 0}}));

        // Cutting the copy leaves two detail items; pasting with the header as the current band
        // puts the single A there.
        Ausloesen(u"acAusschneiden"_s);
        QCOMPARE(BandAn(Dokument().Vorlage(), Detail)->Elemente.size(), 2);
        Dokument().setAktuellesBand(Kopf);
        Ausloesen(u"acEinfuegen"_s);
        QCOMPARE(BandAn(Dokument().Vorlage(), Kopf)->Elemente.size(), 1);
        QCOMPARE(Element(Kopf, 0).Text, u"A"_s);

        // Select-all spans every band (two detail items plus the pasted one in the header), so
        // deleting must empty every band listed by BandFolge.
        Ausloesen(u"acAllesAuswaehlen"_s);
        QCOMPARE(Dokument().Auswahl().size(), 3);
        Ausloesen(u"acLoeschen"_s);
        for (const TBandStelle &band : BandFolge(Dokument().Vorlage()))
            QVERIFY(BandAn(Dokument().Vorlage(), band)->Elemente.isEmpty());
    }

    // Every step undone gives back the exact file it started from; redone, the end state.
    void undoRedoGiveBackTheExactTemplate() {
        // Starts from the unmodified golden file so that the undo end point can be compared byte
        // for byte.
        Designer().Laden(Golden(u"kursliste.rtn"_s));
        const QByteArray anfang = Json(Dokument().Vorlage());
        QVERIFY(!Dokument().Geaendert());
        // Six changes of different kinds follow: insert, move, line width, removing the report
        // footer, equal width and delete.
        Dokument().setAktuellesBand(Kopf);
        Dokument().Einfuegen(Kopf, TDesignerFlaeche::NeuesElement(TElementArt::Rechteck, {5, 5}));
        Dokument().Verschieben(3, 1);
        Dokument().ElementeAendern(u"Rahmen"_s, [](TElement &e) { e.Linienstaerke = 0.7; });
        // The footer holds items, so removing it asks first; the Yes is queued before the command.
        TDialogSeam::QueueAnswer(true); // the report footer holds items
        Ausloesen(u"acBerichtsfuß"_s);
        Dokument().setAuswahl({{Detail, 0}, {Detail, 1}});
        Ausloesen(u"acGleicheBreite"_s);
        Ausloesen(u"acLoeschen"_s);
        const QByteArray ende = Json(Dokument().Vorlage());
        QVERIFY(ende != anfang);
        // Exactly 6 steps on the stack shows that each change pushed one step, none merged and
        // none split.
        QCOMPARE(Dokument().Stapel().count(), 6);
        QVERIFY(Designer().isWindowModified());
        // Undoing everything must restore the bytes and also clear both the document's and the
        // window's modified flags.
        while (Dokument().Stapel().canUndo())
            Ausloesen(u"acRueckgaengig"_s);
        QCOMPARE(Json(Dokument().Vorlage()), anfang);
        QVERIFY(!Dokument().Geaendert());
        QVERIFY(!Designer().isWindowModified());
        // Redoing every step must rebuild the end state exactly, including the footer removal.
        while (Dokument().Stapel().canRedo())
            Ausloesen(u"acWiederholen"_s);
        QCOMPARE(Json(Dokument().Vorlage()), ende);
    }

    // Saving writes the golden file again (plus the print job's name), and it loads back.
    void saveAndLoadRoundTrip() {
        // The save dialog is answered with Kopie.rtn in the test folder. Afterwards the document
        // carries that name, is unmodified, and the title shows it.
        Designer().Laden(Golden(u"kursliste.rtn"_s));
        const QString datei = FOrdner.filePath(u"Kopie.rtn"_s);
        TDialogSeam::QueueFileName(datei);
        QVERIFY(Designer().Speichern());
        QVERIFY(!Dokument().Geaendert());
        QCOMPARE(Dokument().Dateiname(), datei);
        QVERIFY(Designer().windowTitle().contains(u"Kopie.rtn"_s));

        // The expected bytes are those of the golden template with only Dokumentname set to the
        // new file's name.
        TVorlage erwartet = TVorlageLeser::Laden(Golden(u"kursliste.rtn"_s));
        erwartet.Dokumentname = u"Kopie.rtn"_s;
        QFile geschrieben(datei);
        QVERIFY(geschrieben.open(QIODevice::ReadOnly));
        QCOMPARE(geschrieben.readAll(), Json(erwartet));
        // Ordner is copied from the expected template before comparing, so every remaining field
        // of the reloaded file must match.
        TVorlage wieder = TVorlageLeser::Laden(datei);
        wieder.Ordner = erwartet.Ordner;
        QVERIFY(wieder == erwartet);
    }

    // Runs the same failing save either from the save command or from the Yes to the closing
    // question.
    void saveFailureKeepsTheChanges_data() {
        QTest::addColumn<bool>("beimSchliessen"); // saved from the question when closing
        QTest::newRow("save entry") << false;
        QTest::newRow("closing: stays open") << true;
    }
    // A file that cannot be written is reported once; the template stays modified under its
    // old name, and closing does not go on to throw the changes away.
    void saveFailureKeepsTheChanges() {
        // The target sits in a subfolder that is never created, so writing it fails.
        QFETCH(bool, beimSchliessen);
        ZweiElemente();
        Dokument().setAuswahl({{Detail, 1}});
        Dokument().Verschieben(1, 0);
        const QString datei = FOrdner.filePath(u"fehlt/Neu.rtn"_s);
        // When closing, the question comes first and its Yes leads into the save dialog, which
        // then gets the unwritable name.
        if (beimSchliessen)
            TDialogSeam::QueueAnswer(true);
        TDialogSeam::QueueFileName(datei);
        if (beimSchliessen)
            Designer().reject();
        else
            Ausloesen(u"acSpeichern"_s);
        // When closing, the first message is the question itself. Exactly one message must remain
        // after it: the failure report, shown once.
        QStringList meldungen = TDialogSeam::TakeMessages();
        if (beimSchliessen)
            QCOMPARE(meldungen.takeFirst(), u"Der Report wurde geändert. Änderungen speichern?"_s);
        QCOMPARE(meldungen.size(), 1);
        QVERIFY2(meldungen.first().startsWith(
                     u"Formular %1 konnte nicht gespeichert werden!"_s.arg(datei)),
                 qPrintable(meldungen.first()));
        QVERIFY(Designer().isVisible());
        QVERIFY(Dokument().Geaendert());
        // The document keeps the name it was loaded under, not the one it failed to write.
        QCOMPARE(Dokument().Dateiname(), FOrdner.filePath(u"zwei.rtn"_s));
        QVERIFY(!QFile::exists(datei));
    }

    // Closing by the title bar, the menu entry or its key asks about changes, with three
    // answers; Escape in the question is Abbrechen.
    void closeQuestion_data() {
        QTest::addColumn<QString>("weg");       // how the designer is closed
        QTest::addColumn<bool>("geaendert");    // a change is made first
        QTest::addColumn<QString>("antwort");   // Ja, Nein, Abbrechen or Escape
        QTest::addColumn<QString>("dateiname"); // in the save dialog; empty cancels it
        QTest::addColumn<bool>("offen");        // the designer stays open
        QTest::addColumn<bool>("gespeichert");
        const QString titel = u"title bar"_s;
        const QString menue = u"menu entry"_s;
        const QString taste = u"key"_s;
        // Unchanged rows expect no question at all. For changed rows the outcome depends on the
        // answer and, for Ja, on whether the save dialog gets a name.
        QTest::newRow("unchanged: closes, no question")
            << titel << false << QString() << QString() << false << false;
        QTest::newRow("unchanged, by the key")
            << taste << false << QString() << QString() << false << false;
        QTest::newRow("Ja: saves and closes")
            << titel << true << u"Ja"_s << u"Neu.rtn"_s << false << true;
        QTest::newRow("Ja, save cancelled: stays open")
            << menue << true << u"Ja"_s << QString() << true << false;
        QTest::newRow("Nein: closes, nothing saved")
            << menue << true << u"Nein"_s << QString() << false << false;
        QTest::newRow("Abbrechen: stays open")
            << taste << true << u"Abbrechen"_s << QString() << true << false;
        QTest::newRow("Escape in the question: stays open")
            << titel << true << u"Escape"_s << QString() << true << false;
    }

    // Each row closes the two-item template one way and checks the question, visibility, the file
    // on disk and, when the window stays open, the kept changes.
    void closeQuestion() {
        QFETCH(QString, weg);
        QFETCH(bool, geaendert);
        QFETCH(QString, antwort);
        QFETCH(QString, dateiname);
        QFETCH(bool, offen);
        QFETCH(bool, gespeichert);
        ZweiElemente();
        // Moving B by 1 mm is enough to mark the document changed.
        if (geaendert) {
            Dokument().setAuswahl({{Detail, 1}});
            Dokument().Verschieben(1, 0);
        }
        const QByteArray vorher = Json(Dokument().Vorlage());
        // Ja and Nein queue a yes or no and Abbrechen a cancel. Escape queues nothing, because
        // MitEscapeBeantwortet answers a real box.
        if (antwort == u"Ja"_s)
            TDialogSeam::QueueAnswer(true);
        else if (antwort == u"Nein"_s)
            TDialogSeam::QueueAnswer(false);
        else if (antwort == u"Abbrechen"_s)
            TDialogSeam::QueueCancel();
        // An empty data value becomes an empty path, which the save dialog receives as a cancel.
        const QString datei = dateiname.isEmpty() ? QString() : FOrdner.filePath(dateiname);
        if (antwort == u"Ja"_s)
            TDialogSeam::QueueFileName(datei);
        QString frage;
        if (antwort == u"Escape"_s)
            frage = MitEscapeBeantwortet([&] { SchliessenUeber(weg); });
        else
            SchliessenUeber(weg);
        const QStringList meldungen = TDialogSeam::TakeMessages();
        // Otherwise the question is the first recorded message. With nothing changed there is
        // none, and value(0) gives an empty string.
        if (antwort != u"Escape"_s)
            frage = meldungen.value(0);
        QCOMPARE(frage,
                 geaendert ? u"Der Report wurde geändert. Änderungen speichern?"_s : QString());
        QCOMPARE(Designer().isVisible(), offen);
        // A save counts only when a name was given and that file now exists.
        QCOMPARE(!datei.isEmpty() && QFile::exists(datei), gespeichert);
        // Kept open, the designer still holds the changes.
        if (offen) {
            QCOMPARE(Json(Dokument().Vorlage()), vorher);
            QCOMPARE(Dokument().Geaendert(), geaendert);
        }
    }

    void newReportAsksAsClosingDoes_data() {
        QTest::addColumn<QString>("antwort"); // Ja, Nein, Abbrechen; Escape or Enter in the box
        QTest::addColumn<bool>("neu");        // a new report afterwards
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("Ja: saved, then the new report") << u"Ja"_s << true << true;
        QTest::newRow("Nein: the changes dropped") << u"Nein"_s << true << false;
        QTest::newRow("Abbrechen: all kept") << u"Abbrechen"_s << false << false;
        QTest::newRow("Escape in the question: all kept") << u"Escape"_s << false << false;
        // The data source is then asked for, and that is cancelled.
        QTest::newRow("Enter in the question: saved") << u"Enter"_s << false << true;
    }

    // "Neuer Report …" asks the question closing asks, and neither its default nor Escape
    // throws the changes away.
    void newReportAsksAsClosingDoes() {
        // The same question as on closing guards acNeu. Its outcome is read from the document
        // name, from B's X in the file on disk, and from the modified flag.
        QFETCH(QString, antwort);
        QFETCH(bool, neu);
        QFETCH(bool, gespeichert);
        ZweiElemente();
        // On disk already, it is saved in place, without a file dialog.
        const QString datei = Dokument().Dateiname();
        TVorlageSchreiber::Speichern(Dokument().Vorlage(), datei);
        Dokument().setAuswahl({{Detail, 1}});
        Dokument().Verschieben(1, 0);
        // After Ja or Nein the new report goes on to ask for a data source, which is answered with
        // the display name of Kurssicht.
        if (antwort == u"Ja"_s || antwort == u"Nein"_s) {
            TDialogSeam::QueueAnswer(antwort == u"Ja"_s);
            TDialogSeam::QueueItem(DatenquelleAnzeigename(u"Kurssicht"));
        } else if (antwort == u"Abbrechen"_s) {
            TDialogSeam::QueueCancel();
        }
        QString frage;
        // Escape and Enter go to the real message box. Enter takes its default button, which
        // saves; the data source window that opens next is closed with Escape by the helper, so no
        // new report follows.
        if (antwort == u"Escape"_s || antwort == u"Enter"_s)
            frage = MitEscapeBeantwortet([&] { Ausloesen(u"acNeu"_s); },
                                         antwort == u"Enter"_s ? Qt::Key_Return : Qt::Key_Escape);
        else
            Ausloesen(u"acNeu"_s);
        const QStringList meldungen = TDialogSeam::TakeMessages();
        if (frage.isEmpty())
            frage = meldungen.value(0);
        QCOMPARE(frage, u"Der Report wurde geändert. Änderungen speichern?"_s);
        // Only a finished new report takes NeuerName; every other row keeps the old file name.
        QCOMPARE(Dokument().Dateiname(), neu ? TDesignerDokument::NeuerName : datei);
        // B was moved from X 50 to 51, so the file holds 51 only if it was saved.
        QCOMPARE(TVorlageLeser::Laden(datei).Band(TBandArt::Detail)->Elemente.at(1).X,
                 gespeichert ? 51.0 : 50.0);
        if (!neu)
            QCOMPARE(Element(Detail, 1).X, 51.0);
        // The document stays modified only when the old report was kept and not saved, as with
        // Abbrechen or Escape.
        QCOMPARE(Dokument().Geaendert(), !neu && !gespeichert);
    }

    // The preview lays out the current template with the print data.
    void previewShowsTheCurrentTemplate() {
        // A {Name} field is added so the laid-out page carries a data value, Schüler 1, next to
        // label A.
        ZweiElemente();
        TElement name = TDesignerFlaeche::NeuesElement(TElementArt::Feld, {80, 0});
        name.Text = u"{Name}"_s;
        Dokument().Einfuegen(Detail, name);
        QStringList texte;
        // The callback gets the preview once it is shown and copies the texts of page 0, which the
        // checks below read.
        TVorschau::setBediener([&](TVorschau &aVorschau) { texte = aVorschau.Seiten().Texte(0); });
        Ausloesen(u"acVorschau"_s);
        QVERIFY(texte.contains(u"Schüler 1"_s));
        QVERIFY(texte.contains(u"A"_s));
    }

    // Its "Als PDF speichern" offers a new file named after the template.
    void previewOffersAPdfNamedAfterTheTemplate() {
        QString angeboten;
        // Triggers the preview's PDF action from inside the callback and records the file name the
        // save dialog was offered.
        TVorschau::setBediener([&](TVorschau &aVorschau) {
            aVorschau.findChild<QAction *>(u"acPdf"_s)->trigger();
            angeboten = TDialogSeam::LastInitialFileName();
        });
        Ausloesen(u"acVorschau"_s);
        // Expected: the template's base name without extension, a space, today's date in ISO form,
        // and .pdf.
        QCOMPARE(angeboten, u"%1 %2.pdf"_s.arg(QFileInfo(Dokument().Dateiname()).completeBaseName(),
                                               QDate::currentDate().toString(Qt::ISODate)));
    }

    // Its size of 1200 × 800 is more than the test screen has. (Without an owner its frame
    // is not known beforehand: the size is what is kept.)
    void opensNoLargerThanTheScreen() {
        // boundedTo returns the size unchanged only if neither width nor height exceeds the
        // available screen area.
        const QSize platz = Designer().screen()->availableGeometry().size();
        QCOMPARE(Designer().size().boundedTo(platz), Designer().size());
    }

    void previewReportsWhatItCannotPrint_data() {
        QTest::addColumn<QString>("pipeline");
        QTest::addColumn<QString>("meldung"); // found in the message shown
        QTest::newRow("unknown field") << u"Kurssicht"_s << u"Gibtsnicht"_s;
        QTest::newRow("unknown data source")
            << u"Fremd"_s << u"verlangt die unbekannte Datenquelle „Fremd“"_s;
    }
    // Either an unknown field {Gibtsnicht} or a data source switched to Fremd through an undoable
    // change must stop the preview before it is shown. Exactly one message naming the problem must
    // appear.
    void previewReportsWhatItCannotPrint() {
        QFETCH(QString, pipeline);
        QFETCH(QString, meldung);
        ZweiElemente();
        TElement falsch = TDesignerFlaeche::NeuesElement(TElementArt::Feld, {80, 0});
        falsch.Text = u"{Gibtsnicht}"_s;
        Dokument().Einfuegen(Detail, falsch);
        Dokument().Aendern(u"Datenquelle"_s, [&](TVorlage &v) { v.Pipeline = pipeline; });
        bool gezeigt = false;
        TVorschau::setBediener([&](TVorschau &) { gezeigt = true; });
        Ausloesen(u"acVorschau"_s);
        QVERIFY(!gezeigt);
        const QStringList meldungen = TDialogSeam::TakeMessages();
        QCOMPARE(meldungen.size(), 1);
        QVERIFY2(meldungen.first().contains(meldung), qPrintable(meldungen.first()));
    }

    // A file holding plain non-JSON text is loaded over the open template.
    void loadFailureKeepsTheTemplate() {
        ZweiElemente();
        const QByteArray vorher = Json(Dokument().Vorlage());
        const QString kaputt = FOrdner.filePath(u"kaputt.rtn"_s);
        QFile datei(kaputt);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("kein JSON");
        datei.close();
        Designer().Laden(kaputt);
        // The single message names the file and the reason; the template in the window stays byte
        // for byte as before.
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{
                     u"Formular %1 konnte nicht geladen werden! (kein JSON-Objekt)"_s.arg(kaputt)});
        QCOMPARE(Json(Dokument().Vorlage()), vorher);
    }

    // With field-list row 1 current, adding a group groups by Kurs. Its header then sits at
    // position 1 and its footer at 3 of the band order, with one band between them.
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
        // Removing the group is done from its footer as the current band.
        Dokument().setAktuellesBand(folge.at(3));
        Ausloesen(u"acGruppeEntfernen"_s);
        QVERIFY(Dokument().Vorlage().Gruppen.isEmpty());

        // The report header action adds the band; the page header action removes one already
        // present.
        Ausloesen(u"acBerichtskopf"_s);
        QVERIFY(Dokument().Vorlage().Band(TBandArt::Berichtskopf));
        Ausloesen(u"acSeitenkopf"_s);
        QVERIFY(!Dokument().Vorlage().Band(TBandArt::Seitenkopf));
        // A band with items is only removed after a Yes.
        Dokument().Einfuegen({TBandArt::Berichtskopf, -1},
                             TDesignerFlaeche::NeuesElement(TElementArt::Label));
        // No answer is queued, so the question about a band with items ends with the band kept and
        // its action still checked.
        Ausloesen(u"acBerichtskopf"_s);
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{u"Das Band enthält Elemente. Trotzdem entfernen?"_s});
        QVERIFY(Dokument().Vorlage().Band(TBandArt::Berichtskopf));
        QVERIFY(FDesigner->findChild<QAction *>(u"acBerichtskopf"_s)->isChecked());
        // Only after a queued Yes does the same command remove the header together with its item.
        TDialogSeam::QueueAnswer(true);
        Ausloesen(u"acBerichtskopf"_s);
        QVERIFY(!Dokument().Vorlage().Band(TBandArt::Berichtskopf));
    }

private:
    // Maps the data column's three ways onto the window's close(), the acSchliessen command and
    // Ctrl+W on the canvas.
    void SchliessenUeber(const QString &aWeg) {
        if (aWeg == u"title bar"_s)
            Designer().close();
        else if (aWeg == u"menu entry"_s)
            Ausloesen(u"acSchliessen"_s);
        else
            QTest::keyClick(&Flaeche(), Qt::Key_W, Qt::ControlModifier);
    }

    // Runs aBefehl with the real message box, which a person answers with Escape (or
    // aTaste); the question it asked. Any window opened after it is closed with Escape.
    QString MitEscapeBeantwortet(const std::function<void()> &aBefehl,
                                 Qt::Key aTaste = Qt::Key_Escape) {
        // The seam is switched off so the command opens real modal windows, and it is switched
        // back on before returning.
        TDialogSeam::Deactivate();
        QString frage;
        // A 10 ms timer polls for the active modal window while aBefehl blocks in that window's
        // event loop.
        QTimer warten;
        connect(&warten, &QTimer::timeout, this, [&] {
            QWidget *fenster = QApplication::activeModalWidget();
            if (!fenster)
                return;
            auto *box = qobject_cast<QMessageBox *>(fenster);
            // The first message box has its text recorded and gets aTaste. Any later window, or
            // one that is not a message box, gets Escape, so every window opened afterwards is
            // dismissed.
            if (box && frage.isEmpty()) {
                frage = box->text();
                QTest::keyClick(box, aTaste);
            } else {
                QTest::keyClick(fenster, Qt::Key_Escape);
            }
        });
        warten.start(10);
        aBefehl();
        TDialogSeam::Activate();
        return frage;
    }
};

QTEST_MAIN(TstDesigner)
#include "tst_designer.moc"
