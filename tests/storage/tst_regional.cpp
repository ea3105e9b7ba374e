/*
 * Checks the regional settings object. It derives the list separator, the decimal separator and a
 * four-digit date form from a QLocale, and the C locale falls back to German values. German dates
 * parse with or without leading zeros and surrounding blanks. The shared settings returned by
 * Regional() can be swapped with SetRegional, after which date-time formatting and text comparison
 * follow the new settings.
 */
#include "uRegional.h"

#include <QtTest>

class TstRegional : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a locale, its expected separators and the text that 9 July 2008 must format
    // to. German language alone does not pick the semicolon: the Swiss row expects comma and full
    // stop, so the country part of the locale decides.
    void valuesOfALocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QChar>("listSeparator");
        QTest::addColumn<QChar>("decimalSeparator");
        QTest::addColumn<QString>("date");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QChar(u';')
                                << QChar(u',') << "09.07.2008";
        QTest::newRow("C falls back to German")
            << QLocale::c() << QChar(u';') << QChar(u',') << "09.07.2008";
        QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                    << QChar(u',') << QChar(u'.') << "7/9/2008";
        QTest::newRow("Swiss German") << QLocale(QLocale::German, QLocale::Switzerland)
                                      << QChar(u',') << QChar(u'.') << "09.07.2008";
    }
    // Formatting and parsing are checked as a pair, so each row's date text must also read back to
    // the same QDate.
    void valuesOfALocale() {
        QFETCH(QLocale, locale);
        QFETCH(QChar, listSeparator);
        QFETCH(QChar, decimalSeparator);
        QFETCH(QString, date);
        const TRegionalSettings settings = TRegionalSettings::FromLocale(locale);
        QCOMPARE(settings.ListSeparator(), listSeparator);
        QCOMPARE(settings.DecimalSeparator(), decimalSeparator);
        // Four-digit years, so birth dates keep their century.
        QCOMPARE(settings.FormatDate(QDate(2008, 7, 9)), date);
        QCOMPARE(settings.ParseDate(date), QDate(2008, 7, 9));
    }

    void germanDatesParseWithOrWithoutZeros_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("two digits") << "01.02.2005" << QDate(2005, 2, 1);
        QTest::newRow("one digit") << "1.2.2005" << QDate(2005, 2, 1);
        QTest::newRow("blanks") << " 1.12.2005 " << QDate(2005, 12, 1);
        // A day that does not exist, text that is no date and the empty string must all parse to
        // an invalid QDate, not to a nearby day.
        QTest::newRow("no such day") << "31.02.2005" << QDate();
        QTest::newRow("no date") << "unbekannt" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void germanDatesParseWithOrWithoutZeros() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(TRegionalSettings::German().ParseDate(text), date);
    }

    // Replaces the shared settings, so German is set last and later tests keep German values. The
    // comparisons expect letter case to be ignored (capital and lowercase surnames compare equal)
    // and an initial Ä to sort after A but before B.
    void settingsCanBeReplaced() {
        SetRegional(
            TRegionalSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
        QCOMPARE(Regional().ListSeparator(), QChar(u','));
        SetRegional(TRegionalSettings::German());
        QCOMPARE(Regional().ListSeparator(), QChar(u';'));
        QCOMPARE(Regional().FormatDateTime(QDateTime(QDate(2024, 2, 1), QTime(10, 30, 5))),
                 QStringLiteral("01.02.2024 10:30:05"));
        QVERIFY(Regional().CompareText(QStringLiteral("äbel"), QStringLiteral("Abel")) > 0);
        QVERIFY(Regional().CompareText(QStringLiteral("Äbel"), QStringLiteral("Bauer")) < 0);
        QCOMPARE(Regional().CompareText(QStringLiteral("MÜLLER"), QStringLiteral("müller")), 0);
    }
};

QTEST_GUILESS_MAIN(TstRegional)
#include "tst_regional.moc"
