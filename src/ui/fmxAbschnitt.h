#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;
class TNotenbuch;

// Asks for the new section of the school year the grade file belongs to; the school year
// itself never changes here.
class TfrmAbschnittDlg : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAbschnittDlg(QWidget *aOwner = nullptr);

    // The spin box's section in the school year handed in.
    qint32 Semester() const;
    void setSemester(qint32 aSemester);
    // Limits the spin box and words the texts for half-years or quarters from the section
    // handed in, so set Semester first.
    void setMaxAbschnitt(qint32 aMaxAbschnitt);

    // Tests work the dialog through this instead of a person: while set, Ausfuehren hands
    // the dialog to it and shows nothing.
    static void setBediener(std::function<void(TfrmAbschnittDlg &)> aBediener);
    // Shows the dialog modally; the modal result.
    int Ausfuehren();

private:
    void Button1Click();

    qint32 FSemester = 0;
    qint32 FMaxAbschnitt = 0;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *lbErklaerung = nullptr;
    QSpinBox *SpinBox1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
};

// Runs the dialog; the section value to use, aSemester when nothing is to change. Only a
// confirmed section not below aSemester is taken; a lower one is refused with a message.
qint32 AbschnittErhoehen(qint32 aSemester, qint32 aMaxAbschnitt, QWidget *aOwner = nullptr);

// The command "Abschnitt/Quartzal erhöhen" on the grade book: true when the section changed,
// which is then one undo step.
bool AbschnittErhoehenAusfuehren(TNotenbuch &aBuch, QWidget *aOwner);
