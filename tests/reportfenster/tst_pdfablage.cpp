/*
 * Tests where and how PDF reports land. PdfDateiname builds a dated file name and asks a callback
 * whether each candidate is taken. TPdfZiel::NeueDatei applies that to a real folder, and
 * ReportAusgeben with device PDF writes there. PdfAblageZeigen tells the user the place in a
 * message box, and the e-mail path calls xdg-email as found on PATH. cleanup restores PATH and
 * reactivates TDialogSeam, since single tests change both.
 */
#include "uDebianWerkzeug.h"
#include "uDlgHelper.h"
#include "uPdfAblage.h"
#include "uPdfZiel.h"
#include "uReportAusgabe.h"
#include "uTestReport.h"
#include "uTestUmgebung.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QString Heute() {
    return QDate::currentDate().toString(Qt::ISODate);
}

// The e-mail processes still running, awaited: they report when they end.
void EMailAbwarten() {
    // Waits on each QProcess child of the application named xdgEmail; waitForFinished without an
    // argument waits up to 30 seconds for each.
    for (QProcess *prozess : qApp->findChildren<QProcess *>(u"xdgEmail"_s))
        prozess->waitForFinished();
}

} // namespace

// Stands for the desktop: receives what the program asks it to open.
class TDesktop : public QObject {
    Q_OBJECT

public:
    // Holds the URLs in the order they were requested; whereItWent compares them with the folder's
    // file URL.
    QList<QUrl> Geoeffnet;

public slots:
    // It is a slot because QDesktopServices::setUrlHandler calls the handler by its method name.
    void Oeffnen(const QUrl &aUrl) { Geoeffnet.append(aUrl); }
};

class TstPdfAblage : public QObject {
    Q_OBJECT

    QTemporaryDir FOrdner;
    const TKlassenPipeline FDaten;
    // PATH as it was at start; byEMail replaces it, and cleanup puts it back even when a check
    // fails midway.
    QByteArray FPfad;

private slots:
    void initTestCase() {
        TDialogSeam::Activate();
        TestumgebungEinrichten();
        QVERIFY(FOrdner.isValid());
        FPfad = qgetenv("PATH");
    }
    void cleanup() {
        qputenv("PATH", FPfad);
        // Reactivated in case whereItWent failed while the seam was off.
        TDialogSeam::Activate();
    }

    // --- the name ---

    void pdfName_data() {
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QStringList>("vergeben");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("umfang");
        QTest::newRow("free") << u"/usr/share/veltaris/Formulare/Kursliste.rtn"_s << QStringList()
                              << u"Kursliste 2026-12-13.pdf"_s << QString();
        QTest::newRow("taken once")
            << u"Kursliste.rtn"_s << QStringList{u"Kursliste 2026-12-13.pdf"_s}
            << u"Kursliste 2026-12-13, 2.pdf"_s << QString();
        QTest::newRow("taken twice")
            << u"Kursliste.rtn"_s
            << QStringList{u"Kursliste 2026-12-13.pdf"_s, u"Kursliste 2026-12-13, 2.pdf"_s}
            << u"Kursliste 2026-12-13, 3.pdf"_s << QString();
        // Numbering starts at 2 and takes the first free number, so with the plain name and ", 3"
        // taken the result is ", 2".
        QTest::newRow("a gap is filled")
            << u"Kursliste.rtn"_s
            << QStringList{u"Kursliste 2026-12-13.pdf"_s, u"Kursliste 2026-12-13, 3.pdf"_s}
            << u"Kursliste 2026-12-13, 2.pdf"_s << QString();
        QTest::newRow("another day's file is no obstacle")
            << u"Kursliste.rtn"_s << QStringList{u"Kursliste 2026-12-12.pdf"_s}
            << u"Kursliste 2026-12-13.pdf"_s << QString();
        QTest::newRow("dots and spaces kept")
            << u"/home/lehrerin/Formulare/Noten 10.b v2.rtn"_s << QStringList()
            << u"Noten 10.b v2 2026-12-13.pdf"_s << QString();
        QTest::newRow("a new unsaved report") << u"Neuer_Report.rtn"_s << QStringList()
                                              << u"Neuer_Report 2026-12-13.pdf"_s << QString();
        // A template whose name is empty before .rtn gets Report as its base name.
        QTest::newRow("a template without a name")
            << u"/tmp/.rtn"_s << QStringList() << u"Report 2026-12-13.pdf"_s << QString();
        QTest::newRow("one course") << u"Kursliste.rtn"_s << QStringList()
                                    << u"Kursliste D-GK1 (EF) 2026-12-13.pdf"_s << u"D-GK1 (EF)"_s;
        QTest::newRow("one pupil")
            << u"Schuelerliste.rtn"_s << QStringList()
            << u"Schuelerliste Bäcker, Murat 2026-12-13.pdf"_s << u"Bäcker, Murat"_s;
        // Expected handling: the label is trimmed and its slash and colon become hyphens. That
        // cleaned name is taken too, so ", 2" is added.
        QTest::newRow("a course label no file name can hold")
            << u"Kursliste.rtn"_s << QStringList{u"Kursliste Ku-Mu- 10a 2026-12-13.pdf"_s}
            << u"Kursliste Ku-Mu- 10a 2026-12-13, 2.pdf"_s << u" Ku/Mu: 10a "_s;
    }

    void pdfName() {
        QFETCH(QString, vorlage);
        QFETCH(QStringList, vergeben);
        QFETCH(QString, name);
        QFETCH(QString, umfang);
        QStringList gefragt;
        const QString ergebnis =
            PdfDateiname(vorlage, umfang, QDate(2026, 12, 13), [&](const QString &aName) {
                gefragt.append(aName);
                return vergeben.contains(aName);
            });
        QCOMPARE(ergebnis, name);
        QVERIFY(gefragt.contains(name)); // the name given was found free
    }

    // In a real folder: made when missing; files, folders and links of the name are taken.
    void newFileInTheFolder() {
        // Neither folder level exists yet, so the first NeueDatei call must leave ordner existing.
        const QDir ordner(FOrdner.filePath(u"neu/Dokumente"_s));
        const TPdfZiel ziel{ordner.path(), u"Kursliste.rtn"_s};
        const QString erste = ordner.filePath(u"Kursliste %1.pdf"_s.arg(Heute()));
        QCOMPARE(ziel.NeueDatei(), erste);
        QVERIFY(ordner.exists());
        // A plain file, a folder and a symbolic link to a missing target take numbers 1, 2 and 3.
        // So the next name is ", 4", which shows the dangling link also counts as taken.
        QVERIFY(QFile(erste).open(QIODevice::WriteOnly));
        QVERIFY(ordner.mkdir(u"Kursliste %1, 2.pdf"_s.arg(Heute())));
        QVERIFY(
            QFile::link(u"nirgends.pdf"_s, ordner.filePath(u"Kursliste %1, 3.pdf"_s.arg(Heute()))));
        QCOMPARE(ziel.NeueDatei(), ordner.filePath(u"Kursliste %1, 4.pdf"_s.arg(Heute())));
    }

    // Each PDF of the same template on the same day is a file of its own.
    void secondPdfKeepsTheFirst() {
        const QDir ordner(FOrdner.filePath(u"zweimal"_s));
        const TPdfZiel ziel{ordner.path(), u"Kursliste.rtn"_s};
        ReportAusgeben(Klassenliste(), FDaten, u"PDF"_s, ziel, nullptr);
        const QString erste = ordner.filePath(u"Kursliste %1.pdf"_s.arg(Heute()));
        // Holds the first file's bytes before the second run; empty would mean nothing was
        // written, which the next check rejects.
        const QByteArray vorher = [&] {
            QFile f(erste);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(!vorher.isEmpty());
        ReportAusgeben(Klassenliste(), FDaten, u"PDF"_s, ziel, nullptr);
        QStringList dateien = ordner.entryList(QDir::Files);
        dateien.sort();
        // Sorted, the ", 2" name comes first because a comma sorts before a dot.
        QCOMPARE(dateien, (QStringList{u"Kursliste %1, 2.pdf"_s.arg(Heute()),
                                       u"Kursliste %1.pdf"_s.arg(Heute())}));
        QFile f(erste);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), vorher);
        // One message per run.
        QCOMPARE(TDialogSeam::TakeMessages().size(), 2);
    }

    // --- the window that says where it went ---

    void whereItWent_data() {
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<bool>("geoeffnet");
        QTest::newRow("saved, Ordner öffnen") << QString() << u"Ordner öffnen"_s << true;
        QTest::newRow("saved, OK") << QString() << u"OK"_s << false;
        // A problem text keeps both buttons but switches the icon to a warning.
        QTest::newRow("problem, Ordner öffnen")
            << u"Kein Programm."_s << u"Ordner öffnen"_s << true;
    }
    void whereItWent() {
        QFETCH(QString, problem);
        QFETCH(QString, knopf);
        QFETCH(bool, geoeffnet);
        const QString ordner = FOrdner.filePath(u"Ablage"_s);
        const QString datei = QDir(ordner).filePath(u"Kursliste 2026-12-13.pdf"_s);
        TDesktop desktop;
        // file URLs go to TDesktop::Oeffnen instead of a file manager; the handler is removed
        // again after the call.
        QDesktopServices::setUrlHandler(u"file"_s, &desktop, "Oeffnen");
        QString text;
        QMessageBox::Icon symbol = QMessageBox::NoIcon;
        QStringList knoepfe;
        // A zero timeout fires once the message box's own event loop is running. The modal box is
        // then found as activeModalWidget and answered from inside.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // If no box is modal at that moment, nothing is recorded and the checks below fail.
            if (!box)
                return;
            text = box->text();
            symbol = box->icon();
            for (QAbstractButton *b : box->buttons())
                knoepfe.append(b->text());
            // Buttons are clicked in a second pass, after every text is read, because the click
            // closes the box.
            for (QAbstractButton *b : box->buttons())
                if (b->text() == knopf)
                    b->click();
        });
        // With the seam off, PdfAblageZeigen shows a real modal box for the timer to find; the
        // seam is switched on again right after.
        TDialogSeam::Deactivate();
        PdfAblageZeigen(datei, problem);
        TDialogSeam::Activate();
        QDesktopServices::unsetUrlHandler(u"file"_s);
        knoepfe.sort();
        QCOMPARE(knoepfe, (QStringList{u"OK"_s, u"Ordner öffnen"_s}));
        QVERIFY(text.contains(u"Kursliste 2026-12-13.pdf"_s));
        QVERIFY(text.contains(QDir::toNativeSeparators(ordner)));
        // With an empty problem, startsWith holds for any text; otherwise the problem text must
        // lead the message.
        QVERIFY(text.startsWith(problem));
        QCOMPARE(symbol, problem.isEmpty() ? QMessageBox::Information : QMessageBox::Warning);
        QCOMPARE(desktop.Geoeffnet,
                 geoeffnet ? QList<QUrl>{QUrl::fromLocalFile(ordner)} : QList<QUrl>());
    }

    // --- by e-mail ---

    // A stand-in for xdg-email writes its arguments down and ends with the code of the row;
    // "missing" leaves it off PATH.
    void byEMail_data() {
        QTest::addColumn<int>("code"); // -1: missing
        QTest::addColumn<bool>("meldung");
        QTest::newRow("mail program opens") << 0 << false;
        QTest::newRow("no mail program") << 3 << true;
        QTest::newRow("mail program failed") << 4 << true;
        QTest::newRow("xdg-email missing") << -1 << true;
    }
    void byEMail() {
        BRAUCHT_DEBIAN_WERKZEUG("pdftotext");
        QFETCH(int, code);
        QFETCH(bool, meldung);
        const QDir werkzeug(
            FOrdner.filePath(u"bin-%1"_s.arg(QString::fromUtf8(QTest::currentDataTag()))));
        QVERIFY(werkzeug.mkpath(u"."_s));
        const QString aufruf = werkzeug.filePath(u"aufruf.txt"_s);
        // With code −1 no script is written, so the only directory on PATH has no xdg-email.
        if (code >= 0) {
            QFile skript(werkzeug.filePath(u"xdg-email"_s));
            QVERIFY(skript.open(QIODevice::WriteOnly));
            // The script writes each argument on its own line to aufruf.txt and exits with the
            // row's code. arg fills %1 and %2, while the shell's %s is left for printf.
            skript.write(u"#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n"_s.arg(aufruf)
                             .arg(code)
                             .toUtf8());
            skript.close();
            // Owner execute permission is added so the script can be run as a program.
            QVERIFY(skript.setPermissions(skript.permissions() | QFile::ExeOwner));
        }
        // Only the stand-in: the real one would start a mail program here.
        qputenv("PATH", QFile::encodeName(werkzeug.path()));

        const QDir ordner(
            FOrdner.filePath(u"post-%1"_s.arg(QString::fromUtf8(QTest::currentDataTag()))));
        // The third TPdfZiel field asks for sending by e-mail.
        ReportAusgeben(Klassenliste(), FDaten, u"PDF"_s, {ordner.path(), u"Kursliste.rtn"_s, true},
                       nullptr);
        // The process is awaited before PATH is restored and before aufruf.txt is read.
        EMailAbwarten();
        qputenv("PATH", FPfad);
        const QString pdf = ordner.filePath(u"Kursliste %1.pdf"_s.arg(Heute()));
        // In every row the PDF exists with all three pages, whether mailing worked or not.
        QCOMPARE(PdfSeiten(pdf).size(), 3);
        if (code >= 0) {
            QFile gerufen(aufruf);
            QVERIFY(gerufen.open(QIODevice::ReadOnly));
            // The expected call is --attach followed by the full file path, and nothing else.
            QCOMPARE(QString::fromUtf8(gerufen.readAll()), u"--attach\n%1\n"_s.arg(pdf));
        }
        const QStringList meldungen = TDialogSeam::TakeMessages();
        // Any nonzero code, and a missing program, give exactly one message; code 0 gives none.
        QCOMPARE(meldungen.size(), meldung ? 1 : 0);
        if (!meldung)
            return;
        QVERIFY(meldungen.first().startsWith(u"Es ist kein E-Mail-Programm eingerichtet"_s));
        QVERIFY(meldungen.first().contains(QFileInfo(pdf).fileName()));
        QVERIFY(meldungen.first().contains(QDir::toNativeSeparators(ordner.path())));
    }
};

QTEST_MAIN(TstPdfAblage)
#include "tst_pdfablage.moc"
