// The main window's road to and from the file: loading, saving and saving as, the question
// about unsaved edits on quitting, closing and loading, failed loads and saves, recent
// files, and the copy a run that did not end left behind.

#include "../storage/ArchivHelfer.h"
#include "../storage/NotenbuchFixture.h"
#include "fmxProtokoll.h"
#include "uDateiSperre.h"
#include "uDateien.h"
#include "uDlgHelper.h"
#include "uErrors.h"
#include "uNotenGrid.h"
#include "uRegional.h"
#include "uSchreibfehler.h"
#include "uTestHauptfenster.h"
#include "uTestUmgebung.h"
#include "uWiederherstellung.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

class TstHauptfensterDatei : public TTestHauptfenster {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void init() { Einrichten(); }
    void cleanup() { Aufraeumen(); }

    void saveQueryOnQuit_data() {
        QTest::addColumn<bool>("ja");
        QTest::newRow("Yes saves") << true;
        QTest::newRow("No does not") << false;
    }
    void saveQueryOnQuit() {
        QFETCH(bool, ja);
        Laden();
        const QByteArray vorher = DateiInhalt(FPfad);
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        TDialogSeam::QueueAnswer(ja);
        Aktion(QStringLiteral("acEnde"))->trigger();
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{QStringLiteral("Die Daten wurden verändert. Sichern?")});
        QVERIFY(!FFenster->isVisible());
        auto gelesen = std::make_unique<TNotenbuch>();
        gelesen->Laden(FPfad);
        QCOMPARE(gelesen->Schueler().Items(0)->Faecher().Items(0)->Fehl()[0].FValue,
                 quint8(ja ? 7 : 4));
        if (!ja)
            QCOMPARE(DateiInhalt(FPfad), vorher);
    }

    void closingByTheTitleBarAsksToo() {
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        TDialogSeam::QueueAnswer(true);
        QVERIFY(FFenster->close());
        QCOMPARE(TDialogSeam::TakeMessages().size(), 1);
        auto gelesen = std::make_unique<TNotenbuch>();
        gelesen->Laden(FPfad);
        QCOMPARE(gelesen->Schueler().Items(0)->Faecher().Items(0)->Fehl()[0].FValue, quint8(7));
    }

    void failedSaveKeepsTheWindowOpen() {
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        QVERIFY(QFile::remove(FPfad));
        QVERIFY(QDir().mkpath(FPfad)); // a folder where the file was: the save must fail
        TDialogSeam::QueueAnswer(true);
        QCloseEvent event;
        FFenster->closeEvent(&event);
        QVERIFY(!event.isAccepted());
        const QStringList meldungen = TDialogSeam::TakeMessages();
        QCOMPARE(meldungen.size(), 2); // the question, then why the save failed
        QVERIFY2(meldungen.last().contains(QStringLiteral("nicht gespeichert")),
                 qPrintable(meldungen.last()));
        QVERIFY(FFenster->Notenbuch().Geaendert());
        QDir(FPfad).removeRecursively();
    }

    // "Sichern" that fails: the window says why, the caption keeps its "*" and the book its
    // edits, and the file on disk keeps its bytes.
    void failedSaveKeepsTheBookModified_data() { SchreibfehlerZeilen(); }
    void failedSaveKeepsTheBookModified() {
        FEHLERORDNER(ordner, QStringLiteral("Kurs.velt"), DateiInhalt(FPfad));
        const QByteArray vorher = ordner.Inhalt();
        FPfad = ordner.Pfad();
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        QVERIFY(FFenster->isWindowModified());
        TDialogSeam::TakeMessages();
        Aktion(QStringLiteral("acSichern"))->trigger();
        FehlschlagPruefen(ordner, vorher);
        QVERIFY(FFenster->Notenbuch().Geaendert());
        QVERIFY(FFenster->isWindowModified());
        QVERIFY(FFenster->windowTitle().endsWith(QStringLiteral("[*]")));
    }

    // "Sichern als" onto a file that cannot be replaced: that file keeps its bytes, the
    // book keeps its edits and its name, and saving where it came from still works.
    void failedSaveAsKeepsTheBookAndThePreviousFile_data() { SchreibfehlerZeilen(); }
    void failedSaveAsKeepsTheBookAndThePreviousFile() {
        FEHLERORDNER(ordner, QStringLiteral("Ziel.velt"), "vorher");
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        TDialogSeam::TakeMessages();
        TDialogSeam::QueueFileName(ordner.Pfad());
        Aktion(QStringLiteral("acSichernAls"))->trigger();
        FehlschlagPruefen(ordner, "vorher");
        QCOMPARE(FFenster->Notenbuch().Dateiname(), FPfad);
        QVERIFY(FFenster->Notenbuch().Geaendert());
        QCOMPARE(kurs->index(0, 10).data().toString(), QStringLiteral("7"));

        Aktion(QStringLiteral("acSichern"))->trigger();
        auto gelesen = std::make_unique<TNotenbuch>();
        gelesen->Laden(FPfad);
        QCOMPARE(gelesen->Schueler().Items(0)->Faecher().Items(0)->Fehl()[0].FValue, quint8(7));
    }

    void loadAsksAboutUnsavedEdits() {
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        TDialogSeam::TakeMessages();
        TDialogSeam::QueueAnswer(true);
        TDialogSeam::QueueFileName(QString()); // then cancels the open dialog
        Aktion(QStringLiteral("acLaden"))->trigger();
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{QStringLiteral("Die Daten wurden verändert. Sichern?")});
        QCOMPARE(TDialogSeam::LastInitialFileName(), QStringLiteral("*.velt"));
        QVERIFY(Aktion(QStringLiteral("acSichern"))->isEnabled());
        QVERIFY(Aktion(QStringLiteral("acNoten"))->isEnabled());
        auto gelesen = std::make_unique<TNotenbuch>();
        gelesen->Laden(FPfad);
        QCOMPARE(gelesen->Schueler().Items(0)->Faecher().Items(0)->Fehl()[0].FValue, quint8(7));
    }

    void saveAsWritesTheNewFileFromThenOn() {
        Laden();
        const QString neu = FDir.filePath(QStringLiteral("Neu.velt"));
        TDialogSeam::QueueFileName(neu);
        Aktion(QStringLiteral("acSichernAls"))->trigger();
        QCOMPARE(FFenster->Notenbuch().Dateiname(), neu);
        QCOMPARE(FFenster->windowTitle(), QDir::toNativeSeparators(neu) + QStringLiteral("[*]"));
        QCOMPARE(Mitglied(neu, QStringLiteral("Neu_Header.txt")).isEmpty(), false);
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("9")));
        Aktion(QStringLiteral("acSichern"))->trigger();
        auto gelesen = std::make_unique<TNotenbuch>();
        gelesen->Laden(neu);
        QCOMPARE(gelesen->Schueler().Items(0)->Faecher().Items(0)->Fehl()[0].FValue, quint8(9));
    }

    // A file another Veltaris holds (another session, another user on a shared folder)
    // opens read-only or not at all; read-only it is saved under a new name only.
    void gehalteneDateiFragt_data() {
        QTest::addColumn<bool>("schreibgeschuetzt");
        QTest::newRow("Schreibgeschützt öffnen") << true;
        QTest::newRow("Abbrechen") << false;
    }
    void gehalteneDateiFragt() {
        QFETCH(bool, schreibgeschuetzt);
        TDateiSperre anderesFenster;
        QCOMPARE(anderesFenster.Sperren(FPfad), TDateiSperre::TErgebnis::Gesperrt);
        TDialogSeam::QueueFileName(FPfad);
        TDialogSeam::QueueAnswer(schreibgeschuetzt);
        Aktion(QStringLiteral("acLaden"))->trigger();
        const QStringList fragen = TDialogSeam::TakeMessages();
        QCOMPARE(fragen.size(), 1);
        QVERIFY2(fragen.first().startsWith(u"„Kurs.velt“ ist bereits geöffnet (von "_s),
                 qPrintable(fragen.first()));
        if (!schreibgeschuetzt) {
            QVERIFY(FFenster->Notenbuch().Dateiname().isEmpty());
            return;
        }
        QCOMPARE(FFenster->Notenbuch().Dateiname(), FPfad);
        QCOMPARE(FFenster->windowTitle(),
                 QDir::toNativeSeparators(FPfad) + u" (schreibgeschützt)[*]"_s);
        QVERIFY(!Aktion(QStringLiteral("acSichern"))->isEnabled());
        QVERIFY(Aktion(QStringLiteral("acSichernAls"))->isEnabled());
        const QByteArray vorher = DateiInhalt(FPfad);

        // Closing with changes: "Ja" saves under a new name, never over the held file. The
        // held file itself is refused as the new name.
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        TDialogSeam::QueueAnswer(true);
        TDialogSeam::QueueFileName(FPfad);
        QVERIFY(!FFenster->close());
        QVERIFY2(TDialogSeam::TakeMessages().last().contains(u"bitte wählen Sie einen anderen"_s),
                 "the held file is no new name");
        const QString neu = FDir.filePath(u"Kopie.velt"_s);
        TDialogSeam::QueueFileName(neu);
        Aktion(QStringLiteral("acSichernAls"))->trigger();
        QCOMPARE(DateiInhalt(FPfad), vorher);
        QCOMPARE(FFenster->Notenbuch().Dateiname(), neu);
        QCOMPARE(FFenster->windowTitle(), QDir::toNativeSeparators(neu) + u"[*]"_s);
        QVERIFY(Aktion(QStringLiteral("acSichern"))->isEnabled());
        // The new file is this window's: another one finds it held.
        TDateiSperre dritte;
        QCOMPARE(dritte.Sperren(neu), TDateiSperre::TErgebnis::Belegt);
    }

    // Another program wrote the file since the load: "Sichern" asks before it writes over.
    void fremdGeaendertFragt_data() {
        QTest::addColumn<int>("antwort"); // TAntwort
        QTest::newRow("Überschreiben") << int(TAntwort::Ja);
        QTest::newRow("Sichern als…") << int(TAntwort::Nein);
        QTest::newRow("Abbrechen") << int(TAntwort::Abbrechen);
    }
    void fremdGeaendertFragt() {
        QFETCH(int, antwort);
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        {
            TNotenbuch anderes;
            anderes.setSicherungskopie(false);
            anderes.Laden(FPfad);
            anderes.Speichern(FDir.filePath(u"zwischen.velt"_s));
            QVERIFY(QFile::remove(FPfad));
            QVERIFY(QFile::rename(FDir.filePath(u"zwischen.velt"_s), FPfad));
        }
        const QByteArray fremd = DateiInhalt(FPfad);
        const QString neu = FDir.filePath(u"Eigene.velt"_s);
        if (antwort == int(TAntwort::Ja))
            TDialogSeam::QueueAnswer(true);
        else if (antwort == int(TAntwort::Nein))
            TDialogSeam::QueueAnswer(false);
        if (antwort == int(TAntwort::Nein))
            TDialogSeam::QueueFileName(neu);
        Aktion(QStringLiteral("acSichern"))->trigger();
        const QStringList fragen = TDialogSeam::TakeMessages();
        QCOMPARE(fragen.first(),
                 u"„Kurs.velt“ wurde seit dem Laden von einem anderen Programm geändert.\n\n"
                 "Beim Überschreiben bleibt die andere Fassung als „Kurs.velt.bak“ erhalten."_s);
        switch (TAntwort(antwort)) {
        case TAntwort::Ja:
            QCOMPARE(DateiInhalt(FPfad + u".bak"_s), fremd);
            QVERIFY(DateiInhalt(FPfad) != fremd);
            QVERIFY(!FFenster->Notenbuch().Geaendert());
            break;
        case TAntwort::Nein:
            QCOMPARE(DateiInhalt(FPfad), fremd);
            QCOMPARE(FFenster->Notenbuch().Dateiname(), neu);
            QVERIFY(!FFenster->Notenbuch().Geaendert());
            break;
        case TAntwort::Abbrechen:
            QCOMPARE(DateiInhalt(FPfad), fremd);
            QVERIFY(FFenster->Notenbuch().Geaendert());
            break;
        }
    }

    void failedLoadKeepsEverything() {
        Laden();
        const QString kaputt = FDir.filePath(QStringLiteral("Kaputt.velt"));
        QFile file(kaputt);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kein Archiv");
        file.close();
        QVERIFY_THROWS_EXCEPTION(EVeltarisError, FFenster->NotendateiLaden(kaputt));
        QCOMPARE(FFenster->Notenbuch().Dateiname(), FPfad);
        QCOMPARE(FFenster->GruppenSchueler().size(), 2);
        QCOMPARE(Grid(u"NotenGrid1")->model()->index(0, 0).data().toString(),
                 QStringLiteral("Müller, Anna"));

        FFenster->NotendateiLaden(FDir.filePath(QStringLiteral("gibtsnicht.velt")));
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{QStringLiteral("Formular %1 konnte nicht geladen werden!")
                                 .arg(FDir.filePath(QStringLiteral("gibtsnicht.velt")))});
        QCOMPARE(FFenster->Notenbuch().Dateiname(), FPfad);
    }

    void recentEntries() {
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        const QString zweite = FDir.filePath(QStringLiteral("Zweite.velt"));
        BeispielNotenbuch()->Speichern(zweite);
        TDialogSeam::QueueFileName(zweite);
        TDialogSeam::QueueAnswer(false);
        Aktion(QStringLiteral("acLaden"))->trigger();
        QCOMPARE(FFenster->Notenbuch().Dateiname(), zweite);

        // Choosing the first file from the menu asks about an edit first, then loads it.
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("8")));
        QAction *erste = nullptr;
        for (QAction *eintrag : Find<QMenu>(u"mnMRU")->actions())
            if (eintrag->data().toString() == FPfad)
                erste = eintrag;
        QVERIFY(erste);
        TDialogSeam::TakeMessages();
        TDialogSeam::QueueAnswer(false);
        erste->trigger();
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{QStringLiteral("Die Daten wurden verändert. Sichern?")});
        QCOMPARE(FFenster->Notenbuch().Dateiname(), FPfad);

        // A deleted file: nothing loads, no message, and the book open stays saveable.
        QVERIFY(QFile::remove(zweite));
        for (QAction *eintrag : Find<QMenu>(u"mnMRU")->actions())
            if (eintrag->text().endsWith(zweite))
                eintrag->trigger();
        QVERIFY(TDialogSeam::TakeMessages().isEmpty());
        QCOMPARE(FFenster->Notenbuch().Dateiname(), FPfad);
        QVERIFY(Aktion(QStringLiteral("acSichern"))->isEnabled());
    }

    void loadSummaryInTheProtocol() {
        Laden();
        const QString protokoll =
            ProtWin()->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
        QVERIFY2(protokoll.contains(QStringLiteral("Geladen: ") + FPfad + QStringLiteral(" in ")),
                 qPrintable(protokoll));
        QVERIFY(protokoll.contains(QStringLiteral("Textcodierung: UTF-8")));
        QVERIFY(protokoll.contains(
            QStringLiteral("Die Datei enthält 3 Schülerdatensätze in 2 Kursen.")));
    }

    // Abbrechen keeps the window, the book and its edits, for a close and for a load.
    void abbrechenBehaeltAlles() {
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        FFenster->show();
        TDialogSeam::QueueCancel();
        QVERIFY(!FFenster->close());
        QVERIFY(FFenster->isVisible());
        TDialogSeam::QueueCancel();
        Aktion(QStringLiteral("acLaden"))->trigger();
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList(2, QStringLiteral("Die Daten wurden verändert. Sichern?")));
        QVERIFY(FFenster->Notenbuch().Geaendert());
        QVERIFY(FFenster->isWindowModified());
        QCOMPARE(kurs->index(0, 10).data().toString(), QStringLiteral("7"));
    }

    // The real question box: Escape and its close button answer Abbrechen.
    void escapeUndSchliessenSindAbbrechen_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("close button") << false;
    }
    void escapeUndSchliessenSindAbbrechen() {
        QFETCH(bool, escape);
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        FFenster->show();
        TDialogSeam::Deactivate();
        QString frage;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            frage = box->text();
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
            if (escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
        const bool geschlossen = FFenster->close();
        TDialogSeam::Activate();
        QCOMPARE(frage, QStringLiteral("Die Daten wurden verändert. Sichern?"));
        QVERIFY(!geschlossen);
        QVERIFY(FFenster->Notenbuch().Geaendert());
    }

    // After "Sichern" the caption loses its mark and closing asks nothing.
    void nachDemSichernKeineFrage() {
        Laden();
        FFenster->show();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        QVERIFY(FFenster->isWindowModified());
        Aktion(QStringLiteral("acSichern"))->trigger();
        QVERIFY(!FFenster->isWindowModified());
        TDialogSeam::TakeMessages();
        QVERIFY(FFenster->close());
        QCOMPARE(TDialogSeam::TakeMessages(), QStringList());
    }

    // A copy left by a run that did not end: "Wiederherstellen" opens it as the modified book
    // of its file, "Verwerfen" deletes it, "Später" (also Escape and the box's close button)
    // keeps it for the next start.
    void wiederherstellungBeimStart_data() {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Wiederherstellen") << int(TAntwort::Ja);
        QTest::newRow("Verwerfen") << int(TAntwort::Nein);
        QTest::newRow("Später") << int(TAntwort::Abbrechen);
    }
    void wiederherstellungBeimStart() {
        QFETCH(int, antwort);
        KopieHinterlassen();
        const auto gefunden = TWiederherstellung::Suchen();
        QCOMPARE(gefunden.size(), 1);
        TDialogSeam::TakeMessages();
        if (antwort == int(TAntwort::Abbrechen))
            TDialogSeam::QueueCancel();
        else
            TDialogSeam::QueueAnswer(antwort == int(TAntwort::Ja));
        FFenster->WiederherstellungAnbieten();
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{QStringLiteral("Für „%1“ gibt es ungesicherte Änderungen vom %2. "
                                            "Wiederherstellen?\n\n„Später“ behält sie und fragt "
                                            "beim nächsten Start wieder.")
                                 .arg(FPfad, Regional().FormatDateTime(gefunden.first().Zeit))});
        if (antwort != int(TAntwort::Ja)) {
            QVERIFY(FFenster->Notenbuch().Dateiname().isEmpty());
            QCOMPARE(TWiederherstellung::Suchen().size(), antwort == int(TAntwort::Nein) ? 0 : 1);
            return;
        }
        // The copy is this window's now: no other program is offered it.
        QVERIFY(TWiederherstellung::Suchen().isEmpty());
        QCOMPARE(KopienImOrdner(), 1);
        QCOMPARE(FFenster->windowTitle(), QDir::toNativeSeparators(FPfad) + QStringLiteral("[*]"));
        QVERIFY(FFenster->isWindowModified());
        QVERIFY(Aktion(QStringLiteral("acSichern"))->isEnabled());
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QCOMPARE(kurs->index(0, 10).data().toString(), QStringLiteral("9"));
        Aktion(QStringLiteral("acSichern"))->trigger();
        QCOMPARE(KopienImOrdner(), 0);
        QVERIFY(!FFenster->isWindowModified());
    }

    // The real question box: Escape and the close button mean "Später".
    void wiederherstellungEscapeIstSpaeter() {
        KopieHinterlassen();
        TDialogSeam::Deactivate();
        QStringList knoepfe;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton *knopf : box->buttons())
                knoepfe << knopf->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        FFenster->WiederherstellungAnbieten();
        TDialogSeam::Activate();
        knoepfe.sort();
        QCOMPARE(knoepfe, (QStringList{QStringLiteral("Später"), QStringLiteral("Verwerfen"),
                                       QStringLiteral("Wiederherstellen")}));
        QCOMPARE(TWiederherstellung::Suchen().size(), 1);
    }

    // A copy a running program keeps is its own: a second window is not offered it, and
    // cannot delete it.
    void kopieEinesLaufendenProgramms() {
        TNotenbuch anderes;
        TWiederherstellung kopien(anderes);
        KopieSchreiben(anderes, kopien);
        QCOMPARE(KopienImOrdner(), 1);
        QVERIFY(TWiederherstellung::Suchen().isEmpty());
        TDialogSeam::TakeMessages();
        FFenster->WiederherstellungAnbieten();
        QCOMPARE(TDialogSeam::TakeMessages(), QStringList());
        QCOMPARE(KopienImOrdner(), 1);
    }

    // Nein to "Sichern?" discards only once another book replaces this one: a load that is
    // cancelled or fails leaves the edits in the window, saveable, with their copy.
    void neinOhneLadenBehaeltAlles_data() {
        QTest::addColumn<QString>("datei"); // empty: the file dialog is cancelled
        QTest::newRow("Dialog abgebrochen") << QString();
        QTest::newRow("Laden scheitert") << QStringLiteral("Kaputt.velt");
    }
    void neinOhneLadenBehaeltAlles() {
        QFETCH(QString, datei);
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        FFenster->findChild<TWiederherstellung *>()->Schreiben();
        QCOMPARE(KopienImOrdner(), 1);
        if (!datei.isEmpty()) {
            datei = FDir.filePath(datei);
            QFile kaputt(datei);
            QVERIFY(kaputt.open(QIODevice::WriteOnly));
            kaputt.write("kein Archiv");
        }
        TDialogSeam::TakeMessages();
        TDialogSeam::QueueAnswer(false);
        TDialogSeam::QueueFileName(datei);
        Aktion(QStringLiteral("acLaden"))->trigger();
        QCOMPARE(TDialogSeam::TakeMessages().value(0),
                 QStringLiteral("Die Daten wurden verändert. Sichern?"));
        QVERIFY(FFenster->Notenbuch().Geaendert());
        QVERIFY(FFenster->isWindowModified());
        QCOMPARE(FFenster->Notenbuch().Dateiname(), FPfad);
        QCOMPARE(kurs->index(0, 10).data().toString(), QStringLiteral("7"));
        QVERIFY(Aktion(QStringLiteral("acSichern"))->isEnabled());
        QVERIFY(Aktion(QStringLiteral("acSichernAls"))->isEnabled());
        QCOMPARE(KopienImOrdner(), 1);

        // Closing with Nein discards for good.
        TDialogSeam::QueueAnswer(false);
        QVERIFY(FFenster->close());
        QCOMPARE(KopienImOrdner(), 0);
    }

    // Files handed over while a dialog is open wait for it, then open one after the other:
    // one question, about the book it names, and its answer saves only that book.
    void uebergabenWartenUndFragenEinzeln() {
        Laden();
        FFenster->show();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        const QString zweite = FDir.filePath(QStringLiteral("Zweite.velt"));
        const QString dritte = FDir.filePath(QStringLiteral("Dritte.velt"));
        BeispielNotenbuch()->Speichern(zweite);
        BeispielNotenbuch()->Speichern(dritte);
        const QByteArray zweiteVorher = ReadWholeFile(zweite);
        TDialogSeam::TakeMessages();

        QDialog dialog(FFenster.get());
        dialog.setModal(true);
        dialog.show();
        QTRY_COMPARE(QApplication::activeModalWidget(), &dialog);
        FFenster->DateiOeffnen(zweite);
        FFenster->DateiOeffnen(dritte);
        QTest::qWait(50);
        QCOMPARE(TDialogSeam::TakeMessages(), QStringList());
        QCOMPARE(FFenster->Notenbuch().Dateiname(), FPfad);

        TDialogSeam::QueueAnswer(true);
        TDialogSeam::QueueAnswer(true);
        dialog.close();
        QTRY_COMPARE(FFenster->Notenbuch().Dateiname(), dritte);
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{QStringLiteral("Die Daten wurden verändert. Sichern?")});
        auto gelesen = std::make_unique<TNotenbuch>();
        gelesen->Laden(FPfad);
        QCOMPARE(gelesen->Schueler().Items(0)->Faecher().Items(0)->Fehl()[0].FValue, quint8(7));
        QCOMPARE(ReadWholeFile(zweite), zweiteVorher);
        QVERIFY(!QFile::exists(TNotenbuch::SicherungskopieName(zweite)));
    }

private:
    // A run that edited the sample book and ended without saving left its copy.
    void KopieHinterlassen() {
        TNotenbuch vorige;
        TWiederherstellung kopien(vorige);
        KopieSchreiben(vorige, kopien);
    }

    // The sample book loaded into aBuch, 9 absence hours for Müller, and its copy written.
    void KopieSchreiben(TNotenbuch &aBuch, TWiederherstellung &aKopien) const {
        aBuch.Laden(FPfad);
        TSchueler &mueller = *aBuch.Schueler().Items(0);
        aBuch.FachwertSetzen(mueller, *mueller.Faecher().Items(0), 10, QStringLiteral("9"));
        aKopien.Schreiben();
    }

    // Archives in the folder of the recovery copies.
    int KopienImOrdner() const {
        return int(QDir(TWiederherstellung::StandardOrdner())
                       .entryList({QStringLiteral("*.velt")}, QDir::Files)
                       .size());
    }

    // After a save into aOrdner failed: one message that says why, the file and a backup
    // made before the failure hold aVorher, and nothing else is left but the lock of the
    // file the window has open.
    static void FehlschlagPruefen(const TFehlerOrdner &aOrdner, const QByteArray &aVorher) {
        const QStringList meldungen = TDialogSeam::TakeMessages();
        QCOMPARE(meldungen.size(), 1);
        QVERIFY2(meldungen.first().contains(aOrdner.Grund()), qPrintable(meldungen.first()));
        QVERIFY2(meldungen.first().contains(QStringLiteral("unverändert")),
                 qPrintable(meldungen.first()));
        QCOMPARE(aOrdner.Inhalt(), aVorher);
        const QString kopie = TNotenbuch::SicherungskopieName(aOrdner.Pfad());
        QStringList reste = aOrdner.Reste();
        reste.removeAll(QFileInfo(TDateiSperre::SperrName(aOrdner.Pfad())).fileName());
        if (reste.removeAll(QFileInfo(kopie).fileName()) > 0)
            QCOMPARE(DateiInhalt(kopie), aVorher);
        QCOMPARE(reste, QStringList());
    }
};

QTEST_MAIN(TstHauptfensterDatei)
#include "tst_hauptfensterdatei.moc"
