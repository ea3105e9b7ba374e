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
    const TUmfang umfang = FExportWahl.Umfang;
    const bool kurs = umfang == TUmfang::Kurs && FNote;
    const bool schueler = umfang == TUmfang::Schueler && FEinzelSchueler;
    QString datei = ExportDateiname(kurs       ? Kursname(*FNote)
                                    : schueler ? FEinzelSchueler->NameVorname()
                                               : u"Alle Kurse"_s,
                                    QDate::currentDate(), FExportWahl.Format);
    // A new account has no documents folder yet; the dialog would open somewhere else.
    QDir().mkpath(DokumentenOrdner());
    if (!ExecuteSaveDialog(Endung(FExportWahl.Format), Dateifilter(FExportWahl.Format),
                           DokumentenOrdner(), QFileDialog::Options(), datei))
        return;
    // The rows of the view as they are, or every course as the course view would list it.
    const QList<TExportBlatt> blaetter =
        kurs       ? QList<TExportBlatt>{KursBlatt(FBuch.Header(), *FNote, FKursZeilen,
                                                   FEingabe.Einzelwerte)}
        : schueler ? QList<TExportBlatt>{SchuelerBlatt(FBuch.Header(), *FEinzelSchueler,
                                                       FSchuelerZeilen, FEingabe.Einzelwerte)}
                   : KursBlaetter(FBuch.Header(), FBuch.Noten(), FSchuelerNachId,
                                  SchuelerReihenfolge(), FEingabe.Einzelwerte);
    ExportSchreiben(datei, FormatVonDatei(datei).value_or(FExportWahl.Format), blaetter);

    ProtokollZeile(u"%1 exportiert: %2"_s.arg(schueler ? u"Schülerliste"_s : u"Kursliste"_s,
                                              QDir::toNativeSeparators(datei)));
    ShowFileSaved(kurs       ? u"Die Kursliste ist"_s
                  : schueler ? u"Die Schülerliste ist"_s
                             : u"Die Kurslisten sind"_s,
                  datei);
}
