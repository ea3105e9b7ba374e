/*
 * Builds the about dialog as a stack of two pages: program data on the first page and a contact on
 * the second. Both pictures are painted in code at one shared size. SetParams fills the first
 * page's labels. Link labels and the picture install the dialog as their event filter, so clicks
 * and double-clicks come in through eventFilter. A double-click switches to page 1 and starts
 * Timer1, and either the timer or the back button returns to page 0 and restores the saved title.
 * ShowAboutBox parents the box to the main window and either runs it modally or hands it to a
 * pending test answer.
 */
#include "fmxAbout.h"

#include "fmxFontDialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString CopyrightPrefix = QStringLiteral("Copyright © ");
// The second page takes its name and address from these constants, not from TParamRec.
const QString KontaktName = QStringLiteral("Das Veltaris-Team");
const QString KontaktEMail = QStringLiteral("kontakt@veltaris.example");
const QColor LinkColor(0x87, 0xCE, 0xFA); // light sky blue
// Both pictures, their labels and the background gradient use this size.
constexpr QSize BildGroesse(175, 233);

// A function-local static holds the pending answer. It is empty by default, and TakeNextAnswer
// empties it again, so one answer serves a single ShowAboutBox.
std::function<void(TfrmAbout &)> &NextAnswer() {
    static std::function<void(TfrmAbout &)> answer;
    return answer;
}

// Fills a rounded rectangle of radius 8 with a vertical gradient over the picture's full height.
// The corners stay clear because the callers fill the pixmap with transparency first.
void Hintergrund(QPainter &aPainter) {
    QLinearGradient gradient(0, 0, 0, BildGroesse.height());
    gradient.setColorAt(0, QColor(0x4a, 0x63, 0x78));
    gradient.setColorAt(1, QColor(0x1f, 0x2d, 0x3a));
    QPainterPath rahmen;
    rahmen.addRoundedRect(QRectF(QPointF(0, 0), BildGroesse), 8, 8);
    aPainter.fillPath(rahmen, gradient);
}

// An open grade book with a few grades.
QPixmap Programmbild() {
    QPixmap bild(BildGroesse);
    bild.fill(Qt::transparent);
    QPainter painter(&bild);
    painter.setRenderHint(QPainter::Antialiasing);
    Hintergrund(painter);
    const QRectF seite(28, 34, 119, 142);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    // The shadow is drawn first and offset by 4,4, so the page painted over it leaves a dark edge
    // only on the right and at the bottom.
    painter.drawRoundedRect(seite.translated(4, 4), 4, 4);
    painter.setBrush(QColor(0xfb, 0xfa, 0xf5));
    painter.drawRoundedRect(seite, 4, 4);
    painter.setPen(QPen(QColor(0xb6, 0xc8, 0xd8), 1));
    // Ruled lines start 22 px below the page top and are 18 px apart, stopping 6 px above the
    // bottom. With the page at y 34 to 176 this draws lines at 56, 74, …, 164, seven in all.
    for (qreal y = seite.top() + 22; y < seite.bottom() - 6; y += 18)
        painter.drawLine(QPointF(seite.left() + 8, y), QPointF(seite.right() - 8, y));
    painter.setPen(QPen(QColor(0xd9, 0x6b, 0x6b), 1));
    painter.drawLine(QPointF(seite.left() + 26, seite.top() + 6),
                     QPointF(seite.left() + 26, seite.bottom() - 6));
    QFont schrift = painter.font();
    schrift.setPixelSize(13);
    schrift.setBold(true);
    painter.setFont(schrift);
    const QStringList noten{QStringLiteral("1+"), QStringLiteral("2-"), QStringLiteral("13"),
                            QStringLiteral("3"),  QStringLiteral("11"), QStringLiteral("2")};
    for (int i = 0; i < noten.size(); ++i) {
        // Even rows are drawn in red and odd rows in blue.
        painter.setPen(i % 2 ? QColor(0x2f, 0x4f, 0x6f) : QColor(0xc0, 0x39, 0x2b));
        // Each text box runs from top+4+i*18 down to top+22+i*18, which is exactly the i-th ruled
        // line. With bottom alignment the grade therefore sits on its line; for i = 0 the box
        // spans 38 to 56.
        painter.drawText(QRectF(seite.left() + 34, seite.top() + 6 + i * 18 - 2, 60, 18),
                         Qt::AlignLeft | Qt::AlignBottom, noten.at(i));
    }
    schrift.setPixelSize(20);
    painter.setFont(schrift);
    painter.setPen(Qt::white);
    // The title lies below the page, in the band from 186 to 222 inside the 233 px height.
    painter.drawText(QRectF(0, 186, BildGroesse.width(), 36), Qt::AlignCenter,
                     QStringLiteral("Veltaris"));
    return bild;
}

// Head and shoulders of the contact person.
QPixmap Kontaktbild() {
    QPixmap bild(BildGroesse);
    bild.fill(Qt::transparent);
    QPainter painter(&bild);
    painter.setRenderHint(QPainter::Antialiasing);
    Hintergrund(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xdc, 0xe6, 0xef));
    // The head is centred horizontally, since 87.5 is half of 175. The shoulders below it are a
    // closed curve from x 22 to 153 along y 215.
    painter.drawEllipse(QPointF(87.5, 88), 34, 38);
    QPainterPath schultern;
    schultern.moveTo(22, 215);
    schultern.cubicTo(22, 150, 153, 150, 153, 215);
    schultern.closeSubpath();
    painter.drawPath(schultern);
    return bild;
}

// The label has no parent when it is created; the page layout that receives it takes ownership.
QLabel *Bezeichnung(const QString &aName, const QString &aText) {
    auto *label = new QLabel(aText);
    label->setObjectName(aName);
    return label;
}

QLabel *Bild(const QString &aName, const QPixmap &aPixmap) {
    QLabel *label = Bezeichnung(aName, QString());
    // The fixed size keeps the layout from stretching or squeezing the pixmap.
    label->setFixedSize(BildGroesse);
    label->setPixmap(aPixmap);
    return label;
}

// The main window, to centre the box on; the protocol window has an owner and is skipped.
QWidget *Hauptfenster() {
    // Returns the first visible QMainWindow that has no parent. If there is none it falls back to
    // the active window, which may be null, and the dialog then has no parent.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(widget) && !widget->parentWidget() && widget->isVisible())
            return widget;
    return QApplication::activeWindow();
}

} // namespace

// Page order matters: index 0 is the program page and index 1 the contact page, as setCurrentIndex
// expects. FormCreate comes last because it stops Timer1, which must exist by then.
TfrmAbout::TfrmAbout(QWidget *aParent) : QDialog(aParent) {
    setObjectName(QStringLiteral("frmAbout"));
    TabControl1 = new QStackedWidget;
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->addWidget(ErsteSeite());
    TabControl1->addWidget(ZweiteSeite());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TabControl1);
    setFixedSize(460, 253);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Five seconds on the contact page; Timer1Timer stops the timer, so it fires only once per
    // double-click.
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &TfrmAbout::Timer1Timer);
    FormCreate();
}

QWidget *TfrmAbout::ErsteSeite() {
    auto *seite = new QWidget;
    seite->setObjectName(QStringLiteral("TabItem1"));
    // Member pointers set here are read later by SetParams and eventFilter. The filter on the
    // picture delivers its double-clicks.
    ImageControl1 = Bild(QStringLiteral("ImageControl1"), Programmbild());
    ImageControl1->installEventFilter(this);

    lbAppname = Bezeichnung(QStringLiteral("lbAppname"), QString());
    // The 24 is in program units, and MakeFont turns it into 18 points.
    lbAppname->setFont(MakeFont(lbAppname->font().family(), 24, {}));
    lbVersion = Bezeichnung(QStringLiteral("lbVersion"), QString());
    // These labels stay empty until SetParams fills them.
    lbStand = Bezeichnung(QStringLiteral("lbStand"), QString());
    lbCopyright = Bezeichnung(QStringLiteral("lbCopyright"), QString());
    lbCopyright->setWordWrap(true);
    lbEmail = Bezeichnung(QStringLiteral("lbEmail"), QString());
    lbHomepage = Bezeichnung(QStringLiteral("lbHomepage"), QString());
    for (QLabel *link : {lbEmail, lbHomepage})
        AlsLink(link);
    auto *kontakt = new QGridLayout;
    kontakt->addWidget(Bezeichnung(QStringLiteral("lbKontakt"), QStringLiteral("Kontakt:")), 0, 0);
    kontakt->addWidget(lbEmail, 0, 1);
    kontakt->addWidget(Bezeichnung(QStringLiteral("lbHomepageTitel"), QStringLiteral("Homepage:")),
                       1, 0);
    kontakt->addWidget(lbHomepage, 1, 1);
    kontakt->setColumnStretch(1, 1);

    auto *btnSchliessen = new QPushButton(QStringLiteral("Schließen"));
    btnSchliessen->setObjectName(QStringLiteral("btnSchliessen"));
    // As the default button, Close answers the Enter key.
    btnSchliessen->setDefault(true);
    connect(btnSchliessen, &QPushButton::clicked, this, &TfrmAbout::btnSchliessenClick);

    auto *rechts = new QVBoxLayout;
    rechts->addWidget(lbAppname);
    rechts->addWidget(lbVersion);
    rechts->addWidget(lbStand);
    rechts->addWidget(lbCopyright);
    rechts->addSpacing(6);
    rechts->addLayout(kontakt);
    rechts->addStretch();
    rechts->addWidget(btnSchliessen, 0, Qt::AlignRight);
    auto *layout = new QHBoxLayout(seite);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(12);
    layout->addWidget(ImageControl1, 0, Qt::AlignTop);
    layout->addLayout(rechts, 1);
    return seite;
}

QWidget *TfrmAbout::ZweiteSeite() {
    auto *seite = new QWidget;
    seite->setObjectName(QStringLiteral("TabItem2"));
    // The second picture gets no event filter, so double-clicking it does nothing.
    lbEmail2 = Bezeichnung(QStringLiteral("lbEmail2"), KontaktEMail);
    AlsLink(lbEmail2);
    auto *btnZurueck = new QPushButton(QStringLiteral("Zurück"));
    btnZurueck->setObjectName(QStringLiteral("btnZurueck"));
    connect(btnZurueck, &QPushButton::clicked, this, &TfrmAbout::btnZurueckClick);

    auto *rechts = new QVBoxLayout;
    rechts->addWidget(
        Bezeichnung(QStringLiteral("lbProgrammierung"), QStringLiteral("Programmierung:")));
    rechts->addWidget(Bezeichnung(QStringLiteral("lbAnsprechpartner"), KontaktName));
    rechts->addWidget(lbEmail2);
    rechts->addStretch();
    rechts->addWidget(btnZurueck, 0, Qt::AlignRight);
    auto *layout = new QHBoxLayout(seite);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(12);
    layout->addWidget(Bild(QStringLiteral("ImageControl2"), Kontaktbild()), 0, Qt::AlignTop);
    layout->addLayout(rechts, 1);
    return seite;
}

// Light sky blue with a hand cursor; underlined, so the pale colour still reads as a link.
void TfrmAbout::AlsLink(QLabel *aLabel) {
    aLabel->setStyleSheet(
        QStringLiteral("color: %1; text-decoration: underline;").arg(LinkColor.name()));
    aLabel->setCursor(Qt::PointingHandCursor);
    // The filter is what makes a click on the label reach lbEmailClick or lbHomepageClick.
    aLabel->installEventFilter(this);
}

void TfrmAbout::FormCreate() {
    Timer1->stop();
    setWindowTitle(QStringLiteral("Information über ") + QApplication::applicationDisplayName());
    // FCaption holds the title that leaving the contact page restores.
    FCaption = windowTitle();
    TabControl1->setCurrentIndex(0);
}

// Call this before the dialog is shown. An empty EMail or Homepage leaves its label inert, and
// ZweiteSeite alone decides whether the double-click works.
void TfrmAbout::SetParams(const TParamRec &aParams) {
    lbAppname->setText(aParams.Title);
    lbCopyright->setText(CopyrightPrefix + aParams.CopyRight);
    lbVersion->setText(QStringLiteral("Version: ") + aParams.Version);
    lbEmail->setText(aParams.EMail);
    lbHomepage->setText(aParams.Homepage);
    FZweiteSeite = aParams.ZweiteSeite;
    lbStand->setText(QStringLiteral("Stand: ") + aParams.Stand);
}

bool TfrmAbout::eventFilter(QObject *aWatched, QEvent *aEvent) {
    // Only a double-click on the first picture opens the contact page. Returning true consumes
    // each handled event, and everything else goes to the base filter.
    if (aEvent->type() == QEvent::MouseButtonDblClick && aWatched == ImageControl1) {
        ImageControl1DblClick();
        return true;
    }
    if (aEvent->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(aEvent)->button() == Qt::LeftButton) {
        if (aWatched == lbEmail || aWatched == lbEmail2) {
            lbEmailClick(static_cast<QLabel *>(aWatched));
            return true;
        }
        if (aWatched == lbHomepage) {
            lbHomepageClick();
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

void TfrmAbout::ImageControl1DblClick() {
    if (!FZweiteSeite)
        return;
    // The title is saved before it is replaced, so the timer or the back button can restore it.
    // Calling start on a running timer restarts the five seconds.
    FCaption = windowTitle();
    setWindowTitle(QStringLiteral("Ihr Ansprechpartner:"));
    TabControl1->setCurrentIndex(1);
    Timer1->start();
}

void TfrmAbout::Timer1Timer() {
    TabControl1->setCurrentIndex(0);
    setWindowTitle(FCaption);
    Timer1->stop();
}

void TfrmAbout::btnZurueckClick() {
    setWindowTitle(FCaption);
    // Leaving the page early stops the timer, so it cannot switch pages a second time later.
    Timer1->stop();
    TabControl1->setCurrentIndex(0);
}

void TfrmAbout::btnSchliessenClick() {
    // The timer is stopped before the dialog closes, so it does not fire after the box is gone.
    Timer1->stop();
    accept();
}

void TfrmAbout::lbEmailClick(const QLabel *aLabel) {
    // Serves both address labels and reads the text of the label that was clicked. The text is put
    // after "mailto:" with a fixed subject query added.
    if (!aLabel->text().isEmpty())
        QDesktopServices::openUrl(
            QUrl(QStringLiteral("mailto:") + aLabel->text() + QStringLiteral("?subject=Veltaris")));
}

void TfrmAbout::lbHomepageClick() {
    const QString text = lbHomepage->text();
    if (text.isEmpty())
        return;
    // The homepage may be given with or without its scheme.
    QDesktopServices::openUrl(
        QUrl(text.contains(QStringLiteral("://")) ? text : QStringLiteral("https://") + text));
}

void TfrmAbout::SetNextAnswer(std::function<void(TfrmAbout &)> aAnswer) {
    NextAnswer() = std::move(aAnswer);
}

std::function<void(TfrmAbout &)> TfrmAbout::TakeNextAnswer() {
    // std::exchange returns the pending answer and leaves null behind, so a later call gets
    // nothing.
    return std::exchange(NextAnswer(), nullptr);
}

void ShowAboutBox(const TParamRec &aParams) {
    // The dialog lives on the stack, and it is destroyed on return whether it was executed or
    // handed to a test answer. With an answer, exec is never called.
    TfrmAbout form(Hauptfenster());
    form.SetParams(aParams);
    if (const std::function<void(TfrmAbout &)> answer = TfrmAbout::TakeNextAnswer())
        answer(form);
    else
        form.exec();
}
