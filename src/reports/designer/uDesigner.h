#pragma once

#include "uDesignerDokument.h"
#include "uReportPipeline.h"
#include "uVorlagenOrte.h"

#include <QDialog>
#include <functional>
#include <optional>

class QAction;
class QActionGroup;
class QComboBox;
class QKeyEvent;
class QKeySequence;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMainWindow;
class QMenu;
class TDesignerAnsicht;
class TDesignerEigenschaften;

// The report designer: the template on a canvas with rulers, a toolbox, the pipeline's
// fields to drag in, a property editor, undo and redo, and a preview with the print data
// filled when the designer opened. Shown modally.
class TfrmDesigner : public QDialog {
    Q_OBJECT

public:
    // Finds the print data's pipeline of a name (nullptr when there is none); the
    // pipelines must outlive the designer.
    using TPipelineSuche = std::function<const TReportPipeline *(const QString &)>;

    // aOrte: where templates come from and are saved; aPdfOrdner: where the preview's "Als
    // PDF speichern" proposes a new file.
    TfrmDesigner(TPipelineSuche aPipelines, const TVorlagenOrte &aOrte, const QString &aPdfOrdner,
                 QWidget *aOwner = nullptr);
    ~TfrmDesigner() override;

    TDesignerDokument &Dokument() { return FDokument; }
    TDesignerAnsicht &Ansicht() { return *FAnsicht; }
    QLabel &Statusfeld() { return *FStatus; } // the status bar's first panel

    // Loads the template; when it cannot be loaded, says so and keeps what it had.
    void Laden(const QString &aDatei);
    // A new report on the data source, ready for fields, named "Neuer_Report.rtn".
    void NeuerReport(const QString &aPipeline);
    // Asks which data source a new report prints from; false when cancelled.
    static bool DatenquelleWaehlen(QString &aPipeline);
    // The field an entry of the field list stands for; the entry shows what it holds beside.
    static QString FeldName(const QListWidgetItem &aEintrag);

    // These, and every command of the menus and tool bars, first keep the text of an open
    // editor on the canvas, so it is part of what is saved, shown or asked about.

    // Saves the teacher's own template in place; any other (one the program brings, a new
    // report) as SpeichernUnter. False when the user cancelled. A file that cannot be
    // written raises EVeltarisError.
    bool Speichern();
    // Asks for the file name, starting in the folder last used, and saves.
    bool SpeichernUnter();
    // Shows the preview; a template that cannot be printed raises EVeltarisError.
    void Vorschau();

    static void Zeigen(TfrmDesigner &aDesigner);
    static void setBediener(std::function<void(TfrmDesigner &)> aBediener);

    // Asks as AenderungenSichern; the designer stays open unless that says go on.
    void done(int aErgebnis) override;

protected:
    // Escape belongs to the canvas (a drag, the armed tool) and never closes the designer.
    void keyPressEvent(QKeyEvent *aEreignis) override;

private:
    void Aufbauen();
    void MenuesAufbauen();
    void DateiMenue(QMenu *aMenue);
    void BearbeitenMenue(QMenu *aMenue);
    void AnordnenMenue(QMenu *aMenue);
    void AnsichtMenue(QMenu *aMenue);
    void BaenderMenue(QMenu *aMenue);
    // The menu a right click on an item opens: the edit and order entries of the menus.
    void Kontextmenue();
    // With changes, asks whether to save them first: Ja saves, Nein drops them. False when
    // the teacher stays: Abbrechen, Escape, a save cancelled or failed. Closing and a new
    // report ask so.
    bool AenderungenSichern();
    void TextUebernehmen();
    // Runs aBefehl through the command guard, after the text of an open editor is kept.
    void Verbinden(QAction *aAktion, std::function<void()> aBefehl);
    // A menu entry that runs aBefehl so.
    QAction *Eintrag(QMenu *aMenue, const QString &aName, const QString &aText,
                     const QKeySequence &aTaste, std::function<void()> aBefehl);
    // The same for an entry that is switched on and off.
    QAction *Schalter(QMenu *aMenue, const QString &aName, const QString &aText,
                      std::function<void(bool)> aBefehl);
    void Zoomen(int aRichtung);
    void Seitenbreite();
    // The menu's "Neuer Report": asks as closing does, then for the data source.
    void NeuerReportFragen();
    void Werkzeugkasten();
    void WerkzeugWaehlen(QAction *aAktion, TElementArt aArt, const QString &aVorgabetext);
    void FelderZeigen();
    // The field a new field item shows: the one chosen in the field list, else asked for;
    // nullopt when the question was cancelled.
    std::optional<QString> NeuesFeld();
    void TitelSetzen();
    void StatusZeigen();
    void Einfuegen();
    void Ausschneiden();
    void Kopieren();
    void AllesAuswaehlen();
    void BandUmschalten(TBandArt aArt, bool aDa);
    void GruppeHinzufuegen();
    void GruppeEntfernen();
    void BaenderMenueAktualisieren();
    QStringList Felder() const;
    void SpeichernNach(const QString &aDatei);

    TDesignerDokument FDokument;
    TPipelineSuche FPipelines;
    TVorlagenOrte FOrte;
    QString FPdfOrdner;
    QString FFelderPipeline; // whose fields the field list shows

    QMainWindow *FFenster = nullptr;
    TDesignerAnsicht *FAnsicht = nullptr;
    TDesignerEigenschaften *FEigenschaften = nullptr;
    QListWidget *lbFelder = nullptr;
    QComboBox *cbZoom = nullptr;
    QLabel *FStatus = nullptr;
    QMenu *FKontextmenue = nullptr;
    QActionGroup *FWerkzeuge = nullptr;
    QList<QAction *> FBandSchalter;
};
