/*
 * Shows the protocol text in a window with a button panel above a memo, and lets the user print,
 * save and clear that text, change its font and keep the window on top. The run has at most one
 * window, held in a guarded pointer. OpenProtocol creates the window and binds the protocol device
 * to its memo. CloseProtocol unbinds the memo before it deletes the window. Each time the window
 * is shown, setVisible calls FormShow, which reads the "Protokoll" section of the settings, and
 * the destructor writes that section back through FormDestroy.
 */
#include "fmxProtokoll.h"

#include "InifilesEx.h"
#include "uBefehl.h"
#include "uDateien.h"
#include "uDlgHelper.h"
#include "uEinstellungen.h"
#include "uErrors.h"
#include "uLogfile.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QFrame>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The settings section that FormShow reads and FormDestroy writes.
const QString Abschnitt = QStringLiteral("Protokoll");
// The stored FormStyle values: FormShow keeps the window on top for 2 only, and any other value
// means normal.
constexpr int FormStyleNormal = 0;
constexpr int FormStyleStayOnTop = 2;
// Margins of the printout in device units, as the page algorithm fixes them.
constexpr int DruckRand = 200;

// QPointer turns to null when the window is deleted, even by its owner, so ProtWin() never returns
// a dangling window.
QPointer<TProtWin> &Fenster() {
    static QPointer<TProtWin> window;
    return window;
}

// A test hook that answers one print only: btnDruckClick takes it out with std::exchange.
std::function<bool(QPrinter &)> &NextPrintAnswer() {
    static std::function<bool(QPrinter &)> answer;
    return answer;
}

// FormShow and FormDestroy both walk this table, so every style flag is read and written under the
// same key.
const struct {
    TFontStyle Style;
    const char16_t *Key;
} StilSchluessel[] = {{TFontStyle::Bold, u"FontBold"},
                      {TFontStyle::Italic, u"FontItalic"},
                      {TFontStyle::Underline, u"FontUnderline"},
                      {TFontStyle::StrikeOut, u"FontStrikeOut"}};

} // namespace

TProtWin::TProtWin(QWidget *aOwner) : QMainWindow(aOwner, Qt::Window) {
    setObjectName(QStringLiteral("ProtWin"));
    setWindowTitle(QStringLiteral("Protokoll"));
    resize(815, 480);

    Panel1 = new QFrame;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The buttons keep their places; a narrow window cuts them off instead of growing.
    Panel1->setFixedHeight(49);
    // The buttons run left to right in the order of these calls, and each gap is counted from the
    // right edge of the button before.
    Knopf(QStringLiteral("btnDruck"), QStringLiteral("Druck"), 8, 80, &TProtWin::btnDruckClick);
    Knopf(QStringLiteral("btnSpeichern"), QStringLiteral("Protokoll speichern"), 16, 145,
          &TProtWin::btnSpeichernClick);
    Knopf(QStringLiteral("btnLoeschen"), QStringLiteral("Protokoll löschen"), 8, 136,
          &TProtWin::btnLoeschenClick);
    Knopf(QStringLiteral("btnFont"), QStringLiteral("Zeichensatz ändern"), 8, 145,
          &TProtWin::btnFontClick);
    Knopf(QStringLiteral("btnPosition"), QStringLiteral("Immer im Vordergrund"), 8, 177,
          &TProtWin::btnPositionClick);

    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A log is not undone line by line; the history would only grow.
    Memo1->setUndoRedoEnabled(false);
    // White text needs its own background, whatever the window style gives the others.
    Memo1->setStyleSheet(
        QStringLiteral("QPlainTextEdit#Memo1 { color: #ffffff; background-color: #2f3b45; "
                       "selection-background-color: #5b7083; selection-color: #ffffff; }"));
    // Until FormShow reads the settings, the memo uses the application's font family at the
    // default size of 22.
    FFontName = QApplication::font().family();
    MemoFontSetzen();

    auto *inhalt = new QWidget;
    auto *layout = new QVBoxLayout(inhalt);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Memo1, 1);
    setCentralWidget(inhalt);
}

// The memo is unbound only while the device still writes to it, so a binding to another memo stays
// in place.
TProtWin::~TProtWin() {
    if (ProtocolMemo() == Memo1)
        SetProtocolMemo(nullptr);
    try {
        FormDestroy();
    } catch (const std::exception &e) {
        // a destructor must not throw; the settings of this run are lost
        qWarning("Protokollfenster: %s", e.what());
    }
}

// The button is a child of Panel1 and is placed by KnoepfeAnpassen rather than by a layout, so the
// whole row is laid out again after every new button.
QPushButton *TProtWin::Knopf(const QString &aName, const QString &aText, int aAbstand, int aBreite,
                             void (TProtWin::*aHandler)()) {
    auto *button = new QPushButton(aText, Panel1);
    button->setObjectName(aName);
    button->setAutoDefault(false);
    BefehlVerbinden(button, this, aHandler);
    FKnoepfe.append({button, aAbstand, aBreite});
    KnoepfeAnpassen();
    return button;
}

// FormShow runs only when the window goes from hidden to shown, so each showing takes font, style
// and position from the settings again.
void TProtWin::setVisible(bool aVisible) {
    if (aVisible && !isVisible()) {
        FormShow();
        KnoepfeAnpassen();
    }
    QMainWindow::setVisible(aVisible);
}

void TProtWin::changeEvent(QEvent *aEvent) {
    QMainWindow::changeEvent(aEvent);
    // after the change has reached the buttons too
    if (aEvent->type() == QEvent::StyleChange || aEvent->type() == QEvent::FontChange)
        QTimer::singleShot(0, this, &TProtWin::KnoepfeAnpassen);
}

// The buttons sit at 8,8 (80 by 22), 104,8 (145), 257,8 (136), 401,8 (145) and 554,8 (177);
// a window style whose buttons need more room for their text widens and heightens them, and
// the ones to the right move along.
void TProtWin::KnoepfeAnpassen() {
    // Example with the panel 49 high and a button hint of 30 by 70: the height is 30, the top is
    // min(8, 9) = 8, and the width is the larger of the minimum and 70.
    int links = 0;
    for (const TKnopf &knopf : std::as_const(FKnoepfe)) {
        const QSize hint = knopf.Button->sizeHint();
        const int hoehe = qBound(22, hint.height(), Panel1->height());
        const int breite = qMax(knopf.Breite, hint.width());
        links += knopf.Abstand;
        // The top stays at 8 until a button is taller than 33 (49 − 2·8); a taller button is
        // centred.
        knopf.Button->setGeometry(links, qMin(8, (Panel1->height() - hoehe) / 2), breite, hoehe);
        links += breite;
    }
    // The window never gets so narrow that a button is cut off.
    Panel1->setMinimumWidth(links + 8);
}

// The answer comes from the window flags, not from FFormStyle.
bool TProtWin::StayOnTop() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TProtWin::SetStayOnTop(bool aOnTop) {
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, aOnTop);
    if (flags == windowFlags())
        return;
    if (QWindow *handle = windowHandle()) {
        // changes the existing window in place, without hiding it (and without FormShow)
        overrideWindowFlags(flags);
        handle->setFlags(flags);
    } else {
        // Before a native window exists nothing is shown, so the plain setter only records the
        // flags.
        setWindowFlags(flags);
    }
}

void TProtWin::MemoFontSetzen() {
    Memo1->setFont(MakeFont(FFontName, FFontSize, FFontStyle));
    Memo1->viewport()->update();
}

// Without a settings object the window keeps the values from the constructor.
void TProtWin::FormShow() {
    TIniFileEx *ini = Settings();
    if (!ini)
        return;
    ini->LoadPos(this, Abschnitt, 600, 400);
    FFormStyle = ini->ReadInteger(Abschnitt, QStringLiteral("FormStyle"), FormStyleNormal);
    // Only a stored 2 sets the window on top; every other value clears it.
    SetStayOnTop(FFormStyle == FormStyleStayOnTop);
    // Tahoma and the application's point size are used only when the keys are missing.
    FFontName = ini->ReadString(Abschnitt, QStringLiteral("FontName"), QStringLiteral("Tahoma"));
    FFontSize = static_cast<float>(ini->ReadFloat(Abschnitt, QStringLiteral("FontSize"),
                                                     QApplication::font().pointSizeF()));
    // a style read as false removes nothing that was added during the run
    for (const auto &stil : StilSchluessel)
        if (ini->ReadBool(Abschnitt, QString::fromUtf16(stil.Key), false))
            FFontStyle |= stil.Style;
    MemoFontSetzen();
}

// Writes the same keys FormShow reads; FFormStyle carries the last state btnPositionClick set.
void TProtWin::FormDestroy() {
    TIniFileEx *ini = Settings();
    if (!ini)
        return;
    ini->SavePos(this, Abschnitt);
    ini->WriteInteger(Abschnitt, QStringLiteral("FormStyle"), FFormStyle);
    ini->WriteString(Abschnitt, QStringLiteral("FontName"), FFontName);
    // through its shortest decimal form, so 13.3 is written as 13,3 and not 13,3000001907349
    ini->WriteFloat(Abschnitt, QStringLiteral("FontSize"),
                    QString::number(FFontSize, 'g', 7).toDouble());
    for (const auto &stil : StilSchluessel)
        ini->WriteBool(Abschnitt, QString::fromUtf16(stil.Key), FFontStyle.testFlag(stil.Style));
}

void TProtWin::btnDruckClick() {
    QPrinter printer(QPrinter::HighResolution);
    bool confirmed = false;
    // A hook set by a test replaces the dialog for this one print.
    if (const std::function<bool(QPrinter &)> answer = std::exchange(NextPrintAnswer(), nullptr)) {
        confirmed = answer(printer);
    } else {
        QPrintDialog dialog(&printer, this);
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    if (confirmed)
        ProtokollDrucken(printer);
}

// Example: with the printer at 600 dpi the scale is 600 / 96 = 6.25, so a font size of 16 becomes
// 100 device pixels.
QList<TDruckBlock> TProtWin::ProtokollDrucken(QPrinter &aPrinter) {
    aPrinter.setResolution(600);
    const double scale = aPrinter.logicalDpiY() / 96.0;
    QPainter painter;
    if (!painter.begin(&aPrinter))
        throw EVeltarisError(QStringLiteral("Der Druck konnte nicht begonnen werden."));
    QFont font = Memo1->font();
    // qMax keeps a very small size from rounding to 0 pixels.
    font.setPixelSize(qMax(1, qRound(FontSizeOf(font) * scale)));
    painter.setFont(font);
    // The pen is opaque black whatever colour the memo's text has on screen.
    painter.setPen(QColor::fromRgba(0xFF000000));
    painter.setOpacity(1.0);
    const QFontMetricsF metrics(font, &aPrinter);
    // The line height is taken from "Ij", which covers both ascender and descender.
    const int zeilenHoehe = static_cast<int>(
        painter.boundingRect(QRectF(), Qt::TextSingleLine, QStringLiteral("Ij")).height());
    const int breite = aPrinter.width() - 2 * DruckRand;
    const int unten = aPrinter.height() - 2 * DruckRand;

    QList<TDruckBlock> bloecke;
    int seite = 0;
    int oben = DruckRand;
    for (const QString &zeile : MemoLines(*Memo1)) {
        // Each block is as many lines high as the text's width needs plus one. Example: an advance
        // of 9000 in a width of 4000 gives (2 + 1) · zeilenHoehe.
        const int hoehe =
            (static_cast<int>(metrics.horizontalAdvance(zeile) / breite) + 1) * zeilenHoehe;
        const QRect rect(DruckRand, oben, breite, hoehe);
        painter.drawText(rect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, zeile);
        bloecke.append({seite, rect});
        oben += hoehe;
        // The test comes after drawing, so a block that starts on a page is drawn there whole, and
        // the next block starts at the top of a new page.
        if (oben > unten) {
            aPrinter.newPage();
            ++seite;
            oben = DruckRand;
        }
    }
    painter.end();
    return bloecke;
}

void TProtWin::SetNextPrintAnswer(std::function<bool(QPrinter &)> aAnswer) {
    NextPrintAnswer() = std::move(aAnswer);
}

// The dialog starts in the documents folder with Protokoll.txt and may change dateiname, which it
// takes by reference; cancelling writes nothing.
void TProtWin::btnSpeichernClick() {
    QString dateiname = QStringLiteral("Protokoll.txt");
    if (!ExecuteSaveDialog(QString(), QString(),
                           QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), {},
                           dateiname))
        return;
    QByteArray inhalt;
    for (const QString &zeile : MemoLines(*Memo1))
        inhalt += zeile.toUtf8() + "\r\n";
    WriteFileAtomically(dateiname, inhalt, {}, ZugriffWiePersonendaten());
}

void TProtWin::btnLoeschenClick() {
    // Clearing also drops the marker for one empty line, so MemoLines then yields no lines.
    Memo1->clear();
}

void TProtWin::btnFontClick() {
    // The dialog edits the three fields in place, and the memo takes the new font only after OK.
    if (ExecuteFontDialog(FFontName, FFontSize, FFontStyle))
        MemoFontSetzen();
}

void TProtWin::btnPositionClick() {
    const bool onTop = !StayOnTop();
    SetStayOnTop(onTop);
    // FFormStyle is kept in step here so that FormDestroy saves the choice.
    FFormStyle = onTop ? FormStyleStayOnTop : FormStyleNormal;
}

TProtWin *ProtWin() {
    return Fenster();
}

// An existing window is closed first, which writes its settings. The new window is not shown yet.
// Resetting the device drops bytes still waiting and clears the stream's error state.
void OpenProtocol(QWidget *aOwner) {
    if (Fenster())
        CloseProtocol();
    Fenster() = new TProtWin(aOwner);
    SetProtocolMemo(Fenster()->Memo());
    AssignMemoDevice();
}

void ProtokollHinweis(const QString &aText) {
    // The line is written even when there is no window, and it is shown only when one exists,
    // since ShowProtocol would throw.
    ProtokollZeile(aText);
    if (ProtWin())
        ShowProtocol();
}

bool ShowProtocol() {
    TProtWin *window = Fenster();
    if (!window)
        throw EVeltarisError(QStringLiteral("Das Protokollfenster existiert nicht!"));
    window->show();
    window->raise();
    return true;
}

void CloseProtocol() {
    // The pointer is cleared and the memo unbound before delete, and the destructor then writes
    // the settings; with no window only the unbinding happens.
    TProtWin *window = std::exchange(Fenster(), nullptr);
    SetProtocolMemo(nullptr);
    delete window;
}
