/*
 * Export dialog asking for the scope through a TUmfangGruppe and for the format through two
 * exclusive radio buttons, xlsx or CSV. Abfragen builds it, shows it through TBedienung so tests
 * can drive it, and copies the choice back only when it is accepted.
 */
#include "fmxExport.h"

#include "uDlgHelper.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A radio button with an object name, so it can be found by that name.
QRadioButton *Knopf(const QString &aName, const QString &aText) {
    auto *knopf = new QRadioButton(aText);
    knopf->setObjectName(aName);
    return knopf;
}

// A frame holding two exclusive choices.
QGroupBox *Gruppe(const QString &aTitel, QRadioButton *aErster, QRadioButton *aZweiter) {
    auto *gruppe = new QGroupBox(aTitel);
    auto *layout = new QVBoxLayout(gruppe);
    layout->addWidget(aErster);
    layout->addWidget(aZweiter);
    // The button group is a child of the frame, which owns it, and it makes the two choices
    // exclusive.
    auto *knoepfe = new QButtonGroup(gruppe);
    knoepfe->addButton(aErster);
    knoepfe->addButton(aZweiter);
    return gruppe;
}

} // namespace

TfrmExportDlg::TfrmExportDlg(const TUmfangAngebot &aUmfang, QWidget *aOwner) : QDialog(aOwner) {
    setObjectName(u"frmExportDlg"_s);
    setWindowTitle(u"Exportieren"_s);
    gbUmfang = new TUmfangGruppe(aUmfang, u"alle Kurse, ein Blatt je Kurs"_s);
    rbXlsx = Knopf(u"rbXlsx"_s, u"Excel-Arbeitsmappe (.xlsx)"_s);
    rbCsv = Knopf(u"rbCsv"_s, u"CSV-Datei (.csv)"_s);
    // Quotes alone do not keep a spreadsheet program from reading "3-" as a number.
    lbHinweis =
        new QLabel(u"In der Arbeitsmappe bleiben Notenstufen, Kürzel und Namen Text, so wie sie "
                   "in der Kurssicht stehen; Fehlstunden und Punkte sind Zahlen, mit denen sich "
                   "rechnen lässt. Eine CSV-Datei beim Öffnen in einer Tabellenkalkulation mit "
                   "„Felder in Anführungszeichen als Text“ einlesen, sonst wird aus "
                   "„3-“ die Zahl −3."_s);
    lbHinweis->setObjectName(u"lbHinweis"_s);
    lbHinweis->setWordWrap(true);
    btnOk = new QPushButton(u"Weiter …"_s);
    btnOk->setObjectName(u"btnOk"_s);
    btnOk->setDefault(true);
    btnAbbrechen = new QPushButton(u"Abbrechen"_s);
    btnAbbrechen->setObjectName(u"btnAbbrechen"_s);
    btnAbbrechen->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(btnAbbrechen);
    knoepfe->addWidget(btnOk);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbUmfang);
    layout->addWidget(Gruppe(u"Format"_s, rbXlsx, rbCsv));
    layout->addWidget(lbHinweis);
    layout->addLayout(knoepfe);
    setMinimumWidth(420);
    // Xlsx starts checked; setWahl may change that afterwards.
    rbXlsx->setChecked(true);
}

TExportWahl TfrmExportDlg::Wahl() const {
    // Anything but CSV checked reads as Xlsx.
    return {gbUmfang->Wahl(), rbCsv->isChecked() ? TExportFormat::Csv : TExportFormat::Xlsx};
}

void TfrmExportDlg::setWahl(const TExportWahl &aWahl) {
    gbUmfang->setWahl(aWahl.Umfang);
    (aWahl.Format == TExportFormat::Csv ? rbCsv : rbXlsx)->setChecked(true);
}

void TfrmExportDlg::setBediener(std::function<void(TfrmExportDlg &)> aBediener) {
    TBedienung<TfrmExportDlg>::Setzen(std::move(aBediener));
}

bool TfrmExportDlg::Abfragen(TExportWahl &aWahl, const TUmfangAngebot &aUmfang, QWidget *aOwner) {
    TfrmExportDlg dialog(aUmfang, aOwner);
    // The scope starts from aUmfang.Vorgabe, not from aWahl.Umfang; only the format is carried
    // over from the last choice.
    dialog.setWahl({aUmfang.Vorgabe, aWahl.Format});
    if (TBedienung<TfrmExportDlg>::Zeigen(dialog) != QDialog::Accepted)
        return false;
    // On cancel aWahl keeps its old value.
    aWahl = dialog.Wahl();
    return true;
}
