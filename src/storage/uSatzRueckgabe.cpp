#include "uSatzRueckgabe.h"

#include "uAsciiText.h"

std::shared_ptr<const TGeleseneSpalten> TGeleseneSpalten::Von(const TTextData &aTabelle) {
    if (aTabelle.RecordCount() < 2)
        return nullptr;
    return std::make_shared<const TGeleseneSpalten>(
        TGeleseneSpalten{aTabelle.HeaderList(), aTabelle.SepChar()});
}

namespace {

bool Enthaelt(const QStringList &aNamen, const QString &aName) {
    for (const QString &name : aNamen)
        if (SameTextAscii(name, aName))
            return true;
    return false;
}

} // namespace

TSatzRueckgabe::TSatzRueckgabe(TTextData &aZiel, const QString &aHeader,
                               TGeleseneSpaltenPtr aGelesen, const QStringList &aFesteSpalten,
                               const QStringList &aNichtGefuehrt)
    : FZiel(aZiel), FGelesen(std::move(aGelesen)),
      FLeser(QString(), FGelesen ? FGelesen->Trenner : aZiel.SepChar(), TTextData::ModeRead,
             aZiel.Encoding()) {
    for (const QString &name : aHeader.split(aZiel.SepChar()))
        FZiel.AddHeaderField(name);
    FBuchSpalten = FZiel.FieldCount();
    if (FGelesen) {
        for (const QString &name : FGelesen->Namen) {
            const bool bekannt = FZiel.FieldByname(name);
            FLeser.AddHeaderField(name);
            if (!bekannt)
                FZiel.AddHeaderField(name);
        }
        for (int c = 0; c < FZiel.FieldCount(); ++c) {
            const QString name = FZiel.Fields(c)->Fieldname();
            const bool fest = Enthaelt(aFesteSpalten, name);
            // The first read column of that name, as a look-up by name finds it.
            int quelle = -1;
            for (int r = 0; r < FGelesen->Namen.size() && quelle < 0 && !fest; ++r)
                if (SameTextAscii(FGelesen->Namen.at(r), name))
                    quelle = r;
            FQuelle.append(quelle);
            FWieGelesen.append(c >= FBuchSpalten || Enthaelt(aNichtGefuehrt, name));
        }
        FGleicheZeilen =
            FGelesen->Trenner == FZiel.SepChar() && FGelesen->Namen.size() == FZiel.FieldCount();
        for (int c = 0; c < FZiel.FieldCount() && FGleicheZeilen; ++c)
            FGleicheZeilen = SameTextAscii(FGelesen->Namen.at(c), FZiel.Fields(c)->Fieldname());
    }
    FZiel.WriteHeader();
}

void TSatzRueckgabe::Posten(const QString &aZeile, const std::function<void()> &aDamals) {
    if (!FGelesen || aZeile.isEmpty()) {
        FZiel.Post();
        return;
    }
    // The usual case, a record as this program wrote it: nothing to look at field by field.
    if (FGleicheZeilen) {
        const QString zeile = FZiel.OutputString();
        if (zeile == aZeile) {
            FZiel.Post(zeile);
            return;
        }
    }
    const QStringList gelesen = SplitLine(aZeile, FGelesen->Trenner, FGelesen->Namen.size());
    const QStringList jetzt = FZiel.Satz();
    QStringList damals;
    for (int c = 0; c < FZiel.FieldCount(); ++c) {
        const int quelle = FQuelle.at(c);
        if (quelle < 0)
            continue;
        const QString wert = gelesen.value(quelle);
        if (FWieGelesen.at(c)) {
            FZiel.Fields(c)->setAsRaw(wert);
            continue;
        }
        if (jetzt.at(c) == wert)
            continue;
        if (damals.isEmpty()) {
            FLeser.ZeileLesen(aZeile);
            FZiel.Edit();
            aDamals();
            damals = FZiel.Satz();
            FZiel.setSatz(jetzt);
        }
        if (jetzt.at(c) == damals.at(c))
            FZiel.Fields(c)->setAsRaw(wert);
    }
    FZiel.Post();
}
