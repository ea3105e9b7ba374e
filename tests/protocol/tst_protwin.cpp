/*
 * Checks the protocol window: its lifecycle, its buttons, saving, clearing, the stay-on-top
 * toggle, the font choice, the stored settings and the printed page layout. Before each test the
 * dialog seam is activated, so file dialogs take names queued with QueueFileName and messages can
 * be read back with TakeMessages. A temporary folder holds an ini file registered through
 * SetSettings, and an owner widget serves as the window's parent. Cleanup closes the window first,
 * while the settings still point at that ini file, since closing stores the window's settings.
 * Stored values are read back through a new TIniFileEx on the same file, which shows what reached
 * the disk.
 */
#include "InifilesEx.h"
#include "fmxFontDialog.h"
#include "fmxProtokoll.h"
#include "uDlgHelper.h"
#include "uEinstellungen.h"
#include "uErrors.h"
#include "uLogfile.h"
#include "uSchreibfehler.h"
#include "uTestUmgebung.h"

#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QApplication>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Ini section holding the window's position, size, style and font.
const QString Abschnitt = u"Protokoll"_s;

// Splits on every '\n', so an empty memo gives {""} and a trailing line end gives a trailing empty
// entry; tests use MemoLines where an empty memo must give no lines.
QStringList Zeilen(const QPlainTextEdit *aMemo) {
    return aMemo->toPlainText().split(u'\n');
}

// A missing or unreadable file gives the marker "<fehlt>" instead of empty bytes, so a save that
// created nothing cannot pass the "empty memo" row.
QByteArray Inhalt(const QString &aPfad) {
    QFile file(aPfad);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
}

// Counts page objects in the PDF; the lookahead keeps "/Type /Pages", the page tree node, from
// counting. Latin-1 maps each byte to one character, so binary parts do not break the search.
int PdfSeiten(const QString &aPfad) {
    static const QRegularExpression seite(u"/Type\\s*/Page(?!s)"_s);
    return int(QString::fromLatin1(Inhalt(aPfad)).count(seite));
}

// Finds a window button by object name and clicks it; a missing button fails the check with its
// name in the message.
void Klicken(const char16_t *aName) {
    auto *button = ProtWin()->findChild<QPushButton *>(QString::fromUtf16(aName));
    QVERIFY2(button, qPrintable(QString::fromUtf16(aName)));
    button->click();
}

} // namespace

class TstProtWin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void init() {
        TDialogSeam::Activate();
        FDir = std::make_unique<QTemporaryDir>();
        FIni = std::make_unique<TIniFileEx>(FDir->filePath(u"Veltaris.ini"_s));
        SetSettings(FIni.get());
        FOwner = std::make_unique<QWidget>();
    }
    void cleanup() {
        CloseProtocol();
        SetSettings(nullptr);
        FOwner.reset();
        FIni.reset();
        FDir.reset();
        TDialogSeam::Deactivate();
    }

    void openShowClose() {
        // ShowProtocol must throw while no window exists; the try repeats the call to check the
        // message text.
        QVERIFY_THROWS_EXCEPTION(EVeltarisError, ShowProtocol());
        try {
            ShowProtocol();
        } catch (const EVeltarisError &e) {
            QCOMPARE(e.Message(), u"Das Protokollfenster existiert nicht!"_s);
        }
        OpenProtocol(FOwner.get());
        QVERIFY(ProtWin());
        QCOMPARE(ProtWin()->parent(), FOwner.get());
        QCOMPARE(ProtWin()->windowTitle(), u"Protokoll"_s);
        // Once a window exists, ShowProtocol returns true and makes the window visible.
        QVERIFY(ShowProtocol());
        QVERIFY(ProtWin()->isVisible());
        ProtokollZeile(u"Start: heute"_s);
        QCOMPARE(Zeilen(ProtWin()->Memo()), (QStringList{u"Start: heute"_s, u""_s}));

        // closing by the title bar only hides; the text keeps arriving
        ProtWin()->close();
        QVERIFY(!ProtWin()->isVisible());
        ProtokollZeile(u"im Verborgenen"_s);
        QVERIFY(ShowProtocol());
        // The line written while the window was hidden sits at index 1, behind "Start: heute".
        QCOMPARE(Zeilen(ProtWin()->Memo()).at(1), u"im Verborgenen"_s);

        // CloseProtocol destroys the window, so ProtWin() becomes null.
        CloseProtocol();
        QVERIFY(!ProtWin());
        ProtokollZeile(u"danach"_s); // discarded, and nothing breaks
        QVERIFY_THROWS_EXCEPTION(EVeltarisError, ShowProtocol());
    }

    void components_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("btnDruck") << u"btnDruck"_s << u"Druck"_s;
        QTest::newRow("btnSpeichern") << u"btnSpeichern"_s << u"Protokoll speichern"_s;
        QTest::newRow("btnLoeschen") << u"btnLoeschen"_s << u"Protokoll löschen"_s;
        QTest::newRow("btnFont") << u"btnFont"_s << u"Zeichensatz ändern"_s;
        QTest::newRow("btnPosition") << u"btnPosition"_s << u"Immer im Vordergrund"_s;
    }
    // Each row also checks that the button lies on Panel1 and that the memo found as Memo1 is the
    // one Memo() returns, editable and wrapped at the widget width.
    void components() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        OpenProtocol(FOwner.get());
        auto *button = ProtWin()->findChild<QPushButton *>(name);
        QVERIFY(button);
        QCOMPARE(button->text(), text);
        QCOMPARE(button->parentWidget()->objectName(), u"Panel1"_s);
        auto *memo = ProtWin()->findChild<QPlainTextEdit *>(u"Memo1"_s);
        QCOMPARE(memo, ProtWin()->Memo());
        QVERIFY(!memo->isReadOnly());
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }

    void saveWritesOneLinePerMemoLine_data() {
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QByteArray>("datei");
        // Each memo line is written as UTF-8 followed by CR LF, including the empty line that the
        // last ProtokollZeile leaves: three calls give four memo lines and four CR LFs, with ü and
        // ß in their two-byte forms.
        QTest::newRow("lines and the trailing empty one")
            << QStringList{u"Geladen: Kurs.velt"_s, u""_s, u"Schüler: Weiß"_s}
            << QByteArray("Geladen: Kurs.velt\r\n\r\nSch\xc3\xbcler: Wei\xc3\x9f\r\n\r\n");
        // ProtokollZeile with empty text on an empty memo leaves one empty line, which is saved as
        // a single CR LF.
        QTest::newRow("one empty line") << QStringList{QString()} << QByteArray("\r\n");
        // A memo with no lines saves an empty file.
        QTest::newRow("empty memo") << QStringList{} << QByteArray();
    }
    void saveWritesOneLinePerMemoLine() {
        QFETCH(QStringList, zeilen);
        QFETCH(QByteArray, datei);
        OpenProtocol(FOwner.get());
        for (const QString &zeile : zeilen)
            ProtokollZeile(zeile);
        const QString pfad = FDir->filePath(u"Protokoll.txt"_s);
        // The queued name answers the save dialog that the button opens.
        TDialogSeam::QueueFileName(pfad);
        Klicken(u"btnSpeichern");
        QCOMPARE(Inhalt(pfad), datei);
    }

    void saveCancelAndFailure() {
        OpenProtocol(FOwner.get());
        ProtokollZeile(u"eins"_s);
        TDialogSeam::QueueFileName(QString()); // cancel
        Klicken(u"btnSpeichern");
        // A cancelled dialog creates no file.
        QVERIFY(!QFile::exists(FDir->filePath(u"Protokoll.txt"_s)));

        // Drops earlier messages, so the count below covers only this save.
        TDialogSeam::TakeMessages();
        // The folder "fehlt" does not exist, so the save must fail with one message, and the memo
        // must keep its text.
        TDialogSeam::QueueFileName(FDir->filePath(u"fehlt/Protokoll.txt"_s));
        Klicken(u"btnSpeichern");
        const QStringList meldungen = TDialogSeam::TakeMessages();
        QCOMPARE(meldungen.size(), 1);
        QVERIFY2(meldungen.first().contains(u"nicht vorhanden"_s), qPrintable(meldungen.first()));
        QCOMPARE(Zeilen(ProtWin()->Memo()), (QStringList{u"eins"_s, u""_s}));
    }

    // The earlier protocol file stays; the message is German and the window goes on.
    void failedSaveKeepsThePreviousFile_data() { SchreibfehlerZeilen(); }
    void failedSaveKeepsThePreviousFile() {
        const QByteArray vorher = "Geladen: Kurs.velt\r\n";
        // The save target comes from ordner; afterwards its content must still equal vorher,
        // Reste() must be empty and the message must contain Grund().
        FEHLERORDNER(ordner, u"Protokoll.txt"_s, vorher);
        OpenProtocol(FOwner.get());
        ProtokollZeile(u"neu"_s);
        TDialogSeam::TakeMessages();
        TDialogSeam::QueueFileName(ordner.Pfad());
        Klicken(u"btnSpeichern");
        const QStringList meldungen = TDialogSeam::TakeMessages();
        QCOMPARE(meldungen.size(), 1);
        QVERIFY2(meldungen.first().contains(u"unverändert"_s), qPrintable(meldungen.first()));
        QVERIFY2(meldungen.first().contains(ordner.Grund()), qPrintable(meldungen.first()));
        QCOMPARE(ordner.Inhalt(), vorher);
        QCOMPARE(ordner.Reste(), QStringList());
        QCOMPARE(Zeilen(ProtWin()->Memo()), (QStringList{u"neu"_s, u""_s}));
        ProtokollZeile(u"weiter"_s);
        QCOMPARE(Zeilen(ProtWin()->Memo()).at(1), u"weiter"_s);
    }

    void clearStartsAFreshFirstLine() {
        OpenProtocol(FOwner.get());
        ProtokollZeile(u"alt"_s);
        ProtokollZeile(u"älter"_s);
        Klicken(u"btnLoeschen");
        QCOMPARE(MemoLines(*ProtWin()->Memo()), QStringList());
        ProtokollZeile(u"neu"_s);
        QCOMPARE(Zeilen(ProtWin()->Memo()), (QStringList{u"neu"_s, u""_s}));

        // a memo cleared after a lone line end has no lines again
        Klicken(u"btnLoeschen");
        // std::endl on a cleared memo leaves one empty line; clearing again brings back no lines.
        ProtocolFile() << std::endl;
        QCOMPARE(MemoLines(*ProtWin()->Memo()), QStringList{QString()});
        Klicken(u"btnLoeschen");
        QCOMPARE(MemoLines(*ProtWin()->Memo()), QStringList());
    }

    // A FormStyle of 2 shows the window on top, while 0 and 1 do not; a click turns 0 or 1 into 2
    // and 2 into 0.
    void stayOnTopTogglesAndIsStored_data() {
        QTest::addColumn<int>("gespeichert");
        QTest::addColumn<bool>("obenBeimZeigen");
        QTest::addColumn<int>("nachKlick");
        QTest::newRow("normal becomes on top") << 0 << false << 2;
        QTest::newRow("on top becomes normal") << 2 << true << 0;
        QTest::newRow("popup counts as normal") << 1 << false << 2;
    }
    void stayOnTopTogglesAndIsStored() {
        QFETCH(int, gespeichert);
        QFETCH(bool, obenBeimZeigen);
        QFETCH(int, nachKlick);
        FIni->WriteInteger(Abschnitt, u"FormStyle"_s, gespeichert);
        OpenProtocol(FOwner.get());
        ShowProtocol();
        QCOMPARE(ProtWin()->StayOnTop(), obenBeimZeigen);
        // The stored value is kept as read, so 1 stays 1 until the click.
        QCOMPARE(ProtWin()->FormStyle(), gespeichert);
        const QString text = ProtWin()->findChild<QPushButton *>(u"btnPosition"_s)->text();
        Klicken(u"btnPosition");
        QCOMPARE(ProtWin()->StayOnTop(), nachKlick == 2);
        QCOMPARE(ProtWin()->FormStyle(), nachKlick);
        QVERIFY(ProtWin()->isVisible());
        // The button text stays the same after the toggle.
        QCOMPARE(ProtWin()->findChild<QPushButton *>(u"btnPosition"_s)->text(), text);
        CloseProtocol();
        // A new TIniFileEx reads the file from disk, so the value must have been written by
        // closing.
        QCOMPARE(TIniFileEx(FIni->FileName()).ReadInteger(Abschnitt, u"FormStyle"_s, -1),
                 nachKlick);
    }

    void fontChangeIsShownAndStored() {
        OpenProtocol(FOwner.get());
        ShowProtocol();
        // Scripted answer for the next font dialog: it sets the family, picks 36 from the size
        // list, clicks BtnB and BtnS, and accepts by returning true.
        TMyFontDialog::SetNextAnswer([](TMyFontDialog &aDialog) {
            aDialog.setFamily(u"DejaVu Serif"_s);
            auto *sizes = aDialog.findChild<QListWidget *>(u"ListBoxSize"_s);
            sizes->setCurrentItem(sizes->findItems(u"36"_s, Qt::MatchExactly).first());
            aDialog.findChild<QToolButton *>(u"BtnB"_s)->click();
            aDialog.findChild<QToolButton *>(u"BtnS"_s)->click();
            return true;
        });
        Klicken(u"btnFont");
        const QFont font = ProtWin()->Memo()->font();
        QCOMPARE(font.family(), u"DejaVu Serif"_s);
        QCOMPARE(FontSizeOf(font), 36.0);
        QCOMPARE(FontStyleOf(font), TFontStyle::Bold | TFontStyle::StrikeOut);

        CloseProtocol();
        TIniFileEx ini(FIni->FileName());
        // The size is stored as the string "36" and each style flag as "1" or "0".
        QCOMPARE(ini.ReadString(Abschnitt, u"FontName"_s, QString()), u"DejaVu Serif"_s);
        QCOMPARE(ini.ReadString(Abschnitt, u"FontSize"_s, QString()), u"36"_s);
        QCOMPARE(ini.ReadString(Abschnitt, u"FontBold"_s, QString()), u"1"_s);
        QCOMPARE(ini.ReadString(Abschnitt, u"FontItalic"_s, QString()), u"0"_s);
        QCOMPARE(ini.ReadString(Abschnitt, u"FontUnderline"_s, QString()), u"0"_s);
        QCOMPARE(ini.ReadString(Abschnitt, u"FontStrikeOut"_s, QString()), u"1"_s);
    }

    void fontCancelChangesNothing() {
        OpenProtocol(FOwner.get());
        ShowProtocol();
        const QFont vorher = ProtWin()->Memo()->font();
        // Returning false cancels, so the family and italic set in the dialog must reach neither
        // the memo nor the window's FontName and FontStyle.
        TMyFontDialog::SetNextAnswer([](TMyFontDialog &aDialog) {
            aDialog.setFamily(u"DejaVu Serif"_s);
            aDialog.findChild<QToolButton *>(u"BtnI"_s)->click();
            return false;
        });
        Klicken(u"btnFont");
        QCOMPARE(ProtWin()->Memo()->font(), vorher);
        QCOMPARE(ProtWin()->FontName(), u"Tahoma"_s);
        QCOMPARE(ProtWin()->FontStyle(), TFontStyles());
    }

    // A plain line waits for the teacher to open the window; a hint opens it.
    void hintsOpenTheWindow() {
        OpenProtocol(FOwner.get());
        ProtokollZeile(u"Geladen: Kurs.velt"_s);
        QVERIFY(!ProtWin()->isVisible());
        ProtokollHinweis(u"Die Datei enthält 1 Wert außerhalb des gültigen Bereichs."_s);
        QVERIFY(ProtWin()->isVisible());
        QVERIFY(ProtWin()->Memo()->toPlainText().contains(u"außerhalb"_s));
    }

    void defaultsWithoutStoredValues() {
        OpenProtocol(FOwner.get());
        ShowProtocol();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // 600 wide unless the buttons need more; none is ever cut off.
        QCOMPARE(ProtWin()->size(), QSize(qMax(600, ProtWin()->minimumSizeHint().width()), 400));
        // Centering uses 600 × 400 even when the width grew; an available area of 1920 × 1040
        // gives (660, 320).
        QCOMPARE(ProtWin()->geometry().topLeft(),
                 QPoint((screen.width() - 600) / 2, (screen.height() - 400) / 2));
        QCOMPARE(ProtWin()->FontName(), u"Tahoma"_s);
        // The program's own text size, not a giant one.
        const qreal programm = QApplication::font().pointSizeF();
        QCOMPARE(ProtWin()->FontSize(), float(programm));
        QCOMPARE(ProtWin()->Memo()->font().family(), u"Tahoma"_s);
        QCOMPARE(FontSizeOf(ProtWin()->Memo()->font()), programm);
        QVERIFY(!ProtWin()->StayOnTop());
    }

    void settingsRoundTrip() {
        FIni->WriteInteger(Abschnitt, u"X"_s, 40);
        FIni->WriteInteger(Abschnitt, u"Y"_s, 30);
        FIni->WriteInteger(Abschnitt, u"W"_s, 800);
        FIni->WriteInteger(Abschnitt, u"H"_s, 350);
        FIni->WriteString(Abschnitt, u"FontName"_s, u"DejaVu Sans Mono"_s);
        // "10,5" uses a decimal comma; it is read as 10.5 and written back unchanged.
        FIni->WriteString(Abschnitt, u"FontSize"_s, u"10,5"_s);
        FIni->WriteBool(Abschnitt, u"FontItalic"_s, true);
        FIni->WriteBool(Abschnitt, u"FontUnderline"_s, true);
        const QByteArray vorher = Inhalt(FIni->FileName());

        OpenProtocol(FOwner.get());
        ShowProtocol();
        QCOMPARE(ProtWin()->geometry().size(), QSize(800, 350));
        QCOMPARE(ProtWin()->geometry().topLeft(), QPoint(40, 30));
        const QFont font = ProtWin()->Memo()->font();
        QCOMPARE(font.family(), u"DejaVu Sans Mono"_s);
        QCOMPARE(FontSizeOf(font), 10.5);
        QCOMPARE(FontStyleOf(font), TFontStyle::Italic | TFontStyle::Underline);
        QCOMPARE(Inhalt(FIni->FileName()), vorher); // showing writes nothing

        // Moving to (70, 80) gives closing a changed position to store.
        ProtWin()->setGeometry(70, 80, 800, 350);
        CloseProtocol();
        TIniFileEx ini(FIni->FileName());
        QCOMPARE(ini.ReadInteger(Abschnitt, u"X"_s, -1), 70);
        QCOMPARE(ini.ReadInteger(Abschnitt, u"Y"_s, -1), 80);
        QCOMPARE(ini.ReadInteger(Abschnitt, u"W"_s, -1), 800);
        QCOMPARE(ini.ReadInteger(Abschnitt, u"H"_s, -1), 350);
        // FormStyle was never stored, yet closing writes 0; FontBold and FontStrikeOut are written
        // as false.
        QCOMPARE(ini.ReadInteger(Abschnitt, u"FormStyle"_s, -1), 0);
        QCOMPARE(ini.ReadString(Abschnitt, u"FontName"_s, QString()), u"DejaVu Sans Mono"_s);
        QCOMPARE(ini.ReadString(Abschnitt, u"FontSize"_s, QString()), u"10,5"_s);
        QCOMPARE(ini.ReadBool(Abschnitt, u"FontBold"_s, true), false);
        QCOMPARE(ini.ReadBool(Abschnitt, u"FontItalic"_s, false), true);
        QCOMPARE(ini.ReadBool(Abschnitt, u"FontUnderline"_s, false), true);
        QCOMPARE(ini.ReadBool(Abschnitt, u"FontStrikeOut"_s, true), false);
    }

    // Every showing reads the section again; style bits added in this run stay.
    void showingAgainRereadsTheSettings() {
        FIni->WriteBool(Abschnitt, u"FontBold"_s, true);
        OpenProtocol(FOwner.get());
        ShowProtocol();
        // hide() is used instead of CloseProtocol, so the same window is shown again. The move to
        // (10, 20) is lost because showing takes the geometry from the section, which holds no
        // position here, so the centered defaults apply.
        ProtWin()->move(10, 20);
        ProtWin()->hide();
        FIni->WriteBool(Abschnitt, u"FontBold"_s, false);
        FIni->WriteString(Abschnitt, u"FontSize"_s, u"12"_s);
        ShowProtocol();
        QCOMPARE(
            ProtWin()->geometry().topLeft(),
            QPoint((QGuiApplication::primaryScreen()->availableGeometry().width() - 600) / 2,
                   (QGuiApplication::primaryScreen()->availableGeometry().height() - 400) / 2));
        // The new size 12 is taken, while the bold set at the first showing stays even though the
        // ini now says false.
        QCOMPARE(FontSizeOf(ProtWin()->Memo()->font()), 12.0);
        QVERIFY(ProtWin()->Memo()->font().bold());
        QCOMPARE(ProtWin()->FontStyle(), TFontStyles(TFontStyle::Bold));
    }

    void withoutSettingsNothingIsReadOrWritten() {
        // Without settings, the font present after opening (22 points) and the size 815 × 480
        // remain; neither the toggle nor closing creates the ini file.
        SetSettings(nullptr);
        OpenProtocol(FOwner.get());
        const QFont entwurf = ProtWin()->Memo()->font();
        ShowProtocol();
        QCOMPARE(ProtWin()->Memo()->font(), entwurf);
        QCOMPARE(FontSizeOf(entwurf), 22.0);
        QCOMPARE(ProtWin()->size(), QSize(815, 480));
        Klicken(u"btnPosition");
        CloseProtocol();
        QVERIFY(!QFile::exists(FIni->FileName()));
    }

    // Follows the blocks down the pages: each block starts where the one before ended, a
    // new page begins at 200 once a block ends below the bottom limit.
    void printPageAlgorithm() {
        OpenProtocol(FOwner.get());
        // 150 lines plus the memo's last empty line give 151 blocks.
        for (int i = 1; i <= 150; ++i)
            ProtokollZeile(u"Zeile %1: Müller, Anna – Mathematik GK, Note 2+"_s.arg(i));
        const QString pfad = FDir->filePath(u"lang.pdf"_s);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pfad);
        const QList<TDruckBlock> bloecke = ProtWin()->ProtokollDrucken(printer);

        // Blocks start at x 200 and are the page width less 400 wide; the bottom limit lies 400
        // above the page's lower edge.
        QCOMPARE(printer.resolution(), 600);
        const int breite = printer.width() - 400;
        const int unten = printer.height() - 400;
        QCOMPARE(bloecke.size(), 151); // with the memo's last, empty line
        const int zeilenHoehe = bloecke.first().Rect.height();
        QVERIFY(zeilenHoehe > 0);
        QCOMPARE(bloecke.first().Rect, QRect(200, 200, breite, zeilenHoehe));
        for (qsizetype i = 1; i < bloecke.size(); ++i) {
            const TDruckBlock &vorher = bloecke.at(i - 1);
            const TDruckBlock &block = bloecke.at(i);
            QCOMPARE(block.Rect.height(), zeilenHoehe);
            const int ende = vorher.Rect.top() + vorher.Rect.height();
            // A block that ends below the limit stays on its page; only the next block moves to a
            // new page.
            if (ende > unten) {
                QCOMPARE(block.Seite, vorher.Seite + 1);
                QCOMPARE(block.Rect.top(), 200);
            } else {
                QCOMPARE(block.Seite, vorher.Seite);
                QCOMPARE(block.Rect.top(), ende);
            }
        }
        // Seite counts from 0, so a value of 2 means at least three pages.
        QVERIFY(bloecke.last().Seite >= 2);
        const TDruckBlock &letzter = bloecke.last();
        // If the last block ends below the limit, an empty page follows, and the page count
        // includes it.
        const bool leereSeite = letzter.Rect.top() + letzter.Rect.height() > unten;
        QCOMPARE(PdfSeiten(pfad), letzter.Seite + 1 + (leereSeite ? 1 : 0));
    }

    // A last line that passes the bottom limit leaves a new, empty page.
    void printEndsWithEmptyPageAfterAFullOne_data() {
        QTest::addColumn<int>("weniger");
        QTest::addColumn<int>("seiten");
        QTest::newRow("last line passes the limit") << 0 << 2;
        QTest::newRow("one line less") << 1 << 1;
    }
    void printEndsWithEmptyPageAfterAFullOne() {
        QFETCH(int, weniger);
        QFETCH(int, seiten);
        OpenProtocol(FOwner.get());
        // A probe print of 300 empty lines measures how many blocks fit on the first page, counted
        // as erste.
        QPrinter probe;
        probe.setOutputFormat(QPrinter::PdfFormat);
        probe.setOutputFileName(FDir->filePath(u"probe.pdf"_s));
        ProtWin()->Memo()->setPlainText(QString(300, u'\n'));
        const QList<TDruckBlock> alle = ProtWin()->ProtokollDrucken(probe);
        const auto erste = std::count_if(
            alle.begin(), alle.end(), [](const TDruckBlock &aBlock) { return aBlock.Seite == 0; });

        // erste − weniger − 1 line ends give erste − weniger blocks, counting the last empty line.
        // With weniger 0 the last block is the one that ended below the limit on the probe, so an
        // empty second page follows; with weniger 1 the last block ends above the limit and one
        // page results.
        ProtWin()->Memo()->setPlainText(QString(int(erste) - weniger - 1, u'\n'));
        const QString pfad = FDir->filePath(u"seiten.pdf"_s);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pfad);
        ProtWin()->ProtokollDrucken(printer);
        QCOMPARE(PdfSeiten(pfad), seiten);
    }

    void printReservesLinesForAWideLine() {
        OpenProtocol(FOwner.get());
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(FDir->filePath(u"breit.pdf"_s));
        printer.setResolution(600);
        // the font the printout uses: the memo's, scaled from 1/96 inch to the printer
        QFont font = ProtWin()->Memo()->font();
        // A 9-point memo font at 600 dpi gets round(9 × 600 / 96) = 56 pixels.
        font.setPixelSize(qRound(FontSizeOf(font) * printer.logicalDpiY() / 96.0));
        const QFontMetricsF metrics(font, &printer);
        const int breite = printer.width() - 400;
        QString breit;
        // Lengthens the line by whole words until it reaches 2.2 text widths; the check below
        // keeps it under 2.8, so it wraps onto three lines.
        while (metrics.horizontalAdvance(breit) < 2.2 * breite)
            breit += u"Notenbuch "_s;
        QVERIFY(metrics.horizontalAdvance(breit) < 2.8 * breite);
        ProtWin()->Memo()->setPlainText(u"kurz\n"_s + breit + u"\nkurz"_s);

        const QList<TDruckBlock> bloecke = ProtWin()->ProtokollDrucken(printer);
        QCOMPARE(bloecke.size(), 3);
        const int zeilenHoehe = bloecke.at(0).Rect.height();
        // The wide line's block is three line heights tall, so the last block starts at 200 + (1 +
        // 3) line heights.
        QCOMPARE(bloecke.at(1).Rect.height(), 3 * zeilenHoehe);
        QCOMPARE(bloecke.at(2).Rect.top(), 200 + 4 * zeilenHoehe);
    }

    void printButtonUsesTheDialog_data() {
        QTest::addColumn<bool>("bestaetigt");
        QTest::newRow("confirmed prints") << true;
        QTest::newRow("cancel prints nothing") << false;
    }
    void printButtonUsesTheDialog() {
        QFETCH(bool, bestaetigt);
        OpenProtocol(FOwner.get());
        const QString pfad = FDir->filePath(u"druck.pdf"_s);
        // The scripted print dialog sends output to a PDF file and confirms or cancels as the row
        // says.
        TProtWin::SetNextPrintAnswer([&](QPrinter &aPrinter) {
            aPrinter.setOutputFormat(QPrinter::PdfFormat);
            aPrinter.setOutputFileName(pfad);
            return bestaetigt;
        });
        Klicken(u"btnDruck");
        // The file exists only when printing was confirmed.
        QCOMPARE(QFile::exists(pfad), bestaetigt);
        if (bestaetigt)
            QCOMPARE(PdfSeiten(pfad), 1); // an empty memo still prints its page
    }

private:
    // Temporary folder for the ini file and for saved and printed files; cleanup releases it last.
    std::unique_ptr<QTemporaryDir> FDir;
    // Settings file inside FDir, registered through SetSettings.
    std::unique_ptr<TIniFileEx> FIni;
    std::unique_ptr<QWidget> FOwner;
};

QTEST_MAIN(TstProtWin)
#include "tst_protwin.moc"
