/*
 * Reads and writes the pupil table and the course-choice table of a grade archive. Loading pupils
 * merges records that name the same pupil (name, first name, birth date, sex) and reports the
 * repeats. Loading choices must follow the pupil load: it attaches each choice to its pupil
 * through a hash search keyed the same way, and keeps choices without a pupil aside. Saving writes
 * each pupil's choices, then the unmatched ones, through TSatzRueckgabe. A callback there rebuilds
 * the book's form of the record as it was read, so untouched values go back in their read form.
 */
#include "uSchueler.h"

#include "uAsciiText.h"
#include "uErrors.h"
#include "uIndexListen.h"
#include "uNoten.h"
#include "uRegional.h"
#include "uSatzRueckgabe.h"
#include "uSpalten.h"
#include "uTextData.h"
#include "uZensuren.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using enum TSpaltenArt;

// The fields of one pupil record, looked up once per table.
struct TSchuelerFelder {
    // Filled by FelderSuchen per table. Only Gruppe is tested for null before reading; every other
    // field is used unchecked.
    TTextField *IdNr, *Status, *Geschlecht, *Jahrgang, *Klasse, *Name, *Vorname, *CollCount,
        *GebDat, *SchulNr, *DbIdNr, *Tutor, *PruefOrd, *EMail, *KoopDBIdNr, *ExterneId, *SchulEmail,
        *Gruppe;
};

// The kinds feed SpaltenNamen: the Pflicht names are required of a non-empty table, and the
// UngefuehrtZahl/UngefuehrtText names go to TSatzRueckgabe so a read record gets their read values
// back.
constexpr TSpalten<TSchuelerFelder, 18> SchuelerSpalten{{
    {u"IdNr", &TSchuelerFelder::IdNr},
    {u"Status", &TSchuelerFelder::Status},
    {u"Geschlecht", &TSchuelerFelder::Geschlecht},
    {u"Jahrgang", &TSchuelerFelder::Jahrgang},
    {u"Klasse", &TSchuelerFelder::Klasse},
    {u"Name", &TSchuelerFelder::Name},
    {u"Vorname", &TSchuelerFelder::Vorname},
    {u"CollCount", &TSchuelerFelder::CollCount, UngefuehrtZahl},
    {u"GebDat", &TSchuelerFelder::GebDat},
    {u"SchulNr", &TSchuelerFelder::SchulNr},
    {u"DB_IdNr", &TSchuelerFelder::DbIdNr},
    {u"Tutor", &TSchuelerFelder::Tutor, UngefuehrtText},
    {u"PruefOrd", &TSchuelerFelder::PruefOrd, UngefuehrtText},
    {u"EMail", &TSchuelerFelder::EMail, UngefuehrtText},
    {u"KoopDBIdNr", &TSchuelerFelder::KoopDBIdNr, UngefuehrtZahl},
    {u"ExterneId", &TSchuelerFelder::ExterneId, UngefuehrtText},
    {u"SchulEmail", &TSchuelerFelder::SchulEmail, UngefuehrtText},
    {u"Gruppe", &TSchuelerFelder::Gruppe, Frei},
}};

// The fields of one course-choice record, looked up once per table. The first four name
// the pupil.
struct TWahlFelder {
    // Kurs and Mahnung are tested for null when reading; Kl1 alone decides whether the table has
    // the partial-grade block.
    TTextField *Name, *Vorname, *GebDat, *Geschlecht, *Fachkrz, *Kursart, *Note, *Kl1, *Kl2, *KLG,
        *SoMi1, *SoMi2, *SomiG, *Fehl1, *Fehl2, *uFehl1, *uFehl2, *FehlStd, *UFehlStd, *Facharbeit,
        *Facharbeitsthema, *Kurs, *Mahnung;

    // These groupings use the order of the matching TFach arrays, so the read and write loops
    // index both alike.
    std::array<TTextField *, 3> Schr() const { return {Kl1, Kl2, KLG}; }
    std::array<TTextField *, 3> Mdl() const { return {SoMi1, SoMi2, SomiG}; }
    std::array<TTextField *, 2> Fehl() const { return {Fehl1, Fehl2}; }
    std::array<TTextField *, 2> UFehl() const { return {uFehl1, uFehl2}; }
};

// The Teilnote columns are required only when the table has Kl1; Kurs and Mahnung may be missing.
constexpr TSpalten<TWahlFelder, 23> WahlSpalten{{
    {u"Name", &TWahlFelder::Name},
    {u"Vorname", &TWahlFelder::Vorname},
    {u"GebDat", &TWahlFelder::GebDat},
    {u"Geschlecht", &TWahlFelder::Geschlecht},
    {u"Fachkrz", &TWahlFelder::Fachkrz},
    {u"Kursart", &TWahlFelder::Kursart},
    {u"Note", &TWahlFelder::Note},
    {u"Kl1", &TWahlFelder::Kl1, Teilnote},
    {u"Kl2", &TWahlFelder::Kl2, Teilnote},
    {u"KLG", &TWahlFelder::KLG, Teilnote},
    {u"SoMi1", &TWahlFelder::SoMi1, Teilnote},
    {u"SoMi2", &TWahlFelder::SoMi2, Teilnote},
    {u"SomiG", &TWahlFelder::SomiG, Teilnote},
    {u"Fehl1", &TWahlFelder::Fehl1, Teilnote},
    {u"Fehl2", &TWahlFelder::Fehl2, Teilnote},
    {u"uFehl1", &TWahlFelder::uFehl1, Teilnote},
    {u"uFehl2", &TWahlFelder::uFehl2, Teilnote},
    {u"FehlStd", &TWahlFelder::FehlStd},
    {u"UFehlStd", &TWahlFelder::UFehlStd},
    {u"Facharbeit", &TWahlFelder::Facharbeit, UngefuehrtZahl},
    {u"Facharbeitsthema", &TWahlFelder::Facharbeitsthema, UngefuehrtText},
    {u"Kurs", &TWahlFelder::Kurs, Frei},
    {u"Mahnung", &TWahlFelder::Mahnung, Frei},
}};

// Qt's full Unicode case-insensitive comparison, unlike the ASCII-only one used for birth-date
// texts.
bool SameName(const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Birth dates match as dates when both texts are dates (so 1.2.2005 finds 01.02.2005),
// otherwise as texts ignoring ASCII letter case.
bool SameGebDat(const TSchueler &aSchueler, const QString &aGebDat, const QDate &aParsed) {
    // A stored date of 2005-02-01 and the text "1.2.2005" are equal as dates. If either side fails
    // to parse, the stored raw text is compared with aGebDat instead.
    if (aSchueler.GebDat().isValid() && aParsed.isValid())
        return aSchueler.GebDat() == aParsed;
    return SameTextAscii(aSchueler.GebDatText(), aGebDat);
}

// Birth dates as read and as written: pupils of one year share them, and looking one up
// costs far less than parsing or formatting it again.
class TGeburtsdaten {
public:
    // Invalid results are cached too, so an unparseable text is parsed only once per table.
    QDate Lesen(const QString &aText) {
        const auto it = FDaten.constFind(aText);
        if (it != FDaten.cend())
            return *it;
        const QDate datum = Regional().ParseDate(aText);
        FDaten.insert(aText, datum);
        return datum;
    }

    // aSchueler.GebDatText().
    QString Text(const TSchueler &aSchueler) {
        // An unparsed birth date has no key in FTexte; its raw text is returned directly.
        if (!aSchueler.GebDat().isValid())
            return aSchueler.GebDatText();
        // operator[] inserts a null QString for a date seen for the first time; isNull, not
        // isEmpty, tells that it has not yet been formatted.
        QString &text = FTexte[aSchueler.GebDat()];
        if (text.isNull())
            text = aSchueler.GebDatText();
        return text;
    }

private:
    QHash<QString, QDate> FDaten;
    QHash<QDate, QString> FTexte;
};

// Finds pupils by name, first name, birth date and sex in constant time, giving the
// same first match as TSchuelerListe::Lookup.
class TSchuelerSuche {
public:
    // Keeps a reference: aDaten must outlive the search, as the local TGeburtsdaten in the load
    // functions does.
    explicit TSchuelerSuche(TGeburtsdaten &aDaten) : FDaten(aDaten) {}

    // Pupils sharing name, first name and sex share a bucket in the order they were taken in, so
    // Suchen tries the earliest first.
    void Aufnehmen(TSchueler *aSchueler) {
        FNachSchluessel[Schluessel(aSchueler->Name(), aSchueler->Vorname(),
                                   aSchueler->Geschlecht())]
            .push_back({aSchueler, FDaten.Text(*aSchueler)});
        FLetzte.reset(); // it may be the pupil last looked for in vain
    }

    // A pupil's choices follow one another: the same texts as last time find the same pupil.
    TSchueler *Finden(QStringView aName, QStringView aVorname, QStringView aGebDat,
                      quint8 aGeschlecht) {
        // The cache compares the exact texts, not folded ones. A repeat that differs only in
        // letter case redoes the lookup, and a failed search (null) is cached like a hit.
        if (!FLetzte || aName != FLetzte->Name || aVorname != FLetzte->Vorname ||
            aGebDat != FLetzte->GebDat || aGeschlecht != FLetzte->Geschlecht)
            FLetzte = {aName.toString(), aVorname.toString(), aGebDat.toString(), aGeschlecht,
                       Suchen(aName, aVorname, aGebDat, aGeschlecht)};
        return FLetzte->Schueler;
    }

private:
    TSchueler *Suchen(QStringView aName, QStringView aVorname, QStringView aGebDat,
                      quint8 aGeschlecht) {
        const auto it = FNachSchluessel.constFind(Schluessel(aName, aVorname, aGeschlecht));
        if (it == FNachSchluessel.cend())
            return nullptr;
        // Equal texts are equal dates too, so the date is parsed only when texts differ.
        std::optional<QDate> parsed;
        // Candidates are tried in bucket order, text first, then date. A candidate whose own date
        // did not parse can match only by text.
        for (const TKandidat &candidate : *it) {
            if (SameTextAscii(candidate.GebDatText, aGebDat))
                return candidate.Schueler;
            // The incoming text is parsed at most once per call, and through the shared cache.
            if (!parsed)
                parsed = FDaten.Lesen(aGebDat.toString());
            if (candidate.Schueler->GebDat().isValid() && candidate.Schueler->GebDat() == *parsed)
                return candidate.Schueler;
        }
        return nullptr;
    }

    struct TKandidat {
        TSchueler *Schueler;
        QString GebDatText;
    };
    struct TAnfrage {
        QString Name, Vorname, GebDat;
        quint8 Geschlecht;
        TSchueler *Schueler;
    };

    // One text made and case-folded in place. The sex comes after the folding, as one
    // character: folding would make some codes equal.
    static QString Schluessel(QStringView aName, QStringView aVorname, quint8 aGeschlecht) {
        // Name "Müller", first name "Anna" and sex 2 give "müller", U+001F, "anna", U+001F after
        // folding, then the single character U+0002.
        QString schluessel;
        schluessel.reserve(aName.size() + aVorname.size() + 3);
        // The separator keeps "Ab"+"c" apart from "A"+"bc".
        schluessel.append(aName).append(u'\x1f').append(aVorname).append(u'\x1f');
        schluessel = std::move(schluessel).toCaseFolded();
        schluessel.append(QChar(char16_t(aGeschlecht)));
        return schluessel;
    }

    // Key from Schluessel to the pupils with that name, first name and sex, in the order they were
    // taken in.
    QHash<QString, std::vector<TKandidat>> FNachSchluessel;
    TGeburtsdaten &FDaten;
    std::optional<TAnfrage> FLetzte;
};

// Reads the grades of the current record into a choice; the partial grades, the
// per-period counts and the warning only when the table has them.
// A value the book cannot hold reads as a new choice's value: no grade, no hours.
void WahlLesen(const TWahlFelder &f, bool aMitTeilnoten, TFach &aFach) {
    // The individual kind is kept as read; the general kind is derived from its first two letters.
    const QString kursart = f.Kursart->AsString();
    aFach.setKursartInd(kursart);
    aFach.setKursartAllg(KursartAllgBestimmen(kursart));
    aFach.setNote(f.Note->AsString());
    // A table without the Kurs column leaves the course designation as the TFach had it.
    if (f.Kurs)
        aFach.setKursBez(f.Kurs->AsString());
    aFach.FehlStd().FValue = f.FehlStd->AsByte(0);
    aFach.Unentsch().FValue = f.UFehlStd->AsByte(0);
    if (!aMitTeilnoten)
        return;
    // Three written and three oral partial grades; KeinEintragIndex stands for an entry that is
    // absent or cannot be held.
    for (size_t i = 0; i < 3; ++i) {
        aFach.Schr()[i].Note = f.Schr()[i]->AsByte(KeinEintragIndex);
        aFach.Mdl()[i].Note = f.Mdl()[i]->AsByte(KeinEintragIndex);
    }
    // The two per-period absence counts, excused and unexcused, default to 0.
    for (size_t i = 0; i < 2; ++i) {
        aFach.Fehl()[i].FValue = f.Fehl()[i]->AsByte(0);
        aFach.uFehl()[i].FValue = f.UFehl()[i]->AsByte(0);
    }
    // A table without the Mahnung column reads as no warning.
    aFach.setMahnung(f.Mahnung && f.Mahnung->AsBoolean());
}

// Writes every column, Kurs and Mahnung included, without null tests. On save the table always has
// the book's full column set, because TSatzRueckgabe appends missing ones.
void WahlSchreiben(const TWahlFelder &f, const TFach &aFach) {
    f.Fachkrz->setAsString(aFach.Krz());
    f.Kursart->setAsString(aFach.KursartInd());
    f.Note->setAsString(aFach.Note());
    for (size_t i = 0; i < 3; ++i) {
        f.Schr()[i]->setAsInteger(aFach.Schr()[i].Note);
        f.Mdl()[i]->setAsInteger(aFach.Mdl()[i].Note);
    }
    for (size_t i = 0; i < 2; ++i) {
        f.Fehl()[i]->setAsInteger(aFach.Fehl()[i].FValue);
        f.UFehl()[i]->setAsInteger(aFach.uFehl()[i].FValue);
    }
    f.FehlStd->setAsInteger(aFach.FehlStd().FValue);
    f.UFehlStd->setAsInteger(aFach.Unentsch().FValue);
    // Blanks the columns the book does not model, so a new record gets a fixed value there while
    // TSatzRueckgabe gives a read record its values back.
    UngefuehrteLeeren(f, WahlSpalten);
    f.Kurs->setAsString(aFach.KursBez());
    f.Mahnung->setAsBoolean(aFach.Mahnung());
}

// What a later record of the same pupil sets again.
void SchuelerAngabenLesen(const TSchuelerFelder &f, TSchueler &aSchueler) {
    // Called for every record of a pupil, repeats included, so the last record's status, year,
    // class and numbers win.
    aSchueler.setStatus(TLogicFileId(f.Status->AsByte(0)));
    aSchueler.setJahrgang(f.Jahrgang->AsString());
    aSchueler.setKlasse(f.Klasse->AsString());
    aSchueler.setSchulNr(f.SchulNr->AsCheckedInteger());
    aSchueler.setDB_Idnr(f.DbIdNr->AsCheckedInteger());
    // Without a Gruppe column the pupil keeps the group it had.
    if (f.Gruppe)
        aSchueler.setGruppe(f.Gruppe->AsString());
}

// What a pupil is found by, and the id the courses name the pupil by.
void SchuelerKennungLesen(const TSchuelerFelder &f, TSchueler &aSchueler, TGeburtsdaten &aDaten) {
    // Read into a fresh TSchueler for every record; it is kept only when no earlier record names
    // the same pupil.
    aSchueler.setIdNr(f.IdNr->AsCheckedInteger());
    aSchueler.setName(f.Name->AsString());
    aSchueler.setVorname(f.Vorname->AsString());
    const QString gebDat = f.GebDat->AsString();
    // A date that parses is stored as a QDate. Otherwise GebDatLesen parses once more, finds it
    // invalid and keeps the raw text.
    if (const QDate datum = aDaten.Lesen(gebDat); datum.isValid())
        aSchueler.setGebDat(datum);
    else
        aSchueler.GebDatLesen(gebDat);
    aSchueler.setGeschlecht(f.Geschlecht->AsByte(0));
}

// The birth date goes out as GebDatText, regionally formatted when it parsed.
void SchuelerSchreiben(const TSchuelerFelder &f, const TSchueler &s) {
    f.IdNr->setAsInteger(s.IdNr());
    f.Status->setAsInteger(int(s.Status()));
    f.Geschlecht->setAsInteger(s.Geschlecht());
    f.Jahrgang->setAsString(s.Jahrgang());
    f.Klasse->setAsString(s.Klasse());
    f.Name->setAsString(s.Name());
    f.Vorname->setAsString(s.Vorname());
    f.GebDat->setAsString(s.GebDatText());
    f.SchulNr->setAsInteger(s.SchulNr());
    f.DbIdNr->setAsInteger(s.DB_Idnr());
    f.Gruppe->setAsString(s.Gruppe());
    UngefuehrteLeeren(f, SchuelerSpalten);
}

} // namespace

// ---- TSchueler

QString TSchueler::GebDatText() const {
    // A parsed date is formatted anew: "1.2.2005" read becomes the regional form. On save,
    // TSatzRueckgabe still restores the read text because then and now both format alike.
    return FGebDat.isValid() ? Regional().FormatDate(FGebDat) : FGebDatText;
}

void TSchueler::GebDatLesen(const QString &aText) {
    FGebDat = Regional().ParseDate(aText);
    // Only one of FGebDat and FGebDatText carries the date; the text is cleared when it parses.
    FGebDatText = FGebDat.isValid() ? QString() : aText;
}

int TSchueler::Fehlstd() const {
    int sum = 0;
    // The sum over all of the pupil's subjects; nothing limits the total.
    for (const auto &fach : FFaecher)
        sum += fach->FehlStd().FValue;
    return sum;
}

int TSchueler::Unentsch() const {
    int sum = 0;
    for (const auto &fach : FFaecher)
        sum += fach->Unentsch().FValue;
    return sum;
}

// An empty fStat matches any general kind; the first matching subject in list order wins.
TFach *TSchueler::LookupFach(const QString &fkrz, const QString &fStat) const {
    for (const auto &fach : FFaecher)
        if (fach->Krz() == fkrz && (fStat.isEmpty() || fach->KursartAllg() == fStat))
            return fach.get();
    return nullptr;
}

// ---- TSchuelerListe

TSchueler *TSchuelerListe::Add(std::unique_ptr<TSchueler> aSchueler) {
    // The list takes ownership; the returned pointer stays valid until the item is removed or the
    // list is cleared.
    FItems.push_back(std::move(aSchueler));
    return FItems.back().get();
}

// Also drops the read column layouts, so a save after Clear writes plain book columns.
void TSchuelerListe::Clear() {
    FItems.clear();
    FUnzugeordneteWahlen.clear();
    FSchuelerSpalten.reset();
    FWahlSpalten.reset();
}

void TSchuelerListe::Sort(const TSchuelerComparer &aComparer) {
    // Orders by the three-way comparer returning below zero; stable_sort keeps equal pupils in
    // file order.
    const auto vorher = [&](const auto &a, const auto &b) {
        return aComparer(a.get(), b.get()) < 0;
    };
    // A file this program wrote is in order already: one comparison a pupil tells.
    if (!std::is_sorted(FItems.begin(), FItems.end(), vorher))
        std::stable_sort(FItems.begin(), FItems.end(), vorher);
}

TSchueler *TSchuelerListe::Lookup(const QString &AName, const QString &AVorname,
                                  const QString &AGebDat, quint8 AGeschlecht) const {
    // Parsed once for the whole scan; the search is linear in the number of pupils, unlike
    // TSchuelerSuche.
    const QDate parsed = Regional().ParseDate(AGebDat);
    for (const auto &schueler : FItems)
        if (SameName(schueler->Name(), AName) && SameName(schueler->Vorname(), AVorname) &&
            SameGebDat(*schueler, AGebDat, parsed) && schueler->Geschlecht() == AGeschlecht)
            return schueler.get();
    return nullptr;
}

TSchueler *TSchuelerListe::LookUp(const TIndexItem &aIndexItem) const {
    for (const auto &schueler : FItems)
        if (schueler->IdNr() == aIndexItem.IdNr)
            return schueler.get();
    return nullptr;
}

QHash<qint32, TSchueler *> TSchuelerListe::IdIndex() const {
    QHash<qint32, TSchueler *> index;
    // The first pupil with an id wins; later ones with the same id are not reachable by id.
    for (const auto &schueler : FItems)
        if (!index.contains(schueler->IdNr()))
            index.insert(schueler->IdNr(), schueler.get());
    return index;
}

void TSchuelerListe::LoadFromFile(const QString &aFilename, TZipArchive *aZipFile,
                                  TLeseBericht *aBericht) {
    // Clear also drops the unmatched choices and the choice columns, so WahlenLoadFromFileEx has
    // to run after this.
    Clear();
    TTextData table(aFilename, TableSeparator(), TTextData::ModeRead, ArchiveEncoding(), aZipFile);
    // An empty table need not have the required columns.
    if (table.RecordCount() > 0) {
        table.RequireFields(SpaltenNamen(SchuelerSpalten, {Pflicht}));
    }
    // The read columns are kept for SaveToFile, so the columns come back in the order they were
    // read.
    FSchuelerSpalten = table.Gelesen();
    const auto felder = FelderSuchen(table, SchuelerSpalten);

    TGeburtsdaten daten;
    TSchuelerSuche suche(daten);
    for (; !table.Eof(); table.Next()) {
        auto neu = std::make_unique<TSchueler>();
        SchuelerKennungLesen(felder, *neu, daten);
        // A second record of the same pupil sets only what it says about the pupil.
        TSchueler *schueler =
            suche.Finden(neu->Name(), neu->Vorname(), felder.GebDat->Wert(), neu->Geschlecht());
        if (!schueler) {
            schueler = Add(std::move(neu));
            suche.Aufnehmen(schueler);
        } else if (aBericht) {
            // A repeat is reported by where it stands; the pupil found keeps the identification of
            // its first record.
            aBericht->Doppelte.append(table.Stelle());
        }
        SchuelerAngabenLesen(felder, *schueler);
        // The last record of a repeated pupil becomes the line it is given back against.
        schueler->setGeleseneZeile(table.RoheZeile());
    }
    if (aBericht)
        aBericht->Aufnehmen(table);
    table.Close();
}

void TSchuelerListe::SaveToFile(const QString &aFilename, TZipArchive *aZipFile) const {
    TTextData table(aFilename, TableSeparator(), TTextData::ModeWrite, ArchiveEncoding(), aZipFile);
    // No column is fixed; the columns the book does not model come back as read.
    TSatzRueckgabe rueckgabe(table, Kopfzeile(SchuelerSpalten), FSchuelerSpalten, {},
                             SpaltenNamen(SchuelerSpalten, {UngefuehrtZahl, UngefuehrtText}));
    const auto felder = FelderSuchen(table, SchuelerSpalten);
    // Fields of the reader, read inside the callback after TSatzRueckgabe has parsed the kept line
    // into it.
    const auto gelesen = FelderSuchen(rueckgabe.Leser(), SchuelerSpalten);
    for (const auto &s : FItems) {
        table.Edit();
        SchuelerSchreiben(felder, *s);
        rueckgabe.Posten(s->GeleseneZeile(), [&] {
            // A scratch pupil built from the kept line the way loading built it, then written into
            // the buffer so Posten can compare the book's form then with now.
            TSchueler damals;
            TGeburtsdaten daten;
            SchuelerKennungLesen(gelesen, damals, daten);
            SchuelerAngabenLesen(gelesen, damals);
            SchuelerSchreiben(felder, damals);
        });
    }
    table.Close();
}

void TSchuelerListe::WahlenLoadFromFileEx(const QString &aFilename, TZipArchive *aZipFile,
                                          TLeseBericht *aBericht) {
    // Only the unmatched choices are reset; subjects are added to the pupils already loaded.
    FUnzugeordneteWahlen.clear();
    TTextData table(aFilename, TableSeparator(), TTextData::ModeRead, ArchiveEncoding(), aZipFile);
    const auto felder = FelderSuchen(table, WahlSpalten);
    // A table with the first partial grade has them all.
    const bool mitTeilnoten = felder.Kl1;
    // The partial-grade columns are required only when Kl1 is present, and nothing is required of
    // an empty table.
    if (table.RecordCount() > 0)
        table.RequireFields(mitTeilnoten ? SpaltenNamen(WahlSpalten, {Pflicht, Teilnote})
                                         : SpaltenNamen(WahlSpalten, {Pflicht}));
    FWahlSpalten = table.Gelesen();

    TGeburtsdaten daten;
    TSchuelerSuche suche(daten);
    // All pupils are taken in before the first choice, in list order.
    for (const auto &schueler : FItems)
        suche.Aufnehmen(schueler.get());

    for (; !table.Eof(); table.Next()) {
        // Views into the record: the pupil's names are copied only for a choice without pupil.
        const QStringView gebDat = felder.GebDat->Wert();
        const quint8 geschlecht = felder.Geschlecht->AsByte(0);
        const QStringView vorname = felder.Vorname->Wert();
        const QStringView name = felder.Name->Wert();
        const QString fachKrz = felder.Fachkrz->AsString();
        TSchueler *schueler = suche.Finden(name, vorname, gebDat, geschlecht);
        TFach *fach = nullptr;
        if (!schueler) {
            // The pupil's texts are copied only here, so the choice can be written back with the
            // identification it was read with.
            TUnzugeordneteWahl wahl{name.toString(), vorname.toString(), gebDat.toString(),
                                    geschlecht, std::make_unique<TFach>()};
            fach = wahl.Fach.get();
            fach->setKrz(fachKrz);
            FUnzugeordneteWahlen.push_back(std::move(wahl));
        } else {
            // The lookup uses the general kind: "GK1" and "GK2" both become "GK".
            const QString kursartAllg = KursartAllgBestimmen(felder.Kursart->AsString());
            fach = schueler->Faecher().LookUp(fachKrz, kursartAllg);
            if (!fach) {
                fach = schueler->Faecher().Add();
                fach->setKrz(fachKrz);
            } else if (aBericht) {
                // A repeated choice updates the choice already found and is reported by where it
                // stands.
                aBericht->Doppelte.append(table.Stelle());
            }
        }
        // The values of a later duplicate overwrite the earlier ones, and its line becomes the one
        // the choice is given back against.
        WahlLesen(felder, mitTeilnoten, *fach);
        fach->setGeleseneZeile(table.RoheZeile());
    }
    if (aBericht)
        aBericht->Aufnehmen(table);
    table.Close();
}

void TSchuelerListe::WahlenSaveToFileEx(const QString &aFilename, TZipArchive *aZipFile) const {
    TTextData table(aFilename, TableSeparator(), TTextData::ModeWrite, ArchiveEncoding(), aZipFile);
    TSatzRueckgabe rueckgabe(table, Kopfzeile(WahlSpalten), FWahlSpalten, {},
                             SpaltenNamen(WahlSpalten, {UngefuehrtZahl, UngefuehrtText}));
    const auto felder = FelderSuchen(table, WahlSpalten);
    const auto gelesen = FelderSuchen(rueckgabe.Leser(), WahlSpalten);
    // Taken from the reader: the earlier form has partial grades only when the read table had
    // them.
    const bool mitTeilnoten = gelesen.Kl1;
    // Sets the four columns that name the pupil; WahlSchreiben does not set them.
    const auto ids = [&](const QString &aName, const QString &aVorname, const QString &aGebDat,
                         qint32 aGeschlecht) {
        felder.Name->setAsString(aName);
        felder.Vorname->setAsString(aVorname);
        felder.GebDat->setAsString(aGebDat);
        felder.Geschlecht->setAsInteger(aGeschlecht);
    };
    // The pupil's identification is the same at load and now: no one changes it.
    const auto schreiben = [&](const TFach &aFach, const auto &aIdSetzen) {
        table.Edit();
        aIdSetzen();
        WahlSchreiben(felder, aFach);
        // Called only when a value differs: rebuilds the choice from the kept line, the same way
        // loading did.
        rueckgabe.Posten(aFach.GeleseneZeile(), [&] {
            TFach damals;
            damals.setKrz(gelesen.Fachkrz->AsString());
            WahlLesen(gelesen, mitTeilnoten, damals);
            // The identification is written again, because the buffer was filled from the book's
            // current record and WahlSchreiben leaves these columns alone.
            aIdSetzen();
            WahlSchreiben(felder, damals);
        });
    };
    for (const auto &schueler : FItems) {
        // Formatted once per pupil, not once per choice.
        const QString gebDat = schueler->GebDatText();
        for (const auto &fach : schueler->Faecher())
            schreiben(*fach, [&] {
                ids(schueler->Name(), schueler->Vorname(), gebDat, schueler->Geschlecht());
            });
    }
    // Unmatched choices follow all pupils' choices, with the identification they were read with.
    for (const TUnzugeordneteWahl &wahl : FUnzugeordneteWahlen)
        schreiben(*wahl.Fach, [&] { ids(wahl.Name, wahl.Vorname, wahl.GebDat, wahl.Geschlecht); });
    table.Close();
}

int TSchuelerKlasseComparer(const TSchueler *a, const TSchueler *b) {
    // Class first, ASCII letter case aside; ties go to the regional name comparison.
    const int byKlasse = CompareTextAscii(a->Klasse(), b->Klasse());
    return byKlasse != 0 ? byKlasse : TSchuelerNameComparer(a, b);
}

int TSchuelerNameComparer(const TSchueler *a, const TSchueler *b) {
    return Regional().CompareText(a->NameVorname(), b->NameVorname());
}

QString KursartAllgBestimmen(const QString &aKursart) {
    // No letter but the ASCII ones is upper-cased to "LK", "GK" or "AB".
    const QStringView prefix = QStringView(aKursart).left(2);
    if (SameTextAscii(prefix, u"LK"))
        return u"LK"_s;
    if (SameTextAscii(prefix, u"GK") || SameTextAscii(prefix, u"AB"))
        return u"GK"_s;
    return aKursart;
}
