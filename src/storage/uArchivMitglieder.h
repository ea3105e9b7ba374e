#pragma once

// The members of a grade archive, as the tables that read and write them name them.

#include <QFileInfo>
#include <QString>

inline const QString HeaderSuffix = QStringLiteral("_Header.txt");
inline const QString SchuelerSuffix = QStringLiteral("_Schueler.txt");
inline const QString WahlenSuffix = QStringLiteral("_SchuelerFaecher.txt");
inline const QString IndexSuffix = QStringLiteral("_Index.txt");
inline const QString KurseSuffix = QStringLiteral(".txt");

// The path of a member: the archive's path without its last extension, plus the suffix.
// Only its file-name part names the member.
inline QString MemberPfad(const QString &aFilename, const QString &aSuffix) {
    const QFileInfo info(aFilename);
    return info.path() + u'/' + info.completeBaseName() + aSuffix;
}
