#include "uMaler.h"

#include "uDateien.h"
#include "uErrors.h"
#include "uVorlage.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace {

// Read through the file layer, so a pipe or a device named as image cannot block the
// painting; an image that cannot be read leaves its box empty.
QImage BildLaden(const QString &aDatei) {
    try {
        return QImage::fromData(ReadWholeFile(aDatei));
    } catch (const EVeltarisError &) {
        return {};
    }
}

} // namespace

QStringList BildHinweise(const TVorlage &aVorlage) {
    QStringList hinweise;
    QStringList geprueft;
    for (const TBand *band : aVorlage.AlleBaender())
        for (const TElement &element : band->Elemente) {
            if (element.Art != TElementArt::Bild || element.Datei.isEmpty() ||
                geprueft.contains(element.Datei))
                continue;
            geprueft.append(element.Datei);
            const QString datei = aVorlage.Bildpfad(element.Datei);
            if (BildLaden(datei).isNull())
                hinweise.append(QStringLiteral("Das Bild „%1“ fehlt oder lässt sich nicht lesen; "
                                               "sein Feld bleibt leer.")
                                    .arg(QDir::toNativeSeparators(datei)));
        }
    return hinweise;
}

QFont TMaler::Schrift(const TSchrift &aSchrift) {
    QFont schrift(aSchrift.Familie);
    schrift.setPointSizeF(aSchrift.Groesse);
    schrift.setBold(aSchrift.Fett);
    schrift.setItalic(aSchrift.Kursiv);
    schrift.setUnderline(aSchrift.Unterstrichen);
    // Device metrics, not screen hinting: measured and painted text must agree.
    schrift.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: "fi" drawn as one glyph would hide "Häufigkeit" from search and copy.
    schrift.setStyleStrategy(QFont::PreferNoShaping);
    return schrift;
}

double TMaler::PixelProMm() const {
    return FPainter.device()->logicalDpiX() / 25.4;
}

QRectF TMaler::Pixel(const QRectF &aMm) const {
    const double x = PixelProMm();
    const double y = FPainter.device()->logicalDpiY() / 25.4;
    return {aMm.left() * x, aMm.top() * y, aMm.width() * x, aMm.height() * y};
}

const QFontMetricsF &TMaler::SchriftSetzen(const TSchrift &aSchrift) const {
    if (FSchrift != aSchrift) {
        FPainter.setFont(Schrift(aSchrift));
        FMasse.emplace(FPainter.font(), FPainter.device());
        FSchrift = aSchrift;
        const auto gleich = [&aSchrift](const auto &aEintrag) {
            return aEintrag.first == aSchrift;
        };
        auto zeilen = std::find_if(FZeilen.begin(), FZeilen.end(), gleich);
        if (zeilen == FZeilen.end())
            zeilen = FZeilen.insert(FZeilen.end(), {aSchrift, {}});
        FSchriftZeilen = &zeilen->second;
    }
    return *FMasse;
}

QString TMaler::Gekuerzt(const QString &aText, double aBreite) const {
    // A line too long for its box ends in "…": what is printed is then all the PDF's text
    // holds, not a hidden rest beyond the box.
    return FMasse->elidedText(aText, Qt::ElideRight, aBreite);
}

const TMaler::TTextZeile &TMaler::Zeile(const QString &aText, double aBreite) const {
    // Bounded: a school's names fit many times over.
    constexpr qsizetype Hoechstens = 100000;
    const std::pair<QString, double> schluessel(aText, aBreite);
    auto zeile = FSchriftZeilen->constFind(schluessel);
    if (zeile != FSchriftZeilen->cend())
        return *zeile;
    if (FSchriftZeilen->size() >= Hoechstens)
        FSchriftZeilen->clear();
    QTextLayout layout(Gekuerzt(aText, aBreite), FPainter.font(), FPainter.device());
    QTextOption option;
    option.setTextDirection(FPainter.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine linie = layout.createLine();
    linie.setPosition(QPointF(0, 0));
    layout.endLayout();
    return *FSchriftZeilen->insert(schluessel, {layout.glyphRuns(), linie.horizontalAdvance()});
}

void TMaler::ZeileMalen(const QRectF &aRect, TAusrichtung aAusrichtung,
                        const TTextZeile &aZeile) const {
    double links = 0;
    if (aAusrichtung == TAusrichtung::Rechts)
        links = aRect.width() - aZeile.Vorschub;
    else if (aAusrichtung == TAusrichtung::Zentriert)
        links = (aRect.width() - aZeile.Vorschub) / 2;
    for (const QGlyphRun &lauf : aZeile.Laeufe)
        FPainter.drawGlyphRun(QPointF(aRect.x() + links, aRect.y()), lauf);
}

const QImage &TMaler::Bild(const QString &aDatei) const {
    auto it = FBilder.find(aDatei);
    if (it == FBilder.end())
        it = FBilder.insert(aDatei, BildLaden(aDatei));
    return *it;
}

void TMaler::SeiteMalen(const TModellSeite &aSeite) const {
    // Each item sets the pen, brush and font it paints with; only a clip is undone. The
    // painter may have painted something else since the last page.
    FSchrift.reset();
    for (const TSeitenElement &element : aSeite.Elemente)
        ElementMalen(element);
}

void TMaler::ElementMalen(const TSeitenElement &aElement) const {
    const QRectF rect = Pixel(aElement.Rect);
    // Pen and brush are set only where they change: a PDF writes the state anew after each
    // change, and a list is mostly texts in black.
    FPainter.setBrush(Qt::NoBrush);
    if (!aElement.IstText() || aElement.Rahmen)
        FPainter.setPen(QPen(Qt::black, aElement.Linienstaerke * PixelProMm()));
    switch (aElement.Art) {
    case TElementArt::Linie:
        FPainter.drawLine(rect.topLeft(), rect.bottomRight());
        return;
    case TElementArt::Rechteck:
        FPainter.drawRect(rect);
        return;
    case TElementArt::Bild: {
        const QImage &bild = Bild(aElement.Datei);
        if (!bild.isNull())
            FPainter.drawImage(rect, bild);
        return;
    }
    case TElementArt::Label:
    case TElementArt::Feld:
    case TElementArt::Aggregat:
        break;
    }
    if (aElement.Rahmen)
        FPainter.drawRect(rect);
    const QFontMetricsF &masse = SchriftSetzen(aElement.Schrift);
    FPainter.setPen(Qt::black);
    const bool einzeilig = !aElement.Umbruch && !aElement.Text.contains(u'\n');
    const bool passt = einzeilig && masse.height() <= rect.height();
    // Most texts of a report are one line in a box high enough: those are laid out once and
    // their glyphs placed. An underline, and tabs and carriage returns (which drawText turns
    // into spaces), are left to drawText.
    const bool schlicht = !aElement.Schrift.Unterstrichen && !aElement.Text.contains(u'\t') &&
                          !aElement.Text.contains(u'\r');
    if (passt && schlicht) {
        ZeileMalen(rect, aElement.Ausrichtung, Zeile(aElement.Text, rect.width()));
        return;
    }
    int flags = Qt::AlignTop;
    if (aElement.Ausrichtung == TAusrichtung::Zentriert)
        flags |= Qt::AlignHCenter;
    else if (aElement.Ausrichtung == TAusrichtung::Rechts)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (aElement.Umbruch)
        flags |= Qt::TextWordWrap;
    const QString text = einzeilig ? Gekuerzt(aElement.Text, rect.width()) : aElement.Text;
    if (passt) {
        FPainter.drawText(rect, flags, text);
        return;
    }
    // Text beyond the item's box is cut off; "can grow" has already made the box fit.
    FPainter.save();
    FPainter.setClipRect(rect, Qt::IntersectClip);
    FPainter.drawText(rect, flags, text);
    FPainter.restore();
}
