#pragma once

#include "uSeitenModell.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;
class TVorlage;

// A line for each image of the template that cannot be painted: a file that is missing,
// no regular file, too large or no image. Its box stays empty; the teacher should know why.
QStringList BildHinweise(const TVorlage &aVorlage);

// The one painting routine of preview, printer and PDF. It paints a page of the model in
// the painter's device coordinates, taking the device's resolution as the millimetre
// scale (a zoomed preview paints into an image with a higher resolution).
class TMaler {
public:
    explicit TMaler(QPainter &aPainter) : FPainter(aPainter) {}
    void SeiteMalen(const TModellSeite &aSeite) const;

    static QFont Schrift(const TSchrift &aSchrift);

private:
    // A one-line text laid out once: its glyphs from the left end of its line, and how far
    // it advances. A list repeats few texts many times (grades, a pupil's name in each of
    // their courses), so each is laid out once per font and width, not on every line.
    struct TTextZeile {
        QList<QGlyphRun> Laeufe;
        double Vorschub = 0;
    };
    using TZeilenSpeicher = QHash<std::pair<QString, double>, TTextZeile>;

    void ElementMalen(const TSeitenElement &aElement) const;
    QString Gekuerzt(const QString &aText, double aBreite) const;
    const TTextZeile &Zeile(const QString &aText, double aBreite) const;
    void ZeileMalen(const QRectF &aRect, TAusrichtung aAusrichtung, const TTextZeile &aZeile) const;
    QRectF Pixel(const QRectF &aMm) const;
    double PixelProMm() const;
    const QImage &Bild(const QString &aDatei) const;
    // The painter's font and its measures for the item's font; made again only when the
    // font changes (neighbouring items mostly share one).
    const QFontMetricsF &SchriftSetzen(const TSchrift &aSchrift) const;

    QPainter &FPainter;
    // Each image file read once per painter: a PDF then embeds it once, not on every page.
    mutable QHash<QString, QImage> FBilder;
    mutable std::optional<TSchrift> FSchrift;
    mutable std::optional<QFontMetricsF> FMasse;
    mutable QList<std::pair<TSchrift, TZeilenSpeicher>> FZeilen; // per font
    mutable TZeilenSpeicher *FSchriftZeilen = nullptr;           // the current font's
};
