/*
 * Builds the header of a table being written from the columns it was read with, then decides,
 * record by record and column by column, whether the read text or the book's value goes out. The
 * constructor fixes the per-column flags once. Posten first tries the whole read line. When a
 * value differs, it rebuilds the book's form of the record as it was read: FLeser parses the kept
 * line and the caller's aDamals fills the buffer. The read text is then kept wherever the book did
 * not change the value.
 */
#include "uSatzRueckgabe.h"

#include "uAsciiText.h"

namespace {

// Linear scan with ASCII-only case folding, so "idnr" and "IdNr" name the same column.
bool Enthaelt(const QStringList &aNamen, const QString &aName) {
    for (const QString &name : aNamen)
        if (SameTextAscii(name, aName))
            return true;
    return false;
}

QString Quoted(const QString &aName, bool aQuote) {
    return aQuote ? u'"' + aName + u'"' : aName;
}

} // namespace

TSatzRueckgabe::TSatzRueckgabe(TTextData &aZiel, const QString &aHeader,
                               TGeleseneTabellePtr aGelesen, const QStringList &aFesteSpalten,
                               const QStringList &aNichtGefuehrt)
    : FZiel(aZiel), FGelesen(std::move(aGelesen)),
      FLeser(QString(), FGelesen ? FGelesen->Trenner : aZiel.SepChar(), TTextData::ModeRead,
             aZiel.Encoding()) {
    const QStringList buch = aHeader.split(aZiel.SepChar());
    // A table that was not read has only the book's columns, and no record will be compared
    // against a read line.
    if (!FGelesen) {
        for (const QString &name : buch)
            FZiel.AddHeaderField(name);
        FZiel.WriteHeader();
        return;
    }
    FZiel.setVorlage(FGelesen);
    // The read columns in their order; the book sets the first of each name it knows.
    for (const QString &name : FGelesen->Namen) {
        // Tested before adding, so from the second column of a repeated name on, the column is not
        // the book's and always goes back as read.
        const bool ersterDesNamens = !FZiel.FieldByname(name);
        FZiel.AddHeaderField(name);
        FLeser.AddHeaderField(name);
        const bool vomBuch = ersterDesNamens && Enthaelt(buch, name);
        // A column the book does not set, or one it never reads, is always given back as read.
        FWieGelesen.append(!vomBuch || Enthaelt(aNichtGefuehrt, name));
        FFest.append(vomBuch && Enthaelt(aFesteSpalten, name));
    }
    // Columns from here on were not in the read table; Posten walks only the first
    // FGeleseneSpalten.
    FGeleseneSpalten = FZiel.FieldCount();
    // The read header line goes out verbatim, with only the added names appended, so its quoting
    // and spelling stay; this needs Zeilen to hold at least the header line.
    QString kopf = FGelesen->Zeilen.first();
    for (const QString &name : buch)
        if (!FZiel.FieldByname(name)) {
            FZiel.AddHeaderField(name);
            kopf += FZiel.SepChar() + Quoted(name, FZiel.QuoteStrings());
            FAngehaengt = true;
        }
    FZiel.Post(kopf, -1);
}

void TSatzRueckgabe::Posten(const TGeleseneZeile &aZeile, const std::function<void()> &aDamals) {
    // A new record, or a table that was not read: the book's form is posted as it stands.
    if (!FGelesen || !aZeile.Gelesen()) {
        FZiel.Post();
        return;
    }
    const QString &zeile = aZeile.Text;
    // The usual case, a record as this program wrote it: nothing to look at field by field.
    if (!FAngehaengt && FZiel.OutputString() == zeile) {
        FZiel.Post(zeile, aZeile.Nr);
        return;
    }
    // A line with fewer values than columns yields empty strings through value(c), so such a
    // column matches an empty book value.
    const QStringList gelesen = SplitLine(zeile, FGelesen->Trenner, FGeleseneSpalten);
    const QStringList jetzt = FZiel.Satz();
    QStringList damals;
    bool wieGelesen = !FAngehaengt;
    for (int c = 0; c < FGeleseneSpalten; ++c) {
        const QString wert = gelesen.value(c);
        // Same text as read, or a column that is always given back: the read text goes out.
        if (FWieGelesen.at(c) || jetzt.at(c) == wert) {
            FZiel.Fields(c)->setAsRaw(wert);
            continue;
        }
        if (!FFest.at(c)) {
            // The record's earlier form is built lazily and once per record. The reader parses the
            // line, aDamals writes the book's view of it, and the current values are put back
            // afterwards.
            if (damals.isEmpty()) {
                FLeser.ZeileLesen(zeile);
                FZiel.Edit();
                aDamals();
                damals = FZiel.Satz();
                FZiel.setSatz(jetzt);
            }
            // The book holds the same value now as it did at load (read "05", 5 then and now), so
            // the read text goes back.
            if (jetzt.at(c) == damals.at(c)) {
                FZiel.Fields(c)->setAsRaw(wert);
                continue;
            }
        }
        // A fixed column or a real change keeps the book's value, so the original line cannot be
        // reused.
        wieGelesen = false;
    }
    // Every column came back as read and no columns were appended, so the original line goes out,
    // with its odd quoting and its extra values.
    if (wieGelesen) {
        FZiel.Post(zeile, aZeile.Nr);
        return;
    }
    // Values past the header's last field stay behind the record.
    FZiel.Post(FZiel.OutputString() +
                   zeile.mid(RestNach(zeile, FGelesen->Trenner, FGeleseneSpalten)),
               aZeile.Nr);
}
