#pragma once

#include <QString>

// Names in archives and tables compare without regard to ASCII letter case only; an
// umlaut must match exactly.
inline QChar AsciiLower(QChar c) {
    return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + (u'a' - u'A')) : c;
}

inline bool SameTextAscii(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

inline QString AsciiLowerCase(QStringView aText) {
    QString result(aText.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < aText.size(); ++i)
        result[i] = AsciiLower(aText[i]);
    return result;
}

// Ordinal comparison ignoring ASCII letter case: negative, zero or positive.
inline int CompareTextAscii(QStringView a, QStringView b) {
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int d = int(AsciiLower(a[i]).unicode()) - int(AsciiLower(b[i]).unicode());
        if (d != 0)
            return d;
    }
    return int(a.size() - b.size());
}
