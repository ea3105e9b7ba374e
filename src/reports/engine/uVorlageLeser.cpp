/*
 * Turns the JSON text of a ".rtn" template into a TVorlage and rejects anything out of shape with
 * an EVeltarisError whose message names the offending key by its path. AusJson parses the
 * document, checks the version and hands each nested object to a reader function (SeiteAus,
 * BandAus, GruppeAus, ElementAus). Those functions pull every value through TObjekt, which returns
 * the default for a missing key and throws for a wrong type or range. TObjekt carries the dotted
 * path down as it opens sub-objects and list entries, so a failure deep inside reads like
 * "bands[1].items[0].decimals". Laden wraps AusJson with the file reading and adds the file name
 * to any message.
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

// Every rejection in the reader ends here, so callers need to catch only EVeltarisError.
[[noreturn]] void Fehler(const QString &aGrund) {
    throw EVeltarisError(aGrund);
}

// What the designer itself allows, so a hand-edited template cannot ask for more.
constexpr double GroessteLaenge = 9999; // mm, any position or size
// Checked by Liste before any entry is read, so a band with 1001 items fails as a whole.
constexpr int MeisteElemente = 1000;    // per band
constexpr int MeisteGruppen = 20;

// One JSON object of the template. Each value is checked for its type and range when read,
// and a wrong one is named with its place in the file ("bands[1].items[0].decimals").
class TObjekt {
public:
    // aOrt is this object's path; it is empty for the document root, so top-level keys appear in
    // messages without a prefix.
    TObjekt(const QJsonObject &aObjekt, const QString &aOrt) : FObjekt(aObjekt), FOrt(aOrt) {}

    bool Hat(const QString &aSchluessel) const { return FObjekt.contains(aSchluessel); }

    // Only a missing key gives aVorgabe; a key that is present but holds null or a number is an
    // error, not the default.
    QString Text(const QString &aSchluessel, const QString &aVorgabe = {}) const {
        const QJsonValue wert = FObjekt.value(aSchluessel);
        if (wert.isUndefined())
            return aVorgabe;
        if (!wert.isString())
            Falsch(aSchluessel, QStringLiteral("ist kein Text"));
        return wert.toString();
    }

    // As with Text, a present non-bool value such as 1 or "true" is rejected rather than
    // converted.
    bool Schalter(const QString &aSchluessel, bool aVorgabe = false) const {
        const QJsonValue wert = FObjekt.value(aSchluessel);
        if (wert.isUndefined())
            return aVorgabe;
        if (!wert.isBool())
            Falsch(aSchluessel, QStringLiteral("ist weder true noch false"));
        return wert.toBool();
    }

    // Qt keeps every JSON number as a double, so isDouble also accepts whole numbers. The bounds
    // are inclusive and are not applied to aVorgabe. For example, "size": 250 with bounds 1 to 200
    // gives "\"bands[0].items[3].size\" ist 250, erlaubt sind 1 bis 200".
    double Zahl(const QString &aSchluessel, double aVorgabe, double aMin, double aMax) const {
        const QJsonValue wert = FObjekt.value(aSchluessel);
        if (wert.isUndefined())
            return aVorgabe;
        if (!wert.isDouble())
            Falsch(aSchluessel, QStringLiteral("ist keine Zahl"));
        const double zahl = wert.toDouble();
        if (zahl < aMin || zahl > aMax)
            Falsch(aSchluessel, QStringLiteral("ist %1, erlaubt sind %2 bis %3")
                                    .arg(QString::number(zahl, 'g', 12))
                                    .arg(aMin)
                                    .arg(aMax));
        return zahl;
    }

    // The range is checked before the whole-number test, so the int cast stays in range. For
    // "decimals", 2.5 passes 0 to 6 and then fails as not whole, while 2.0 is read as 2.
    int Ganzzahl(const QString &aSchluessel, int aVorgabe, int aMin, int aMax) const {
        const double zahl = Zahl(aSchluessel, aVorgabe, aMin, aMax);
        if (zahl != double(int(zahl)))
            Falsch(aSchluessel, QStringLiteral("ist keine ganze Zahl"));
        return int(zahl);
    }

    // The name must match a table entry exactly, case included, so "Left" is unknown. A present
    // value that is not text fails in Text before the lookup.
    template <typename T>
    T Aufzaehlung(Tabelle<T> aTabelle, const QString &aSchluessel, T aVorgabe) const {
        if (!Hat(aSchluessel))
            return aVorgabe;
        const QString name = Text(aSchluessel);
        T ergebnis = aVorgabe;
        if (!WertVon(aTabelle, name, ergebnis))
            Falsch(aSchluessel, QStringLiteral("hat den unbekannten Wert \"%1\"").arg(name));
        return ergebnis;
    }

    // A missing key yields an empty object, so every value read from it falls back to its default.
    // The child's path is this path extended by the key.
    TObjekt Objekt(const QString &aSchluessel) const {
        const QJsonValue wert = FObjekt.value(aSchluessel);
        if (!wert.isUndefined() && !wert.isObject())
            Falsch(aSchluessel, QStringLiteral("ist kein Objekt"));
        return {wert.toObject(), Ort(aSchluessel)};
    }

    // The objects of a list, at most aHoechstens of them.
    QList<TObjekt> Liste(const QString &aSchluessel, int aHoechstens) const {
        const QJsonValue wert = FObjekt.value(aSchluessel);
        if (wert.isUndefined())
            return {};
        if (!wert.isArray())
            Falsch(aSchluessel, QStringLiteral("ist keine Liste"));
        const QJsonArray liste = wert.toArray();
        // The count is checked before any entry is read.
        if (liste.size() > aHoechstens)
            Falsch(aSchluessel, QStringLiteral("hat %1 Einträge, erlaubt sind %2")
                                    .arg(liste.size())
                                    .arg(aHoechstens));
        QList<TObjekt> objekte;
        for (qsizetype i = 0; i < liste.size(); ++i) {
            // Each entry gets an indexed path such as "bands[2]", which its own keys then extend.
            const QString ort = Ort(aSchluessel) + QStringLiteral("[%1]").arg(i);
            if (!liste.at(i).isObject())
                Fehler(QStringLiteral("\"%1\" ist kein Objekt").arg(ort));
            objekte.append({liste.at(i).toObject(), ort});
        }
        return objekte;
    }

    // Display texts: every value a text.
    QMap<QString, QString> Texte(const QString &aSchluessel) const {
        QMap<QString, QString> texte;
        // A missing key gives an empty map. Each value goes through Text, so a value that is not
        // text fails with its own key in the path.
        const TObjekt objekt = Objekt(aSchluessel);
        for (auto it = objekt.FObjekt.begin(); it != objekt.FObjekt.end(); ++it)
            texte.insert(it.key(), objekt.Text(it.key()));
        return texte;
    }

    // The message puts the quoted full path first, then the reason.
    [[noreturn]] void Falsch(const QString &aSchluessel, const QString &aGrund) const {
        Fehler(QStringLiteral("\"%1\" %2").arg(Ort(aSchluessel), aGrund));
    }

private:
    QString Ort(const QString &aSchluessel) const {
        return FOrt.isEmpty() ? aSchluessel : FOrt + u'.' + aSchluessel;
    }

    QJsonObject FObjekt;
    QString FOrt;
};

// v holds a new item's defaults. Every key absent from the file takes the matching field of v, the
// same values the writer leaves out. Only "type" must be present.
TElement ElementAus(const TObjekt &o) {
    const TElement v;
    TElement e;
    if (!o.Hat(QStringLiteral("type")))
        o.Falsch(QStringLiteral("type"), QStringLiteral("fehlt: Element ohne \"type\""));
    e.Art = o.Aufzaehlung(ElementArten, QStringLiteral("type"), v.Art);
    // Geometry may be negative: a line runs from (x, y) by (width, height), maybe upwards.
    e.X = o.Zahl(QStringLiteral("x"), v.X, -GroessteLaenge, GroessteLaenge);
    e.Y = o.Zahl(QStringLiteral("y"), v.Y, -GroessteLaenge, GroessteLaenge);
    e.Breite = o.Zahl(QStringLiteral("width"), v.Breite, -GroessteLaenge, GroessteLaenge);
    e.Hoehe = o.Zahl(QStringLiteral("height"), v.Hoehe, -GroessteLaenge, GroessteLaenge);
    e.Text = o.Text(QStringLiteral("text"), v.Text);
    e.Schrift.Familie = o.Text(QStringLiteral("font"), v.Schrift.Familie);
    // Per-value limits: font size 1 to 200 points, line width 0 to 20, decimals 0 to 6.
    e.Schrift.Groesse = o.Zahl(QStringLiteral("size"), v.Schrift.Groesse, 1, 200);
    e.Schrift.Fett = o.Schalter(QStringLiteral("bold"), v.Schrift.Fett);
    e.Schrift.Kursiv = o.Schalter(QStringLiteral("italic"), v.Schrift.Kursiv);
    e.Schrift.Unterstrichen = o.Schalter(QStringLiteral("underline"), v.Schrift.Unterstrichen);
    e.Ausrichtung = o.Aufzaehlung(Ausrichtungen, QStringLiteral("align"), v.Ausrichtung);
    e.Rahmen = o.Schalter(QStringLiteral("frame"), v.Rahmen);
    e.Umbruch = o.Schalter(QStringLiteral("wordWrap"), v.Umbruch);
    e.Wachsen = o.Schalter(QStringLiteral("canGrow"), v.Wachsen);
    e.AnTextAnpassen = o.Schalter(QStringLiteral("fitToText"), v.AnTextAnpassen);
    e.Linienstaerke = o.Zahl(QStringLiteral("lineWidth"), v.Linienstaerke, 0, 20);
    e.Funktion = o.Aufzaehlung(Funktionen, QStringLiteral("function"), v.Funktion);
    e.Feld = o.Text(QStringLiteral("field"), v.Feld);
    e.Nachkommastellen = o.Ganzzahl(QStringLiteral("decimals"), v.Nachkommastellen, 0, 6);
    e.Datei = o.Text(QStringLiteral("file"), v.Datei);
    e.Anzeige = o.Texte(QStringLiteral("display"));
    return e;
}

// aArt comes from the caller. Page bands take it from their "type" key and group bands from the
// "header" or "footer" key, so any "type" inside a group band is not read.
TBand BandAus(const TObjekt &o, TBandArt aArt) {
    TBand band;
    band.Art = aArt;
    band.Hoehe = o.Zahl(QStringLiteral("height"), TBand::StandardHoehe, 0, GroessteLaenge);
    const TObjekt b = o.Objekt(QStringLiteral("condition"));
    // A condition needs a non-empty field. "compare" defaults to equal and "value" to an empty
    // text. Without "condition" the band's Bedingung keeps its defaults.
    if (o.Hat(QStringLiteral("condition"))) {
        band.Bedingung.Feld = b.Text(QStringLiteral("field"));
        if (band.Bedingung.Feld.isEmpty())
            Fehler(QStringLiteral("Druckbedingung ohne Feld"));
        band.Bedingung.Vergleich =
            b.Aufzaehlung(Vergleiche, QStringLiteral("compare"), TVergleich::Gleich);
        band.Bedingung.Wert = b.Text(QStringLiteral("value"));
    }
    // Items keep their file order.
    for (const TObjekt &element : o.Liste(QStringLiteral("items"), MeisteElemente))
        band.Elemente.append(ElementAus(element));
    return band;
}

// A group must name its field. Header and footer stay unset unless their keys are present.
TBandGruppe GruppeAus(const TObjekt &o) {
    TBandGruppe g;
    g.Feld = o.Text(QStringLiteral("field"));
    if (g.Feld.isEmpty())
        Fehler(QStringLiteral("Gruppe ohne Feld"));
    g.NeueSeite = o.Schalter(QStringLiteral("newPage"));
    g.KopfWiederholen = o.Schalter(QStringLiteral("reprintHeader"));
    g.Zusammenhalten = o.Schalter(QStringLiteral("keepTogether"));
    if (o.Hat(QStringLiteral("header")))
        g.Kopf = BandAus(o.Objekt(QStringLiteral("header")), TBandArt::Gruppenkopf);
    if (o.Hat(QStringLiteral("footer")))
        g.Fuss = BandAus(o.Objekt(QStringLiteral("footer")), TBandArt::Gruppenfuss);
    return g;
}

// The custom size is read only for Custom paper, and both sides must be above 0, because
// QSizeF::isEmpty is true when either side is 0 or less. For example, width 210 with no height
// fails. For any other paper, width and height are not read.
TSeiteneinrichtung SeiteAus(const TObjekt &o) {
    TSeiteneinrichtung s;
    s.Papier = o.Aufzaehlung(Papiere, QStringLiteral("paper"), s.Papier);
    if (s.Papier == QPageSize::Custom) {
        s.EigeneGroesse = {o.Zahl(QStringLiteral("width"), 0, 0, GroessteLaenge),
                           o.Zahl(QStringLiteral("height"), 0, 0, GroessteLaenge)};
        if (s.EigeneGroesse.isEmpty())
            Fehler(QStringLiteral("eigenes Papierformat ohne Größe"));
    }
    // A missing or empty orientation keeps portrait. Otherwise it must be a name from Lagen.
    const QString ausrichtung = o.Text(QStringLiteral("orientation"));
    if (!ausrichtung.isEmpty() && !WertVon(Lagen, ausrichtung, s.Quer))
        Fehler(QStringLiteral("unbekannte Ausrichtung \"%1\"").arg(ausrichtung));
    // Each missing margin keeps its default of 10, 6.35, 5 and 6.35 mm (left, top, right, bottom).
    const TObjekt r = o.Objekt(QStringLiteral("margins"));
    s.Raender = {r.Zahl(QStringLiteral("left"), s.Raender.left(), 0, GroessteLaenge),
                 r.Zahl(QStringLiteral("top"), s.Raender.top(), 0, GroessteLaenge),
                 r.Zahl(QStringLiteral("right"), s.Raender.right(), 0, GroessteLaenge),
                 r.Zahl(QStringLiteral("bottom"), s.Raender.bottom(), 0, GroessteLaenge)};
    return s;
}

} // namespace

// A parse error and a document that is not an object give the same message.
TVorlage TVorlageLeser::AusJson(const QByteArray &aJson) {
    QJsonParseError fehler;
    const QJsonDocument dokument = QJsonDocument::fromJson(aJson, &fehler);
    if (fehler.error != QJsonParseError::NoError || !dokument.isObject())
        Fehler(QStringLiteral("kein JSON-Objekt"));
    const TObjekt o(dokument.object(), QString());
    // The version is read without TObjekt's type check. A missing or non-numeric version becomes 0
    // and is rejected, as is any number above FormatVersion.
    const int version = dokument.object().value(QStringLiteral("version")).toInt(0);
    if (version < 1 || version > TVorlage::FormatVersion)
        Fehler(QStringLiteral("unbekannte Version %1").arg(version));
    TVorlage vorlage;
    vorlage.Pipeline = o.Text(QStringLiteral("pipeline"));
    vorlage.Geraet = o.Text(QStringLiteral("device"), vorlage.Geraet);
    vorlage.Dokumentname = o.Text(QStringLiteral("documentName"));
    vorlage.Seite = SeiteAus(o.Objekt(QStringLiteral("page")));
    // At most one entry per band kind is allowed. vorlage.Band sees only the bands appended so
    // far, so a second "detail" fails as a duplicate. A band without "type" gives an empty name
    // and fails as unknown.
    for (const TObjekt &band : o.Liste(QStringLiteral("bands"), int(BandArten.size()))) {
        TBandArt art = TBandArt::Detail;
        const QString name = band.Text(QStringLiteral("type"));
        if (!WertVon(BandArten, name, art))
            Fehler(QStringLiteral("unbekannte Bandart \"%1\"").arg(name));
        if (vorlage.Band(art))
            Fehler(QStringLiteral("Bandart \"%1\" doppelt").arg(NameVon(BandArten, art)));
        vorlage.Baender.append(BandAus(band, art));
    }
    // Groups are appended in file order, which the template treats as outermost first; at most 20
    // are allowed.
    for (const TObjekt &gruppe : o.Liste(QStringLiteral("groups"), MeisteGruppen))
        vorlage.Gruppen.append(GruppeAus(gruppe));
    return vorlage;
}

// Reading failures get two kinds of message. If the file does not exist, only the fixed sentence
// is given; otherwise the reading's own reason is appended in brackets. Content errors are wrapped
// the same way with the file name.
TVorlage TVorlageLeser::Laden(const QString &aDatei) {
    QByteArray inhalt;
    try {
        inhalt = ReadWholeFile(aDatei);
    } catch (const EVeltarisError &e) {
        const QString meldung =
            QStringLiteral("Formular %1 konnte nicht geladen werden!").arg(aDatei);
        // Missing says the message itself; anything else (a folder, a pipe, a device, no
        // right to read) the reading tells.
        if (!QFileInfo::exists(aDatei))
            throw EVeltarisError(meldung);
        throw EVeltarisError(QStringLiteral("%1 (%2)").arg(meldung, e.Message()));
    }
    try {
        TVorlage vorlage = AusJson(inhalt);
        // Ordner is not stored in the file. It is set only after a successful parse, to the file's
        // absolute folder, so relative image names resolve beside the template.
        vorlage.Ordner = QFileInfo(aDatei).absolutePath();
        return vorlage;
    } catch (const EVeltarisError &e) {
        throw EVeltarisError(QStringLiteral("Formular %1 konnte nicht geladen werden! (%2)")
                                 .arg(aDatei, e.Message()));
    }
}

// With the path "item", messages read like "\"item.x\" ist keine Zahl".
TElement TVorlageLeser::ElementAusJson(const QJsonObject &aObjekt) {
    return ElementAus(TObjekt(aObjekt, QStringLiteral("item")));
}
