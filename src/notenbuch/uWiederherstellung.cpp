#include "uWiederherstellung.h"

#include "uDateien.h"
#include "uErrors.h"
#include "uNotenbuch.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString Archiv = u".velt"_s;
const QString Angaben = u".json"_s;

const QString Sperre = u".lock"_s;

// Removes the copy of that name (without extension); the description first, as a copy
// without it is never offered.
void KopieLoeschen(const QString &aBasis) {
    QFile::remove(aBasis + Angaben);
    QFile::remove(aBasis + Archiv);
}

// The lock of the copy aBasis, taken; none while a running program holds it. A lock whose
// program has ended is stale and goes, however old.
std::unique_ptr<QLockFile> Sperren(const QString &aBasis) {
    auto sperre = std::make_unique<QLockFile>(aBasis + Sperre);
    sperre->setStaleLockTime(0);
    if (!sperre->tryLock(0))
        return nullptr;
    QFile::setPermissions(sperre->fileName(), QFile::ReadOwner | QFile::WriteOwner);
    return sperre;
}

bool InGebrauch(const QString &aBasis) {
    return !Sperren(aBasis);
}

QString &OrdnerVorgabe() {
    static QString ordner;
    return ordner;
}

} // namespace

TWiederherstellung::TWiederherstellung(TNotenbuch &aBuch, const QString &aOrdner, QObject *aParent)
    : QObject(aParent), FBuch(aBuch), FOrdner(aOrdner) {
    FUhr.setSingleShot(true);
    FUhr.setInterval(Verzoegerung);
    connect(&FUhr, &QTimer::timeout, this, &TWiederherstellung::Schreiben);
    connect(&FBuch.Stapel(), &QUndoStack::indexChanged, this, &TWiederherstellung::StapelGeaendert);
    connect(&FBuch.Stapel(), &QUndoStack::cleanChanged, this, &TWiederherstellung::StapelGeaendert);
}

QString TWiederherstellung::StandardOrdner() {
    if (!OrdnerVorgabe().isEmpty())
        return OrdnerVorgabe();
    // The local folder: on Windows the roaming one would carry pupils' data to the school's
    // server with the profile.
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           u"/Wiederherstellung"_s;
}

void TWiederherstellung::setStandardOrdner(const QString &aOrdner) {
    OrdnerVorgabe() = aOrdner;
}

void TWiederherstellung::setAn(bool aAn) {
    FAn = aAn;
    StapelGeaendert();
}

void TWiederherstellung::StapelGeaendert() {
    if (!FAn || !FBuch.Geaendert())
        Entfernen();
    else if (!FUhr.isActive())
        FUhr.start(); // not restarted by later changes: at most one interval behind
}

// Named by the file and the moment, so two windows keep theirs apart and a copy left for
// later is not overwritten when the same file is edited again.
QString TWiederherstellung::NeuerKopieName(const QString &aDatei) const {
    const QByteArray pfad = QFileInfo(aDatei).absoluteFilePath().toUtf8();
    return FOrdner + u'/' +
           QString::fromLatin1(
               QCryptographicHash::hash(pfad, QCryptographicHash::Sha1).toHex().left(16)) +
           u'-' + QString::number(QDateTime::currentMSecsSinceEpoch());
}

void TWiederherstellung::Schreiben() {
    FUhr.stop();
    if (!FAn || !FBuch.Geaendert() || FBuch.Dateiname().isEmpty())
        return;
    try {
        // Pupils' data: the folder and all in it are the user's alone.
        if (!QDir().mkpath(FOrdner) ||
            !QFile::setPermissions(FOrdner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            throw EVeltarisError(u"Der Ordner „%1“ kann nicht angelegt werden."_s.arg(FOrdner));
        if (FKopie.isEmpty() || FKopieVon != FBuch.Dateiname()) {
            Entfernen();
            const QString neu = NeuerKopieName(FBuch.Dateiname());
            FSperre = Sperren(neu);
            if (!FSperre)
                throw EVeltarisError(u"Die Sperrdatei „%1“ ist belegt."_s.arg(neu + Sperre));
            FKopie = neu;
            FKopieVon = FBuch.Dateiname();
        }
        FBuch.KopieSpeichern(FKopie + Archiv, TZugriff::NurBesitzer());
        const QJsonObject angaben{
            {u"Datei"_s, FBuch.Dateiname()},
            {u"Zeit"_s, QDateTime::currentDateTime().toString(Qt::ISODateWithMs)}};
        WriteFileAtomically(FKopie + Angaben, QJsonDocument(angaben).toJson(), {},
                            TZugriff::NurBesitzer());
    } catch (const EVeltarisError &e) {
        emit Fehler(u"Die Wiederherstellungskopie konnte nicht geschrieben werden: "_s +
                    e.Message());
    }
}

void TWiederherstellung::Entfernen() {
    FUhr.stop();
    if (FKopie.isEmpty())
        return;
    KopieLoeschen(FKopie);
    FKopie.clear();
    FKopieVon.clear();
    FSperre.reset();
}

void TWiederherstellung::Wiederherstellen(const TKopie &aKopie) {
    const QString basis = aKopie.Kopie.chopped(Archiv.size());
    if (basis == FKopie)
        return;
    std::unique_ptr<QLockFile> sperre = Sperren(basis);
    if (!sperre)
        throw EVeltarisError(u"Die Kopie für „%1“ wird von einem anderen laufenden Veltaris "
                             "bearbeitet."_s.arg(aKopie.Datei));
    // Replacing the book removes the copy this run kept of the one before.
    FBuch.Wiederherstellen(aKopie.Kopie, aKopie.Datei);
    FKopie = basis;
    FKopieVon = aKopie.Datei;
    FSperre = std::move(sperre);
}

void TWiederherstellung::Loeschen(const TKopie &aKopie) {
    const QString basis = aKopie.Kopie.chopped(Archiv.size());
    if (!InGebrauch(basis))
        KopieLoeschen(basis);
}

QList<TWiederherstellung::TKopie> TWiederherstellung::Suchen(const QString &aOrdner) {
    QList<TKopie> kopien;
    const QDir ordner(aOrdner);
    for (const QFileInfo &info : ordner.entryInfoList({u"*"_s + Angaben}, QDir::Files)) {
        QFile datei(info.filePath());
        if (!datei.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject angaben = QJsonDocument::fromJson(datei.read(64 * 1024)).object();
        TKopie kopie{info.path() + u'/' + info.completeBaseName() + Archiv,
                     angaben.value(u"Datei"_s).toString(),
                     QDateTime::fromString(angaben.value(u"Zeit"_s).toString(), Qt::ISODateWithMs)};
        if (!kopie.Datei.isEmpty() && QFileInfo(kopie.Kopie).isFile() &&
            !InGebrauch(info.path() + u'/' + info.completeBaseName()))
            kopien.append(kopie);
    }
    std::sort(kopien.begin(), kopien.end(),
              [](const TKopie &a, const TKopie &b) { return a.Zeit > b.Zeit; });
    return kopien;
}
