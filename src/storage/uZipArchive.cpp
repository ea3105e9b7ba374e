/*
 * Wraps libzip so a grade file can be read from, or written to, a ZIP archive with limits on what
 * reading may cost. Reading copies the whole file into FFileData, opens libzip on that buffer and
 * runs VerzeichnisPruefen, which refuses oversize, unsafe or duplicate members and fills FNamen
 * for FindMember. ReadMember then inflates one member while counting bytes against the per-member
 * and the whole-archive limit. Writing opens libzip on an empty memory buffer, AddMember queues
 * data held in FPuffer, and Commit closes the archive, reads the finished bytes back from the kept
 * source and hands them to WriteFileAtomically. Failures go through Fail, which throws with the
 * file name and a German text from ErrorText.
 */
#include "uZipArchive.h"

#include "uAsciiText.h"
#include "uDateien.h"
#include "uErrors.h"

#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <zip.h>

namespace {

// RAII holder for a libzip error record, initialised on construction and released on destruction;
// its operator& lets a call such as zip_open_from_source(..., &error) receive the inner
// zip_error_t directly.
class TZipError {
public:
    TZipError() { zip_error_init(&FError); }
    ~TZipError() { zip_error_fini(&FError); }
    zip_error_t *operator&() { return &FError; }
    int Code() { return zip_error_code_zip(&FError); }

private:
    zip_error_t FError;
};

} // namespace

TZipArchive::TZipArchive(const QString &aFilename, bool aWriting)
    : FFilename(aFilename), FWriting(aWriting) {}

// In read mode zip_discard also releases FSource, which zip_open_from_source took over. In write
// mode CreateForWriting added a reference with zip_source_keep, so that extra reference is dropped
// here. After Commit FZip is null and only the source is left to free.
TZipArchive::~TZipArchive() {
    if (FZip)
        zip_discard(FZip);
    if (FWriting && FSource)
        zip_source_free(FSource);
}

// Never returns: throws with only the file's base name, e.g. „noten.zip“, in front of the reason.
void TZipArchive::Fail(const QString &aReason) const {
    throw EVeltarisError(
        QStringLiteral("Notendatei „%1“: %2").arg(QFileInfo(FFilename).fileName(), aReason));
}

// Maps the libzip codes a reader is likely to meet onto German messages; any other code falls
// through to a generic text that carries the number.
QString TZipArchive::ErrorText(int aZipErrorCode) const {
    switch (aZipErrorCode) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("Die Datei ist kein ZIP-Archiv.");
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
        return QStringLiteral("Das Archiv ist beschädigt oder unvollständig.");
    case ZIP_ER_CRC:
        return QStringLiteral("Die Prüfsumme stimmt nicht, das Archiv ist beschädigt.");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("Das Archiv verwendet ein nicht unterstütztes Packverfahren.");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("Das Archiv ist verschlüsselt und kann nicht gelesen werden.");
    case ZIP_ER_MEMORY:
        return QStringLiteral("Nicht genügend Arbeitsspeicher.");
    case ZIP_ER_ZLIB:
        return QStringLiteral("Die gepackten Daten sind beschädigt.");
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        return QStringLiteral("Beim Lesen des Archivs trat ein Fehler auf.");
    default:
        break;
    }
    // libzip's own texts are English.
    return QStringLiteral("Das Archiv ist beschädigt (Fehler %1 der ZIP-Bibliothek).")
        .arg(aZipErrorCode);
}

std::unique_ptr<TZipArchive> TZipArchive::OpenForReading(const QString &aFilename) {
    std::unique_ptr<TZipArchive> archive(new TZipArchive(aFilename, false));
    // FFileData backs the buffer source, so it must live as long as FSource; the final 0 in the
    // create call tells libzip not to free it.
    archive->FFileData = ReadWholeFile(aFilename, TReadCheck::UnchangedAndInPlace);
    if (archive->FFileData.isEmpty())
        archive->Fail(QStringLiteral("Die Datei ist leer."));

    TZipError error;
    archive->FSource = zip_source_buffer_create(archive->FFileData.constData(),
                                                zip_uint64_t(archive->FFileData.size()), 0, &error);
    if (!archive->FSource)
        archive->Fail(archive->ErrorText(error.Code()));
    // On success libzip owns FSource; on failure it does not, so it is freed here and nulled
    // before Fail throws, leaving nothing for the destructor to release twice.
    archive->FZip = zip_open_from_source(archive->FSource, ZIP_RDONLY, &error);
    if (!archive->FZip) {
        zip_source_free(archive->FSource);
        archive->FSource = nullptr;
        archive->Fail(archive->ErrorText(error.Code()));
    }
    // Runs before the caller gets the archive, so every archive returned has passed the member,
    // size and name limits and has FNamen filled.
    archive->VerzeichnisPruefen();
    return archive;
}

namespace {

// Numbers in messages as a German reader writes them: 10.000.
QString Zahl(qint64 aZahl) {
    return QLocale(QLocale::German).toString(aZahl);
}

// The limit in whole MiB: 512 for MaxGesamtgroesse of 512 * 1024 * 1024 bytes.
QString ZuGross() {
    return QStringLiteral("Das Archiv ist entpackt größer als %1 MiB und wird nicht gelesen.")
        .arg(TZipArchive::MaxGesamtgroesse / (1024 * 1024));
}

} // namespace

QString NamenAufzaehlen(const QStringList &aNamen, qsizetype aAnzahl) {
    constexpr qsizetype Genannt = 10;
    QStringList namen;
    for (const QString &name : aNamen.mid(0, Genannt))
        namen.append(QStringLiteral("„%1“").arg(name));
    QString text = namen.join(QStringLiteral(", "));
    // aAnzahl may exceed the names handed in: with 13 duplicates and 10 names kept, the text ends
    // „und 3 weitere“.
    if (aAnzahl > Genannt)
        text += QStringLiteral(" und %1 weitere").arg(Zahl(aAnzahl - Genannt));
    return text;
}

namespace {

// Reads aBytes bytes at aStelle as an unsigned little-endian number, starting from the last byte:
// bytes 0x34 0x12 with aBytes 2 give 0x1234. The caller must keep aStelle + aBytes inside aDaten.
quint32 LittleEndian(QByteArrayView aDaten, qsizetype aStelle, int aBytes) {
    quint32 wert = 0;
    for (int i = aBytes - 1; i >= 0; --i)
        wert = (wert << 8) | uchar(aDaten[aStelle + i]);
    return wert;
}

// The members, in directory order, whose name holds a NUL: libzip hands such a name on cut
// at the NUL, so it could not be written back as it stands. Read from the central directory
// itself; an archive libzip opened has one where its end record says.
QSet<int> NamenMitNul(QByteArrayView aDatei) {
    QSet<int> treffer;
    // The last end-of-central-directory signature is taken; its record is at least 22 bytes, with
    // the total entry count at offset 10 and the directory's start offset at 16.
    const qsizetype ende = aDatei.lastIndexOf(QByteArrayView("PK\x05\x06", 4));
    if (ende < 0 || ende + 22 > aDatei.size())
        return treffer;
    const quint32 anzahl = LittleEndian(aDatei, ende + 10, 2);
    qsizetype stelle = LittleEndian(aDatei, ende + 16, 4);
    // Each central directory header has 46 fixed bytes followed by the name (length at offset 28),
    // the extra field (30) and the comment (32). The walk stops at the first header that is cut
    // off or lacks its signature, so a damaged directory yields fewer hits rather than a read past
    // the end.
    for (quint32 i = 0; i < anzahl && stelle + 46 <= aDatei.size(); ++i) {
        if (aDatei.sliced(stelle, 4) != QByteArrayView("PK\x01\x02", 4))
            break;
        const qsizetype laenge = LittleEndian(aDatei, stelle + 28, 2);
        if (stelle + 46 + laenge > aDatei.size())
            break;
        // i counts headers in directory order, and VerzeichnisPruefen uses it as libzip's member
        // index.
        if (aDatei.sliced(stelle + 46, laenge).contains('\0'))
            treffer.insert(int(i));
        stelle += 46 + laenge + LittleEndian(aDatei, stelle + 30, 2) +
                  LittleEndian(aDatei, stelle + 32, 2);
    }
    return treffer;
}

} // namespace

// Returns why a member's name may not be used, as a phrase for a German message, or an empty
// string when it may; a name libzip cannot give raw counts as unreadable.
QString TZipArchive::UnsichererName(int aIndex) const {
    const QString name = MemberName(aIndex);
    if (!zip_get_name(FZip, zip_uint64_t(aIndex), ZIP_FL_ENC_RAW))
        return QStringLiteral("einen unlesbaren Namen");
    // Backslashes count as separators, so a\..\b is refused like a/../b; only a whole „..“ segment
    // counts, so a..b passes.
    const QString pfad = QString(name).replace(u'\\', u'/');
    if (pfad.startsWith(u'/') || pfad.split(u'/').contains(QStringLiteral("..")))
        return QStringLiteral("einen Pfad außerhalb des Archivs");
    zip_uint8_t system = 0;
    zip_uint32_t attribute = 0;
    // On Unix-made entries the upper 16 bits of the external attributes hold the file mode, and
    // type bits 0120000 under the mask 0170000 mark a symbolic link. Entries from other systems,
    // or whose attributes cannot be read, pass.
    if (zip_file_get_external_attributes(FZip, zip_uint64_t(aIndex), 0, &system, &attribute) == 0 &&
        system == ZIP_OPSYS_UNIX && ((attribute >> 16) & 0170000) == 0120000)
        return QStringLiteral("eine Verknüpfung statt einer Datei");
    return {};
}

void TZipArchive::VerzeichnisPruefen() {
    // The member count is checked first, so a directory of millions of entries fails before the
    // loop walks it.
    const zip_int64_t anzahl = zip_get_num_entries(FZip, 0);
    if (anzahl > MaxMitglieder)
        Fail(QStringLiteral("Das Archiv enthält %1 Dateien, eine Notendatei fünf Tabellen. Mehr "
                            "als %2 Dateien werden nicht gelesen.")
                 .arg(Zahl(anzahl), Zahl(MaxMitglieder)));
    qint64 gesamt = 0;
    QSet<QString> gesehen;
    QStringList doppelt;
    qsizetype doppelteAnzahl = 0;
    // Computed once from the raw bytes, as libzip's own names stop at the NUL and cannot show it.
    const QSet<int> mitNul = NamenMitNul(FFileData);
    for (int i = 0; i < int(anzahl); ++i) {
        if (mitNul.contains(i))
            Fail(QStringLiteral("Die Datei „%1“ im Archiv hat ein Nullzeichen im Namen und kann "
                                "nicht gelesen werden.")
                     .arg(MemberName(i)));
        zip_stat_t stat;
        zip_stat_init(&stat);
        // Declared sizes are summed, each capped at one byte over the archive limit, so 10000
        // members cannot overflow qint64. A member of unknown size adds nothing here and is caught
        // while inflating.
        if (zip_stat_index(FZip, zip_uint64_t(i), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
            gesamt += qint64(qMin<zip_uint64_t>(stat.size, zip_uint64_t(MaxGesamtgroesse) + 1));
        if (const QString grund = UnsichererName(i); !grund.isEmpty())
            Fail(QStringLiteral("Die Datei „%1“ im Archiv hat %2 und kann nicht gelesen werden.")
                     .arg(MemberName(i), grund));
        const QString name = MemberName(i);
        // Duplicates by exact name are all counted, but only the first ten are kept for the
        // message.
        if (gesehen.contains(name)) {
            if (doppelt.size() < 10)
                doppelt.append(name);
            ++doppelteAnzahl;
        }
        gesehen.insert(name);
        // Keys are lower-cased table names and the first member of a name wins, so names differing
        // only in ASCII case pass the duplicate check, yet only the earlier one is found by
        // FindMember.
        const QString schluessel = AsciiLowerCase(TabellenName(i));
        if (!FNamen.contains(schluessel))
            FNamen.insert(schluessel, i);
    }
    // Duplicates and the total size are judged after the loop, so a NUL or unsafe name anywhere in
    // the directory is reported before them.
    if (doppelteAnzahl > 0)
        Fail(QStringLiteral("Das Archiv enthält mehrere Dateien desselben Namens (%1). Es ist "
                            "beschädigt und wird nicht gelesen.")
                 .arg(NamenAufzaehlen(doppelt, doppelteAnzahl)));
    if (gesamt > MaxGesamtgroesse)
        Fail(ZuGross());
}

std::unique_ptr<TZipArchive> TZipArchive::CreateForWriting(const QString &aFilename) {
    std::unique_ptr<TZipArchive> archive(new TZipArchive(aFilename, true));
    TZipError error;
    // An empty growable buffer into which zip_close will write the finished archive.
    archive->FSource = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!archive->FSource)
        archive->Fail(archive->ErrorText(error.Code()));
    archive->FZip = zip_open_from_source(archive->FSource, ZIP_TRUNCATE, &error);
    if (!archive->FZip)
        archive->Fail(archive->ErrorText(error.Code()));
    // The extra reference keeps FSource alive after zip_close, so Commit can read the bytes back;
    // the destructor drops it.
    zip_source_keep(archive->FSource);
    return archive;
}

int TZipArchive::MemberCount() const {
    // 0 once Commit has nulled FZip.
    return FZip ? int(zip_get_num_entries(FZip, 0)) : 0;
}

QString TZipArchive::MemberName(int aIndex) const {
    // ENC_GUESS lets libzip decide how to decode a name not flagged as UTF-8; a missing name gives
    // an empty string.
    const char *name = zip_get_name(FZip, zip_uint64_t(aIndex), ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

QString TZipArchive::TabellenName(int aIndex) const {
    QString name = MemberName(aIndex);
    // Repeated prefixes go too: „././a.csv“ becomes „a.csv“.
    while (name.startsWith(QStringLiteral("./")))
        name.remove(0, 2);
    return name;
}

int TZipArchive::FindMember(const QString &aName) const {
    // The folder is prefixed before lower-casing, so with folder „Noten/“ a search for „Kurse.csv“
    // finds a member stored as „./noten/KURSE.CSV“.
    return FNamen.value(AsciiLowerCase(FTabellenOrdner + aName), -1);
}

QByteArray TZipArchive::ReadMember(int aIndex, qsizetype aZeilenBytes,
                                   qsizetype aZeilenenden) const {
    // Taken once up front so every failMember message can name the member.
    const QString member = MemberName(aIndex);
    const auto failMember = [&](const QString &aReason) {
        Fail(QStringLiteral("Tabelle „%1“: %2").arg(member, aReason));
    };
    const QString tooLarge =
        QStringLiteral("Die Tabelle ist entpackt größer als %1 MiB und wird nicht gelesen.")
            .arg(MaxMemberSize / (1024 * 1024));

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(FZip, zip_uint64_t(aIndex), 0, &stat) != 0)
        failMember(ErrorText(zip_error_code_zip(zip_get_error(FZip))));
    // An honestly declared oversize member fails here without inflating; stat.size is trusted only
    // when ZIP_STAT_SIZE is set.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(MaxMemberSize))
        failMember(tooLarge);

    zip_file_t *file = zip_fopen_index(FZip, zip_uint64_t(aIndex), 0);
    if (!file)
        failMember(ErrorText(zip_error_code_zip(zip_get_error(FZip))));
    // The declared size may lie, so the limit also holds while inflating.
    QByteArray data;
    data.reserve(qsizetype(qMin<zip_uint64_t>(stat.size, zip_uint64_t(MaxMemberSize))));
    char buffer[65536];
    qsizetype zeile = 1;
    qsizetype zeilenlaenge = 0;
    qsizetype zeilenenden = 0;
    // Reads 64 KiB at a time; each chunk is checked against the member limit, the running archive
    // total and, for tables, the line limits before it is appended.
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            const int code = zip_error_code_zip(zip_file_get_error(file));
            zip_fclose(file);
            failMember(ErrorText(code));
        }
        if (n == 0)
            break;
        // Checked before appending, so data never grows beyond MaxMemberSize.
        if (data.size() + n > MaxMemberSize) {
            zip_fclose(file);
            failMember(tooLarge);
        }
        // FEntpackt is mutable and adds up over all ReadMember calls on this archive, so many
        // members each under 64 MiB still stop at 512 MiB in total.
        FEntpackt += n;
        if (FEntpackt > MaxGesamtgroesse) {
            zip_fclose(file);
            Fail(ZuGross());
        }
        // A line of millions of separators is refused before it is all inflated.
        for (zip_int64_t i = 0; aZeilenBytes > 0 && i < n; ++i) {
            // Any byte other than CR or LF lengthens the current line; zeilenlaenge and zeile
            // carry across chunks, so a line split between two reads is measured whole.
            if (buffer[i] != '\n' && buffer[i] != '\r') {
                if (++zeilenlaenge <= aZeilenBytes)
                    continue;
                zip_fclose(file);
                failMember(QStringLiteral("Zeile %1 ist länger als %2 Bytes, länger als je ein "
                                          "Satz war. Die Tabelle wird nicht gelesen.")
                               .arg(Zahl(zeile), Zahl(aZeilenBytes)));
            }
            // Only LF advances the line number used in messages; either end resets the length.
            zeile += buffer[i] == '\n';
            zeilenlaenge = 0;
            // CR LF counts twice; blank lines count as well, as they cost as much to read.
            if (aZeilenenden > 0 && ++zeilenenden > aZeilenenden) {
                zip_fclose(file);
                // The limit counts line ends, so the message halves it to speak of lines:
                // aZeilenenden 200000 reads as „mehr als 100.000 Zeilen“.
                failMember(QStringLiteral("Die Tabelle hat mehr als %1 Zeilen, mehr als je eine "
                                          "Schule hatte. Sie wird nicht gelesen.")
                               .arg(Zahl(aZeilenenden / 2)));
            }
        }
        data.append(buffer, qsizetype(n));
    }
    // zip_fclose returns a libzip error code itself, so it goes straight to ErrorText.
    const int closeResult = zip_fclose(file);
    if (closeResult != 0)
        failMember(ErrorText(closeResult));
    return data;
}

void TZipArchive::AddMember(const QString &aName, const QByteArray &aData) {
    // FZip is null once Commit has run.
    if (!FZip)
        Fail(QStringLiteral("Das Archiv ist bereits geschrieben."));
    // libzip reads the data only when the archive is written; FPuffer keeps it alive.
    FPuffer.push_back(aData);
    zip_source_t *source =
        zip_source_buffer(FZip, FPuffer.back().constData(), zip_uint64_t(aData.size()), 0);
    if (!source)
        Fail(ErrorText(zip_error_code_zip(zip_get_error(FZip))));
    // A source that zip_file_add did not take over stays the caller's, hence the free on failure.
    const zip_int64_t index =
        zip_file_add(FZip, aName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        Fail(ErrorText(zip_error_code_zip(zip_get_error(FZip))));
    }
    // Level 6: level 9, libzip's default, takes three times as long for 5 % less.
    zip_set_file_compression(FZip, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
}

void TZipArchive::Commit(const TZugriff &aZugriff) {
    // zip_close writes the archive into FSource and ends FZip, which is nulled so neither
    // AddMember nor the destructor uses it again.
    if (zip_close(FZip) != 0)
        Fail(ErrorText(zip_error_code_zip(zip_get_error(FZip))));
    FZip = nullptr;

    QByteArray bytes;
    zip_stat_t stat;
    // Reading back needs the size from zip_source_stat and an open source; the bytes are read in
    // one call and must all arrive.
    if (zip_source_stat(FSource, &stat) != 0 || zip_source_open(FSource) != 0)
        Fail(ErrorText(zip_error_code_zip(zip_source_error(FSource))));
    bytes.resize(qsizetype(stat.size));
    const zip_int64_t n = zip_source_read(FSource, bytes.data(), stat.size);
    zip_source_close(FSource);
    if (n != zip_int64_t(stat.size))
        Fail(ErrorText(zip_error_code_zip(zip_source_error(FSource))));

    // Only now is the target touched, so every earlier failure leaves the old file as it was.
    WriteFileAtomically(FFilename, bytes, {}, aZugriff);
}
