#pragma once

#include "uUmfangWahl.h"
#include "uVorlageNamen.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

class QGroupBox;
class QRadioButton;
class QPushButton;
class QWidget;

// The print options handed into and out of the output dialog. The main window keeps one
// for the whole run, so each dialog offers the last choice.
struct TDruckOptionen {
    bool EinzelSchueler = true; // carried unchanged
    QString AusgabeGeraet = VorlageNamen::Bildschirm.toString();
    // "per E-Mail versenden": the device is "PDF", and the file goes to the mail program.
    bool PerEMail = false;
    // What the last print covered: all, or what the window showed then; the next dialog
    // offers all again, or what the window shows now.
    TUmfang Umfang = TUmfang::Kurs;
    bool IsAborted = false;
    bool operator==(const TDruckOptionen &) const = default;
};

// Asks for the output device (preview, printer, a PDF file for an e-mail or the template's
// own device) and for what the report covers: the course or the pupil shown, or all.
class TfrmAusgabeDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int ModalOk = 1;
    static constexpr int ModalAbort = 3;

    explicit TfrmAusgabeDlg(const TUmfangAngebot &aUmfang = {}, QWidget *aOwner = nullptr);

    void setDruckOptionen(const TDruckOptionen &aOptionen);
    TDruckOptionen DruckOptionen() const { return FDruckOptionen; }

    // Runs the dialog on aDruckeinstellungen and writes its result back into them.
    // True when the report is to be produced (the dialog was not aborted).
    static bool Abfragen(TDruckOptionen &aDruckeinstellungen, const TUmfangAngebot &aUmfang,
                         QWidget *aOwner);

    // Tests take the place of the person: while set, Abfragen hands the filled dialog to
    // aBediener instead of showing it.
    static void setBediener(std::function<void(TfrmAusgabeDlg &)> aBediener);

    // Escape and the window's close box are Abbrechen: nothing is printed.
    void reject() override;

private:
    void btnOkClick();
    void btnAbortClick();
    // The buttons of the devices a template can name, with those names.
    QList<std::pair<QRadioButton *, QStringView>> GeraeteKnoepfe() const;

    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QRadioButton *RadioButton4 = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnAbort = nullptr;
    TUmfangGruppe *gbUmfang = nullptr;

    TDruckOptionen FDruckOptionen;
};
