#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

// The settings of "Programmeinstellungen", as the main window holds them.
struct TNotenOptionen {
    bool Sortierung = true;          // pupils by class, name, first name; else by name, first name
    bool Methode = true;             // proposals average the single grades; else the overall grades
    int MaxAbschnitte = 2;           // sections per school year, from the grade file's header
    bool OhneMahnung = false;        // the "Mahnung" columns are read-only
    bool Sicherungskopie = true;     // the first save over a file keeps the previous as ".bak"
    bool Wiederherstellung = true;   // unsaved changes are copied to the user's data folder
    QString WiederherstellungOrdner; // where to; shown, not chosen
    QString NotenDir;
    QString ReportDir;
    bool ZeilenFaerben = false;
    quint32 ZeilenFarbe = 0xFF00000B; // AARRGGBB
};

// "Programmeinstellungen": shows the settings it is given and hands back what the user
// chose. It reads and writes no file; the properties are its controls, nothing else.
class TfrmOptDlg : public QDialog {
    Q_OBJECT

public:
    // The result of "Abbrechen"; anything but QDialog::Accepted leaves the settings alone.
    static constexpr int mrAbort = 3;

    explicit TfrmOptDlg(QWidget *aOwner = nullptr);

    bool Sortierung() const;
    void setSortierung(bool aValue);
    bool Methode() const;
    void setMethode(bool aValue);
    // 2 or 4; writing anything but 2 selects quarters.
    int MaxAbschnitte() const;
    void setMaxAbschnitte(int aValue);
    bool OhneMahnung() const;
    void setOhneMahnung(bool aValue);
    bool Sicherungskopie() const;
    void setSicherungskopie(bool aValue);
    bool Wiederherstellung() const;
    void setWiederherstellung(bool aValue);
    void setWiederherstellungOrdner(const QString &aOrdner);
    QString NotenDir() const;
    void setNotenDir(const QString &aValue);
    QString ReportDir() const;
    void setReportDir(const QString &aValue);
    bool ZeilenFaerben() const;
    void setZeilenFaerben(bool aValue);
    // The selected named colour, 0 when none is selected.
    quint32 ZeilenFarbe() const;
    // Selects the first named colour of that value; keeps the selection when there is none.
    void setZeilenFarbe(quint32 aValue);

    // Tests work the dialog through this instead of a person: while set, Ausfuehren hands
    // the dialog to it and shows nothing.
    static void setBediener(std::function<void(TfrmOptDlg &)> aBediener);
    // Shows the dialog modally; the modal result.
    int Ausfuehren();

private:
    QWidget *AllgemeinAnlegen();
    QWidget *FarbenAnlegen();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void VerzeichnisWaehlen(const QString &aTitel, QLineEdit *aEdit);

    QTabWidget *TabControl1 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr,
                 *RadioButton4 = nullptr, *RadioButton5 = nullptr, *RadioButton6 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr,
              *CheckBox4 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    QComboBox *ColorComboBox1 = nullptr;
    QPushButton *btnAbbrechen = nullptr, *btnOk = nullptr;
};

// The command "Optionen": runs the dialog filled with aOptionen; only "Ok" takes the
// dialog's values back into aOptionen. True when it did.
bool OptionenBearbeiten(TNotenOptionen &aOptionen, QWidget *aOwner);
