#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

// The recently used files, newest first, shown under a submenu with one entry each
// ("&1: " followed by the full path, which the entry also holds as its data). Read from and
// written to a section of the settings file, which it opens by name on its own.
class THistorylist : public QObject {
    Q_OBJECT

public:
    using TMRUListeExecute = std::function<void(QAction *)>;
    // Called with a file or menu name; the result is not used.
    using TFilenameEvent = std::function<int(const QString &)>;

    THistorylist(QObject *aOwner, const QString &aInifilename);

    QMenu *ReopenMenuItem() const { return FReopenMenuItem; }
    void setReopenMenuItem(QMenu *aValue) { FReopenMenuItem = aValue; }
    QMenuBar *Menu() const { return FMenu; }
    void setMenu(QMenuBar *aValue) { FMenu = aValue; }
    QString MenuCaption() const { return FMenuCaption; }
    void setMenuCaption(const QString &Value);
    // Called with the chosen entry's menu action.
    TMRUListeExecute MRUListeExecute() const { return FFMRUListeExecute; }
    void setMRUListeExecute(const TMRUListeExecute &aValue) { FFMRUListeExecute = aValue; }
    int MaxFiles() const { return FMaxFiles; }
    void setMaxFiles(int Value) { FMaxFiles = Value; }
    QString Section() const { return FSection; }
    void setSection(const QString &Value) { FSection = Value; }
    const QStringList &HistoryList() const { return FHistoryList; }
    const QStringList &Files() const { return FHistoryList; }
    TFilenameEvent OnFilename() const { return FOnFilename; }
    void setOnFilename(const TFilenameEvent &aValue) { FOnFilename = aValue; }
    QString Extension() const { return FExtension; }
    void setExtension(const QString &Value) { FExtension = Value.toLower(); }
    QObject *Owner() const { return FOwner; }
    QString Inifilename() const { return FInifilename; }

    void MRUListeAufbauen(const QString &aFileExt);
    // Fills aListe (replacing its content) instead of the menu.
    void MRUListeAufbauen(QStringList &aListe, const QString &aFileExt);
    void RibbonMRUListeAufbauen(const QString &aFileExt);
    // Writes the list and empties the submenu; a failure is shown in an error box.
    void MRUListeSpeichern();
    void RibbonMRUListeSpeichern() {}
    void AddToHistory(const QString &aFilename);
    void RemoveFromHistory(const QString &aFilename);
    void Clear();
    QString LookupFilepath(const QString &aFilename) const;
    bool IsValidExtension(const QString &aExt) const;
    void EnableMenuItem(const QString &aCaption, bool aValue);
    void SetMenuItemVisible(const QString &aCaption, bool aValue);

private:
    void LoadHistory();
    void BuildMenu();
    void ClearMenu();
    QAction *FindMenuItem(const QString &aCaption) const;

    QPointer<QMenu> FReopenMenuItem;
    QPointer<QMenuBar> FMenu;
    QString FInifilename;
    TMRUListeExecute FFMRUListeExecute;
    QString FMenuCaption;
    QObject *FOwner;
    int FMaxFiles = 10;
    QString FSection = QStringLiteral("History");
    QStringList FHistoryList;
    QString FExtension;
    TFilenameEvent FOnFilename;
};
