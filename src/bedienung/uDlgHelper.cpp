/*
 * Shows the program's messages and questions, and its file, folder and item choosers, each with a
 * test seam. While TDialogSeam is active, messages, questions and item prompts add their text to a
 * shared list, and every answer comes from a queue instead of a window, so tests run without a
 * user. A queue that has run empty gives the cancel outcome. Message boxes show the arrow cursor
 * while open and give the previous cursor back afterwards. File dialogs get the filter in Qt's
 * form, an initial name and extra sidebar places.
 */
#include "uDlgHelper.h"

#include "uCursor.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <QUrl>

namespace {

// All state of the test seam. Activate and Deactivate both replace it with a fresh one, so queued
// answers and recorded messages do not carry over from one test to the next.
struct TSeamState {
    bool Active = false;
    // Taken in order by Frage: each AskYesNo or AskYesNoCancel call uses up one answer.
    QQueue<TAntwort> Answers;
    QQueue<QString> FileNames;
    QQueue<QString> Folders;
    QQueue<QString> Items;
    QStringList Messages;
    // These three record what the last file dialog was opened with, and only while the seam is
    // active, so tests can check them.
    QString LastInitialFileName;
    QString LastInitialDir;
    QStringList LastPlaces;
};

TSeamState &Seam() {
    static TSeamState state;
    return state;
}

QString DialogCaption() {
    return QApplication::applicationDisplayName();
}

// "Notendateien|*.velt|Alle Dateien|*.*" -> "Notendateien (*.velt);;Alle Dateien (*.*)"
QString QtFilter(const QString &aFilter) {
    const QStringList parts = aFilter.split(u'|');
    QStringList filters;
    // Parts come in pairs of description and pattern, and an odd last part is dropped. Qt
    // separates patterns with blanks, so "Tabellen|*.csv;*.txt" gives "Tabellen (*.csv *.txt)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(QStringLiteral("%1 (%2)").arg(parts.at(i),
                                                     QString(parts.at(i + 1)).replace(u';', u' ')));
    return filters.join(QStringLiteral(";;"));
}

// Runs the file dialog, or takes the queued name while the seam is active; none on cancel.
QStringList RunFileDialog(QFileDialog &aDialog, const QString &aInitialName) {
    if (Seam().Active) {
        Seam().LastInitialFileName = aInitialName;
        Seam().LastInitialDir = aDialog.directory().absolutePath();
        Seam().LastPlaces.clear();
        for (const QUrl &ort : aDialog.sidebarUrls())
            Seam().LastPlaces.append(ort.toLocalFile());
        // An empty queue and a queued empty name both count as a cancel.
        const QString name = Seam().FileNames.isEmpty() ? QString() : Seam().FileNames.dequeue();
        return name.isEmpty() ? QStringList() : QStringList{name};
    }
    if (aDialog.exec() != QDialog::Accepted)
        return {};
    return aDialog.selectedFiles();
}

void PrepareFileDialog(QFileDialog &aDialog, const QString &aExtension, const QString &aFilter,
                       const QString &aInitialDir, const QString &aInitialName) {
    aDialog.setDefaultSuffix(aExtension);
    aDialog.setNameFilter(QtFilter(aFilter));
    if (!aInitialDir.isEmpty())
        aDialog.setDirectory(aInitialDir);
    aDialog.selectFile(aInitialName);
}

QString InitialName(const QString &aExtension, const QString &aFilename) {
    // Without a file name the dialog proposes "*." plus the extension, for example "*.velt".
    return aFilename.isEmpty() ? QStringLiteral("*.") + aExtension : aFilename;
}

// A message box shows the arrow, not the wait cursor of the command that led to it.
class TPfeilWaehrendMeldung {
public:
    // Saves the cursor when built and restores it when destroyed, so the arrow lasts exactly as
    // long as the object's scope.
    TPfeilWaehrendMeldung() { SaveCursor(FCursor); }
    ~TPfeilWaehrendMeldung() { RestoreCursor(FCursor); }
    // Not copyable: a copy would restore the cursor a second time.
    TPfeilWaehrendMeldung(const TPfeilWaehrendMeldung &) = delete;
    TPfeilWaehrendMeldung &operator=(const TPfeilWaehrendMeldung &) = delete;

private:
    int FCursor = 0;
};

} // namespace

void ShowError(const QString &aMessage) {
    if (Seam().Active) {
        Seam().Messages.append(aMessage);
        return;
    }
    // Created only after the seam check, so tests leave the cursor alone.
    const TPfeilWaehrendMeldung pfeil;
    QMessageBox::critical(QApplication::activeWindow(), DialogCaption(), aMessage);
}

void ShowFileSaved(const QString &aWas, const QString &aDatei, const QString &aProblem) {
    const QFileInfo datei(aDatei);
    const QString ablage =
        QStringLiteral("%1 gespeichert:\n%2\n\nim Ordner:\n%3")
            .arg(aWas, datei.fileName(), QDir::toNativeSeparators(datei.absolutePath()));
    const QString meldung =
        aProblem.isEmpty() ? ablage : aProblem + QStringLiteral("\n\n") + ablage;
    if (Seam().Active) {
        Seam().Messages.append(meldung);
        return;
    }
    const TPfeilWaehrendMeldung pfeil;
    QMessageBox box(aProblem.isEmpty() ? QMessageBox::Information : QMessageBox::Warning,
                    DialogCaption(), meldung, QMessageBox::Ok, QApplication::activeWindow());
    const QPushButton *ordner =
        box.addButton(QStringLiteral("Ordner öffnen"), QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // Only the extra button opens the folder; Ok and closing the box do nothing more.
    if (box.clickedButton() == ordner)
        QDesktopServices::openUrl(QUrl::fromLocalFile(datei.absolutePath()));
}

// Printf-like: %s and %d both insert the next argument as text, and %% gives one percent sign. A
// missing argument inserts nothing, and any other % is copied as it is. For example, "%s fehlt
// (%d%%)" with "Datei" and "5" gives "Datei fehlt (5%)".
void ShowErrorFmt(const QString &aFormat, const QStringList &aArgs) {
    QString text;
    qsizetype next = 0;
    for (qsizetype i = 0; i < aFormat.size(); ++i) {
        const QChar c = aFormat.at(i);
        if (c == u'%' && i + 1 < aFormat.size()) {
            const QChar kind = aFormat.at(i + 1);
            if (kind == u's' || kind == u'd') {
                text += aArgs.value(next++);
                ++i;
                continue;
            }
            if (kind == u'%') {
                text += u'%';
                ++i;
                continue;
            }
        }
        text += c;
    }
    ShowError(text);
}

namespace {

// Ja and Nein, with Abbrechen when aAbbrechen; Ja the default. Escape and the box's close
// button are Abbrechen, or Nein without it.
TAntwort Frage(const QString &aQuestion, bool aAbbrechen, const TKnopfTexte &aTexte = {}) {
    // The answer for an empty seam queue and for Escape or closing the box: Abbrechen when it is
    // offered, Nein otherwise.
    const TAntwort ohneAntwort = aAbbrechen ? TAntwort::Abbrechen : TAntwort::Nein;
    if (Seam().Active) {
        Seam().Messages.append(aQuestion);
        return Seam().Answers.isEmpty() ? ohneAntwort : Seam().Answers.dequeue();
    }
    QMessageBox::StandardButtons knoepfe = QMessageBox::Yes | QMessageBox::No;
    if (aAbbrechen)
        knoepfe |= QMessageBox::Cancel;
    const TPfeilWaehrendMeldung pfeil;
    QMessageBox box(QMessageBox::Question, DialogCaption(), aQuestion, knoepfe,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    // box.button gives null for a button that was not added, such as Cancel in a plain Ja/Nein
    // question, and an empty text keeps Qt's own label.
    for (const auto &[knopf, text] :
         {std::pair{QMessageBox::Yes, aTexte.Ja}, std::pair{QMessageBox::No, aTexte.Nein},
          std::pair{QMessageBox::Cancel, aTexte.Abbrechen}})
        if (QAbstractButton *b = box.button(knopf); b && !text.isEmpty())
            b->setText(text);
    // Any result other than Yes or No, such as Cancel or a closed box, falls to ohneAntwort.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return TAntwort::Ja;
    case QMessageBox::No:
        return TAntwort::Nein;
    default:
        return ohneAntwort;
    }
}

} // namespace

bool AskYesNo(const QString &aQuestion, const TKnopfTexte &aTexte) {
    // Nein and a box closed without an answer are both false.
    return Frage(aQuestion, false, aTexte) == TAntwort::Ja;
}

TAntwort AskYesNoCancel(const QString &aQuestion, const TKnopfTexte &aTexte) {
    return Frage(aQuestion, true, aTexte);
}

bool SelectItem(const QString &aTitle, const QString &aLabel, const QStringList &aItems,
                QString &aItem) {
    QString gewaehlt;
    if (Seam().Active) {
        // Tests see the label, not the title, among the recorded messages.
        Seam().Messages.append(aLabel);
        gewaehlt = Seam().Items.isEmpty() ? QString() : Seam().Items.dequeue();
    } else {
        bool ok = false;
        gewaehlt = QInputDialog::getItem(QApplication::activeWindow(), aTitle, aLabel, aItems, 0,
                                         false, &ok);
        if (!ok)
            gewaehlt.clear();
    }
    // A cancel or an empty choice gives false and leaves aItem as it was.
    if (gewaehlt.isEmpty())
        return false;
    aItem = gewaehlt;
    return true;
}

bool SelectFolder(const QString &aTitle, QString &aFolder) {
    // Unlike SelectItem, aFolder is overwritten even on a cancel, with an empty string.
    if (Seam().Active)
        aFolder = Seam().Folders.isEmpty() ? QString() : Seam().Folders.dequeue();
    else
        aFolder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), aTitle);
    return !aFolder.isEmpty();
}

namespace {

// One file dialog for one choice; the chosen names, none on cancel.
QStringList DateiDialog(QFileDialog::AcceptMode aModus, QFileDialog::FileMode aDateiModus,
                        const QString &aExtension, const QString &aFilter,
                        const QString &aInitialDir, QFileDialog::Options aOptions,
                        const QString &aFilename, const QStringList &aOrte) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(aModus);
    dialog.setFileMode(aDateiModus);
    dialog.setOptions(aOptions);
    const QString initial = InitialName(aExtension, aFilename);
    PrepareFileDialog(dialog, aExtension, aFilter, aInitialDir, initial);
    // A caller's place joins the sidebar only when it is an existing folder not already listed
    // there.
    QList<QUrl> orte = dialog.sidebarUrls();
    for (const QString &ort : aOrte)
        if (QFileInfo(ort).isDir() && !orte.contains(QUrl::fromLocalFile(ort)))
            orte.append(QUrl::fromLocalFile(ort));
    dialog.setSidebarUrls(orte);
    // The initial name is passed on so the seam can record it.
    return RunFileDialog(dialog, initial);
}

} // namespace

bool ExecuteOpenDialog(const QString &aExtension, const QString &aFilter,
                       const QString &aInitialDir, QFileDialog::Options aOptions,
                       QStringList *aFiles, QString &aFilename, const QStringList &aOrte) {
    // With aFiles several files may be chosen; aFilename then gets the first of them.
    const QStringList chosen = DateiDialog(
        QFileDialog::AcceptOpen, aFiles ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile,
        aExtension, aFilter, aInitialDir, aOptions, aFilename, aOrte);
    if (chosen.isEmpty())
        return false;
    aFilename = chosen.first();
    if (aFiles)
        *aFiles = chosen;
    return true;
}

bool ExecuteSaveDialog(const QString &aExtension, const QString &aFilter,
                       const QString &aInitialDir, QFileDialog::Options aOptions,
                       QString &aFilename, const QStringList &aOrte) {
    const QStringList chosen =
        DateiDialog(QFileDialog::AcceptSave, QFileDialog::AnyFile, aExtension, aFilter, aInitialDir,
                    aOptions, aFilename, aOrte);
    if (chosen.isEmpty())
        return false;
    aFilename = chosen.first();
    return true;
}

void TDialogSeam::Activate() {
    // Assigning a fresh state drops whatever earlier tests queued or recorded before the seam is
    // switched on.
    Seam() = TSeamState();
    Seam().Active = true;
}
void TDialogSeam::Deactivate() {
    // Deactivating clears the state as well, and Active returns to false.
    Seam() = TSeamState();
}
bool TDialogSeam::IsActive() {
    return Seam().Active;
}
void TDialogSeam::QueueAnswer(bool aYes) {
    Seam().Answers.enqueue(aYes ? TAntwort::Ja : TAntwort::Nein);
}
void TDialogSeam::QueueCancel() {
    Seam().Answers.enqueue(TAntwort::Abbrechen);
}
void TDialogSeam::QueueFileName(const QString &aFilename) {
    Seam().FileNames.enqueue(aFilename);
}
void TDialogSeam::QueueFolder(const QString &aFolder) {
    Seam().Folders.enqueue(aFolder);
}
void TDialogSeam::QueueItem(const QString &aItem) {
    Seam().Items.enqueue(aItem);
}
QStringList TDialogSeam::LastPlaces() {
    return Seam().LastPlaces;
}
QString TDialogSeam::LastInitialFileName() {
    return Seam().LastInitialFileName;
}

QString TDialogSeam::LastInitialDir() {
    return Seam().LastInitialDir;
}

QStringList TDialogSeam::TakeMessages() {
    // Messages are handed over once; the next call returns only those recorded since this one.
    QStringList messages = Seam().Messages;
    Seam().Messages.clear();
    return messages;
}
