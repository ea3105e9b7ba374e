/*
 * Tests the font dialog and the about box. The font dialog runs modally, so each ExecuteFontDialog
 * call is preceded by TMyFontDialog::SetNextAnswer, whose callback inspects or changes the shown
 * dialog and returns true for OK or false for Cancel. About box tests either script ShowAboutBox
 * the same way through TfrmAbout::SetNextAnswer, or build a TfrmAbout directly, call SetParams and
 * click child widgets found by object name. Links the box opens reach TLinkEmpfaenger through
 * QDesktopServices handlers for mailto and https. These handlers are registered in initTestCase
 * and removed in cleanupTestCase, and init clears the collected URLs before each test.
 */
#include "fmxAbout.h"
#include "fmxFontDialog.h"
#include "uTestFinden.h"
#include "uTestUmgebung.h"

#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

// Receives the links the about box opens, in place of the desktop.
class TLinkEmpfaenger : public QObject {
    Q_OBJECT
public:
    // URLs in the order they were opened; init empties the list, so each test sees only its own
    // clicks.
    QList<QUrl> Urls;
public slots:
    // QDesktopServices calls this by the name "Oeffnen" given in setUrlHandler, so it must stay a
    // slot with this exact name and signature.
    void Oeffnen(const QUrl &aUrl) { Urls.append(aUrl); }
};

namespace {

// ZweiteSeite is true so that a double click can reach the contact page; tests copy this record
// and change single fields.
TParamRec Beispiel() {
    TParamRec rec;
    rec.Title = u"Veltaris (FMX)"_s;
    rec.Company = u"Firma GmbH"_s;
    rec.CopyRight = u"2025 Das Veltaris-Team"_s;
    rec.Version = u"0.1 Build 7"_s;
    rec.Ansprechpartner = u"Frau Beispiel"_s;
    rec.EMail = u"info@veltaris.example"_s;
    rec.Homepage = u"www.veltaris.example"_s;
    rec.Stand = u"01.02.2025"_s;
    rec.ZweiteSeite = true;
    return rec;
}

// The page shown: 0 is the first page and 1 the contact page, as the assertions below use them.
int Seite(const TfrmAbout &aForm) {
    return Find<QStackedWidget>(aForm, u"TabControl1"_s)->currentIndex();
}

// The first page's expected window title; it depends on the display name set by the test
// environment.
QString Caption() {
    return u"Information über "_s + QGuiApplication::applicationDisplayName();
}

} // namespace

class TstAbout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        TestumgebungEinrichten();
        // Without these handlers a clicked link would go to the real desktop and nothing could be
        // checked.
        QDesktopServices::setUrlHandler(u"mailto"_s, &FLinks, "Oeffnen");
        QDesktopServices::setUrlHandler(u"https"_s, &FLinks, "Oeffnen");
    }
    void cleanupTestCase() {
        QDesktopServices::unsetUrlHandler(u"mailto"_s);
        QDesktopServices::unsetUrlHandler(u"https"_s);
    }
    void init() { FLinks.Urls.clear(); }

    // --- font dialog ---

    void fontSizeSelectsItsEntry_data() {
        // Rows 13 and 10.5 expect no selection because neither appears in the size list checked in
        // fontSizeList.
        QTest::addColumn<float>("groesse");
        QTest::addColumn<QString>("eintrag");
        QTest::newRow("24") << 24.0f << u"24"_s;
        QTest::newRow("72 among the large ones") << 72.0f << u"72"_s;
        QTest::newRow("13 is not listed") << 13.0f << QString();
        QTest::newRow("10.5 is not listed") << 10.5f << QString();
    }
    void fontSizeSelectsItsEntry() {
        QFETCH(float, groesse);
        QFETCH(QString, eintrag);
        QString name = u"DejaVu Sans"_s;
        float size = groesse;
        TFontStyles style;
        // The marker makes the comparison fail if the callback never runs.
        QString ausgewaehlt = u"<nicht gezeigt>"_s;
        // Runs while the dialog is shown and records the selected size entry; returning true
        // accepts without touching the list.
        TMyFontDialog::SetNextAnswer([&](TMyFontDialog &aDialog) {
            auto *sizes = Find<QListWidget>(aDialog, u"ListBoxSize"_s);
            const QList<QListWidgetItem *> selected = sizes->selectedItems();
            ausgewaehlt = selected.isEmpty() ? QString() : selected.first()->text();
            return true;
        });
        QVERIFY(ExecuteFontDialog(name, size, style));
        QCOMPARE(ausgewaehlt, eintrag);
        QCOMPARE(size, groesse); // OK without touching the list keeps the size
    }

    void fontSizeList() {
        TMyFontDialog dialog;
        auto *sizes = Find<QListWidget>(dialog, u"ListBoxSize"_s);
        QStringList texts;
        for (int i = 0; i < sizes->count(); ++i)
            texts.append(sizes->item(i)->text());
        // The fixed sizes, 8 to 72, with gaps above 12.
        QCOMPARE(texts, (QStringList{u"8"_s, u"9"_s, u"10"_s, u"11"_s, u"12"_s, u"14"_s, u"16"_s,
                                     u"18"_s, u"20"_s, u"22"_s, u"24"_s, u"26"_s, u"28"_s, u"36"_s,
                                     u"48"_s, u"72"_s}));
        // Choosing the last row after setSize(24) shows that a list selection overrides the size
        // and updates the sample label's font.
        dialog.setSize(24);
        sizes->setCurrentRow(sizes->count() - 1);
        QCOMPARE(dialog.Size(), 72.0f);
        QCOMPARE(FontSizeOf(Find<QLabel>(dialog, u"LabelSample"_s)->font()), 72.0);
    }

    void familyLookup_data() {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("liste");   // the list's selection afterwards
        QTest::addColumn<QString>("familie"); // Family() afterwards
        // A case-different value selects the list's own spelling, and Family() reports that
        // spelling; a family missing from the list selects nothing but is kept as given.
        QTest::newRow("listed, other case")
            << u"dejavu serif"_s << u"DejaVu Serif"_s << u"DejaVu Serif"_s;
        QTest::newRow("not installed") << u"Tahoma"_s << QString() << u"Tahoma"_s;
    }
    void familyLookup() {
        QFETCH(QString, wert);
        QFETCH(QString, liste);
        QFETCH(QString, familie);
        TMyFontDialog dialog;
        auto *fonts = Find<QListWidget>(dialog, u"FontList"_s);
        QVERIFY(fonts->count() > 0);
        auto *sample = Find<QLabel>(dialog, u"LabelSample"_s);
        const QString sampleText = sample->text();
        dialog.setFamily(wert);
        QCOMPARE(fonts->currentItem() ? fonts->currentItem()->text() : QString(), liste);
        QCOMPARE(dialog.Family(), familie);
        QCOMPARE(sample->font().family().toLower(), familie.toLower());
        // The sample text becomes the value only when the family was found in the list; otherwise
        // it keeps its earlier text.
        QCOMPARE(sample->text(), liste.isEmpty() ? sampleText : wert);
    }

    void familyFromListAndCancel() {
        QString name = u"Tahoma"_s;
        float size = 24;
        TFontStyles style = TFontStyle::Italic;
        // Returning false cancels, so the list choice and the underline click must leave name and
        // style untouched.
        TMyFontDialog::SetNextAnswer([](TMyFontDialog &aDialog) {
            auto *fonts = Find<QListWidget>(aDialog, u"FontList"_s);
            fonts->setCurrentItem(
                fonts->findItems(u"DejaVu Sans Mono"_s, Qt::MatchExactly).first());
            Find<QToolButton>(aDialog, u"BtnU"_s)->click();
            return false;
        });
        QVERIFY(!ExecuteFontDialog(name, size, style));
        QCOMPARE(name, u"Tahoma"_s);
        QCOMPARE(style, TFontStyles(TFontStyle::Italic));

        QString sample;
        // The same steps accepted; the sample label shows the chosen family's name.
        TMyFontDialog::SetNextAnswer([&sample](TMyFontDialog &aDialog) {
            auto *fonts = Find<QListWidget>(aDialog, u"FontList"_s);
            fonts->setCurrentItem(
                fonts->findItems(u"DejaVu Sans Mono"_s, Qt::MatchExactly).first());
            sample = Find<QLabel>(aDialog, u"LabelSample"_s)->text();
            Find<QToolButton>(aDialog, u"BtnU"_s)->click();
            return true;
        });
        QVERIFY(ExecuteFontDialog(name, size, style));
        QCOMPARE(sample, u"DejaVu Sans Mono"_s);
        QCOMPARE(name, u"DejaVu Sans Mono"_s);
        QCOMPARE(size, 24.0f);
        // Underline is added to the starting Italic while the size stays 24.
        QCOMPARE(style, TFontStyle::Italic | TFontStyle::Underline);
    }

    void styleButtonsToggle_data() {
        QTest::addColumn<QString>("knopf");
        // Each row pairs a button with the integer value of the TFontStyle flag it is expected to
        // toggle.
        QTest::addColumn<int>("bit");
        QTest::newRow("B") << u"BtnB"_s << 1;
        QTest::newRow("I") << u"BtnI"_s << 2;
        QTest::newRow("U") << u"BtnU"_s << 4;
        QTest::newRow("S") << u"BtnS"_s << 8;
    }
    void styleButtonsToggle() {
        QFETCH(QString, knopf);
        QFETCH(int, bit);
        TMyFontDialog dialog;
        const TFontStyles start = TFontStyle::Italic;
        dialog.setStyle(start);
        auto *button = Find<QToolButton>(dialog, knopf);
        button->click();
        // XOR of the flag: starting from Italic, BtnI clears Italic, while BtnB yields Italic plus
        // the flag 1. A second click restores the start.
        QCOMPARE(dialog.Style(), start ^ TFontStyle(bit));
        QCOMPARE(FontStyleOf(Find<QLabel>(dialog, u"LabelSample"_s)->font()), dialog.Style());
        button->click();
        QCOMPARE(dialog.Style(), start);
    }

    void familiesAreSortedWithoutDuplicatesAndAtNames() {
        // Names starting with '@' are dropped. Duplicates are matched case-insensitively and the
        // first one seen stays ("arial" wins over "Arial"). The sort ignores case, which is why
        // "arial" comes before "DejaVu Sans".
        QCOMPARE(TMyFontDialog::SortedFamilies({u"Nimbus Sans"_s, u"@MS Gothic"_s, u"arial"_s,
                                                u"Arial"_s, u"DejaVu Sans"_s, u"dejavu sans"_s,
                                                u"@Arial"_s}),
                 (QStringList{u"arial"_s, u"DejaVu Sans"_s, u"Nimbus Sans"_s}));
        TMyFontDialog dialog;
        auto *fonts = Find<QListWidget>(dialog, u"FontList"_s);
        for (int i = 0; i < fonts->count(); ++i)
            QVERIFY(!fonts->item(i)->text().startsWith(u'@'));
    }

    void fontDialogLayout() {
        TMyFontDialog dialog;
        QCOMPARE(dialog.windowTitle(), u"Font"_s);
        // Resizing below the minimum still leaves at least 470 by 300.
        dialog.resize(200, 100);
        QVERIFY(dialog.width() >= 470);
        QVERIFY(dialog.height() >= 300);
        QCOMPARE(Find<QPushButton>(dialog, u"BtnOK"_s)->text(), u"Ok"_s);
        QCOMPARE(Find<QPushButton>(dialog, u"BtnCancel"_s)->text(), u"Cancel"_s);
    }

    // --- about box ---

    void aboutBoxShowsTheRecord() {
        QStringList texte;
        int seite = -1;
        QString titel;
        // Collects every label text, the page and the title while the box is shown.
        TfrmAbout::SetNextAnswer([&](TfrmAbout &aForm) {
            for (const QLabel *label : aForm.findChildren<QLabel *>())
                texte.append(label->text());
            seite = Seite(aForm);
            titel = aForm.windowTitle();
        });
        ShowAboutBox(Beispiel());
        QCOMPARE(seite, 0);
        QCOMPARE(titel, Caption());
        for (const QString &text :
             {u"Veltaris (FMX)"_s, u"Version: 0.1 Build 7"_s, u"Stand: 01.02.2025"_s,
              u"Copyright © 2025 Das Veltaris-Team"_s, u"info@veltaris.example"_s,
              u"www.veltaris.example"_s, u"Kontakt:"_s, u"Homepage:"_s, u"Programmierung:"_s})
            QVERIFY2(texte.contains(text), qPrintable(text));
        // The record's company and contact person fields must not appear in any label.
        for (const QString &text : texte) {
            QVERIFY2(!text.contains(u"Firma GmbH"_s), qPrintable(text));
            QVERIFY2(!text.contains(u"Frau Beispiel"_s), qPrintable(text));
        }
    }

    void doubleClickOpensTheContactPage_data() {
        QTest::addColumn<bool>("zweiteSeite");
        QTest::newRow("allowed") << true;
        QTest::newRow("not allowed") << false;
    }
    void doubleClickOpensTheContactPage() {
        QFETCH(bool, zweiteSeite);
        TParamRec rec = Beispiel();
        rec.ZweiteSeite = zweiteSeite;
        TfrmAbout form;
        form.SetParams(rec);
        // The timer runs only while the contact page is shown.
        auto *timer = Find<QTimer>(form, u"Timer1"_s);
        QVERIFY(!timer->isActive());
        // The double click switches pages only when ZweiteSeite allows it; otherwise page, title
        // and timer stay as they were.
        QTest::mouseDClick(Find<QLabel>(form, u"ImageControl1"_s), Qt::LeftButton);
        QCOMPARE(Seite(form), zweiteSeite ? 1 : 0);
        QCOMPARE(form.windowTitle(), zweiteSeite ? u"Ihr Ansprechpartner:"_s : Caption());
        QCOMPARE(timer->isActive(), zweiteSeite);
    }

    void timerReturnsToTheFirstPage() {
        TfrmAbout form;
        form.SetParams(Beispiel());
        auto *timer = Find<QTimer>(form, u"Timer1"_s);
        QTest::mouseDClick(Find<QLabel>(form, u"ImageControl1"_s), Qt::LeftButton);
        // Five seconds; the short wait shows that the page does not flip back at once.
        QCOMPARE(timer->interval(), 5000);
        QTest::qWait(50);
        QCOMPARE(Seite(form), 1);
        timer->start(10); // the five seconds, shortened
        QTRY_COMPARE(Seite(form), 0);
        QCOMPARE(form.windowTitle(), Caption());
        QVERIFY(!timer->isActive());
    }

    void backAndCloseStopTheTimer() {
        TfrmAbout form;
        form.SetParams(Beispiel());
        auto *timer = Find<QTimer>(form, u"Timer1"_s);
        QTest::mouseDClick(Find<QLabel>(form, u"ImageControl1"_s), Qt::LeftButton);
        // Going back restores the first page and title and stops the timer.
        Find<QPushButton>(form, u"btnZurueck"_s)->click();
        QCOMPARE(Seite(form), 0);
        QCOMPARE(form.windowTitle(), Caption());
        QVERIFY(!timer->isActive());

        QTest::mouseDClick(Find<QLabel>(form, u"ImageControl1"_s), Qt::LeftButton);
        QVERIFY(timer->isActive());
        // Closing stops a running timer and ends the dialog as accepted.
        Find<QPushButton>(form, u"btnSchliessen"_s)->click();
        QVERIFY(!timer->isActive());
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    void linksOpenWithTheDesktop_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::newRow("e-mail") << u"lbEmail"_s << u"info@veltaris.example"_s
                                << u"mailto:info@veltaris.example?subject=Veltaris"_s;
        QTest::newRow("homepage") << u"lbHomepage"_s << u"www.veltaris.example"_s
                                  << u"https://www.veltaris.example"_s;
        QTest::newRow("homepage with its scheme")
            << u"lbHomepage"_s << u"https://veltaris.example"_s << u"https://veltaris.example"_s;
        QTest::newRow("empty e-mail") << u"lbEmail"_s << QString() << QString();
        QTest::newRow("empty homepage") << u"lbHomepage"_s << QString() << QString();
    }
    void linksOpenWithTheDesktop() {
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(QString, url);
        TParamRec rec = Beispiel();
        // Only the field named by the row's label is replaced; the other keeps the sample value.
        rec.EMail = label == u"lbEmail"_s ? text : rec.EMail;
        rec.Homepage = label == u"lbHomepage"_s ? text : rec.Homepage;
        TfrmAbout form;
        form.SetParams(rec);
        auto *link = Find<QLabel>(form, label);
        // Link labels show the pointing hand even when their text is empty.
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(FLinks.Urls, url.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(url)});
    }

    // The contact page's own mail label opens a mailto URL whose path equals its text and which
    // carries the same subject query.
    void contactPageMailUsesTheSameHandler() {
        TfrmAbout form;
        form.SetParams(Beispiel());
        auto *link = Find<QLabel>(form, u"lbEmail2"_s);
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(FLinks.Urls.size(), 1);
        QCOMPARE(FLinks.Urls.first().scheme(), u"mailto"_s);
        QCOMPARE(FLinks.Urls.first().path(), link->text());
        QCOMPARE(FLinks.Urls.first().query(), u"subject=Veltaris"_s);
    }

private:
    // Lives as long as the test object, so the handlers registered in initTestCase stay valid for
    // every test.
    TLinkEmpfaenger FLinks;
};

// A full application object is needed because the tests create widgets.
QTEST_MAIN(TstAbout)
#include "tst_about.moc"
