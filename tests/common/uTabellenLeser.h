#pragma once

// Reads what an export wrote the way a spreadsheet program would: an .xlsx through the ZIP
// and its XML parts (sheet names, shared strings, cells with their type and style), a CSV
// through its quotes. Test code: a malformed file yields what could be read.

#include "uZipArchive.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

struct TGeleseneZelle {
    QString Text;
    // t="s": a shared string, which a spreadsheet never takes for a number.
    bool IstText = false;
    // The cell's style has the text format "@" (number format 49).
    bool TextFormat = false;
    bool Fett = false;
};

struct TGelesenesBlatt {
    QString Name;
    // Row, then column, both from 0; rows and cells that are missing stay default.
    QList<QList<TGeleseneZelle>> Zellen;
    // Width of each column (from 0) the sheet sets.
    QHash<int, double> Breiten;

    // The texts row by row, trailing empty cells left off, as a CSV holds them.
    QList<QStringList> Texte() const {
        QList<QStringList> texte;
        for (const auto &zeile : Zellen) {
            QStringList t;
            for (const auto &zelle : zeile)
                t.append(zelle.Text);
            while (!t.isEmpty() && t.last().isEmpty())
                t.removeLast();
            texte.append(t);
        }
        return texte;
    }
};

namespace TabellenLeser {

inline QString Attribut(const QXmlStreamAttributes &aAttribute, const char *aName) {
    return aAttribute.value(QLatin1StringView(aName)).toString();
}

inline QByteArray Teil(const TZipArchive &aZip, const QString &aName) {
    const int index = aZip.FindMember(aName);
    return index < 0 ? QByteArray() : aZip.ReadMember(index);
}

// "C12" -> column 2, row 11.
inline std::pair<int, int> Zelladresse(const QString &aRef) {
    int spalte = 0;
    qsizetype i = 0;
    for (; i < aRef.size() && aRef.at(i).isLetter(); ++i)
        spalte = spalte * 26 + (aRef.at(i).unicode() - u'A' + 1);
    return {aRef.mid(i).toInt() - 1, spalte - 1};
}

// The text of every element aName, with all <t> inside joined.
inline QStringList Texte(const QByteArray &aXml, const QString &aName) {
    QStringList texte;
    QXmlStreamReader xml(aXml);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == aName)
            texte.append(QString());
        else if (xml.isStartElement() && xml.name() == u"t" && !texte.isEmpty())
            texte.last() += xml.readElementText();
    }
    return texte;
}

struct TStil {
    bool TextFormat = false;
    bool Fett = false;
};

inline QList<TStil> Stile(const QByteArray &aXml) {
    QList<bool> fettSchrift;
    QList<TStil> stile;
    QXmlStreamReader xml(aXml);
    bool inXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"font")
            fettSchrift.append(false);
        else if (xml.isStartElement() && xml.name() == u"b" && !fettSchrift.isEmpty())
            fettSchrift.last() = true;
        else if (xml.name() == u"cellXfs")
            inXfs = xml.isStartElement();
        else if (inXfs && xml.isStartElement() && xml.name() == u"xf")
            stile.append({Attribut(xml.attributes(), "numFmtId") == u"49",
                          fettSchrift.value(Attribut(xml.attributes(), "fontId").toInt())});
    }
    return stile;
}

} // namespace TabellenLeser

// The sheets of a workbook in their order.
inline QList<TGelesenesBlatt> XlsxLesen(const QString &aDatei) {
    using namespace TabellenLeser;
    const auto zip = TZipArchive::OpenForReading(aDatei);
    const QStringList strings =
        Texte(Teil(*zip, QStringLiteral("xl/sharedStrings.xml")), QStringLiteral("si"));
    const QList<TStil> stile = Stile(Teil(*zip, QStringLiteral("xl/styles.xml")));

    QHash<QString, QString> ziele;
    QXmlStreamReader rels(Teil(*zip, QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd())
        if (rels.readNext() == QXmlStreamReader::StartElement && rels.name() == u"Relationship")
            ziele.insert(Attribut(rels.attributes(), "Id"), Attribut(rels.attributes(), "Target"));

    QList<TGelesenesBlatt> blaetter;
    QXmlStreamReader mappe(Teil(*zip, QStringLiteral("xl/workbook.xml")));
    while (!mappe.atEnd()) {
        if (mappe.readNext() != QXmlStreamReader::StartElement || mappe.name() != u"sheet")
            continue;
        TGelesenesBlatt blatt;
        blatt.Name = Attribut(mappe.attributes(), "name");
        const QString ziel = ziele.value(Attribut(mappe.attributes(), "r:id"));
        QXmlStreamReader xml(Teil(*zip, QStringLiteral("xl/") + ziel));
        TGeleseneZelle *zelle = nullptr;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == u"col") {
                for (int s = Attribut(a, "min").toInt(); s <= Attribut(a, "max").toInt(); ++s)
                    blatt.Breiten.insert(s - 1, Attribut(a, "width").toDouble());
            } else if (xml.name() == u"c") {
                const auto [row, spalte] = Zelladresse(Attribut(a, "r"));
                if (blatt.Zellen.size() <= row)
                    blatt.Zellen.resize(row + 1);
                auto &zeile = blatt.Zellen[row];
                if (zeile.size() <= spalte)
                    zeile.resize(spalte + 1);
                zelle = &zeile[spalte];
                zelle->IstText = Attribut(a, "t") == u"s";
                const TStil stil = stile.value(Attribut(a, "s").toInt());
                zelle->TextFormat = stil.TextFormat;
                zelle->Fett = stil.Fett;
            } else if (xml.name() == u"v" && zelle) {
                const QString wert = xml.readElementText();
                zelle->Text = zelle->IstText ? strings.value(wert.toInt()) : wert;
            }
        }
        blaetter.append(blatt);
    }
    return blaetter;
}

// The records of a CSV text (without its byte-order mark) with the fields unquoted; a line
// break inside quotes belongs to the field.
inline QList<QStringList> CsvLesen(const QString &aText, QChar aTrenner) {
    QList<QStringList> zeilen{{}};
    QString feld;
    bool inQuotes = false;
    bool feldDa = false;
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText.at(i);
        if (inQuotes) {
            if (c == u'"' && i + 1 < aText.size() && aText.at(i + 1) == u'"')
                feld += c, ++i;
            else if (c == u'"')
                inQuotes = false;
            else
                feld += c;
        } else if (c == u'"') {
            inQuotes = feldDa = true;
        } else if (c == aTrenner) {
            zeilen.last().append(feld);
            feld.clear();
            feldDa = true;
        } else if (c == u'\r' && i + 1 < aText.size() && aText.at(i + 1) == u'\n') {
            if (feldDa || !feld.isEmpty())
                zeilen.last().append(feld);
            feld.clear();
            feldDa = false;
            zeilen.append(QStringList());
            ++i;
        } else {
            feld += c;
        }
    }
    if (feldDa || !feld.isEmpty())
        zeilen.last().append(feld);
    if (zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}
