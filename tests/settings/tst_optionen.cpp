/*
 * A Qt Test case for the options dialog TfrmOptDlg and for OptionenBearbeiten, which fills the
 * dialog from a TNotenOptionen and writes it back. Some tests build the dialog directly and call
 * its setters and getters. Others register a callback with TfrmOptDlg::setBediener. The callback
 * runs while the dialog is open, works controls by objectName and presses a button, and the test
 * then checks the return value and the options it passed by reference. TDialogSeam supplies queued
 * answers to the folder choosers behind the "..." buttons, and cleanup clears the callback so that
 * no test sees another test's callback.
 */
#include "fmxNotenOptions.h"
#include "uDlgHelper.h"
#include "uTestFinden.h"
#include "uTestUmgebung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

// Registers TNotenOptionen as a metatype so it can be a data column in takesAChangeOnlyOnOk_data
// and be read back with QFETCH.
Q_DECLARE_METATYPE(TNotenOptionen)

namespace {

// The alpha byte is the top byte, so the "alpha counts" row in zeilenFarbe can differ from Tomato
// in that byte alone.
constexpr quint32 RoyalBlue = 0xFF4169E1;
constexpr quint32 Green = 0xFF008000;
constexpr quint32 Tomato = 0xFFFF6347;

// Every field, so a comparison names what differs.
QString Text(const TNotenOptionen &o) {
    // Each single-value arg fills the lowest remaining placeholder. The two directories share one
    // arg call that fills %5 and %6. The colour is printed as eight zero-padded hex digits, so
    // Green shows as ff008000.
    return u"Sortierung=%1 Methode=%2 MaxAbschnitte=%3 OhneMahnung=%4 NotenDir=%5 "
           u"ReportDir=%6 ZeilenFaerben=%7 ZeilenFarbe=%8 Sicherungskopie=%9"_s.arg(o.Sortierung)
               .arg(o.Methode)
               .arg(o.MaxAbschnitte)
               .arg(o.OhneMahnung)
               .arg(o.NotenDir, o.ReportDir)
               .arg(o.ZeilenFaerben)
               .arg(o.ZeilenFarbe, 8, 16, QChar(u'0'))
               .arg(o.Sicherungskopie);
}

// Every boolean on its "first control" side, a named colour, quarters.
TNotenOptionen Ausgang() {
    // Sicherungskopie is not assigned, so it keeps the value a fresh TNotenOptionen has. Green is
    // used so it differs from the dialog's own preselected Royalblue checked in form().
    TNotenOptionen o;
    o.Sortierung = true;
    o.Methode = true;
    o.MaxAbschnitte = 4;
    o.OhneMahnung = false;
    o.NotenDir = u"/home/lehrer/Noten/"_s;
    o.ReportDir = u"/opt/veltaris/Formulare"_s;
    o.ZeilenFaerben = true;
    o.ZeilenFarbe = Green;
    return o;
}

// Changes one control the way a user would, by its objectName.
void Bedienen(TfrmOptDlg &aDialog, const QString &aName, const QVariant &aWert) {
    // Radio buttons ignore aWert and are simply clicked. For the combo, findText returns -1 when
    // no item matches, which leaves no selection. An unsupported widget type stops the whole run
    // through qFatal.
    QWidget *widget = Find<QWidget>(aDialog, aName);
    if (auto *radio = qobject_cast<QRadioButton *>(widget))
        radio->click();
    else if (auto *check = qobject_cast<QCheckBox *>(widget))
        check->setChecked(aWert.toBool());
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->setText(aWert.toString());
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        combo->setCurrentIndex(combo->findText(aWert.toString()));
    else
        qFatal("cannot work %s", qPrintable(aName));
}

} // namespace

class TstOptionen : public QObject {
    Q_OBJECT

private slots:
    // The environment is set up once. The seam is activated again in init before every test
    // function.
    void initTestCase() {
        TestumgebungEinrichten();
        TDialogSeam::Activate();
    }
    void init() { TDialogSeam::Activate(); }
    // Clears the callback so a lambda that captured a finished test's locals, such as gesehen or
    // ergebnis, is never called again.
    void cleanup() { TfrmOptDlg::setBediener({}); }

    void form() {
        TfrmOptDlg dialog;
        QCOMPARE(dialog.windowTitle(), u"Programmeinstellungen"_s);
        // Not resizable; the designed size unless the fonts need more.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(dialog.width() >= 389 && dialog.height() >= 403);
        auto *tabs = Find<QTabWidget>(dialog, u"TabControl1"_s);
        // The dialog opens on its first tab.
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->tabText(0), u"Allgemein"_s);
        QCOMPARE(tabs->tabText(1), u"Farben und Formulare"_s);
        QCOMPARE(Find<QPushButton>(dialog, u"btnOk"_s)->text(), u"Ok"_s);
        QCOMPARE(Find<QPushButton>(dialog, u"btnAbbrechen"_s)->text(), u"Abbrechen"_s);
        QCOMPARE(Find<QComboBox>(dialog, u"ColorComboBox1"_s)->currentText(), u"Royalblue"_s);
        // The preselected entry reads back as exactly the RoyalBlue constant.
        QCOMPARE(dialog.ZeilenFarbe(), RoyalBlue);
    }

    void captions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // Each row is named after the control's objectName, so a failing row names the control.
        const QList<std::pair<QString, QString>> texte = {
            {u"RadioButton1"_s, u"Name, Vorname"_s},
            {u"RadioButton2"_s, u"Klasse, Name, Vorname"_s},
            {u"RadioButton3"_s, u"Methode 1 (Mittelwert der Gesamtnoten)"_s},
            {u"RadioButton4"_s, u"Methode 2 (Mittelwert der Einzelnoten)"_s},
            {u"RadioButton5"_s, u"Halbjahresbetrieb (2 Abschnitte)"_s},
            {u"RadioButton6"_s, u"Quartalsbetrieb (4 Abschnitte)"_s},
            {u"CheckBox1"_s, u"Mahnungseingabe sperren"_s},
            {u"CheckBox2"_s, u"Zeilen alternierend einfärben"_s}};
        for (const auto &[name, text] : texte)
            QTest::newRow(qPrintable(name)) << name << text;
    }
    void captions() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        TfrmOptDlg dialog;
        // QAbstractButton covers both the radio buttons and the check boxes.
        QCOMPARE(Find<QAbstractButton>(dialog, name)->text(), text);
    }

    // Both values of every boolean reach the right control and come back unchanged.
    void showsAndReturnsWhatItIsGiven_data() {
        // One bool drives all four booleans at once. true should tick the second radio of each
        // pair (2, 4, 6), and false the first (1, 3, 5). The section count is kept in step, giving
        // 4 with true and 2 with false.
        QTest::addColumn<bool>("wert");
        QTest::addColumn<int>("abschnitte");
        QTest::addColumn<QStringList>("angehakt");
        QTest::newRow("true, quarters")
            << true << 4 << QStringList{u"RadioButton2"_s, u"RadioButton4"_s, u"RadioButton6"_s};
        QTest::newRow("false, half-years")
            << false << 2 << QStringList{u"RadioButton1"_s, u"RadioButton3"_s, u"RadioButton5"_s};
    }
    void showsAndReturnsWhatItIsGiven() {
        QFETCH(bool, wert);
        QFETCH(int, abschnitte);
        QFETCH(QStringList, angehakt);
        TNotenOptionen optionen = Ausgang();
        optionen.Sortierung = optionen.Methode = optionen.OhneMahnung = optionen.ZeilenFaerben =
            wert;
        optionen.MaxAbschnitte = abschnitte;
        // A copy is taken before the call, because OptionenBearbeiten writes into optionen.
        const TNotenOptionen vorher = optionen;
        QStringList gesehen;
        // Runs while the dialog shows the filled-in values. Radios are checked in order 1 to 6, so
        // the resulting list can be compared directly with angehakt.
        TfrmOptDlg::setBediener([&](TfrmOptDlg &aDialog) {
            for (int i = 1; i <= 6; ++i) {
                const QString name = u"RadioButton%1"_s.arg(i);
                if (Find<QRadioButton>(aDialog, name)->isChecked())
                    gesehen.append(name);
            }
            QCOMPARE(Find<QCheckBox>(aDialog, u"CheckBox1"_s)->isChecked(), wert);
            QCOMPARE(Find<QCheckBox>(aDialog, u"CheckBox2"_s)->isChecked(), wert);
            QCOMPARE(Find<QLineEdit>(aDialog, u"Edit1"_s)->text(), vorher.NotenDir);
            QCOMPARE(Find<QLineEdit>(aDialog, u"Edit2"_s)->text(), vorher.ReportDir);
            QCOMPARE(Find<QComboBox>(aDialog, u"ColorComboBox1"_s)->currentText(), u"Green"_s);
            // Ok ends the dialog, so OptionenBearbeiten must return true and write the shown
            // values back unchanged.
            Find<QPushButton>(aDialog, u"btnOk"_s)->click();
        });
        QVERIFY(OptionenBearbeiten(optionen, nullptr));
        QCOMPARE(gesehen, angehakt);
        QCOMPARE(Text(optionen), Text(vorher));
    }

    // One control changed, then "Ok" or "Abbrechen": only "Ok" takes it, and nothing else
    // changes with it (the three radio groups are separate).
    void takesAChangeOnlyOnOk_data() {
        // Each case adds two rows. The Ok row expects Ausgang with exactly the one field changed
        // by Aendern, and the Abbrechen row expects Ausgang untouched.
        QTest::addColumn<QString>("steuerelement");
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<TNotenOptionen>("erwartet");
        struct TFall {
            const char *Eigenschaft;
            QString Steuerelement;
            QVariant Wert;
            std::function<void(TNotenOptionen &)> Aendern;
        };
        // Every change moves away from Ausgang. For example, RadioButton1 turns Sortierung from
        // true to false, and Tomato replaces Green. Radio rows carry an empty QVariant because
        // Bedienen only clicks them.
        const QList<TFall> faelle = {
            {"Sortierung", u"RadioButton1"_s, {}, [](auto &o) { o.Sortierung = false; }},
            {"Methode", u"RadioButton3"_s, {}, [](auto &o) { o.Methode = false; }},
            {"MaxAbschnitte", u"RadioButton5"_s, {}, [](auto &o) { o.MaxAbschnitte = 2; }},
            {"OhneMahnung", u"CheckBox1"_s, true, [](auto &o) { o.OhneMahnung = true; }},
            {"NotenDir", u"Edit1"_s, u"D:\\Schule\\Noten 2025"_s,
             [](auto &o) { o.NotenDir = u"D:\\Schule\\Noten 2025"_s; }},
            {"ReportDir", u"Edit2"_s, u"/srv/Formulare neu"_s,
             [](auto &o) { o.ReportDir = u"/srv/Formulare neu"_s; }},
            {"ZeilenFaerben", u"CheckBox2"_s, false, [](auto &o) { o.ZeilenFaerben = false; }},
            {"ZeilenFarbe", u"ColorComboBox1"_s, u"Tomato"_s,
             [](auto &o) { o.ZeilenFarbe = Tomato; }},
            {"Sicherungskopie", u"CheckBox3"_s, false, [](auto &o) { o.Sicherungskopie = false; }}};
        for (const TFall &fall : faelle) {
            TNotenOptionen geaendert = Ausgang();
            fall.Aendern(geaendert);
            QTest::addRow("%s, Ok", fall.Eigenschaft)
                << fall.Steuerelement << fall.Wert << true << geaendert;
            QTest::addRow("%s, Abbrechen", fall.Eigenschaft)
                << fall.Steuerelement << fall.Wert << false << Ausgang();
        }
    }
    void takesAChangeOnlyOnOk() {
        QFETCH(QString, steuerelement);
        QFETCH(QVariant, wert);
        QFETCH(bool, ok);
        QFETCH(TNotenOptionen, erwartet);
        // -1 stays if the callback never ran, which fails the comparison below.
        int ergebnis = -1;
        TfrmOptDlg::setBediener([&](TfrmOptDlg &aDialog) {
            Bedienen(aDialog, steuerelement, wert);
            Find<QPushButton>(aDialog, ok ? u"btnOk"_s : u"btnAbbrechen"_s)->click();
            // The result is read inside the callback, while the dialog object still exists.
            ergebnis = aDialog.result();
        });
        TNotenOptionen optionen = Ausgang();
        QCOMPARE(OptionenBearbeiten(optionen, nullptr), ok);
        // Abbrechen must end with TfrmOptDlg::mrAbort, not QDialog::Rejected.
        QCOMPARE(ergebnis, ok ? int(QDialog::Accepted) : TfrmOptDlg::mrAbort);
        QCOMPARE(Text(optionen), Text(erwartet));
    }

    // Closing by the title bar, or "Abbrechen" after choosing a folder with "...", after
    // changing everything: nothing is taken.
    void everythingChangedButNotConfirmed_data() {
        QTest::addColumn<bool>("schliessen");
        QTest::newRow("title bar") << true;
        QTest::newRow("Abbrechen") << false;
    }
    void everythingChangedButNotConfirmed() {
        QFETCH(bool, schliessen);
        // Two folders are queued. The test expects SpeedButton1 to take the first one, checked
        // through NotenDir below.
        TDialogSeam::QueueFolder(u"/gewaehlt/noten"_s);
        TDialogSeam::QueueFolder(u"/gewaehlt/formulare"_s);
        TfrmOptDlg::setBediener([&](TfrmOptDlg &aDialog) {
            // These three radios flip all three groups to their non-Ausgang side.
            for (const char16_t *name : {u"RadioButton1", u"RadioButton3", u"RadioButton5"})
                Bedienen(aDialog, QString::fromUtf16(name), {});
            Bedienen(aDialog, u"CheckBox1"_s, true);
            Bedienen(aDialog, u"CheckBox2"_s, false);
            Bedienen(aDialog, u"ColorComboBox1"_s, u"Tomato"_s);
            // The directory edits are changed through the "..." buttons rather than by typing.
            Find<QToolButton>(aDialog, u"SpeedButton1"_s)->click();
            Find<QToolButton>(aDialog, u"SpeedButton2"_s)->click();
            QCOMPARE(aDialog.NotenDir(), u"/gewaehlt/noten"_s);
            // close() stands for closing by the title bar. It must not count as Ok any more than
            // Abbrechen does.
            if (schliessen)
                aDialog.close();
            else
                Find<QPushButton>(aDialog, u"btnAbbrechen"_s)->click();
        });
        TNotenOptionen optionen = Ausgang();
        // In both rows nothing is confirmed, so the call returns false and every field still
        // equals Ausgang.
        QVERIFY(!OptionenBearbeiten(optionen, nullptr));
        QCOMPARE(Text(optionen), Text(Ausgang()));
    }

    // Any count but 2 shows quarters, and "Ok" then hands back 4.
    void maxAbschnitte_data() {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("angehakt");
        QTest::addColumn<int>("ergebnis");
        // Only exactly 2 ticks the half-year radio. Every other value, including 3, 0 and -2,
        // ticks quarters and reads back as 4.
        QTest::newRow("2") << 2 << u"RadioButton5"_s << 2;
        QTest::newRow("4") << 4 << u"RadioButton6"_s << 4;
        QTest::newRow("3") << 3 << u"RadioButton6"_s << 4;
        QTest::newRow("0") << 0 << u"RadioButton6"_s << 4;
        QTest::newRow("-2") << -2 << u"RadioButton6"_s << 4;
    }
    void maxAbschnitte() {
        QFETCH(int, anzahl);
        QFETCH(QString, angehakt);
        QFETCH(int, ergebnis);
        TfrmOptDlg dialog;
        // Set directly on the dialog, without OptionenBearbeiten.
        dialog.setMaxAbschnitte(anzahl);
        QVERIFY(Find<QRadioButton>(dialog, angehakt)->isChecked());
        QCOMPARE(dialog.MaxAbschnitte(), ergebnis);
    }

    void zeilenFarbe_data() {
        // vorher first fixes a known selection, so each row can show whether setting gesetzt keeps
        // or replaces it.
        QTest::addColumn<quint32>("vorher");
        QTest::addColumn<quint32>("gesetzt");
        QTest::addColumn<quint32>("gelesen");
        QTest::addColumn<QString>("angezeigt");
        QTest::newRow("named") << RoyalBlue << Tomato << Tomato << u"Tomato"_s;
        // A value that matches no entry leaves the previous selection and its value in place.
        QTest::newRow("not named keeps royal blue")
            << RoyalBlue << quint32(0xFF00000B) << RoyalBlue << u"Royalblue"_s;
        QTest::newRow("not named keeps the selection")
            << Green << quint32(0xFF123456) << Green << u"Green"_s;
        // This value belongs to more than one entry, and the first of them, Aqua, is chosen.
        QTest::newRow("first of equal values")
            << RoyalBlue << quint32(0xFF00FFFF) << quint32(0xFF00FFFF) << u"Aqua"_s;
        // It differs from Tomato only in the alpha byte, so it matches no entry and Green stays.
        QTest::newRow("alpha counts") << Green << quint32(0x80FF6347) << Green << u"Green"_s;
    }
    void zeilenFarbe() {
        QFETCH(quint32, vorher);
        QFETCH(quint32, gesetzt);
        QFETCH(quint32, gelesen);
        QFETCH(QString, angezeigt);
        TfrmOptDlg dialog;
        dialog.setZeilenFarbe(vorher);
        dialog.setZeilenFarbe(gesetzt);
        QCOMPARE(dialog.ZeilenFarbe(), gelesen);
        QCOMPARE(Find<QComboBox>(dialog, u"ColorComboBox1"_s)->currentText(), angezeigt);
    }

    void noColourSelectedReadsZero() {
        TfrmOptDlg dialog;
        // Index -1 leaves the combo with no entry selected, and the getter then returns 0.
        Find<QComboBox>(dialog, u"ColorComboBox1"_s)->setCurrentIndex(-1);
        QCOMPARE(dialog.ZeilenFarbe(), 0u);
    }

    // The stored default is no named colour: "Ok" turns it into the selection.
    void defaultColourBecomesRoyalBlueOnOk() {
        TfrmOptDlg::setBediener(
            [](TfrmOptDlg &aDialog) { Find<QPushButton>(aDialog, u"btnOk"_s)->click(); });
        // A default-constructed TNotenOptionen carries 0xFF00000B. No entry matches it, so the
        // preselected Royalblue stays, and Ok stores RoyalBlue.
        TNotenOptionen optionen;
        QCOMPARE(optionen.ZeilenFarbe, 0xFF00000Bu);
        QVERIFY(OptionenBearbeiten(optionen, nullptr));
        QCOMPARE(optionen.ZeilenFarbe, RoyalBlue);
    }

    // An empty folder means nothing is queued, which the tests use for a cancelled folder dialog.
    void ellipsisButtons_data() {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("ordner");
        QTest::newRow("Notenverzeichnis, chosen")
            << u"SpeedButton1"_s << u"Edit1"_s << u"/home/lehrer/Noten 2"_s;
        QTest::newRow("Notenverzeichnis, cancelled")
            << u"SpeedButton1"_s << u"Edit1"_s << QString();
        QTest::newRow("Formularverzeichnis, chosen")
            << u"SpeedButton2"_s << u"Edit2"_s << u"/home/lehrer/Formulare"_s;
        QTest::newRow("Formularverzeichnis, cancelled")
            << u"SpeedButton2"_s << u"Edit2"_s << QString();
    }
    void ellipsisButtons() {
        QFETCH(QString, knopf);
        QFETCH(QString, edit);
        QFETCH(QString, ordner);
        TfrmOptDlg dialog;
        dialog.setNotenDir(u"alt1"_s);
        dialog.setReportDir(u"alt2"_s);
        // vorher is alt1 or alt2, depending on which edit the row uses.
        const QString vorher = Find<QLineEdit>(dialog, edit)->text();
        if (!ordner.isEmpty())
            TDialogSeam::QueueFolder(ordner);
        Find<QToolButton>(dialog, knopf)->click();
        auto *feld = Find<QLineEdit>(dialog, edit);
        QCOMPARE(feld->text(), ordner.isEmpty() ? vorher : ordner);
        // The tooltip follows the chosen folder, and is empty after a cancel.
        QCOMPARE(feld->toolTip(), ordner);
        // The other edit stays as it was.
        QCOMPARE(dialog.NotenDir() + dialog.ReportDir(),
                 edit == u"Edit1"_s ? feld->text() + u"alt2"_s : u"alt1"_s + feld->text());
    }

    void ellipsisButtonsSitRightOfTheirEdits() {
        TfrmOptDlg dialog;
        // The dialog is shown and switched to the second tab so the edits and buttons get real
        // geometry. qWaitForWindowExposed waits until it is on screen.
        dialog.show();
        Find<QTabWidget>(dialog, u"TabControl1"_s)->setCurrentIndex(1);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (const auto &[e, b] :
             {std::pair{u"Edit1"_s, u"SpeedButton1"_s}, std::pair{u"Edit2"_s, u"SpeedButton2"_s}}) {
            const QRect edit = Find<QLineEdit>(dialog, e)->geometry();
            const QRect knopf = Find<QToolButton>(dialog, b)->geometry();
            // x plus width is the first pixel past the edit, so each button must start directly at
            // the edit's right edge and share its top.
            QCOMPARE(knopf.x(), edit.x() + edit.width());
            QCOMPARE(knopf.y(), edit.y());
        }
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TstOptionen)
#include "tst_optionen.moc"
