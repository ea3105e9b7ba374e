#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The text encodings a grade archive's tables come in. The ANSI code page is windows-1252.
// UTF-8 is written with its byte-order mark unless the table was read without one.
enum class TTextEncoding { Utf8, Utf16LE, Utf16BE, Ansi, Utf8OhneBom };

QString EncodingName(TTextEncoding aEncoding);
QByteArray ByteOrderMark(TTextEncoding aEncoding);
// The encoding named by the byte-order mark the data starts with; ANSI without one.
TTextEncoding DetectEncoding(const QByteArray &aData);
// A table's text, decoded once, in the encoding its bytes show: their byte-order mark;
// without one UTF-8 when they are valid UTF-8, else the ANSI code page. In an archive written
// in aArchiv, as UTF-16 cannot be told without its mark, an unmarked table of a UTF-16
// archive is read in the archive's encoding. aGefunden gets the encoding, aFehler whether
// some bytes were no text in it.
QString TabellenText(const QByteArray &aData, TTextEncoding aArchiv, TTextEncoding &aGefunden,
                     bool &aFehler);
// Decodes, skipping the encoding's byte-order mark when the data starts with it. aFehler,
// when given, tells whether some bytes were no text in that encoding (shown as U+FFFD).
QString DecodeText(const QByteArray &aData, TTextEncoding aEncoding, bool *aFehler = nullptr);
// Where aText first holds a character aEncoding cannot write; -1 when it holds none.
qsizetype NichtKodierbar(QStringView aText, TTextEncoding aEncoding);
// Encodes with the byte-order mark first, where the encoding has one.
QByteArray EncodeText(const QString &aText, TTextEncoding aEncoding);
// The same for lines each followed by aLineEnd, without joining them first.
QByteArray EncodeLines(const QStringList &aLines, QStringView aLineEnd, TTextEncoding aEncoding);
