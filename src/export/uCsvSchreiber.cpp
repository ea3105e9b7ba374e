#include "uCsvSchreiber.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// A spreadsheet runs a field that starts like a formula: a pupil named "=1+2" or
// "@SUMME(…)" gets a leading apostrophe, so it stays the text it is. Signed numbers stay.
bool WieFormel(const QString &aText) {
    static const QRegularExpression zahl(u"^[+-]\\d+([.,]\\d+)?$"_s);
    if (aText.isEmpty())
        return false;
    switch (aText.front().unicode()) {
    case u'=':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    case u'+':
    case u'-':
        return aText.size() > 1 && !zahl.match(aText).hasMatch();
    default:
        return false;
    }
}

QString Feld(QString aText) {
    if (WieFormel(aText))
        aText.prepend(u'\'');
    return u'"' + aText.replace(u'"', u"\"\""_s) + u'"';
}

QString Zeile(const QStringList &aFelder, QChar aTrenner) {
    QStringList felder;
    for (const QString &text : aFelder)
        felder.append(Feld(text));
    return felder.join(aTrenner) + u"\r\n"_s;
}

} // namespace

QByteArray CsvErzeugen(const QList<TExportBlatt> &aBlaetter, QChar aTrenner) {
    QString text;
    for (const TExportBlatt &blatt : aBlaetter) {
        if (!text.isEmpty())
            text += u"\r\n"_s;
        for (const QStringList &zeile : blatt.Tabelle())
            text += zeile.isEmpty() ? u"\r\n"_s : Zeile(zeile, aTrenner);
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}
