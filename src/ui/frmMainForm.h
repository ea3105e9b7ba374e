#pragma once

#include "fmxAusgabeGeraet.h"
#include "fmxExport.h"
#include "uAnsichtZeilen.h"
#include "uDateiSperre.h"
#include "uDruckQuelle.h"
#include "uDruckdaten.h"
#include "uNotenGridModel.h"
#include "uNotenbuch.h"
#include "uVorlage.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TBaumSuche;
class TKursStatistikPanel;
class TfrmDesigner;
class THilfe;
class THistorylist;
class TIniFileEx;
class TNotenGrid;
class TWiederherstellung;
struct TVorlagenOrte;

// The main window: owns the grade book, shows it in the course and the pupil view, and
// holds every command.
class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmMain(QWidget *aParent = nullptr);
    ~TfrmMain() override;

    // The load sequence; a missing file is reported and changes nothing.
    void NotendateiLaden(const QString &aFilename);
    // A file named on the command line or handed over by a second start: the window comes
    // to the front, asks about unsaved changes as a recent-file entry does, then loads.
    // Files handed over while a question or another window is open wait their turn, so
    // each answer belongs to the book it asked about.
    void DateiOeffnen(const QString &aFilename);
    // The window comes to the front, restored if minimized: for a second start, with a file
    // or without.
    void NachVorneHolen();
    // Asks to save unsaved changes: saves on Ja; on Nein the command goes on and the
    // changes stay in the book (and its recovery copy) until it is replaced; false on
    // Abbrechen, when the command that asked must stop. A failed save raises, which stops
    // it as well.
    bool SaveQuery();
    // Switches the nine commands that need a loaded grade file.
    void AktionenFreigeben(bool aEnabled);
    void AbschnittAnzeigen();

    void KursbaumAufbauen();
    void SchuelerbaumAufbauen();
    void ErstenKursAuswaehlen();
    void KursSchuelerLaden(TNote *aNote);
    void EinzelFaecherLaden(const TSchueler &aSchueler);
    TNote *KursSuchen(const QString &aFachKrz, const QString &aKursart, qint32 aIdNr) const;
    void KurssichtAktualisieren();
    // The statistics panel, when shown, from the course's grades as they are now.
    void KursStatistikAktualisieren();
    // Selects the rows of the course grid whose final grade is worth aPunkte points.
    void SchuelerMitNoteAuswaehlen(int aPunkte);
    void StatistikAnlegen();
    void SchuelersichtAktualisieren();
    void NotenlistenZuweisen();
    // The order of the pupils in both views, from the options.
    TSchuelerComparer SchuelerReihenfolge() const;

    // Reports, in frmMainFormReports.cpp.
    void AusgabeAbfragen(const QString &aName);
    void ReportAusgeben(const QString &aName, const QString &aGeraet);
    void ReportBearbeiten(const QString &aName);
    // Opens the designer on what aVorlageSetzen gives it, with the book's data.
    void DesignerOeffnen(const std::function<void(TfrmDesigner &)> &aVorlageSetzen);
    // The program's templates and the teacher's own; false when cancelled.
    bool VorlageWaehlen(const QString &aTitel, QString &aName);
    TVorlagenOrte VorlagenOrte() const;
    // Fills the print buffer with the lines of the template's pipeline, of all or some.
    void DruckpufferFuellen(const TDruckUmfang &aUmfang = {});
    // What a print or an export may cover besides all: the course of the course view, the
    // pupil of the pupil view; that is chosen first unless aZuletzt, the last choice, was all.
    TUmfangAngebot UmfangAngebot(TUmfang aZuletzt) const;
    // The course or the pupil a print or an export of aUmfang covers, with its name; none of
    // them (and no name) for all.
    struct TAuswahl {
        const TNote *Kurs = nullptr;
        const TSchueler *Schueler = nullptr;
        QString Name;
    };
    TAuswahl Auswahl(TUmfang aUmfang) const;
    // The course's name, told apart from any other of the same label ("D-GK1 (EF)").
    QString Kursname(const TNote &aNote) const;

    // Each takes over the proposal of one row as one undo step.
    void VorschlagUebernehmenKurs(int aRow);
    void VorschlagUebernehmenSchueler(int aRow);

    TNotenbuch &Notenbuch() { return FBuch; }
    TNote *AktuellerKurs() const { return FNote; }
    const QList<TSchueler *> &GruppenSchueler() const { return FGruppenSchueler; }
    const QList<TFach *> &EinzelFaecher() const { return FEinzelFaecher; }
    TNotenEingabe &NotenEingabe() { return FEingabe; }
    QString StyleFilename() const { return FStyleFilename; }

    // Start-up services, in frmMainFormDienste.cpp.
    // Offers the newest copy a run left that did not end properly.
    void WiederherstellungAnbieten();
    void StileSuchen();
    void StilMenueAufbauen();
    void StandardStilSetzen();
    void MRUEintragClick(QAction *aEntry);

protected:
    // Every way of closing asks about unsaved changes; a failed save keeps the window open.
    void closeEvent(QCloseEvent *aEvent) override;
    // The first showing restores the layout and the user's choices.
    void showEvent(QShowEvent *aEvent) override;

private:
    // Runs aAusfuehren when aAktion is triggered, showing its failure as a message.
    void FormShow();
    void FormDestroy();
    void StilAnwendenBeimStart();
    void StilMenueClick(QAction *aEntry);
    void acProtokollExecute();
    void acOptionenExecute();
    void acAboutExecute();
    void acReportDruckenExecute();
    void acReportBearbeitenExecute();
    void acNeuerReportExecute();
    // Ctrl+F: into the search field of the view shown.
    void acSuchenExecute();
    void acAbschnitterhoehenExecute();
    // In frmMainFormExport.cpp.
    void acExportierenExecute();
    void ProtokollStartZeilen();
    void LadeZusammenfassung(qint64 aMillisekunden, const TNotenLadeInfo &aInfo);
    // After a load or a recovery: both views anew, the caption and the commands.
    void BuchAnzeigen();
    void TitelSetzen();
    // What the grids' open editors hold, stored before a command that must see it.
    void EingabenAbschliessen();
    // The lines above the grids name the course and the pupil they show.
    void KopfzeilenSetzen();
    void VorschlagUebernehmen(const TNotenZeilen &aZeilen, int aRow);
    // Opens the files handed over, one at a time, while no question or dialog is open.
    void UebergabenOeffnen();
    // A menu closed with Escape leaves the keyboard where it was before.
    void MenueTastaturZurueckgeben();

    // Built in frmMainFormAufbau.cpp.
    void KomponentenAnlegen();
    void AktionenAnlegen();
    void MenuesAnlegen();
    void WerkzeugleisteAnlegen();
    void AnsichtenAnlegen();
    // The search fields filter their trees; Enter goes on to the grid.
    void SucheVerbinden();

    void mnLadenClick();
    void mnSichernClick();
    void mnSichernAlsClick();
    // The book over its own file, or, while another program holds that file, under a new
    // name; false when the teacher cancelled.
    bool BuchSichern();
    bool BuchSichernAls();

    // How this window has its file: the lock beside it, or none where the folder takes no
    // lock or another Veltaris holds the file and the teacher opened it read-only.
    struct TDateiZugang {
        std::unique_ptr<TDateiSperre> Sperre;
        bool Schreibgeschuetzt = false;
    };
    // Locks aDatei before it replaces the book; where another Veltaris holds it, asks
    // whether to open it read-only. Nothing on Abbrechen. Without a lock when the file is
    // this window's already.
    std::optional<TDateiZugang> ZugangErfragen(const QString &aDatei);
    void ZugangUebernehmen(TDateiZugang aZugang);
    void mnEndeClick();
    void SpeedButton5Click();
    void acNotenExecute();
    void acPunkteExecute();
    void Switch1Switch(bool aOn);
    void acVorgabeEinzelnExecute();
    void acVorgabeAlleExecute();
    void TreeView1Change(QTreeWidgetItem *aItem);
    void TreeView2Change(QTreeWidgetItem *aItem);
    void TabChange(int aIndex);

    void NotenSpaltenKopfSetzen();
    void StatusSetzen(const QString &aText);
    bool KurssichtAktiv() const;

    // The grade book and the selection of the two views.
    TNotenbuch FBuch;
    QList<TSchueler *> FGruppenSchueler;
    TNote *FNote = nullptr;
    bool FSortKNV = true;
    TNotenEingabe FEingabe;
    QList<TFach *> FEinzelFaecher;
    // The pupil whose choices FEinzelFaecher holds.
    const TSchueler *FEinzelSchueler = nullptr;
    TDateiZugang FZugang;
    // After the book, so it goes first; a copy it wrote stays for the next start.
    std::unique_ptr<TWiederherstellung> FWiederherstellung;
    std::unique_ptr<TIniFileEx> FSettings;
    std::unique_ptr<THistorylist> FHistory;
    QMap<QString, QString> FStyleList;
    QString FStyleFilename;
    bool FZeilenFaerben = false;
    qint32 FZeilenfarbe = qint32(0xFF00000B);
    QString FDatenverzeichnis;
    QString FReportVerzeichnis;
    bool FGezeigt = false;
    // Files handed over and not opened yet, and whether one is being opened.
    QStringList FUebergaben;
    bool FUebergabeLaeuft = false;
    // A timer looks whether the dialog in the way of the files handed over has closed.
    bool FUebergabeWartet = false;
    // The widget that had the keyboard before the menu bar took it.
    QPointer<QWidget> FTastaturVorMenue;
    TDruckdaten FDruckdaten;
    // The template last loaded; printing uses it also when the next load fails.
    TVorlage FVorlage = TVorlage::Neu();
    // The last output choice, offered again for the rest of the run.
    TDruckOptionen Druckeinstellungen;
    // A style that could not be applied at start; reported once the protocol is open.
    QString FStilFehler;
    // Pupils by id, first of equal ids, so selecting a course does not scan all pupils.
    QHash<qint32, TSchueler *> FSchuelerNachId;

    TKursZeilen FKursZeilen{FGruppenSchueler, FNote};
    TSchuelerZeilen FSchuelerZeilen{FEinzelFaecher, FEinzelSchueler};

    // Components, named as their objectName.
    QAction *acLaden = nullptr, *acSichern = nullptr, *acSichernAls = nullptr, *acEnde = nullptr,
            *acNoten = nullptr, *acPunkte = nullptr, *acVorgabeEinzeln = nullptr,
            *acVorgabeAlle = nullptr, *acReportDrucken = nullptr, *acReportBearbeiten = nullptr,
            *acNeuerReport = nullptr, *acAbout = nullptr, *acOptionen = nullptr,
            *acAbschnitterhoehen = nullptr, *acProtokoll = nullptr, *acRueckgaengig = nullptr,
            *acWiederholen = nullptr, *acSuchen = nullptr, *acKursstatistik = nullptr;
    QAction *acExportieren = nullptr;
    QAction *acHandbuch = nullptr, *acTastenkuerzel = nullptr;
    // The manual, the shortcut list and F1.
    THilfe *FHilfe = nullptr;
    // The last export choice, offered again for the rest of the run.
    TExportWahl FExportWahl;
    QActionGroup *FNotenPunkteGruppe = nullptr;
    QMenu *mnMRU = nullptr, *mnStyles = nullptr, *PopupMenu1 = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    QCheckBox *Switch1 = nullptr;
    QLabel *Label3 = nullptr, *Label1 = nullptr, *lbKursKopf = nullptr, *lbSchuelerKopf = nullptr;
    QTabWidget *TabControl1 = nullptr;
    QTreeWidget *TreeView1 = nullptr, *TreeView2 = nullptr;
    QLineEdit *edKursSuche = nullptr, *edSchuelerSuche = nullptr;
    TBaumSuche *FKursSuche = nullptr, *FSchuelerSuche = nullptr;
    TKursStatistikPanel *FKursStatistik = nullptr;
    QSplitter *Splitter1 = nullptr, *Splitter2 = nullptr;
    TNotenGrid *NotenGrid1 = nullptr, *NotenGrid2 = nullptr;
    TNotenGridModel *FKursModell = nullptr, *FSchuelerModell = nullptr;
};
