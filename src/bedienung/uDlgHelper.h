#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <functional>

// Message boxes and file dialogs of the whole program. Every dialog goes through here,
// so tests can answer them without a person (TDialogSeam).

void ShowError(const QString &aMessage);
// Fills "%s" and "%d" placeholders in order with the arguments, then as ShowError.
void ShowErrorFmt(const QString &aFormat, const QStringList &aArgs);
// Where a file the program wrote went: "<aWas> gespeichert:", the file's name and its folder;
// "Ordner öffnen" beside "OK" opens the folder in the desktop's file manager. aProblem, when
// given, comes first and makes it a warning.
void ShowFileSaved(const QString &aWas, const QString &aDatei, const QString &aProblem = {});
enum class TAntwort { Ja, Nein, Abbrechen };
// The words on a question's buttons, where "Ja", "Nein" and "Abbrechen" would not say what
// they do; an empty one keeps the standard word.
struct TKnopfTexte {
    QString Ja;
    QString Nein;
    QString Abbrechen;
};
// Ja and Nein with Ja the default; Escape and the box's close button say Nein.
bool AskYesNo(const QString &aQuestion, const TKnopfTexte &aTexte = {});
// Ja, Nein and Abbrechen with Ja the default; Escape and the box's close button cancel.
TAntwort AskYesNoCancel(const QString &aQuestion, const TKnopfTexte &aTexte = {});
// One of aItems, picked from a list under aLabel; false on cancel, aItem then unchanged.
bool SelectItem(const QString &aTitle, const QString &aLabel, const QStringList &aItems,
                QString &aItem);
// On cancel aFolder becomes empty and the result is false.
bool SelectFolder(const QString &aTitle, QString &aFolder);
// aFilter pairs description and pattern with "|": "Notendateien|*.velt|Alle Dateien|*.*".
// aFilename is the initial name ("*." + extension when empty) and receives the choice.
// aOrte are folders offered beside the dialog's own places (those that exist).
bool ExecuteOpenDialog(const QString &aExtension, const QString &aFilter,
                       const QString &aInitialDir, QFileDialog::Options aOptions,
                       QStringList *aFiles, QString &aFilename, const QStringList &aOrte = {});
bool ExecuteSaveDialog(const QString &aExtension, const QString &aFilter,
                       const QString &aInitialDir, QFileDialog::Options aOptions,
                       QString &aFilename, const QStringList &aOrte = {});

// While active, no dialog is shown: questions and file dialogs take the queued answers
// (No, and Cancel for a three-way question, a choice or a file dialog, when none is queued) and
// messages are collected.
class TDialogSeam {
public:
    static void Activate();
    static void Deactivate();
    static bool IsActive();
    static void QueueAnswer(bool aYes);
    static void QueueCancel();
    // An empty name cancels the dialog.
    static void QueueFileName(const QString &aFilename);
    static void QueueFolder(const QString &aFolder);
    // The next list choice (SelectItem); an empty one, or none queued, cancels it.
    static void QueueItem(const QString &aItem);
    // Messages and questions shown since the last call, oldest first.
    static QStringList TakeMessages();
    // The initial name and folder the last file dialog would have shown, and the folders
    // beside it.
    static QString LastInitialFileName();
    static QString LastInitialDir();
    static QStringList LastPlaces();
};

// Tests work a modal window through this instead of a person: while a handler is set,
// Zeigen hands the window to it and shows nothing.
template <typename TFenster> class TBedienung {
public:
    using THandler = std::function<void(TFenster &)>;
    static void Setzen(THandler aHandler) { Handler() = std::move(aHandler); }
    // The window's result, after exec() or after the handler.
    static int Zeigen(TFenster &aFenster) {
        if (!Handler())
            return aFenster.exec();
        Handler()(aFenster);
        return aFenster.result();
    }

private:
    static THandler &Handler() {
        static THandler handler;
        return handler;
    }
};
