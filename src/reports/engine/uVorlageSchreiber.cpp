/*
 * Turns a TVorlage back into ".rtn" JSON in the shape TVorlageLeser reads. Each writer function
 * mirrors a reader function. Through Setzen they drop any value equal to a new item's default,
 * which the reader restores for a missing key. Keys the reader needs even at their default are
 * written regardless: an item's type, a page band's type, a group's field, a condition's field and
 * value, a custom paper's size. Speichern hands the bytes to an atomic file write.
 */
#include "uVorlageSchreiber.h"

#include "uDateien.h"
#include "uVorlageNamen.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace VorlageNamen;

namespace {

// Written as !(==) so T needs only operator==. The comparison is exact: a margin of 10.0 is
// dropped, but 10.0000001 is kept.
template <typename T>
void Setzen(QJsonObject &aObjekt, const QString &aSchluessel, const T &aWert, const T &aVorgabe) {
    if (!(aWert == aVorgabe))
        aObjekt.insert(aSchluessel, aWert);
}

QJsonObject ElementJson(const TElement &aElement) {
    const TElement vorgabe;
    QJsonObject o;
    // Always written, since the reader rejects an item without "type".
    o.insert(QStringLiteral("type"), NameVon(ElementArten, aElement.Art));
    Setzen(o, QStringLiteral("x"), aElement.X, vorgabe.X);
    Setzen(o, QStringLiteral("y"), aElement.Y, vorgabe.Y);
    Setzen(o, QStringLiteral("width"), aElement.Breite, vorgabe.Breite);
    Setzen(o, QStringLiteral("height"), aElement.Hoehe, vorgabe.Hoehe);
    Setzen(o, QStringLiteral("text"), aElement.Text, vorgabe.Text);
    const TSchrift &s = aElement.Schrift;
    Setzen(o, QStringLiteral("font"), s.Familie, vorgabe.Schrift.Familie);
    Setzen(o, QStringLiteral("size"), s.Groesse, vorgabe.Schrift.Groesse);
    Setzen(o, QStringLiteral("bold"), s.Fett, vorgabe.Schrift.Fett);
    Setzen(o, QStringLiteral("italic"), s.Kursiv, vorgabe.Schrift.Kursiv);
    Setzen(o, QStringLiteral("underline"), s.Unterstrichen, vorgabe.Schrift.Unterstrichen);
    if (aElement.Ausrichtung != vorgabe.Ausrichtung)
        o.insert(QStringLiteral("align"), NameVon(Ausrichtungen, aElement.Ausrichtung));
    Setzen(o, QStringLiteral("frame"), aElement.Rahmen, vorgabe.Rahmen);
    Setzen(o, QStringLiteral("wordWrap"), aElement.Umbruch, vorgabe.Umbruch);
    Setzen(o, QStringLiteral("canGrow"), aElement.Wachsen, vorgabe.Wachsen);
    Setzen(o, QStringLiteral("fitToText"), aElement.AnTextAnpassen, vorgabe.AnTextAnpassen);
    Setzen(o, QStringLiteral("lineWidth"), aElement.Linienstaerke, vorgabe.Linienstaerke);
    // Kept on other items too: switching an item's kind back must not lose its function.
    if (aElement.Art == TElementArt::Aggregat || aElement.Funktion != vorgabe.Funktion)
        o.insert(QStringLiteral("function"), NameVon(Funktionen, aElement.Funktion));
    Setzen(o, QStringLiteral("field"), aElement.Feld, vorgabe.Feld);
    Setzen(o, QStringLiteral("decimals"), aElement.Nachkommastellen, vorgabe.Nachkommastellen);
    Setzen(o, QStringLiteral("file"), aElement.Datei, vorgabe.Datei);
    // An empty display map writes no key; the reader reads a missing "display" as empty.
    if (!aElement.Anzeige.isEmpty()) {
        QJsonObject anzeige;
        for (auto it = aElement.Anzeige.cbegin(); it != aElement.Anzeige.cend(); ++it)
            anzeige.insert(it.key(), it.value());
        o.insert(QStringLiteral("display"), anzeige);
    }
    return o;
}

// aMitArt is false for group bands. Their kind follows from the "header" or "footer" key, and the
// reader reads no "type" there.
QJsonObject BandJson(const TBand &aBand, bool aMitArt) {
    QJsonObject o;
    if (aMitArt)
        o.insert(QStringLiteral("type"), NameVon(BandArten, aBand.Art));
    Setzen(o, QStringLiteral("height"), aBand.Hoehe, TBand::StandardHoehe);
    // Written only when a field is set, as the reader rejects a condition without one. "compare"
    // is left out for equal, the reader's default; "value" is always written, even when empty.
    if (!aBand.Bedingung.Feld.isEmpty()) {
        QJsonObject b;
        b.insert(QStringLiteral("field"), aBand.Bedingung.Feld);
        if (aBand.Bedingung.Vergleich != TVergleich::Gleich)
            b.insert(QStringLiteral("compare"), NameVon(Vergleiche, aBand.Bedingung.Vergleich));
        b.insert(QStringLiteral("value"), aBand.Bedingung.Wert);
        o.insert(QStringLiteral("condition"), b);
    }
    QJsonArray elemente;
    for (const TElement &element : aBand.Elemente)
        elemente.append(ElementJson(element));
    // An empty band writes no "items"; the reader reads a missing list as empty.
    if (!elemente.isEmpty())
        o.insert(QStringLiteral("items"), elemente);
    return o;
}

QJsonObject GruppeJson(const TBandGruppe &aGruppe) {
    QJsonObject o;
    // Always written, because the reader rejects a group with an empty field.
    o.insert(QStringLiteral("field"), aGruppe.Feld);
    Setzen(o, QStringLiteral("newPage"), aGruppe.NeueSeite, false);
    Setzen(o, QStringLiteral("reprintHeader"), aGruppe.KopfWiederholen, false);
    Setzen(o, QStringLiteral("keepTogether"), aGruppe.Zusammenhalten, false);
    if (aGruppe.Kopf)
        o.insert(QStringLiteral("header"), BandJson(*aGruppe.Kopf, false));
    if (aGruppe.Fuss)
        o.insert(QStringLiteral("footer"), BandJson(*aGruppe.Fuss, false));
    return o;
}

QJsonObject SeiteJson(const TSeiteneinrichtung &aSeite) {
    const TSeiteneinrichtung vorgabe;
    QJsonObject o;
    // A4 is left out, matching the reader's default paper.
    if (aSeite.Papier != vorgabe.Papier)
        o.insert(QStringLiteral("paper"), NameVon(Papiere, aSeite.Papier));
    // For Custom, both sides are always written, since the reader demands a non-empty size.
    if (aSeite.Papier == QPageSize::Custom) {
        o.insert(QStringLiteral("width"), aSeite.EigeneGroesse.width());
        o.insert(QStringLiteral("height"), aSeite.EigeneGroesse.height());
    }
    // Only landscape is written; to the reader, a missing orientation means portrait.
    if (aSeite.Quer)
        o.insert(QStringLiteral("orientation"), NameVon(Lagen, true));
    QJsonObject r;
    Setzen(r, QStringLiteral("left"), aSeite.Raender.left(), vorgabe.Raender.left());
    Setzen(r, QStringLiteral("top"), aSeite.Raender.top(), vorgabe.Raender.top());
    Setzen(r, QStringLiteral("right"), aSeite.Raender.right(), vorgabe.Raender.right());
    Setzen(r, QStringLiteral("bottom"), aSeite.Raender.bottom(), vorgabe.Raender.bottom());
    // The margins object is written only when at least one side differs from its default.
    if (!r.isEmpty())
        o.insert(QStringLiteral("margins"), r);
    return o;
}

} // namespace

// "version" and "pipeline" are always present, and "bands" is written even when empty. "page" and
// "groups" appear only when they hold something.
QByteArray TVorlageSchreiber::AlsJson(const TVorlage &aVorlage) {
    QJsonObject o;
    o.insert(QStringLiteral("version"), TVorlage::FormatVersion);
    o.insert(QStringLiteral("pipeline"), aVorlage.Pipeline);
    Setzen(o, QStringLiteral("device"), aVorlage.Geraet, VorlageNamen::Bildschirm.toString());
    Setzen(o, QStringLiteral("documentName"), aVorlage.Dokumentname, QString());
    const QJsonObject seite = SeiteJson(aVorlage.Seite);
    if (!seite.isEmpty())
        o.insert(QStringLiteral("page"), seite);
    QJsonArray baender;
    for (const TBand &band : aVorlage.Baender)
        baender.append(BandJson(band, true));
    o.insert(QStringLiteral("bands"), baender);
    QJsonArray gruppen;
    for (const TBandGruppe &gruppe : aVorlage.Gruppen)
        gruppen.append(GruppeJson(gruppe));
    if (!gruppen.isEmpty())
        o.insert(QStringLiteral("groups"), gruppen);
    // QJsonObject keeps its keys sorted, which makes the order stable across saves.
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// On failure the raised message names the file.
void TVorlageSchreiber::Speichern(const TVorlage &aVorlage, const QString &aDatei) {
    WriteFileAtomically(aDatei, AlsJson(aVorlage),
                        QStringLiteral("Formular %1 konnte nicht gespeichert werden!").arg(aDatei));
}

// Gives the same object a band's "items" list holds, so ElementAusJson can read it back.
QJsonObject TVorlageSchreiber::ElementAlsJson(const TElement &aElement) {
    return ElementJson(aElement);
}
