#pragma once

#include "uVorlage.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>
#include <variant>
#include <vector>

// The properties the designer's panel edits, described as data: the panel makes one editor
// for each and shows, hides, fills and writes them all the same way.

enum class TEditorArt {
    Zahl,     // QDoubleSpinBox
    Ganzzahl, // QSpinBox
    Text,     // QLineEdit
    Schalter, // QCheckBox; the label is its own text
    Auswahl,  // QComboBox over the entry's Eintraege
    Feldwahl, // editable QComboBox over the pipeline's fields
    Schrift,  // QFontComboBox
    Datei,    // QLineEdit with a button that picks an image file
    Anzeige   // TDesignerAnzeige: field values printed differently
};

// Editors in consecutive entries with the same kind of shared row stand in one row.
enum class TReihe { Eigene, Nebeneinander, Untereinander };

// How a property is read from and written to the object it belongs to: an item, the
// current band, that band's group or the template.
template <typename T> struct TZugriff {
    using Typ = T;
    QVariant (*Lesen)(const T &) = nullptr;
    void (*Schreiben)(T &, const QVariant &) = nullptr;
    bool (*Gilt)(const T &) = nullptr;          // shown only where this holds; nullptr: always
    bool (*Aktiv)(const T &) = nullptr;         // enabled only where this holds; nullptr: always
    double (*Untergrenze)(const T &) = nullptr; // a number's lowest value for this object
};
using TZugriffe =
    std::variant<TZugriff<TElement>, TZugriff<TBand>, TZugriff<TBandGruppe>, TZugriff<TVorlage>>;

struct TZahlbereich {
    double Minimum = 0;
    double Maximum = 0;
    int Stellen = 0; // decimals
    double Schritt = 1;
    QString Einheit{}; // suffix
};

// Every member has an initializer: an entry names only what differs.
struct TEigenschaft {
    QString Name{};         // the editor's objectName
    QString Beschriftung{}; // the form's label; a check box's text
    TEditorArt Editor = TEditorArt::Text;
    TReihe Reihe = TReihe::Eigene;
    QString Ueberschrift{}; // a heading row above the editor's row, shown and hidden with it
    QString Hinweis{};      // tool tip
    // The item kinds an item property concerns: shown for them, written only to them.
    bool (*Arten)(TElementArt) = nullptr;            // nullptr: every kind
    TZahlbereich Zahlen{};                           // Zahl, Ganzzahl
    QList<std::pair<QString, QVariant>> Eintraege{}; // Auswahl: text and value
    bool Ergaenzen = false; // Auswahl: a value the list lacks is added to it and shown
    bool MitLeerem = false; // Feldwahl: an empty entry before the fields
    QString Schritt{};      // the undo step an edit makes
    TZugriffe Zugriff{};
};

// In the order the panel shows them, each group box's properties together.
const std::vector<TEigenschaft> &DesignerEigenschaften();
