#pragma once

#include "uExport.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

// What "Exportieren…" writes: the course of the course view or all courses, and the format.
struct TExportWahl {
    bool AlleKurse = false;
    TExportFormat Format = TExportFormat::Xlsx;
};

// Asks what to export and in which format; the file name is asked for afterwards.
class TfrmExportDlg : public QDialog {
    Q_OBJECT

public:
    // aKurs: the label of the course the course view shows; empty when it shows none, which
    // leaves only all courses.
    TfrmExportDlg(const QString &aKurs, QWidget *aOwner = nullptr);

    TExportWahl Wahl() const;
    void setWahl(const TExportWahl &aWahl);

    // Tests work the dialog through this instead of a person.
    static void setBediener(std::function<void(TfrmExportDlg &)> aBediener);
    // Shows aWahl, asks, and puts the answer into aWahl; false when cancelled.
    static bool Abfragen(TExportWahl &aWahl, const QString &aKurs, QWidget *aOwner);

private:
    QRadioButton *rbKurs = nullptr, *rbAlle = nullptr, *rbXlsx = nullptr, *rbCsv = nullptr;
    QLabel *lbHinweis = nullptr;
    QPushButton *btnOk = nullptr, *btnAbbrechen = nullptr;
};
