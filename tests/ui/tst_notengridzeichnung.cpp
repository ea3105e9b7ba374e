// What a grade grid draws over the style's own look, in the built-in style and in each style
// the program brings along: the current cell framed inside its marked row, a tint on
// alternate rows, a ticked warning in a marked row, the corner mark of a final grade apart
// from the proposal, and editors in the cell's font.

#include "uNotenDelegate.h"
#include "uNotenGrid.h"
#include "uNotenGridModel.h"
#include "uStile.h"
#include "uTestNotenGrid.h"
#include "uTestUmgebung.h"
#include "uZensuren.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// How far apart two colours are: the sum of their channels' differences.
int Abstand(const QColor &a, const QColor &b) {
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

void StileZeilen() {
    QTest::addColumn<QString>("stil"); // empty: the built-in one
    QTest::newRow("Standard") << QString();
    for (const char *name : {"Kreide", "Nacht"})
        QTest::newRow(name) << QStringLiteral(VELTARIS_SOURCE_DIR "/resources/Styles/%1.Style")
                                   .arg(QLatin1StringView(name));
}

} // namespace

// Four pupils in a shown grid, in the style of the test row: row 0 with a warning and a
// final grade apart from its proposal, the others without.
struct TGezeigt {
    explicit TGezeigt(const QString &aStil) {
        if (aStil.isEmpty())
            StandardStilAnwenden();
        else if (const QString fehler = StilAnwenden(aStil); !fehler.isEmpty())
            qFatal("%s", qPrintable(fehler));
        FKurs.Fach(0).setMahnung(true);
        FKurs.Fach(0).Schr()[0].Note = 12;
        FKurs.Fach(0).setNote(u"3"_s);
        FGrid.setModel(&FKurs.FModell);
        FGrid.setItemDelegate(new TNotenDelegate(&FGrid));
        FGrid.SpaltenbreitenSetzen(QList<int>(SpaltenAnzahl, 45));
        FGrid.resize(900, 300);
        FGrid.show();
    }
    ~TGezeigt() { qApp->setStyleSheet({}); }

    QImage Bild() const { return FGrid.viewport()->grab().toImage(); }
    QRect Zelle(int aRow, int aSpalte) const {
        return FGrid.visualRect(FKurs.FModell.index(aRow, aSpalte));
    }
    QColor Auswahl() const { return FGrid.palette().color(QPalette::Highlight); }

    TKurs FKurs{4};
    TNotenGrid FGrid;
};

class TstNotenGridZeichnung : public TTestNotenGrid {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void init() { Einrichten(); }

    void aktuelleZelleGerahmt_data() { StileZeilen(); }
    void aktuelleZelleGerahmt();
    void zeilenAbwechselnd_data() { StileZeilen(); }
    void zeilenAbwechselnd();
    void mahnungImMarkiertenZeile_data() { StileZeilen(); }
    void mahnungImMarkiertenZeile();
    void eckeBeiAbweichung_data() { StileZeilen(); }
    void eckeBeiAbweichung();
    void editorInDerSchriftDerZelle_data() { StileZeilen(); }
    void editorInDerSchriftDerZelle();
    void sortierMarke_data() { StileZeilen(); }
    void sortierMarke();
};

// The current cell's edge stands out against the marked row; its neighbour's does not.
void TstNotenGridZeichnung::aktuelleZelleGerahmt() {
    QFETCH(QString, stil);
    TGezeigt grid(stil);
    QVERIFY(QTest::qWaitForWindowExposed(&grid.FGrid));
    grid.FGrid.setCurrentIndex(grid.FKurs.FModell.index(1, spK2));
    QVERIFY(grid.FGrid.selectionModel()->isRowSelected(1, {}));
    const QImage bild = grid.Bild();
    for (const int spalte : {int(spK2), int(spK1)}) {
        const QRect zelle = grid.Zelle(1, spalte);
        const QColor rand = bild.pixelColor(zelle.left() + 1, zelle.center().y());
        const QColor innen = bild.pixelColor(zelle.left() + 5, zelle.top() + 5);
        QVERIFY2(Abstand(innen, grid.Auswahl()) < 30, qPrintable(innen.name()));
        if (spalte == spK2)
            QVERIFY2(Abstand(rand, innen) > 200, qPrintable(rand.name() + innen.name()));
        else
            QVERIFY2(Abstand(rand, innen) < 30, qPrintable(rand.name() + innen.name()));
    }
}

// Switched on, alternate rows differ visibly in every style; switched off, not at all.
void TstNotenGridZeichnung::zeilenAbwechselnd() {
    QFETCH(QString, stil);
    TGezeigt grid(stil);
    QVERIFY(QTest::qWaitForWindowExposed(&grid.FGrid));
    for (const bool abwechselnd : {true, false}) {
        grid.FGrid.setAlternatingRowColors(abwechselnd);
        const QImage bild = grid.Bild();
        const auto farbe = [&](int aRow) {
            const QRect zelle = grid.Zelle(aRow, spK2);
            return bild.pixelColor(zelle.left() + 5, zelle.top() + 5);
        };
        const int abstand = Abstand(farbe(2), farbe(3));
        QVERIFY2(abwechselnd ? abstand >= 30 : abstand == 0, qPrintable(QString::number(abstand)));
    }
}

// In a marked row the warning's box shows whether it is ticked: the ticked one differs
// from the empty one, and both stand out against the row.
void TstNotenGridZeichnung::mahnungImMarkiertenZeile() {
    QFETCH(QString, stil);
    TGezeigt grid(stil);
    QVERIFY(QTest::qWaitForWindowExposed(&grid.FGrid));
    QList<QImage> kaesten;
    for (const int row : {0, 1}) {
        grid.FGrid.selectRow(row);
        const QRect zelle = grid.Zelle(row, spMahnung);
        kaesten.append(grid.Bild().copy(zelle.left(), zelle.top(), 24, zelle.height()));
    }
    int verschieden = 0, vorDerZeile = 0;
    for (int y = 0; y < kaesten[0].height(); ++y)
        for (int x = 0; x < kaesten[0].width(); ++x) {
            verschieden += Abstand(kaesten[0].pixelColor(x, y), kaesten[1].pixelColor(x, y)) > 150;
            vorDerZeile += Abstand(kaesten[0].pixelColor(x, y), grid.Auswahl()) > 150;
        }
    // The mark of a box of some 13 pixels, and more for the box around it.
    QVERIFY2(verschieden >= 12, qPrintable(QString::number(verschieden)));
    QVERIFY2(vorDerZeile >= 30, qPrintable(QString::number(vorDerZeile)));
}

// The corner of a final grade apart from its proposal is marked in the text's colour; the
// corner of one that agrees is not.
void TstNotenGridZeichnung::eckeBeiAbweichung() {
    QFETCH(QString, stil);
    TGezeigt grid(stil);
    grid.FKurs.Fach(1).Schr()[0].Note = 8;
    grid.FKurs.Fach(1).setNote(u"3"_s);
    QVERIFY(QTest::qWaitForWindowExposed(&grid.FGrid));
    const QImage bild = grid.Bild();
    const QColor text = grid.FGrid.palette().color(QPalette::Text);
    for (const int row : {0, 1}) {
        const QRect zelle = grid.Zelle(row, spNote);
        const QColor ecke = bild.pixelColor(zelle.right() - 1, zelle.top() + 1);
        const QColor grund = bild.pixelColor(zelle.left() + 2, zelle.top() + 2);
        if (row == 0)
            QVERIFY2(Abstand(ecke, text) < 60, qPrintable(ecke.name()));
        else
            QVERIFY2(Abstand(ecke, grund) < 30, qPrintable(ecke.name()));
    }
}

// An editor, and the list of a grade cell, show the cell's font, also where the grid's is
// larger than the program's.
void TstNotenGridZeichnung::editorInDerSchriftDerZelle() {
    QFETCH(QString, stil);
    TGezeigt grid(stil);
    QFont gross = grid.FGrid.font();
    gross.setPointSizeF(gross.pointSizeF() * 1.25);
    grid.FGrid.setFont(gross);
    QVERIFY(QTest::qWaitForWindowActive(&grid.FGrid));
    for (const int spalte : {int(spK1), int(spFehl1)}) {
        const QModelIndex zelle = grid.FKurs.FModell.index(0, spalte);
        grid.FGrid.setCurrentIndex(zelle);
        grid.FGrid.edit(zelle);
        QWidget *editor = grid.FGrid.indexWidget(zelle);
        QVERIFY(editor);
        auto *auswahl = qobject_cast<QComboBox *>(editor);
        QWidget *zeile = auswahl ? auswahl->lineEdit() : editor;
        QVERIFY(qobject_cast<QLineEdit *>(zeile));
        QCOMPARE(zeile->font().pointSizeF(), gross.pointSizeF());
        QCOMPARE(zeile->font().family(), gross.family());
        if (auswahl)
            QCOMPARE(auswahl->view()->font().pointSizeF(), gross.pointSizeF());
        grid.FGrid.EingabeAbschliessen();
    }
}

// The header of the column the rows are sorted by carries a mark above its title, pointing
// up or down; no other header does. Also a narrow grade column's.
void TstNotenGridZeichnung::sortierMarke() {
    QFETCH(QString, stil);
    TGezeigt grid(stil);
    QVERIFY(QTest::qWaitForWindowExposed(&grid.FGrid));
    QHeaderView *kopf = grid.FGrid.horizontalHeader();
    const QColor titel = kopf->palette().color(QPalette::ButtonText);
    // The mark is wide at its base and narrow at its tip: a point a little off the middle
    // of the section, near the top or a few pixels lower.
    const auto markiert = [&](int aSpalte, int aY) {
        const QImage bild = kopf->viewport()->grab().toImage();
        const int x = kopf->sectionViewportPosition(aSpalte) + kopf->sectionSize(aSpalte) / 2;
        return Abstand(bild.pixelColor(x + 2, aY), titel) < 80;
    };
    constexpr int oben = 3, unten = 6;
    QVERIFY(!markiert(spNote, oben) && !markiert(spNote, unten));
    grid.FGrid.sortByColumn(spNote, Qt::AscendingOrder);
    QVERIFY(!markiert(spNote, oben) && markiert(spNote, unten));
    QVERIFY(!markiert(spK1, unten));
    grid.FGrid.sortByColumn(spNote, Qt::DescendingOrder);
    QVERIFY(markiert(spNote, oben) && !markiert(spNote, unten));
    grid.FGrid.SortierungAufheben();
    QVERIFY(!markiert(spNote, oben) && !markiert(spNote, unten));
}

QTEST_MAIN(TstNotenGridZeichnung)
#include "tst_notengridzeichnung.moc"
