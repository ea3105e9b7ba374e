#pragma once

#include "fmxFontDialog.h"

#include <QList>
#include <QMainWindow>
#include <QRect>
#include <functional>

class QFrame;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

// One printed memo line: the page it went on (from 0) and its rectangle in device units.
struct TDruckBlock {
    int Seite = 0;
    QRect Rect;
};

// The protocol window: shows what is written to ProtocolFile() and lets the user print,
// save and clear it, change its font and keep it on top. Its section "Protokoll" of the
// settings file is read on every showing and written when the window is destroyed.
class TProtWin : public QMainWindow {
    Q_OBJECT

public:
    explicit TProtWin(QWidget *aOwner = nullptr);
    ~TProtWin() override;

    QPlainTextEdit *Memo() const { return Memo1; }
    // 0 normal, 2 stay on top: the value the settings file keeps.
    int FormStyle() const { return FFormStyle; }
    bool StayOnTop() const;
    QString FontName() const { return FFontName; }
    float FontSize() const { return FFontSize; }
    TFontStyles FontStyle() const { return FFontStyle; }

    // The pages of "Druck" on a printer that is ready to print.
    QList<TDruckBlock> ProtokollDrucken(QPrinter &aPrinter);

    // Tests answer the print dialog instead of a person: the next "Druck" hands its
    // printer to aAnswer, which sets it up and returns whether the dialog was confirmed.
    static void SetNextPrintAnswer(std::function<bool(QPrinter &)> aAnswer);

    // FormShow runs before the window becomes visible, so it opens where it belongs.
    void setVisible(bool aVisible) override;

protected:
    void changeEvent(QEvent *aEvent) override;

private:
    void FormShow();
    void FormDestroy();
    void btnDruckClick();
    void btnSpeichernClick();
    void btnLoeschenClick();
    void btnFontClick();
    void btnPositionClick();

    QPushButton *Knopf(const QString &aName, const QString &aText, int aAbstand, int aBreite,
                       void (TProtWin::*aHandler)());
    void KnoepfeAnpassen();
    void SetStayOnTop(bool aOnTop);
    void MemoFontSetzen();

    QFrame *Panel1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    struct TKnopf {
        QPushButton *Button;
        int Abstand; // to the button before
        int Breite;  // at least
    };
    QList<TKnopf> FKnoepfe;

    QString FFontName;
    float FFontSize = 22;
    TFontStyles FFontStyle;
    int FFormStyle = 0;
};

// The one protocol window of the run, or none.
TProtWin *ProtWin();
// Creates the protocol window owned by aOwner and binds ProtocolFile() to its memo.
void OpenProtocol(QWidget *aOwner);
// Shows the window; throws EVeltarisError when there is none.
bool ShowProtocol();
// A line the teacher should read (a problem, a hint): written, and the window shown when
// there is one. Other lines wait in the window until it is opened from the menu.
void ProtokollHinweis(const QString &aText);
// Destroys the window, which writes its settings; later protocol text is discarded.
void CloseProtocol();
