/*
 * Reads and writes a grade archive's header, course and course-membership tables. Two settings
 * held at namespace level are used by every table opened here: the table separator, which falls
 * back lazily to the regional list separator, and the archive encoding, which is UTF-8 until it is
 * set. TSortedNotenListe groups memberships by course id in one pass and then attaches them to
 * each course as it is read. Saving renumbers course ids from 1 in both tables and hands each
 * record's line as read to TSatzRueckgabe, together with a callback that writes the values read
 * from that line. Memberships that belong to no course are written back as they were read.
 * EindeutigeKursnamen builds display names that tell apart courses with equal labels.
 */
#include "uNoten.h"

#include "uArchivMitglieder.h"
#include "uAsciiText.h"
#include "uErrors.h"
#include "uRegional.h"
#include "uSatzRueckgabe.h"
#include "uSpalten.h"
#include "uTextData.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

std::optional<QChar> &CurrentTableSeparator() {
    // Empty until TableSeparator is first called or setTableSeparator is used.
    static std::optional<QChar> separator;
    return separator;
}

TTextEncoding &CurrentArchiveEncoding() {
    static TTextEncoding encoding = TTextEncoding::Utf8;
    return encoding;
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
    // A null reader marks a column that is only written, never read.
    QString Name;
    void (*Lesen)(const TTextField &, TNotenHeader &);
    void (*Schreiben)(TTextField &, const TNotenHeader &);
};

const QList<THeaderSpalte> &HeaderSpalten() {
    using F = const TTextField &;
    using G = TTextField &;
    using H = const TNotenHeader &;
    // Built once on first use. Its order is the column order of the header written on saving.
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
    // One pointer per membership column, filled by FelderSuchen.
    TTextField *Index, *IdNr, *Fix, *TerminNr;
};

constexpr TSpalten<TIndexFelder, 4> IndexSpalten{{
    {u"Index", &TIndexFelder::Index},
    {u"IdNr", &TIndexFelder::IdNr},
    {u"Fix", &TIndexFelder::Fix},
    {u"TerminNr", &TIndexFelder::TerminNr},
}};

void IndexLesen(const TIndexFelder &f, TIndexItem &aItem) {
    // The Index column is not read here; callers use it to pick the course the membership belongs
    // to.
    aItem.IdNr = f.IdNr->AsCheckedInteger();
    aItem.fix = f.Fix->AsBoolean();
    aItem.TerminNr = f.TerminNr->AsCheckedInteger();
}

void IndexSchreiben(const TIndexFelder &f, const QString &aKursId, const TIndexItem &aItem) {
    // The course id is written raw, as given, so renumbered and kept text ids go out unchanged.
    f.Index->setAsRaw(aKursId);
    f.IdNr->setAsInteger(aItem.IdNr);
    f.Fix->setAsBoolean(aItem.fix);
    f.TerminNr->setAsInteger(aItem.TerminNr);
}

// The fields of one course record, looked up once per table.
struct TKursFelder {
    TTextField *Id, *Fach, *Kursart, *Gruppe, *Bez, *Lehrer;
};

constexpr TSpalten<TKursFelder, 6> KursSpalten{{
    {u"Id", &TKursFelder::Id},
    {u"Fach", &TKursFelder::Fach},
    {u"Kursart", &TKursFelder::Kursart},
    {u"Gruppe", &TKursFelder::Gruppe},
    {u"Bezeichnung", &TKursFelder::Bez},
    {u"Lehrer", &TKursFelder::Lehrer},
}};

std::unique_ptr<TNote> KursLesen(const TKursFelder &f) {
    return std::make_unique<TNote>(f.Lehrer->AsString(), f.Fach->AsString(), f.Gruppe->AsString(),
                                   f.Bez->AsString(), f.Kursart->AsString());
}

void KursSchreiben(const TKursFelder &f, const QString &aKursId, const TNote &aNote) {
    f.Id->setAsRaw(aKursId);
    f.Fach->setAsString(aNote.FachKrz);
    f.Kursart->setAsString(aNote.Kursart);
    f.Gruppe->setAsString(aNote.Gruppe);
    f.Bez->setAsString(aNote.Bez);
    f.Lehrer->setAsString(aNote.LehrerKrz);
}

// What a course id says in both tables: the number, or its text when it is none.
std::optional<qint32> KursNummer(const TTextField &aFeld) {
    bool ok = false;
    // Converts the field's value with toInt, e.g. "12" gives 12, while "A3" gives no number.
    const qint32 nummer = aFeld.Wert().toInt(&ok);
    return ok ? std::optional<qint32>(nummer) : std::nullopt;
}

QString KursSchluessel(const TTextField &aFeld) {
    const auto nummer = KursNummer(aFeld);
    // Numeric ids are normalised, so "012" in one table and "12" in the other give the same key
    // "12"; any other id keeps its text.
    return nummer ? QString::number(*nummer) : aFeld.Wert().toString();
}

// The id a course is saved with: its place from 1, or the id it was read with when that
// was no number.
QString GespeicherteId(const TNote &aNote, int aStelle) {
    // A course read with the id "A3" keeps it. A course with a numeric id saved at place 2 gets
    // "2".
    return aNote.GeleseneId.isEmpty() ? QString::number(aStelle) : aNote.GeleseneId;
}

} // namespace

void TNotenHeader::LoadFromFile(const QString &aFilename, TZipArchive *aZipFile,
                                TLeseBericht *aBericht) {
    TTextData table(MemberPfad(aFilename, HeaderSuffix), TableSeparator(), TTextData::ModeRead,
                    ArchiveEncoding(), aZipFile);
    // An empty header table leaves every header value as it was.
    if (table.RecordCount() == 0)
        return;
    table.RequireFields(HeaderNamen(true));
    HeaderLesen(table, *this);
    // Keeps the columns the file had and the raw line, so SaveToFile can hand them to
    // TSatzRueckgabe.
    FSpalten = table.Gelesen();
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
    // The callback reads the old values through rueckgabe.Leser() into a fresh header and writes
    // them into the record being posted.
    rueckgabe.Posten(FGeleseneZeile, [&] {
        TNotenHeader damals;
        HeaderLesen(rueckgabe.Leser(), damals);
        HeaderSchreiben(table, damals);
    });
    table.Close();
}

// ---- TNote

void TNote::LoadFromFile(qint32 anIdNr, TTextData &aTextFile) {
    const auto felder = FelderSuchen(aTextFile, IndexSpalten);
    // Rewinds with First and walks the whole table on each call, keeping only rows whose Index
    // equals anIdNr.
    for (aTextFile.First(); !aTextFile.Eof(); aTextFile.Next()) {
        if (felder.Index->AsInteger() != anIdNr)
            continue;
        auto item = std::make_unique<TIndexItem>();
        IndexLesen(felder, *item);
        // The raw line is kept so that saving can pass it to TSatzRueckgabe.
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
    // Also forgets the orphan memberships and the column sets remembered from the last load.
    FItems.clear();
    FWaisen.clear();
    FKursSpalten.reset();
    FIndexSpalten.reset();
}

void TSortedNotenListe::LoadFromFile(const QString &aFilename, TZipArchive *aZipFile,
                                     TLeseBericht *aBericht) {
    // Clearing first makes a load replace the list instead of adding to it.
    Clear();
    TTextData kurse(MemberPfad(aFilename, KurseSuffix), TableSeparator(), TTextData::ModeRead,
                    ArchiveEncoding(), aZipFile);
    TTextData index(MemberPfad(aFilename, IndexSuffix), TableSeparator(), TTextData::ModeRead,
                    ArchiveEncoding(), aZipFile);
    // Columns are required only when a table has records.
    if (kurse.RecordCount() > 0)
        kurse.RequireFields(SpaltenNamen(KursSpalten));
    if (index.RecordCount() > 0)
        index.RequireFields(SpaltenNamen(IndexSpalten));
    FKursSpalten = kurse.Gelesen();
    FIndexSpalten = index.Gelesen();

    // Memberships by course id in file order; one walk instead of one per course.
    QHash<QString, std::vector<TIndexItem>> mitglieder;
    const auto indexFelder = FelderSuchen(index, IndexSpalten);
    for (; !index.Eof(); index.Next()) {
        TIndexItem item;
        IndexLesen(indexFelder, item);
        item.GeleseneZeile = index.RoheZeile();
        // Keyed with KursSchluessel, the same key the course loop below computes, so that numeric
        // ids written differently still match.
        mitglieder[KursSchluessel(*indexFelder.Index)].push_back(item);
    }

    const auto kursFelder = FelderSuchen(kurse, KursSpalten);
    QSet<QString> gelesen;  // the ids the courses were read with
    QSet<QString> vergeben; // the ids they are saved with
    for (; !kurse.Eof(); kurse.Next()) {
        auto note = KursLesen(kursFelder);
        note->GeleseneZeile = kurse.RoheZeile();
        // A non-numeric id is kept as GeleseneId, so that saving writes it unchanged, and is
        // reported with the record's position.
        if (!KursNummer(*kursFelder.Id)) {
            note->GeleseneId = kursFelder.Id->AsRaw();
            if (aBericht)
                aBericht->NichtGedeutet.append(
                    QStringLiteral("Die Kurs-Id „%1“ (%2) ist keine Zahl; der Kurs behält sie "
                                   "mit seinen Schülern beim Sichern.")
                        .arg(kursFelder.Id->Wert(), kurse.Stelle()));
        }
        // Memberships are copied onto the course; the group stays in the map, and gelesen later
        // marks it as attached.
        const auto it = mitglieder.constFind(KursSchluessel(*kursFelder.Id));
        if (it != mitglieder.cend())
            for (const TIndexItem &item : *it)
                note->Append(std::make_unique<TIndexItem>(item));
        gelesen.insert(KursSchluessel(*kursFelder.Id));
        // Count()+1 is the place this course takes once added; the third course read with id "7"
        // is saved as "3".
        vergeben.insert(GespeicherteId(*note, Count() + 1));
        Add(std::move(note));
    }
    // Called after every course is read, so that both id sets are complete.
    WaisenMerken(mitglieder, gelesen, vergeben, aBericht);
    if (aBericht) {
        aBericht->Aufnehmen(kurse);
        aBericht->Aufnehmen(index);
    }
    index.Close();
    kurse.Close();
}

void TSortedNotenListe::WaisenMerken(const QHash<QString, std::vector<TIndexItem>> &aMitglieder,
                                     const QSet<QString> &aGelesen, const QSet<QString> &aVergeben,
                                     TLeseBericht *aBericht) {
    // A membership of no course is kept as read unless its id would name another course
    // once the courses are renumbered.
    qsizetype verworfen = 0;
    for (auto it = aMitglieder.cbegin(); it != aMitglieder.cend(); ++it) {
        // Groups whose key names a course that was read are already attached.
        if (aGelesen.contains(it.key()))
            continue;
        // E.g. courses read as 5 and 6 are saved as 1 and 2. Memberships with id 2 would join the
        // second course, so they are dropped and counted, while memberships with id 9 are kept as
        // orphans.
        if (aVergeben.contains(it.key()))
            verworfen += qsizetype(it->size());
        else
            FWaisen.insert(FWaisen.end(), it->begin(), it->end());
    }
    if (!aBericht)
        return;
    // Picks the singular or plural wording for the count.
    const auto anzahl = [](qsizetype n) {
        return n == 1 ? QStringLiteral("1 Kurszuordnung nennt")
                      : QStringLiteral("%1 Kurszuordnungen nennen").arg(n);
    };
    if (!FWaisen.empty())
        aBericht->NichtGedeutet.append(
            anzahl(qsizetype(FWaisen.size())) +
            QStringLiteral(" keinen Kurs der Datei; sie bleiben beim Sichern, wie sie waren."));
    if (verworfen > 0)
        aBericht->NichtGedeutet.append(
            anzahl(verworfen) +
            QStringLiteral(" keinen Kurs der Datei, aber eine Id, die beim Sichern ein anderer "
                           "Kurs trägt; sie werden nicht gesichert."));
}

void TSortedNotenListe::SaveToFile(const QString &aFilename, TZipArchive *aZipFile) const {
    TTextData kurse(MemberPfad(aFilename, KurseSuffix), TableSeparator(), TTextData::ModeWrite,
                    ArchiveEncoding(), aZipFile);
    TTextData index(MemberPfad(aFilename, IndexSuffix), TableSeparator(), TTextData::ModeWrite,
                    ArchiveEncoding(), aZipFile);
    // Course ids are renumbered from 1 in both tables.
    TSatzRueckgabe kursRueckgabe(kurse, Kopfzeile(KursSpalten), FKursSpalten,
                                 {SpaltenNamen(KursSpalten).first()});
    TSatzRueckgabe indexRueckgabe(index, Kopfzeile(IndexSpalten), FIndexSpalten,
                                  {SpaltenNamen(IndexSpalten).first()});
    // Fields of the records being written, and of the reader over each line as it was read.
    const auto kursFelder = FelderSuchen(kurse, KursSpalten);
    const auto gelesenerKurs = FelderSuchen(kursRueckgabe.Leser(), KursSpalten);
    const auto indexFelder = FelderSuchen(index, IndexSpalten);
    const auto gelesenerIndex = FelderSuchen(indexRueckgabe.Leser(), IndexSpalten);
    int stelle = 0;
    for (const auto &note : FItems) {
        // Places count from 1, matching the Count()+1 used while loading.
        const QString id = GespeicherteId(*note, ++stelle);
        kurse.Edit();
        KursSchreiben(kursFelder, id, *note);
        kursRueckgabe.Posten(note->GeleseneZeile,
                             [&] { KursSchreiben(kursFelder, id, *KursLesen(gelesenerKurs)); });
        for (const auto &item : *note) {
            index.Edit();
            IndexSchreiben(indexFelder, id, *item);
            // Same for memberships: the values as read, filed under the course's new id.
            indexRueckgabe.Posten(item->GeleseneZeile, [&] {
                TIndexItem damals;
                IndexLesen(gelesenerIndex, damals);
                IndexSchreiben(indexFelder, id, damals);
            });
        }
    }
    // Orphan memberships are posted with their raw line and read position after every course's
    // memberships.
    for (const TIndexItem &waise : FWaisen)
        index.Post(waise.GeleseneZeile.Text, waise.GeleseneZeile.Nr);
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

QHash<const TNote *, QString> EindeutigeKursnamen(const TSortedNotenListe &aNoten) {
    QHash<QString, QList<const TNote *>> nachLabel;
    for (const auto &note : aNoten)
        nachLabel[note->Label().toCaseFolded()].append(note.get());
    QHash<const TNote *, QString> namen;
    for (const QList<const TNote *> &kurse : std::as_const(nachLabel)) {
        if (kurse.size() == 1) {
            // A label shared with no other course is used unchanged.
            namen.insert(kurse.first(), kurse.first()->Label());
            continue;
        }
        QHash<QString, int> jeGruppe;
        for (const TNote *kurs : kurse)
            ++jeGruppe[kurs->Gruppe.trimmed().toCaseFolded()];
        QHash<QString, int> gezaehlt;
        for (const TNote *kurs : kurse) {
            const QString gruppe = kurs->Gruppe.trimmed();
            const QString schluessel = gruppe.toCaseFolded();
            QStringList zusatz;
            if (!gruppe.isEmpty())
                zusatz << gruppe;
            if (gruppe.isEmpty() || jeGruppe.value(schluessel) > 1)
                zusatz << QString::number(++gezaehlt[schluessel]);
            namen.insert(kurs, QStringLiteral("%1 (%2)").arg(kurs->Label(), zusatz.join(u", ")));
        }
    }
    return namen;
}
