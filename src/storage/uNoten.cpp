#include "uNoten.h"

#include "uAsciiText.h"
#include "uErrors.h"
#include "uRegional.h"
#include "uSchueler.h"
#include "uTextData.h"
#include "uZipArchive.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

namespace {

const QString HeaderText = QStringLiteral(
    "Signatur,DateiVersion,Bezeichnung,Jahrgang,Semester,LehrerKuerzel,LehrerName,"
    "LehrerPasswort,LehrerVorname,LehrerAmtsBez,LehrerGeschlecht,AnzahlAbschnitte,Mahnung");
const QString KurseText = QStringLiteral("Id,Fach,Kursart,Gruppe,Bezeichnung,Lehrer");
const QString IndexText = QStringLiteral("Index,IdNr,Fix,TerminNr");

const QString HeaderSuffix = QStringLiteral("_Header.txt");
const QString SchuelerSuffix = QStringLiteral("_Schueler.txt");
const QString WahlenSuffix = QStringLiteral("_SchuelerFaecher.txt");
const QString IndexSuffix = QStringLiteral("_Index.txt");
const QString KurseSuffix = QStringLiteral(".txt");

std::optional<QChar> &CurrentTableSeparator() {
    static std::optional<QChar> separator;
    return separator;
}

TTextEncoding &CurrentArchiveEncoding() {
    static TTextEncoding encoding = TTextEncoding::Utf8;
    return encoding;
}

// The path of a member: the archive's path without its last extension, plus the suffix.
// Only its file-name part names the member.
QString MemberPfad(const QString &aFilename, const QString &aSuffix) {
    const QFileInfo info(aFilename);
    return info.path() + u'/' + info.completeBaseName() + aSuffix;
}

QStringList Namen(const QString &aText) {
    return aText.split(u',');
}

bool EndsWithAscii(const QString &aName, const QString &aSuffix) {
    return aName.size() > aSuffix.size() &&
           SameTextAscii(QStringView(aName).right(aSuffix.size()), aSuffix);
}

// Where an archive keeps its tables: a folder ("" or ending in "/") and their base name.
struct TTabellenOrt {
    QString Ordner;
    QString Basis;
};

void OrtMerken(QList<TTabellenOrt> &aOrte, const TTabellenOrt &aOrt) {
    for (const TTabellenOrt &ort : aOrte)
        if (SameTextAscii(ort.Ordner + ort.Basis, aOrt.Ordner + aOrt.Basis))
            return;
    aOrte.append(aOrt);
}

// The one place the tables are at; two are refused rather than guessed.
TTabellenOrt EinzigerOrt(const TZipArchive &aArchive, const QList<TTabellenOrt> &aOrte) {
    if (aOrte.size() == 1)
        return aOrte.first();
    QStringList namen;
    for (const TTabellenOrt &ort : aOrte)
        namen.append(ort.Ordner + ort.Basis);
    throw EVeltarisError(
        QStringLiteral("Notendatei „%1“: Das Archiv enthält Tabellen zu mehreren Namen oder in "
                       "mehreren Ordnern (%2). Bitte die Datei so benennen, wie sie erstellt "
                       "wurde, und nur einen Satz Tabellen hineinlegen.")
            .arg(QFileInfo(aArchive.Filename()).fileName(), namen.join(QStringLiteral(", "))));
}

// The folder and base name of the archive's tables. Normally the archive's own name at the
// top; an archive packed from a folder ("zip -r") keeps them in that folder, and one that
// was renamed after it was written still holds the tables of its old name. Reading those
// beats showing an empty grade book that a save would write over the grades.
TTabellenOrt TabellenOrtFinden(const TZipArchive &aArchive, const QString &aEigeneBasis) {
    // The file's own tables: where its header or pupil table is, else where any of them is
    // (a note "Kurs.txt" in some folder does not make a second set).
    QList<TTabellenOrt> eigene[2];
    QList<TTabellenOrt> markiert[2]; // by a header table, by a pupil table
    const QString marken[2] = {HeaderSuffix, SchuelerSuffix};
    for (int i = 0; i < aArchive.MemberCount(); ++i) {
        const QString name = aArchive.TabellenName(i);
        const QString ordner = name.left(name.lastIndexOf(u'/') + 1);
        const QString datei = name.mid(ordner.size());
        if (datei.isEmpty())
            continue; // a folder entry
        for (const QString &suffix :
             {HeaderSuffix, SchuelerSuffix, WahlenSuffix, IndexSuffix, KurseSuffix})
            if (SameTextAscii(datei, aEigeneBasis + suffix)) {
                const bool marke = suffix == HeaderSuffix || suffix == SchuelerSuffix;
                OrtMerken(eigene[marke ? 0 : 1], {ordner, aEigeneBasis});
            }
        for (int m = 0; m < 2; ++m)
            if (EndsWithAscii(datei, marken[m]))
                OrtMerken(markiert[m], {ordner, datei.left(datei.size() - marken[m].size())});
    }
    for (const QList<TTabellenOrt> &orte : eigene)
        if (!orte.isEmpty())
            return EinzigerOrt(aArchive, orte);
    for (const QList<TTabellenOrt> &orte : markiert)
        if (!orte.isEmpty())
            return EinzigerOrt(aArchive, orte);
    return {QString(), aEigeneBasis};
}

// The members that hold the five tables found under aBasis.
QSet<int> Tabellen(const TZipArchive &aArchive, const QString &aBasis) {
    QSet<int> tabellen;
    for (const QString &suffix :
         {HeaderSuffix, SchuelerSuffix, WahlenSuffix, IndexSuffix, KurseSuffix})
        if (const int index = aArchive.FindMember(aBasis + suffix); index >= 0)
            tabellen.insert(index);
    return tabellen;
}

// Every file of the archive that is none of its tables.
QList<TFremdesMitglied> FremdeMitglieder(const TZipArchive &aArchive, const QSet<int> &aTabellen) {
    QList<TFremdesMitglied> fremde;
    for (int i = 0; i < aArchive.MemberCount(); ++i) {
        const QString name = aArchive.MemberName(i);
        if (!aTabellen.contains(i) && !name.endsWith(u'/'))
            fremde.append({name, aArchive.ReadMember(i)});
    }
    return fremde;
}

// The encoding of the first of the tables, not of the first member: that may be a
// folder's own entry or a note that is no table. UTF-8 without tables.
TTextEncoding TabellenKodierung(const TZipArchive &aArchive, const QSet<int> &aTabellen) {
    if (aTabellen.isEmpty())
        return TTextEncoding::Utf8;
    return DetectEncoding(
        aArchive.ReadMember(*std::min_element(aTabellen.begin(), aTabellen.end())));
}

} // namespace

QChar TableSeparator() {
    auto &separator = CurrentTableSeparator();
    if (!separator)
        separator = Regional().ListSeparator();
    return *separator;
}

void setTableSeparator(QChar aSeparator) {
    CurrentTableSeparator() = aSeparator;
}

QString WithTableSeparator(const QString &aHeaderText, QChar aBuiltIn) {
    return QString(aHeaderText).replace(aBuiltIn, TableSeparator());
}

TTextEncoding ArchiveEncoding() {
    return CurrentArchiveEncoding();
}

void setArchiveEncoding(TTextEncoding aEncoding) {
    CurrentArchiveEncoding() = aEncoding;
}

// ---- TNotenHeader

void TNotenHeader::LoadFromFile(const QString &aFilename, TZipArchive *aZipFile) {
    TTextData table(MemberPfad(aFilename, HeaderSuffix), TableSeparator(), TTextData::ModeRead,
                    ArchiveEncoding(), aZipFile);
    if (table.RecordCount() == 0)
        return;
    QStringList read = Namen(HeaderText);
    read.removeOne(QStringLiteral("DateiVersion"));
    table.RequireFields(read);
    const auto field = [&](const char16_t *aName) {
        return table.FieldByname(QString::fromUtf16(aName));
    };
    FSignatur = field(u"Signatur")->AsInteger();
    FBezeichnung = field(u"Bezeichnung")->AsString();
    FJahrgang = field(u"Jahrgang")->AsString();
    FSemester = field(u"Semester")->AsInteger();
    FLehrerKuerzel = field(u"LehrerKuerzel")->AsString();
    FLehrerName = field(u"LehrerName")->AsString();
    FLehrerPasswort = field(u"LehrerPasswort")->AsString();
    FLehrerVorname = field(u"LehrerVorname")->AsString();
    FLehrerAmtsBez = field(u"LehrerAmtsBez")->AsString();
    FLehrerGeschlecht = field(u"LehrerGeschlecht")->AsString();
    FAnzahlAbschnitte = field(u"AnzahlAbschnitte")->AsInteger();
    FMahnung = field(u"Mahnung")->AsBoolean();
    table.Close();
}

void TNotenHeader::SaveToFile(const QString &aFilename, TZipArchive *aZipFile) const {
    TTextData table(MemberPfad(aFilename, HeaderSuffix), TableSeparator(), TTextData::ModeWrite,
                    ArchiveEncoding(), aZipFile);
    table.setHeader(WithTableSeparator(HeaderText, u','));
    const auto field = [&](const char16_t *aName) {
        return table.FieldByname(QString::fromUtf16(aName));
    };
    table.Edit();
    field(u"Signatur")->setAsInteger(FSignatur);
    field(u"DateiVersion")->setAsInteger(0);
    field(u"Bezeichnung")->setAsString(FBezeichnung);
    field(u"Jahrgang")->setAsString(FJahrgang);
    field(u"Semester")->setAsInteger(FSemester);
    field(u"LehrerKuerzel")->setAsString(FLehrerKuerzel);
    field(u"LehrerName")->setAsString(FLehrerName);
    field(u"LehrerPasswort")->setAsString(FLehrerPasswort);
    field(u"LehrerVorname")->setAsString(FLehrerVorname);
    field(u"LehrerAmtsBez")->setAsString(FLehrerAmtsBez);
    field(u"LehrerGeschlecht")->setAsString(FLehrerGeschlecht);
    field(u"AnzahlAbschnitte")->setAsInteger(FAnzahlAbschnitte);
    field(u"Mahnung")->setAsBoolean(FMahnung);
    table.Post();
    table.Close();
}

// ---- TNote

void TNote::LoadFromFile(qint32 anIdNr, TTextData &aTextFile) {
    TTextField *fIndex = aTextFile.FieldByname(QStringLiteral("Index"));
    TTextField *fIdNr = aTextFile.FieldByname(QStringLiteral("IdNr"));
    TTextField *fFix = aTextFile.FieldByname(QStringLiteral("Fix"));
    TTextField *fTerminNr = aTextFile.FieldByname(QStringLiteral("TerminNr"));
    for (aTextFile.First(); !aTextFile.Eof(); aTextFile.Next()) {
        if (fIndex->AsInteger() != anIdNr)
            continue;
        auto item = std::make_unique<TIndexItem>(fIdNr->AsInteger());
        item->fix = fFix->AsBoolean();
        item->TerminNr = fTerminNr->AsInteger();
        Append(std::move(item));
    }
}

void TNote::SaveToFile(qint32 anIdNr, TTextData &aTextFile) const {
    TTextField *fIndex = aTextFile.FieldByname(QStringLiteral("Index"));
    TTextField *fIdNr = aTextFile.FieldByname(QStringLiteral("IdNr"));
    TTextField *fFix = aTextFile.FieldByname(QStringLiteral("Fix"));
    TTextField *fTerminNr = aTextFile.FieldByname(QStringLiteral("TerminNr"));
    for (const auto &item : *this) {
        aTextFile.Edit();
        fIndex->setAsInteger(anIdNr);
        fIdNr->setAsInteger(item->IdNr);
        fFix->setAsBoolean(item->fix);
        fTerminNr->setAsInteger(item->TerminNr);
        aTextFile.Post();
    }
}

// ---- TSortedNotenListe

TNote *TSortedNotenListe::Add(std::unique_ptr<TNote> aNote) {
    FItems.push_back(std::move(aNote));
    return FItems.back().get();
}

void TSortedNotenListe::LoadFromFile(const QString &aFilename, TZipArchive *aZipFile) {
    Clear();
    TTextData kurse(MemberPfad(aFilename, KurseSuffix), TableSeparator(), TTextData::ModeRead,
                    ArchiveEncoding(), aZipFile);
    TTextData index(MemberPfad(aFilename, IndexSuffix), TableSeparator(), TTextData::ModeRead,
                    ArchiveEncoding(), aZipFile);
    if (kurse.RecordCount() > 0)
        kurse.RequireFields(Namen(KurseText));
    if (index.RecordCount() > 0)
        index.RequireFields(Namen(IndexText));

    // Memberships by course id in file order; one walk instead of one per course.
    QHash<qint32, std::vector<TIndexItem>> mitglieder;
    TTextField *fIndex = index.FieldByname(QStringLiteral("Index"));
    TTextField *fIdNr = index.FieldByname(QStringLiteral("IdNr"));
    TTextField *fFix = index.FieldByname(QStringLiteral("Fix"));
    TTextField *fTerminNr = index.FieldByname(QStringLiteral("TerminNr"));
    for (; !index.Eof(); index.Next()) {
        TIndexItem item(fIdNr->AsInteger());
        item.fix = fFix->AsBoolean();
        item.TerminNr = fTerminNr->AsInteger();
        mitglieder[fIndex->AsInteger()].push_back(item);
    }

    const auto field = [&](const char16_t *aName) {
        return kurse.FieldByname(QString::fromUtf16(aName));
    };
    TTextField *fId = field(u"Id"), *fFach = field(u"Fach"), *fKursart = field(u"Kursart"),
               *fGruppe = field(u"Gruppe"), *fBez = field(u"Bezeichnung"),
               *fLehrer = field(u"Lehrer");
    for (; !kurse.Eof(); kurse.Next()) {
        auto note =
            std::make_unique<TNote>(fLehrer->AsString(), fFach->AsString(), fGruppe->AsString(),
                                    fBez->AsString(), fKursart->AsString());
        const auto it = mitglieder.constFind(fId->AsInteger());
        if (it != mitglieder.cend())
            for (const TIndexItem &item : *it)
                note->Append(std::make_unique<TIndexItem>(item));
        Add(std::move(note));
    }
    index.Close();
    kurse.Close();
}

void TSortedNotenListe::SaveToFile(const QString &aFilename, TZipArchive *aZipFile) const {
    TTextData kurse(MemberPfad(aFilename, KurseSuffix), TableSeparator(), TTextData::ModeWrite,
                    ArchiveEncoding(), aZipFile);
    TTextData index(MemberPfad(aFilename, IndexSuffix), TableSeparator(), TTextData::ModeWrite,
                    ArchiveEncoding(), aZipFile);
    kurse.setHeader(WithTableSeparator(KurseText, u','));
    index.setHeader(WithTableSeparator(IndexText, u','));
    const auto field = [&](const char16_t *aName) {
        return kurse.FieldByname(QString::fromUtf16(aName));
    };
    TTextField *fId = field(u"Id"), *fFach = field(u"Fach"), *fKursart = field(u"Kursart"),
               *fGruppe = field(u"Gruppe"), *fBez = field(u"Bezeichnung"),
               *fLehrer = field(u"Lehrer");
    qint32 counter = 0;
    for (const auto &note : FItems) {
        ++counter;
        kurse.Edit();
        fId->setAsInteger(counter);
        fFach->setAsString(note->FachKrz);
        fKursart->setAsString(note->Kursart);
        fGruppe->setAsString(note->Gruppe);
        fBez->setAsString(note->Bez);
        fLehrer->setAsString(note->LehrerKrz);
        kurse.Post();
        note->SaveToFile(counter, index);
    }
    index.Close();
    kurse.Close();
}

TNote *TSortedNotenListe::Lookup(const QString &aFachKrz, const QString &aGruppe,
                                 const QString &aBezeichnung) const {
    for (const auto &note : FItems)
        if (note->FachKrz == aFachKrz && note->Gruppe == aGruppe && note->Bez == aBezeichnung)
            return note.get();
    return nullptr;
}

TNote *TSortedNotenListe::Lookup(const QString &aFachKrz, const QString &aKursart) const {
    for (const auto &note : FItems)
        if (note->FachKrz == aFachKrz && note->Kursart == aKursart)
            return note.get();
    return nullptr;
}

TNote *TSortedNotenListe::KursSuchen(const QString &aFachKrz, const QString &aKursart,
                                     qint32 aIdNr) const {
    for (const auto &note : FItems)
        if (note->FachKrz == aFachKrz && note->Kursart == aKursart && note->Contains(aIdNr))
            return note.get();
    return nullptr;
}

// ---- the archive

TNotenLadeInfo NotenLoadFromFile(const QString &aFilename, TSchuelerListe &aSchuelerListe,
                                 TSortedNotenListe &aNotenListe, TNotenHeader &aHeader) {
    const auto archive = TZipArchive::OpenForReading(aFilename);
    const TTextEncoding previousEncoding = ArchiveEncoding();
    try {
        TNotenLadeInfo info;
        const QFileInfo datei(aFilename);
        const TTabellenOrt ort = TabellenOrtFinden(*archive, datei.completeBaseName());
        archive->setTabellenOrdner(ort.Ordner);
        const QSet<int> tabellen = Tabellen(*archive, ort.Basis);
        setArchiveEncoding(TabellenKodierung(*archive, tabellen));
        info.MemberBasis = ort.Basis;
        info.Ordner = ort.Ordner;
        info.Umbenannt = info.MemberBasis != datei.completeBaseName();
        const QString pfad = datei.path() + u'/' + info.MemberBasis + QStringLiteral(".velt");

        TNotenHeader header = aHeader;
        TSchuelerListe schueler;
        TSortedNotenListe noten;
        header.LoadFromFile(pfad, archive.get());
        schueler.LoadFromFile(MemberPfad(pfad, SchuelerSuffix), archive.get());
        schueler.WahlenLoadFromFileEx(MemberPfad(pfad, WahlenSuffix), archive.get());
        noten.LoadFromFile(pfad, archive.get());
        info.UnzugeordneteWahlen = int(schueler.UnzugeordneteWahlen().size());
        info.FremdeMitglieder = FremdeMitglieder(*archive, tabellen);

        aHeader = header;
        std::swap(aSchuelerListe, schueler);
        std::swap(aNotenListe, noten);
        return info;
    } catch (...) {
        setArchiveEncoding(previousEncoding);
        throw;
    }
}

void NotenSaveToFile(const QString &aFilename, const TSchuelerListe &aSchuelerListe,
                     const TSortedNotenListe &aNotenListe, const TNotenHeader &aHeader,
                     const QList<TFremdesMitglied> &aFremde) {
    const auto archive = TZipArchive::CreateForWriting(aFilename);
    aHeader.SaveToFile(aFilename, archive.get());
    aSchuelerListe.SaveToFile(MemberPfad(aFilename, SchuelerSuffix), archive.get());
    aSchuelerListe.WahlenSaveToFileEx(MemberPfad(aFilename, WahlenSuffix), archive.get());
    aNotenListe.SaveToFile(aFilename, archive.get());
    for (const TFremdesMitglied &mitglied : aFremde)
        archive->AddMember(mitglied.Name, mitglied.Inhalt);
    archive->Commit();
}
