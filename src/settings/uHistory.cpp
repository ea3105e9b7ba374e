/*
 * Keeps a most-recently-used list of file paths. LoadHistory reads it from one section of an ini
 * file, AddToHistory, RemoveFromHistory and Clear change it in memory, and MRUListeSpeichern
 * writes it back as numbered keys. BuildMenu turns the list into numbered actions in the submenu
 * FReopenMenuItem, each carrying its path as data, and routes clicks to the MRUListeExecute
 * callback. Caption lookups search the FMenu bar recursively. Menu work only happens once
 * FReopenMenuItem is set, either directly or through setMenuCaption.
 */
#include "uHistory.h"

#include "InifilesEx.h"
#include "uDlgHelper.h"
#include "uErrors.h"
#include "uRegional.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace {

// Case-insensitive search that returns the first match or -1; "C:/A.velt" and "c:/a.velt" count as
// one entry here, although LoadHistory's duplicate check is exact.
qsizetype IndexOhneGross(const QStringList &aListe, const QString &aFilename) {
    for (qsizetype i = 0; i < aListe.size(); ++i)
        if (QString::compare(aListe[i], aFilename, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The extension with its dot, as the last dot of the file name starts it; empty without.
QString Dateiendung(const QString &aFilename) {
    // Only the file-name part is examined: "C:/a.b/Kurs" gives an empty result, while
    // "Kurs.alt.velt" gives ".velt".
    const QString name = QFileInfo(aFilename).fileName();
    const qsizetype punkt = name.lastIndexOf(u'.');
    return punkt < 0 ? QString() : name.mid(punkt);
}

// Depth first below each top-level item.
// "&1: C:\Noten\Kurs.velt": numbered from 1, the first ten with a key ("1&0" for the
// tenth), the path as the system writes it, an "&" in it shown as itself.
QString MenueText(int aNummer, const QString &aPfad) {
    // The "&" goes before the last digit: 1 becomes "&1" and 10 becomes "1&0". For 12 it gives
    // "1&2", and the ampersand is then removed, leaving plain "12".
    QString nummer = QString::number(aNummer);
    nummer.insert(nummer.size() - 1, u'&');
    if (aNummer > 10)
        nummer.remove(u'&');
    return nummer + QStringLiteral(": ") +
           QDir::toNativeSeparators(aPfad).replace(u'&', QStringLiteral("&&"));
}

// Text is compared exactly, including any "&" mnemonics, so aCaption must be spelled as the
// action's text. The first match in depth-first order wins.
QAction *Suchen(const QList<QAction *> &aActions, const QString &aCaption) {
    for (QAction *action : aActions) {
        if (action->text() == aCaption)
            return action;
        if (action->menu())
            if (QAction *gefunden = Suchen(action->menu()->actions(), aCaption))
                return gefunden;
    }
    return nullptr;
}

} // namespace

THistorylist::THistorylist(QObject *aOwner, const QString &aInifilename)
    : QObject(aOwner), FInifilename(aInifilename), FOwner(aOwner) {}

void THistorylist::setMenuCaption(const QString &Value) {
    FMenuCaption = Value;
    // The submenu is looked up only while none is set; if the found action has no menu,
    // FReopenMenuItem stays null.
    if (!FReopenMenuItem)
        if (QAction *item = FindMenuItem(Value))
            FReopenMenuItem = item->menu();
    if (FOnFilename && FReopenMenuItem)
        FOnFilename(FReopenMenuItem->title());
}

void THistorylist::MRUListeAufbauen(const QString &aFileExt) {
    // The extension is set before building because BuildMenu uses it to filter what OnFilename
    // receives.
    setExtension(aFileExt);
    LoadHistory();
    BuildMenu();
}

void THistorylist::MRUListeAufbauen(QStringList &aListe, const QString &aFileExt) {
    setExtension(aFileExt);
    LoadHistory();
    aListe = FHistoryList;
}

void THistorylist::RibbonMRUListeAufbauen(const QString &aFileExt) {
    setExtension(aFileExt);
    if (!FOnFilename)
        return;
    // Unlike LoadHistory, this reads the section as it is: no duplicate or existence check.
    // OnFilename gets full paths, with no extension filter.
    FHistoryList = TIniFileEx(FInifilename).ReadSectionValuesOnly(FSection);
    for (const QString &pfad : std::as_const(FHistoryList))
        FOnFilename(pfad);
}

void THistorylist::MRUListeSpeichern() {
    QStringList zeilen;
    for (qsizetype i = 0; i < FHistoryList.size(); ++i)
        zeilen.append(QString::number(i) + u'=' + FHistoryList[i]);
    try {
        TIniFileEx(FInifilename).WriteSectionValues(FSection, zeilen);
        // The submenu is emptied only after a successful write; on failure the menu stays as it
        // was.
        ClearMenu();
    } catch (const EVeltarisError &fehler) {
        ShowError(QStringLiteral("Fehler beim Speichern der MRU-Liste\n") + fehler.Message());
    }
}

void THistorylist::AddToHistory(const QString &aFilename) {
    // An empty name would only give an entry that opens nothing.
    if (aFilename.isEmpty())
        return;
    const qsizetype index = IndexOhneGross(FHistoryList, aFilename);
    if (index >= 0)
        FHistoryList.removeAt(index);
    // The new spelling replaces a case-insensitive match and moves to the front.
    FHistoryList.prepend(aFilename);
    // Trimming applies only to new names. Example: with FMaxFiles 10 and 10 entries, a new file
    // makes 11 and the oldest is dropped, while re-adding a listed file keeps 10.
    if (index < 0 && FHistoryList.size() > FMaxFiles)
        FHistoryList.removeLast();
    BuildMenu();
}

void THistorylist::RemoveFromHistory(const QString &aFilename) {
    const qsizetype index = IndexOhneGross(FHistoryList, aFilename);
    if (index >= 0)
        FHistoryList.removeAt(index);
    BuildMenu();
}

void THistorylist::Clear() {
    FHistoryList.clear();
    BuildMenu();
}

QString THistorylist::LookupFilepath(const QString &aFilename) const {
    for (const QString &pfad : FHistoryList)
        if (Regional().CompareText(QFileInfo(pfad).fileName(), aFilename) == 0)
            return pfad;
    return {};
}

bool THistorylist::IsValidExtension(const QString &aExt) const {
    if (FExtension.isEmpty())
        return true;
    // aExt is lowercased and looked for as a substring of FExtension, which setExtension already
    // lowercased. An empty aExt fails once a filter is set.
    return !aExt.isEmpty() && FExtension.contains(aExt.toLower());
}

void THistorylist::EnableMenuItem(const QString &aCaption, bool aValue) {
    if (QAction *item = FindMenuItem(aCaption))
        item->setEnabled(aValue);
}

void THistorylist::SetMenuItemVisible(const QString &aCaption, bool aValue) {
    if (QAction *item = FindMenuItem(aCaption))
        item->setVisible(aValue);
}

void THistorylist::LoadHistory() {
    FHistoryList = TIniFileEx(FInifilename).ReadSectionValuesOnly(FSection);
    // Removing from the back keeps the earliest (newest) copy of each exact duplicate. The list is
    // not cut to FMaxFiles here.
    for (qsizetype i = 0; i < FHistoryList.size(); ++i)
        for (qsizetype j = FHistoryList.size() - 1; j > i; --j)
            if (FHistoryList[j] == FHistoryList[i])
                FHistoryList.removeAt(j);
    // Paths that are no longer regular files are dropped, iterating backwards so removals do not
    // shift entries still to be checked.
    for (qsizetype i = FHistoryList.size() - 1; i >= 0; --i)
        if (!QFileInfo(FHistoryList[i]).isFile())
            FHistoryList.removeAt(i);
}

void THistorylist::BuildMenu() {
    if (!FReopenMenuItem)
        return;
    ClearMenu();
    // OnFilename sees only names with a valid extension, yet every entry still gets a menu item
    // below.
    if (FOnFilename)
        for (const QString &pfad : std::as_const(FHistoryList))
            if (IsValidExtension(Dateiendung(pfad)))
                FOnFilename(QFileInfo(pfad).fileName());
    // The parent determines when the actions are freed: the menu bar if one is set, otherwise the
    // submenu.
    QObject *besitzer = FMenu ? static_cast<QObject *>(FMenu) : FReopenMenuItem.data();
    for (qsizetype i = 0; i < FHistoryList.size(); ++i) {
        auto *item = new QAction(MenueText(int(i) + 1, FHistoryList[i]), besitzer);
        // The path itself, for callers that need not parse the caption.
        item->setData(FHistoryList[i]);
        connect(item, &QAction::triggered, item, [this, item] {
            if (FFMRUListeExecute)
                FFMRUListeExecute(item);
        });
        FReopenMenuItem->addAction(item);
    }
    // An empty submenu would open to nothing.
    FReopenMenuItem->setEnabled(!FHistoryList.isEmpty());
}

// Items are freed later: the click on one of them may be what rebuilds the menu.
void THistorylist::ClearMenu() {
    if (!FReopenMenuItem)
        return;
    // The list is copied first, because removeAction changes the submenu's own list.
    const QList<QAction *> items = FReopenMenuItem->actions();
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        FReopenMenuItem->removeAction(items[i]);
        items[i]->deleteLater();
    }
}

QAction *THistorylist::FindMenuItem(const QString &aCaption) const {
    // Returns nullptr when no menu bar is set, so EnableMenuItem and SetMenuItemVisible then do
    // nothing.
    return FMenu ? Suchen(FMenu->actions(), aCaption) : nullptr;
}
