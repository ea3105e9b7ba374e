/*
 * Prints the shipped report templates to PDF against a small sample grade book and checks the
 * results with the poppler tools pdftotext, pdfinfo and pdffonts. init builds a fresh TBuch for
 * each test function. Drucken loads a template, fills TDruckdaten from the book's source and
 * writes the PDF into the temporary folder. formular searches the extracted text for expected
 * words, one pupil's line, leftover placeholders, the page count and footers, and checks that the
 * embedded fonts are DejaVuSans. gruppenNachIdentitaet adds a same-named course and pupil and
 * counts group texts in the page model, to show that grouping keeps them apart.
 */
#include "uDruckQuelle.h"
#include "uDruckdaten.h"
#include "uPdfAusgabe.h"
#include "uPdfSeiten.h"
#include "uTestNotenbuch.h"
#include "uTestUmgebung.h"
#include "uVorlageLeser.h"
#include "uZensuren.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A small grade book for the shipped templates: umlauts in every kind of name, one
// warning, and one course long enough to need a second page.
struct TBuch : TTestNotenbuch {
    // Every pupil is in year Q1, and the id spreads the birth dates (2008-01-01 plus id days).
    TSchueler *Neu(qint32 aId, const QString &aName, const QString &aVorname) {
        return TTestNotenbuch::Neu(aId, aName, aVorname, QDate(2008, 1, 1).addDays(aId), u"Q1"_s);
    }

    static std::unique_ptr<TBuch> Beispiel() {
        auto b = std::make_unique<TBuch>();
        b->KopfSetzen(u"Notenbuch Q1"_s);

        // Anna is warned in M, with a first written grade of 3 and 17 missed hours. Jörg also
        // takes D, so D-LK1 holds only him.
        TSchueler *anna = b->Neu(1, u"Müller"_s, u"Anna"_s);
        TSchueler *joerg = b->Neu(2, u"Özdemir"_s, u"Jörg"_s);
        TSchueler *lena = b->Neu(3, u"Schäfer"_s, u"Lena"_s);
        TFach *m = Wahl(anna, u"M"_s, u"GK"_s, u"5"_s);
        m->setMahnung(true);
        m->Schr()[0].Note = 3;
        m->FehlStd().FValue = 17;
        // Jörg's written grade 13 and final grade "2+" are what the Kursliste row expects on his
        // line.
        Wahl(joerg, u"M"_s, u"GK"_s, u"2+"_s)->Schr()[0].Note = 13;
        Wahl(lena, u"M"_s, u"GK"_s, u"1"_s);
        Wahl(joerg, u"D"_s, u"LK"_s, u"3"_s);
        QList<qint32> biologie;
        // Ids 100 to 159 give 60 pupils in BI-GK1, enough to spill onto a second page.
        for (qint32 id = 100; id < 160; ++id) {
            Wahl(b->Neu(id, u"Groß%1"_s.arg(id), u"Björn"_s), u"BI"_s, u"GK"_s, u"3-"_s);
            biologie << id;
        }
        b->Kurs(u"M"_s, u"Q1"_s, u"M-GK1"_s, u"GK"_s, {1, 2, 3});
        b->Kurs(u"D"_s, u"Q1"_s, u"D-LK1"_s, u"LK"_s, {2});
        b->Kurs(u"BI"_s, u"Q1"_s, u"BI-GK1"_s, u"GK"_s, biologie);
        return b;
    }
};

QString Vorlagendatei(const QString &aName) {
    // Uses the source tree's templates through the compile-time source-directory macro.
    return QStringLiteral(VELTARIS_SOURCE_DIR "/resources/Formulare/") + aName + u".rtn"_s;
}

// Standard output of a poppler tool; empty when it failed.
QString Ausfuehren(const QString &aProgramm, const QStringList &aArgumente) {
    QProcess prozess;
    prozess.start(aProgramm, aArgumente);
    // Waits up to 30 s. A timeout or a nonzero exit gives an empty string, which callers check.
    if (!prozess.waitForFinished(30000) || prozess.exitCode() != 0)
        return {};
    return QString::fromUtf8(prozess.readAllStandardOutput());
}

QString Werkzeug(const char *aName) {
    // Empty when the tool is not on the search path.
    return QStandardPaths::findExecutable(QString::fromLatin1(aName));
}

} // namespace

class TstFormulare : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void formular_data();
    void formular();
    void gruppenNachIdentitaet_data();
    void gruppenNachIdentitaet();

private:
    // Writes the template's PDF into FOrdner and returns its path.
    QString Drucken(const QString &aVorlage);

    // Replaced in init, so changes made in gruppenNachIdentitaet never reach the next row.
    std::unique_ptr<TBuch> FBuch;
    QTemporaryDir FOrdner;
};

void TstFormulare::initTestCase() {
    TestumgebungEinrichten();
    QVERIFY(FOrdner.isValid());
    // A missing tool skips the whole test case rather than failing it.
    if (Werkzeug("pdftotext").isEmpty() || Werkzeug("pdffonts").isEmpty() ||
        Werkzeug("pdfinfo").isEmpty())
        QSKIP("poppler-utils (pdftotext, pdffonts, pdfinfo) are not installed");
}

void TstFormulare::init() {
    FBuch = TBuch::Beispiel();
}

void TstFormulare::cleanup() {
    // Sets points back on after rows whose punkte column is false.
    NotenlisteAufbauen(true, false);
}

QString TstFormulare::Drucken(const QString &aVorlage) {
    const TVorlage vorlage = TVorlageLeser::Laden(Vorlagendatei(aVorlage));
    TDruckdaten daten;
    daten.ZeilenErzeugen(vorlage.Pipeline, FBuch->Quelle());
    const TReportPipeline *pipeline = daten.Pipeline(vorlage.Pipeline);
    // Empty when the template's pipeline name yields no pipeline. formular reports that as a
    // failure.
    if (!pipeline)
        return {};
    const QString datei = FOrdner.filePath(aVorlage + u".pdf"_s);
    TPdfAusgabe::Schreiben(vorlage, *pipeline, datei);
    return datei;
}

void TstFormulare::formular_data() {
    QTest::addColumn<QString>("vorlage");
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<QString>("schueler");  // the line of this pupil ...
    QTest::addColumn<QStringList>("zeile"); // ... holds these words
    // 0 means the page count is not compared, though the footers still are.
    QTest::addColumn<int>("seiten");
    QTest::addColumn<QStringList>("texte");
    QTest::addColumn<QStringList>("fehlend");

    // One course a page; the 60 pupils of BI-GK1 need two, and the footer counts all four.
    QTest::newRow("Kursliste")
        << u"Kursliste"_s << true << u"Özdemir, Jörg"_s << QStringList{u"13"_s, u"2+"_s, u"12"_s}
        << 4 << QStringList{u"Kursliste"_s,     u"Schuljahr 2022/23"_s, u"OStR Jürgen Weiß (WEI)"_s,
                            u"Kurs M-GK1"_s,    u"Müller, Anna"_s,      u"Özdemir, Jörg"_s,
                            u"Schäfer, Lena"_s, u"Groß159, Björn"_s,    u"Notenmittel des Kurses"_s,
                            u"Seite 1 von 4"_s, u"Seite 4 von 4"_s}
        << QStringList{u"{"_s, u"True"_s, u"False"_s};
    // The warning reads "ja" in its column.
    QTest::newRow("Kursliste Mahnung")
        << u"Kursliste"_s << true << u"Müller, Anna"_s << QStringList{u"ja"_s} << 4
        << QStringList{u"Mahnung"_s} << QStringList{u"True"_s, u"False"_s};
    // Partial grades follow the scale; final grade and points do not.
    QTest::newRow("Kursliste Noten")
        << u"Kursliste"_s << false << u"Özdemir, Jörg"_s << QStringList{u"1-"_s, u"2+"_s, u"12"_s}
        << 4 << QStringList{u"Kursliste"_s} << QStringList{u"{"_s};
    // Only the warned choice; the other pupils of the course stay out.
    QTest::newRow("Mahnungen") << u"Mahnungen"_s << true << u"Müller, Anna"_s
                               << QStringList{u"M-GK1"_s, u"5"_s, u"17"_s} << 1
                               << QStringList{u"Mahnungen"_s, u"M-GK1"_s, u"Müller, Anna"_s,
                                              u"Seite 1 von 1"_s}
                               << QStringList{u"Özdemir"_s, u"Schäfer"_s, u"Groß"_s, u"{"_s};
    // The pupil list's length is not fixed here, so its page count is left unchecked.
    QTest::newRow("Schuelerliste")
        << u"Schuelerliste"_s << true << u"Groß100, Björn"_s << QStringList{u"Jahrgang"_s, u"Q1"_s}
        << 0 << QStringList{u"Schülerliste"_s,   u"Müller, Anna"_s, u"Özdemir, Jörg"_s,
                            u"Groß100, Björn"_s, u"Jahrgang Q1"_s,  u"Fehlstd."_s}
        << QStringList{u"{"_s};
    QTest::newRow("Notenspiegel") << u"Notenspiegel"_s << true << u"M-GK1"_s
                                  << QStringList{u"Kurs"_s} << 0
                                  << QStringList{u"Notenspiegel"_s, u"Häufigkeit"_s,
                                                 u"Kurs M-GK1"_s,   u"Kurs D-LK1"_s,
                                                 u"Kurs BI-GK1"_s,  u"ohne Note"_s}
                                  << QStringList{u"{"_s};
}

void TstFormulare::formular() {
    QFETCH(QString, vorlage);
    QFETCH(bool, punkte);
    QFETCH(QString, schueler);
    QFETCH(QStringList, zeile);
    QFETCH(int, seiten);
    QFETCH(QStringList, texte);
    QFETCH(QStringList, fehlend);

    // The grade setting must be in place before printing, because the "Kursliste Noten" row
    // expects "1-" where points rows expect "13".
    NotenlisteAufbauen(punkte, false);
    const QString datei = Drucken(vorlage);
    QVERIFY2(!datei.isEmpty(), "the template names a pipeline that does not exist");

    // No ligatures: "Häufigkeit" must be found as typed, not with a "ﬁ" glyph.
    const QString text = Ausfuehren(Werkzeug("pdftotext"), {u"-layout"_s, datei, u"-"_s});
    QVERIFY(!text.isEmpty());
    for (const QString &t : texte)
        QVERIFY2(text.contains(t), qPrintable(u"missing: "_s + t));
    // The whole line of the pupil's first appearance in course M-GK1 (if the report has it).
    const qsizetype fund = text.indexOf(schueler, qMax(0, text.indexOf(u"M-GK1"_s)));
    QVERIFY2(fund >= 0, qPrintable(u"missing: "_s + schueler));
    // lastIndexOf gives −1 on the first line, so adding 1 starts at 0.
    const qsizetype start = text.lastIndexOf(u'\n', fund) + 1;
    const QStringList woerter =
        text.mid(start, text.indexOf(u'\n', fund) - start).split(u' ', Qt::SkipEmptyParts);
    for (const QString &w : zeile)
        QVERIFY2(woerter.contains(w), qPrintable(u"%1 not in: %2"_s.arg(w, woerter.join(u' '))));
    for (const QString &t : fehlend)
        QVERIFY2(!text.contains(t), qPrintable(u"unexpected: "_s + t));

    const QString info = Ausfuehren(Werkzeug("pdfinfo"), {datei});
    // Reads the count from pdfinfo's "Pages:" line, anchored per line by the multiline option.
    const QRegularExpressionMatch treffer =
        QRegularExpression(u"^Pages:\\s+(\\d+)$"_s, QRegularExpression::MultilineOption)
            .match(info);
    QVERIFY(treffer.hasMatch());
    const int gedruckt = treffer.captured(1).toInt();
    if (seiten > 0)
        QCOMPARE(gedruckt, seiten);
    // Every page carries the footer with the right total.
    for (int s = 1; s <= gedruckt; ++s)
        QVERIFY2(text.contains(u"Seite %1 von %2"_s.arg(s).arg(gedruckt)),
                 qPrintable(u"footer of page %1"_s.arg(s)));

    // pdffonts: the header names the columns, a dashed line follows, then one font a line.
    const QStringList fonts = Ausfuehren(Werkzeug("pdffonts"), {datei}).split(u'\n');
    QVERIFY(fonts.size() > 2);
    // The position of the "emb" column header. Font rows are aligned under it.
    const qsizetype emb = fonts.at(0).indexOf(u" emb "_s);
    QVERIFY(emb > 0);
    int schriften = 0;
    for (const QString &font : fonts.mid(2)) {
        if (font.trimmed().isEmpty())
            continue;
        ++schriften;
        // The leading space of " emb " is skipped, so the three characters under the header must
        // read "yes".
        QVERIFY2(font.mid(emb + 1, 3) == u"yes", qPrintable(u"not embedded: "_s + font));
        QVERIFY2(font.contains(u"DejaVuSans"_s), qPrintable(u"other font: "_s + font));
    }
    // At least one font row must exist, or the loop would have checked nothing.
    QVERIFY(schriften > 0);
}

void TstFormulare::gruppenNachIdentitaet_data() {
    QTest::addColumn<QString>("vorlage");
    QTest::addColumn<QString>("gruppenfeld");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anzahl");
    // A second M-GK1 (in Q2) and a second Anna Müller; templates written before the numbers
    // existed group on the name and must keep them apart all the same.
    QTest::newRow("Kursliste") << u"Kursliste"_s << u"KursId"_s << u"Anzahl Schüler:"_s << 4;
    QTest::newRow("Kursliste alt") << u"Kursliste"_s << u"Kurs"_s << u"Anzahl Schüler:"_s << 4;
    QTest::newRow("Schuelerliste")
        << u"Schuelerliste"_s << u"SchuelerId"_s << u"Müller, Anna"_s << 2;
    // The two Anna Müllers must stay two groups even when grouped on the name.
    QTest::newRow("Schuelerliste alt") << u"Schuelerliste"_s << u"Name"_s << u"Müller, Anna"_s << 2;
    QTest::newRow("Notenspiegel") << u"Notenspiegel"_s << u"Kurs"_s << u"Häufigkeit"_s << 4;
}

void TstFormulare::gruppenNachIdentitaet() {
    QFETCH(QString, vorlage);
    QFETCH(QString, gruppenfeld);
    QFETCH(QString, text);
    QFETCH(int, anzahl);
    // Called on the base class because TBuch's own Neu fixes the year to Q1, and this pupil
    // belongs to Q2.
    TSchueler *zweite =
        FBuch->TTestNotenbuch::Neu(7, u"Müller"_s, u"Anna"_s, QDate(2007, 7, 7), u"Q2"_s);
    TBuch::Wahl(zweite, u"M"_s, u"GK"_s, u"3"_s);
    FBuch->Kurs(u"M"_s, u"Q2"_s, u"M-GK1"_s, u"GK"_s, {7});

    TVorlage v = TVorlageLeser::Laden(Vorlagendatei(vorlage));
    // Overrides the first group's field with the row's field, to compare grouping on the id and on
    // the name.
    v.Gruppen[0].Feld = gruppenfeld;
    TDruckdaten daten;
    daten.ZeilenErzeugen(v.Pipeline, FBuch->Quelle());
    // Builds the page model directly, without writing a file, so the texts can be counted page by
    // page.
    const TSeitenModell seiten = PdfSeiten(v, *daten.Pipeline(v.Pipeline));
    int gefunden = 0;
    for (int s = 0; s < seiten.Seiten.size(); ++s)
        gefunden += int(seiten.Texte(s).count(text));
    QCOMPARE(gefunden, anzahl);
}

QTEST_MAIN(TstFormulare)
#include "tst_formulare.moc"
