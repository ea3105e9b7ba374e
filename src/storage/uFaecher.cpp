/*
 * Holds subject entries with their partial grades and absence counts, and reads and writes the
 * subject catalogue as a delimited table. TEinzelleistung turns a grade index, its kind and a time
 * stamp into "note|kind|date" text and back; the time stamp is kept as a count of days since
 * 30.12.1899. TFaecherListe owns its TFach entries in the order they were added. LoadFromFile
 * either updates the entry with the same short code or appends a new one for each record, and
 * SaveToFile writes one record per entry in list order. Both use the table separator and archive
 * encoding that uNoten keeps for the whole program.
 */
#include "uFaecher.h"

#include "uAsciiText.h"
#include "uNoten.h"
#include "uRegional.h"
#include "uSpalten.h"
#include "uTextData.h"
#include "uZensuren.h"

namespace {

// Time stamps count days since 30.12.1899, the way the administration program stores them.
const QDateTime &DayZero() {
    // A function-local static, built on the first call and shared by both conversions below.
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

double ToDays(const QDateTime &aDateTime) {
    // Milliseconds divided by the milliseconds of one day give fractional days, e.g. 31.12.1899
    // 12:00 is 36 hours after day zero and gives 1.5.
    return double(DayZero().msecsTo(aDateTime)) / 86400000.0;
}

QDateTime FromDays(double aDays) {
    // The cast to qint64 drops anything below one millisecond; 1.5 gives 31.12.1899 12:00.
    return DayZero().addMSecs(qint64(aDays * 86400000.0));
}

bool SameCode(const QString &a, const QString &b) {
    // Both codes are trimmed before the ASCII case-blind comparison, so " de " matches "DE".
    return SameTextAscii(TrimBlanks(a), TrimBlanks(b));
}

// The fields of one subject record, looked up once per table.
struct TKatalogFelder {
    // One pointer per catalogue column, filled by FelderSuchen from the table's header.
    TTextField *IdNr, *Krz, *Bezeichnung, *StatistikKrz, *Sortierung, *FachgrId, *IstSprache;
};

// Column names as they stand in the table's header; SaveToFile builds the header it writes from
// this same list.
constexpr TSpalten<TKatalogFelder, 7> KatalogSpalten{{
    {u"IDNr", &TKatalogFelder::IdNr},
    {u"Krz", &TKatalogFelder::Krz},
    {u"Bezeichnung", &TKatalogFelder::Bezeichnung},
    {u"StatistikKrz", &TKatalogFelder::StatistikKrz},
    {u"Sortierung", &TKatalogFelder::Sortierung},
    {u"Fachgr_ID", &TKatalogFelder::FachgrId},
    {u"IstSprache", &TKatalogFelder::IstSprache},
}};

} // namespace

void TEinzelleistung::Init(quint8 aTeilleistungsArt) {
    Note = 17;
    Art_ID = aTeilleistungsArt;
    ExportDatum = 0;
}

QString TEinzelleistung::ToString() const {
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime stamp =
        ExportDatum > 0 && FromDays(ExportDatum) <= now ? FromDays(ExportDatum) : now;
    return QStringLiteral("%1|%2|%3").arg(Note).arg(Art_ID).arg(Regional().FormatDateTime(stamp));
}

void TEinzelleistung::FromString(const QString &aValue) {
    const QStringList pieces = aValue.split(u'|');
    bool ok = false;
    const int note = pieces.value(0).toInt(&ok);
    // A missing or non-numeric first piece leaves the grade at 17, nothing entered; a missing kind
    // becomes 0.
    Note = ok ? quint8(note) : 17;
    const int art = pieces.value(1).toInt(&ok);
    Art_ID = ok ? quint8(art) : 0;
    // A missing or unreadable time stamp counts as never set.
    const QDateTime stamp = Regional().ParseDateTime(pieces.value(2));
    ExportDatum = stamp.isValid() ? ToDays(stamp) : 0;
}

int TEinzelleistung::CheckDate() {
    const QDateTime now = QDateTime::currentDateTime();
    // A stamp of 0 or later that is not in the future is kept and 0 returned; e.g. -1, a time
    // before 30.12.1899, is replaced by now and 1 returned.
    if (ExportDatum >= 0 && FromDays(ExportDatum) <= now)
        return 0;
    ExportDatum = ToDays(now);
    return 1;
}

void TEinzelleistung::CheckBounds() {
    // Any index above 237 is reset to 17, nothing entered.
    if (Note > 237)
        Note = 17;
}

QString TEinzelleistung::EinzelleistungText() const {
    return IndexZuKuerzel(Note);
}

QString TFehlStunde::FehlStundeText(quint8 aCount) {
    // A count of 0 gives an empty string, so reports leave the cell blank.
    return aCount == 0 ? QString() : QString::number(aCount);
}

void TFach::Initialize() {
    FIdNr = 0;
    FSort = 0;
    FKrz.clear();
    FBez.clear();
    FFehlStd = {};
    FUnentsch = {};
    FKursartInd.clear();
    // Each of the three entries in both grade arrays goes back to 17, kind 0 and no time stamp.
    for (auto *noten : {&FMdl, &FSchr})
        for (TEinzelleistung &leistung : *noten)
            leistung.Init(0);
    FMahnung = false;
    FFachgr_Id = 0;
    FIstSprache = false;
    FKursBez.clear();
    FFehl = {};
    FuFehl = {};
    FNote.clear();
    FLeistungsID = -1;
    FKursartAllg.clear();
    FGeleseneZeile = {};
}

// The list takes ownership; the returned pointer stays usable until the entry is removed by Clear.
TFach *TFaecherListe::Add(std::unique_ptr<TFach> aFach) {
    FItems.push_back(std::move(aFach));
    return FItems.back().get();
}

TFach *TFaecherListe::LookUp(const QString &aFachKrz) const {
    // A linear search where the first match wins, so an earlier entry hides later ones with the
    // same code.
    for (const auto &fach : FItems)
        if (SameCode(fach->Krz(), aFachKrz))
            return fach.get();
    return nullptr;
}

TFach *TFaecherListe::LookUp(qint32 aIdnr) const {
    for (const auto &fach : FItems)
        if (fach->IdNr() == aIdnr)
            return fach.get();
    return nullptr;
}

TFach *TFaecherListe::LookUp(const QString &aFachKrz, const QString &aKursart) const {
    for (const auto &fach : FItems)
        if (SameCode(fach->Krz(), aFachKrz) && SameCode(fach->KursartAllg(), aKursart))
            return fach.get();
    return nullptr;
}

void TFaecherListe::LoadFromFile(const QString &aFilename, bool aAktualisieren,
                                 TZipArchive *aZipFile) {
    TTextData table(aFilename, TableSeparator(), TTextData::ModeRead, ArchiveEncoding(), aZipFile);
    // Required columns are checked only when the table has records; an empty table skips the
    // check.
    if (table.RecordCount() > 0)
        table.RequireFields(SpaltenNamen(KatalogSpalten));
    const auto f = FelderSuchen(table, KatalogSpalten);
    for (; !table.Eof(); table.Next()) {
        const QString krz = f.Krz->AsString();
        // When updating, the entry with the same short code is overwritten in place; otherwise
        // every record is appended, duplicates included. The list is never cleared first.
        TFach *fach = aAktualisieren ? LookUp(krz) : nullptr;
        if (!fach)
            fach = Add();
        fach->setIdNr(f.IdNr->AsInteger());
        fach->setKrz(krz);
        fach->setBezeichnung(f.Bezeichnung->AsString());
        fach->setStatkrz(f.StatistikKrz->AsString());
        fach->setSort(f.Sortierung->AsInteger());
        fach->setFachgr_Id(f.FachgrId->AsInteger());
        fach->setIstSprache(f.IstSprache->AsBoolean());
        // The catalogue carries no course kind and no final grade, so both are emptied on every
        // record read.
        fach->setKursartInd(QString());
        fach->setNote(QString());
    }
    table.Close();
}

void TFaecherListe::SaveToFile(const QString &aFilename, TZipArchive *aZipFile) const {
    TTextData table(aFilename, TableSeparator(), TTextData::ModeWrite, ArchiveEncoding(), aZipFile);
    table.setHeader(Kopfzeile(KatalogSpalten));
    const auto f = FelderSuchen(table, KatalogSpalten);
    for (const auto &fach : FItems) {
        // Each entry is written as its own record between Edit and Post.
        table.Edit();
        f.IdNr->setAsInteger(fach->IdNr());
        f.Krz->setAsString(fach->Krz());
        f.Bezeichnung->setAsString(fach->Bezeichnung());
        f.StatistikKrz->setAsString(fach->Statkrz());
        f.Sortierung->setAsInteger(fach->Sort());
        f.FachgrId->setAsInteger(fach->Fachgr_Id());
        f.IstSprache->setAsBoolean(fach->IstSprache());
        table.Post();
    }
    table.Close();
}
