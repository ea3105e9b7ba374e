/*
 * Turns a JSON report template into a TVorlage and raises EVeltarisError with a German reason at
 * the first value it cannot accept. AusJson checks the document and its version, then reads the
 * page setup through SeiteAus and each band through BandAus, which builds the band's items with
 * ElementAus. It then reads the groups through GruppeAus, whose header and footer bands also come
 * from BandAus. A key that is left out keeps the value a default-constructed object starts with,
 * but a key that is present with a wrong value is rejected.
 */
#include "uVorlageLeser.h"

#include "uDateien.h"
#include "uErrors.h"
#include "uVorlageNamen.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace VorlageNamen;

namespace {

[[noreturn]] void Fehler(const QString &aGrund) {
    throw EVeltarisError(aGrund);
}

template <typename T>
T Aufzaehlung(Tabelle<T> aTabelle, const QJsonObject &aObjekt, const QString &aSchluessel,
              T aVorgabe) {
    // Only an absent key gives the default. A JSON null counts as present and is looked up like
    // any other value, so a name not in the table is an error, not a silent fallback.
    const QJsonValue wert = aObjekt.value(aSchluessel);
    if (wert.isUndefined())
        return aVorgabe;
    T ergebnis = aVorgabe;
    if (!WertVon(aTabelle, wert.toString(), ergebnis))
        Fehler(
            QStringLiteral("unbekannter Wert \"%1\" für \"%2\"").arg(wert.toString(), aSchluessel));
    return ergebnis;
}

double Zahl(const QJsonObject &aObjekt, const QString &aSchluessel, double aVorgabe) {
    const QJsonValue wert = aObjekt.value(aSchluessel);
    if (wert.isUndefined())
        return aVorgabe;
    // The value must be a JSON number of at least 0: 0 passes, but -1 and the string "12" are
    // rejected.
    if (!wert.isDouble() || wert.toDouble() < 0)
        Fehler(QStringLiteral("\"%1\" ist keine gültige Größe").arg(aSchluessel));
    return wert.toDouble();
}

TElement ElementAus(const QJsonObject &o) {
    // v supplies every fallback below, so each key left out keeps TElement's own starting value.
    // "type" is the one exception: it is required here even though Aufzaehlung alone would accept
    // its absence.
    const TElement v;
    TElement e;
    if (!o.contains(QStringLiteral("type")))
        Fehler(QStringLiteral("Element ohne \"type\""));
    e.Art = Aufzaehlung(ElementArten, o, QStringLiteral("type"), v.Art);
    // Geometry may be negative: a line runs from (x, y) by (width, height), maybe upwards.
    e.X = o.value(QStringLiteral("x")).toDouble(v.X);
    e.Y = o.value(QStringLiteral("y")).toDouble(v.Y);
    e.Breite = o.value(QStringLiteral("width")).toDouble(v.Breite);
    e.Hoehe = o.value(QStringLiteral("height")).toDouble(v.Hoehe);
    e.Text = o.value(QStringLiteral("text")).toString(v.Text);
    e.Schrift.Familie = o.value(QStringLiteral("font")).toString(v.Schrift.Familie);
    // The coordinates fall back silently on a wrong type. The font size and line width go through
    // Zahl instead, so a non-number or negative value is rejected.
    e.Schrift.Groesse = Zahl(o, QStringLiteral("size"), v.Schrift.Groesse);
    e.Schrift.Fett = o.value(QStringLiteral("bold")).toBool(v.Schrift.Fett);
    e.Schrift.Kursiv = o.value(QStringLiteral("italic")).toBool(v.Schrift.Kursiv);
    e.Schrift.Unterstrichen = o.value(QStringLiteral("underline")).toBool(v.Schrift.Unterstrichen);
    e.Ausrichtung = Aufzaehlung(Ausrichtungen, o, QStringLiteral("align"), v.Ausrichtung);
    e.Rahmen = o.value(QStringLiteral("frame")).toBool(v.Rahmen);
    e.Umbruch = o.value(QStringLiteral("wordWrap")).toBool(v.Umbruch);
    e.Wachsen = o.value(QStringLiteral("canGrow")).toBool(v.Wachsen);
    e.Linienstaerke = Zahl(o, QStringLiteral("lineWidth"), v.Linienstaerke);
    e.Funktion = Aufzaehlung(Funktionen, o, QStringLiteral("function"), v.Funktion);
    e.Feld = o.value(QStringLiteral("field")).toString(v.Feld);
    e.Nachkommastellen = o.value(QStringLiteral("decimals")).toInt(v.Nachkommastellen);
    e.Datei = o.value(QStringLiteral("file")).toString(v.Datei);
    // A missing or non-object "display" gives no entries, and an entry whose value is not a string
    // is stored as an empty string.
    const QJsonObject anzeige = o.value(QStringLiteral("display")).toObject();
    for (auto it = anzeige.begin(); it != anzeige.end(); ++it)
        e.Anzeige.insert(it.key(), it.value().toString());
    return e;
}

TBand BandAus(const QJsonObject &o, TBandArt aArt) {
    TBand band;
    band.Art = aArt;
    band.Hoehe = Zahl(o, QStringLiteral("height"), TBand::StandardHoehe);
    // An absent or empty "condition" object leaves the band without a condition. Once any key is
    // given, "field" becomes required and "compare" defaults to Gleich.
    const QJsonObject b = o.value(QStringLiteral("condition")).toObject();
    if (!b.isEmpty()) {
        band.Bedingung.Feld = b.value(QStringLiteral("field")).toString();
        if (band.Bedingung.Feld.isEmpty())
            Fehler(QStringLiteral("Druckbedingung ohne Feld"));
        band.Bedingung.Vergleich =
            Aufzaehlung(Vergleiche, b, QStringLiteral("compare"), TVergleich::Gleich);
        band.Bedingung.Wert = b.value(QStringLiteral("value")).toString();
    }
    // An array entry that is not an object reads as an empty one, so it fails in ElementAus for
    // lacking "type".
    for (const QJsonValue &element : o.value(QStringLiteral("items")).toArray())
        band.Elemente.append(ElementAus(element.toObject()));
    return band;
}

TBandGruppe GruppeAus(const QJsonObject &o) {
    TBandGruppe g;
    // A group needs a non-empty "field"; its three flags are false when left out.
    g.Feld = o.value(QStringLiteral("field")).toString();
    if (g.Feld.isEmpty())
        Fehler(QStringLiteral("Gruppe ohne Feld"));
    g.NeueSeite = o.value(QStringLiteral("newPage")).toBool();
    g.KopfWiederholen = o.value(QStringLiteral("reprintHeader")).toBool();
    g.Zusammenhalten = o.value(QStringLiteral("keepTogether")).toBool();
    // Header and footer are built only when their key is present. A present value that is not an
    // object still yields a band with the default height and no items.
    if (o.contains(QStringLiteral("header")))
        g.Kopf = BandAus(o.value(QStringLiteral("header")).toObject(), TBandArt::Gruppenkopf);
    if (o.contains(QStringLiteral("footer")))
        g.Fuss = BandAus(o.value(QStringLiteral("footer")).toObject(), TBandArt::Gruppenfuss);
    return g;
}

TSeiteneinrichtung SeiteAus(const QJsonObject &o) {
    TSeiteneinrichtung s;
    s.Papier = Aufzaehlung(Papiere, o, QStringLiteral("paper"), s.Papier);
    // A custom paper needs both sizes; one left out falls back to 0, which the emptiness check
    // rejects.
    if (s.Papier == QPageSize::Custom) {
        s.EigeneGroesse = {Zahl(o, QStringLiteral("width"), 0),
                           Zahl(o, QStringLiteral("height"), 0)};
        if (s.EigeneGroesse.isEmpty())
            Fehler(QStringLiteral("eigenes Papierformat ohne Größe"));
    }
    // Only "landscape" and "portrait" are accepted; an absent or empty value means portrait.
    const QString ausrichtung = o.value(QStringLiteral("orientation")).toString();
    if (!ausrichtung.isEmpty() && ausrichtung != QStringLiteral("landscape") &&
        ausrichtung != QStringLiteral("portrait"))
        Fehler(QStringLiteral("unbekannte Ausrichtung \"%1\"").arg(ausrichtung));
    s.Quer = ausrichtung == QStringLiteral("landscape");
    // Without a "margins" object every side keeps its default, and each side that is given is
    // checked by Zahl on its own.
    const QJsonObject r = o.value(QStringLiteral("margins")).toObject();
    s.Raender = {Zahl(r, QStringLiteral("left"), s.Raender.left()),
                 Zahl(r, QStringLiteral("top"), s.Raender.top()),
                 Zahl(r, QStringLiteral("right"), s.Raender.right()),
                 Zahl(r, QStringLiteral("bottom"), s.Raender.bottom())};
    return s;
}

} // namespace

TVorlage TVorlageLeser::AusJson(const QByteArray &aJson) {
    QJsonParseError fehler;
    const QJsonDocument dokument = QJsonDocument::fromJson(aJson, &fehler);
    if (fehler.error != QJsonParseError::NoError || !dokument.isObject())
        Fehler(QStringLiteral("kein JSON-Objekt"));
    const QJsonObject o = dokument.object();
    const int version = o.value(QStringLiteral("version")).toInt(0);
    // An absent version reads as 0 and fails, as does any version above TVorlage::FormatVersion.
    if (version < 1 || version > TVorlage::FormatVersion)
        Fehler(QStringLiteral("unbekannte Version %1").arg(version));
    TVorlage vorlage;
    vorlage.Pipeline = o.value(QStringLiteral("pipeline")).toString();
    vorlage.Geraet = o.value(QStringLiteral("device")).toString(vorlage.Geraet);
    vorlage.Dokumentname = o.value(QStringLiteral("documentName")).toString();
    vorlage.Seite = SeiteAus(o.value(QStringLiteral("page")).toObject());
    for (const QJsonValue &wert : o.value(QStringLiteral("bands")).toArray()) {
        const QJsonObject band = wert.toObject();
        TBandArt art = TBandArt::Detail;
        if (!WertVon(BandArten, band.value(QStringLiteral("type")).toString(), art))
            Fehler(QStringLiteral("unbekannte Bandart \"%1\"")
                       .arg(band.value(QStringLiteral("type")).toString()));
        // Each band type may appear once among the top-level bands, and the second occurrence is
        // the one reported. Groups are read only after this loop, so their bands play no part in
        // the check.
        if (vorlage.Band(art))
            Fehler(QStringLiteral("Bandart \"%1\" doppelt").arg(NameVon(BandArten, art)));
        vorlage.Baender.append(BandAus(band, art));
    }
    for (const QJsonValue &gruppe : o.value(QStringLiteral("groups")).toArray())
        vorlage.Gruppen.append(GruppeAus(gruppe.toObject()));
    return vorlage;
}

TVorlage TVorlageLeser::Laden(const QString &aDatei) {
    QByteArray inhalt;
    // A read failure reports only the file name, while a parse failure below adds its reason in
    // parentheses.
    try {
        inhalt = ReadWholeFile(aDatei);
    } catch (const EVeltarisError &) {
        throw EVeltarisError(
            QStringLiteral("Formular %1 konnte nicht geladen werden!").arg(aDatei));
    }
    try {
        TVorlage vorlage = AusJson(inhalt);
        // Ordner is set only after a successful parse and holds the file's folder as an absolute
        // path.
        vorlage.Ordner = QFileInfo(aDatei).absolutePath();
        return vorlage;
    } catch (const EVeltarisError &e) {
        throw EVeltarisError(QStringLiteral("Formular %1 konnte nicht geladen werden! (%2)")
                                 .arg(aDatei, e.Message()));
    }
}

// Applies the same rules as for an item inside a band, including the required "type" and the
// exceptions.
TElement TVorlageLeser::ElementAusJson(const QJsonObject &aObjekt) {
    return ElementAus(aObjekt);
}
