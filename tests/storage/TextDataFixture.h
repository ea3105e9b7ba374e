#pragma once

// What the suites over the text tables share: bytes built by hand, the records a table
// reads, and a folder to read tables from, as files or as members of an archive.

#include "uEncoding.h"
#include "uErrors.h"
#include "uTextData.h"
#include "uZipArchive.h"

#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

inline const QString TableName = QStringLiteral("Tabelle.txt");

inline QByteArray bom(TTextEncoding aEncoding) {
    switch (aEncoding) {
    case TTextEncoding::Utf8:
        return QByteArrayLiteral("\xEF\xBB\xBF");
    case TTextEncoding::Utf16LE:
        return QByteArrayLiteral("\xFF\xFE");
    case TTextEncoding::Utf16BE:
        return QByteArrayLiteral("\xFE\xFF");
    default:
        break;
    }
    return {};
}

// Built by hand so the expected bytes do not come from the code under test.
inline QByteArray handEncoded(const QString &aText, TTextEncoding aEncoding, bool aWithBom = true) {
    QByteArray bytes = aWithBom ? bom(aEncoding) : QByteArray();
    switch (aEncoding) {
    case TTextEncoding::Utf8:
    case TTextEncoding::Utf8OhneBom:
        return bytes + aText.toUtf8();
    case TTextEncoding::Utf16LE:
    case TTextEncoding::Utf16BE:
    case TTextEncoding::Utf16LEOhneBom:
    case TTextEncoding::Utf16BEOhneBom:
        for (QChar c : aText) {
            const char high = char(c.unicode() >> 8);
            const char low = char(c.unicode() & 0xFF);
            if (MitMarke(aEncoding) == TTextEncoding::Utf16LE)
                bytes.append(low).append(high);
            else
                bytes.append(high).append(low);
        }
        return bytes;
    case TTextEncoding::Ansi:
        break;
    }
    // Only Latin-1 text is used here, where windows-1252 agrees with it.
    return bytes + aText.toLatin1();
}

inline bool writeBytes(const QString &aFile, const QByteArray &aBytes) {
    QFile file(aFile);
    return file.open(QIODevice::WriteOnly) && file.write(aBytes) == aBytes.size();
}

inline QByteArray readBytes(const QString &aFile) {
    QFile file(aFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every record from the first on, values of a record joined by " | ".
inline QStringList records(TTextData &aTable) {
    QStringList result;
    for (aTable.First(); !aTable.Eof(); aTable.Next()) {
        QStringList values;
        for (int i = 0; i < aTable.FieldCount(); ++i)
            values.append(aTable.Fields(i)->AsString());
        result.append(values.join(QStringLiteral(" | ")));
    }
    return result;
}

// An exception escaping a test function would end the whole run, so it becomes a failure.
inline void guarded(const std::function<void()> &aCall) {
    try {
        aCall();
    } catch (const EVeltarisError &e) {
        QTest::qFail(qPrintable(e.Message()), __FILE__, __LINE__);
    } catch (const std::exception &e) {
        QTest::qFail(e.what(), __FILE__, __LINE__);
    }
}

// The base of each suite: a fresh folder per test, made by OrdnerAnlegen in init and
// removed by OrdnerEntfernen in cleanup.
class TTestTextData : public QObject {
protected:
    void OrdnerAnlegen() {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
    }
    void OrdnerEntfernen() {
        FZip.reset();
        FDir.reset();
    }

    QString path(const QString &aName) const { return FDir->filePath(aName); }

    std::unique_ptr<TTextData> makeTable(const QByteArray &aBytes, TTextEncoding aEncoding,
                                         bool aInZip, QChar aSep) {
        if (aInZip) {
            const QString archive = path(QStringLiteral("noten.zip"));
            {
                auto writer = TZipArchive::CreateForWriting(archive);
                writer->AddMember(TableName, aBytes);
                writer->Commit();
            }
            FZip = TZipArchive::OpenForReading(archive);
            return std::make_unique<TTextData>(TableName, aSep, TTextData::ModeRead, aEncoding,
                                               FZip.get());
        }
        if (!writeBytes(path(TableName), aBytes))
            throw EVeltarisError(QStringLiteral("fixture not written"));
        return std::make_unique<TTextData>(path(TableName), aSep, TTextData::ModeRead, aEncoding);
    }

    std::unique_ptr<TTextData> open(const QByteArray &aBytes, TTextEncoding aEncoding, bool aInZip,
                                    QChar aSep = u';') {
        std::unique_ptr<TTextData> table;
        guarded([&] { table = makeTable(aBytes, aEncoding, aInZip, aSep); });
        return table;
    }

    std::unique_ptr<TTextData> openText(const QString &aText, QChar aSep = u';') {
        return open(handEncoded(aText, TTextEncoding::Utf8), TTextEncoding::Utf8, false, aSep);
    }

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TZipArchive> FZip; // read tables keep a pointer to their archive
};
