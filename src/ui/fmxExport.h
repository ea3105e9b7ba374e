#pragma once

#include "uExport.h"
#include "uUmfangWahl.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

// What "Exportieren…" writes: the course or the pupil shown, or all courses, and the format.
struct TExportWahl {
    // The last choice: all, or what the window shows then (the course, or the pupil).
    TUmfang Umfang = TUmfang::Kurs;
    TExportFormat Format = TExportFormat::Xlsx;
};

// Asks what to export and in which format; the file name is asked for afterwards.
class TfrmExportDlg : public QDialog {
    Q_OBJECT

public:
    // aUmfang: the course or pupil the window shows; with neither, only all courses.
    TfrmExportDlg(const TUmfangAngebot &aUmfang, QWidget *aOwner = nullptr);

    TExportWahl Wahl() const;
    void setWahl(const TExportWahl &aWahl);

    // Tests work the dialog through this instead of a person.
    static void setBediener(std::function<void(TfrmExportDlg &)> aBediener);
    // Shows aWahl, asks, and puts the answer into aWahl; false when cancelled.
    static bool Abfragen(TExportWahl &aWahl, const TUmfangAngebot &aUmfang, QWidget *aOwner);

private:
    TUmfangGruppe *gbUmfang = nullptr;
    QRadioButton *rbXlsx = nullptr, *rbCsv = nullptr;
    QLabel *lbHinweis = nullptr;
    QPushButton *btnOk = nullptr, *btnAbbrechen = nullptr;
};
