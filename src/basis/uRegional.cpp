/*
 * Derives from one QLocale the date and date-time formats, the decimal and list separators and a
 * case-insensitive collator, and keeps one such set for the whole program. Regional() fills the
 * shared set from the system locale on its first call, unless SetRegional has filled it first.
 * SetRegional replaces the set at any time, so tests call it before the code they check.
 */
#include "uRegional.h"

#include <QRegularExpression>
#include <optional>

namespace {

// Two-digit years would turn birth dates into the wrong century.
QString WithFourDigitYear(QString aFormat) {
    // Every run of y becomes four y, so "dd.MM.yy" turns into "dd.MM.yyyy", and an existing "yyyy"
    // stays as it is.
    static const QRegularExpression years(QStringLiteral("y+"));
    return aFormat.replace(years, QStringLiteral("yyyy"));
}

QString WithoutLeadingZeros(QString aFormat) {
    aFormat.replace(QStringLiteral("dd"), QStringLiteral("d"));
    aFormat.replace(QStringLiteral("MM"), QStringLiteral("M"));
    return aFormat;
}

QLocale GermanLocale() {
    return QLocale(QLocale::German, QLocale::Germany);
}

std::optional<TRegionalSettings> &CurrentSettings() {
    static std::optional<TRegionalSettings> settings;
    return settings;
}

} // namespace

TRegionalSettings::TRegionalSettings(const QLocale &aLocale)
    : FLocale(aLocale), FCollator(aLocale) {
    FCollator.setCaseSensitivity(Qt::CaseInsensitive);
    FDecimalSeparator = aLocale.decimalPoint().at(0);
    // The Windows rule: where the comma is the decimal separator, lists use the semicolon.
    FListSeparator = FDecimalSeparator == u',' ? u';' : u',';
    FShortDateFormat = WithFourDigitYear(aLocale.dateFormat(QLocale::ShortFormat));
    // Parsing uses this copy with single d and M, so "1.2.2010" is read as well as "01.02.2010".
    FLenientDateFormat = WithoutLeadingZeros(FShortDateFormat);
    QString timeFormat = aLocale.timeFormat(QLocale::ShortFormat);
    // A short format without seconds gets them after the minutes: "HH:mm" becomes "HH:mm:ss", the
    // form FormatDateTime writes and ParseDateTime expects.
    if (!timeFormat.contains(u's'))
        timeFormat.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
    FDateTimeFormat = FShortDateFormat + u' ' + timeFormat;
}

TRegionalSettings TRegionalSettings::FromLocale(const QLocale &aLocale) {
    if (aLocale.language() == QLocale::C)
        return German();
    return TRegionalSettings(aLocale);
}

TRegionalSettings TRegionalSettings::German() {
    return TRegionalSettings(GermanLocale());
}

QString TRegionalSettings::FormatDate(const QDate &aDate) const {
    return aDate.toString(FShortDateFormat);
}

QDate TRegionalSettings::ParseDate(const QString &aText) const {
    return QDate::fromString(aText.trimmed(), FLenientDateFormat);
}

QString TRegionalSettings::FormatDateTime(const QDateTime &aDateTime) const {
    return aDateTime.toString(FDateTimeFormat);
}

QDateTime TRegionalSettings::ParseDateTime(const QString &aText) const {
    return QDateTime::fromString(aText.trimmed(), FDateTimeFormat);
}

int TRegionalSettings::CompareText(const QString &a, const QString &b) const {
    return FCollator.compare(a, b);
}

const TRegionalSettings &Regional() {
    auto &settings = CurrentSettings();
    // First use without SetRegional takes the system locale, and German where that is the C
    // locale.
    if (!settings)
        settings = TRegionalSettings::FromLocale(QLocale::system());
    return *settings;
}

void SetRegional(const TRegionalSettings &aSettings) {
    CurrentSettings() = aSettings;
}
