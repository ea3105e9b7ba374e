/*
 * Dialog that raises the section of the school year kept in the last decimal digit of the semester
 * value. setSemester loads that digit into the spin box, setMaxAbschnitt bounds it and words the
 * texts, and Semester puts the chosen digit back onto the tens. AbschnittErhoehen calls them in
 * that order and refuses a lower result; AbschnittErhoehenAusfuehren hands the outcome to the
 * grade book.
 */
#include "fmxAbschnitt.h"

#include "uMittelwerte.h"

#include "uDlgHelper.h"
#include "uNotenbuch.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmAbschnittDlg::TfrmAbschnittDlg(QWidget *aOwner) : QDialog(aOwner) {
    setObjectName(u"frmAbschnittDlg"_s);

    Label1 = new QLabel;
    Label1->setObjectName(u"Label1"_s);
    lbErklaerung = new QLabel(
        u"Stellt die Notendatei auf einen späteren Abschnitt desselben Schuljahres um. "
        u"Geändert wird nur diese Angabe; Noten, Fehlstunden und Mahnungen bleiben, wie sie "
        u"sind. Die Änderung kommt mit dem nächsten Sichern in die Datei; „Bearbeiten“ → "
        u"„Rückgängig“ nimmt sie zurück."_s);
    lbErklaerung->setObjectName(u"lbErklaerung"_s);
    lbErklaerung->setWordWrap(true);
    Label2 = new QLabel;
    Label2->setObjectName(u"Label2"_s);
    Label2->setMinimumWidth(195);
    SpinBox1 = new QSpinBox;
    SpinBox1->setObjectName(u"SpinBox1"_s);
    SpinBox1->setMinimum(1);
    SpinBox1->setMinimumWidth(80);
    Button1 = new QPushButton(u"Ok"_s);
    Button1->setObjectName(u"Button1"_s);
    Button1->setDefault(true);
    Button2 = new QPushButton(u"Abbrechen"_s);
    Button2->setObjectName(u"Button2"_s);
    Button2->setAutoDefault(false);
    Button2->setMinimumWidth(89);
    Button1->setMinimumWidth(89);
    connect(Button1, &QPushButton::clicked, this, &TfrmAbschnittDlg::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto *neu = new QHBoxLayout;
    neu->addWidget(Label2);
    neu->addWidget(SpinBox1);
    neu->addStretch();
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(Button2);
    knoepfe->addWidget(Button1);
    knoepfe->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(29, 24, 24, 16);
    layout->addWidget(Label1);
    layout->addSpacing(8);
    layout->addWidget(lbErklaerung);
    layout->addStretch();
    layout->addLayout(neu);
    layout->addStretch();
    layout->addLayout(knoepfe);
    // As wide as designed; as high as the explanation needs at that width, with some air
    // above and below the choice.
    const int breite = qMax(350, minimumSizeHint().width());
    // Width at least 350 pixels; height from heightForWidth so the wrapped explanation fits at
    // that width, plus 24, never below 166.
    setFixedSize(breite, qMax(166, heightForWidth(breite) + 24));
}

qint32 TfrmAbschnittDlg::Semester() const {
    // Keeps the tens and above of FSemester and replaces the last digit: FSemester 52 with the
    // spin box at 3 gives 53.
    return SpinBox1->value() + (FSemester / 10) * 10;
}

void TfrmAbschnittDlg::setSemester(qint32 aSemester) {
    FSemester = aSemester;
    // The spin box's minimum is 1, so a last digit of 0 shows as 1; a smaller maximum set
    // afterwards clamps the value down.
    SpinBox1->setValue(aSemester % 10);
}

void TfrmAbschnittDlg::setMaxAbschnitt(qint32 aMaxAbschnitt) {
    FMaxAbschnitt = aMaxAbschnitt;
    SpinBox1->setMaximum(aMaxAbschnitt);
    // Exactly 4 sections means quarters; any other count is worded as half-years.
    const bool quartale = aMaxAbschnitt == 4;
    // Reads FSemester, which is why setSemester must come first.
    Label1->setText(u"Schuljahr: "_s + FormatSemester(FSemester, aMaxAbschnitt));
    Label2->setText(quartale ? u"Neues Quartal:"_s : u"Neues Halbjahr:"_s);
    setWindowTitle(quartale ? u"Quartal erhöhen"_s : u"Halbjahr erhöhen"_s);
}

void TfrmAbschnittDlg::Button1Click() {
    // The backslash and the n belong to the text; they make no line break.
    if (AskYesNo(u"Nach einer Veränderung des Abschnittes kann die Notendatei möglicherweise "
                 u"nicht mehr in Doravex eingelesen werden. \\nSoll die Änderung trotzdem "
                 u"übernommen werden?"_s))
        accept();
    else
        reject();
}

void TfrmAbschnittDlg::setBediener(std::function<void(TfrmAbschnittDlg &)> aBediener) {
    TBedienung<TfrmAbschnittDlg>::Setzen(std::move(aBediener));
}

int TfrmAbschnittDlg::Ausfuehren() {
    return TBedienung<TfrmAbschnittDlg>::Zeigen(*this);
}

qint32 AbschnittErhoehen(qint32 aSemester, qint32 aMaxAbschnitt, QWidget *aOwner) {
    // Without an owner the active window parents the dialog.
    TfrmAbschnittDlg dialog(aOwner ? aOwner : QApplication::activeWindow());
    dialog.setSemester(aSemester);
    dialog.setMaxAbschnitt(aMaxAbschnitt);
    if (dialog.Ausfuehren() != QDialog::Accepted)
        return aSemester;
    // An equal value passes and comes back unchanged; only a lower one is refused.
    if (dialog.Semester() < aSemester) {
        ShowError(u"Das Halbjahr/Quartal kann nur erhöht werden!"_s);
        return aSemester;
    }
    return dialog.Semester();
}

bool AbschnittErhoehenAusfuehren(TNotenbuch &aBuch, QWidget *aOwner) {
    const TNotenHeader &header = aBuch.Header();
    // Whether anything changed is SemesterSetzen's answer; after a cancel it receives the
    // unchanged semester.
    return aBuch.SemesterSetzen(
        AbschnittErhoehen(header.Semester(), header.AnzahlAbschnitte(), aOwner));
}
