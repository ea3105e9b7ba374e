/*
 * Reads and writes an INI settings file, keeping its comments, blank lines and unrecognised lines
 * in place. Each read parses the whole file afresh through Lesen. Each write goes through Aendern,
 * which parses the current file into a TInhalt, applies one change and replaces the file only when
 * the resulting bytes differ. TInhalt keeps the lines before the first section in Vorspann and the
 * rest under their section, and matches section names and keys case-insensitively after trimming.
 * The typed readers and writers build on ReadString and WriteString.
 */
#include "InifilesEx.h"

#include "uDateien.h"
#include "uEncoding.h"
#include "uErrors.h"
#include "uRegional.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <optional>

namespace {

// All section and key matching goes through here, so "Farbe" and "FARBE" name the same key.
bool Gleich(const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// A line break inside a key or value would split the line and could even open a section.
QString Einzeilig(QString aText) {
    aText.replace(u'\r', u' ');
    aText.replace(u'\n', u' ');
    return aText;
}

// A file written by an older Windows program may be ANSI; it is read as the grade tables
// are, and written back as UTF-8.
QString Dekodieren(const QByteArray &aDaten) {
    return DecodeText(aDaten, KodierungErkennen(aDaten).Kodierung);
}

// Surrounding whitespace is ignored. Hexadecimal is read as unsigned and reinterpreted, so
// "0xFFFFFFFF" gives -1, and a value needing more than 32 bits fails. The second check refuses a
// doubled prefix such as "0x0x1F".
std::optional<qint32> ParseInteger(const QString &aText) {
    const QString text = aText.trimmed();
    bool ok = false;
    if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        const uint wert = text.mid(2).toUInt(&ok, 16);
        if (ok && !text.mid(2).startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
            return static_cast<qint32>(wert);
        return std::nullopt;
    }
    // A decimal value must fit an int and contain nothing else, so "12abc" and "3000000000" both
    // fail.
    const int wert = text.toInt(&ok, 10);
    return ok ? std::optional<qint32>(wert) : std::nullopt;
}

// Reading rejects group separators, so in a German locale "1.234" is unreadable rather than 1234.
// Writing omits them, so written values read back.
QLocale ZahlenLocale(QLocale::NumberOptions aOptionen) {
    QLocale locale = Regional().Locale();
    locale.setNumberOptions(aOptionen);
    return locale;
}

} // namespace

// The file's lines as read; value lines also carry their key. Sections of the same name
// (in any letter case) are merged into the first one.
struct TIniFileEx::TInhalt {
    // Text is the line exactly as read, and Key is set only for value lines. Value returns
    // everything after the first '=' untrimmed, so "Key = 5" gives the key "Key" and the value "
    // 5".
    struct TZeile {
        QString Text;
        QString Key;
        bool IsValue = false;
        QString Value() const { return Text.mid(Text.indexOf(u'=') + 1); }
    };
    // Kopf is the header line as written and is output unchanged. Name is the trimmed text between
    // the brackets and is what lookups compare.
    struct TSektion {
        QString Kopf;
        QString Name;
        QList<TZeile> Zeilen;
    };

    QList<TZeile> Vorspann;
    QList<TSektion> Sektionen;
    // Parse switches this to CRLF if any CRLF occurs, so a file with mixed endings is written back
    // entirely with CRLF.
    QString Zeilenende = QStringLiteral("\n");

    static TInhalt Parse(const QByteArray &aDaten);
    QByteArray Text() const;
    TSektion *Sektion(const QString &aName);
    const TSektion *Sektion(const QString &aName) const;
    const TZeile *Eintrag(const QString &aSection, const QString &aKey) const;
    void Schreiben(const QString &aSection, const QString &aKey, const QString &aValue);
    void Loeschen(const QString &aSection);
};

TIniFileEx::TInhalt TIniFileEx::TInhalt::Parse(const QByteArray &aDaten) {
    TInhalt inhalt;
    QString text = Dekodieren(aDaten);
    // A leading byte order mark is removed here, and Text does not write one back.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.contains(QStringLiteral("\r\n")))
        inhalt.Zeilenende = QStringLiteral("\r\n");
    QStringList zeilen = text.split(u'\n');
    // The empty piece after a final line break is dropped; without this, each round trip would add
    // a blank line.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    qsizetype ziel = -1; // the section the following lines belong to; -1 before the first
    for (QString zeile : zeilen) {
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);
        const QString getrimmt = zeile.trimmed();
        // A header is a trimmed line that starts with '[' and contains ']'. The name is the
        // trimmed text up to the first ']', so "[ Fenster ] x" names "Fenster".
        if (getrimmt.startsWith(u'[') && getrimmt.contains(u']')) {
            const QString name = getrimmt.mid(1, getrimmt.indexOf(u']') - 1).trimmed();
            // A repeated header sends the following lines to the earlier section of that name. The
            // repeated header line itself is not kept, so the next write puts those lines under
            // the first header.
            ziel = 0;
            while (ziel < inhalt.Sektionen.size() && !Gleich(inhalt.Sektionen[ziel].Name, name))
                ++ziel;
            if (ziel == inhalt.Sektionen.size())
                inhalt.Sektionen.append(TSektion{zeile, name, {}});
            continue;
        }
        TZeile eintrag{zeile, {}, false};
        const qsizetype gleich = zeile.indexOf(u'=');
        // A line is a value only if it has an '=' and is not a ';' or '#' comment. Its key is the
        // trimmed text before the first '='.
        if (gleich >= 0 && !getrimmt.startsWith(u';') && !getrimmt.startsWith(u'#')) {
            eintrag.Key = zeile.left(gleich).trimmed();
            eintrag.IsValue = true;
        }
        (ziel < 0 ? inhalt.Vorspann : inhalt.Sektionen[ziel].Zeilen).append(eintrag);
    }
    return inhalt;
}

// Every line, the last included, is followed by Zeilenende, and the result is UTF-8. A file that
// had a byte order mark, a repeated section or ANSI non-ASCII text therefore differs from its own
// parse and is rewritten by the next Aendern.
QByteArray TIniFileEx::TInhalt::Text() const {
    QString text;
    auto anfuegen = [&](const QString &aZeile) { text += aZeile + Zeilenende; };
    for (const TZeile &zeile : Vorspann)
        anfuegen(zeile.Text);
    for (const TSektion &sektion : Sektionen) {
        anfuegen(sektion.Kopf);
        for (const TZeile &zeile : sektion.Zeilen)
            anfuegen(zeile.Text);
    }
    return text.toUtf8();
}

// Returns the first section whose name matches the trimmed aName; the pointer stays valid only
// until Sektionen changes.
TIniFileEx::TInhalt::TSektion *TIniFileEx::TInhalt::Sektion(const QString &aName) {
    for (TSektion &sektion : Sektionen)
        if (Gleich(sektion.Name, aName.trimmed()))
            return &sektion;
    return nullptr;
}

const TIniFileEx::TInhalt::TSektion *TIniFileEx::TInhalt::Sektion(const QString &aName) const {
    return const_cast<TInhalt *>(this)->Sektion(aName);
}

const TIniFileEx::TInhalt::TZeile *TIniFileEx::TInhalt::Eintrag(const QString &aSection,
                                                                const QString &aKey) const {
    // Only the first matching value line counts, so a later duplicate key is never read.
    if (const TSektion *sektion = Sektion(aSection))
        for (const TZeile &zeile : sektion->Zeilen)
            if (zeile.IsValue && Gleich(zeile.Key, aKey.trimmed()))
                return &zeile;
    return nullptr;
}

void TIniFileEx::TInhalt::Schreiben(const QString &aSection, const QString &aKey,
                                    const QString &aValue) {
    // The key is trimmed but the value is not, so leading spaces in a value are kept.
    const QString key = Einzeilig(aKey).trimmed();
    const QString value = Einzeilig(aValue);
    TSektion *sektion = Sektion(aSection);
    // A new section goes to the end as "[name]". One blank line is put before it unless the file
    // is empty or its last line is already blank.
    if (!sektion) {
        QList<TZeile> &davor = Sektionen.isEmpty() ? Vorspann : Sektionen.last().Zeilen;
        const bool leer = Vorspann.isEmpty() && Sektionen.isEmpty();
        if (!leer && (davor.isEmpty() || !davor.last().Text.trimmed().isEmpty()))
            davor.append(TZeile{});
        const QString name = Einzeilig(aSection).trimmed();
        Sektionen.append(TSektion{u'[' + name + u']', name, {}});
        sektion = &Sektionen.last();
    }
    // A new key goes right after the last value line, ahead of trailing comments and blanks. For
    // the lines a=1, ;c, b=2 and a blank line, it is inserted at 3; in a section with no values,
    // at 0. An existing key is updated at its first occurrence only.
    qsizetype nachLetztem = 0;
    for (qsizetype i = 0; i < sektion->Zeilen.size(); ++i) {
        TZeile &zeile = sektion->Zeilen[i];
        if (!zeile.IsValue)
            continue;
        if (Gleich(zeile.Key, key)) {
            // The key keeps the spelling it was first written with.
            zeile.Text = zeile.Key + u'=' + value;
            return;
        }
        nachLetztem = i + 1;
    }
    sektion->Zeilen.insert(nachLetztem, TZeile{key + u'=' + value, key, true});
}

void TIniFileEx::TInhalt::Loeschen(const QString &aSection) {
    // Removes the section with all its lines, comments included; the blank line separating it from
    // the previous section stays.
    Sektionen.removeIf([&](const TSektion &s) { return Gleich(s.Name, aSection.trimmed()); });
}

TIniFileEx::TIniFileEx(const QString &aFilename, TSchreibfehler aSchreibfehler)
    : FFilename(aFilename), FSchreibfehler(std::move(aSchreibfehler)) {}

QString TIniFileEx::FileName() const {
    return FFilename;
}

// A file that cannot be read gives only defaults, without a message.
TIniFileEx::TInhalt TIniFileEx::Lesen() const {
    try {
        if (QFileInfo::exists(FFilename))
            return TInhalt::Parse(ReadWholeFile(FFilename));
    } catch (const EVeltarisError &) {
    }
    return {};
}

void TIniFileEx::Aendern(const std::function<void(TInhalt &)> &aAenderung) {
    try {
        // An existing file that cannot be read must not be replaced by a nearly empty one.
        const QByteArray alt =
            QFileInfo::exists(FFilename) ? ReadWholeFile(FFilename) : QByteArray();
        // A failed read lands in the catch below before anything is written.
        TInhalt inhalt = TInhalt::Parse(alt);
        aAenderung(inhalt);
        const QByteArray neu = inhalt.Text();
        // Nothing changed (an erased section that was not there): no file is created.
        if (neu != alt) {
            // The per-user configuration folder does not exist on a fresh account.
            QDir().mkpath(QFileInfo(FFilename).absolutePath());
            // Recent files name pupils' grade files: the user's alone.
            WriteFileAtomically(FFilename, neu, {}, TZugriff::NurBesitzer());
        }
    } catch (const EVeltarisError &fehler) {
        // Without a callback the error is rethrown. With one, only the first failure in this
        // object's life is reported, and later failures pass without a word.
        if (!FSchreibfehler)
            throw;
        if (!FFehlerGemeldet)
            FSchreibfehler(fehler.Message());
        FFehlerGemeldet = true;
    }
}

// Each call parses the whole file again. A key that is present with an empty value gives an empty
// string, not aDefault.
QString TIniFileEx::ReadString(const QString &aSection, const QString &aKey,
                               const QString &aDefault) const {
    const TInhalt inhalt = Lesen();
    const TInhalt::TZeile *eintrag = inhalt.Eintrag(aSection, aKey);
    return eintrag ? eintrag->Value() : aDefault;
}

qint32 TIniFileEx::ReadInteger(const QString &aSection, const QString &aKey,
                               qint32 aDefault) const {
    // A missing key reaches ParseInteger as an empty string, which it rejects just like an
    // unreadable value, giving aDefault.
    return ParseInteger(ReadString(aSection, aKey, QString())).value_or(aDefault);
}

bool TIniFileEx::ReadBool(const QString &aSection, const QString &aKey, bool aDefault) const {
    // Any non-zero integer is true, so "2" reads as true; "yes" is unreadable and gives aDefault.
    return ReadInteger(aSection, aKey, aDefault ? 1 : 0) != 0;
}

double TIniFileEx::ReadFloat(const QString &aSection, const QString &aKey, double aDefault) const {
    bool ok = false;
    const double wert = ZahlenLocale(QLocale::RejectGroupSeparator)
                            .toDouble(ReadString(aSection, aKey, QString()).trimmed(), &ok);
    // In a German locale "10,5" reads as 10.5, while "10.5" is unreadable. Infinity and NaN also
    // give aDefault.
    return ok && std::isfinite(wert) ? wert : aDefault;
}

void TIniFileEx::WriteString(const QString &aSection, const QString &aKey, const QString &aValue) {
    Aendern([&](TInhalt &aInhalt) { aInhalt.Schreiben(aSection, aKey, aValue); });
}

void TIniFileEx::WriteInteger(const QString &aSection, const QString &aKey, qint32 aValue) {
    WriteString(aSection, aKey, QString::number(aValue));
}

void TIniFileEx::WriteBool(const QString &aSection, const QString &aKey, bool aValue) {
    WriteString(aSection, aKey, aValue ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFileEx::WriteFloat(const QString &aSection, const QString &aKey, double aValue) {
    // No "-0", which would look odd in a hand-read file.
    const double wert = aValue == 0.0 ? 0.0 : aValue;
    // Writes up to 15 significant digits, so 0.1 is written as "0,1" in German rather than with a
    // long binary tail.
    WriteString(aSection, aKey, ZahlenLocale(QLocale::OmitGroupSeparator).toString(wert, 'g', 15));
}

quint32 TIniFileEx::ReadColor(const QString &aSection, const QString &aKey,
                              quint32 aDefault) const {
    // The casts keep the bit pattern in both directions, so a stored -1 reads as 0xFFFFFFFF.
    return static_cast<quint32>(ReadInteger(aSection, aKey, static_cast<qint32>(aDefault)));
}

void TIniFileEx::WriteColor(const QString &aSection, const QString &aKey, quint32 aValue) {
    WriteInteger(aSection, aKey, static_cast<qint32>(aValue));
}

QStringList TIniFileEx::ReadSection(const QString &aSection) const {
    QStringList keys;
    const TInhalt inhalt = Lesen();
    // Returns the keys as spelled in the file and in file order; an unknown section gives an empty
    // list.
    if (const TInhalt::TSektion *sektion = inhalt.Sektion(aSection))
        for (const TInhalt::TZeile &zeile : sektion->Zeilen)
            if (zeile.IsValue)
                keys.append(zeile.Key);
    return keys;
}

QStringList TIniFileEx::ReadSectionValues(const QString &aSection) const {
    QStringList zeilen;
    const TInhalt inhalt = Lesen();
    if (const TInhalt::TSektion *sektion = inhalt.Sektion(aSection))
        for (const TInhalt::TZeile &zeile : sektion->Zeilen)
            if (zeile.IsValue)
                zeilen.append(zeile.Key + u'=' + zeile.Value());
    return zeilen;
}

QStringList TIniFileEx::ReadSectionValuesOnly(const QString &aSection) const {
    QStringList werte;
    const TInhalt inhalt = Lesen();
    if (const TInhalt::TSektion *sektion = inhalt.Sektion(aSection))
        for (const TInhalt::TZeile &zeile : sektion->Zeilen)
            if (zeile.IsValue)
                werte.append(zeile.Value());
    return werte;
}

// One write for the whole section, so it is never left half written.
void TIniFileEx::WriteSectionValues(const QString &aSection, const QStringList &aListe) {
    // Value lines are removed, but comments and blank lines stay. Entries without '=' are skipped,
    // and a later entry whose key matches an earlier one overwrites it. If nothing is written, the
    // whole section goes, so an empty list erases it.
    Aendern([&](TInhalt &aInhalt) {
        if (TInhalt::TSektion *sektion = aInhalt.Sektion(aSection))
            sektion->Zeilen.removeIf([](const TInhalt::TZeile &z) { return z.IsValue; });
        bool geschrieben = false;
        for (const QString &zeile : aListe) {
            const qsizetype gleich = zeile.indexOf(u'=');
            if (gleich < 0)
                continue;
            aInhalt.Schreiben(aSection, zeile.left(gleich), zeile.mid(gleich + 1));
            geschrieben = true;
        }
        if (!geschrieben)
            aInhalt.Loeschen(aSection);
    });
}

void TIniFileEx::EraseSection(const QString &aSection) {
    Aendern([&](TInhalt &aInhalt) { aInhalt.Loeschen(aSection); });
}

bool TIniFileEx::SectionExists(const QString &aSection) const {
    // A section with only a header line still exists.
    return Lesen().Sektion(aSection) != nullptr;
}
