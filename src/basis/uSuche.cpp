/*
 * Reduces text to the form TSuchfilter compares. NFKD splits an accented letter into its base
 * letter and a mark, the marks are dropped, and what remains is case-folded.
 */
#include "uSuche.h"

#include <QRegularExpression>
#include <algorithm>

QString Suchform(QStringView aText) {
    const QString zerlegt = aText.toString().normalized(QString::NormalizationForm_KD);
    QString form;
    form.reserve(zerlegt.size());
    for (const QChar c : zerlegt) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // One QChar cannot case-fold into two letters, so ß is written as "ss" here.
        if (c == u'ß')
            form += QStringLiteral("ss");
        else
            form += c.toCaseFolded();
    }
    return form;
}

QStringList Suchwoerter(QStringView aText) {
    static const QRegularExpression trenner(QStringLiteral("[\\s,;/()\\[\\]\\-]+"));
    return Suchform(aText).split(trenner, Qt::SkipEmptyParts);
}

bool TSuchfilter::Passt(const QStringList &aWoerter) const {
    // Each typed word must begin at least one of the text's words.
    return std::all_of(FWoerter.cbegin(), FWoerter.cend(), [&](const QString &aGesucht) {
        return std::any_of(aWoerter.cbegin(), aWoerter.cend(),
                           [&](const QString &aWort) { return aWort.startsWith(aGesucht); });
    });
}
