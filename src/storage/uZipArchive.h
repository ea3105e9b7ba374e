#pragma once

#include "uAtomareDatei.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

struct zip;
struct zip_source;

// One ZIP archive for one sequence of reads or writes. Reading works on a copy of the
// file taken at opening, so the file may change meanwhile; writing builds the archive in
// memory and replaces the target in one step at Commit, so a failed save leaves the
// previous file as it was. Failures raise EVeltarisError with a German message.
class TZipArchive {
public:
    // Members that inflate beyond this are refused, and so are archives beyond the other two,
    // from their directory before anything is inflated and again while inflating: a grade
    // file of a whole school is a few megabytes in five members.
    static constexpr qint64 MaxMemberSize = qint64(64) * 1024 * 1024;
    static constexpr qint64 MaxGesamtgroesse = qint64(512) * 1024 * 1024;
    static constexpr int MaxMitglieder = 10000;

    static std::unique_ptr<TZipArchive> OpenForReading(const QString &aFilename);
    static std::unique_ptr<TZipArchive> CreateForWriting(const QString &aFilename);
    ~TZipArchive();
    TZipArchive(const TZipArchive &) = delete;
    TZipArchive &operator=(const TZipArchive &) = delete;

    QString Filename() const { return FFilename; }
    int MemberCount() const;
    QString MemberName(int aIndex) const;
    // A member's name as the tables are looked up by: without the leading "./" that
    // "zip -r ." writes.
    QString TabellenName(int aIndex) const;
    // The folder the tables lie in ("" or a name ending in "/"); FindMember looks there.
    void setTabellenOrdner(const QString &aOrdner) { FTabellenOrdner = aOrdner; }
    // Index of the first member of that name in the tables' folder, compared without regard
    // to ASCII letter case; -1 when there is none.
    int FindMember(const QString &aName) const;
    // The member's bytes; a table's (aZeilenBytes > 0) refused as soon as a line passes
    // that many bytes or the line ends (CR and LF each) pass aZeilenenden.
    QByteArray ReadMember(int aIndex, qsizetype aZeilenBytes = 0, qsizetype aZeilenenden = 0) const;

    // Adds a Deflate-compressed member (write mode).
    void AddMember(const QString &aName, const QByteArray &aData);
    // Writes the archive and replaces the target file (write mode).
    // aZugriff: who may read the file written.
    void Commit(const TZugriff &aZugriff = {});

private:
    TZipArchive(const QString &aFilename, bool aWriting);
    [[noreturn]] void Fail(const QString &aReason) const;
    QString ErrorText(int aZipErrorCode) const;
    // Refuses, from the directory, what could not be read within bounds or not be saved back:
    // too many or too large members, names that are no plain file in the archive.
    void VerzeichnisPruefen();
    QString UnsichererName(int aIndex) const;

    QString FFilename;
    bool FWriting;
    QString FTabellenOrdner;
    QByteArray FFileData;            // backs the read-mode source
    QHash<QString, int> FNamen;      // ASCII-lower-cased table name -> first member
    mutable qint64 FEntpackt = 0;    // bytes inflated so far
    std::vector<QByteArray> FPuffer; // back the members added in write mode
    zip_source *FSource = nullptr;
    zip *FZip = nullptr;
};

// At most ten names, quoted, and how many more there are of aAnzahl: a message about a
// hostile archive must still fit on the screen.
QString NamenAufzaehlen(const QStringList &aNamen, qsizetype aAnzahl);
