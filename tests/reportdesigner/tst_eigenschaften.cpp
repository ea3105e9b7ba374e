/*
 * Drives the designer's property panel through its editors, found by object name, and checks the
 * template that results. Each test builds a fresh TAufbau from the folder's path, selects items by
 * their index in the detail band or makes a band current, runs a TAktion against the panel, and
 * compares the document's template with the starting one changed by an expected-change callable.
 * Counts on the undo stack, and undoing back to the start, check that each edit or typed run is
 * one step that takes back exactly what it changed. ElementEditoren lists the item editors whose
 * visibility auswahlZeigen compares for each item kind.
 */
#include "uEigenschaftenTest.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QSpinBox>
#include <QTableWidget>

// The property panel on items: each editor, several items at once, what shows for which
// kind, the display values and the image file, and how edits become undo steps.

namespace {

// Object names of every item editor whose visibility auswahlZeigen checks; an editor left out of
// this list is neither required to show nor to hide.
const QStringList ElementEditoren = {u"edText"_s,        u"cbSchrift"_s,  u"sbGroesse"_s,
                                     u"chFett"_s,        u"chKursiv"_s,   u"chUnterstrichen"_s,
                                     u"cbAusrichtung"_s, u"chRahmen"_s,   u"chUmbruch"_s,
                                     u"chWachsen"_s,     u"chAnpassen"_s, u"sbX"_s,
                                     u"sbY"_s,           u"sbBreite"_s,   u"sbHoehe"_s,
                                     u"sbLinie"_s,       u"cbFunktion"_s, u"cbAggregatFeld"_s,
                                     u"sbNachkomma"_s,   u"edDatei"_s,    u"twAnzeige"_s};

} // namespace

// Qt Test runs each private slot as a test function in declaration order, and a slot ending in
// _data feeds the slot of the same name one row at a time.
class TstEigenschaften : public QObject, public TPanelUmgebung {
    Q_OBJECT

private slots:
    // Runs once before the first test; Einrichten comes from TPanelUmgebung.
    void initTestCase() { Einrichten(); }
    // Runs once after the last test, so the dialog seam stays active for every test in between.
    void cleanupTestCase() { TDialogSeam::Deactivate(); }
    // Runs after every test function and takes the messages the dialog seam collected during it.
    void cleanup() { TDialogSeam::TakeMessages(); }

    // --- items ---

    // One edit through each kind of editor changes exactly that value of the selected item,
    // as one undo step.
    void elementBearbeiten_data() {
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("schritt"); // the undo step's text
        QTest::addColumn<TAktion>("aktion");
        QTest::addColumn<TElementAenderung>("erwartet");
        // The typed parameters turn each lambda into TAktion or TElementAenderung before it is
        // streamed, because QTest::newRow expects each value to have exactly its column's type.
        const auto row = [](const char *aName, int aElement, const QString &aSchritt,
                            TAktion aAktion, TElementAenderung aErwartet) {
            QTest::newRow(aName) << aElement << aSchritt << aAktion << aErwartet;
        };
        // The element is an index into the detail band's items, and the expected change is applied
        // to that item only.
        row("text", Name, u"Text ändern"_s, Tippen(u"edText"_s, u"Vorname:"_s),
            [](TElement &e) { e.Text = u"Vorname:"_s; });
        row("field placeholder", Bestanden, u"Text ändern"_s, Tippen(u"edText"_s, u"{Fach}"_s),
            [](TElement &e) { e.Text = u"{Fach}"_s; });
        row(
            "font family", Name, u"Schrift ändern"_s,
            [](TDesignerEigenschaften &p) {
                Find<QFontComboBox>(p, u"cbSchrift"_s)->setCurrentFont(QFont(u"DejaVu Serif"_s));
            },
            [](TElement &e) { e.Schrift.Familie = u"DejaVu Serif"_s; });
        row("font size", Name, u"Schriftgröße ändern"_s, Wert(u"sbGroesse"_s, 14.5),
            [](TElement &e) { e.Schrift.Groesse = 14.5; });
        row("bold on", Name, u"Fett"_s, Klick(u"chFett"_s),
            [](TElement &e) { e.Schrift.Fett = true; });
        // One click is expected to leave Fett false, so this row relies on Klasse being bold in
        // the starting template; the word-wrap row relies on the same for Umbruch.
        row("bold off", Klasse, u"Fett"_s, Klick(u"chFett"_s),
            [](TElement &e) { e.Schrift.Fett = false; });
        row("italic", Name, u"Kursiv"_s, Klick(u"chKursiv"_s),
            [](TElement &e) { e.Schrift.Kursiv = true; });
        row("underline", Bestanden, u"Unterstrichen"_s, Klick(u"chUnterstrichen"_s),
            [](TElement &e) { e.Schrift.Unterstrichen = true; });
        row("alignment", Name, u"Ausrichtung ändern"_s, Eintrag(u"cbAusrichtung"_s, u"Zentriert"_s),
            [](TElement &e) { e.Ausrichtung = TAusrichtung::Zentriert; });
        row("frame", Mittel, u"Rahmen"_s, Klick(u"chRahmen"_s),
            [](TElement &e) { e.Rahmen = true; });
        row("word wrap off", Klasse, u"Zeilenumbruch"_s, Klick(u"chUmbruch"_s),
            [](TElement &e) { e.Umbruch = false; });
        row("can grow", Name, u"Kann wachsen"_s, Klick(u"chWachsen"_s),
            [](TElement &e) { e.Wachsen = true; });
        row("fit to text", Name, u"An Text anpassen"_s, Klick(u"chAnpassen"_s),
            [](TElement &e) { e.AnTextAnpassen = true; });
        row("x", Logo, u"X ändern"_s, Wert(u"sbX"_s, 12.3), [](TElement &e) { e.X = 12.3; });
        row("y", Name, u"Y ändern"_s, Wert(u"sbY"_s, 7.5), [](TElement &e) { e.Y = 7.5; });
        row("width", Klasse, u"Breite ändern"_s, Wert(u"sbBreite"_s, 44.4),
            [](TElement &e) { e.Breite = 44.4; });
        // Within the band, which a taller item would make grow.
        row("height", Logo, u"Höhe ändern"_s, Wert(u"sbHoehe"_s, 12.5),
            [](TElement &e) { e.Hoehe = 12.5; });
        // From the band's left edge: its start moves right, so it ends there.
        row("line runs left", Strich, u"Breite ändern"_s, Wert(u"sbBreite"_s, -30),
            [](TElement &e) {
                // Worked numbers: a start at X 30 plus a width of -30 puts the end at 0, the
                // band's left edge.
                e.Breite = -30;
                e.X = 30;
            });
        // Only the height turns negative here, and Y is expected to stay as it was.
        row("line runs up", Strich, u"Höhe ändern"_s, Wert(u"sbHoehe"_s, -8.5),
            [](TElement &e) { e.Hoehe = -8.5; });
        row("line width", Strich, u"Linienstärke ändern"_s, Wert(u"sbLinie"_s, 0.75),
            [](TElement &e) { e.Linienstaerke = 0.75; });
        row("function", Mittel, u"Funktion ändern"_s, Eintrag(u"cbFunktion"_s, u"Anzahl"_s),
            [](TElement &e) { e.Funktion = TAggregatFunktion::Anzahl; });
        row("aggregate field from list", Mittel, u"Feld ändern"_s,
            Eintrag(u"cbAggregatFeld"_s, u"Fach"_s), [](TElement &e) { e.Feld = u"Fach"_s; });
        // Typing into the list's text is expected to set the field in the same way as picking an
        // entry.
        row("aggregate field typed", Mittel, u"Feld ändern"_s,
            Tippen(u"cbAggregatFeld"_s, u"Punkte"_s), [](TElement &e) { e.Feld = u"Punkte"_s; });
        row(
            "decimals", Mittel, u"Nachkommastellen ändern"_s,
            [](TDesignerEigenschaften &p) { Find<QSpinBox>(p, u"sbNachkomma"_s)->setValue(3); },
            [](TElement &e) { e.Nachkommastellen = 3; });
        row("image file typed", Logo, u"Bilddatei ändern"_s, Tippen(u"edDatei"_s, u"wappen.png"_s),
            [](TElement &e) { e.Datei = u"wappen.png"_s; });
        row(
            "display output", Bestanden, u"Anzeige ändern"_s,
            [](TDesignerEigenschaften &p) {
                auto *tw = Find<QTableWidget>(p, u"twAnzeige"_s);
                // Rows come sorted by value: False, True.
                tw->item(1, 1)->setText(u"bestanden"_s);
            },
            [](TElement &e) { e.Anzeige[u"True"_s] = u"bestanden"_s; });
        row(
            "display value", Bestanden, u"Anzeige ändern"_s,
            [](TDesignerEigenschaften &p) {
                // Renames the key of row 0, False, to 0 while the display text stays, so {False:
                // nein, True: ja} becomes {0: nein, True: ja}.
                Find<QTableWidget>(p, u"twAnzeige"_s)->item(0, 0)->setText(u"0"_s);
            },
            [](TElement &e) {
                e.Anzeige = {{u"0"_s, u"nein"_s}, {u"True"_s, u"ja"_s}};
            });
        row(
            "display row removed", Bestanden, u"Anzeige ändern"_s,
            [](TDesignerEigenschaften &p) {
                // Selecting row 0, which is False in the sorted order, tells btAnzeigeWeg which
                // entry to remove.
                Find<QTableWidget>(p, u"twAnzeige"_s)->selectRow(0);
                Klick(u"btAnzeigeWeg"_s)(p);
            },
            [](TElement &e) { e.Anzeige.remove(u"False"_s); });
    }

    // Each row builds its own TAufbau, so changes made by earlier rows never carry over.
    void elementBearbeiten() {
        QFETCH(int, element);
        QFETCH(QString, schritt);
        QFETCH(TAktion, aktion);
        QFETCH(TElementAenderung, erwartet);
        TAufbau a(FOrdner.path());
        a.Waehlen({element});

        // The action runs against the panel while the chosen item is already shown there.
        aktion(a.Panel);

        // EinSchritt gets the expected change, applied to the chosen item of the detail band,
        // together with the undo text that the row names.
        a.EinSchritt([&](TVorlage &v) { erwartet(BandAn(v, Detail)->Elemente[element]); }, schritt);
        // Undoing that single step must restore the whole starting template, not only the changed
        // value.
        a.Dokument.Stapel().undo();
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), a.Start);
    }

    // A row added to the display table becomes an entry once it has a value; an untouched
    // new row changes nothing.
    void anzeigeZeileHinzufuegen() {
        TAufbau a(FOrdner.path());
        a.Waehlen({Bestanden});
        auto *tw = Find<QTableWidget>(a.Panel, u"twAnzeige"_s);

        // The new row is the third, after False and True, and on its own it records no undo step.
        Klick(u"btAnzeigeNeu"_s)(a.Panel);
        QCOMPARE(tw->rowCount(), 3);
        QCOMPARE(a.Dokument.Stapel().count(), 0);
        // The key is set first and then the display text; the template is expected to hold the
        // entry once both are set.
        tw->item(2, 0)->setText(u"Teilweise"_s);
        tw->item(2, 1)->setText(u"z. T."_s);

        // The expected template is the start plus one new entry: Teilweise, shown as z. T.
        TVorlage soll = a.Start;
        BandAn(soll, Detail)->Elemente[Bestanden].Anzeige.insert(u"Teilweise"_s, u"z. T."_s);
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), soll);
    }

    // With several items selected the panel shows the first one; an edit reaches every
    // selected item it concerns, in one undo step, and leaves items it does not concern.
    void mehrereElemente_data() {
        QTest::addColumn<QList<int>>("auswahl");
        QTest::addColumn<TAktion>("aktion");
        QTest::addColumn<TElementAenderung>("erwartet");
        // Two labels followed by a line, so the first item shown is a label.
        const QList<int> texteZuerst = {Name, Klasse, Strich};
        QTest::newRow("text") << texteZuerst << Tippen(u"edText"_s, u"Neu"_s)
                              << TElementAenderung([](TElement &e) {
                                     // Only labels take the text, so the line keeps its own.
                                     if (e.Art == TElementArt::Label)
                                         e.Text = u"Neu"_s;
                                 });
        QTest::newRow("bold") << texteZuerst << Klick(u"chFett"_s)
                              << TElementAenderung([](TElement &e) {
                                     // IstText decides which items have a font, so the line is not
                                     // made bold.
                                     if (e.IstText())
                                         e.Schrift.Fett = true;
                                 });
        // Position applies to every kind, so all three items get Y 5.
        QTest::newRow("y") << texteZuerst << Wert(u"sbY"_s, 5)
                           << TElementAenderung([](TElement &e) { e.Y = 5; });
        // A line shown first allows a negative width (from the band's left edge it then
        // starts further right); the boxes stop at zero.
        QTest::newRow("width never negative on boxes")
            << QList<int>{Strich, Name, Klasse} << Wert(u"sbBreite"_s, -5)
            << TElementAenderung([](TElement &e) {
                   // Worked numbers: the line gets width -5 and X 5, so its end is at 5 + (-5) =
                   // 0, while the two boxes take width 0 instead of -5.
                   e.Breite = e.Art == TElementArt::Linie ? -5 : 0;
                   if (e.Art == TElementArt::Linie)
                       e.X = 5;
               });
    }

    void mehrereElemente() {
        QFETCH(QList<int>, auswahl);
        QFETCH(TAktion, aktion);
        QFETCH(TElementAenderung, erwartet);
        TAufbau a(FOrdner.path());
        // Each chosen index becomes a place in the detail band, and the order kept here decides
        // which item comes first.
        QList<TElementStelle> stellen;
        for (int i : auswahl)
            stellen.append({Detail, i});
        a.Dokument.setAuswahl(stellen);
        // The editors must show the values that the first selected item had at the start.
        const TElement &erstes = BandAn(a.Start, Detail)->Elemente.at(auswahl.first());
        QCOMPARE(Find<QDoubleSpinBox>(a.Panel, u"sbY"_s)->value(), erstes.Y);
        QCOMPARE(Find<QDoubleSpinBox>(a.Panel, u"sbBreite"_s)->value(), erstes.Breite);

        aktion(a.Panel);

        TVorlage soll = a.Start;
        // The expected change runs over every selected item, and the callable itself skips the
        // kinds it does not concern.
        for (int i : auswahl)
            erwartet(BandAn(soll, Detail)->Elemente[i]);
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), soll);
        // Several items changed, yet the stack holds a single step.
        QCOMPARE(a.Dokument.Stapel().count(), 1);
    }

    // Picking other items shows the first one's values and only the editors for its kind,
    // and is no change of the template.
    void auswahlZeigen_data() {
        QTest::addColumn<QList<int>>("auswahl");
        QTest::addColumn<QStringList>("sichtbar");
        // The position and size editors show for every kind.
        const QStringList lage = {u"sbX"_s, u"sbY"_s, u"sbBreite"_s, u"sbHoehe"_s};
        // sbLinie is grouped with the font editors because labels, fields and aggregates show it
        // and the image does not.
        const QStringList schrift = {u"cbSchrift"_s,  u"sbGroesse"_s,       u"chFett"_s,
                                     u"chKursiv"_s,   u"chUnterstrichen"_s, u"cbAusrichtung"_s,
                                     u"chRahmen"_s,   u"chUmbruch"_s,       u"chWachsen"_s,
                                     u"chAnpassen"_s, u"sbLinie"_s};
        QTest::newRow("label") << QList<int>{Klasse} << QStringList{u"edText"_s} + schrift + lage;
        // Klasse together with the line shows exactly the label's editors, since only the first
        // selected item counts.
        QTest::newRow("first of two counts")
            << QList<int>{Klasse, Strich} << QStringList{u"edText"_s} + schrift + lage;
        QTest::newRow("field") << QList<int>{Bestanden}
                               << QStringList{u"edText"_s, u"twAnzeige"_s} + schrift + lage;
        QTest::newRow("aggregate")
            << QList<int>{Mittel}
            << QStringList{u"cbFunktion"_s, u"cbAggregatFeld"_s, u"sbNachkomma"_s} + schrift + lage;
        QTest::newRow("line") << QList<int>{Strich} << QStringList{u"sbLinie"_s} + lage;
        QTest::newRow("image") << QList<int>{Logo} << QStringList{u"edDatei"_s} + lage;
    }

    void auswahlZeigen() {
        QFETCH(QList<int>, auswahl);
        QFETCH(QStringList, sichtbar);
        TAufbau a(FOrdner.path());
        // Something else first, so stale values would show.
        a.Waehlen({Name});
        QList<TElementStelle> stellen;
        for (int i : auswahl)
            stellen.append({Detail, i});
        a.Dokument.setAuswahl(stellen);

        // Collects the names from ElementEditoren that are visible; both lists are sorted, so only
        // which names appear is compared, not their order.
        QStringList ist;
        for (const QString &name : ElementEditoren)
            if (a.Sichtbar(name))
                ist.append(name);
        ist.sort();
        sichtbar.sort();
        QCOMPARE(ist, sichtbar);
        // Item settings show and band settings hide, while the report settings stay visible
        // alongside them.
        QVERIFY(a.Sichtbar(u"gbElement"_s));
        QVERIFY(!a.Sichtbar(u"gbBand"_s));
        QVERIFY(a.Sichtbar(u"gbBericht"_s));

        // Every editor, shown or hidden, must hold the first item's value, so none keeps a value
        // left over from Name.
        const TElement &e = BandAn(a.Start, Detail)->Elemente.at(auswahl.first());
        const TDesignerEigenschaften &p = a.Panel;
        QCOMPARE(Find<QLineEdit>(p, u"edText"_s)->text(), e.Text);
        QCOMPARE(Find<QFontComboBox>(p, u"cbSchrift"_s)->currentFont().family(), e.Schrift.Familie);
        QCOMPARE(Find<QDoubleSpinBox>(p, u"sbGroesse"_s)->value(), e.Schrift.Groesse);
        QCOMPARE(Find<QCheckBox>(p, u"chFett"_s)->isChecked(), e.Schrift.Fett);
        QCOMPARE(Find<QCheckBox>(p, u"chKursiv"_s)->isChecked(), e.Schrift.Kursiv);
        QCOMPARE(Find<QCheckBox>(p, u"chUnterstrichen"_s)->isChecked(), e.Schrift.Unterstrichen);
        // The list's item data carries the enum value, which is compared as an int.
        QCOMPARE(Find<QComboBox>(p, u"cbAusrichtung"_s)->currentData().toInt(), int(e.Ausrichtung));
        QCOMPARE(Find<QCheckBox>(p, u"chRahmen"_s)->isChecked(), e.Rahmen);
        QCOMPARE(Find<QCheckBox>(p, u"chUmbruch"_s)->isChecked(), e.Umbruch);
        QCOMPARE(Find<QCheckBox>(p, u"chWachsen"_s)->isChecked(), e.Wachsen);
        QCOMPARE(Find<QCheckBox>(p, u"chAnpassen"_s)->isChecked(), e.AnTextAnpassen);
        QCOMPARE(Find<QDoubleSpinBox>(p, u"sbX"_s)->value(), e.X);
        QCOMPARE(Find<QDoubleSpinBox>(p, u"sbY"_s)->value(), e.Y);
        QCOMPARE(Find<QDoubleSpinBox>(p, u"sbBreite"_s)->value(), e.Breite);
        QCOMPARE(Find<QDoubleSpinBox>(p, u"sbHoehe"_s)->value(), e.Hoehe);
        QCOMPARE(Find<QDoubleSpinBox>(p, u"sbLinie"_s)->value(), e.Linienstaerke);
        QCOMPARE(Find<QComboBox>(p, u"cbFunktion"_s)->currentData().toInt(), int(e.Funktion));
        QCOMPARE(Find<QComboBox>(p, u"cbAggregatFeld"_s)->currentText(), e.Feld);
        QCOMPARE(Find<QSpinBox>(p, u"sbNachkomma"_s)->value(), e.Nachkommastellen);
        QCOMPARE(Find<QLineEdit>(p, u"edDatei"_s)->text(), e.Datei);
        auto *tw = Find<QTableWidget>(p, u"twAnzeige"_s);
        // Building a map from the table's key and value columns makes the comparison independent
        // of row order.
        QMap<QString, QString> anzeige;
        for (int zeile = 0; zeile < tw->rowCount(); ++zeile)
            anzeige.insert(tw->item(zeile, 0)->text(), tw->item(zeile, 1)->text());
        QCOMPARE(anzeige, e.Anzeige);

        // Selecting alone records no step and leaves the template as it started.
        QCOMPARE(a.Dokument.Stapel().count(), 0);
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), a.Start);
    }

    // Images in the template's folder keep a relative name; a cancelled dialog changes
    // nothing.
    void bildDatei_data() {
        QTest::addColumn<QString>("gewaehlt"); // below the template's folder unless absolute
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("in the template's folder")
            << u"bilder/wappen.png"_s << u"bilder/wappen.png"_s;
        QTest::newRow("elsewhere") << u"/opt/schule/wappen.png"_s << u"/opt/schule/wappen.png"_s;
        // An empty name from the dialog means Cancel, so Logo keeps logo.png, the file it starts
        // with.
        QTest::newRow("cancelled") << QString() << u"logo.png"_s;
    }

    void bildDatei() {
        QFETCH(QString, gewaehlt);
        QFETCH(QString, erwartet);
        TAufbau a(FOrdner.path());
        a.Waehlen({Logo});
        // Relative choices are queued as absolute paths inside the folder, so the panel has to
        // shorten them, while absolute and empty names are queued as they are. Worked example:
        // bilder/wappen.png is queued as the folder's path joined with it and must come back as
        // bilder/wappen.png.
        TDialogSeam::QueueFileName(gewaehlt.isEmpty() || gewaehlt.startsWith(u'/')
                                       ? gewaehlt
                                       : FOrdner.filePath(gewaehlt));

        Klick(u"btDatei"_s)(a.Panel);

        // The dialog opens on the current file, resolved against the template's folder.
        QCOMPARE(TDialogSeam::LastInitialFileName(), FOrdner.filePath(u"logo.png"_s));
        TVorlage soll = a.Start;
        BandAn(soll, Detail)->Elemente[Logo].Datei = erwartet;
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), soll);
        // The line edit shows the chosen file as well.
        QCOMPARE(Find<QLineEdit>(a.Panel, u"edDatei"_s)->text(), erwartet);
        // Cancelling records nothing, and a choice records one step named Bilddatei ändern.
        QCOMPARE(a.Dokument.Stapel().count(), gewaehlt.isEmpty() ? 0 : 1);
        if (!gewaehlt.isEmpty())
            QCOMPARE(a.Dokument.Stapel().undoText(), u"Bilddatei ändern"_s);
    }

    // Decimals matter for a mean only: the editor follows the function chosen.
    void nachkommaNurBeimMittel() {
        TAufbau a(FOrdner.path());
        a.Waehlen({Mittel});
        // Mittel starts with a function that uses decimals, so the editor starts enabled.
        auto *sb = Find<QSpinBox>(a.Panel, u"sbNachkomma"_s);
        QVERIFY(sb->isEnabled());
        Eintrag(u"cbFunktion"_s, u"Anzahl"_s)(a.Panel);
        QVERIFY(!sb->isEnabled());
        // Undo restores the function, and the enabled state follows the template, not only the
        // list.
        a.Dokument.Stapel().undo();
        QVERIFY(sb->isEnabled());
    }

    // A text fitted to itself takes its size from the text: width and height are not
    // entered while it is on.
    void groesseFolgtDemAngepasstenText() {
        TAufbau a(FOrdner.path());
        a.Waehlen({Name});
        auto *breite = Find<QDoubleSpinBox>(a.Panel, u"sbBreite"_s);
        auto *hoehe = Find<QDoubleSpinBox>(a.Panel, u"sbHoehe"_s);
        QVERIFY(breite->isEnabled() && hoehe->isEnabled());
        // Turning fitting on disables both size editors, and undo enables them again.
        Klick(u"chAnpassen"_s)(a.Panel);
        QVERIFY(!breite->isEnabled() && !hoehe->isEnabled());
        a.Dokument.Stapel().undo();
        QVERIFY(breite->isEnabled() && hoehe->isEnabled());
    }

    // --- undo steps ---

    // Typing a value key by key is one undo step, and undo brings back the exact template
    // and the old value in the editor.
    void tippenEinSchritt_data() {
        QTest::addColumn<int>("element"); // -1: nothing selected, the detail band shows
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<TVorlageAenderung>("erwartet");
        // Typed key by key with a comma as the decimal separator, 125,5 becomes X 125.5.
        QTest::newRow("x") << int(Name) << u"sbX"_s << u"125,5"_s
                           << TVorlageAenderung(
                                  [](TVorlage &v) { BandAn(v, Detail)->Elemente[Name].X = 125.5; });
        QTest::newRow("font size")
            << int(Klasse) << u"sbGroesse"_s << u"18"_s << TVorlageAenderung([](TVorlage &v) {
                   BandAn(v, Detail)->Elemente[Klasse].Schrift.Groesse = 18;
               });
        QTest::newRow("text") << int(Name) << u"edText"_s << u"Lehrkraft"_s
                              << TVorlageAenderung([](TVorlage &v) {
                                     BandAn(v, Detail)->Elemente[Name].Text = u"Lehrkraft"_s;
                                 });
        // These are band editors: with nothing selected, the detail band's settings show.
        QTest::newRow("band height")
            << -1 << u"sbBandHoehe"_s << u"25,5"_s
            << TVorlageAenderung([](TVorlage &v) { BandAn(v, Detail)->Hoehe = 25.5; });
        QTest::newRow("condition value")
            << -1 << u"edBedWert"_s << u"Mathematik"_s << TVorlageAenderung([](TVorlage &v) {
                   BandAn(v, Detail)->Bedingung.Wert = u"Mathematik"_s;
               });
        // The margin belongs to the report settings, which show beside the band settings.
        QTest::newRow("margin") << -1 << u"sbRandLinks"_s << u"15"_s
                                << TVorlageAenderung(
                                       [](TVorlage &v) { v.Seite.Raender.setLeft(15); });
    }

    void tippenEinSchritt() {
        QFETCH(int, element);
        QFETCH(QString, editor);
        QFETCH(QString, eingabe);
        QFETCH(TVorlageAenderung, erwartet);
        TAufbau a(FOrdner.path());
        // A negative index selects nothing and makes the detail band current instead.
        if (element >= 0)
            a.Waehlen({element});
        else
            a.Dokument.setAktuellesBand(Detail);
        // This is null for line edits such as edText and edBedWert, so only spin boxes get their
        // shown text checked after undo.
        auto *sb = a.Panel.findChild<QAbstractSpinBox *>(editor);
        const QString vorher = sb ? sb->text() : QString();

        Tippen(editor, eingabe)(a.Panel);

        TVorlage soll = a.Start;
        erwartet(soll);
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), soll);
        // The whole typed run is one step, however many keys it took.
        QCOMPARE(a.Dokument.Stapel().count(), 1);
        a.Dokument.Stapel().undo();
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), a.Start);
        // After undo the editor shows its old text again.
        if (sb)
            QCOMPARE(sb->text(), vorher);
    }

    // A finished input or another selection ends the run: the next typing is its own step,
    // so undo does not take back more than the person expects.
    void neueEingabeNeuerSchritt_data() {
        QTest::addColumn<bool>("andereAuswahl");
        QTest::newRow("after Enter") << false;
        QTest::newRow("after picking another item") << true;
    }

    void neueEingabeNeuerSchritt() {
        QFETCH(bool, andereAuswahl);
        TAufbau a(FOrdner.path());
        a.Waehlen({Name});
        auto *sbX = Find<QDoubleSpinBox>(a.Panel, u"sbX"_s);
        Tippen(u"sbX"_s, u"30"_s)(a.Panel);
        // Either another selection or Enter ends the typing run that began with 30.
        if (andereAuswahl)
            a.Waehlen({Klasse});
        else
            QTest::keyClick(sbX, Qt::Key_Return);
        // With another selection this 40 goes to Klasse; after Enter it goes to Name again.
        Tippen(u"sbX"_s, u"40"_s)(a.Panel);

        // The two typing runs give two separate steps.
        QCOMPARE(a.Dokument.Stapel().count(), 2);
        // Undo takes back only the 40, so Name keeps X 30 in both rows, and Klasse, if it got the
        // 40, is back at its start.
        a.Dokument.Stapel().undo();
        TVorlage soll = a.Start;
        BandAn(soll, Detail)->Elemente[Name].X = 30;
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), soll);
    }
};

// QTEST_MAIN creates main for the test class, and the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TstEigenschaften)
#include "tst_eigenschaften.moc"
