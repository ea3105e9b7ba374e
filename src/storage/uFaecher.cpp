#include "uFaecher.h"

#include "uAsciiText.h"
#include "uNoten.h"
#include "uRegional.h"
#include "uTextData.h"
#include "uZensuren.h"

namespace {

// Time stamps count days since 30.12.1899, the way the administration program stores them.
const QDateTime &DayZero() {
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

double ToDays(const QDateTime &aDateTime) {
    return double(DayZero().msecsTo(aDateTime)) / 86400000.0;
}

QDateTime FromDays(double aDays) {
    return DayZero().addMSecs(qint64(aDays * 86400000.0));
}

bool SameCode(const QString &a, const QString &b) {
    return SameTextAscii(TrimBlanks(a), TrimBlanks(b));
}

const QString CatalogueHeader =
    QStringLiteral("IDNr,Krz,Bezeichnung,StatistikKrz,Sortierung,Fachgr_ID,IstSprache");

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
    Note = ok ? quint8(note) : 17;
    const int art = pieces.value(1).toInt(&ok);
    Art_ID = ok ? quint8(art) : 0;
    // A missing or unreadable time stamp counts as never set.
    const QDateTime stamp = Regional().ParseDateTime(pieces.value(2));
    ExportDatum = stamp.isValid() ? ToDays(stamp) : 0;
}

int TEinzelleistung::CheckDate() {
    const QDateTime now = QDateTime::currentDateTime();
    if (ExportDatum >= 0 && FromDays(ExportDatum) <= now)
        return 0;
    ExportDatum = ToDays(now);
    return 1;
}

void TEinzelleistung::CheckBounds() {
    if (Note > 237)
        Note = 17;
}

QString TEinzelleistung::EinzelleistungText() const {
    return IndexZuKuerzel(Note);
}

QString TFehlStunde::FehlStundeText(quint8 aCount) {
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
    FGeleseneZeile.clear();
}

TFach *TFaecherListe::Add(std::unique_ptr<TFach> aFach) {
    FItems.push_back(std::move(aFach));
    return FItems.back().get();
}

TFach *TFaecherListe::LookUp(const QString &aFachKrz) const {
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
    if (table.RecordCount() > 0)
        table.RequireFields(QString(CatalogueHeader).split(u','));
    for (; !table.Eof(); table.Next()) {
        const QString krz = table.FieldByname(QStringLiteral("Krz"))->AsString();
        TFach *fach = aAktualisieren ? LookUp(krz) : nullptr;
        if (!fach)
            fach = Add();
        fach->setIdNr(table.FieldByname(QStringLiteral("IDNr"))->AsInteger());
        fach->setKrz(krz);
        fach->setBezeichnung(table.FieldByname(QStringLiteral("Bezeichnung"))->AsString());
        fach->setStatkrz(table.FieldByname(QStringLiteral("StatistikKrz"))->AsString());
        fach->setSort(table.FieldByname(QStringLiteral("Sortierung"))->AsInteger());
        fach->setFachgr_Id(table.FieldByname(QStringLiteral("Fachgr_ID"))->AsInteger());
        fach->setIstSprache(table.FieldByname(QStringLiteral("IstSprache"))->AsBoolean());
        fach->setKursartInd(QString());
        fach->setNote(QString());
    }
    table.Close();
}

void TFaecherListe::SaveToFile(const QString &aFilename, TZipArchive *aZipFile) const {
    TTextData table(aFilename, TableSeparator(), TTextData::ModeWrite, ArchiveEncoding(), aZipFile);
    table.setHeader(WithTableSeparator(CatalogueHeader, u','));
    for (const auto &fach : FItems) {
        table.Edit();
        table.FieldByname(QStringLiteral("IDNr"))->setAsInteger(fach->IdNr());
        table.FieldByname(QStringLiteral("Krz"))->setAsString(fach->Krz());
        table.FieldByname(QStringLiteral("Bezeichnung"))->setAsString(fach->Bezeichnung());
        table.FieldByname(QStringLiteral("StatistikKrz"))->setAsString(fach->Statkrz());
        table.FieldByname(QStringLiteral("Sortierung"))->setAsInteger(fach->Sort());
        table.FieldByname(QStringLiteral("Fachgr_ID"))->setAsInteger(fach->Fachgr_Id());
        table.FieldByname(QStringLiteral("IstSprache"))->setAsBoolean(fach->IstSprache());
        table.Post();
    }
    table.Close();
}
