#include "uNoten.h"

#include "uAsciiText.h"
#include "uErrors.h"
#include "uRegional.h"
#include "uSatzRueckgabe.h"
#include "uSchueler.h"
#include "uTextData.h"
#include "uZipArchive.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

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

// The names of the first few files, for a message.
QString FremdeNamen(const QList<TFremdesMitglied> &aFremde) {
    QStringList namen;
    for (const TFremdesMitglied &mitglied : aFremde.mid(0, 3))
        namen.append(QStringLiteral("„%1“").arg(mitglied.Name));
    if (aFremde.size() > 3)
        namen.append(QStringLiteral("%1 weitere").arg(aFremde.size() - 3));
    return namen.join(QStringLiteral(", "));
}

// The first of the tables, not the first member: that may be a folder's own entry or a
// note that is no table. The archive is written in its encoding.
int ErsteTabelle(const QSet<int> &aTabellen) {
    return *std::min_element(aTabellen.begin(), aTabellen.end());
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

namespace {

// The header table's columns in file order, each named once with how the book reads and
// writes it. The file version is read by nobody and always written as 0.
struct THeaderSpalte {
    QString Name;
    void (*Lesen)(const TTextField &, TNotenHeader &);
    void (*Schreiben)(TTextField &, const TNotenHeader &);
};

const QList<THeaderSpalte> &HeaderSpalten() {
    using F = const TTextField &;
    using G = TTextField &;
    using H = const TNotenHeader &;
    static const QList<THeaderSpalte> spalten{
        {u"Signatur"_s, [](F f, TNotenHeader &h) { h.setSignatur(f.AsCheckedInteger()); },
         [](G f, H h) { f.setAsInteger(h.Signatur()); }},
        {u"DateiVersion"_s, nullptr, [](G f, H) { f.setAsInteger(0); }},
        {u"Bezeichnung"_s, [](F f, TNotenHeader &h) { h.setBezeichnung(f.AsString()); },
         [](G f, H h) { f.setAsString(h.Bezeichnung()); }},
        {u"Jahrgang"_s, [](F f, TNotenHeader &h) { h.setJahrgang(f.AsString()); },
         [](G f, H h) { f.setAsString(h.Jahrgang()); }},
        {u"Semester"_s, [](F f, TNotenHeader &h) { h.setSemester(f.AsCheckedInteger()); },
         [](G f, H h) { f.setAsInteger(h.Semester()); }},
        {u"LehrerKuerzel"_s, [](F f, TNotenHeader &h) { h.setLehrerKuerzel(f.AsString()); },
         [](G f, H h) { f.setAsString(h.LehrerKuerzel()); }},
        {u"LehrerName"_s, [](F f, TNotenHeader &h) { h.setLehrerName(f.AsString()); },
         [](G f, H h) { f.setAsString(h.LehrerName()); }},
        {u"LehrerPasswort"_s, [](F f, TNotenHeader &h) { h.setLehrerPasswort(f.AsString()); },
         [](G f, H h) { f.setAsString(h.LehrerPasswort()); }},
        {u"LehrerVorname"_s, [](F f, TNotenHeader &h) { h.setLehrerVorname(f.AsString()); },
         [](G f, H h) { f.setAsString(h.LehrerVorname()); }},
        {u"LehrerAmtsBez"_s, [](F f, TNotenHeader &h) { h.setLehrerAmtsBez(f.AsString()); },
         [](G f, H h) { f.setAsString(h.LehrerAmtsBez()); }},
        {u"LehrerGeschlecht"_s, [](F f, TNotenHeader &h) { h.setLehrerGeschlecht(f.AsString()); },
         [](G f, H h) { f.setAsString(h.LehrerGeschlecht()); }},
        {u"AnzahlAbschnitte"_s,
         [](F f, TNotenHeader &h) { h.setAnzahlAbschnitte(f.AsCheckedInteger()); },
         [](G f, H h) { f.setAsInteger(h.AnzahlAbschnitte()); }},
        {u"Mahnung"_s, [](F f, TNotenHeader &h) { h.setMahnung(f.AsBoolean()); },
         [](G f, H h) { f.setAsBoolean(h.Mahnung()); }},
    };
    return spalten;
}

QStringList HeaderNamen(bool aNurGelesene) {
    QStringList namen;
    for (const THeaderSpalte &spalte : HeaderSpalten())
        if (spalte.Lesen || !aNurGelesene)
            namen << spalte.Name;
    return namen;
}

void HeaderLesen(const TTextData &aTable, TNotenHeader &aHeader) {
    for (const THeaderSpalte &spalte : HeaderSpalten())
        if (spalte.Lesen)
            spalte.Lesen(*aTable.FieldByname(spalte.Name), aHeader);
}

void HeaderSchreiben(const TTextData &aTable, const TNotenHeader &aHeader) {
    for (const THeaderSpalte &spalte : HeaderSpalten())
        spalte.Schreiben(*aTable.FieldByname(spalte.Name), aHeader);
}

// The fields of one membership record, looked up once per table.
struct TIndexFelder {
    explicit TIndexFelder(const TTextData &aTable)
        : Index(aTable.FieldByname(QStringLiteral("Index"))),
          IdNr(aTable.FieldByname(QStringLiteral("IdNr"))),
          Fix(aTable.FieldByname(QStringLiteral("Fix"))),
          TerminNr(aTable.FieldByname(QStringLiteral("TerminNr"))) {}

    TTextField *Index, *IdNr, *Fix, *TerminNr;
};

void IndexLesen(const TIndexFelder &f, TIndexItem &aItem) {
    aItem.IdNr = f.IdNr->AsCheckedInteger();
    aItem.fix = f.Fix->AsBoolean();
    aItem.TerminNr = f.TerminNr->AsCheckedInteger();
}

void IndexSchreiben(const TIndexFelder &f, qint32 anIdNr, const TIndexItem &aItem) {
    f.Index->setAsInteger(anIdNr);
    f.IdNr->setAsInteger(aItem.IdNr);
    f.Fix->setAsBoolean(aItem.fix);
    f.TerminNr->setAsInteger(aItem.TerminNr);
}

// The fields of one course record, looked up once per table.
struct TKursFelder {
    explicit TKursFelder(const TTextData &aTable)
        : Id(aTable.FieldByname(u"Id"_s)), Fach(aTable.FieldByname(u"Fach"_s)),
          Kursart(aTable.FieldByname(u"Kursart"_s)), Gruppe(aTable.FieldByname(u"Gruppe"_s)),
          Bez(aTable.FieldByname(u"Bezeichnung"_s)), Lehrer(aTable.FieldByname(u"Lehrer"_s)) {}

    TTextField *Id, *Fach, *Kursart, *Gruppe, *Bez, *Lehrer;
};

std::unique_ptr<TNote> KursLesen(const TKursFelder &f) {
    return std::make_unique<TNote>(f.Lehrer->AsString(), f.Fach->AsString(), f.Gruppe->AsString(),
                                   f.Bez->AsString(), f.Kursart->AsString());
}

void KursSchreiben(const TKursFelder &f, qint32 anId, const TNote &aNote) {
    f.Id->setAsInteger(anId);
    f.Fach->setAsString(aNote.FachKrz);
    f.Kursart->setAsString(aNote.Kursart);
    f.Gruppe->setAsString(aNote.Gruppe);
    f.Bez->setAsString(aNote.Bez);
    f.Lehrer->setAsString(aNote.LehrerKrz);
}

} // namespace

void TNotenHeader::LoadFromFile(const QString &aFilename, TZipArchive *aZipFile,
                                TLeseBericht *aBericht) {
    TTextData table(MemberPfad(aFilename, HeaderSuffix), TableSeparator(), TTextData::ModeRead,
                    ArchiveEncoding(), aZipFile);
    if (table.RecordCount() == 0)
        return;
    table.RequireFields(HeaderNamen(true));
    HeaderLesen(table, *this);
    FSpalten = TGeleseneSpalten::Von(table);
    FGeleseneZeile = table.RoheZeile();
    if (aBericht)
        aBericht->Aufnehmen(table);
    table.Close();
}

void TNotenHeader::SaveToFile(const QString &aFilename, TZipArchive *aZipFile) const {
    TTextData table(MemberPfad(aFilename, HeaderSuffix), TableSeparator(), TTextData::ModeWrite,
                    ArchiveEncoding(), aZipFile);
    // The file version is always written as 0.
    TSatzRueckgabe rueckgabe(table, HeaderNamen(false).join(TableSeparator()), FSpalten,
                             {QStringLiteral("DateiVersion")});
    table.Edit();
    HeaderSchreiben(table, *this);
    rueckgabe.Posten(FGeleseneZeile, [&] {
        TNotenHeader damals;
        HeaderLesen(rueckgabe.Leser(), damals);
        HeaderSchreiben(table, damals);
    });
    table.Close();
}

// ---- TNote

void TNote::LoadFromFile(qint32 anIdNr, TTextData &aTextFile) {
    const TIndexFelder felder(aTextFile);
    for (aTextFile.First(); !aTextFile.Eof(); aTextFile.Next()) {
        if (felder.Index->AsInteger() != anIdNr)
            continue;
        auto item = std::make_unique<TIndexItem>();
        IndexLesen(felder, *item);
        item->GeleseneZeile = aTextFile.RoheZeile();
        Append(std::move(item));
    }
}

// ---- TSortedNotenListe

TNote *TSortedNotenListe::Add(std::unique_ptr<TNote> aNote) {
    FItems.push_back(std::move(aNote));
    return FItems.back().get();
}

void TSortedNotenListe::Clear() {
    FItems.clear();
    FKursSpalten.reset();
    FIndexSpalten.reset();
}

void TSortedNotenListe::LoadFromFile(const QString &aFilename, TZipArchive *aZipFile,
                                     TLeseBericht *aBericht) {
    Clear();
    TTextData kurse(MemberPfad(aFilename, KurseSuffix), TableSeparator(), TTextData::ModeRead,
                    ArchiveEncoding(), aZipFile);
    TTextData index(MemberPfad(aFilename, IndexSuffix), TableSeparator(), TTextData::ModeRead,
                    ArchiveEncoding(), aZipFile);
    if (kurse.RecordCount() > 0)
        kurse.RequireFields(Namen(KurseText));
    if (index.RecordCount() > 0)
        index.RequireFields(Namen(IndexText));
    FKursSpalten = TGeleseneSpalten::Von(kurse);
    FIndexSpalten = TGeleseneSpalten::Von(index);

    // Memberships by course id in file order; one walk instead of one per course.
    QHash<qint32, std::vector<TIndexItem>> mitglieder;
    const TIndexFelder indexFelder(index);
    for (; !index.Eof(); index.Next()) {
        TIndexItem item;
        IndexLesen(indexFelder, item);
        item.GeleseneZeile = index.RoheZeile();
        mitglieder[indexFelder.Index->AsCheckedInteger()].push_back(item);
    }

    const TKursFelder kursFelder(kurse);
    for (; !kurse.Eof(); kurse.Next()) {
        auto note = KursLesen(kursFelder);
        note->GeleseneZeile = kurse.RoheZeile();
        const auto it = mitglieder.constFind(kursFelder.Id->AsCheckedInteger());
        if (it != mitglieder.cend())
            for (const TIndexItem &item : *it)
                note->Append(std::make_unique<TIndexItem>(item));
        Add(std::move(note));
    }
    if (aBericht) {
        aBericht->Aufnehmen(kurse);
        aBericht->Aufnehmen(index);
    }
    index.Close();
    kurse.Close();
}

void TSortedNotenListe::SaveToFile(const QString &aFilename, TZipArchive *aZipFile) const {
    TTextData kurse(MemberPfad(aFilename, KurseSuffix), TableSeparator(), TTextData::ModeWrite,
                    ArchiveEncoding(), aZipFile);
    TTextData index(MemberPfad(aFilename, IndexSuffix), TableSeparator(), TTextData::ModeWrite,
                    ArchiveEncoding(), aZipFile);
    // Course ids are renumbered from 1 in both tables.
    TSatzRueckgabe kursRueckgabe(kurse, WithTableSeparator(KurseText, u','), FKursSpalten,
                                 {QStringLiteral("Id")});
    TSatzRueckgabe indexRueckgabe(index, WithTableSeparator(IndexText, u','), FIndexSpalten,
                                  {QStringLiteral("Index")});
    const TKursFelder kursFelder(kurse);
    const TKursFelder gelesenerKurs(kursRueckgabe.Leser());
    const TIndexFelder indexFelder(index);
    const TIndexFelder gelesenerIndex(indexRueckgabe.Leser());
    qint32 counter = 0;
    for (const auto &note : FItems) {
        ++counter;
        kurse.Edit();
        KursSchreiben(kursFelder, counter, *note);
        kursRueckgabe.Posten(note->GeleseneZeile, [&] {
            KursSchreiben(kursFelder, counter, *KursLesen(gelesenerKurs));
        });
        for (const auto &item : *note) {
            index.Edit();
            IndexSchreiben(indexFelder, counter, *item);
            indexRueckgabe.Posten(item->GeleseneZeile, [&] {
                TIndexItem damals;
                IndexLesen(gelesenerIndex, damals);
                IndexSchreiben(indexFelder, counter, damals);
            });
        }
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

namespace {

// The first few places of a list; a file full of them would flood the protocol.
QString Aufzaehlung(const QStringList &aStellen) {
    constexpr qsizetype Genannt = 5;
    QString liste = aStellen.mid(0, Genannt).join(QStringLiteral("; "));
    if (aStellen.size() > Genannt)
        liste += QStringLiteral(" und %1 weitere").arg(aStellen.size() - Genannt);
    return liste;
}

// With or without its byte-order mark, UTF-8 is the same text.
TTextEncoding ZumVergleich(TTextEncoding aKodierung) {
    return aKodierung == TTextEncoding::Utf8OhneBom ? TTextEncoding::Utf8 : aKodierung;
}

} // namespace

QStringList LadeHinweise(const TNotenLadeInfo &aInfo) {
    QStringList hinweise;
    if (aInfo.Umbenannt)
        hinweise.append(QStringLiteral("Die Tabellen der Datei tragen den Namen „%1“: Die Datei "
                                       "wurde umbenannt. Gesichert wird unter dem neuen Namen.")
                            .arg(aInfo.MemberBasis));
    if (!aInfo.Ordner.isEmpty())
        hinweise.append(QStringLiteral("Die Tabellen der Datei liegen im Ordner „%1“. Gesichert "
                                       "wird ohne Ordner.")
                            .arg(aInfo.Ordner));
    if (const qsizetype n = aInfo.FremdeMitglieder.size(); n > 0)
        hinweise.append(n == 1 ? QStringLiteral("1 weitere Datei im Archiv wird unverändert "
                                                "mitgeführt.")
                               : QStringLiteral("%1 weitere Dateien im Archiv werden unverändert "
                                                "mitgeführt.")
                                     .arg(n));
    if (aInfo.UnzugeordneteWahlen > 0)
        hinweise.append(QStringLiteral("%1 Kurswahlen ohne passenden Schüler werden unverändert "
                                       "mitgeführt.")
                            .arg(aInfo.UnzugeordneteWahlen));
    const QString archivKodierung = EncodingName(ZumVergleich(aInfo.Kodierung));
    for (const TLeseBericht::TKodierung &tabelle : aInfo.Gelesen.Kodierungen) {
        const QString kodierung = EncodingName(ZumVergleich(tabelle.Kodierung));
        if (kodierung != archivKodierung)
            hinweise.append(QStringLiteral("Die Tabelle „%1“ ist in %2 geschrieben, die Datei in "
                                           "%3: Gesichert wird sie in %3.")
                                .arg(tabelle.Tabelle, kodierung, archivKodierung));
        if (tabelle.UngueltigeZeichen)
            hinweise.append(QStringLiteral("Die Tabelle „%1“ enthält Bytes, die in %2 kein Text "
                                           "sind; sie erscheinen als „\uFFFD“.")
                                .arg(tabelle.Tabelle, kodierung));
    }
    if (const qsizetype n = aInfo.Gelesen.Ausreisser.size(); n > 0)
        hinweise.append(
            (n == 1 ? QStringLiteral("1 Wert") : QStringLiteral("%1 Werte").arg(n)) +
            QStringLiteral(" außerhalb des gültigen Bereichs unverändert übernommen: ") +
            Aufzaehlung(aInfo.Gelesen.Ausreisser));
    if (const qsizetype n = aInfo.Gelesen.Doppelte.size(); n > 0)
        hinweise.append(
            (n == 1 ? QStringLiteral("1 Satz nennt einen Schüler oder eine Kurswahl")
                    : QStringLiteral("%1 Sätze nennen einen Schüler oder eine Kurswahl").arg(n)) +
            QStringLiteral(" ein zweites Mal; ihre Angaben gelten, gesichert wird "
                           "jeder nur einmal: ") +
            Aufzaehlung(aInfo.Gelesen.Doppelte));
    return hinweise;
}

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
        info.FremdeMitglieder = FremdeMitglieder(*archive, tabellen);
        // Files but no table: something else was named like a grade file, and saving it as
        // an empty grade book would be no help.
        if (tabellen.isEmpty() && !info.FremdeMitglieder.isEmpty())
            throw EVeltarisError(
                QStringLiteral("Notendatei „%1“: Das Archiv enthält keine Tabellen einer "
                               "Notendatei, nur %2. Ist es die richtige Datei?")
                    .arg(datei.fileName(), FremdeNamen(info.FremdeMitglieder)));
        // The first table's mark decides how the unmarked others are read (UTF-16 cannot be
        // told without one); without a mark its bytes decide, once it was read.
        const TTextEncoding markiert =
            tabellen.isEmpty()
                ? TTextEncoding::Utf8
                : DetectEncoding(archive->ReadMemberStart(ErsteTabelle(tabellen), 3));
        setArchiveEncoding(markiert);
        info.MemberBasis = ort.Basis;
        info.Ordner = ort.Ordner;
        info.Umbenannt = info.MemberBasis != datei.completeBaseName();
        const QString pfad = datei.path() + u'/' + info.MemberBasis + QStringLiteral(".velt");

        TNotenHeader header = aHeader;
        TSchuelerListe schueler;
        TSortedNotenListe noten;
        header.LoadFromFile(pfad, archive.get(), &info.Gelesen);
        schueler.LoadFromFile(MemberPfad(pfad, SchuelerSuffix), archive.get(), &info.Gelesen);
        schueler.WahlenLoadFromFileEx(MemberPfad(pfad, WahlenSuffix), archive.get(), &info.Gelesen);
        noten.LoadFromFile(pfad, archive.get(), &info.Gelesen);
        info.UnzugeordneteWahlen = int(schueler.UnzugeordneteWahlen().size());
        info.Kodierung = markiert;
        if (markiert == TTextEncoding::Ansi) {
            const QString erste = QFileInfo(archive->MemberName(ErsteTabelle(tabellen))).fileName();
            for (const TLeseBericht::TKodierung &tabelle : info.Gelesen.Kodierungen)
                if (SameTextAscii(tabelle.Tabelle, erste))
                    info.Kodierung = tabelle.Kodierung;
        }
        setArchiveEncoding(info.Kodierung);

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
