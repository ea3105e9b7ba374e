#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;

// What the about box shows; Company and Ansprechpartner are carried but not shown.
struct TParamRec {
    QString Title;
    QString Company;
    QString CopyRight;
    QString Version;
    QString Ansprechpartner;
    QString EMail;
    QString Homepage;
    QString Stand;
    bool ZweiteSeite = false; // the contact page may be shown
};

// The about box: program information on the first page, the contact on the second,
// which a double-click on the picture opens for five seconds.
class TfrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget *aParent = nullptr);

    void SetParams(const TParamRec &aParams);

    // Tests take the place of the person: the next ShowAboutBox hands its filled form to
    // aAnswer instead of showing it modally.
    static void SetNextAnswer(std::function<void(TfrmAbout &)> aAnswer);
    static std::function<void(TfrmAbout &)> TakeNextAnswer();

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void FormCreate();
    QWidget *ErsteSeite();
    QWidget *ZweiteSeite();
    void AlsLink(QLabel *aLabel);
    void ImageControl1DblClick();
    void Timer1Timer();
    void btnZurueckClick();
    void btnSchliessenClick();
    void lbEmailClick(const QLabel *aLabel);
    void lbHomepageClick();

    QStackedWidget *TabControl1 = nullptr;
    QLabel *ImageControl1 = nullptr;
    QLabel *lbAppname = nullptr;
    QLabel *lbVersion = nullptr;
    QLabel *lbStand = nullptr;
    QLabel *lbCopyright = nullptr;
    QLabel *lbEmail = nullptr;
    QLabel *lbHomepage = nullptr;
    QLabel *lbEmail2 = nullptr;
    QTimer *Timer1 = nullptr;

    QString FCaption;
    bool FZweiteSeite = false;
};

void ShowAboutBox(const TParamRec &aParams);
