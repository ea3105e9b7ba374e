#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The text encodings a grade archive's tables come in. The ANSI code page is windows-1252.
// The "OhneBom" kinds are the same encodings read from tables that had no byte-order mark,
// and written back without one.
enum class TTextEncoding { Utf8, Utf16LE, Utf16BE, Ansi, Utf8OhneBom, Utf16LEOhneBom, Utf16BEOhneBom };

QString EncodingName(TTextEncoding aEncoding);
QByteArray ByteOrderMark(TTextEncoding aEncoding);
// The same encoding with or without its mark, as a table read without one is written.
TTextEncoding OhneMarke(TTextEncoding aEncoding);
TTextEncoding MitMarke(TTextEncoding aEncoding);

// What a table's bytes show about the encoding they are written in.
struct TKodierungsBefund {
    TTextEncoding Kodierung = TTextEncoding::Ansi;
    // False for plain ASCII, which reads alike in every encoding the program writes; such a
    // table takes what the other tables of its archive show.
    bool Gezeigt = false;
    // The name of an encoding the program cannot read ("UTF-32LE"); empty when readable.
    QString Unlesbar;
};

// A byte-order mark decides; without one, NUL bytes in a UTF-16 or UTF-32 pattern tell those;
// else UTF-8 when its sequences outnumber the bytes that are no UTF-8 (a stray byte in a UTF-8
// table), windows-1252 when not, and nothing shown for plain ASCII.
TKodierungsBefund KodierungErkennen(QByteArrayView aData);
// The encoding named by the byte-order mark the data starts with; ANSI without one.
TTextEncoding DetectEncoding(QByteArrayView aData);

// Decodes, skipping the encoding's byte-order mark (and a repeated one) at the start. In UTF-8
// a byte that is no text is kept as the character U+DC00 + byte, which EncodeLines writes back
// as that byte, so text read with a stray byte is saved as it was. aFehler, when given, gets
// the number of such bytes (or, in the other encodings, of bytes shown as U+FFFD).
QString DecodeText(QByteArrayView aData, TTextEncoding aEncoding, int *aFehler = nullptr);
// True for a character that stands for a byte DecodeText could not read.
inline bool IstBytezeichen(QChar c) {
    return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF;
}
// Where aText first holds a character aEncoding cannot write; -1 when it holds none.
qsizetype NichtKodierbar(QStringView aText, TTextEncoding aEncoding);
// Encodes with the byte-order mark first, where the encoding has one.
QByteArray EncodeText(const QString &aText, TTextEncoding aEncoding);
// The same for lines each followed by aLineEnd, without joining them first.
QByteArray EncodeLines(const QStringList &aLines, QStringView aLineEnd, TTextEncoding aEncoding);
