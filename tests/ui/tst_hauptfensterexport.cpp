// "Datei → Exportieren…" in the main window: what the dialogs offer and what the written
// file holds, compared with the course grid itself.

#include "../export/uExportFixture.h"
#include "fmxExport.h"
#include "uTabellenLeser.h"
#include "uTestHauptfenster.h"
#include "uTestUmgebung.h"

#include <QMenu>
#include <QRadioButton>
#include <QTreeWidgetItemIterator>
#include <QtTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TExportFormat)

class TstHauptfensterExport : public TTestHauptfenster {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void init() {
        Einrichten();
        ExportNotenbuch()->KopieSpeichern(FPfad);
        FAblage = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        TfrmExportDlg::setBediener({});
        Aufraeumen();
    }

    void nurMitNotendatei();
    void wieImGrid_data();
    void wieImGrid();
    void abbrechen_data();
    void abbrechen();
    void letzteWahlWirdAngeboten();
    void schuelerDerSchuelersicht();

private:
    // Where the tests save their exports; new for each test.
    std::unique_ptr<QTemporaryDir> FAblage;

    // The next export dialog takes this choice; aAngebot receives the course it offered.
    void Waehlen(bool aAlle, TExportFormat aFormat, QString *aAngebot = nullptr) {
        TfrmExportDlg::setBediener([=](TfrmExportDlg &aDialog) {
            if (aAngebot)
                *aAngebot = aDialog.findChild<QRadioButton *>(u"rbKurs"_s)->text();
            aDialog.findChild<QRadioButton *>(aAlle ? u"rbAlle"_s : u"rbKurs"_s)->setChecked(true);
            aDialog
                .findChild<QRadioButton *>(aFormat == TExportFormat::Csv ? u"rbCsv"_s : u"rbXlsx"_s)
                ->setChecked(true);
            aDialog.accept();
        });
    }
    // Shows course aIndex in the course view, as a click in the tree does.
    void KursZeigen(int aIndex) {
        auto *baum = Find<QTreeWidget>(u"TreeView1");
        for (QTreeWidgetItemIterator it(baum, QTreeWidgetItemIterator::NoChildren); *it; ++it)
            if ((*it)->parent() && (*it)->parent()->parent() &&
                (*it)->data(0, Qt::UserRole).toInt() == aIndex)
                baum->setCurrentItem(*it);
        QCOMPARE(FFenster->AktuellerKurs(), FFenster->Notenbuch().Noten().Items(aIndex));
    }
    QList<QStringList> Grid() const { return GridTexte(*Grid(u"NotenGrid1")->model()); }
    using TTestHauptfenster::Grid;
    // The sheets written, each without the block above the headers; CSV: one.
    QList<QList<QStringList>> Gelesen(const QString &aDatei) const {
        QList<QList<QStringList>> blaetter;
        if (aDatei.endsWith(u".csv"_s)) {
            QFile f(aDatei);
            if (!f.open(QIODevice::ReadOnly))
                return {};
            QList<QStringList> zeilen = CsvLesen(QString::fromUtf8(f.readAll().mid(3)), u';');
            for (QStringList &zeile : zeilen)
                while (!zeile.isEmpty() && zeile.last().isEmpty())
                    zeile.removeLast();
            blaetter.append(zeilen.mid(5));
            return blaetter;
        }
        for (const TGelesenesBlatt &blatt : XlsxLesen(aDatei))
            blaetter.append(blatt.Texte().mid(5));
        return blaetter;
    }
};

void TstHauptfensterExport::nurMitNotendatei() {
    QAction *export_ = Aktion(u"acExportieren"_s);
    QVERIFY(Find<QMenu>(u"mnDatei")->actions().contains(export_));
    QVERIFY(!export_->isEnabled());
    Laden();
    QVERIFY(export_->isEnabled());
}

void TstHauptfensterExport::wieImGrid_data() {
    QTest::addColumn<int>("kurs");
    QTest::addColumn<bool>("alle");
    QTest::addColumn<TExportFormat>("format");
    QTest::addColumn<bool>("punkte");
    QTest::newRow("erster Kurs, xlsx, Punkte") << 0 << false << TExportFormat::Xlsx << true;
    QTest::newRow("zweiter Kurs, xlsx, Noten") << 1 << false << TExportFormat::Xlsx << false;
    QTest::newRow("erster Kurs, csv, Noten") << 0 << false << TExportFormat::Csv << false;
    QTest::newRow("alle Kurse, xlsx, Noten") << 1 << true << TExportFormat::Xlsx << false;
    QTest::newRow("alle Kurse, xlsx, Punkte") << 0 << true << TExportFormat::Xlsx << true;
}

// The file holds what the grid shows, an edit not yet saved included; the save dialog
// proposes the name in the documents folder and the program says where the file went.
void TstHauptfensterExport::wieImGrid() {
    QFETCH(int, kurs);
    QFETCH(bool, alle);
    QFETCH(TExportFormat, format);
    QFETCH(bool, punkte);
    Laden();
    // As on a new account: the documents folder is not there yet.
    SetDokumentenOrdner(FDokumente->filePath(u"Dokumente"_s));
    Aktion(punkte ? u"acPunkte"_s : u"acNoten"_s)->trigger();
    KursZeigen(0);
    QAbstractItemModel *modell = Grid(u"NotenGrid1")->model();
    QVERIFY(modell->setData(modell->index(1, spK2), punkte ? u"7"_s : u"3-"_s));
    KursZeigen(kurs);
    QList<QList<QStringList>> grids;
    for (int k = 0; k < FFenster->Notenbuch().Noten().Count(); ++k)
        if (alle || k == kurs) {
            KursZeigen(k);
            grids.append(Grid());
        }
    KursZeigen(kurs);

    QString angebot;
    Waehlen(alle, format, &angebot);
    const QString datei = FAblage->filePath(u"Ergebnis."_s + Endung(format));
    TDialogSeam::QueueFileName(datei);
    Aktion(u"acExportieren"_s)->trigger();

    const QString label = FFenster->Notenbuch().Noten().Items(kurs)->Label();
    QCOMPARE(angebot, u"nur aktueller Kurs: "_s + label);
    QCOMPARE(TDialogSeam::LastInitialFileName(),
             ExportDateiname(alle ? u"Alle Kurse"_s : label, QDate::currentDate(), format));
    QVERIFY(QFileInfo(DokumentenOrdner()).isDir());
    QCOMPARE(QDir(TDialogSeam::LastInitialDir()), QDir(DokumentenOrdner()));
    const QStringList meldungen = TDialogSeam::TakeMessages();
    QCOMPARE(meldungen.size(), 1);
    QVERIFY2(meldungen[0].contains(u"Ergebnis."_s + Endung(format)) &&
                 meldungen[0].contains(QDir::toNativeSeparators(FAblage->path())),
             qPrintable(meldungen[0]));

    if (format == TExportFormat::Csv)
        QCOMPARE(Gelesen(datei).value(0), grids.value(0));
    else
        QCOMPARE(Gelesen(datei), grids);
    if (alle || kurs == 0)
        QCOMPARE(grids[0].value(2).value(spK2), punkte ? u"7"_s : u"3-"_s);
    // Exporting is no change of the book.
    QVERIFY(FFenster->Notenbuch().Geaendert());
    QCOMPARE(FFenster->Notenbuch().Stapel().count(), 1);
}

void TstHauptfensterExport::abbrechen_data() {
    QTest::addColumn<bool>("imErstenDialog");
    QTest::newRow("Auswahl abgebrochen") << true;
    QTest::newRow("Dateidialog abgebrochen") << false;
}

// Cancelling either dialog writes nothing and says nothing.
void TstHauptfensterExport::abbrechen() {
    QFETCH(bool, imErstenDialog);
    Laden();
    TDialogSeam::TakeMessages();
    if (imErstenDialog)
        TfrmExportDlg::setBediener([](TfrmExportDlg &aDialog) { aDialog.reject(); });
    else
        Waehlen(true, TExportFormat::Xlsx);
    TDialogSeam::QueueFileName(imErstenDialog ? FAblage->filePath(u"Liste.xlsx"_s) : QString());
    Aktion(u"acExportieren"_s)->trigger();
    // The save dialog comes only after a choice (the load before asked for a .velt).
    QCOMPARE(TDialogSeam::LastInitialFileName().endsWith(u".xlsx"_s), !imErstenDialog);
    QCOMPARE(TDialogSeam::TakeMessages(), QStringList());
    QCOMPARE(QDir(FAblage->path()).entryList({u"*.xlsx"_s, u"*.csv"_s}), QStringList());
    QCOMPARE(QDir(DokumentenOrdner()).entryList({u"*.xlsx"_s, u"*.csv"_s}), QStringList());
}

// The dialog offers what was chosen last in this run.
void TstHauptfensterExport::letzteWahlWirdAngeboten() {
    Laden();
    Waehlen(true, TExportFormat::Csv);
    TDialogSeam::QueueFileName(FAblage->filePath(u"Alle.csv"_s));
    Aktion(u"acExportieren"_s)->trigger();
    TExportWahl angeboten;
    TfrmExportDlg::setBediener([&](TfrmExportDlg &aDialog) { angeboten = aDialog.Wahl(); });
    Aktion(u"acExportieren"_s)->trigger();
    QCOMPARE(angeboten.Umfang, TUmfang::Alle);
    QCOMPARE(angeboten.Format, TExportFormat::Csv);
}

// In the pupil view the pupil shown is offered first; the sheet holds the rows of the pupil
// grid, the subject in the first column, and the file is named after the pupil.
void TstHauptfensterExport::schuelerDerSchuelersicht() {
    Laden();
    Tabs()->setCurrentIndex(1);
    auto *baum = Find<QTreeWidget>(u"TreeView2");
    baum->setCurrentItem(
        baum->findItems(u"Äbt, Jörg"_s, Qt::MatchExactly | Qt::MatchRecursive).value(0));
    QVERIFY(baum->currentItem());
    const QList<QStringList> grid = GridTexte(*Grid(u"NotenGrid2")->model());
    QVERIFY(!grid.isEmpty());
    QString angebot;
    TfrmExportDlg::setBediener([&](TfrmExportDlg &aDialog) {
        const auto *knopf = aDialog.findChild<QRadioButton *>(u"rbSchueler"_s);
        angebot = knopf->isChecked() ? knopf->text() : QString();
        QVERIFY(aDialog.findChild<QRadioButton *>(u"rbKurs"_s)->isHidden());
        aDialog.accept();
    });
    const QString datei = FAblage->filePath(u"Schueler.xlsx"_s);
    TDialogSeam::QueueFileName(datei);
    Aktion(u"acExportieren"_s)->trigger();
    QCOMPARE(angebot, u"aktueller Schüler: Äbt, Jörg"_s);
    QCOMPARE(TDialogSeam::LastInitialFileName(),
             ExportDateiname(u"Äbt, Jörg"_s, QDate::currentDate(), TExportFormat::Xlsx));
    QCOMPARE(TDialogSeam::TakeMessages().size(), 1);
    const QList<TGelesenesBlatt> blaetter = XlsxLesen(datei);
    QCOMPARE(blaetter.size(), 1);
    QCOMPARE(blaetter[0].Texte().value(5).value(0), u"Fach"_s);
    QCOMPARE(Gelesen(datei), QList<QList<QStringList>>{grid});
}

QTEST_MAIN(TstHauptfensterExport)
#include "tst_hauptfensterexport.moc"
