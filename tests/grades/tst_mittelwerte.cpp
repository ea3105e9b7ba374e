/*
 * Checks the averaging and semester helpers against tables of expected values. Each test slot
 * reads its row by column name with QFETCH, so the names and types it asks for must match the
 * columns its _data slot adds.
 */
#include "uMittelwerte.h"

#include <QtTest>

class TstMittelwerte : public QObject {
    Q_OBJECT

private slots:
    void roundHalfUp_data() {
        QTest::addColumn<double>("wert");
        QTest::addColumn<qint64>("gerundet");
        // 2.5 gives 3 and 7.5 gives 8, so halves go up rather than to the even neighbour.
        QTest::newRow("half") << 2.5 << qint64(3);
        QTest::newRow("below half") << 2.49 << qint64(2);
        QTest::newRow("just above half") << 2.5000001 << qint64(3);
        QTest::newRow("7.5") << 7.5 << qint64(8);
        QTest::newRow("zero") << 0.0 << qint64(0);
    }
    void roundHalfUp() {
        QFETCH(double, wert);
        QFETCH(qint64, gerundet);
        QCOMPARE(RoundHalfUp(wert), gerundet);
    }

    void mittelwert2_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("mittel");
        // 10.5 rounds up to 11. 17 (none), 16 (attest) and the codes 18 and 20 are skipped. A
        // single usable value comes back as it is, and when no value is usable the result is 17.
        QTest::newRow("12 and 9") << 12 << 9 << 11;
        QTest::newRow("0 and 1 round up") << 0 << 1 << 1;
        QTest::newRow("only a") << 15 << 17 << 15;
        QTest::newRow("only b") << 16 << 9 << 9;
        QTest::newRow("attest and none") << 16 << 17 << 17;
        QTest::newRow("special codes") << 18 << 20 << 17;
        QTest::newRow("equal") << 7 << 7 << 7;
    }
    void mittelwert2() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, mittel);
        QCOMPARE(Mittelwert2(a, b), mittel);
    }

    void mittelwertN_data() {
        QTest::addColumn<QList<int>>("werte");
        QTest::addColumn<int>("mittel");
        // After 17 and 16 are dropped, 12 and 9 give 10.5, rounded to 11. Zero counts as a real
        // grade, and an empty list gives 17.
        QTest::newRow("12, none, 9, attest") << QList<int>{12, 17, 9, 16} << 11;
        QTest::newRow("5, 6, 6, none") << QList<int>{5, 6, 6, 17} << 6;
        QTest::newRow("nothing counts") << QList<int>{17, 16, 18} << 17;
        QTest::newRow("empty") << QList<int>{} << 17;
        QTest::newRow("all zero") << QList<int>{0, 0} << 0;
    }
    void mittelwertN() {
        QFETCH(QList<int>, werte);
        QFETCH(int, mittel);
        QCOMPARE(MittelwertN(werte), mittel);
    }

    void vorschlag_data() {
        QTest::addColumn<bool>("einzelwerte");
        QTest::addColumn<int>("vorschlag");
        // K1 9, K2 attest, KG set by hand to 3, S1 12, S2 none, SG set by hand to 0
        QTest::newRow("method 1: SG and KG only") << false << 2;
        QTest::newRow("method 2: the single grades only") << true << 11;
    }
    void vorschlag() {
        QFETCH(bool, einzelwerte);
        QFETCH(int, vorschlag);
        TTeilnoten noten;
        noten.K1 = 9;
        noten.K2 = 16;
        noten.KG = 3;
        noten.S1 = 12;
        noten.SG = 0;
        QCOMPARE(VorschlagAusTeilnoten(noten, einzelwerte), vorschlag);
        // A default TTeilnoten gives 17 under both methods.
        QCOMPARE(VorschlagAusTeilnoten(TTeilnoten(), einzelwerte), 17);
    }

    void formatSemester_data() {
        QTest::addColumn<int>("semester");
        QTest::addColumn<int>("abschnitte");
        QTest::addColumn<QString>("text");
        // The year is the value without its last digit, and that digit names the section: Halbjahr
        // for two sections, Quartal for four. The second year shows only two digits, so 2099 is
        // followed by 00.
        QTest::newRow("20221") << 20221 << 2 << "2022/23, 1. Halbjahr";
        QTest::newRow("20222") << 20222 << 2 << "2022/23, 2. Halbjahr";
        QTest::newRow("quarters") << 20194 << 4 << "2019/20, 4. Quartal";
        QTest::newRow("20991") << 20991 << 2 << "2099/00, 1. Halbjahr";
        QTest::newRow("small year") << 50 << 2 << "0005/06, 0. Halbjahr";
    }
    void formatSemester() {
        QFETCH(int, semester);
        QFETCH(int, abschnitte);
        QFETCH(QString, text);
        QCOMPARE(FormatSemester(semester, abschnitte), text);
    }
};

QTEST_GUILESS_MAIN(TstMittelwerte)
#include "tst_mittelwerte.moc"
