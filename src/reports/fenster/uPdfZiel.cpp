#include "uPdfZiel.h"

#include "uDateien.h"

#include <QDir>
#include <QFileInfo>

QString PdfDateiname(const QString &aVorlage, const QString &aUmfang, QDate aDatum,
                     const std::function<bool(const QString &)> &aVergeben) {
    QString stamm = QFileInfo(aVorlage).completeBaseName();
    if (stamm.isEmpty())
        stamm = QStringLiteral("Report");
    const QString umfang = Dateinamenteil(aUmfang);
    if (!umfang.isEmpty())
        stamm += u' ' + umfang;
    const QString basis = stamm + u' ' + aDatum.toString(Qt::ISODate);
    QString name = basis + QStringLiteral(".pdf");
    for (int nummer = 2; aVergeben(name); ++nummer)
        name = QStringLiteral("%1, %2.pdf").arg(basis).arg(nummer);
    return name;
}

QString TPdfZiel::NeueDatei() const {
    // A fresh account may not have its documents folder yet.
    QDir().mkpath(Ordner);
    const QDir ordner(Ordner);
    return ordner.filePath(
        PdfDateiname(Vorlage, Umfang, QDate::currentDate(), [&ordner](const QString &aName) {
            // A folder or a link of that name counts as taken as well.
            const QFileInfo da(ordner.filePath(aName));
            return da.exists() || da.isSymLink();
        }));
}
