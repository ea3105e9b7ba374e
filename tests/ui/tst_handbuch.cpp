// The help: F1 opens the manual at the part for the window in use, also from a dialog shown
// modally, which must not keep the manual from being used; every topic a window names is a
// heading of the manual; the shortcut list names every command of the main window with keys;
// the manual's search; the manual window keeps its place.

#include "fmxAbschnitt.h"
#include "fmxExport.h"
#include "fmxHandbuch.h"
#include "fmxProtokoll.h"
#include "fmxTastenkuerzel.h"
#include "uFachwert.h"
#include "uHilfe.h"
#include "uHilfeThemen.h"
#include "uTastenkuerzel.h"
#include "uTestFinden.h"
#include "uTestHauptfenster.h"
#include "uTestUmgebung.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Where F1 is pressed.
enum TOrt {
    orKurssicht,
    orSchuelersicht,
    orOptionen,
    orVorlagenwahl,
    orAusgabe,
    orVorschau,
    orDesigner,
    orExport,
    orAbschnitt,
    orProtokoll,
    orTastenkuerzel,
};

// Occurrences of a search: none, the last one.
constexpr int Kein = -1;
constexpr int Letzter = -2;

// What the manual showed after F1.
struct TBefund {
    bool Offen = false;
    QString Ueberschrift; // marked in the contents
    bool Oben = false;    // the heading starts the view (or the view is at the manual's end)
    QString Getippt;      // what a key typed into the manual's search field gave
    bool Modal = false;   // F1 came from a dialog shown modally
};

QString Tasten(const QList<QKeySequence> &aTasten) {
    QStringList texte;
    for (const QKeySequence &taste : aTasten)
        texte.append(taste.toString(QKeySequence::NativeText));
    return texte.join(u", "_s);
}

// The heading's block in the manual's text; an invalid block when there is none.
QTextBlock Ueberschrift(const TfrmHandbuch &aHandbuch, const QString &aText) {
    for (QTextBlock b = aHandbuch.Text().document()->begin(); b.isValid(); b = b.next())
        if (b.blockFormat().headingLevel() > 0 && b.text() == aText)
            return b;
    return {};
}

bool StehtOben(const TfrmHandbuch &aHandbuch, const QString &aText) {
    const QTextBlock block = Ueberschrift(aHandbuch, aText);
    if (!block.isValid())
        return false;
    QTextBrowser &text = aHandbuch.Text();
    const QRect lage = text.cursorRect(QTextCursor(block));
    const int hoehe = text.viewport()->height();
    const bool amEnde = text.verticalScrollBar()->value() == text.verticalScrollBar()->maximum();
    return lage.top() >= 0 && (lage.top() < hoehe / 4 || (amEnde && lage.bottom() < hoehe));
}

// The list as the window shows it.
QList<TTastenkuerzel> Gezeigt(const QTreeWidget &aListe) {
    QList<TTastenkuerzel> zeilen;
    for (int g = 0; g < aListe.topLevelItemCount(); ++g) {
        const QTreeWidgetItem *gruppe = aListe.topLevelItem(g);
        for (int z = 0; z < gruppe->childCount(); ++z)
            zeilen.append({gruppe->text(0), gruppe->child(z)->text(0), gruppe->child(z)->text(1)});
    }
    return zeilen;
}

// An action of another window that belongs to the main window (the manual), not a menu's.
bool InAnderemFenster(const QAction &aAktion) {
    for (const QObject *o = aAktion.parent(); o; o = o->parent())
        if (const auto *widget = qobject_cast<const QWidget *>(o)) {
            const QWidget *fenster = widget->window();
            return fenster->parentWidget() && !qobject_cast<const QMenu *>(fenster);
        }
    return false;
}

// The menu of the menu bar that holds aAktion, in a submenu too; empty for none.
QString MenueVon(const QMainWindow &aFenster, const QAction *aAktion) {
    const std::function<bool(const QMenu &)> enthaelt = [&](const QMenu &aMenue) {
        for (const QAction *a : aMenue.actions())
            if (a == aAktion || (a->menu() && enthaelt(*a->menu())))
                return true;
        return false;
    };
    for (const QAction *eintrag : aFenster.menuBar()->actions())
        if (eintrag->menu() && enthaelt(*eintrag->menu()))
            return eintrag->menu()->title().remove(u'&');
    return {};
}

} // namespace

Q_DECLARE_METATYPE(TOrt)

class TstHandbuch : public TTestHauptfenster {
    Q_OBJECT

    THilfe &Hilfe() const {
        auto *hilfe = FFenster->findChild<THilfe *>();
        if (!hilfe)
            qFatal("die Hilfe fehlt");
        return *hilfe;
    }
    TfrmHandbuch *Handbuch() const { return FFenster->findChild<TfrmHandbuch *>(); }

    void Zeigen() {
        FFenster->show();
        FFenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FFenster.get()));
    }

    // F1 on aFokus as the teacher presses it: through its window, as the system delivers a
    // key, so a window a modal dialog blocks would not get it.
    TBefund F1(QWidget &aFokus) {
        aFokus.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(aFokus.window()->windowHandle(), Qt::Key_F1);
        return Befund(QApplication::activeModalWidget() != nullptr);
    }

    TBefund Befund(bool aModal) {
        TBefund befund;
        befund.Modal = aModal;
        TfrmHandbuch *handbuch = Handbuch();
        if (!handbuch || !handbuch->isVisible())
            return befund;
        befund.Offen = true;
        if (const QTreeWidgetItem *eintrag = handbuch->Inhalt().currentItem()) {
            befund.Ueberschrift = eintrag->text(0);
            befund.Oben = StehtOben(*handbuch, befund.Ueberschrift);
        }
        handbuch->Suchfeld().clear();
        handbuch->Suchfeld().setFocus(Qt::OtherFocusReason);
        QTest::keyClick(handbuch->windowHandle(), Qt::Key_M);
        befund.Getippt = handbuch->Suchfeld().text();
        return befund;
    }

    // A dialog the program runs with exec, shown modally as exec shows it.
    static void Modal(QDialog &aDialog) {
        aDialog.setWindowModality(Qt::ApplicationModal);
        aDialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&aDialog));
    }

    // F1 on the widget aFokus of a dialog shown modally; then the dialog is cancelled.
    void ImDialog(QDialog &aDialog, const QString &aFokus, TBefund &aBefund) {
        Modal(aDialog);
        aBefund = F1(*::Find<QWidget>(aDialog, aFokus));
        aDialog.reject();
    }

    TBefund F1An(TOrt aOrt) {
        TBefund befund;
        switch (aOrt) {
        case orKurssicht:
            return F1(*Grid(u"NotenGrid1"));
        case orSchuelersicht:
            Tabs()->setCurrentIndex(1);
            return F1(*Grid(u"NotenGrid2"));
        case orOptionen:
            TfrmOptDlg::setBediener(
                [&](TfrmOptDlg &aDialog) { ImDialog(aDialog, u"CheckBox1"_s, befund); });
            Aktion(u"acOptionen"_s)->trigger();
            break;
        case orVorlagenwahl:
            TfrmVorlagenWahl::setBediener(
                [&](TfrmVorlagenWahl &aDialog) { ImDialog(aDialog, u"lvVorlagen"_s, befund); });
            Aktion(u"acReportDrucken"_s)->trigger();
            break;
        case orAusgabe:
            VorlageWaehlen(u"Kursliste"_s, false);
            TfrmAusgabeDlg::setBediener(
                [&](TfrmAusgabeDlg &aDialog) { ImDialog(aDialog, u"RadioButton2"_s, befund); });
            Aktion(u"acReportDrucken"_s)->trigger();
            break;
        case orVorschau:
            VorlageWaehlen(u"Kursliste"_s, false);
            TfrmAusgabeDlg::setBediener([](TfrmAusgabeDlg &aDialog) {
                ::Find<QRadioButton>(aDialog, u"RadioButton1"_s)->click();
                ::Find<QPushButton>(aDialog, u"btnOk"_s)->click();
            });
            TVorschau::setBediener(
                [&](TVorschau &aVorschau) { ImDialog(aVorschau, u"scSeite"_s, befund); });
            Aktion(u"acReportDrucken"_s)->trigger();
            break;
        case orDesigner:
            VorlageWaehlen(u"Kursliste"_s, false);
            TfrmDesigner::setBediener(
                [&](TfrmDesigner &aDesigner) { ImDialog(aDesigner, u"lbFelder"_s, befund); });
            Aktion(u"acReportBearbeiten"_s)->trigger();
            break;
        case orExport:
            TfrmExportDlg::setBediener(
                [&](TfrmExportDlg &aDialog) { ImDialog(aDialog, u"rbAlle"_s, befund); });
            Aktion(u"acExportieren"_s)->trigger();
            break;
        case orAbschnitt:
            TfrmAbschnittDlg::setBediener(
                [&](TfrmAbschnittDlg &aDialog) { ImDialog(aDialog, u"SpinBox1"_s, befund); });
            Aktion(u"acAbschnitterhoehen"_s)->trigger();
            break;
        case orProtokoll:
            ShowProtocol();
            return F1(*ProtWin()->Memo());
        case orTastenkuerzel:
            Aktion(u"acTastenkuerzel"_s)->trigger();
            return F1(::Find<TfrmTastenkuerzel>(*FFenster, u"frmTastenkuerzel"_s)->Liste());
        }
        return befund;
    }

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void init() { Einrichten(); }
    void cleanup() {
        TfrmExportDlg::setBediener({});
        TfrmAbschnittDlg::setBediener({});
        Aufraeumen();
    }

    // F1 in each window opens the manual at its part, with the heading at the top; from a
    // dialog shown modally the manual can be typed into all the same, and once the dialog
    // is gone it belongs to the main window again.
    void f1OeffnetDieStelle_data() {
        QTest::addColumn<TOrt>("ort");
        QTest::addColumn<QString>("ueberschrift");
        QTest::addColumn<bool>("modal");
        QTest::newRow("course view") << orKurssicht << u"Die Kurssicht"_s << false;
        QTest::newRow("pupil view") << orSchuelersicht << u"Die Schülersicht"_s << false;
        QTest::newRow("options") << orOptionen << u"Optionen"_s << true;
        QTest::newRow("template list") << orVorlagenwahl << u"Drucken"_s << true;
        QTest::newRow("output") << orAusgabe << u"Wohin der Report geht"_s << true;
        QTest::newRow("preview") << orVorschau << u"Die Vorschau"_s << true;
        QTest::newRow("designer") << orDesigner << u"Der Report-Designer"_s << true;
        QTest::newRow("export") << orExport << u"Exportieren"_s << true;
        QTest::newRow("section") << orAbschnitt << u"Abschnitt erhöhen"_s << true;
        QTest::newRow("protocol") << orProtokoll << u"Das Protokollfenster"_s << false;
        QTest::newRow("shortcuts") << orTastenkuerzel << u"Tastenkürzel"_s << false;
    }
    void f1OeffnetDieStelle() {
        QFETCH(TOrt, ort);
        QFETCH(QString, ueberschrift);
        QFETCH(bool, modal);
        Zeigen();
        Laden();
        MitgelieferteVorlagen();
        const TBefund befund = F1An(ort);
        QVERIFY(befund.Offen);
        QCOMPARE(befund.Modal, modal);
        QCOMPARE(befund.Ueberschrift, ueberschrift);
        QVERIFY(befund.Oben);
        QCOMPARE(befund.Getippt, u"m"_s);
        QCOMPARE(Handbuch()->windowHandle()->transientParent(), FFenster->windowHandle());
    }

    // The menu entry opens the manual at the part where the keyboard was; F1 in the manual
    // itself leaves it where it is.
    void handbuchAusDemMenue() {
        Zeigen();
        Laden();
        Tabs()->setCurrentIndex(1);
        Grid(u"NotenGrid2")->setFocus();
        Aktion(u"acHandbuch"_s)->trigger();
        TfrmHandbuch *handbuch = Handbuch();
        QVERIFY(handbuch && handbuch->isVisible());
        QCOMPARE(handbuch->Inhalt().currentItem()->text(0), u"Die Schülersicht"_s);

        QVERIFY(handbuch->UeberschriftZeigen(u"Fehlstunden"_s));
        const int stelle = handbuch->Text().verticalScrollBar()->value();
        const TBefund befund = F1(handbuch->Text());
        QCOMPARE(befund.Ueberschrift, u"Fehlstunden"_s);
        QCOMPARE(handbuch->Text().verticalScrollBar()->value(), stelle);
    }

    // The topics windows name, with the headings they stand for: each is a heading of the
    // manual, and opening it there puts it at the top.
    void themenSindUeberschriften_data() {
        QTest::addColumn<QString>("thema");
        QTest::addColumn<QString>("ueberschrift");
        const std::pair<const char16_t *, const char16_t *> themen[] = {
            {u"hauptfenster", u"Das Hauptfenster"},
            {u"kurssicht", u"Die Kurssicht"},
            {u"schuelersicht", u"Die Schülersicht"},
            {u"gittertasten", u"Tasten im Notengitter"},
            {u"optionen", u"Optionen"},
            {u"drucken", u"Drucken"},
            {u"ausgabe", u"Wohin der Report geht"},
            {u"vorschau", u"Die Vorschau"},
            {u"designer", u"Der Report-Designer"},
            {u"export", u"Exportieren"},
            {u"abschnitt", u"Abschnitt erhöhen"},
            {u"protokoll", u"Das Protokollfenster"},
            {u"tastenkuerzel", u"Tastenkürzel"},
        };
        for (const auto &[thema, ueberschrift] : themen)
            QTest::newRow(QString::fromUtf16(thema).toUtf8().constData())
                << QString::fromUtf16(thema) << QString::fromUtf16(ueberschrift);
    }
    void themenSindUeberschriften() {
        QFETCH(QString, thema);
        QFETCH(QString, ueberschrift);
        QCOMPARE(HilfeUeberschrift(thema), ueberschrift);
        Zeigen();
        TfrmHandbuch &handbuch = Hilfe().ThemaZeigen(thema);
        const qsizetype gefunden =
            handbuch.Inhalt().findItems(ueberschrift, Qt::MatchExactly | Qt::MatchRecursive).size();
        QCOMPARE(gefunden, qsizetype(1));
        QCOMPARE(handbuch.Inhalt().currentItem()->text(0), ueberschrift);
        QVERIFY(StehtOben(handbuch, ueberschrift));
    }

    // However the table of topics grows, each of its headings is in the manual.
    void jedesThemaIstImHandbuch() {
        TfrmHandbuch handbuch;
        for (const THilfeThema &thema : HilfeThemen())
            QVERIFY2(Ueberschrift(handbuch, thema.Ueberschrift).isValid(),
                     qPrintable(thema.Ueberschrift));
        // An unknown topic leaves the manual where it is.
        QVERIFY(!handbuch.ThemaZeigen(u"gibtesnicht"_s));
    }

    // Every action of the main window that has keys is listed once, under the menu that
    // holds it, with its keys as the menu shows them; nothing else is listed.
    void tastenkuerzelDesHauptfensters() {
        Zeigen();
        Laden();
        // An undo step renames "Rückgängig"; the list names the command.
        QAbstractItemModel *modell = Grid(u"NotenGrid1")->model();
        const QModelIndex k1 = modell->index(0, spK1);
        QVERIFY(modell->setData(k1, k1.data().toString() == u"3"_s ? u"4"_s : u"3"_s));
        QVERIFY(Aktion(u"acRueckgaengig"_s)->text().startsWith(u"Rückgängig: "_s));
        // Other windows of the main window have keys of their own, which are not its.
        Hilfe().ThemaZeigen({});
        Aktion(u"acTastenkuerzel"_s)->trigger();
        auto *fenster = ::Find<TfrmTastenkuerzel>(*FFenster, u"frmTastenkuerzel"_s);
        QVERIFY(fenster->isVisible());
        QList<TTastenkuerzel> offen = Gezeigt(fenster->Liste());

        for (const QAction *aktion : FFenster->findChildren<QAction *>()) {
            if (aktion->shortcuts().isEmpty() || InAnderemFenster(*aktion))
                continue;
            const QString menue = MenueVon(*FFenster, aktion);
            const QString text = aktion->text().remove(u'&');
            const auto zeile = std::find_if(offen.begin(), offen.end(), [&](const auto &z) {
                return z.Tasten == Tasten(aktion->shortcuts()) &&
                       z.Menue == (menue.isEmpty() ? u"Weitere Befehle"_s : menue) &&
                       !z.Befehl.isEmpty() && text.startsWith(z.Befehl);
            });
            QVERIFY2(zeile != offen.end(), qPrintable(aktion->objectName()));
            offen.erase(zeile);
        }
        QVERIFY2(offen.isEmpty(), qPrintable(offen.value(0).Befehl));

        const QList<TTastenkuerzel> liste = Gezeigt(fenster->Liste());
        QVERIFY(liste.contains(TTastenkuerzel{u"Hilfe"_s, u"Handbuch"_s, u"F1"_s}));
        QVERIFY(liste.contains(
            TTastenkuerzel{u"Weitere Befehle"_s, u"Suchen"_s, Tasten({QKeySequence::Find})}));
        QVERIFY(liste.contains(
            TTastenkuerzel{u"Bearbeiten"_s, u"Rückgängig"_s, Tasten({QKeySequence::Undo})}));
    }

    // The rules of the list on a window of its own: menus in their order, a submenu's
    // commands under its menu, an action in two menus once, actions without keys left out,
    // those in no menu last.
    void tastenkuerzelNachMenues() {
        QMainWindow fenster;
        const auto aktion = [&](const QString &aText, const QList<QKeySequence> &aTasten) {
            auto *a = new QAction(aText, &fenster);
            a->setShortcuts(aTasten);
            return a;
        };
        QAction *oeffnen = aktion(u"Ö&ffnen..."_s, {QKeySequence(Qt::CTRL | Qt::Key_O)});
        QAction *pdf = aktion(u"Als &PDF"_s, {QKeySequence(Qt::Key_F5)});
        QAction *ohne = aktion(u"Ohne Tasten"_s, {});
        QAction *zoom = aktion(
            u"&Zoom"_s, {QKeySequence(Qt::CTRL | Qt::Key_1), QKeySequence(Qt::CTRL | Qt::Key_2)});
        QAction *suchen = aktion(u"Suchen"_s, {QKeySequence(Qt::CTRL | Qt::Key_F)});
        aktion(u"Auch ohne"_s, {});
        QMenu *datei = fenster.menuBar()->addMenu(u"&Datei"_s);
        datei->addAction(oeffnen);
        datei->addMenu(u"&Export"_s)->addActions({pdf, ohne});
        QMenu *ansicht = fenster.menuBar()->addMenu(u"&Ansicht"_s);
        ansicht->addActions({oeffnen, zoom});
        fenster.addAction(suchen);
        fenster.menuBar()->addMenu(u"&Leer"_s)->addAction(ohne);

        const QList<TTastenkuerzel> erwartet{
            {u"Datei"_s, u"Öffnen"_s, Tasten(oeffnen->shortcuts())},
            {u"Datei"_s, u"Als PDF"_s, Tasten(pdf->shortcuts())},
            {u"Ansicht"_s, u"Zoom"_s, Tasten(zoom->shortcuts())},
            {u"Weitere Befehle"_s, u"Suchen"_s, Tasten(suchen->shortcuts())},
        };
        QCOMPARE(Tastenkuerzel(fenster), erwartet);
        QVERIFY(Tasten(zoom->shortcuts()).contains(u", "_s));
    }

    // The search field finds text anywhere in the manual, any case, goes on and back round
    // its ends, keeps the hit while more of the same word is typed, and says when there is
    // nothing.
    void suchen_data() {
        QTest::addColumn<QStringList>("schritte"); // text typed, or "+" next, "-" previous
        QTest::addColumn<QString>("gesucht");
        QTest::addColumn<int>("treffer"); // which occurrence is marked, from 0
        QTest::newRow("a word") << QStringList{u"Mahnbrief"_s} << u"Mahnbrief"_s << 0;
        QTest::newRow("any case") << QStringList{u"mAHNBRIEF"_s} << u"Mahnbrief"_s << 0;
        QTest::newRow("next") << QStringList{u"Mahnung"_s, u"+"_s, u"+"_s} << u"Mahnung"_s << 2;
        QTest::newRow("next and back")
            << QStringList{u"Mahnung"_s, u"+"_s, u"+"_s, u"-"_s} << u"Mahnung"_s << 1;
        QTest::newRow("back round the start")
            << QStringList{u"Mahnung"_s, u"-"_s} << u"Mahnung"_s << Letzter;
        QTest::newRow("on round the end")
            << QStringList{u"Mahnung"_s, u"-"_s, u"+"_s} << u"Mahnung"_s << 0;
        // "Mahn" first marks a "Mahnung"; "Mahnu" still fits it and must not go on.
        QTest::newRow("typing on keeps the hit")
            << QStringList{u"Mahn"_s, u"Mahnu"_s} << u"Mahnu"_s << 0;
        QTest::newRow("a miss") << QStringList{u"Quadratwurzel"_s} << u"Quadratwurzel"_s << Kein;
        QTest::newRow("a miss after a hit")
            << QStringList{u"Note"_s, u"Notenxyz"_s} << u"Notenxyz"_s << Kein;
    }
    void suchen() {
        QFETCH(QStringList, schritte);
        QFETCH(QString, gesucht);
        QFETCH(int, treffer);
        TfrmHandbuch handbuch;
        handbuch.show();
        QVERIFY(QTest::qWaitForWindowExposed(&handbuch));
        for (const QString &schritt : std::as_const(schritte)) {
            if (schritt == u"+"_s)
                QTest::keyClick(&handbuch.Suchfeld(), Qt::Key_Return);
            else if (schritt == u"-"_s)
                ::Find<QToolButton>(handbuch, u"btnZurueck"_s)->click();
            else
                handbuch.Suchfeld().setText(schritt);
        }
        // Where the occurrences are, from the manual's text itself.
        const QString text = handbuch.Text().document()->toPlainText();
        QList<int> stellen;
        for (qsizetype i = text.indexOf(gesucht, 0, Qt::CaseInsensitive); i >= 0;
             i = text.indexOf(gesucht, i + 1, Qt::CaseInsensitive))
            stellen.append(int(i));
        if (treffer == Kein) {
            QVERIFY(stellen.isEmpty());
            QCOMPARE(handbuch.Suchmeldung(), u"„%1“ nicht gefunden"_s.arg(gesucht));
            return;
        }
        QVERIFY(stellen.size() > qMax(treffer, 0));
        const QTextCursor markiert = handbuch.Text().textCursor();
        QCOMPARE(markiert.selectionStart(),
                 treffer == Letzter ? stellen.constLast() : stellen.at(treffer));
        QCOMPARE(markiert.selectedText().compare(gesucht, Qt::CaseInsensitive), 0);
        QCOMPARE(handbuch.Suchmeldung(), QString());
        QVERIFY(handbuch.Text().viewport()->rect().contains(
            handbuch.Text().cursorRect(markiert).center()));
    }

    // A heading shown at the top stays there when the window gets narrower or wider and the
    // text is laid out anew.
    void ueberschriftBleibtOben_data() {
        QTest::addColumn<int>("breite");
        QTest::newRow("narrower") << 520;
        QTest::newRow("wider") << 790;
    }
    void ueberschriftBleibtOben() {
        QFETCH(int, breite);
        TfrmHandbuch handbuch;
        handbuch.setGeometry(0, 0, 650, 500);
        handbuch.show();
        QVERIFY(QTest::qWaitForWindowExposed(&handbuch));
        QVERIFY(handbuch.UeberschriftZeigen(u"Optionen"_s));
        QVERIFY(StehtOben(handbuch, u"Optionen"_s));
        const int vorher = handbuch.Text().width();
        handbuch.resize(breite, 500);
        QTRY_VERIFY(handbuch.Text().width() != vorher);
        QVERIFY(StehtOben(handbuch, u"Optionen"_s));
    }

    // The manual opens where it was closed, with its size and the width of its contents.
    void platzBleibt() {
        Zeigen();
        TfrmHandbuch *handbuch = &Hilfe().ThemaZeigen({});
        const QRect platz(40, 30, 620, 430);
        handbuch->setGeometry(platz);
        auto *teiler = ::Find<QSplitter>(*handbuch, u"spTeiler"_s);
        teiler->setSizes({170, platz.width() - 170});
        const int inhalt = handbuch->Inhalt().width();
        handbuch->close();
        delete handbuch;

        handbuch = &Hilfe().ThemaZeigen({});
        QCOMPARE(handbuch->geometry(), platz);
        QCOMPARE(handbuch->Inhalt().width(), inhalt);
    }
};

QTEST_MAIN(TstHandbuch)
#include "tst_handbuch.moc"
