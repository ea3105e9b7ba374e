/*
 * Tests how windows are fitted onto free screen space. InPlatzEinpassen takes a client rectangle,
 * the frame margins and the free area and returns where the client part should go.
 * AufBildschirmBegrenzen applies the same idea to a real QDialog on its screen. It only resizes a
 * window that was never moved, and moves one that was.
 */
#include "uFensterPlatz.h"
#include "uTestUmgebung.h"

#include <QDialog>
#include <QScreen>
#include <QtTest>

using namespace Qt::StringLiterals;

class TstFensterPlatz : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }

    void fitsIntoTheSpace_data() {
        QTest::addColumn<QRect>("fenster");
        QTest::addColumn<QMargins>("rahmen");
        QTest::addColumn<QRect>("platz");
        QTest::addColumn<QRect>("erwartet");
        const QRect laptop(0, 0, 1366, 740); // 1366 × 768 less a panel
        const QMargins openbox(1, 22, 1, 4);
        QTest::newRow("fits already")
            << QRect(100, 50, 1000, 600) << openbox << laptop << QRect(100, 50, 1000, 600);
        // Traced: the client height is 740 − 22 − 4 = 714, and the top is 0 + 22 so the title bar
        // starts at the area's top. The frame from 182 to 1184 already fits within 1366, so x
        // stays at 183.
        QTest::newRow("too tall: as tall as the screen allows, at its top")
            << QRect(183, 4, 1000, 760) << openbox << laptop << QRect(183, 22, 1000, 714);
        // Both sides shrink: width 1366 − 1 − 1 = 1364 at x 1, and height 714 at y 22.
        QTest::newRow("too wide and too tall")
            << QRect(0, 0, 2400, 1600) << openbox << laptop << QRect(1, 22, 1364, 714);
        // The frame's right edge, 1200 + 400 + 1, passes 1366, so x becomes 1366 − 1 − 400 = 965.
        // Its bottom, 700 + 300 + 4, passes 740, so y becomes 740 − 4 − 300 = 436.
        QTest::newRow("beyond the right and bottom edge")
            << QRect(1200, 700, 400, 300) << openbox << laptop << QRect(965, 436, 400, 300);
        QTest::newRow("beyond the left and top edge")
            << QRect(-300, -50, 400, 300) << openbox << laptop << QRect(1, 22, 400, 300);
        // The free area need not start at 0: the window is pushed right to the area's left edge,
        // 1366.
        QTest::newRow("a second screen to the right")
            << QRect(1200, 100, 800, 600) << QMargins() << QRect(1366, 0, 1920, 1080)
            << QRect(1366, 100, 800, 600);
        QTest::newRow("panel on top: below it")
            << QRect(50, 0, 800, 600) << QMargins() << QRect(0, 28, 1366, 740)
            << QRect(50, 28, 800, 600);
        // An empty area leaves the rectangle unchanged instead of shrinking it to nothing.
        QTest::newRow("no room at all: left as it is")
            << QRect(10, 10, 800, 600) << QMargins() << QRect() << QRect(10, 10, 800, 600);
    }
    void fitsIntoTheSpace() {
        QFETCH(QRect, fenster);
        QFETCH(QMargins, rahmen);
        QFETCH(QRect, platz);
        QFETCH(QRect, erwartet);
        QCOMPARE(InPlatzEinpassen(fenster, rahmen, platz), erwartet);
    }

    // A window placed from stored settings is moved onto the screen; one not placed yet
    // only gets a size it has room for, so Qt still places it over its owner.
    void keepsAWindowOnItsScreen_data() {
        QTest::addColumn<bool>("platziert");
        QTest::newRow("placed far off") << true;
        QTest::newRow("not placed") << false;
    }
    void keepsAWindowOnItsScreen() {
        QFETCH(bool, platziert);
        QDialog fenster;
        const QRect platz = fenster.screen()->availableGeometry();
        // The window is larger than the free area in both directions, so in both rows it must
        // shrink to exactly that size.
        fenster.resize(platz.width() + 300, platz.height() + 200);
        if (platziert)
            fenster.move(platz.right() + 4000, platz.bottom() + 3000);
        AufBildschirmBegrenzen(fenster);
        QCOMPARE(fenster.size(), platz.size());
        // move() sets WA_Moved; it stays unset in the unplaced row, which shows the function
        // resized without moving.
        QCOMPARE(fenster.testAttribute(Qt::WA_Moved), platziert);
        if (platziert)
            QCOMPARE(fenster.geometry(), platz);
    }
};

QTEST_MAIN(TstFensterPlatz)
#include "tst_fensterplatz.moc"
