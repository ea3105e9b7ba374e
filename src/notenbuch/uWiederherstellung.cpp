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

// Removes the copy of that name (without extension); the description first, as a copy
// without it is never offered.
void KopieLoeschen(const QString &aBasis) {
    QFile::remove(aBasis + Angaben);
    QFile::remove(aBasis + Archiv);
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
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           u"/Wiederherstellung"_s;
}

void TWiederherstellung::setStandardOrdner(const QString &aOrdner) {
    OrdnerVorgabe() = aOrdner;
}

void TWiederherstellung::StapelGeaendert() {
    if (!FBuch.Geaendert())
        Entfernen();
    else if (!FUhr.isActive())
        FUhr.start(); // not restarted by later changes: at most one interval behind
}

// One copy per grade file, so two windows on two files keep theirs apart.
QString TWiederherstellung::KopieName(const QString &aDatei) const {
    const QByteArray pfad = QFileInfo(aDatei).absoluteFilePath().toUtf8();
    return FOrdner + u'/' +
           QString::fromLatin1(
               QCryptographicHash::hash(pfad, QCryptographicHash::Sha1).toHex().left(16));
}

void TWiederherstellung::Schreiben() {
    FUhr.stop();
    if (!FBuch.Geaendert() || FBuch.Dateiname().isEmpty())
        return;
    const QString kopie = KopieName(FBuch.Dateiname());
    try {
        if (!QDir().mkpath(FOrdner))
            throw EVeltarisError(u"Der Ordner „%1“ kann nicht angelegt werden."_s.arg(FOrdner));
        FBuch.KopieSpeichern(kopie + Archiv);
        const QJsonObject angaben{
            {u"Datei"_s, FBuch.Dateiname()},
            {u"Zeit"_s, QDateTime::currentDateTime().toString(Qt::ISODateWithMs)}};
        WriteFileAtomically(kopie + Angaben, QJsonDocument(angaben).toJson());
        FKopie = kopie;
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
}

void TWiederherstellung::Wiederherstellen(const TKopie &aKopie) {
    FBuch.Wiederherstellen(aKopie.Kopie, aKopie.Datei);
    FKopie = aKopie.Kopie.chopped(Archiv.size());
}

void TWiederherstellung::Loeschen(const TKopie &aKopie) {
    KopieLoeschen(aKopie.Kopie.chopped(Archiv.size()));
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
        if (!kopie.Datei.isEmpty() && QFileInfo(kopie.Kopie).isFile())
            kopien.append(kopie);
    }
    std::sort(kopien.begin(), kopien.end(),
              [](const TKopie &a, const TKopie &b) { return a.Zeit > b.Zeit; });
    return kopien;
}
