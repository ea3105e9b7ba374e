/*
 * Finds report templates in two folders, the shipped one (Mitgeliefert) and the user's own
 * (Eigene). It remembers the last folder used, in the settings under Reports or, without settings,
 * in a static for the run. Opening starts in that folder, and so does saving unless it is the
 * shipped one. Folders are compared through Pfad, so paths to one folder that are written
 * differently match.
 */
#include "uVorlagenOrte.h"

#include "InifilesEx.h"
#include "uEinstellungen.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString Abschnitt = QStringLiteral("Reports");
const QString Schluessel = QStringLiteral("Vorlagenordner");

// The same folder however it is written (a trailing separator, a link).
QString Pfad(const QString &aOrdner) {
    const QFileInfo ordner(aOrdner);
    const QString echt = ordner.canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, and the cleaned absolute path
    // still lets such folders be compared.
    return echt.isEmpty() ? QDir::cleanPath(ordner.absoluteFilePath()) : echt;
}

bool GleicherOrdner(const QString &aA, const QString &aB) {
    // An empty path never matches, not even another empty one.
    return !aA.isEmpty() && !aB.isEmpty() && Pfad(aA) == Pfad(aB);
}

// Without a settings file (tests, tools) the folder is kept for the run.
QString &OhneEinstellungen() {
    static QString ordner;
    return ordner;
}

// Empty when none was used or it is gone.
QString ZuletztBenutzt() {
    const QString ordner =
        Settings() ? Settings()->ReadString(Abschnitt, Schluessel, QString()) : OhneEinstellungen();
    return QFileInfo(ordner).isDir() ? ordner : QString();
}

} // namespace

QString TVorlagenEintrag::Name() const {
    return QFileInfo(Datei).completeBaseName();
}

bool TVorlagenOrte::IstEigene(const QString &aDatei) const {
    const QFileInfo datei(aDatei);
    if (!datei.isFile())
        return false;
    const QString ordner = datei.absolutePath();
    if (GleicherOrdner(ordner, Eigene))
        return true;
    // A file outside both folders counts as the user's when it can be written. One in the shipped
    // folder never does, unless that folder is also the own one.
    return !GleicherOrdner(ordner, Mitgeliefert) && datei.isWritable();
}

QList<TVorlagenEintrag> TVorlagenOrte::Vorlagen() const {
    QList<TVorlagenEintrag> vorlagen;
    const auto hinzufuegen = [&](const QString &aOrdner, bool aEigene) {
        const QDir ordner(aOrdner);
        for (const QFileInfo &datei : ordner.entryInfoList({QStringLiteral("*.rtn")}, QDir::Files))
            vorlagen.append({datei.absoluteFilePath(), aEigene});
    };
    // A report directory set to the teacher's own folder holds the teacher's templates.
    if (!GleicherOrdner(Mitgeliefert, Eigene))
        hinzufuegen(Mitgeliefert, false);
    hinzufuegen(Eigene, true);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable and case-insensitive, so equal names keep their order, with a shipped template before
    // an own one of the same name.
    std::stable_sort(vorlagen.begin(), vorlagen.end(),
                     [&](const TVorlagenEintrag &a, const TVorlagenEintrag &b) {
                         return collator.compare(a.Name(), b.Name()) < 0;
                     });
    return vorlagen;
}

QString TVorlagenOrte::Oeffnungsordner() const {
    const QString ordner = ZuletztBenutzt();
    return ordner.isEmpty() ? Mitgeliefert : ordner;
}

QString TVorlagenOrte::Speicherordner() const {
    const QString ordner = ZuletztBenutzt();
    // With no usable last folder, or the shipped one, saving falls back to the own folder.
    return ordner.isEmpty() || GleicherOrdner(ordner, Mitgeliefert) ? Eigene : ordner;
}

void TVorlagenOrte::Benutzt(const QString &aDatei) {
    const QString ordner = QFileInfo(aDatei).absolutePath();
    if (Settings())
        Settings()->WriteString(Abschnitt, Schluessel, ordner);
    else
        OhneEinstellungen() = ordner;
}
