#pragma once

// The base of the main window's suites: a window started as for the first time, with its
// own documents folder, and the sample grade book saved beside it, ready to be loaded.

#include "../storage/NotenbuchFixture.h"
#include "fmxAusgabeGeraet.h"
#include "fmxNotenOptions.h"
#include "fmxVorlagenWahl.h"
#include "frmMainForm.h"
#include "uDesigner.h"
#include "uDlgHelper.h"
#include "uNoten.h"
#include "uNotenGrid.h"
#include "uProgrammOrdner.h"
#include "uVorschau.h"
#include "uWiederherstellung.h"

#include <QAction>
#include <QObject>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

// Lets the test close the window the way the title bar does, without the event loop.
class TTestFenster : public TfrmMain {
public:
    using TfrmMain::closeEvent;
};

class TTestHauptfenster : public QObject {
protected:
    // For init: every test starts as a first start, with its own, empty documents folder.
    void Einrichten() {
        setTableSeparator(u';');
        TDialogSeam::Activate();
        FDokumente = std::make_unique<QTemporaryDir>();
        SetDokumentenOrdner(FDokumente->path());
        SetEinstellungsOrdner(FDokumente->filePath(QStringLiteral("Einstellungen")));
        TWiederherstellung::setStandardOrdner(FDokumente->filePath(QStringLiteral("Kopien")));
        FFenster = std::make_unique<TTestFenster>();
        FPfad = FDir.filePath(QStringLiteral("Kurs.velt"));
        setArchiveEncoding(TTextEncoding::Utf8);
        BeispielNotenbuch()->Speichern(FPfad);
    }
    // For cleanup.
    void Aufraeumen() {
        FFenster.reset();
        TfrmDesigner::setBediener({});
        TVorschau::setBediener({});
        TfrmAusgabeDlg::setBediener({});
        TfrmOptDlg::setBediener({});
        TfrmVorlagenWahl::setBediener({});
    }

    // The report directory at the program's own templates, as an installed program has it.
    void MitgelieferteVorlagen() {
        TfrmOptDlg::setBediener([](TfrmOptDlg &aDialog) {
            aDialog.setReportDir(QStringLiteral(VELTARIS_SOURCE_DIR "/resources/Formulare"));
            aDialog.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        Aktion(QStringLiteral("acOptionen"))->trigger();
    }

    // The next template list chooses the template of that name, the teacher's own or the
    // program's.
    void VorlageWaehlen(const QString &aName, bool aEigene) {
        TfrmVorlagenWahl::setBediener([=](TfrmVorlagenWahl &aWahl) {
            for (QTreeWidgetItem *eintrag : aWahl.Liste().findItems(aName, Qt::MatchExactly))
                if ((eintrag->text(1) == QStringLiteral("eigene Vorlage")) == aEigene)
                    aWahl.Liste().setCurrentItem(eintrag);
            QVERIFY(aWahl.Liste().currentItem()->text(0) == aName);
            aWahl.accept();
        });
    }

    void Laden() {
        TDialogSeam::QueueFileName(FPfad);
        Aktion(QStringLiteral("acLaden"))->trigger();
        QCOMPARE(FFenster->Notenbuch().Dateiname(), FPfad);
    }

    template <typename T> T *Find(const QString &aName) const {
        T *child = FFenster->findChild<T *>(aName);
        if (!child)
            qFatal("component %s missing", qPrintable(aName));
        return child;
    }
    template <typename T> T *Find(const char16_t *aName) const {
        return Find<T>(QString::fromUtf16(aName));
    }
    QAction *Aktion(const QString &aName) const { return Find<QAction>(aName); }
    TNotenGrid *Grid(const char16_t *aName) const { return Find<TNotenGrid>(aName); }
    QTabWidget *Tabs() const { return Find<QTabWidget>(u"TabControl1"); }

    QTemporaryDir FDir;
    std::unique_ptr<QTemporaryDir> FDokumente;
    QString FPfad;
    std::unique_ptr<TTestFenster> FFenster;
};
