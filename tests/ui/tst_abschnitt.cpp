/*
 * Tests the dialog and commands that raise the current section of a school year, where a semester
 * value packs year and section, e.g. 20221 for 2022/23, first section. A callback set with
 * TfrmAbschnittDlg::setBediener works each shown dialog in place of a user, while TDialogSeam
 * supplies queued answers and file names and collects the messages shown; cleanup clears the
 * callback after each test function. The cases go from the bare dialog, through
 * AbschnittErhoehen's returned semester and messages and AbschnittErhoehenAusfuehren's undo step
 * on a sample book, up to the main window's action.
 */
#include "../storage/NotenbuchFixture.h"
#include "fmxAbschnitt.h"
#include "frmMainForm.h"
#include "uDlgHelper.h"
#include "uFachwert.h"
#include "uNoten.h"
#include "uTestFinden.h"
#include "uTestUmgebung.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Holds a literal backslash and n, not a line break; the messages collected by TDialogSeam must
// match this text exactly.
const QString Warnung =
    u"Nach einer Veränderung des Abschnittes kann die Notendatei möglicherweise nicht mehr in "
    u"Doravex eingelesen werden. \\nSoll die Änderung trotzdem übernommen werden?"_s;
// Shown after a confirmed choice of a lower section.
const QString NurErhoehen = u"Das Halbjahr/Quartal kann nur erhöht werden!"_s;

// How the user leaves the dialog.
enum TAbschluss { abOk, abAbbrechen, abSchliessen };

// Works the dialog: the spin box to aAbschnitt, then leaves it as told.
void Bedienen(int aAbschnitt, TAbschluss aAbschluss) {
    // The callback captures by value because it outlives this call and runs later, when the dialog
    // comes up.
    TfrmAbschnittDlg::setBediener([=](TfrmAbschnittDlg &aDialog) {
        // setValue clamps to the spin box range, so a choice above the count lands on the last
        // section.
        Find<QSpinBox>(aDialog, u"SpinBox1"_s)->setValue(aAbschnitt);
        // Button1 is the OK path and Button2 the cancel path; close() stands for the title bar.
        if (aAbschluss == abOk)
            Find<QPushButton>(aDialog, u"Button1"_s)->click();
        else if (aAbschluss == abAbbrechen)
            Find<QPushButton>(aDialog, u"Button2"_s)->click();
        else
            aDialog.close();
    });
}

} // namespace

// Lets TAbschluss serve as a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(TAbschluss)

class TstAbschnitt : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        TestumgebungEinrichten();
        setTableSeparator(u';');
        // Activate runs once here and again before each test function in init.
        TDialogSeam::Activate();
    }
    void init() { TDialogSeam::Activate(); }
    // Clearing the callback keeps one test's dialog driver out of the next.
    void cleanup() { TfrmAbschnittDlg::setBediener({}); }

    void dialogShowsTheSection_data() {
        QTest::addColumn<int>("semester");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("label1");
        QTest::addColumn<QString>("label2");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("wert");
        // 20221 is year 2022 with section 1, shown as 2022/23; the count becomes the spin box
        // maximum and the section its value.
        QTest::newRow("half-years") << 20221 << 2 << u"Schuljahr: 2022/23, 1. Halbjahr"_s
                                    << u"Neues Halbjahr:"_s << u"Halbjahr erhöhen"_s << 2 << 1;
        // A count of 4 turns every word to Quartal.
        QTest::newRow("quarters") << 20232 << 4 << u"Schuljahr: 2023/24, 2. Quartal"_s
                                  << u"Neues Quartal:"_s << u"Quartal erhöhen"_s << 4 << 2;
        // A count of 3 still says Halbjahr; among these rows only 4 gives Quartal.
        QTest::newRow("other count words half-years")
            << 20243 << 3 << u"Schuljahr: 2024/25, 3. Halbjahr"_s << u"Neues Halbjahr:"_s
            << u"Halbjahr erhöhen"_s << 3 << 3;
        // The spin box cannot show more than the count; the label keeps the real section.
        QTest::newRow("section beyond the count")
            << 20233 << 2 << u"Schuljahr: 2023/24, 3. Halbjahr"_s << u"Neues Halbjahr:"_s
            << u"Halbjahr erhöhen"_s << 2 << 2;
    }
    void dialogShowsTheSection() {
        QFETCH(int, semester);
        QFETCH(int, anzahl);
        QFETCH(QString, label1);
        QFETCH(QString, label2);
        QFETCH(QString, titel);
        QFETCH(int, maximum);
        QFETCH(int, wert);
        TfrmAbschnittDlg dialog;
        dialog.setSemester(semester);
        dialog.setMaxAbschnitt(anzahl);
        QCOMPARE(Find<QLabel>(dialog, u"Label1"_s)->text(), label1);
        QCOMPARE(Find<QLabel>(dialog, u"Label2"_s)->text(), label2);
        QCOMPARE(dialog.windowTitle(), titel);
        auto *spin = Find<QSpinBox>(dialog, u"SpinBox1"_s);
        // In every row the lowest choice is 1.
        QCOMPARE(spin->minimum(), 1);
        QCOMPARE(spin->maximum(), maximum);
        QCOMPARE(spin->value(), wert);
    }

    // The explanation is shown whole: the dialog's fixed size gives it the room it needs, and
    // the buttons below stay inside.
    void erklaerungPasst() {
        TfrmAbschnittDlg dialog;
        dialog.setSemester(20221);
        dialog.setMaxAbschnitt(2);
        dialog.show();
        // Waits until the window is shown, so the label and buttons have their laid-out sizes.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *erklaerung = Find<QLabel>(dialog, u"lbErklaerung"_s);
        QVERIFY(erklaerung->text().contains(u"Rückgängig"_s));
        // The label must be at least as tall as its text needs at its width, so no wrapped line is
        // cut off.
        QVERIFY(erklaerung->height() >= erklaerung->heightForWidth(erklaerung->width()));
        // Both buttons must lie wholly inside the dialog.
        for (const QString &knopf : {u"Button1"_s, u"Button2"_s})
            QVERIFY(dialog.rect().contains(Find<QPushButton>(dialog, knopf)->geometry()));
    }

    // Whatever the spin box says, the school year is the one handed in.
    void semesterKeepsTheSchoolYear() {
        TfrmAbschnittDlg dialog;
        dialog.setSemester(20241);
        dialog.setMaxAbschnitt(4);
        auto *spin = Find<QSpinBox>(dialog, u"SpinBox1"_s);
        QCOMPARE(dialog.Semester(), 20241);
        spin->setValue(3);
        // Semester joins the fixed year with the spin value: 2024 and 3 give 20243.
        QCOMPARE(dialog.Semester(), 20243);
        spin->setValue(9);
        // 9 is clamped to the maximum 4, giving 20244.
        QCOMPARE(dialog.Semester(), 20244);
    }

    void abschnittErhoehen_data() {
        QTest::addColumn<int>("semester");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<int>("gewaehlt");
        QTest::addColumn<TAbschluss>("abschluss");
        QTest::addColumn<bool>("ja");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QStringList>("meldungen");
        const QStringList gefragt{Warnung};
        const QStringList abgelehnt{Warnung, NurErhoehen};
        // Raising 1 to 2 and answering Yes gives 20222 after one question.
        QTest::newRow("half-year up, Yes") << 20221 << 2 << 2 << abOk << true << 20222 << gefragt;
        QTest::newRow("half-year up, No") << 20221 << 2 << 2 << abOk << false << 20221 << gefragt;
        QTest::newRow("quarter up two, Yes") << 20232 << 4 << 4 << abOk << true << 20234 << gefragt;
        // A lower choice is asked about first and refused only after Yes, so No shows the question
        // alone.
        QTest::newRow("quarter down, Yes") << 20232 << 4 << 1 << abOk << true << 20232 << abgelehnt;
        QTest::newRow("quarter down, No") << 20232 << 4 << 1 << abOk << false << 20232 << gefragt;
        // The same section confirmed returns the semester unchanged, with no refusal.
        QTest::newRow("same section, Yes") << 20232 << 4 << 2 << abOk << true << 20232 << gefragt;
        // Cancel and the title bar leave without any question, whatever answer is queued.
        QTest::newRow("Abbrechen")
            << 20232 << 4 << 3 << abAbbrechen << true << 20232 << QStringList();
        QTest::newRow("title bar")
            << 20232 << 4 << 3 << abSchliessen << true << 20232 << QStringList();
        // No roll-over into the next school year: the spin box stops at the last section.
        QTest::newRow("last half-year") << 20222 << 2 << 3 << abOk << true << 20222 << gefragt;
        QTest::newRow("last quarter") << 20234 << 4 << 5 << abOk << true << 20234 << gefragt;
        // A section above the count can only be lowered to the count: refused.
        QTest::newRow("section beyond the count")
            << 20223 << 2 << 2 << abOk << true << 20223 << abgelehnt;
    }
    void abschnittErhoehen() {
        QFETCH(int, semester);
        QFETCH(int, anzahl);
        QFETCH(int, gewaehlt);
        QFETCH(TAbschluss, abschluss);
        QFETCH(bool, ja);
        QFETCH(int, ergebnis);
        QFETCH(QStringList, meldungen);
        // The answer is queued before the call, since the question comes up inside it.
        TDialogSeam::QueueAnswer(ja);
        Bedienen(gewaehlt, abschluss);
        QCOMPARE(AbschnittErhoehen(semester, anzahl), ergebnis);
        // TakeMessages returns what was shown, in order.
        QCOMPARE(TDialogSeam::TakeMessages(), meldungen);
    }

    // Only a changed section marks the book; a mark from earlier edits stays.
    void commandOnTheHeader_data() {
        QTest::addColumn<int>("gewaehlt");
        QTest::addColumn<bool>("ja");
        QTest::addColumn<bool>("vorher");
        QTest::addColumn<int>("semester");
        QTest::addColumn<bool>("modified");
        QTest::newRow("advanced") << 3 << true << false << 20253 << true;
        QTest::newRow("No") << 3 << false << false << 20252 << false;
        QTest::newRow("same section") << 2 << true << false << 20252 << false;
        QTest::newRow("lower section") << 1 << true << false << 20252 << false;
        QTest::newRow("No, already modified") << 3 << false << true << 20252 << true;
    }
    void commandOnTheHeader() {
        QFETCH(int, gewaehlt);
        QFETCH(bool, ja);
        QFETCH(bool, vorher);
        QFETCH(int, semester);
        QFETCH(bool, modified);
        // The sample book starts at 20252, the semester every row that does not advance expects.
        auto buch = BeispielNotenbuch();
        buch->AnzahlAbschnitteSetzen(4); // no file yet: no step
        const TNotenHeader alt = buch->Header();
        // An earlier edit marks the book changed before the command runs.
        if (vorher) {
            TSchueler *anna = buch->Schueler().Items(0);
            buch->FachwertSetzen(*anna, *anna->Faecher().Items(0), spFehl2, u"1"_s);
        }
        // Counted after the optional edit, so only the command's own step is measured.
        const int schritte = buch->Stapel().count();
        TDialogSeam::QueueAnswer(ja);
        Bedienen(gewaehlt, abOk);
        // Returns true only when the semester changed.
        QCOMPARE(AbschnittErhoehenAusfuehren(*buch, nullptr), semester != 20252);
        const TNotenHeader &header = buch->Header();
        QCOMPARE(header.Semester(), semester);
        QCOMPARE(buch->Geaendert(), modified);
        // The advance touches only the semester; count, signature, name and teacher stay.
        QCOMPARE(header.AnzahlAbschnitte(), 4);
        QCOMPARE(header.Signatur(), alt.Signatur());
        QCOMPARE(header.Bezeichnung(), alt.Bezeichnung());
        QCOMPARE(header.LehrerKuerzel(), alt.LehrerKuerzel());
        // An advance is one step, and undo takes it back.
        QCOMPARE(buch->Stapel().count(), schritte + (semester != 20252 ? 1 : 0));
        // Undo restores both the semester and the changed mark to what they were before.
        if (semester != 20252) {
            QCOMPARE(buch->Stapel().undoText(), u"Quartal erhöhen"_s);
            buch->Stapel().undo();
            QCOMPARE(buch->Header().Semester(), 20252);
            QCOMPARE(buch->Geaendert(), vorher);
        }
    }

    // Through the main window's command: the dialog and the question come up, and the
    // tool-bar label, the caption and the undo step follow the answer.
    void mainWindowCommand_data() {
        QTest::addColumn<bool>("ja");
        QTest::addColumn<QString>("label3");
        QTest::addColumn<bool>("modified");
        QTest::newRow("Yes") << true << u"  Schuljahr: 2022/23, 2. Halbjahr"_s << true;
        QTest::newRow("No") << false << u"  Schuljahr: 2022/23, 1. Halbjahr"_s << false;
    }
    void mainWindowCommand() {
        QFETCH(bool, ja);
        QFETCH(QString, label3);
        QFETCH(bool, modified);
        // A book saved at 20221 is loaded through acLaden, its file name taken from the queue.
        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"Kurs.velt"_s);
        auto buch = BeispielNotenbuch();
        buch->SemesterSetzen(20221);
        buch->Speichern(pfad);
        TfrmMain fenster;
        TDialogSeam::QueueFileName(pfad);
        Find<QAction>(fenster, u"acLaden"_s)->trigger();
        QCOMPARE(fenster.Notenbuch().Dateiname(), pfad);
        auto *befehl = Find<QAction>(fenster, u"acAbschnitterhoehen"_s);
        QVERIFY(befehl->isEnabled());
        // Messages from loading are dropped so only the command's are compared.
        TDialogSeam::TakeMessages();
        // Counts how often the dialog comes up; exactly once is expected.
        int gezeigt = 0;
        TfrmAbschnittDlg::setBediener([&](TfrmAbschnittDlg &aDialog) {
            ++gezeigt;
            QCOMPARE(Find<QLabel>(aDialog, u"Label1"_s)->text(), u"Schuljahr: 2022/23, 1. Halbjahr"_s);
            Find<QSpinBox>(aDialog, u"SpinBox1"_s)->setValue(2);
            Find<QPushButton>(aDialog, u"Button1"_s)->click();
        });
        TDialogSeam::QueueAnswer(ja);
        befehl->trigger();
        QCOMPARE(gezeigt, 1);
        QCOMPARE(TDialogSeam::TakeMessages(), QStringList{Warnung});
        // Label3 carries two leading blanks before the section text.
        QCOMPARE(Find<QLabel>(fenster, u"Label3"_s)->text(), label3);
        QCOMPARE(fenster.Notenbuch().Geaendert(), modified);
        QCOMPARE(fenster.Notenbuch().Header().Semester(), ja ? 20222 : 20221);
        // The undo action is enabled only when the advance was accepted.
        QCOMPARE(Find<QAction>(fenster, u"acRueckgaengig"_s)->isEnabled(), ja);
        // The window's modified mark follows the book.
        QCOMPARE(fenster.isWindowModified(), modified);
    }
};

// QTEST_MAIN rather than the GUI-less form, because dialogs and windows are built and shown.
QTEST_MAIN(TstAbschnitt)
#include "tst_abschnitt.moc"
