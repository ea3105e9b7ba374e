// "Datei → Exportieren…": course lists for spreadsheet programs, every value as the course
// grid shows it.

#include "fmxExport.h"
#include "frmMainForm.h"
#include "uDlgHelper.h"
#include "uLogfile.h"
#include "uProgrammOrdner.h"

#include <QDate>
#include <QDir>

using namespace Qt::StringLiterals;

namespace {

QString Dateifilter(TExportFormat aFormat) {
    const QString xlsx = u"Excel-Arbeitsmappen|*.xlsx"_s;
    const QString csv = u"CSV-Dateien|*.csv"_s;
    return aFormat == TExportFormat::Xlsx ? xlsx + u'|' + csv : csv + u'|' + xlsx;
}

} // namespace

void TfrmMain::acExportierenExecute() {
    if (FBuch.Noten().Count() == 0) {
        ShowError(u"Die Notendatei enthält keinen Kurs, der exportiert werden könnte."_s);
        return;
    }
    if (!TfrmExportDlg::Abfragen(FExportWahl, UmfangAngebot(FExportWahl.Umfang), this))
        return;
    const TAuswahl auswahl = Auswahl(FExportWahl.Umfang);
    QString datei = ExportDateiname(auswahl.Name.isEmpty() ? u"Alle Kurse"_s : auswahl.Name,
                                    QDate::currentDate(), FExportWahl.Format);
    // A new account has no documents folder yet; the dialog would open somewhere else.
    QDir().mkpath(DokumentenOrdner());
    if (!ExecuteSaveDialog(Endung(FExportWahl.Format), Dateifilter(FExportWahl.Format),
                           DokumentenOrdner(), QFileDialog::Options(), datei))
        return;
    // The rows of the view as they are, or every course as the course view would list it.
    const QList<TExportBlatt> blaetter =
        auswahl.Kurs ? QList<TExportBlatt>{KursBlatt(FBuch.Header(), *auswahl.Kurs, FKursZeilen,
                                                     FEingabe.Einzelwerte)}
        : auswahl.Schueler
            ? QList<TExportBlatt>{SchuelerBlatt(FBuch.Header(), *auswahl.Schueler, FSchuelerZeilen,
                                                FEingabe.Einzelwerte)}
            : KursBlaetter(FBuch.Header(), FBuch.Noten(), FSchuelerNachId, SchuelerReihenfolge(),
                           FEingabe.Einzelwerte);
    ExportSchreiben(datei, FormatVonDatei(datei).value_or(FExportWahl.Format), blaetter);

    ProtokollZeile(u"%1 exportiert: %2"_s.arg(auswahl.Schueler ? u"Schülerliste"_s : u"Kursliste"_s,
                                              QDir::toNativeSeparators(datei)));
    ShowFileSaved(auswahl.Kurs       ? u"Die Kursliste ist"_s
                  : auswahl.Schueler ? u"Die Schülerliste ist"_s
                                     : u"Die Kurslisten sind"_s,
                  datei);
}
