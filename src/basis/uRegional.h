#pragma once

#include <QChar>
#include <QCollator>
#include <QDate>
#include <QLocale>
#include <QString>

// The regional values the whole program formats and parses with. They are taken once
// from the system locale; tests set them explicitly.
class TRegionalSettings {
public:
    // The locale's values; the C/POSIX locale, which has no regional settings, gets German.
    static TRegionalSettings FromLocale(const QLocale &aLocale);
    static TRegionalSettings German();

    QLocale Locale() const { return FLocale; }
    QChar ListSeparator() const { return FListSeparator; }
    QChar DecimalSeparator() const { return FDecimalSeparator; }
    // Short date format, always with a four-digit year.
    QString ShortDateFormat() const { return FShortDateFormat; }
    QString DateTimeFormat() const { return FDateTimeFormat; }

    QString FormatDate(const QDate &aDate) const;
    // Accepts the short format with or without leading zeros; an invalid date otherwise.
    QDate ParseDate(const QString &aText) const;
    QString FormatDateTime(const QDateTime &aDateTime) const;
    QDateTime ParseDateTime(const QString &aText) const;
    // Locale-aware comparison ignoring letter case, for sorting names.
    int CompareText(const QString &a, const QString &b) const;
    // A key that compares like CompareText; faster when one text is compared many times.
    QCollatorSortKey SortKey(const QString &aText) const { return FCollator.sortKey(aText); }

private:
    explicit TRegionalSettings(const QLocale &aLocale);

    QLocale FLocale;
    QChar FListSeparator;
    QChar FDecimalSeparator;
    QString FShortDateFormat;
    QString FLenientDateFormat;
    QString FDateTimeFormat;
    QCollator FCollator;
};

// The settings in force; taken from the system locale on first use.
const TRegionalSettings &Regional();
void SetRegional(const TRegionalSettings &aSettings);
