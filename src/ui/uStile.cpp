/*
 * Applies Qt style sheets to the whole application: either the built-in sheet from a compiled-in
 * resource, or a chosen file that is first tried on a throwaway widget. While that trial runs, Qt
 * warnings are redirected into a local list. The global pointer FAbgefangeneWarnungen is the only
 * link between the temporary message handler and StilAnwenden, and it is non-null only during the
 * probe. StileSuchen supplies the name-to-file map from which a file is chosen.
 */
#include "uStile.h"

#include "uDateien.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

namespace {

// Qt reports an unreadable style sheet only as a warning while it is applied.
QStringList *FAbgefangeneWarnungen = nullptr;

// While installed, this handler keeps only warnings and drops every other message; nothing is
// passed on to the previous handler.
void WarnungenSammeln(QtMsgType aTyp, const QMessageLogContext &, const QString &aText) {
    if (FAbgefangeneWarnungen && aTyp == QtWarningMsg)
        FAbgefangeneWarnungen->append(aText);
}

// A missing file gives aOk false and an empty string, while an empty file gives aOk true with
// empty text, so callers must check both.
QString Lesen(const QString &aDatei, bool &aOk) {
    QFile file(aDatei);
    aOk = file.open(QIODevice::ReadOnly);
    return aOk ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

QString StandardStilName() {
    return QStringLiteral("Win10ModernSlateGray");
}

QString StilVerzeichnis() {
    return MitgelieferterOrdner(QStringLiteral("Styles"));
}

QMap<QString, QString> StileSuchen(const QString &aVerzeichnis) {
    QMap<QString, QString> stile;
    const QDir dir(aVerzeichnis);
    if (!dir.exists())
        return stile;
    // completeBaseName drops only the last suffix, so "Dark.Blue.Style" is listed as "Dark.Blue".
    for (const QFileInfo &info :
         dir.entryInfoList({QStringLiteral("*.Style")}, QDir::Files, QDir::Name))
        stile.insert(info.completeBaseName(), info.absoluteFilePath());
    return stile;
}

void StandardStilAnwenden() {
    Q_INIT_RESOURCE(uStile); // the style lives in this static library
    bool ok = false;
    // The read status is ignored, so an unreadable resource sets an empty sheet.
    qApp->setStyleSheet(Lesen(QStringLiteral(":/stile/DefaultStyle.qss"), ok));
}

QString StilAnwenden(const QString &aDatei) {
    bool ok = false;
    const QString sheet = Lesen(aDatei, ok);
    // A file holding only whitespace is refused like an empty one.
    if (!ok || sheet.trimmed().isEmpty()) {
        return QStringLiteral("Die Stildatei „%1“ kann nicht gelesen werden oder ist leer.")
            .arg(QDir::toNativeSeparators(aDatei));
    }
    // A probe widget parses the sheet before the whole program gets it.
    QStringList warnungen;
    FAbgefangeneWarnungen = &warnungen;
    const QtMessageHandler alt = qInstallMessageHandler(WarnungenSammeln);
    {
        // The probe lives in its own block so that it is destroyed before the old handler returns;
        // ensurePolished forces the sheet to be parsed now.
        QWidget probe;
        probe.setStyleSheet(sheet);
        probe.ensurePolished();
    }
    qInstallMessageHandler(alt);
    FAbgefangeneWarnungen = nullptr;
    // Only warnings mentioning "stylesheet" reject the file; any other warning is ignored.
    if (warnungen.filter(QStringLiteral("stylesheet"), Qt::CaseInsensitive).isEmpty()) {
        qApp->setStyleSheet(sheet);
        return {};
    }
    return QStringLiteral("Die Stildatei „%1“ ist kein gültiges Stylesheet; "
                          "das bisherige Aussehen bleibt.")
        .arg(QDir::toNativeSeparators(aDatei));
}
