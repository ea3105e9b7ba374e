#pragma once

#include "uDateiHelfer.h"
#include "uZipArchive.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Builds archives member by member, so tests can state exactly what a file holds.
using TMitglieder = QList<QPair<QString, QByteArray>>;

inline void ArchivSchreiben(const QString &aPath, const TMitglieder &aMitglieder) {
    auto archive = TZipArchive::CreateForWriting(aPath);
    for (const auto &[name, data] : aMitglieder)
        archive->AddMember(name, data);
    archive->Commit();
}

inline QByteArray Mitglied(const QString &aPath, const QString &aName) {
    auto archive = TZipArchive::OpenForReading(aPath);
    const int index = archive->FindMember(aName);
    return index < 0 ? QByteArray() : archive->ReadMember(index);
}

// Every member with its name, in archive order.
inline TMitglieder Mitglieder(const QString &aPath) {
    auto archive = TZipArchive::OpenForReading(aPath);
    TMitglieder mitglieder;
    for (int i = 0; i < archive->MemberCount(); ++i)
        mitglieder.append({archive->MemberName(i), archive->ReadMember(i)});
    return mitglieder;
}

inline QStringList MitgliedNamen(const QString &aPath) {
    auto archive = TZipArchive::OpenForReading(aPath);
    QStringList names;
    for (int i = 0; i < archive->MemberCount(); ++i)
        names.append(archive->MemberName(i));
    return names;
}

// The members' contents in archive order, without their names.
inline QList<QByteArray> MitgliedInhalte(const QString &aPath) {
    auto archive = TZipArchive::OpenForReading(aPath);
    QList<QByteArray> contents;
    for (int i = 0; i < archive->MemberCount(); ++i)
        contents.append(archive->ReadMember(i));
    return contents;
}

// UTF-8 with byte-order mark and CR LF line ends, as tables are written.
inline QByteArray Tabelle(const QString &aText) {
    QString text = aText;
    text.replace(u'\n', QStringLiteral("\r\n"));
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}
