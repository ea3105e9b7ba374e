/*
 * Finds the manual's topic for a widget and the heading for a topic key. A fixed table maps
 * objectNames to keys, and a fixed ordered list holds every key with its heading. HilfeThema walks
 * from a widget up through its parents to its window and takes the first name in the table;
 * HilfeUeberschrift turns the key into the heading and gives an empty string for a key the list
 * lacks.
 */
#include "uHilfeThemen.h"

#include <QWidget>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Windows, and the parts of the main window, by their objectName: one table, so no window
// needs to know the manual.
const std::pair<QStringView, QStringView> Orte[] = {
    {u"frmMain", u"hauptfenster"},    {u"Splitter1", u"kurssicht"},
    {u"Splitter2", u"schuelersicht"}, {u"frmOptDlg", u"optionen"},
    {u"frmVorlagenWahl", u"drucken"}, {u"frmAusgabeDlg", u"ausgabe"},
    {u"frmVorschau", u"vorschau"},    {u"frmDesigner", u"designer"},
    {u"frmExportDlg", u"export"},     {u"frmAbschnittDlg", u"abschnitt"},
    {u"ProtWin", u"protokoll"},       {u"frmTastenkuerzel", u"tastenkuerzel"},
};

// Linear search with case-sensitive names; the first match wins, and an unknown or empty name
// gives an empty string.
QString OrtThema(const QString &aName) {
    for (const auto &[name, thema] : Orte)
        if (name == aName)
            return thema.toString();
    return {};
}

} // namespace

const QList<THilfeThema> &HilfeThemen() {
    // Built once, on the first call; the list keeps the order written here. "gittertasten" is
    // named by no widget in Orte, so only a lookup by key reaches it.
    static const QList<THilfeThema> themen{
        {u"hauptfenster"_s, u"Das Hauptfenster"_s},
        {u"kurssicht"_s, u"Die Kurssicht"_s},
        {u"schuelersicht"_s, u"Die Schülersicht"_s},
        {u"gittertasten"_s, u"Tasten im Notengitter"_s},
        {u"optionen"_s, u"Optionen"_s},
        {u"drucken"_s, u"Drucken"_s},
        {u"ausgabe"_s, u"Wohin der Report geht"_s},
        {u"vorschau"_s, u"Die Vorschau"_s},
        {u"designer"_s, u"Der Report-Designer"_s},
        {u"export"_s, u"Exportieren"_s},
        {u"abschnitt"_s, u"Abschnitt erhöhen"_s},
        {u"protokoll"_s, u"Das Protokollfenster"_s},
        {u"tastenkuerzel"_s, u"Tastenkürzel"_s},
    };
    return themen;
}

QString HilfeUeberschrift(const QString &aSchluessel) {
    for (const THilfeThema &thema : HilfeThemen())
        if (thema.Schluessel == aSchluessel)
            return thema.Ueberschrift;
    return {};
}

QString HilfeThema(const QWidget *aWidget) {
    // Example: the focus in a child of Splitter2 inside frmMain reaches Splitter2 first and gives
    // "schuelersicht", not "hauptfenster". A null aWidget gives an empty string at once.
    for (const QWidget *w = aWidget; w; w = w->parentWidget()) {
        if (const QString thema = OrtThema(w->objectName()); !thema.isEmpty())
            return thema;
        // A dialog's owner is another window, whose topic is not the dialog's.
        if (w->isWindow())
            break;
    }
    return {};
}
