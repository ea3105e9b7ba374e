#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The text encodings a grade archive's tables come in. The ANSI code page is windows-1252.
enum class TTextEncoding { Utf8, Utf16LE, Utf16BE, Ansi };

QString EncodingName(TTextEncoding aEncoding);
QByteArray ByteOrderMark(TTextEncoding aEncoding);
// The encoding named by the byte-order mark the data starts with; ANSI without one.
TTextEncoding DetectEncoding(const QByteArray &aData);
// Decodes, skipping the encoding's byte-order mark when the data starts with it.
QString DecodeText(const QByteArray &aData, TTextEncoding aEncoding);
// Encodes with the byte-order mark first, where the encoding has one.
QByteArray EncodeText(const QString &aText, TTextEncoding aEncoding);
// The same for lines each followed by aLineEnd, without joining them first.
QByteArray EncodeLines(const QStringList &aLines, QStringView aLineEnd, TTextEncoding aEncoding);
