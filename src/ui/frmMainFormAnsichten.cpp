// The course view and the pupil view: their trees, their rows and the footer texts.

#include "frmMainForm.h"
#include "uBaumSuche.h"
#include "uMittelwerte.h"
#include "uNotenGrid.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Levels count from 1 at the root.
int Ebene(const QTreeWidgetItem *aItem) {
    // Example: in the course tree the root is level 1, a group level 2 and a course level 3; in
    // the pupil tree pupils are level 2.
    int level = 1;
    for (const QTreeWidgetItem *p = aItem->parent(); p; p = p->parent())
        ++level;
    return level;
}

// The tag is the item's index in the book's list, or -1 for a branch; the change handlers read it
// back to find the course or the pupil.
QTreeWidgetItem *Knoten(QTreeWidgetItem *aParent, const QString &aText, int aTag = -1) {
    auto *item = new QTreeWidgetItem(aParent, {aText});
    item->setData(0, Qt::UserRole, aTag);
    return item;
}

QTreeWidgetItem *Wurzel(QTreeWidget *aTree, const TNotenHeader &aHeader) {
    aTree->clear();
    auto *root = new QTreeWidgetItem(
        aTree, {QStringLiteral("Schuljahr: ") +
                FormatSemester(aHeader.Semester(), aHeader.AnzahlAbschnitte())});
    // The root holds the text "Root" in the role where the other nodes hold an integer tag.
    root->setData(0, Qt::UserRole, QStringLiteral("Root"));
    return root;
}

} // namespace

void TfrmMain::KursbaumAufbauen() {
    // Signals are blocked so that clearing and refilling the tree fires no selection change into
    // half-built data.
    const QSignalBlocker blocker(TreeView1);
    QTreeWidgetItem *root = Wurzel(TreeView1, FBuch.Header());
    // No increment here: the inner loop moves i past one run of equal Gruppe. Example: groups A,
    // A, B give two branches; A, B, A would give three, with A shown twice.
    for (int i = 0; i < FBuch.Noten().Count();) {
        const QString gruppe = FBuch.Noten().Items(i)->Gruppe;
        QTreeWidgetItem *group = Knoten(root, QStringLiteral("Jahrgang/Klasse: ") + gruppe);
        for (; i < FBuch.Noten().Count() && FBuch.Noten().Items(i)->Gruppe == gruppe; ++i) {
            const TNote *note = FBuch.Noten().Items(i);
            Knoten(group,
                   QStringLiteral(" %1 %2 (%3)").arg(note->FachKrz, note->Bez).arg(note->Count()),
                   i);
        }
    }
    TreeView1->expandAll();
    // Called after every rebuild, so the search works on the new items.
    FKursSuche->BaumGebaut();
}

void TfrmMain::SchuelerbaumAufbauen() {
    const QSignalBlocker blocker(TreeView2);
    QTreeWidgetItem *root = Wurzel(TreeView2, FBuch.Header());
    // One name per pupil in book order, so namen.at(i) belongs to index i.
    const QStringList namen = BaumNamen(FBuch.Schueler());
    for (int i = 0; i < FBuch.Schueler().Count(); ++i)
        Knoten(root, namen.at(i), i);
    TreeView2->expandAll();
    FSchuelerSuche->BaumGebaut();
}

void TfrmMain::SucheVerbinden() {
    // Courses are matched on the text their node shows; pupils on name, first name, class and
    // year, found through the node's index.
    FKursSuche = new TBaumSuche(*edKursSuche, *TreeView1, 2,
                                [](const QTreeWidgetItem &aKnoten) { return aKnoten.text(0); });
    FSchuelerSuche =
        new TBaumSuche(*edSchuelerSuche, *TreeView2, 1, [this](const QTreeWidgetItem &aKnoten) {
            const TSchueler &s = *FBuch.Schueler().Items(aKnoten.data(0, Qt::UserRole).toInt());
            return QStringList{s.Name(), s.Vorname(), s.Klasse(), s.Jahrgang()}.join(u' ');
        });
    // Choosing a hit moves the keyboard to the grid of that view.
    connect(FKursSuche, &TBaumSuche::Gewaehlt, NotenGrid1, qOverload<>(&QWidget::setFocus));
    connect(FSchuelerSuche, &TBaumSuche::Gewaehlt, NotenGrid2, qOverload<>(&QWidget::setFocus));
    acSuchen = new QAction(QStringLiteral("Suchen"), this);
    acSuchen->setObjectName(QStringLiteral("acSuchen"));
    acSuchen->setShortcut(QKeySequence::Find);
    addAction(acSuchen);
    connect(acSuchen, &QAction::triggered, this, &TfrmMain::acSuchenExecute);
}

void TfrmMain::acSuchenExecute() {
    QLineEdit *feld = TabControl1->currentIndex() == 0 ? edKursSuche : edSchuelerSuche;
    feld->setFocus(Qt::ShortcutFocusReason);
    feld->selectAll();
}

void TfrmMain::ErstenKursAuswaehlen() {
    // The first course the search shows: a course the tree hides is never the grid's.
    QTreeWidgetItem *first = FKursSuche->ErsterTreffer();
    // Signals are blocked and the handler is called directly, so the grid loads once.
    const QSignalBlocker blocker(TreeView1);
    TreeView1->setCurrentItem(first);
    TreeView1Change(first);
}

// The grids show what the trees name and nothing else: a branch, or no entry at all (the
// search hid it), leaves the grid empty.
void TfrmMain::TreeView1Change(QTreeWidgetItem *aItem) {
    // Only level 3, a course, fills the grid.
    if (!aItem || Ebene(aItem) != 3) {
        FNote = nullptr;
        FGruppenSchueler.clear();
        NotenGrid1->SortierungAufheben();
        KurssichtAktualisieren();
        return;
    }
    // The node's tag is the course's index in FBuch.Noten().
    FNote = FBuch.Noten().Items(aItem->data(0, Qt::UserRole).toInt());
    KursSchuelerLaden(FNote);
}

void TfrmMain::TreeView2Change(QTreeWidgetItem *aItem) {
    // Sorting is cleared on every change, including a change to no pupil.
    NotenGrid2->SortierungAufheben();
    if (!aItem || Ebene(aItem) != 2) {
        FEinzelSchueler = nullptr;
        FEinzelFaecher.clear();
    } else {
        EinzelFaecherLaden(*FBuch.Schueler().Items(aItem->data(0, Qt::UserRole).toInt()));
    }
    SchuelersichtAktualisieren();
}

void TfrmMain::KursSchuelerLaden(TNote *aNote) {
    // A course comes in the order of the options until the teacher sorts it otherwise.
    NotenGrid1->SortierungAufheben();
    // Built through the id index, in the order of the options.
    FGruppenSchueler = KursSchueler(*aNote, FSchuelerNachId, SchuelerReihenfolge());
    // When the list is empty the model is not refreshed; the header lines and the status say so
    // instead.
    if (FGruppenSchueler.isEmpty()) {
        // The grid keeps its rows; they show nothing and take no input.
        KopfzeilenSetzen();
        StatusSetzen(QStringLiteral("Die Liste ist leer"));
        return;
    }
    KurssichtAktualisieren();
}

TSchuelerComparer TfrmMain::SchuelerReihenfolge() const {
    // true selects the class order, false the name order.
    return FSortKNV ? TSchuelerKlasseComparer : TSchuelerNameComparer;
}

void TfrmMain::EinzelFaecherLaden(const TSchueler &aSchueler) {
    FEinzelFaecher.clear();
    FEinzelSchueler = &aSchueler;
    for (const auto &fach : aSchueler.Faecher())
        if (KursSuchen(fach->Krz(), fach->KursartAllg(), aSchueler.IdNr()))
            FEinzelFaecher.append(fach.get());
}

TNote *TfrmMain::KursSuchen(const QString &aFachKrz, const QString &aKursart, qint32 aIdNr) const {
    return FBuch.Noten().KursSuchen(aFachKrz, aKursart, aIdNr);
}

// A refresh also brings the options' row colouring and the sorting up to date: a new scale
// or method orders grades anew.
void TfrmMain::KurssichtAktualisieren() {
    // The row count comes first, so the sorting and the statistics below see the new rows.
    FKursModell->Aktualisieren(int(FGruppenSchueler.size()));
    NotenGrid1->setAlternatingRowColors(FZeilenFaerben);
    NotenGrid1->SortierungErneuern();
    KopfzeilenSetzen();
    KursStatistikAktualisieren();
    // The status names a course only when one is selected; otherwise the previous text stays.
    if (FNote)
        StatusSetzen(QStringLiteral("Kurssicht: %1, %2 Schüler(innen)")
                         .arg(Kursname(*FNote))
                         .arg(FGruppenSchueler.size()));
}

void TfrmMain::SchuelersichtAktualisieren() {
    FSchuelerModell->Aktualisieren(int(FEinzelFaecher.size()));
    NotenGrid2->setAlternatingRowColors(FZeilenFaerben);
    NotenGrid2->SortierungErneuern();
    KopfzeilenSetzen();
    // Counts every pupil in the book, not the rows shown.
    StatusSetzen(QStringLiteral("Schülersicht: %1 Schüler(innen)").arg(FBuch.Schueler().Count()));
}

void TfrmMain::KopfzeilenSetzen() {
    // "Öztürk, Karim — Q1, Klasse Q1a, geb. 03.05.2008"
    if (const TSchueler *s = FEinzelSchueler)
        lbSchuelerKopf->setText(
            QStringLiteral("%1 — %2, Klasse %3, geb. %4")
                .arg(s->NameVorname(), s->Jahrgang(), s->Klasse(), s->GebDatText()));
    else
        lbSchuelerKopf->setText(QStringLiteral("Kein Schüler gewählt"));
    // "D-GK1 (EF) — Fach D, GK, Lehrkraft WEB"
    if (const TNote *n = FNote)
        lbKursKopf->setText(QStringLiteral("%1 — Fach %2, %3, Lehrkraft %4")
                                .arg(Kursname(*n), n->FachKrz, n->Kursart, n->LehrerKrz));
    else
        lbKursKopf->setText(QStringLiteral("Kein Kurs gewählt"));
}

void TfrmMain::TabChange(int aIndex) {
    // Index 0 is the course view, as KurssichtAktiv reads it.
    if (aIndex == 0)
        KurssichtAktualisieren();
    else
        SchuelersichtAktualisieren();
}
