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
    if (!TfrmExportDlg::Abfragen(FExportWahl, FNote ? FNote->Label() : QString(), this))
        return;
    const bool alle = FExportWahl.AlleKurse || !FNote;
    QString datei = ExportDateiname(alle ? u"Alle Kurse"_s : FNote->Label(), QDate::currentDate(),
                                    FExportWahl.Format);
    // A new account has no documents folder yet; the dialog would open somewhere else.
    QDir().mkpath(DokumentenOrdner());
    if (!ExecuteSaveDialog(Endung(FExportWahl.Format), Dateifilter(FExportWahl.Format),
                           DokumentenOrdner(), QFileDialog::Options(), datei))
        return;
    // The course view's rows as they are, or every course as the view would list it.
    const QList<TExportBlatt> blaetter =
        alle ? KursBlaetter(FBuch.Header(), FBuch.Noten(), FSchuelerNachId, SchuelerReihenfolge(),
                            FEingabe.Einzelwerte)
             : QList<TExportBlatt>{
                   KursBlatt(FBuch.Header(), *FNote, FKursZeilen, FEingabe.Einzelwerte)};
    ExportSchreiben(datei, FormatVonDatei(datei).value_or(FExportWahl.Format), blaetter);

    ProtokollZeile(u"Kursliste exportiert: %1"_s.arg(QDir::toNativeSeparators(datei)));
    ShowFileSaved(alle ? u"Die Kurslisten sind"_s : u"Die Kursliste ist"_s, datei);
}
