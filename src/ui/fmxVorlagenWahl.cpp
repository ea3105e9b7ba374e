/*
 * Lets the user pick a report template from a list of bundled and own ones, or any other file
 * through a file dialog. Each row keeps its file path in the name column's user data; accept takes
 * it from the current row, AndereDatei takes it from the file dialog, and both store it in FDatei.
 * Waehlen returns FDatei once the dialog is accepted.
 */
#include "fmxVorlagenWahl.h"

#include "uBefehl.h"
#include "uDlgHelper.h"
#include "uReportAusgabe.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column indexes of the list: name first, origin second.
enum TSpalte { SpalteName, SpalteHerkunft };

} // namespace

TfrmVorlagenWahl::TfrmVorlagenWahl(const TVorlagenOrte &aOrte, const QString &aTitel,
                                   QWidget *aOwner)
    : QDialog(aOwner), FOrte(aOrte) {
    setObjectName(QStringLiteral("frmVorlagenWahl"));
    setWindowTitle(aTitel);
    resize(460, 380);

    lvVorlagen = new QTreeWidget;
    lvVorlagen->setObjectName(QStringLiteral("lvVorlagen"));
    lvVorlagen->setHeaderLabels({QStringLiteral("Vorlage"), QStringLiteral("Herkunft")});
    lvVorlagen->setRootIsDecorated(false);
    // The name column takes the spare width; the origin column is sized to its texts after
    // filling.
    lvVorlagen->header()->setSectionResizeMode(SpalteName, QHeaderView::Stretch);
    lvVorlagen->header()->setStretchLastSection(false);
    for (const TVorlagenEintrag &vorlage : FOrte.Vorlagen()) {
        auto *eintrag = new QTreeWidgetItem(
            lvVorlagen, {vorlage.Name(), vorlage.Eigene ? QStringLiteral("eigene Vorlage")
                                                        : QStringLiteral("mitgeliefert")});
        // The full path rides in the item's user data and tooltip, so accept needs no lookup in
        // FOrte.
        eintrag->setData(SpalteName, Qt::UserRole, vorlage.Datei);
        eintrag->setToolTip(SpalteName, vorlage.Datei);
        // Own templates are set in bold in the name column.
        if (vorlage.Eigene) {
            QFont fett = eintrag->font(SpalteName);
            fett.setBold(true);
            eintrag->setFont(SpalteName, fett);
        }
    }
    lvVorlagen->resizeColumnToContents(SpalteHerkunft);
    // The first row starts selected; with no templates there is none and „Öffnen“ does nothing.
    lvVorlagen->setCurrentItem(lvVorlagen->topLevelItem(0));
    // Double-click or Enter on a row opens that template at once.
    connect(lvVorlagen, &QTreeWidget::itemActivated, this, &TfrmVorlagenWahl::accept);

    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Öffnen"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    QPushButton *andere =
        knoepfe->addButton(QStringLiteral("&Andere Datei …"), QDialogButtonBox::ActionRole);
    andere->setObjectName(QStringLiteral("btnAndereDatei"));
    BefehlVerbinden(andere, this, &TfrmVorlagenWahl::AndereDatei);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &TfrmVorlagenWahl::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &TfrmVorlagenWahl::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvVorlagen);
    layout->addWidget(knoepfe);
}

void TfrmVorlagenWahl::accept() {
    const QTreeWidgetItem *eintrag = lvVorlagen->currentItem();
    // Without a current row the dialog stays open.
    if (!eintrag)
        return;
    FDatei = eintrag->data(SpalteName, Qt::UserRole).toString();
    QDialog::accept();
}

void TfrmVorlagenWahl::AndereDatei() {
    QString name;
    // Cancelling the file dialog leaves this dialog open with nothing chosen.
    if (!ExecuteOpenDialog(QStringLiteral("rtn"), ReportFilter, FOrte.Oeffnungsordner(),
                           QFileDialog::Options(), nullptr, name,
                           {FOrte.Mitgeliefert, FOrte.Eigene}))
        return;
    // The chosen path is passed to TVorlagenOrte::Benutzt before the dialog is accepted.
    TVorlagenOrte::Benutzt(name);
    FDatei = name;
    QDialog::accept();
}

bool TfrmVorlagenWahl::Waehlen(const TVorlagenOrte &aOrte, const QString &aTitel, QString &aDatei,
                               QWidget *aOwner) {
    TfrmVorlagenWahl dialog(aOrte, aTitel, aOwner);
    // aDatei changes only when the dialog is accepted.
    if (TBedienung<TfrmVorlagenWahl>::Zeigen(dialog) != QDialog::Accepted)
        return false;
    aDatei = dialog.Datei();
    return true;
}

void TfrmVorlagenWahl::setBediener(std::function<void(TfrmVorlagenWahl &)> aBediener) {
    TBedienung<TfrmVorlagenWahl>::Setzen(std::move(aBediener));
}
