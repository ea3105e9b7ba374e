#pragma once

#include <QDate>
#include <QString>
#include <functional>

// The name of a report's PDF file: the template file's name without folder and extension,
// what it covers when that is not all, then the date, "Kursliste D-GK1 (EF) 2026-12-13.pdf". While
// aVergeben says a name is taken, ", 2",
// ", 3", … is appended, so an earlier PDF is never written over.
QString PdfDateiname(const QString &aVorlage, const QString &aUmfang, QDate aDatum,
                     const std::function<bool(const QString &)> &aVergeben);

// Where the PDF of a report goes.
struct TPdfZiel {
    QString Ordner;        // the teacher's documents folder
    QString Vorlage;       // the template's file; it names the PDF
    bool PerEMail = false; // device "PDF": handed to the mail program once written
    QString Umfang{};      // the course or pupil the report covers; empty for all

    // Today's first free file name in Ordner, which is made when missing.
    QString NeueDatei() const;
};
