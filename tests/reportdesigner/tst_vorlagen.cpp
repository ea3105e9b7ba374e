#include "uDesignerTest.h"
#include "uReportEntwurf.h"
#include "uVorlageLeser.h"
#include "uVorlagenOrte.h"

using namespace Qt::StringLiterals;

// Where templates come from and go: saving in place or under a new name, the folder the
// dialogs start in, the list of the program's and the teacher's templates, and new reports.

class TstVorlagen : public QObject, public TDesignerUmgebung {
    Q_OBJECT

    QTemporaryDir FAnderer; // a folder outside both template folders

    QString Ordner(const QString &aWelcher) {
        if (aWelcher == u"mitgeliefert")
            return QFileInfo(Golden(QString())).absolutePath();
        if (aWelcher == u"eigene")
            return FOrdner.path();
        if (aWelcher == u"anderer")
            return FAnderer.path();
        return FOrdner.filePath(u"gibt es nicht"_s);
    }
    QString Kopie(const QString &aOrdner) {
        const QString datei = QDir(aOrdner).filePath(u"kopie.rtn"_s);
        QFile::remove(datei);
        [&] { QVERIFY(QFile::copy(Golden(u"kursliste.rtn"_s), datei)); }();
        QFile(datei).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return datei;
    }
    static void Schreiben(const QString &aDatei, const QByteArray &aInhalt) {
        QDir().mkpath(QFileInfo(aDatei).absolutePath());
        QFile datei(aDatei);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(aInhalt);
    }

private slots:
    void initTestCase() {
        Einrichten();
        QVERIFY(FAnderer.isValid());
    }
    void init() { Oeffnen(); }
    void cleanup() { Schliessen(); }

    void saveRoad_data() {
        QTest::addColumn<QString>("vorlage"); // the open template's file
        QTest::addColumn<QString>("zuletzt"); // the folder a dialog used last
        QTest::addColumn<bool>("fragt");      // the save dialog is shown
        QTest::addColumn<QString>("start");   // where it starts
        QTest::addColumn<QString>("vorschlag");
        QTest::newRow("the program's, nothing used yet")
            << u"mitgeliefert"_s << u"keiner"_s << true << u"eigene"_s << u"kursliste.rtn"_s;
        QTest::newRow("the program's, its folder used last")
            << u"mitgeliefert"_s << u"mitgeliefert"_s << true << u"eigene"_s << u"kursliste.rtn"_s;
        QTest::newRow("the program's, another folder used last")
            << u"mitgeliefert"_s << u"anderer"_s << true << u"anderer"_s << u"kursliste.rtn"_s;
        QTest::newRow("new report")
            << u"neu"_s << u"keiner"_s << true << u"eigene"_s << u"Neuer_Report.rtn"_s;
        QTest::newRow("a file that is gone")
            << u"fehlt"_s << u"anderer"_s << true << u"anderer"_s << u"Fehlt.rtn"_s;
        QTest::newRow("the teacher's own")
            << u"eigene"_s << u"anderer"_s << false << QString() << QString();
        QTest::newRow("one elsewhere that may be written")
            << u"anderer"_s << u"keiner"_s << false << QString() << QString();
    }
    // The teacher's own template is saved in place; any other asks for a name, offered as
    // it is, in the folder last used but never among the program's templates.
    void saveRoad() {
        QFETCH(QString, vorlage);
        QFETCH(QString, zuletzt);
        QFETCH(bool, fragt);
        QFETCH(QString, start);
        QFETCH(QString, vorschlag);
        TVorlagenOrte::Benutzt(QDir(Ordner(zuletzt)).filePath(u"x.rtn"_s));
        QString datei = Golden(u"kursliste.rtn"_s);
        if (vorlage == u"eigene" || vorlage == u"anderer")
            datei = Kopie(Ordner(vorlage));
        else if (vorlage == u"neu")
            datei = TDesignerDokument::NeuerName;
        else if (vorlage == u"fehlt")
            datei = u"/nirgends/Fehlt.rtn"_s;
        const QByteArray golden = [] {
            QFile f(Golden(u"kursliste.rtn"_s));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        Dokument().Laden(TVorlageLeser::Laden(Golden(u"kursliste.rtn"_s)), datei);
        Dokument().setAuswahl({{Detail, 0}});
        Dokument().Verschieben(1, 0);
        const QByteArray geaendert = Json(Dokument().Vorlage());

        // Nothing queued: a dialog shown is cancelled.
        QCOMPARE(Designer().Speichern(), !fragt);
        if (fragt) {
            QCOMPARE(TDialogSeam::LastInitialDir(), Ordner(start));
            QCOMPARE(TDialogSeam::LastInitialFileName(), vorschlag);
            QVERIFY(Dokument().Geaendert());
        } else {
            QVERIFY(!Dokument().Geaendert());
            QCOMPARE(Dokument().Dateiname(), datei);
            TVorlage gespeichert = TVorlageLeser::Laden(datei);
            gespeichert.Dokumentname.clear();
            gespeichert.Ordner.clear();
            QCOMPARE(Json(gespeichert), geaendert);
        }
        QFile shipped(Golden(u"kursliste.rtn"_s));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QCOMPARE(shipped.readAll(), golden);
    }

    // Ctrl+S asks once for a new report, then saves where it went without asking; "Speichern
    // unter" still asks, starting there.
    void secondSaveIsSilent() {
        Designer().NeuerReport(u"Kurssicht"_s);
        const QString datei = FAnderer.filePath(u"Meine Liste.rtn"_s);
        TDialogSeam::QueueFileName(datei);
        Ausloesen(u"acSpeichern"_s);
        QVERIFY(QFile::exists(datei));
        QCOMPARE(Dokument().Dateiname(), datei);

        Dokument().Einfuegen(Detail, TDesignerFlaeche::NeuesElement(TElementArt::Rechteck));
        QVERIFY(Dokument().Geaendert());
        Ausloesen(u"acSpeichern"_s); // no name queued: a dialog would cancel
        QVERIFY(!Dokument().Geaendert());
        QCOMPARE(BandAn(TVorlageLeser::Laden(datei), Detail)->Elemente.size(), 1);
        QVERIFY(TDialogSeam::TakeMessages().isEmpty());

        Ausloesen(u"acSpeichernUnter"_s);
        QCOMPARE(TDialogSeam::LastInitialDir(), FAnderer.path());
        QCOMPARE(TDialogSeam::LastInitialFileName(), u"Meine Liste.rtn"_s);
    }

    void templateList_data() {
        QTest::addColumn<QString>("eigene"); // the teacher's folder, below the test folder
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("both, sorted, the teacher's marked")
            << u"eigene"_s << QStringList{u"Aaa*"_s, u"Kursliste"_s, u"Kursliste*"_s, u"zeugnis"_s};
        QTest::newRow("no folder of the teacher's yet")
            << u"fehlt"_s << QStringList{u"Kursliste"_s, u"zeugnis"_s};
        QTest::newRow("report directory set to the teacher's folder")
            << u"mitgeliefert"_s << QStringList{u"Kursliste*"_s, u"zeugnis*"_s};
    }
    void templateList() {
        QFETCH(QString, eigene);
        QFETCH(QStringList, erwartet);
        const QTemporaryDir wurzel;
        const QString mitgeliefert = wurzel.filePath(u"mitgeliefert"_s);
        for (const QString &name : {u"Kursliste.rtn"_s, u"zeugnis.rtn"_s, u"liesmich.txt"_s})
            Schreiben(mitgeliefert + u'/' + name, "{}");
        for (const QString &name : {u"Aaa.rtn"_s, u"Kursliste.rtn"_s})
            Schreiben(wurzel.filePath(u"eigene/"_s + name), "{}");
        // Written differently, the same folder.
        const TVorlagenOrte orte{mitgeliefert + u'/', wurzel.filePath(eigene)};
        QStringList liste;
        for (const TVorlagenEintrag &vorlage : orte.Vorlagen()) {
            QVERIFY(QFileInfo(vorlage.Datei).isAbsolute());
            liste.append(vorlage.Name() + (vorlage.Eigene ? u"*"_s : QString()));
        }
        QCOMPARE(liste, erwartet);
    }

    void newReportIsReadyForFields_data() {
        QTest::addColumn<QString>("pipeline");
        QTest::addColumn<QString>("titel");
        QTest::newRow("course view") << u"Kurssicht"_s << u"Kurssicht"_s;
        QTest::newRow("pupil view") << u"Schuelersicht"_s << u"Schülersicht"_s;
        QTest::newRow("grade overview") << u"NotenUebersicht"_s << u"Notenübersicht"_s;
    }
    // A title, a row for column headings, an empty detail band one line high and the page
    // number; every item inside its band and the page.
    void newReportIsReadyForFields() {
        QFETCH(QString, pipeline);
        QFETCH(QString, titel);
        const TVorlage vorlage = ReportEntwurf(pipeline);
        QCOMPARE(vorlage.Pipeline, pipeline);
        const TBand *kopf = vorlage.Band(TBandArt::Seitenkopf);
        const TBand *detail = vorlage.Band(TBandArt::Detail);
        QVERIFY(kopf && detail && vorlage.Band(TBandArt::Seitenfuss));
        QCOMPARE(kopf->Elemente.value(0).Text, titel);
        QVERIFY(kopf->Elemente.value(0).AnTextAnpassen); // a title never cut
        QVERIFY(detail->Elemente.isEmpty());
        const QMarginsF &r = vorlage.Seite.Raender;
        const double breite = vorlage.Seite.GroesseMm().width() - r.left() - r.right();
        for (const TBand *band : vorlage.AlleBaender())
            for (const TElement &e : band->Elemente) {
                QVERIFY2(e.Y >= 0 && e.Y + e.Hoehe <= band->Hoehe, qPrintable(e.Text));
                QVERIFY2(e.X >= 0 && e.X + e.Breite <= breite + 1e-9, qPrintable(e.Text));
            }
    }

    // "Neuer Report" asks for the data source; cancelled, nothing changes.
    void newReportAsksForTheDataSource() {
        ZweiElemente();
        const QByteArray vorher = Json(Dokument().Vorlage());
        Ausloesen(u"acNeu"_s);
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{u"Aus welcher Datenquelle druckt der neue Report?"_s});
        QCOMPARE(Json(Dokument().Vorlage()), vorher);

        TDialogSeam::QueueItem(QStringLiteral("Schülersicht"));
        Ausloesen(u"acNeu"_s);
        QCOMPARE(Dokument().Vorlage().Pipeline, u"Schuelersicht"_s);
        QCOMPARE(Dokument().Dateiname(), TDesignerDokument::NeuerName);
        QVERIFY(!Dokument().Geaendert());
        QVERIFY(Designer().windowTitle().startsWith(u"Report-Designer – Neuer_Report.rtn"_s));
        TDialogSeam::TakeMessages();

        // Unsaved changes are asked about as on closing, and only dropped after a No.
        Dokument().Einfuegen(Detail, TDesignerFlaeche::NeuesElement(TElementArt::Label));
        TDialogSeam::QueueCancel();
        Ausloesen(u"acNeu"_s);
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{u"Der Report wurde geändert. Änderungen speichern?"_s});
        QCOMPARE(Dokument().Vorlage().Pipeline, u"Schuelersicht"_s);
        QVERIFY(Dokument().Geaendert());
        TDialogSeam::QueueAnswer(false);
        TDialogSeam::QueueItem(QStringLiteral("Kurssicht"));
        Ausloesen(u"acNeu"_s);
        QCOMPARE(Dokument().Vorlage().Pipeline, u"Kurssicht"_s);
        QVERIFY(!Dokument().Geaendert());
    }

    // The new report prints at once: its title and page number on the preview's page.
    void newReportPrints() {
        Designer().NeuerReport(u"Kurssicht"_s);
        TElement name = TDesignerFlaeche::NeuesElement(TElementArt::Feld);
        name.Text = u"{Name}"_s;
        Dokument().Einfuegen(Detail, name);
        QStringList texte;
        TVorschau::setBediener([&](TVorschau &aVorschau) { texte = aVorschau.Seiten().Texte(0); });
        Ausloesen(u"acVorschau"_s);
        QVERIFY2(texte.contains(u"Kurssicht"_s), qPrintable(texte.join(u'|')));
        QVERIFY(texte.contains(u"Schüler 30"_s));
        QVERIFY(texte.contains(u"Seite 1 von 1"_s));
    }
};

QTEST_MAIN(TstVorlagen)
#include "tst_vorlagen.moc"
