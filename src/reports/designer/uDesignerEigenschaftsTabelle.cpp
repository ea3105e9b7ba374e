/*
 * Builds the one static table of properties that the designer's property panel edits. Each entry
 * gives an editor, its label, the item kinds it applies to, the undo step's text and a TZugriff
 * that reads and writes one value of an item, band, group or template. Wert builds both lambdas
 * from a path of member pointers, walked by Glied, and enumerations pass through QVariant as int.
 * Gerundet, Ausdehnung, Feldname and PapierSetzen supply only the parts of a TZugriff that differ,
 * and Wert fills in the rest. Seitenmass builds a whole TZugriff for page measures kept behind Qt
 * getters and setters.
 */
#include "uDesignerDokument.h"
#include "uDesignerEigenschaft.h"
#include "uEinpassen.h"
#include "uReportPipeline.h"
#include "uVorlageNamen.h"

#include <algorithm>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

// Upper end of every range made by Mm; negated, it is the lower end for item positions and sizes
// and for a line's extent.
constexpr double Grenze = 9999; // mm, as far as a template reaches

// Left undefined for anything that is not a member pointer, so only member pointer types produce a
// class.
template <typename T> struct TKlasse;
// Yields the class a member pointer belongs to, e.g. &TElement::Schrift gives TElement; Wert uses
// it as the default T for the first pointer in a path.
template <typename K, typename M> struct TKlasse<M K::*> { using Typ = K; };

// The member at the end of a path of member pointers, such as &TElement::Schrift,
// &TSchrift::Fett.
template <auto Erstes, auto... Rest, typename T> auto &Glied(T &aObjekt) {
    // Each step applies one member pointer to the previous result, so Glied<&TElement::Schrift,
    // &TSchrift::Fett>(e) is e.Schrift.Fett; the result is a reference, so writes through it reach
    // the object itself.
    if constexpr (sizeof...(Rest) == 0)
        return aObjekt.*Erstes;
    else
        return Glied<Rest...>(aObjekt.*Erstes);
}

// Enumerations travel through the editors as their number.
template <typename W> QVariant AlsWert(const W &aWert) {
    // Eintraege converts its table values with this same function, so a choice's value and the
    // value read from the member have the same QVariant type and can be compared.
    if constexpr (std::is_enum_v<W>)
        return int(aWert);
    else
        return QVariant::fromValue(aWert);
}

// The inverse of AlsWert: an int goes back to the enumeration by a cast, and any other type is
// taken with value<W>.
template <typename W> W AusWert(const QVariant &aWert) {
    if constexpr (std::is_enum_v<W>)
        return W(aWert.toInt());
    else
        return aWert.value<W>();
}

// Reads the member at the path's end and writes it as is, unless aZusatz says otherwise.
template <auto Erstes, auto... Rest, typename T = typename TKlasse<decltype(Erstes)>::Typ>
TZugriff<T> Wert(TZugriff<T> aZusatz = {}) {
    // Only the missing halves are filled in; a Lesen or Schreiben given by the caller is kept, and
    // other fields of aZusatz, such as Aktiv, Untergrenze or Gilt, pass through unchanged.
    if (!aZusatz.Lesen)
        aZusatz.Lesen = [](const T &aObjekt) { return AlsWert(Glied<Erstes, Rest...>(aObjekt)); };
    if (!aZusatz.Schreiben)
        aZusatz.Schreiben = [](T &aObjekt, const QVariant &aWert) {
            // glied is a reference, so the member's own type is taken without it below.
            auto &glied = Glied<Erstes, Rest...>(aObjekt);
            // The member's declared type chooses the conversion, so a bool, a string or an
            // enumeration each get read back the way AlsWert wrote them.
            glied = AusWert<std::remove_reference_t<decltype(glied)>>(aWert);
        };
    return aZusatz;
}

// Positions and heights keep to the tenth of a millimetre the designer works in.
template <auto... Pfad> auto Gerundet() {
    // Only the write is replaced; reading goes through Wert's default, so a stored value is shown
    // as it is.
    return Wert<Pfad...>({.Schreiben = [](auto &aObjekt, const QVariant &aWert) {
        Glied<Pfad...>(aObjekt) = TDesignerDokument::Runden(aWert.toDouble());
    }});
}

// Only a line runs left or up; other items keep a size of at least zero.
template <auto Mass> TZugriff<TElement> Ausdehnung() {
    // Mass is &TElement::Breite or &TElement::Hoehe; both lambdas compare or apply it to pick the
    // dimension.
    return Wert<Mass>(
        {// A fitted text shows the size of its text, not of the box it is anchored by.
         .Lesen = [](const TElement &e) -> QVariant {
             // The value shown comes from Entwurfskasten, not from the stored member, so it can
             // differ from Breite or Hoehe.
             const QRectF kasten = Entwurfskasten(e);
             return Mass == &TElement::Breite ? kasten.width() : kasten.height();
         },
         .Schreiben =
             [](TElement &e, const QVariant &aWert) {
                 const double wert = aWert.toDouble();
                 // Clamps before rounding: writing -5 to a line keeps -5, while writing -5 to any
                 // other item stores 0.
                 e.*Mass = TDesignerDokument::Runden(
                     e.Art == TElementArt::Linie ? wert : std::max(wert, 0.0));
             },
         // A text fitted to itself takes the size of its text.
         .Aktiv = [](const TElement &e) { return !e.Angepasst(); },
         .Untergrenze =
             [](const TElement &e) { return e.Art == TElementArt::Linie ? -Grenze : 0.0; }});
}

// A field name as typed, without the blanks around it.
template <auto... Pfad> auto Feldname() {
    // For example "  Name " is stored as "Name", and blanks alone become an empty name, which
    // MitBedingung treats as no condition.
    return Wert<Pfad...>({.Schreiben = [](auto &aObjekt, const QVariant &aWert) {
        Glied<Pfad...>(aObjekt) = aWert.toString().trimmed();
    }});
}

// A measure of the page that Qt keeps behind functions, such as QMarginsF::left and setLeft.
template <auto Lesen, auto Setzen, auto Teil>
TZugriff<TVorlage> Seitenmass(bool (*aGilt)(const TVorlage &) = nullptr) {
    // Teil picks the member of TSeiteneinrichtung (Raender or EigeneGroesse), and Lesen and Setzen
    // are that Qt type's getter and setter; aGilt is passed on, nullptr by default.
    return {.Lesen = [](const TVorlage &v) -> QVariant { return (v.Seite.*Teil.*Lesen)(); },
            .Schreiben = [](TVorlage &v,
                            const QVariant &aWert) { (v.Seite.*Teil.*Setzen)(aWert.toDouble()); },
            .Gilt = aGilt};
}

// Gives a range from aMinimum up to Grenze in millimetres: Mm(0) serves band height and margins,
// Mm(1) the paper size, Mm(-Grenze) item positions and sizes.
TZahlbereich Mm(double aMinimum) {
    return {aMinimum, Grenze, 1, 1, u" mm"_s};
}

// Turns a VorlageNamen table into pairs of shown text and stored value, in the table's order.
template <typename T>
QList<std::pair<QString, QVariant>> Eintraege(VorlageNamen::Tabelle<T> aTabelle) {
    QList<std::pair<QString, QVariant>> eintraege;
    for (const VorlageNamen::TEintrag<T> &eintrag : aTabelle)
        eintraege.append({eintrag.Text.toString(), AlsWert(eintrag.Wert)});
    return eintraege;
}

// Output devices are stored by their name string, not by a number.
QList<std::pair<QString, QVariant>> Geraete() {
    QList<std::pair<QString, QVariant>> eintraege;
    for (const VorlageNamen::TGeraet &geraet : VorlageNamen::Geraete)
        eintraege.append({geraet.Text.toString(), geraet.Name.toString()});
    return eintraege;
}

// Sources are shown by their display name but stored by name; cbPipeline's Ergaenzen covers names
// not in this list.
QList<std::pair<QString, QVariant>> Pipelines() {
    QList<std::pair<QString, QVariant>> eintraege;
    for (QStringView name : Datenquellen)
        eintraege.append({DatenquelleAnzeigename(name), name.toString()});
    return eintraege;
}

// Labels and fields have a text of their own; an aggregate's is computed.
bool MitText(TElementArt aArt) {
    // The test for edText, which only these two kinds show.
    return aArt == TElementArt::Label || aArt == TElementArt::Feld;
}

// Each instantiation is a plain function for one kind, so it can stand as Arten like MitText does.
template <TElementArt Art> bool Nur(TElementArt aArt) {
    return aArt == Art;
}

// Matches every kind except Art; sbLinie uses it to leave out pictures.
template <TElementArt Art> bool Ausser(TElementArt aArt) {
    return aArt != Art;
}

// Switching to custom paper from a standard size with no size of its own copies that size in
// millimetres, rounded: from A4 it becomes 210 × 297. A custom size already set is kept, and
// choosing any standard paper clears it.
void PapierSetzen(TVorlage &v, const QVariant &aWert) {
    // The combo box carries the page size as the int that AlsWert made of it.
    const auto papier = QPageSize::PageSizeId(aWert.toInt());
    TSeiteneinrichtung &s = v.Seite;
    if (papier == QPageSize::Custom) {
        // Starts from the paper chosen so far, which is what one usually adjusts.
        if (s.EigeneGroesse.isEmpty() && s.Papier != QPageSize::Custom) {
            // QPageSize gives the chosen standard paper's size, converted to millimetres here.
            const QSizeF mm = QPageSize(s.Papier).size(QPageSize::Millimeter);
            s.EigeneGroesse = {TDesignerDokument::Runden(mm.width()),
                               TDesignerDokument::Runden(mm.height())};
        }
    } else {
        // Files keep the size only for custom paper; so does the template.
        s.EigeneGroesse = {};
    }
    // Set last, because the branch above must read the paper chosen before this change.
    s.Papier = papier;
}

// Comparison and value matter only once a field is named.
bool MitBedingung(const TBand &b) {
    // The Aktiv test for the comparison and value editors, so they are disabled while the field is
    // empty.
    return !b.Bedingung.Feld.isEmpty();
}

bool EigenesPapier(const TVorlage &v) {
    // The Gilt test for paper width and height, which apply only to custom paper, the only case
    // where PapierSetzen keeps a size of its own.
    return v.Seite.Papier == QPageSize::Custom;
}

// Built from constant data only, so it may stand here among the program's static objects.
const std::vector<TEigenschaft> Eigenschaften = {
    // --- items ---
    {.Name = u"edText"_s,
     .Beschriftung = u"Text"_s,
     .Hinweis = u"Datenfelder als {Name}; {#page}, {#pages}, {#date}, {#time}"_s,
     .Arten = MitText,
     .Schritt = u"Text ändern"_s,
     .Zugriff = Wert<&TElement::Text>()},
    {.Name = u"cbSchrift"_s,
     .Beschriftung = u"Schrift"_s,
     .Editor = TEditorArt::Schrift,
     .Arten = IstText,
     .Schritt = u"Schrift ändern"_s,
     .Zugriff = Wert<&TElement::Schrift, &TSchrift::Familie>()},
    {.Name = u"sbGroesse"_s,
     .Beschriftung = u"Größe"_s,
     .Editor = TEditorArt::Zahl,
     .Arten = IstText,
     .Zahlen = {1, 200, 1, 1, u" pt"_s},
     .Schritt = u"Schriftgröße ändern"_s,
     .Zugriff = Wert<&TElement::Schrift, &TSchrift::Groesse>()},
    {.Name = u"chFett"_s,
     .Beschriftung = u"Fett"_s,
     .Editor = TEditorArt::Schalter,
     .Reihe = TReihe::Nebeneinander,
     .Arten = IstText,
     .Schritt = u"Fett"_s,
     .Zugriff = Wert<&TElement::Schrift, &TSchrift::Fett>()},
    {.Name = u"chKursiv"_s,
     .Beschriftung = u"Kursiv"_s,
     .Editor = TEditorArt::Schalter,
     .Reihe = TReihe::Nebeneinander,
     .Arten = IstText,
     .Schritt = u"Kursiv"_s,
     .Zugriff = Wert<&TElement::Schrift, &TSchrift::Kursiv>()},
    {.Name = u"chUnterstrichen"_s,
     .Beschriftung = u"Unterstrichen"_s,
     .Editor = TEditorArt::Schalter,
     .Reihe = TReihe::Nebeneinander,
     .Arten = IstText,
     .Schritt = u"Unterstrichen"_s,
     .Zugriff = Wert<&TElement::Schrift, &TSchrift::Unterstrichen>()},
    {.Name = u"cbAusrichtung"_s,
     .Beschriftung = u"Ausrichtung"_s,
     .Editor = TEditorArt::Auswahl,
     .Arten = IstText,
     .Eintraege = Eintraege(VorlageNamen::Ausrichtungen),
     .Schritt = u"Ausrichtung ändern"_s,
     .Zugriff = Wert<&TElement::Ausrichtung>()},
    {.Name = u"chRahmen"_s,
     .Beschriftung = u"Rahmen"_s,
     .Editor = TEditorArt::Schalter,
     .Reihe = TReihe::Untereinander,
     .Arten = IstText,
     .Schritt = u"Rahmen"_s,
     .Zugriff = Wert<&TElement::Rahmen>()},
    {.Name = u"chUmbruch"_s,
     .Beschriftung = u"Zeilenumbruch"_s,
     .Editor = TEditorArt::Schalter,
     .Reihe = TReihe::Untereinander,
     .Arten = IstText,
     .Schritt = u"Zeilenumbruch"_s,
     .Zugriff = Wert<&TElement::Umbruch>()},
    {.Name = u"chWachsen"_s,
     .Beschriftung = u"Kann wachsen"_s,
     .Editor = TEditorArt::Schalter,
     .Reihe = TReihe::Untereinander,
     .Arten = IstText,
     .Schritt = u"Kann wachsen"_s,
     .Zugriff = Wert<&TElement::Wachsen>()},
    {.Name = u"chAnpassen"_s,
     .Beschriftung = u"An Text anpassen"_s,
     .Editor = TEditorArt::Schalter,
     .Reihe = TReihe::Untereinander,
     .Hinweis = u"So breit wie der Text, so hoch wie eine Zeile"_s,
     .Arten = IstText,
     .Schritt = u"An Text anpassen"_s,
     .Zugriff = Wert<&TElement::AnTextAnpassen>()},
    {.Name = u"sbX"_s,
     .Beschriftung = u"X"_s,
     .Editor = TEditorArt::Zahl,
     .Zahlen = Mm(-Grenze),
     .Schritt = u"X ändern"_s,
     .Zugriff = Gerundet<&TElement::X>()},
    {.Name = u"sbY"_s,
     .Beschriftung = u"Y"_s,
     .Editor = TEditorArt::Zahl,
     .Zahlen = Mm(-Grenze),
     .Schritt = u"Y ändern"_s,
     .Zugriff = Gerundet<&TElement::Y>()},
    {.Name = u"sbBreite"_s,
     .Beschriftung = u"Breite"_s,
     .Editor = TEditorArt::Zahl,
     .Zahlen = Mm(-Grenze),
     .Schritt = u"Breite ändern"_s,
     .Zugriff = Ausdehnung<&TElement::Breite>()},
    {.Name = u"sbHoehe"_s,
     .Beschriftung = u"Höhe"_s,
     .Editor = TEditorArt::Zahl,
     .Zahlen = Mm(-Grenze),
     .Schritt = u"Höhe ändern"_s,
     .Zugriff = Ausdehnung<&TElement::Hoehe>()},
    {.Name = u"sbLinie"_s,
     .Beschriftung = u"Linienstärke"_s,
     .Editor = TEditorArt::Zahl,
     .Arten = Ausser<TElementArt::Bild>,
     .Zahlen = {0, 20, 2, 0.1, u" mm"_s},
     .Schritt = u"Linienstärke ändern"_s,
     .Zugriff = Wert<&TElement::Linienstaerke>()},
    {.Name = u"cbFunktion"_s,
     .Beschriftung = u"Funktion"_s,
     .Editor = TEditorArt::Auswahl,
     .Arten = Nur<TElementArt::Aggregat>,
     .Eintraege = Eintraege(VorlageNamen::Funktionen),
     .Schritt = u"Funktion ändern"_s,
     .Zugriff = Wert<&TElement::Funktion>()},
    {.Name = u"cbAggregatFeld"_s,
     .Beschriftung = u"Feld"_s,
     .Editor = TEditorArt::Feldwahl,
     .Arten = Nur<TElementArt::Aggregat>,
     .Schritt = u"Feld ändern"_s,
     .Zugriff = Wert<&TElement::Feld>()},
    {.Name = u"sbNachkomma"_s,
     .Beschriftung = u"Nachkommastellen"_s,
     .Editor = TEditorArt::Ganzzahl,
     .Arten = Nur<TElementArt::Aggregat>,
     .Zahlen = {0, 6},
     .Schritt = u"Nachkommastellen ändern"_s,
     .Zugriff = Wert<&TElement::Nachkommastellen>(
         {.Aktiv = [](const TElement &e) { return e.Funktion == TAggregatFunktion::Mittel; }})},
    {.Name = u"edDatei"_s,
     .Beschriftung = u"Datei"_s,
     .Editor = TEditorArt::Datei,
     .Arten = Nur<TElementArt::Bild>,
     .Schritt = u"Bilddatei ändern"_s,
     .Zugriff = Wert<&TElement::Datei>()},
    {.Name = u"twAnzeige"_s,
     .Beschriftung = u"Anzeige"_s,
     .Editor = TEditorArt::Anzeige,
     .Hinweis = u"Feldwerte, die anders gedruckt werden, z. B. „True“ als „ja“"_s,
     .Arten = Nur<TElementArt::Feld>,
     .Schritt = u"Anzeige ändern"_s,
     .Zugriff = Wert<&TElement::Anzeige>()},

    // --- the current band and its group ---
    {.Name = u"sbBandHoehe"_s,
     .Beschriftung = u"Höhe"_s,
     .Editor = TEditorArt::Zahl,
     .Zahlen = Mm(0),
     .Schritt = u"Bandhöhe ändern"_s,
     .Zugriff = Gerundet<&TBand::Hoehe>()},
    {.Name = u"cbBedFeld"_s,
     .Beschriftung = u"Feld"_s,
     .Editor = TEditorArt::Feldwahl,
     .Ueberschrift = u"Nur drucken, wenn"_s,
     .Hinweis = u"Leer: immer drucken"_s,
     .MitLeerem = true,
     .Schritt = u"Druckbedingung ändern"_s,
     .Zugriff = Feldname<&TBand::Bedingung, &TBedingung::Feld>()},
    {.Name = u"cbBedVergleich"_s,
     .Beschriftung = u"Vergleich"_s,
     .Editor = TEditorArt::Auswahl,
     .Eintraege = Eintraege(VorlageNamen::Vergleiche),
     .Schritt = u"Druckbedingung ändern"_s,
     .Zugriff = Wert<&TBand::Bedingung, &TBedingung::Vergleich>({.Aktiv = MitBedingung})},
    {.Name = u"edBedWert"_s,
     .Beschriftung = u"Wert"_s,
     .Schritt = u"Druckbedingung ändern"_s,
     .Zugriff = Wert<&TBand::Bedingung, &TBedingung::Wert>({.Aktiv = MitBedingung})},
    {.Name = u"cbGruppenFeld"_s,
     .Beschriftung = u"Feld"_s,
     .Editor = TEditorArt::Feldwahl,
     .Ueberschrift = u"Gruppe"_s,
     .Schritt = u"Gruppenfeld ändern"_s,
     .Zugriff = Feldname<&TBandGruppe::Feld>()},
    {.Name = u"chNeueSeite"_s,
     .Beschriftung = u"Neue Seite"_s,
     .Editor = TEditorArt::Schalter,
     .Hinweis = u"Jede Gruppe beginnt auf einer neuen Seite"_s,
     .Schritt = u"Neue Seite"_s,
     .Zugriff = Wert<&TBandGruppe::NeueSeite>()},
    {.Name = u"chKopfWiederholen"_s,
     .Beschriftung = u"Kopf wiederholen"_s,
     .Editor = TEditorArt::Schalter,
     .Hinweis = u"Der Gruppenkopf steht oben auf jeder Folgeseite"_s,
     .Schritt = u"Kopf wiederholen"_s,
     .Zugriff = Wert<&TBandGruppe::KopfWiederholen>()},
    {.Name = u"chZusammenhalten"_s,
     .Beschriftung = u"Zusammenhalten"_s,
     .Editor = TEditorArt::Schalter,
     .Hinweis = u"Eine Gruppe, die nicht mehr auf die Seite passt, beginnt auf der nächsten"_s,
     .Schritt = u"Zusammenhalten"_s,
     .Zugriff = Wert<&TBandGruppe::Zusammenhalten>()},

    // --- the report ---
    {.Name = u"cbPipeline"_s,
     .Beschriftung = u"Datenquelle"_s,
     .Editor = TEditorArt::Auswahl,
     .Eintraege = Pipelines(),
     .Ergaenzen = true, // a file may name a source the program lacks; it is shown as is
     .Schritt = u"Datenquelle ändern"_s,
     .Zugriff = Wert<&TVorlage::Pipeline>()},
    {.Name = u"cbGeraet"_s,
     .Beschriftung = u"Gerät"_s,
     .Editor = TEditorArt::Auswahl,
     .Eintraege = Geraete(),
     .Schritt = u"Ausgabegerät ändern"_s,
     .Zugriff = Wert<&TVorlage::Geraet>()},
    {.Name = u"cbPapier"_s,
     .Beschriftung = u"Papier"_s,
     .Editor = TEditorArt::Auswahl,
     .Eintraege = Eintraege(VorlageNamen::Papiere),
     .Schritt = u"Papier ändern"_s,
     .Zugriff = Wert<&TVorlage::Seite, &TSeiteneinrichtung::Papier>({.Schreiben = PapierSetzen})},
    {.Name = u"sbPapierBreite"_s,
     .Beschriftung = u"Breite"_s,
     .Editor = TEditorArt::Zahl,
     .Zahlen = Mm(1),
     .Schritt = u"Papierbreite ändern"_s,
     .Zugriff = Seitenmass<&QSizeF::width, &QSizeF::setWidth, &TSeiteneinrichtung::EigeneGroesse>(
         EigenesPapier)},
    {.Name = u"sbPapierHoehe"_s,
     .Beschriftung = u"Höhe"_s,
     .Editor = TEditorArt::Zahl,
     .Zahlen = Mm(1),
     .Schritt = u"Papierhöhe ändern"_s,
     .Zugriff = Seitenmass<&QSizeF::height, &QSizeF::setHeight, &TSeiteneinrichtung::EigeneGroesse>(
         EigenesPapier)},
    {.Name = u"cbLage"_s,
     .Beschriftung = u"Ausrichtung"_s,
     .Editor = TEditorArt::Auswahl,
     .Eintraege = Eintraege(VorlageNamen::Lagen),
     .Schritt = u"Ausrichtung ändern"_s,
     .Zugriff = Wert<&TVorlage::Seite, &TSeiteneinrichtung::Quer>()},
    {.Name = u"sbRandLinks"_s,
     .Beschriftung = u"Rand links"_s,
     .Editor = TEditorArt::Zahl,
     .Zahlen = Mm(0),
     .Schritt = u"Rand ändern"_s,
     .Zugriff = Seitenmass<&QMarginsF::left, &QMarginsF::setLeft, &TSeiteneinrichtung::Raender>()},
    {.Name = u"sbRandOben"_s,
     .Beschriftung = u"Rand oben"_s,
     .Editor = TEditorArt::Zahl,
     .Zahlen = Mm(0),
     .Schritt = u"Rand ändern"_s,
     .Zugriff = Seitenmass<&QMarginsF::top, &QMarginsF::setTop, &TSeiteneinrichtung::Raender>()},
    {.Name = u"sbRandRechts"_s,
     .Beschriftung = u"Rand rechts"_s,
     .Editor = TEditorArt::Zahl,
     .Zahlen = Mm(0),
     .Schritt = u"Rand ändern"_s,
     .Zugriff =
         Seitenmass<&QMarginsF::right, &QMarginsF::setRight, &TSeiteneinrichtung::Raender>()},
    {.Name = u"sbRandUnten"_s,
     .Beschriftung = u"Rand unten"_s,
     .Editor = TEditorArt::Zahl,
     .Zahlen = Mm(0),
     .Schritt = u"Rand ändern"_s,
     .Zugriff =
         Seitenmass<&QMarginsF::bottom, &QMarginsF::setBottom, &TSeiteneinrichtung::Raender>()},
};

} // namespace

// Returns the one table built during static initialisation; callers get a reference and never a
// copy, and the entries keep the order they are listed in, grouped as items, then the band and its
// group, then the report.
const std::vector<TEigenschaft> &DesignerEigenschaften() {
    return Eigenschaften;
}
