// Builds the main window's components: actions, menus, tool bars, the two views.

#include "frmMainForm.h"
#include "uBefehl.h"
#include "uHilfe.h"
#include "uNotenDelegate.h"
#include "uNotenGrid.h"
#include "uRueckgaengig.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Trees and grids are drawn a quarter larger than designed.
constexpr double Vergroesserung = 1.25;

// The course grid's last one is the class, shown beside the name.
const QList<int> KursSpaltenBreiten = {142, 50, 40, 40, 40, 40, 40, 40, 40,
                                       47,  48, 47, 40, 47, 54, 47, 87, 50};
// The student grid's design widths. There are 17 entries against the course grid's 18, and like
// those they are scaled by Vergroessert before a grid gets them.
const QList<int> SchuelerSpaltenBreiten = {49, 47, 39, 31, 39, 31, 39, 31, 39,
                                           55, 46, 55, 39, 55, 55, 47, 79};

// Scales each design width by Vergroesserung and truncates toward zero, so 142 becomes 177 (from
// 177.5) and 49 becomes 61 (from 61.25). The list keeps the order and count of the input.
QList<int> Vergroessert(const QList<int> &aBreiten) {
    QList<int> result;
    for (int breite : aBreiten)
        result.append(int(breite * Vergroesserung));
    return result;
}

// Multiplies the widget's current point size, so every call compounds: two calls on one widget
// would give 1.5625 times the size. Each widget built in this file passes through here once, in
// BaumAnlegen, SuchfeldAnlegen, GridPanel or the view lambda.
void Vergroessern(QWidget *aWidget) {
    QFont font = aWidget->font();
    font.setPointSizeF(font.pointSizeF() * Vergroesserung);
    aWidget->setFont(font);
}

// Returns a parentless, headerless tree with a single column. It gets its parent only when Panel's
// layout takes it.
QTreeWidget *BaumAnlegen(const QString &aName) {
    auto *tree = new QTreeWidget;
    tree->setObjectName(aName);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    Vergroessern(tree);
    return tree;
}

// The hint gains the shortcut text, so "Kurs suchen" reads "Kurs suchen (Strg+F)".
QLineEdit *SuchfeldAnlegen(const QString &aName, const QString &aHinweis) {
    auto *feld = new QLineEdit;
    feld->setObjectName(aName);
    feld->setPlaceholderText(aHinweis + QStringLiteral(" (Strg+F)"));
    Vergroessern(feld);
    return feld;
}

// Two widgets one above the other: a panel the splitter sizes.
QWidget *Panel(QWidget *aOben, QWidget *aUnten) {
    // An explicit minimum width of 20 replaces the one the layout would derive from its two
    // widgets, so the splitter can narrow the panel down to that.
    auto *panel = new QWidget;
    panel->setMinimumWidth(20);
    auto *layout = new QVBoxLayout(panel);
    // No margins, so the upper widget sits flush against the splitter handle and the lower widget.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(aOben);
    layout->addWidget(aUnten);
    return panel;
}

// The grid with the line that names what it shows above it.
QWidget *GridPanel(QLabel *aKopf, QWidget *aGrid) {
    // Bold is set before the enlargement, because Vergroessern starts from the label's current
    // font and so keeps the bold.
    QFont font = aKopf->font();
    font.setBold(true);
    aKopf->setFont(font);
    Vergroessern(aKopf);
    aKopf->setContentsMargins(4, 2, 4, 2);
    // The user can select and copy the heading, but cannot edit it or move focus into it with the
    // keyboard.
    aKopf->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return Panel(aKopf, aGrid);
}

} // namespace

// The order matters. AktionenAnlegen creates every action, including undo and redo, that
// MenuesAnlegen and WerkzeugleisteAnlegen add. MenuesAnlegen creates PopupMenu1, which both grids
// built in AnsichtenAnlegen open.
void TfrmMain::KomponentenAnlegen() {
    setObjectName(QStringLiteral("frmMain"));
    // The enlarged grids want more than the designed 1120 x 657 where the screen has room.
    const QRect frei = screen()->availableGeometry();
    // Each dimension is clamped between the design size and a cap. On 1920 x 1040 of free space,
    // 1880 is capped to 1360 and 980 to 720. On 1280 x 720, 1240 is kept and 660 is raised to 657.
    resize(qBound(1120, frei.width() - 40, 1360), qBound(657, frei.height() - 60, 720));
    AktionenAnlegen();
    MenuesAnlegen();
    WerkzeugleisteAnlegen();
    AnsichtenAnlegen();

    // The footer is a fixed bottom bar whose only content is Label1. It is added after the views,
    // so it sits below the central tab widget.
    auto *footer = new QToolBar(QStringLiteral("Footer"), this);
    footer->setObjectName(QStringLiteral("Footer"));
    footer->setMovable(false);
    footer->setFixedHeight(46);
    Label1 = new QLabel(QStringLiteral("Veltaris"), footer);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setContentsMargins(8, 0, 8, 0);
    footer->addWidget(Label1);
    addToolBar(Qt::BottomToolBarArea, footer);
}

void TfrmMain::AktionenAnlegen() {
    // Creates the action owned by the window and stores it through the member reference. Without a
    // hint, the status tip is left empty.
    const auto action = [this](QAction *&aAction, const char16_t *aName, const char16_t *aText,
                               const char16_t *aHint = u"") {
        aAction = new QAction(QString::fromUtf16(aText), this);
        aAction->setObjectName(QString::fromUtf16(aName));
        const QString hint = QString::fromUtf16(aHint);
        // The access letter's "&" is not part of the text shown as a tip.
        aAction->setToolTip(hint.isEmpty() ? QString(aAction->text()).remove(u'&') : hint);
        aAction->setStatusTip(hint);
    };
    action(acLaden, u"acLaden", u"Datei laden", u"Notendatei laden");
    action(acSichern, u"acSichern", u"Sichern", u"Datei speichern");
    action(acSichernAls, u"acSichernAls", u"Sichern Als...", u"Datei unter neuem Namen speichern");
    action(acExportieren, u"acExportieren", u"&Exportieren…",
           u"Kursliste als Tabelle (Excel-Arbeitsmappe oder CSV) speichern");
    action(acEnde, u"acEnde", u"Programm beenden", u"Programm beenden");
    action(acNoten, u"acNoten", u"Noten");
    action(acPunkte, u"acPunkte", u"Punkte");
    action(acVorgabeEinzeln, u"acVorgabeEinzeln",
           u"Vorschlagsnote für den markierten Schüler übernehmen");
    action(acVorgabeAlle, u"acVorgabeAlle", u"Vorschlagsnote für alle Schüler übernehmen");
    action(acReportDrucken, u"acReportDrucken", u"Report &drucken");
    action(acReportBearbeiten, u"acReportBearbeiten", u"Report &bearbeiten");
    action(acNeuerReport, u"acNeuerReport", u"&Neuer Report …",
           u"Einen neuen Report im Designer anlegen");
    action(acAbout, u"acAbout", u"Info…");
    action(acOptionen, u"acOptionen", u"Optionen");
    action(acAbschnitterhoehen, u"acAbschnitterhoehen", u"Abschnitt/Quartzal erhöhen");
    action(acProtokoll, u"acProtokoll", u"Protokollfenster zeigen");
    action(acKursstatistik, u"acKursstatistik", u"&Kursstatistik anzeigen",
           u"Zahlen und Notenverteilung des Kurses neben der Kurssicht");
    // Checkable, so the menu shows whether the statistics are on. FormShow restores the state and
    // FormDestroy saves it.
    acKursstatistik->setCheckable(true);
    acKursstatistik->setShortcut(QKeySequence(Qt::Key_F9));
    action(acHandbuch, u"acHandbuch", u"&Handbuch",
           u"Das Handbuch an der Stelle für das Fenster öffnen, in dem Sie arbeiten");
    acHandbuch->setShortcut(QKeySequence(Qt::Key_F1));
    action(acTastenkuerzel, u"acTastenkuerzel", u"&Tastenkürzel",
           u"Alle Tastenkürzel des Hauptfensters nach Menüs");

    // The icons come from the current style. Only five of the actions get one; the others show
    // text alone.
    QStyle *s = style();
    acLaden->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    acSichern->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    acEnde->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));
    acAbout->setIcon(s->standardIcon(QStyle::SP_MessageBoxInformation));
    acOptionen->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));
    acLaden->setShortcut(QKeySequence::Open);
    acSichern->setShortcut(QKeySequence::Save);
    acSichernAls->setShortcut(QKeySequence::SaveAs);
    acEnde->setShortcut(QKeySequence::Quit);
    acReportDrucken->setShortcut(QKeySequence::Print);
    acReportBearbeiten->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));

    // A QActionGroup is exclusive by default, so checking Noten unchecks Punkte and the other way
    // round. Punkte starts checked, matching Switch1, which WerkzeugleisteAnlegen also creates
    // checked.
    FNotenPunkteGruppe = new QActionGroup(this);
    for (QAction *a : {acNoten, acPunkte}) {
        a->setCheckable(true);
        FNotenPunkteGruppe->addAction(a);
    }
    acPunkte->setChecked(true);

    // Each command shows its own failure; see BefehlAusfuehren.
    BefehlVerbinden(acLaden, this, &TfrmMain::mnLadenClick);
    BefehlVerbinden(acSichern, this, &TfrmMain::mnSichernClick);
    BefehlVerbinden(acSichernAls, this, &TfrmMain::mnSichernAlsClick);
    BefehlVerbinden(acExportieren, this, &TfrmMain::acExportierenExecute);
    BefehlVerbinden(acEnde, this, &TfrmMain::mnEndeClick);
    BefehlVerbinden(acNoten, this, &TfrmMain::acNotenExecute);
    BefehlVerbinden(acPunkte, this, &TfrmMain::acPunkteExecute);
    BefehlVerbinden(acVorgabeEinzeln, this, &TfrmMain::acVorgabeEinzelnExecute);
    BefehlVerbinden(acVorgabeAlle, this, &TfrmMain::acVorgabeAlleExecute);

    BefehlVerbinden(acProtokoll, this, &TfrmMain::acProtokollExecute);

    BefehlVerbinden(acOptionen, this, &TfrmMain::acOptionenExecute);
    BefehlVerbinden(acAbschnitterhoehen, this, &TfrmMain::acAbschnitterhoehenExecute);

    BefehlVerbinden(acAbout, this, &TfrmMain::acAboutExecute);
    // FHilfe exists before the two help lambdas below can run, since they use it only when
    // triggered.
    FHilfe = new THilfe(*this);
    // From the menu: the part for where the keyboard was before the menu took it.
    BefehlVerbinden(acHandbuch, [this] {
        // If a widget other than the menu bar has the keyboard, the manual opens for it. Otherwise
        // it opens for the widget FTastaturVorMenue remembered, which the focusChanged connection
        // in MenuesAnlegen keeps up to date.
        QWidget *fokus = QApplication::focusWidget();
        FHilfe->HandbuchZeigen(fokus && fokus != menuBar() ? fokus : FTastaturVorMenue.data());
    });
    BefehlVerbinden(acTastenkuerzel, [this] { FHilfe->TastenkuerzelZeigen(); });

    BefehlVerbinden(acReportDrucken, this, &TfrmMain::acReportDruckenExecute);
    BefehlVerbinden(acReportBearbeiten, this, &TfrmMain::acReportBearbeitenExecute);
    BefehlVerbinden(acNeuerReport, this, &TfrmMain::acNeuerReportExecute);

    // Both actions work on FBuch's stack. They are made last here, but before MenuesAnlegen puts
    // them into the Bearbeiten menu.
    acRueckgaengig = RueckgaengigAktion(FBuch.Stapel(), this);
    acWiederholen = WiederholenAktion(FBuch.Stapel(), this);
}

void TfrmMain::MenuesAnlegen() {
    // mnMRU is only created empty here; this method adds no entries to it.
    QMenu *datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("mnDatei"));
    datei->addAction(acLaden);
    mnMRU = datei->addMenu(QStringLiteral("&Zuletzt verwendet"));
    mnMRU->setObjectName(QStringLiteral("mnMRU"));
    datei->addAction(acSichern);
    datei->addAction(acSichernAls);
    datei->addAction(acExportieren);
    datei->addSeparator();
    datei->addAction(acEnde);

    QMenu *bearbeiten = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    bearbeiten->setObjectName(QStringLiteral("mnBearbeiten"));
    bearbeiten->addAction(acRueckgaengig);
    bearbeiten->addAction(acWiederholen);

    QMenu *drucken = menuBar()->addMenu(QStringLiteral("Dr&ucken"));
    drucken->setObjectName(QStringLiteral("mnDrucken"));
    drucken->addAction(acReportDrucken);
    drucken->addAction(acReportBearbeiten);
    drucken->addSeparator();
    drucken->addAction(acNeuerReport);

    QMenu *extras = menuBar()->addMenu(QStringLiteral("&Extras"));
    extras->setObjectName(QStringLiteral("mnExtras"));
    extras->addAction(acAbschnitterhoehen);
    // Left empty here; StilMenueAufbauen fills it with one checkable entry per style.
    mnStyles = extras->addMenu(QStringLiteral("Fensterstil auswählen"));
    mnStyles->setObjectName(QStringLiteral("mnStyles"));
    extras->addAction(acKursstatistik);
    extras->addAction(acProtokoll);

    QMenu *hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    hilfe->setObjectName(QStringLiteral("mnHilfe"));
    hilfe->addAction(acHandbuch);
    hilfe->addAction(acTastenkuerzel);
    hilfe->addSeparator();
    hilfe->addAction(acAbout);

    // All five top menus get the same hook. The zero-delay timer runs MenueTastaturZurueckgeben
    // after the event that hides the menu has finished.
    for (QMenu *menue : {datei, bearbeiten, drucken, extras, hilfe})
        connect(menue, &QMenu::aboutToHide, this, [this] {
            // Escape leaves the menu bar holding the keyboard only after the menu is gone.
            QTimer::singleShot(0, this, &TfrmMain::MenueTastaturZurueckgeben);
        });
    // Remembers the last widget of this window to take the keyboard, never the menu bar itself.
    // Widgets in dialogs or other windows are ignored, so FTastaturVorMenue always points into the
    // main window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *aNeu) {
        if (aNeu && aNeu != menuBar() && aNeu->window() == this)
            FTastaturVorMenue = aNeu;
    });

    // One shared context menu for both grids. Each grid pops it up at its own click position.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(acVorgabeEinzeln);
    PopupMenu1->addAction(acVorgabeAlle);
}

void TfrmMain::MenueTastaturZurueckgeben() {
    // Only while nothing else took the keyboard: a command may have opened a dialog.
    const QWidget *fokus = QApplication::focusWidget();
    // Gives up if a widget other than the menu bar already has the keyboard, if a popup or modal
    // dialog is open, or if no widget was remembered. Only the case where the menu bar kept the
    // focus goes on.
    if ((fokus && fokus != menuBar()) || QApplication::activePopupWidget() ||
        QApplication::activeModalWidget() || !FTastaturVorMenue)
        return;
    // The window is activated first, because setFocus on a widget in an inactive window would not
    // give it the keyboard at once.
    activateWindow();
    FTastaturVorMenue->setFocus(Qt::MenuBarFocusReason);
}

void TfrmMain::WerkzeugleisteAnlegen() {
    auto *header = new QToolBar(QStringLiteral("Header"), this);
    header->setObjectName(QStringLiteral("Header"));
    header->setMovable(false);
    header->setFixedHeight(46);
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->addAction(acLaden);
    header->addAction(acSichern);

    // A plain tool button, not an action, wired through BefehlVerbinden like the actions are.
    SpeedButton5 = new QToolButton(header);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    SpeedButton5->setText(QStringLiteral("Vorschlagsnote..."));
    SpeedButton5->setToolTip(QStringLiteral("Vorschlagsnote..."));
    SpeedButton5->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    SpeedButton5->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BefehlVerbinden(SpeedButton5, this, &TfrmMain::SpeedButton5Click);
    header->addWidget(SpeedButton5);
    header->addAction(acEnde);
    header->addSeparator();

    // A caption for the checkbox that follows: unchecked means grades, checked means points.
    auto *punkte = new QLabel(QStringLiteral("Punkte (aus|ein)"), header);
    punkte->setContentsMargins(8, 0, 4, 0);
    header->addWidget(punkte);
    Switch1 = new QCheckBox(header);
    Switch1->setObjectName(QStringLiteral("Switch1"));
    // Checked before the connect on the next line, so this initial state does not call
    // Switch1Switch.
    Switch1->setChecked(true);
    Switch1->setToolTip(QStringLiteral("Noten als Punkte zeigen und eingeben"));
    connect(Switch1, &QCheckBox::toggled, this, &TfrmMain::Switch1Switch);
    header->addWidget(Switch1);

    Label3 = new QLabel(QStringLiteral("Schuljahr:"), header);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setContentsMargins(16, 0, 0, 0);
    header->addWidget(Label3);

    // The expanding spacer pushes acAbout and acOptionen to the right end of the bar.
    auto *spacer = new QWidget(header);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    header->addWidget(spacer);
    header->addAction(acAbout);
    header->addAction(acOptionen);
    addToolBar(Qt::TopToolBarArea, header);
}

void TfrmMain::AnsichtenAnlegen() {
    // The tab order follows the two ansicht calls below: index 0 is the course view and index 1
    // the student view.
    TabControl1 = new QTabWidget(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    setCentralWidget(TabControl1);

    // Builds one tab: a splitter with the search-and-tree panel on the left and the
    // heading-and-grid panel on the right. It writes the new splitter and grid back through the
    // reference parameters.
    const auto ansicht = [&](const QString &aTitel, QTreeWidget *aBaum, QLineEdit *aSuchfeld,
                             QSplitter *&aSplitter, const QString &aSplitterName,
                             TNotenGrid *&aGrid, const QString &aGridName, TNotenGridModel *aModell,
                             QLabel *aKopf, const QList<int> &aBreiten, int aPanelBreite) {
        aSplitter = new QSplitter(Qt::Horizontal);
        aSplitter->setObjectName(aSplitterName);
        aSplitter->addWidget(Panel(aSuchfeld, aBaum)); // the tree, its search field above
        aGrid = new TNotenGrid;
        aGrid->setObjectName(aGridName);
        aGrid->setModel(aModell);
        // The delegate is parented to its grid, so each grid owns its own delegate.
        aGrid->setItemDelegate(new TNotenDelegate(aGrid));
        aGrid->SpaltenbreitenSetzen(Vergroessert(aBreiten));
        aGrid->setContextMenuPolicy(Qt::CustomContextMenu);
        // The click position arrives in viewport coordinates and is mapped to global ones for
        // popup.
        connect(aGrid, &QWidget::customContextMenuRequested, this, [this, aGrid](QPoint aPos) {
            PopupMenu1->popup(aGrid->viewport()->mapToGlobal(aPos));
        });
        // A rejected entry passes from the model to its grid, and from the grid to the window's
        // status via StatusSetzen.
        connect(aModell, &TNotenGridModel::EingabeAbgelehnt, aGrid, &TNotenGrid::EingabeAbgelehnt);
        connect(aGrid, &TNotenGrid::Abgelehnt, this, &TfrmMain::StatusSetzen);
        Vergroessern(aGrid);
        aSplitter->addWidget(GridPanel(aKopf, aGrid));
        // Only the grid panel stretches. When the window widens, the tree panel keeps its width.
        aSplitter->setStretchFactor(1, 1);
        // width() is the size set in KomponentenAnlegen. At 1360 the course view starts at 201 and
        // 1159, and the student view at 313 and 1047. QSplitter scales these proportionally if the
        // real total differs.
        aSplitter->setSizes({aPanelBreite, width() - aPanelBreite});
        TabControl1->addTab(aSplitter, aTitel);
    };

    // Both models share FBuch and FEingabe. They differ in the row list they read and the name
    // string passed to them.
    FKursModell = new TNotenGridModel(FKursZeilen, FBuch, FEingabe, QStringLiteral("Name"), this);
    FSchuelerModell =
        new TNotenGridModel(FSchuelerZeilen, FBuch, FEingabe, QStringLiteral("Fach"), this);
    // The trees, search fields and headings exist before the ansicht calls, which only place them.
    TreeView1 = BaumAnlegen(QStringLiteral("TreeView1"));
    TreeView2 = BaumAnlegen(QStringLiteral("TreeView2"));
    edKursSuche = SuchfeldAnlegen(QStringLiteral("edKursSuche"), QStringLiteral("Kurs suchen"));
    edSchuelerSuche =
        SuchfeldAnlegen(QStringLiteral("edSchuelerSuche"), QStringLiteral("Schüler suchen"));
    lbKursKopf = new QLabel;
    lbKursKopf->setObjectName(QStringLiteral("lbKursKopf"));
    lbSchuelerKopf = new QLabel;
    lbSchuelerKopf->setObjectName(QStringLiteral("lbSchuelerKopf"));
    ansicht(QStringLiteral("Kurssicht"), TreeView1, edKursSuche, Splitter1,
            QStringLiteral("Splitter1"), NotenGrid1, QStringLiteral("NotenGrid1"), FKursModell,
            lbKursKopf, KursSpaltenBreiten, 201);
    ansicht(QStringLiteral("Schülersicht"), TreeView2, edSchuelerSuche, Splitter2,
            QStringLiteral("Splitter2"), NotenGrid2, QStringLiteral("NotenGrid2"), FSchuelerModell,
            lbSchuelerKopf, SchuelerSpaltenBreiten, 313);
    // These run after both views are complete, since they work on widgets from both tabs.
    KopfzeilenSetzen();
    SucheVerbinden();
    StatistikAnlegen();

    // currentItemChanged also passes the previous item; the lambdas drop it and hand on the new
    // one only.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *aItem) { TreeView1Change(aItem); });
    connect(TreeView2, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *aItem) { TreeView2Change(aItem); });
    connect(TabControl1, &QTabWidget::currentChanged, this, &TfrmMain::TabChange);
}
