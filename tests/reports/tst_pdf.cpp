/*
 * Tests the report output to PDF and to images. A three-record course pipeline and a landscape
 * template that puts each course on its own page are written to a temporary folder once, in
 * initTestCase; the resulting file and page model are then shared by the tests that follow. A
 * small PDF reader in this file collects the content streams, inflates the zlib-coded ones and
 * maps glyph codes back to characters through the font's to-Unicode table, so the painted text can
 * be compared without an external tool. The remaining tests paint page models straight into images
 * or an in-memory PDF to check millimetre scaling, elision and alignment. They also check that
 * failed writes, unknown fields and unreadable images raise errors or hints and leave existing
 * files as they were.
 */
#include "uErrors.h"
#include "uMaler.h"
#include "uPdfAusgabe.h"
#include "uPdfSeiten.h"
#include "uSchreibfehler.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Fixed data: records 0 and 1 are in course M and record 2 in course D, so grouping by Kurs gives
// two groups and, with NeueSeite, two pages.
class TKursPipeline : public TReportPipeline {
public:
    QString Name() const override { return QStringLiteral("Kurssicht"); }
    QList<TPipelineFeld> Felder() const override {
        // Only Kurs and Name are declared, so a template field such as {Note} has nothing to bind
        // to.
        return {{QStringLiteral("Kurs"), 0, TFeldTyp::Text},
                {QStringLiteral("Name"), 0, TFeldTyp::Text}};
    }
    int RecordCount() const override { return 3; }
    QVariant Wert(int aRecord, const QString &aFeld) const override {
        if (aFeld == QStringLiteral("Kurs"))
            return aRecord < 2 ? QStringLiteral("M") : QStringLiteral("D");
        if (aFeld == QStringLiteral("Name"))
            return QStringList{QStringLiteral("Jäger"), QStringLiteral("Özdemir"),
                               QStringLiteral("Weiß")}
                .at(aRecord);
        // Any other field throws; unknownFieldKeepsTheOldFile relies on this to stop the write.
        throw EVeltarisError(QStringLiteral("Feld %1 unbekannt").arg(aFeld));
    }
};

// Builds a framed field 120 wide and 8 high at aX, with Y left at its default; aText may hold
// {field} placeholders or page variables such as {#page}.
TElement Feld(const QString &aText, double aX = 0) {
    TElement e;
    e.Art = TElementArt::Feld;
    e.Text = aText;
    e.X = aX;
    e.Breite = 120;
    e.Hoehe = 8;
    e.Rahmen = true;
    return e;
}

// A course list, each course on a page of its own, with a logo beside the course name.
TVorlage Kursliste(const QString &aOrdner) {
    // Band 1 carries the per-record name and band 2 the page counter, the texts pageModelOfThePdf
    // expects on each page.
    TVorlage v = TVorlage::Neu();
    // Landscape is why the model's paper is 297 by 210 and the PDF's MediaBox is 842 by 595.
    v.Seite.Quer = true;
    // The relative logo.png is resolved against this folder; missingImagesAreNamed compares hints
    // with Bildpfad of the file name.
    v.Ordner = aOrdner;
    v.Baender[1].Elemente = {Feld(QStringLiteral("{Name}"))};
    v.Baender[2].Elemente = {Feld(QStringLiteral("Seite {#page} von {#pages}"))};
    TBandGruppe kurs;
    kurs.Feld = QStringLiteral("Kurs");
    // Every change of Kurs starts a new page, so M and D give the two pages Schreiben reports.
    kurs.NeueSeite = true;
    TBand kopf;
    kopf.Art = TBandArt::Gruppenkopf;
    TElement logo;
    logo.Art = TElementArt::Bild;
    logo.Datei = QStringLiteral("logo.png");
    // At X 130 the logo sits right of the 120-wide field that starts at 0; the line at Y 11 runs
    // below both the 8-high field and the 10-high logo.
    logo.X = 130;
    logo.Breite = logo.Hoehe = 10;
    TElement linie;
    linie.Art = TElementArt::Linie;
    linie.Y = 11;
    linie.Breite = 200;
    // The logo must stay at index 1, because missingImagesAreNamed replaces and copies
    // Elemente[1].
    kopf.Elemente = {Feld(QStringLiteral("Kurs {Kurs}")), logo, linie};
    kurs.Kopf = kopf;
    v.Gruppen.append(kurs);
    return v;
}

// Yields an empty array when the file cannot be opened, so a missing file fails the comparisons
// instead of throwing.
QByteArray Lesen(const QString &aDatei) {
    QFile datei(aDatei);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// Just enough PDF reading for one font: the streams (inflated where Flate-coded), the
// glyph-to-Unicode table of the font, and the glyphs each page's content shows.
class TPdfText {
public:
    // Latin-1 maps each byte to one QChar at the same index, so match positions in the string can
    // serve as offsets into aPdf.
    explicit TPdfText(const QByteArray &aPdf) {
        // Accepts both CRLF and LF after the keyword.
        static const QRegularExpression stream(QStringLiteral("stream\\r?\\n"));
        const QString latin = QString::fromLatin1(aPdf);
        qsizetype von = 0;
        QRegularExpressionMatch m;
        while ((von = latin.indexOf(stream, von, &m)) >= 0) {
            const qsizetype anfang = m.capturedEnd();
            const qsizetype ende = aPdf.indexOf("endstream", anfang);
            // An unterminated stream ends the scan; the streams found so far are kept.
            if (ende < 0)
                break;
            const QByteArray roh = aPdf.mid(anfang, ende - anfang);
            const QByteArray inhalt = Entpacken(roh);
            // Streams that are not zlib-coded, or that fail to inflate, are kept as raw bytes.
            FStreams.append(inhalt.isEmpty() ? roh : inhalt);
            // Skips the nine characters of "endstream"; otherwise the "stream" inside it, followed
            // by a line break, would match as a new stream start.
            von = ende + 9;
        }
        // Only streams with bfrange or bfchar sections count as tables; pdfContent expects exactly
        // one, i.e. one embedded font.
        for (const QByteArray &s : std::as_const(FStreams))
            if (s.contains("beginbfrange") || s.contains("beginbfchar")) {
                ++FTabellen;
                TabelleLesen(QString::fromLatin1(s));
            }
    }

    int Tabellen() const { return FTabellen; }

    // One entry per content stream (Qt writes one per page), text runs joined by "|".
    QStringList Seiten() const {
        // Group 1 is a hex string shown with Tj; group 2 matches ET, the end of a text object,
        // which is written as "|". A header in its own text object therefore reads "Kurs M|".
        static const QRegularExpression glyphen(QStringLiteral("<([0-9A-Fa-f]+)>\\s*Tj|(ET)"));
        QStringList seiten;
        for (const QByteArray &s : FStreams) {
            // Skips streams without text operators and the CMap stream itself, whose syntax would
            // otherwise be read as page text.
            if (!s.contains(" Tj") || s.contains("begincmap"))
                continue;
            QString text;
            for (const QRegularExpressionMatch &m : glyphen.globalMatch(QString::fromLatin1(s))) {
                if (!m.captured(2).isEmpty()) {
                    text += u'|';
                    continue;
                }
                const QString hex = m.captured(1);
                // Every glyph code is four hex digits, e.g. "<00240025>" gives glyphs 0x24 and
                // 0x25; leftover digits are dropped, and an unknown glyph becomes '?'.
                for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
                    text += FZeichen.value(hex.mid(i, 4).toUInt(nullptr, 16), u'?');
            }
            seiten.append(text);
        }
        return seiten;
    }

private:
    static QByteArray Entpacken(const QByteArray &aRoh) {
        // zlib header check: the first byte is 0x78 and the first two bytes, read big-endian, are
        // a multiple of 31. For example, 0x78 0x9C is 30876 = 31 × 996.
        const bool zlib = aRoh.size() > 2 && quint8(aRoh.at(0)) == 0x78 &&
                          (quint8(aRoh.at(0)) * 256 + quint8(aRoh.at(1))) % 31 == 0;
        if (!zlib)
            return {};
        // qUncompress wants the zlib data behind a big-endian size hint.
        QByteArray mitGroesse(4, 0);
        // The size hint guesses the output at eight times the input plus 1024, e.g. 5024 for a
        // 500-byte stream.
        const quint32 hinweis = quint32(aRoh.size()) * 8 + 1024;
        // Writes the hint most significant byte first: i = 0 takes bits 24 to 31.
        for (int i = 0; i < 4; ++i)
            mitGroesse[i] = char((hinweis >> (24 - 8 * i)) & 0xFF);
        return qUncompress(mitGroesse + aRoh);
    }

    // The array form maps consecutive glyphs to the listed values in turn. The three-value form
    // maps glyphs from the first code to the second onto consecutive characters starting at the
    // third, e.g. <0003> <0005> <0041> gives A, B, C.
    void TabelleLesen(const QString &aCmap) {
        static const QRegularExpression liste(
            QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*\\[([^\\]]*)\\]"));
        static const QRegularExpression bereich(
            QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
        static const QRegularExpression wert(QStringLiteral("<([0-9A-Fa-f]+)>"));
        for (const QRegularExpressionMatch &m : liste.globalMatch(aCmap)) {
            uint glyph = m.captured(1).toUInt(nullptr, 16);
            for (const QRegularExpressionMatch &w : wert.globalMatch(m.captured(3)))
                Eintragen(glyph++, w.captured(1).toUInt(nullptr, 16));
        }
        for (const QRegularExpressionMatch &m : bereich.globalMatch(aCmap)) {
            const uint bis = m.captured(2).toUInt(nullptr, 16);
            uint zeichen = m.captured(3).toUInt(nullptr, 16);
            for (uint glyph = m.captured(1).toUInt(nullptr, 16); glyph <= bis; ++glyph)
                Eintragen(glyph, zeichen++);
        }
    }

    // A later entry for the same glyph replaces an earlier one.
    void Eintragen(uint aGlyph, uint aZeichen) {
        // Qt maps the space glyph to a tab.
        FZeichen.insert(aGlyph, aZeichen == 9 ? u' ' : QChar(char16_t(aZeichen)));
    }

    // Every stream in file order, inflated where possible; FZeichen holds glyph code to character
    // and FTabellen the number of table streams.
    QList<QByteArray> FStreams;
    QHash<uint, QChar> FZeichen;
    int FTabellen = 0;
};

} // namespace

class TstPdf : public QObject {
    Q_OBJECT

    QTemporaryDir FOrdner;
    // Written once in initTestCase; failedWriteKeepsThePreviousPdf reuses its bytes as the file
    // that must survive.
    QString FPdf;
    // The page model built from the same template, data and time as FPdf.
    TSeitenModell FModell;

private slots:
    void initTestCase() {
        // The folder and everything in it are removed when the test object is destroyed.
        QVERIFY(FOrdner.isValid());
        // An 8 by 8 PNG, so the template's relative logo.png resolves to a readable image in the
        // folder.
        QImage logo(8, 8, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        QVERIFY(logo.save(FOrdner.filePath(QStringLiteral("logo.png"))));
        FPdf = FOrdner.filePath(QStringLiteral("Kursliste.pdf"));
        const TKursPipeline daten;
        // The same time goes to both calls, so the file and the model are built from the same
        // input.
        const QDateTime jetzt(QDate(2026, 3, 1), QTime(8, 0));
        // Schreiben returns the page count: 2, one for each course.
        QCOMPARE(TPdfAusgabe::Schreiben(Kursliste(FOrdner.path()), daten, FPdf, jetzt), 2);
        // A fresh but equal template, since the one passed to Schreiben was a temporary.
        FModell = PdfSeiten(Kursliste(FOrdner.path()), daten, jetzt);
    }

    void pageModelOfThePdf() {
        QCOMPARE(FModell.Papier, QSizeF(297, 210));
        // Texts appear in band order: group header, the course's names, then the page footer.
        QCOMPARE(FModell.Texte(0),
                 (QStringList{QStringLiteral("Kurs M"), QStringLiteral("Jäger"),
                              QStringLiteral("Özdemir"), QStringLiteral("Seite 1 von 2")}));
        QCOMPARE(FModell.Texte(1), (QStringList{QStringLiteral("Kurs D"), QStringLiteral("Weiß"),
                                                QStringLiteral("Seite 2 von 2")}));
        // The model holds the logo as the resolved path, folder plus file name.
        const QString logo = FOrdner.filePath(QStringLiteral("logo.png"));
        bool gefunden = false;
        for (const TSeitenElement &e : FModell.Seiten.at(0).Elemente)
            gefunden = gefunden || (e.Art == TElementArt::Bild && e.Datei == logo);
        QVERIFY(gefunden);
    }

    // The painted text, read back from the PDF's content streams.
    void pdfContent() {
        const TPdfText pdf(Lesen(FPdf));
        // One table means the text of both pages came from a single embedded font.
        QCOMPARE(pdf.Tabellen(), 1);
        const QStringList seiten = pdf.Seiten();
        QCOMPARE(seiten.size(), 2);
        // "Kurs M|" checks that the header ends its own text object before the names follow.
        QVERIFY2(seiten.at(0).contains(QStringLiteral("Kurs M|")), qPrintable(seiten.at(0)));
        for (const QString &wort :
             {QStringLiteral("Jäger"), QStringLiteral("Özdemir"), QStringLiteral("Seite 1 von 2")})
            QVERIFY2(seiten.at(0).contains(wort), qPrintable(seiten.at(0)));
        for (const QString &wort :
             {QStringLiteral("Kurs D"), QStringLiteral("Weiß"), QStringLiteral("Seite 2 von 2")})
            QVERIFY2(seiten.at(1).contains(wort), qPrintable(seiten.at(1)));
        // The first course's names do not reappear on the second page, so the page break really
        // split the records.
        QVERIFY(!seiten.at(1).contains(QStringLiteral("Jäger")));
    }

    // Without a PDF library, the file's structure is checked directly.
    void pdfStructure() {
        const QByteArray pdf = Lesen(FPdf);
        QVERIFY(pdf.startsWith("%PDF-"));
        // Trimmed, because the file may end with a line break after the trailer.
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        const QString text = QString::fromLatin1(pdf);
        // \b excludes /Pages, the page tree node, so only the pages themselves are counted.
        QCOMPARE(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), 2);
        // A4 landscape is 842 by 595 points.
        const QRegularExpression mediaBox(
            QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"));
        const QRegularExpressionMatch box = mediaBox.match(text);
        QVERIFY(box.hasMatch());
        // 297 mm / 25.4 × 72 = 841.9, rounded to 842; 210 mm gives 595.3, rounded to 595.
        QCOMPARE(qRound(box.captured(1).toDouble()), 842);
        QCOMPARE(qRound(box.captured(2).toDouble()), 595);
        // The font may be embedded as a subset, whose name carries a prefix ending in "+".
        QVERIFY(
            text.contains(QRegularExpression(QStringLiteral("/BaseFont\\s*/\\w*\\+?DejaVuSans"))));
        // The logo on both pages is embedded once.
        QCOMPARE(text.count(QRegularExpression(QStringLiteral("/Subtype\\s*/Image"))), 1);
    }

    void pdfText() {
        // Looks the external extraction tool up on the search path; without it, pdfContent covers
        // the same text.
        const QString programm = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (programm.isEmpty())
            QSKIP("pdftotext is not installed; pdfContent reads the text instead");
        QProcess prozess;
        // "-" sends the extracted text to standard output.
        prozess.start(programm, {FPdf, QStringLiteral("-")});
        QVERIFY(prozess.waitForFinished());
        const QString text = QString::fromUtf8(prozess.readAllStandardOutput());
        // The tool separates pages with form feeds; ">= 2" allows for a trailing part after the
        // last one.
        const QStringList seiten = text.split(u'\f');
        QVERIFY(seiten.size() >= 2);
        for (const QString &wort : {QStringLiteral("Kurs M"), QStringLiteral("Jäger"),
                                    QStringLiteral("Özdemir"), QStringLiteral("Seite 1 von 2")})
            QVERIFY2(seiten.at(0).contains(wort), qPrintable(wort));
        for (const QString &wort :
             {QStringLiteral("Kurs D"), QStringLiteral("Weiß"), QStringLiteral("Seite 2 von 2")})
            QVERIFY2(seiten.at(1).contains(wort), qPrintable(wort));
    }

    // The preview paints the same way into an image; its resolution sets the scale.
    void painterPlacesItemsInMillimetres_data() {
        QTest::addColumn<int>("dpi");
        // 254 / 25.4 = 10 pixels a millimetre; 508 gives 20.
        QTest::newRow("254 dpi") << 254; // 10 pixels a millimetre
        QTest::newRow("508 dpi") << 508;
    }
    void painterPlacesItemsInMillimetres() {
        QFETCH(int, dpi);
        const double proMm = dpi / 25.4;
        // A 60 by 40 mm image, i.e. 600 by 400 pixels at 254 dpi.
        QImage bild(int(60 * proMm), int(40 * proMm), QImage::Format_RGB32);
        // Dots per metre = dpi / 0.0254, e.g. 10000 for 254 dpi; the painter takes its scale from
        // this resolution.
        bild.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        bild.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        bild.fill(Qt::white);
        TSeitenElement rechteck;
        rechteck.Art = TElementArt::Rechteck;
        // Spans 10 to 30 mm across and 10 to 20 mm down.
        rechteck.Rect = QRectF(10, 10, 20, 10);
        rechteck.Linienstaerke = 0.5;
        TModellSeite seite;
        seite.Elemente.append(rechteck);
        QPainter painter(&bild);
        TMaler(painter).SeiteMalen(seite);
        painter.end();
        const auto dunkel = [&](double aX, double aY) {
            // Samples the pixel at a millimetre position; dark means a gray value below 128.
            return qGray(bild.pixel(int(aX * proMm), int(aY * proMm))) < 128;
        };
        QVERIFY(dunkel(10, 15));  // left edge
        QVERIFY(dunkel(30, 15));  // right edge
        QVERIFY(dunkel(20, 20));  // bottom edge
        // The rectangle's inside is not filled.
        QVERIFY(!dunkel(20, 15)); // inside
        QVERIFY(!dunkel(35, 15)); // outside
        QVERIFY(!dunkel(20, 25));
    }

    // A line longer than its box ends in "…"; the hidden rest is not in the PDF's text.
    void longTextEndsInAnEllipsis() {
        QBuffer puffer;
        QVERIFY(puffer.open(QIODevice::WriteOnly));
        {
            QPdfWriter pdf(&puffer);
            // A high resolution, so the 30 mm box holds enough glyphs to show both the kept start
            // and the cut.
            pdf.setResolution(1200);
            TSeitenElement name;
            // 30 by 6 mm, far too narrow for the name.
            name.Rect = QRectF(10, 10, 30, 6);
            name.Text = QStringLiteral("Wüstenhagen-Kowalski, Maximiliane Josephine");
            TModellSeite seite;
            seite.Elemente.append(name);
            QPainter painter(&pdf);
            // The painter ends at the close of the block, before the writer, so the PDF in the
            // buffer is complete when it is read.
            TMaler(painter).SeiteMalen(seite);
        }
        // The reader from above, fed from memory instead of a file.
        const QStringList seiten = TPdfText(puffer.data()).Seiten();
        QCOMPARE(seiten.size(), 1);
        QVERIFY2(seiten.first().contains(u'…'), qPrintable(seiten.first()));
        QVERIFY2(seiten.first().startsWith(QStringLiteral("Wüstenhagen")),
                 qPrintable(seiten.first()));
        QVERIFY2(!seiten.first().contains(QStringLiteral("Josephine")), qPrintable(seiten.first()));
    }

    // A text on one line is laid out once and its glyphs are placed wherever it recurs; it
    // must land where drawText in its box puts it, whatever its alignment, cut or not.
    void oneLineTextsLandWhereDrawTextPutsThem_data() {
        QTest::addColumn<TAusrichtung>("ausrichtung");
        QTest::addColumn<QString>("text");
        const QList<std::pair<const char *, TAusrichtung>> ausrichtungen{
            {"left", TAusrichtung::Links},
            {"centred", TAusrichtung::Zentriert},
            {"right", TAusrichtung::Rechts}};
        const QList<std::pair<const char *, QString>> texte{
            {"grade", QStringLiteral("3+")},
            {"name", QStringLiteral("Öztürk-Weiß, Zoë")},
            {"cut", QStringLiteral("Wüstenhagen-Kowalski, Maximiliane Josephine")},
            {"tab", QStringLiteral("a\tb")},
            {"trailing blank", QStringLiteral("12 ")}};
        // 3 alignments × 5 texts give 15 rows.
        for (const auto &[a, ausrichtung] : ausrichtungen)
            for (const auto &[t, text] : texte)
                QTest::addRow("%s, %s", a, t) << ausrichtung << text;
    }
    void oneLineTextsLandWhereDrawTextPutsThem() {
        QFETCH(TAusrichtung, ausrichtung);
        QFETCH(QString, text);
        TSeitenElement element;
        // Box at 4, 3 mm, 32 by 6 mm, in 9-point type.
        element.Rect = QRectF(4, 3, 32, 6);
        element.Text = text;
        element.Ausrichtung = ausrichtung;
        element.Schrift.Groesse = 9;
        const auto leer = [] {
            QImage bild(600, 160, QImage::Format_RGB32);
            // 300 dpi, i.e. about 11811 dots per metre.
            const int proMeter = qRound(300 / 0.0254);
            bild.setDotsPerMeterX(proMeter);
            bild.setDotsPerMeterY(proMeter);
            bild.fill(Qt::white);
            return bild;
        };
        QImage gemalt = leer();
        {
            QPainter painter(&gemalt);
            const TMaler maler(painter);
            // Twice: the second time the text comes from what was laid out the first time.
            maler.SeiteMalen({{element}});
            // The reference draws twice as well, because painting over the same glyphs darkens
            // their antialiased edges.
            maler.SeiteMalen({{element}});
        }
        QImage erwartet = leer();
        {
            QPainter painter(&erwartet);
            painter.setFont(TMaler::Schrift(element.Schrift));
            // Derived from the dots per metre set in leer(), about 11.81 pixels a millimetre.
            const double proMm = erwartet.logicalDpiX() / 25.4;
            const QRectF box(element.Rect.left() * proMm, element.Rect.top() * proMm,
                             element.Rect.width() * proMm, element.Rect.height() * proMm);
            const Qt::Alignment waagrecht = ausrichtung == TAusrichtung::Zentriert
                                                ? Qt::AlignHCenter
                                            : ausrichtung == TAusrichtung::Rechts ? Qt::AlignRight
                                                                                  : Qt::AlignLeft;
            // Metrics tied to the image, so the elision width matches its resolution.
            const QFontMetricsF masse(painter.font(), &erwartet);
            for (int mal = 0; mal < 2; ++mal)
                painter.drawText(box, int(Qt::AlignTop | waagrecht),
                                 masse.elidedText(text, Qt::ElideRight, box.width()));
        }
        // Exact pixel comparison: any offset in the reused layout shows up here.
        QCOMPARE(gemalt, erwartet);
    }

    void unwritableFileRaisesAndLeavesNothing() {
        // The folder "fehlt" does not exist, so the file cannot be created.
        const QString datei = FOrdner.filePath(QStringLiteral("fehlt/Report.pdf"));
        const TKursPipeline daten;
        try {
            TPdfAusgabe::Schreiben(Kursliste(FOrdner.path()), daten, datei);
            QFAIL("no error raised");
        } catch (const EVeltarisError &e) {
            // The message names the target path.
            QVERIFY(e.Message().contains(datei));
        }
        // No partial file is left behind.
        QVERIFY(!QFile::exists(datei));
    }

    // The rows come from SchreibfehlerZeilen.
    void failedWriteKeepsThePreviousPdf_data() { SchreibfehlerZeilen(); }
    void failedWriteKeepsThePreviousPdf() {
        // Sets up ordner with Report.pdf holding the bytes of the PDF from initTestCase; Grund
        // gives the reason the message must contain.
        FEHLERORDNER(ordner, QStringLiteral("Report.pdf"), Lesen(FPdf));
        const TKursPipeline daten;
        try {
            TPdfAusgabe::Schreiben(Kursliste(FOrdner.path()), daten, ordner.Pfad());
            QFAIL("no error raised");
        } catch (const EVeltarisError &e) {
            QVERIFY2(e.Message().contains(ordner.Grund()), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(QStringLiteral("unverändert")), qPrintable(e.Message()));
        }
        // The old content is unchanged and no other files remain in the folder.
        QCOMPARE(ordner.Inhalt(), Lesen(FPdf));
        QCOMPARE(ordner.Reste(), QStringList());
    }

    // An image that cannot be painted is named, once however often it is printed; one that
    // can is not.
    void missingImagesAreNamed_data() {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<bool>("genannt");
        QTest::newRow("readable") << QStringLiteral("logo.png") << false;
        QTest::newRow("missing") << QStringLiteral("fehlt.png") << true;
        // A file holding text instead of image data.
        QTest::newRow("no image") << QStringLiteral("kein_bild.png") << true;
        // The folder itself, which cannot be read as an image.
        QTest::newRow("a folder") << QStringLiteral(".") << true;
    }
    void missingImagesAreNamed() {
        QFETCH(QString, datei);
        QFETCH(bool, genannt);
        QFile keinBild(FOrdner.filePath(QStringLiteral("kein_bild.png")));
        QVERIFY(keinBild.open(QIODevice::WriteOnly));
        keinBild.write("kein Bild");
        keinBild.close();
        TVorlage v = Kursliste(FOrdner.path());
        v.Gruppen[0].Kopf->Elemente[1].Datei = datei;
        // The image is also printed once per record, yet must be named only once.
        v.Baender[1].Elemente.append(v.Gruppen[0].Kopf->Elemente[1]);
        const QStringList hinweise = BildHinweise(v);
        QCOMPARE(hinweise.size(), genannt ? 1 : 0);
        if (genannt)
            QVERIFY2(hinweise.first().contains(QDir::toNativeSeparators(v.Bildpfad(datei))),
                     qPrintable(hinweise.first()));
    }

    // A field the pipeline lacks ends the command before an old file is replaced.
    void unknownFieldKeepsTheOldFile() {
        const QString datei = FOrdner.filePath(QStringLiteral("alt.pdf"));
        QFile alt(datei);
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();
        TVorlage v = Kursliste(FOrdner.path());
        // {Note} is not a field of TKursPipeline, so Wert throws during the write.
        v.Baender[1].Elemente[0].Text = QStringLiteral("{Note}");
        const TKursPipeline daten;
        QVERIFY_THROWS_EXCEPTION(EVeltarisError, TPdfAusgabe::Schreiben(v, daten, datei));
        // The old file keeps its three bytes.
        QCOMPARE(Lesen(datei), QByteArray("alt"));
    }
};

// A GUI application object is created, which font and PDF painting need.
QTEST_MAIN(TstPdf)
#include "tst_pdf.moc"
