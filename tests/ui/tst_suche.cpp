// Finding a pupil or a course by typing: which texts a search matches, and the search
// fields above the main window's trees.

#include "uNotenGrid.h"
#include "uSuche.h"
#include "uTestHauptfenster.h"
#include "uTestUmgebung.h"

#include <QLineEdit>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// The texts of the entries shown, below the root.
QStringList Sichtbar(const QTreeWidgetItem *aKnoten) {
    QStringList texte;
    for (int i = 0; i < aKnoten->childCount(); ++i) {
        const QTreeWidgetItem *kind = aKnoten->child(i);
        if (kind->isHidden())
            continue;
        texte.append(kind->text(0));
        texte += Sichtbar(kind);
    }
    return texte;
}

// Pupils as the search sees them: names and class.
QStringList Beispiele() {
    return {u"Öztürk, Karim EF"_s, u"Oz, Anna Q1"_s, u"Weiß, Jörg Q1"_s,
            u"Müller-Lüdenscheidt, Zoë EF"_s, u"Kaya, Ozan Q2"_s};
}

} // namespace

class TstSuche : public TTestHauptfenster {
    Q_OBJECT

    QLineEdit *Feld(const char16_t *aName) { return Find<QLineEdit>(aName); }
    QStringList Baum(const char16_t *aName) {
        return Sichtbar(Find<QTreeWidget>(aName)->topLevelItem(0));
    }

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void init() { Einrichten(); }
    void cleanup() { Aufraeumen(); }

    void filter_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QStringList>("treffer");
        const QStringList alle = Beispiele();
        QTest::newRow("nothing typed") << QString() << alle;
        QTest::newRow("only spaces") << u"  "_s << alle;
        QTest::newRow("without the umlaut") << u"ozt"_s << QStringList{alle.at(0)};
        QTest::newRow("upper case, every word's start")
            << u"OZ"_s << QStringList{alle.at(0), alle.at(1), alle.at(4)};
        QTest::newRow("sharp s typed out") << u"weiss"_s << QStringList{alle.at(2)};
        QTest::newRow("sharp s") << u"Weiß"_s << QStringList{alle.at(2)};
        QTest::newRow("second part of a double name") << u"lüd"_s << QStringList{alle.at(3)};
        QTest::newRow("diaeresis dropped") << u"zoe"_s << QStringList{alle.at(3)};
        QTest::newRow("first name and surname") << u"kar öz"_s << QStringList{alle.at(0)};
        QTest::newRow("class") << u"q1"_s << QStringList{alle.at(1), alle.at(2)};
        QTest::newRow("class and name") << u"q1 oz"_s << QStringList{alle.at(1)};
        QTest::newRow("inside a word is no match") << u"türk"_s << QStringList();
        QTest::newRow("nobody") << u"xyz"_s << QStringList();
    }
    void filter() {
        QFETCH(QString, eingabe);
        QFETCH(QStringList, treffer);
        const QStringList alle = Beispiele();
        const TSuchfilter filter(eingabe);
        QStringList gefunden;
        for (const QString &text : alle)
            if (filter.Passt(Suchwoerter(text)))
                gefunden.append(text);
        QCOMPARE(gefunden, treffer);
    }

    // Typing filters the pupil tree; Enter shows the first hit's grades and goes on to the
    // grid; Escape shows everyone again.
    void pupilSearch() {
        Laden();
        FFenster->show();
        QVERIFY(QTest::qWaitForWindowActive(FFenster.get()));
        Tabs()->setCurrentIndex(1);
        QTest::keyClick(FFenster.get(), Qt::Key_F, Qt::ControlModifier);
        QLineEdit *feld = Feld(u"edSchuelerSuche");
        QCOMPARE(QApplication::focusWidget(), feld);
        QTest::keyClicks(feld, u"ozd"_s);
        QCOMPARE(Baum(u"TreeView2"), QStringList{u"Özdemir, Jürgen"_s});
        QTest::keyClick(feld, Qt::Key_Return);
        QCOMPARE(Find<QTreeWidget>(u"TreeView2")->currentItem()->text(0), u"Özdemir, Jürgen"_s);
        QCOMPARE(QApplication::focusWidget(), Grid(u"NotenGrid2"));
        QVERIFY(Grid(u"NotenGrid2")->model()->rowCount() > 0);

        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_Escape);
        QVERIFY(feld->text().isEmpty());
        QCOMPARE(Baum(u"TreeView2"),
                 (QStringList{u"Müller, Anna"_s, u"Weiß, Björn"_s, u"Özdemir, Jürgen"_s}));
        // The choice stays.
        QCOMPARE(Find<QTreeWidget>(u"TreeView2")->currentItem()->text(0), u"Özdemir, Jürgen"_s);
    }

    // The course tree filters its course labels and hides groups left empty; a new load
    // filters the new tree with what is typed.
    void courseSearch() {
        Laden();
        Feld(u"edKursSuche")->setText(u"d-lk"_s);
        QCOMPARE(Baum(u"TreeView1"), (QStringList{u"Jahrgang/Klasse: Q1"_s, u" D D-LK1 (1)"_s}));
        Feld(u"edKursSuche")->setText(u"Latein"_s);
        QVERIFY(Baum(u"TreeView1").isEmpty());
        Laden();
        QVERIFY(Baum(u"TreeView1").isEmpty());
        Feld(u"edKursSuche")->clear();
        QCOMPARE(Baum(u"TreeView1"),
                 (QStringList{u"Jahrgang/Klasse: Q1"_s, u" M M-GK1 (2)"_s, u" D D-LK1 (1)"_s}));
    }
};

QTEST_MAIN(TstSuche)
#include "tst_suche.moc"
