/*
 * Builds the modal output dialog and moves a TDruckOptionen into and out of it. setDruckOptionen
 * maps the stored device name onto one of the first three radio buttons. If none matches, it
 * checks the fourth, whose label then shows that name. btnOkClick maps the checked button back to
 * a name and reads the scope from the TUmfangGruppe. Abfragen fills the dialog, runs it through
 * TBedienung, copies the options back and reports whether it was aborted.
 */
#include "fmxAusgabeGeraet.h"

#include "uDlgHelper.h"
#include "uVorlageNamen.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString Voreinstellung = QStringLiteral("Report-Voreinstellung");

// Sets the object name and returns the widget, so creating and naming fit in one expression.
template <typename T> T *Benannt(T *aWidget, const QString &aName) {
    aWidget->setObjectName(aName);
    return aWidget;
}

} // namespace

TfrmAusgabeDlg::TfrmAusgabeDlg(const TUmfangAngebot &aUmfang, QWidget *aOwner) : QDialog(aOwner) {
    setObjectName(QStringLiteral("frmAusgabeDlg"));
    setWindowTitle(QStringLiteral("Report ausgeben"));
    resize(406, 213);

    GroupBox1 = Benannt(new QGroupBox(QStringLiteral("Ausgabe...")), QStringLiteral("GroupBox1"));
    RadioButton1 =
        Benannt(new QRadioButton(QStringLiteral("erst Vorschau")), QStringLiteral("RadioButton1"));
    RadioButton2 = Benannt(new QRadioButton(QStringLiteral("sofort zum Drucker senden")),
                           QStringLiteral("RadioButton2"));
    RadioButton3 = Benannt(new QRadioButton(QStringLiteral("per E-Mail versenden")),
                           QStringLiteral("RadioButton3"));
    RadioButton4 = Benannt(new QRadioButton(Voreinstellung), QStringLiteral("RadioButton4"));
    // Joins the four device buttons into one exclusive choice.
    auto *gruppe = new QButtonGroup(this);
    gruppe->setObjectName(QStringLiteral("Ausgabe"));
    auto *knoepfe = new QVBoxLayout(GroupBox1);
    for (QRadioButton *knopf : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        gruppe->addButton(knopf);
        knoepfe->addWidget(knopf);
    }
    knoepfe->addStretch();
    gbUmfang = new TUmfangGruppe(aUmfang, QStringLiteral("alle"));
    auto *links = new QVBoxLayout;
    links->addWidget(GroupBox1);
    links->addWidget(gbUmfang);

    auto *Panel1 = Benannt(new QWidget, QStringLiteral("Panel1"));
    Panel1->setFixedWidth(128);
    btnOk = Benannt(new QPushButton(QStringLiteral("Ok")), QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnAbort = Benannt(new QPushButton(QStringLiteral("Abbrechen")), QStringLiteral("btnAbort"));
    auto *panel = new QVBoxLayout(Panel1);
    panel->addWidget(btnOk);
    panel->addWidget(btnAbort);
    panel->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 24, 0, 20);
    layout->addLayout(links);
    layout->addStretch();
    layout->addWidget(Panel1);

    connect(btnOk, &QPushButton::clicked, this, &TfrmAusgabeDlg::btnOkClick);
    connect(btnAbort, &QPushButton::clicked, this, &TfrmAusgabeDlg::btnAbortClick);
    // Applies default options, so a new dialog starts with the screen button checked.
    setDruckOptionen(FDruckOptionen);
}

void TfrmAusgabeDlg::setDruckOptionen(const TDruckOptionen &aOptionen) {
    FDruckOptionen = aOptionen;
    const QString &geraet = aOptionen.AusgabeGeraet;
    // The label is reset first, so a name appended by an earlier call does not remain.
    RadioButton4->setText(Voreinstellung);
    for (const auto &[knopf, name] : GeraeteKnoepfe())
        if (geraet == name) {
            knopf->setChecked(true);
            return;
        }
    RadioButton4->setChecked(true);
    // For example, the device "Vorgabe" checks the fourth button and labels it
    // "Report-Voreinstellung (Vorgabe)".
    RadioButton4->setText(Voreinstellung + QStringLiteral(" (") + geraet + u')');
}

// The fourth button has no entry, so it is the fallback in both directions.
QList<std::pair<QRadioButton *, QStringView>> TfrmAusgabeDlg::GeraeteKnoepfe() const {
    return {{RadioButton1, VorlageNamen::Bildschirm},
            {RadioButton2, VorlageNamen::Drucker},
            {RadioButton3, VorlageNamen::Pdf}};
}

void TfrmAusgabeDlg::btnOkClick() {
    // "Vorgabe" stays when the fourth button is checked, so an unmatched device name that was read
    // in is not written back.
    FDruckOptionen.AusgabeGeraet = QStringLiteral("Vorgabe");
    for (const auto &[knopf, name] : GeraeteKnoepfe())
        if (knopf->isChecked())
            FDruckOptionen.AusgabeGeraet = name.toString();
    // The e-mail button stands for the device "PDF" and also sets PerEMail.
    FDruckOptionen.PerEMail = RadioButton3->isChecked();
    FDruckOptionen.Umfang = gbUmfang->Wahl();
    FDruckOptionen.IsAborted = false;
    done(ModalOk);
}

void TfrmAusgabeDlg::btnAbortClick() {
    // Only IsAborted changes; the earlier choices stay as they were.
    FDruckOptionen.IsAborted = true;
    done(ModalAbort);
}

void TfrmAusgabeDlg::reject() {
    btnAbortClick();
}

bool TfrmAusgabeDlg::Abfragen(TDruckOptionen &aDruckeinstellungen, const TUmfangAngebot &aUmfang,
                              QWidget *aOwner) {
    TfrmAusgabeDlg dialog(aUmfang, aOwner);
    dialog.setDruckOptionen(aDruckeinstellungen);
    TBedienung<TfrmAusgabeDlg>::Zeigen(dialog);
    // The options are copied back even on abort, so the caller sees IsAborted set with the other
    // fields unchanged.
    aDruckeinstellungen = dialog.FDruckOptionen;
    return !aDruckeinstellungen.IsAborted;
}

void TfrmAusgabeDlg::setBediener(std::function<void(TfrmAusgabeDlg &)> aBediener) {
    TBedienung<TfrmAusgabeDlg>::Setzen(std::move(aBediener));
}
