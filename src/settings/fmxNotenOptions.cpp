/*
 * Builds the "Programmeinstellungen" dialog with two tabs: general choices as radio-button pairs
 * and check boxes, then folders and the row colour. Each setting is a getter/setter pair that
 * reads or writes its control directly, so the dialog holds no copy of the values.
 * OptionenBearbeiten fills a dialog from a TNotenOptionen, runs it through Ausfuehren, and copies
 * the values back only when the result is QDialog::Accepted. The control pointers are assigned
 * while the constructor builds the tabs, so every accessor needs a constructed dialog.
 */
#include "fmxNotenOptions.h"

#include "uBefehl.h"
#include "uDlgHelper.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Default selection of the colour box, in the same AARRGGBB form that FarbenFuellen stores as item
// data; it must equal one named colour's rgba(), otherwise findData gives -1 and nothing is
// selected.
constexpr quint32 RoyalBlue = 0xFF4169E1;

// The web colours by name; the "grey" spellings repeat their "gray" twins and are left out,
// as is "transparent", which would read like "nothing selected".
void FarbenFuellen(QComboBox *aBox) {
    for (const QString &name : QColor::colorNames()) {
        if (name.contains(u"grey"_s) || name == u"transparent"_s)
            continue;
        const QColor farbe = QColor::fromString(name);
        QPixmap muster(24, 14);
        muster.fill(farbe);
        QPainter painter(&muster);
        painter.setPen(Qt::darkGray);
        // The rectangle is shrunk by one pixel at the right and bottom so the one-pixel outline
        // lands inside the 24×14 swatch instead of being clipped.
        painter.drawRect(muster.rect().adjusted(0, 0, -1, -1));
        painter.end();
        // The name is shown with its first letter capitalised ("aliceblue" becomes "Aliceblue");
        // the item data is the QRgb value that findData and ZeilenFarbe compare and return.
        aBox->addItem(QIcon(muster), name.left(1).toUpper() + name.mid(1), farbe.rgba());
    }
}

QRadioButton *Auswahl(const char16_t *aName, const QString &aText, QLayout *aLayout) {
    auto *button = new QRadioButton(aText);
    button->setObjectName(QString::fromUtf16(aName));
    aLayout->addWidget(button);
    return button;
}

// Both buttons go into the same group box, and radio buttons are exclusive per parent widget, so
// each pair acts as one boolean without affecting the other pairs. Neither button starts checked;
// only the setters check one.
QGroupBox *Gruppe(const QString &aTitel, QRadioButton *&aErste, const char16_t *aErsteName,
                  const QString &aErsteText, QRadioButton *&aZweite, const char16_t *aZweiteName,
                  const QString &aZweiteText) {
    auto *box = new QGroupBox(aTitel);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(9, 4, 9, 4);
    aErste = Auswahl(aErsteName, aErsteText, layout);
    aZweite = Auswahl(aZweiteName, aZweiteText, layout);
    return box;
}

QCheckBox *Haken(const char16_t *aName, const QString &aText) {
    auto *box = new QCheckBox(aText);
    box->setObjectName(QString::fromUtf16(aName));
    return box;
}

QLabel *Beschriftung(const char16_t *aName, const QString &aText) {
    auto *label = new QLabel(aText);
    label->setObjectName(QString::fromUtf16(aName));
    return label;
}

} // namespace

TfrmOptDlg::TfrmOptDlg(QWidget *aOwner) : QDialog(aOwner) {
    setObjectName(u"frmOptDlg"_s);
    setWindowTitle(u"Programmeinstellungen"_s);

    TabControl1 = new QTabWidget;
    TabControl1->setObjectName(u"TabControl1"_s);
    TabControl1->addTab(AllgemeinAnlegen(), u"Allgemein"_s);
    TabControl1->addTab(FarbenAnlegen(), u"Farben und Formulare"_s);
    TabControl1->setCurrentIndex(0);

    btnAbbrechen = new QPushButton(u"Abbrechen"_s);
    btnAbbrechen->setObjectName(u"btnAbbrechen"_s);
    // With autoDefault off, Enter still goes to btnOk even while Abbrechen has the focus.
    btnAbbrechen->setAutoDefault(false);
    btnOk = new QPushButton(u"Ok"_s);
    btnOk->setObjectName(u"btnOk"_s);
    btnOk->setDefault(true);
    for (QPushButton *knopf : {btnAbbrechen, btnOk})
        knopf->setMinimumWidth(88);
    // Abbrechen ends with mrAbort (3), not QDialog::Rejected; Escape or closing the window gives
    // Rejected. OptionenBearbeiten treats both as a cancel because it only tests for Accepted.
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { done(mrAbort); });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto *panel = new QWidget;
    panel->setObjectName(u"Panel1"_s);
    panel->setFixedHeight(48);
    auto *knoepfe = new QHBoxLayout(panel);
    // Stretches on both sides keep the two buttons centred, 28 pixels apart.
    knoepfe->addStretch();
    knoepfe->addWidget(btnAbbrechen);
    knoepfe->addSpacing(28);
    knoepfe->addWidget(btnOk);
    knoepfe->addStretch();

    auto *layout = new QVBoxLayout(this);
    // There is no bottom margin because the 48-pixel button panel provides the space below the
    // tabs.
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addWidget(TabControl1);
    layout->addWidget(panel);
    // Not resizable; larger only where the fonts need more room than designed.
    setFixedSize(QSize(389, 403).expandedTo(minimumSizeHint()));
}

QWidget *TfrmOptDlg::AllgemeinAnlegen() {
    auto *seite = new QWidget;
    seite->setObjectName(u"TabItem1"_s);
    auto *layout = new QVBoxLayout(seite);
    // The second button of each pair is the "true" side of its getter: RadioButton2 (class order)
    // for Sortierung, RadioButton4 (Methode 2) for Methode, and RadioButton5 (two sections) for
    // MaxAbschnitte == 2.
    layout->addWidget(Gruppe(u"Sortierung der Schülerliste"_s, RadioButton1, u"RadioButton1",
                             u"Name, Vorname"_s, RadioButton2, u"RadioButton2",
                             u"Klasse, Name, Vorname"_s));
    layout->addWidget(Gruppe(u"Notenvorschlag"_s, RadioButton3, u"RadioButton3",
                             u"Methode 1 (Mittelwert der Gesamtnoten)"_s, RadioButton4,
                             u"RadioButton4", u"Methode 2 (Mittelwert der Einzelnoten)"_s));
    layout->addWidget(Gruppe(u"Abschnitte"_s, RadioButton5, u"RadioButton5",
                             u"Halbjahresbetrieb (2 Abschnitte)"_s, RadioButton6, u"RadioButton6",
                             u"Quartalsbetrieb (4 Abschnitte)"_s));
    CheckBox1 = Haken(u"CheckBox1", u"Mahnungseingabe sperren"_s);
    layout->addWidget(CheckBox1);
    CheckBox3 = Haken(u"CheckBox3", u"Beim ersten Sichern die vorige Datei als .bak behalten"_s);
    layout->addWidget(CheckBox3);
    CheckBox4 = Haken(u"CheckBox4", u"Ungesicherte Änderungen laufend als Wiederherstellungskopie "
                                    "sichern"_s);
    layout->addWidget(CheckBox4);
    // The trailing stretch keeps the controls packed at the top of the tab instead of spreading
    // over its height.
    layout->addStretch();
    return seite;
}

QWidget *TfrmOptDlg::FarbenAnlegen() {
    auto *seite = new QWidget;
    seite->setObjectName(u"TabItem2"_s);
    auto *layout = new QVBoxLayout(seite);

    // Each ellipsis button sits directly right of its edit: no spacing between them.
    const auto verzeichnis = [&](const char16_t *aLabel, const QString &aText,
                                 const char16_t *aEdit, const char16_t *aButton,
                                 QLineEdit *&aEditFeld, QToolButton *&aKnopf) {
        layout->addWidget(Beschriftung(aLabel, aText));
        aEditFeld = new QLineEdit;
        aEditFeld->setObjectName(QString::fromUtf16(aEdit));
        aKnopf = new QToolButton;
        aKnopf->setObjectName(QString::fromUtf16(aButton));
        aKnopf->setText(u"..."_s);
        // The tool button is given the edit's preferred height so that the two line up as one
        // control in their row.
        aKnopf->setFixedHeight(aEditFeld->sizeHint().height());
        auto *zeile = new QHBoxLayout;
        zeile->setSpacing(0);
        zeile->addWidget(aEditFeld);
        zeile->addWidget(aKnopf);
        layout->addLayout(zeile);
        layout->addSpacing(6);
    };
    // The lambda assigns Edit1/SpeedButton1 and Edit2/SpeedButton2 through its reference
    // parameters, so these members exist before BefehlVerbinden is called on them below.
    verzeichnis(u"Label1", u"Notenverzeichnis"_s, u"Edit1", u"SpeedButton1", Edit1, SpeedButton1);
    verzeichnis(u"Label2", u"Formularverzeichnis"_s, u"Edit2", u"SpeedButton2", Edit2,
                SpeedButton2);
    BefehlVerbinden(SpeedButton1, this, &TfrmOptDlg::SpeedButton1Click);
    BefehlVerbinden(SpeedButton2, this, &TfrmOptDlg::SpeedButton2Click);

    CheckBox2 = Haken(u"CheckBox2", u"Zeilen alternierend einfärben"_s);
    layout->addWidget(CheckBox2);
    layout->addSpacing(6);
    layout->addWidget(Beschriftung(u"Label3", u"Zeilenfarbe"_s));
    ColorComboBox1 = new QComboBox;
    ColorComboBox1->setObjectName(u"ColorComboBox1"_s);
    ColorComboBox1->setMaxVisibleItems(16);
    FarbenFuellen(ColorComboBox1);
    // Preselects RoyalBlue; setZeilenFarbe keeps this selection when it is given a value that
    // matches no named colour.
    ColorComboBox1->setCurrentIndex(ColorComboBox1->findData(RoyalBlue));
    auto *farbZeile = new QHBoxLayout;
    farbZeile->addWidget(ColorComboBox1);
    farbZeile->addStretch();
    layout->addLayout(farbZeile);
    layout->addStretch();
    return seite;
}

bool TfrmOptDlg::Sortierung() const {
    // False whenever RadioButton2 is unchecked, including before any setter has run and no button
    // is checked.
    return RadioButton2->isChecked();
}
void TfrmOptDlg::setSortierung(bool aValue) {
    (aValue ? RadioButton2 : RadioButton1)->setChecked(true);
}
bool TfrmOptDlg::Methode() const {
    return RadioButton4->isChecked();
}
void TfrmOptDlg::setMethode(bool aValue) {
    (aValue ? RadioButton4 : RadioButton3)->setChecked(true);
}
int TfrmOptDlg::MaxAbschnitte() const {
    // Returns 4 unless RadioButton5 is checked, so a dialog with neither button checked reports
    // quarters. Example: setMaxAbschnitte(3) checks RadioButton6, and the getter then gives 4, so
    // values other than 2 and 4 do not round-trip.
    return RadioButton5->isChecked() ? 2 : 4;
}
void TfrmOptDlg::setMaxAbschnitte(int aValue) {
    (aValue == 2 ? RadioButton5 : RadioButton6)->setChecked(true);
}
bool TfrmOptDlg::OhneMahnung() const {
    return CheckBox1->isChecked();
}
void TfrmOptDlg::setOhneMahnung(bool aValue) {
    CheckBox1->setChecked(aValue);
}
QString TfrmOptDlg::NotenDir() const {
    return Edit1->text();
}
void TfrmOptDlg::setNotenDir(const QString &aValue) {
    Edit1->setText(aValue);
}
QString TfrmOptDlg::ReportDir() const {
    return Edit2->text();
}
void TfrmOptDlg::setReportDir(const QString &aValue) {
    Edit2->setText(aValue);
}
bool TfrmOptDlg::Sicherungskopie() const {
    return CheckBox3->isChecked();
}
void TfrmOptDlg::setSicherungskopie(bool aValue) {
    CheckBox3->setChecked(aValue);
}
bool TfrmOptDlg::Wiederherstellung() const {
    return CheckBox4->isChecked();
}
void TfrmOptDlg::setWiederherstellung(bool aValue) {
    CheckBox4->setChecked(aValue);
}
void TfrmOptDlg::setWiederherstellungOrdner(const QString &aOrdner) {
    // The folder appears only in this tooltip, with native separators; there is no getter for it,
    // so OptionenBearbeiten never writes it back.
    CheckBox4->setToolTip(u"Die Kopien liegen, nur für Sie lesbar, in „%1“. Ausgeschaltet "
                          "bleibt eine Notendatei, etwa auf einem verschlüsselten USB-Stick, "
                          "allein dort; ein Absturz kann dann aber ungesicherte Änderungen "
                          "kosten."_s.arg(QDir::toNativeSeparators(aOrdner)));
}

bool TfrmOptDlg::ZeilenFaerben() const {
    return CheckBox2->isChecked();
}
void TfrmOptDlg::setZeilenFaerben(bool aValue) {
    CheckBox2->setChecked(aValue);
}
quint32 TfrmOptDlg::ZeilenFarbe() const {
    const QVariant farbe = ColorComboBox1->currentData();
    // currentData is invalid when no item is selected (index -1), and that case maps to 0.
    return farbe.isValid() ? farbe.toUInt() : 0;
}
void TfrmOptDlg::setZeilenFarbe(quint32 aValue) {
    // findData looks for an exact match against the stored QRgb values. Colours that share one
    // value under two names, such as aqua and cyan, resolve to whichever appears first in the box.
    const int index = ColorComboBox1->findData(aValue);
    if (index >= 0)
        ColorComboBox1->setCurrentIndex(index);
}

void TfrmOptDlg::SpeedButton1Click() {
    VerzeichnisWaehlen(u"Notenverzeichnis"_s, Edit1);
}
void TfrmOptDlg::SpeedButton2Click() {
    VerzeichnisWaehlen(u"Formularverzeichnis"_s, Edit2);
}

void TfrmOptDlg::VerzeichnisWaehlen(const QString &aTitel, QLineEdit *aEdit) {
    QString ordner;
    // SelectFolder reports whether a folder was chosen; when it was not, the edit and its tooltip
    // stay as they were.
    if (!SelectFolder(aTitel, ordner))
        return;
    aEdit->setText(ordner);
    // The tooltip is updated only here, so a path that was set through setNotenDir or setReportDir
    // has no tooltip until one is chosen with the button.
    aEdit->setToolTip(ordner);
}

void TfrmOptDlg::setBediener(std::function<void(TfrmOptDlg &)> aBediener) {
    // This is a static setter, so the handler applies to every TfrmOptDlg shown afterwards, not to
    // one instance.
    TBedienung<TfrmOptDlg>::Setzen(std::move(aBediener));
}

int TfrmOptDlg::Ausfuehren() {
    return TBedienung<TfrmOptDlg>::Zeigen(*this);
}

bool OptionenBearbeiten(TNotenOptionen &aOptionen, QWidget *aOwner) {
    // The dialog lives on the stack and is destroyed together with its controls when this function
    // returns, so the values must be read back before that.
    TfrmOptDlg dialog(aOwner);
    dialog.setSortierung(aOptionen.Sortierung);
    dialog.setZeilenFaerben(aOptionen.ZeilenFaerben);
    dialog.setMethode(aOptionen.Methode);
    dialog.setMaxAbschnitte(aOptionen.MaxAbschnitte);
    dialog.setNotenDir(aOptionen.NotenDir);
    dialog.setReportDir(aOptionen.ReportDir);
    // A stored colour that is not one of the named colours leaves RoyalBlue selected, so after Ok
    // it comes back as RoyalBlue.
    dialog.setZeilenFarbe(aOptionen.ZeilenFarbe);
    dialog.setOhneMahnung(aOptionen.OhneMahnung);
    dialog.setSicherungskopie(aOptionen.Sicherungskopie);
    dialog.setWiederherstellung(aOptionen.Wiederherstellung);
    dialog.setWiederherstellungOrdner(aOptionen.WiederherstellungOrdner);
    // Any result other than Accepted (mrAbort, or Rejected from Escape) returns before anything is
    // copied, so aOptionen stays exactly as it was passed in.
    if (dialog.Ausfuehren() != QDialog::Accepted)
        return false;
    aOptionen.Sortierung = dialog.Sortierung();
    aOptionen.ZeilenFaerben = dialog.ZeilenFaerben();
    aOptionen.Methode = dialog.Methode();
    aOptionen.MaxAbschnitte = dialog.MaxAbschnitte();
    aOptionen.NotenDir = dialog.NotenDir();
    aOptionen.ReportDir = dialog.ReportDir();
    aOptionen.ZeilenFarbe = dialog.ZeilenFarbe();
    aOptionen.OhneMahnung = dialog.OhneMahnung();
    aOptionen.Sicherungskopie = dialog.Sicherungskopie();
    aOptionen.Wiederherstellung = dialog.Wiederherstellung();
    return true;
}
