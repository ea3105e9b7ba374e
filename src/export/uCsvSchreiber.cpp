#include "uCsvSchreiber.h"

using namespace Qt::StringLiterals;

namespace {

QString Feld(QString aText) {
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
