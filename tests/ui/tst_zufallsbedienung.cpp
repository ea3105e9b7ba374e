// Random input on the main window, as a teacher's hands might give it: keys, menus, clicks into
// trees, grids, tool bar, tabs, search fields and the statistics panel, with the dialogs
// answered at random through the seam and the dialogs' hooks. Each seed gives the same
// sequence again. A crash, a sanitizer report or an exception that reaches the event loop
// prints the seed and the last events; after each run the undo stack must lead back to the
// book as loaded, and every message shown must be one of the program's.
//
// On demand, longer or other runs:
//   VELTARIS_ZUFALL_SAAT=<n>        runs seed n instead of the fixed seeds
//   VELTARIS_ZUFALL_LAEUFE=<k>      with a seed: k runs, seeds n, n+1, ...
//   VELTARIS_ZUFALL_EREIGNISSE=<m>  events per run (else 1000, under AddressSanitizer 500)

#include "fmxAbout.h"
#include "fmxAbschnitt.h"
#include "fmxExport.h"
#include "fmxFontDialog.h"
#include "uDruckerAusgabe.h"
#include "uFachwert.h"
#include "uKursStatistikPanel.h"
#include "uReportFortschritt.h"
#include "uReportPipeline.h"
#include "uTestHauptfenster.h"
#include "uTestUmgebung.h"
#include "uZufallsWache.h"

#include "../storage/ArchivHelfer.h"

#include <QAbstractButton>
#include <QChart>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <random>

using namespace Qt::StringLiterals;

namespace {

const QString Beispiel = QStringLiteral(VELTARIS_SOURCE_DIR "/examples/Beispiel.velt");
const QList<quint32> FesteSaaten{1, 2, 3};
#ifdef VELTARIS_ZUFALL_ASAN
constexpr int StandardEreignisse = 500; // each event takes some ten times as long
#else
constexpr int StandardEreignisse = 1000;
#endif

// What the program says to a teacher whatever was typed or clicked; anything else shown is a
// fault (an English library text, a broken placeholder, a message for a state that cannot be).
const QStringList BekannteMeldungen{
    u"^Unzulässiges Zahlenformat: \".*\"!$"_s,
    u"^„.+“ ist im (Punkte|Noten)modus keine Note\\. .+ oder leer\\.$"_s,
    u"^Es kann nicht mehr unentschuldigte Stunden als Fehlstunden geben!$"_s,
    u"^Die Daten wurden verändert\\. Sichern\\?$"_s,
    // The test itself writes the example anew while it is open.
    u"^„[^“]+“ wurde seit dem Laden von einem anderen Programm geändert\\.(\n\n.+)?$"_s,
    u"^Nach einer Veränderung des Abschnittes kann die Notendatei .+ trotzdem übernommen "
    u"werden\\?$"_s,
    u"^Das Halbjahr/Quartal kann nur erhöht werden!$"_s,
    u"^Formular .* konnte nicht geladen werden!( \\(.+\\))?$"_s,
    // The storage's word on a file that is no grade file (an export, a template).
    u"^Notendatei „[^“]+“(, Tabelle „[^“]+“)?: [A-ZÄÖÜ].+$"_s,
    u"^Aus welcher Datenquelle druckt der neue Report\\?$"_s,
    u"^(Es ist kein E-Mail-Programm eingerichtet, [^\\n]+\\n\\n)?(Der Report ist als PDF-Datei|"
    u"Die Kursliste ist|Die Kurslisten sind) gespeichert:\\n[^\\n]+\\n\\nim Ordner:\\n[^\\n]+$"_s,
    // Where no printer is set up.
    u"^Es ist kein Drucker eingerichtet!$"_s,
    u"^Der Drucker .+ konnte nicht gestartet werden!$"_s,
    u"^Die Vorlage „[^“]+“ verlangt die unbekannte Datenquelle „[^“]*“\\.$"_s,
};

bool Bekannt(const QString &aMeldung) {
    static const QList<QRegularExpression> muster = [] {
        QList<QRegularExpression> liste;
        for (const QString &m : BekannteMeldungen)
            liste.append(QRegularExpression(m, QRegularExpression::DotMatchesEverythingOption));
        return liste;
    }();
    return std::any_of(muster.cbegin(), muster.cend(),
                       [&](const QRegularExpression &m) { return m.match(aMeldung).hasMatch(); });
}

// A widget as the log names it: its objectName, or its class in the nearest named parent.
QString Name(const QObject *aObjekt) {
    if (!aObjekt)
        return u"(nichts)"_s;
    if (!aObjekt->objectName().isEmpty() && !aObjekt->objectName().startsWith(u"qt_"_s))
        return aObjekt->objectName();
    const QString klasse = QString::fromLatin1(aObjekt->metaObject()->className());
    for (const QObject *p = aObjekt->parent(); p; p = p->parent())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(u"qt_"_s))
            return klasse + u" in "_s + p->objectName();
    return klasse;
}

struct TTaste {
    Qt::Key Taste;
    char Zeichen; // 0: none, the key alone
    Qt::KeyboardModifiers Umschalter;
    const char *Name;
};

const TTaste Ziffern[] = {
    {Qt::Key_0, '0', {}, "0"}, {Qt::Key_1, '1', {}, "1"}, {Qt::Key_2, '2', {}, "2"},
    {Qt::Key_3, '3', {}, "3"}, {Qt::Key_4, '4', {}, "4"}, {Qt::Key_5, '5', {}, "5"},
    {Qt::Key_6, '6', {}, "6"}, {Qt::Key_7, '7', {}, "7"}, {Qt::Key_8, '8', {}, "8"},
    {Qt::Key_9, '9', {}, "9"},
};

const TTaste Tasten[] = {
    {Qt::Key_Plus, '+', {}, "+"},
    {Qt::Key_Minus, '-', {}, "-"},
    {Qt::Key_Comma, ',', {}, ","},
    {Qt::Key_A, 'A', {}, "A"},
    {Qt::Key_T, 'T', {}, "T"},
    {Qt::Key_E, 'E', {}, "E"},
    {Qt::Key_Space, ' ', {}, "Leertaste"},
    {Qt::Key_Return, 0, {}, "Enter"},
    {Qt::Key_Return, 0, {}, "Enter"},
    {Qt::Key_Tab, 0, {}, "Tab"},
    {Qt::Key_Backtab, 0, Qt::ShiftModifier, "Umschalt+Tab"},
    {Qt::Key_Escape, 0, {}, "Escape"},
    {Qt::Key_Left, 0, {}, "Pfeil links"},
    {Qt::Key_Right, 0, {}, "Pfeil rechts"},
    {Qt::Key_Up, 0, {}, "Pfeil hoch"},
    {Qt::Key_Down, 0, {}, "Pfeil runter"},
    {Qt::Key_Down, 0, {}, "Pfeil runter"},
    {Qt::Key_Backspace, 0, {}, "Rückschritt"},
    {Qt::Key_Delete, 0, {}, "Entf"},
    {Qt::Key_Home, 0, {}, "Pos1"},
    {Qt::Key_End, 0, {}, "Ende"},
    {Qt::Key_PageDown, 0, {}, "Bild runter"},
    {Qt::Key_F2, 0, {}, "F2"},
};

const TTaste Rueckgaengig[] = {
    {Qt::Key_Z, 0, Qt::ControlModifier, "Strg+Z"},
    {Qt::Key_Y, 0, Qt::ControlModifier, "Strg+Y"},
    {Qt::Key_Z, 0, Qt::ControlModifier | Qt::ShiftModifier, "Strg+Umschalt+Z"},
};

// In an open menu.
const TTaste Menuetasten[] = {
    {Qt::Key_Down, 0, {}, "Pfeil runter"},  {Qt::Key_Down, 0, {}, "Pfeil runter"},
    {Qt::Key_Up, 0, {}, "Pfeil hoch"},      {Qt::Key_Left, 0, {}, "Pfeil links"},
    {Qt::Key_Right, 0, {}, "Pfeil rechts"}, {Qt::Key_Return, 0, {}, "Enter"},
    {Qt::Key_Escape, 0, {}, "Escape"},
};

const TTaste Menues[] = {
    {Qt::Key_D, 0, Qt::AltModifier, "Alt+D"},
    {Qt::Key_B, 0, Qt::AltModifier, "Alt+B"},
    {Qt::Key_U, 0, Qt::AltModifier, "Alt+U"},
    {Qt::Key_E, 0, Qt::AltModifier, "Alt+E"},
};

const char Suchbuchstaben[] = "aeimnorstuk";

int Ereignisse() {
    return qEnvironmentVariableIsSet("VELTARIS_ZUFALL_EREIGNISSE")
               ? qEnvironmentVariableIntValue("VELTARIS_ZUFALL_EREIGNISSE")
               : StandardEreignisse;
}

QList<quint32> Saaten() {
    if (!qEnvironmentVariableIsSet("VELTARIS_ZUFALL_SAAT"))
        return FesteSaaten;
    const auto erste = quint32(qEnvironmentVariable("VELTARIS_ZUFALL_SAAT").toUInt());
    QList<quint32> saaten;
    for (int i = 0; i < std::max(1, qEnvironmentVariableIntValue("VELTARIS_ZUFALL_LAEUFE")); ++i)
        saaten << erste + quint32(i);
    return saaten;
}

// The three data sources, as the question offers them.
QStringList Datenquellennamen() {
    QStringList namen;
    for (QStringView name : Datenquellen)
        namen.append(DatenquelleAnzeigename(name));
    return namen;
}

} // namespace

class TstZufallsbedienung : public TTestHauptfenster {
    Q_OBJECT

    std::mt19937 FZufall;
    QTemporaryDir FArbeit;
    QTemporaryDir FWerkzeug;
    QByteArray FPath;
    // Modal windows of the run that nobody could have answered.
    QStringList FBefunde;
    // What the program showed and asked, through the seam.
    QStringList FMeldungen;
    // The book as last loaded, as it would be written.
    QList<QByteArray> FLadestand;
    QStringList FLadestandNamen;
    QTimer FWache;

    // 0 .. aAnzahl - 1, from the seed alone.
    int Zahl(int aAnzahl) { return aAnzahl <= 1 ? 0 : int(FZufall() % quint32(aAnzahl)); }
    template <typename T, size_t N> const T &Eines(const T (&aListe)[N]) {
        return aListe[Zahl(int(N))];
    }

    void Protokoll(const QString &aText) { TZufallsWache::Ereignis(aText); }

    // ---- sending

    // The window on the screen and active, unless a menu or a dialog has the keys.
    void FensterBereit() {
        if (!FFenster->isVisible()) {
            Protokoll(u"(das Fenster wurde geschlossen; es wird wieder gezeigt)"_s);
            FFenster->show();
        }
        if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
            return;
        if (QGuiApplication::focusWindow() != FFenster->windowHandle()) {
            FFenster->activateWindow();
            if (!QTest::qWaitForWindowActive(FFenster.get()))
                Protokoll(u"(das Fenster wird nicht aktiv)"_s);
        }
    }

    QString Ziel() const {
        if (QWidget *popup = QApplication::activePopupWidget())
            return Name(popup->focusWidget() ? popup->focusWidget() : popup);
        return Name(QApplication::focusWidget());
    }

    void Taste(const TTaste &aTaste) {
        FensterBereit();
        Protokoll(u"Taste %1 in %2"_s.arg(QString::fromUtf8(aTaste.Name), Ziel()));
        QWidget *fokus = nullptr; // the focus widget, or the open menu
        if (aTaste.Zeichen)
            QTest::keyClick(fokus, aTaste.Zeichen, aTaste.Umschalter);
        else
            QTest::keyClick(fokus, aTaste.Taste, aTaste.Umschalter);
    }

    // A click as the mouse gives it: through the window, so menus close and the widget under
    // the pointer gets it.
    void Klick(QWidget *aWidget, QPoint aPos, const QString &aWas,
               Qt::MouseButton aTaste = Qt::LeftButton, bool aDoppelt = false) {
        FensterBereit();
        QWidget *fenster = aWidget->window();
        QPoint pos = aWidget->mapTo(fenster, aPos);
        pos.setX(qBound(1, pos.x(), fenster->width() - 1));
        pos.setY(qBound(1, pos.y(), fenster->height() - 1));
        const QString art = aTaste == Qt::RightButton ? u"Rechtsklick"_s
                            : aDoppelt                ? u"Doppelklick"_s
                                                      : u"Klick"_s;
        Protokoll(u"%1 %2 in %3"_s.arg(art, aWas, Name(aWidget)));
        QWindow *handle = fenster->windowHandle();
        if (aDoppelt)
            QTest::mouseDClick(handle, aTaste, {}, pos);
        else
            QTest::mouseClick(handle, aTaste, {}, pos);
    }

    // ---- the events

    TNotenGrid *SichtbaresGrid() {
        return Tabs()->currentIndex() == 0 ? Grid(u"NotenGrid1") : Grid(u"NotenGrid2");
    }
    QTreeWidget *SichtbarerBaum() {
        return Find<QTreeWidget>(Tabs()->currentIndex() == 0 ? u"TreeView1" : u"TreeView2");
    }
    QLineEdit *SichtbaresSuchfeld() {
        return Find<QLineEdit>(Tabs()->currentIndex() == 0 ? u"edKursSuche" : u"edSchuelerSuche");
    }

    void Ziffer() { Taste(Eines(Ziffern)); }
    void AndereTaste() { Taste(Eines(Tasten)); }
    void RueckgaengigTaste() { Taste(Eines(Rueckgaengig)); }
    void Statistiktaste() { Taste({Qt::Key_F9, 0, {}, "F9"}); }
    void SuchfeldKlick() {
        Klick(SichtbaresSuchfeld(), SichtbaresSuchfeld()->rect().center(), u"ins Suchfeld"_s);
    }

    // Each kind of event with how often it comes, in hundredths.
    void ZufallsEreignis() {
        using T = TstZufallsbedienung;
        static const std::pair<int, void (T::*)()> arten[] = {
            {22, &T::Ziffer},        {20, &T::AndereTaste},   {4, &T::RueckgaengigTaste},
            {3, &T::Suchen},         {2, &T::Statistiktaste}, {6, &T::Menue},
            {19, &T::GridKlick},     {2, &T::KopfKlick},      {7, &T::BaumKlick},
            {5, &T::LeistenKlick},   {3, &T::TabKlick},       {2, &T::SuchfeldKlick},
            {5, &T::StatistikKlick},
        };
        int wahl = Zahl(100);
        for (const auto &[anteil, art] : arten) {
            if (wahl < anteil)
                return (this->*art)();
            wahl -= anteil;
        }
    }

    void Suchen() {
        Taste({Qt::Key_F, 0, Qt::ControlModifier, "Strg+F"});
        for (int i = 1 + Zahl(3); i > 0; --i) {
            const char buchstabe = Suchbuchstaben[Zahl(int(sizeof Suchbuchstaben) - 1)];
            const char name[] = {buchstabe, 0};
            Taste({Qt::Key(Qt::Key_A + (buchstabe - 'a')), buchstabe, {}, name});
            Abarbeiten();
        }
    }

    void Menue() {
        Taste(Eines(Menues));
        for (int i = Zahl(5); i > 0; --i) {
            Abarbeiten();
            Taste(Eines(Menuetasten));
        }
    }

    void GridKlick() {
        TNotenGrid *grid = SichtbaresGrid();
        QAbstractItemModel *modell = grid->model();
        if (modell->rowCount() == 0 || Zahl(10) == 0) {
            const QPoint punkt(Zahl(grid->viewport()->width()), Zahl(grid->viewport()->height()));
            return Klick(grid->viewport(), punkt,
                         u"ins Gitter bei %1,%2"_s.arg(punkt.x()).arg(punkt.y()));
        }
        const int art = Zahl(10);
        // An open grade list: its arrow, which drops the list down.
        auto *auswahl = grid->findChild<QComboBox *>(u"NotenAuswahl"_s);
        if (art == 9 && auswahl && auswahl->isVisible())
            return Klick(auswahl, {auswahl->width() - 4, auswahl->height() / 2},
                         u"Pfeil der Notenauswahl"_s);
        const int zeile = Zahl(modell->rowCount());
        const int spalte = art < 2 ? int(spMahnung) : Zahl(modell->columnCount());
        const QModelIndex zelle = modell->index(zeile, spalte);
        grid->scrollTo(zelle);
        const QRect rechteck = grid->visualRect(zelle);
        const QString was = u"Zeile %1 Spalte %2"_s.arg(zeile).arg(SpaltenName(spalte));
        if (art < 2) {
            // Where the check box of the warning column sits.
            QStyleOptionViewItem option;
            option.initFrom(grid->viewport());
            option.rect = rechteck;
            option.features = QStyleOptionViewItem::HasCheckIndicator;
            option.checkState = Qt::Unchecked;
            const QRect kasten =
                grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid);
            return Klick(grid->viewport(), kasten.isValid() ? kasten.center() : rechteck.center(),
                         u"Kästchen "_s + was);
        }
        if (art == 3)
            return Klick(grid->viewport(), rechteck.center(), was, Qt::LeftButton, true);
        if (art == 4)
            return Klick(grid->viewport(), rechteck.center(), was, Qt::RightButton);
        Klick(grid->viewport(), rechteck.center(), was);
    }

    void KopfKlick() {
        QHeaderView *kopf = SichtbaresGrid()->horizontalHeader();
        const int x = Zahl(kopf->width());
        const int spalte = kopf->logicalIndexAt(x);
        Klick(kopf, {x, kopf->height() / 2}, u"Spaltenkopf %1"_s.arg(SpaltenName(spalte)));
    }

    void BaumKlick() {
        QTreeWidget *baum = SichtbarerBaum();
        QList<QTreeWidgetItem *> sichtbar;
        for (QTreeWidgetItemIterator it(baum, QTreeWidgetItemIterator::NotHidden); *it; ++it)
            sichtbar.append(*it);
        if (sichtbar.isEmpty() || Zahl(10) == 0) {
            const QPoint punkt(Zahl(baum->viewport()->width()), Zahl(baum->viewport()->height()));
            return Klick(baum->viewport(), punkt,
                         u"in den Baum bei %1,%2"_s.arg(punkt.x()).arg(punkt.y()));
        }
        QTreeWidgetItem *eintrag = sichtbar.at(Zahl(int(sichtbar.size())));
        baum->scrollToItem(eintrag);
        Klick(baum->viewport(), baum->visualItemRect(eintrag).center(),
              u"„%1“"_s.arg(eintrag->text(0).trimmed()), Qt::LeftButton, Zahl(4) == 0);
    }

    void LeistenKlick() {
        QList<QWidget *> knoepfe;
        for (QAbstractButton *knopf : Find<QToolBar>(u"Header")->findChildren<QAbstractButton *>())
            if (knopf->isVisible())
                knoepfe.append(knopf);
        if (knoepfe.isEmpty())
            return Taste(Eines(Tasten));
        QAbstractButton *knopf =
            static_cast<QAbstractButton *>(knoepfe.at(Zahl(int(knoepfe.size()))));
        Klick(knopf, knopf->rect().center(),
              u"„%1“"_s.arg(knopf->text().isEmpty() ? Name(knopf) : knopf->text()));
    }

    void TabKlick() {
        QTabBar *leiste = Tabs()->tabBar();
        const int tab = Zahl(leiste->count());
        Klick(leiste, leiste->tabRect(tab).center(), u"Reiter „%1“"_s.arg(leiste->tabText(tab)));
    }

    // A bar of the chart, or the room beside them.
    void StatistikKlick() {
        auto *panel = Find<TKursStatistikPanel>(u"pnKursStatistik");
        if (!panel->isVisible())
            return Taste(Eines(Ziffern));
        auto *ansicht = Find<QGraphicsView>(u"cvVerteilung");
        const QRectF flaeche = panel->Diagramm().plotArea();
        const QPointF punkt(flaeche.left() + flaeche.width() * Zahl(1000) / 1000.0,
                            flaeche.bottom() - flaeche.height() * Zahl(100) / 1000.0);
        Klick(ansicht->viewport(), ansicht->mapFromScene(punkt),
              u"ins Diagramm bei %1 %"_s.arg(
                  int(100 * (punkt.x() - flaeche.left()) / std::max(1.0, flaeche.width()))));
    }

    // ---- the dialogs

    static bool Annehmend(QAbstractButton *aKnopf) {
        const auto *knopf = qobject_cast<QPushButton *>(aKnopf);
        const auto *leiste = qobject_cast<QDialogButtonBox *>(aKnopf->parent());
        return (knopf && knopf->isDefault()) ||
               (leiste && leiste->buttonRole(aKnopf) == QDialogButtonBox::AcceptRole);
    }

    // A person at a dialog: picks in its lists, sets a box or two, then presses one of its
    // buttons; a dialog still open after that goes as with Escape.
    void DialogBedienen(QDialog &aDialog, const QString &aName) {
        QStringList taten;
        bool fertig = false;
        const auto verbindung = connect(&aDialog, &QDialog::finished, this, [&] { fertig = true; });
        const auto bedienbar = [&](QWidget *aWidget) {
            return aWidget->isEnabled() && aWidget->isVisibleTo(&aDialog);
        };
        for (QTreeWidget *liste : aDialog.findChildren<QTreeWidget *>())
            if (bedienbar(liste) && liste->topLevelItemCount() > 0 && Zahl(2) == 0) {
                QTreeWidgetItem *eintrag = liste->topLevelItem(Zahl(liste->topLevelItemCount()));
                liste->setCurrentItem(eintrag);
                taten << u"wählt „%1“"_s.arg(eintrag->text(0));
            }
        for (QSpinBox *feld : aDialog.findChildren<QSpinBox *>())
            if (bedienbar(feld) && Zahl(2) == 0) {
                feld->setValue(feld->minimum() + Zahl(feld->maximum() - feld->minimum() + 2));
                taten << u"%1 = %2"_s.arg(Name(feld)).arg(feld->value());
            }
        for (QComboBox *auswahl : aDialog.findChildren<QComboBox *>())
            if (bedienbar(auswahl) && auswahl->count() > 0 && Zahl(3) == 0) {
                auswahl->setCurrentIndex(Zahl(auswahl->count()));
                taten << u"%1 = %2"_s.arg(Name(auswahl), auswahl->currentText());
            }
        QList<QAbstractButton *> schalter;
        QList<QAbstractButton *> knoepfe;
        for (QAbstractButton *knopf : aDialog.findChildren<QAbstractButton *>())
            if (bedienbar(knopf))
                (knopf->isCheckable() ? schalter : knoepfe).append(knopf);
        for (int i = Zahl(3); i > 0 && !schalter.isEmpty(); --i) {
            QAbstractButton *knopf = schalter.at(Zahl(int(schalter.size())));
            knopf->click();
            taten << u"%1 %2"_s.arg(Name(knopf), knopf->isChecked() ? u"an"_s : u"aus"_s);
        }
        // Most often the teacher goes on with the dialog's default: else a report would
        // hardly ever get printed.
        QList<QAbstractButton *> weiter;
        for (QAbstractButton *knopf : std::as_const(knoepfe))
            if (Annehmend(knopf))
                weiter.append(knopf);
        if (weiter.isEmpty() || Zahl(2) == 0)
            weiter = knoepfe;
        if (!weiter.isEmpty() && Zahl(5) != 0) {
            QAbstractButton *knopf = weiter.at(Zahl(int(weiter.size())));
            taten << u"drückt „%1“"_s.arg(knopf->text().isEmpty() ? Name(knopf) : knopf->text());
            Protokoll(u"  %1: %2"_s.arg(aName, taten.join(u", "_s)));
            taten.clear();
            knopf->click();
        }
        if (!fertig) {
            taten << u"Escape"_s;
            Protokoll(u"  %1: %2"_s.arg(aName, taten.join(u", "_s)));
            aDialog.reject();
        }
        disconnect(verbindung);
    }

    void DialogeBedienen() {
        TfrmOptDlg::setBediener([this](TfrmOptDlg &d) { DialogBedienen(d, u"Optionen"_s); });
        TfrmAbschnittDlg::setBediener(
            [this](TfrmAbschnittDlg &d) { DialogBedienen(d, u"Abschnitt"_s); });
        TfrmAusgabeDlg::setBediener([this](TfrmAusgabeDlg &d) { DialogBedienen(d, u"Ausgabe"_s); });
        TfrmExportDlg::setBediener([this](TfrmExportDlg &d) { DialogBedienen(d, u"Export"_s); });
        TfrmVorlagenWahl::setBediener(
            [this](TfrmVorlagenWahl &d) { DialogBedienen(d, u"Vorlagenwahl"_s); });
        TfrmDesigner::setBediener([this](TfrmDesigner &aDesigner) {
            if (Zahl(3) == 0) {
                Protokoll(u"  Designer: Vorschau"_s);
                if (auto *vorschau = aDesigner.findChild<QAction *>(u"acVorschau"_s))
                    vorschau->trigger();
            }
            Protokoll(u"  Designer: schließen"_s);
            aDesigner.reject();
        });
        TVorschau::setBediener([this](TVorschau &aVorschau) {
            switch (Zahl(4)) {
            case 0:
                aVorschau.setSeite(Zahl(aVorschau.SeitenAnzahl()));
                Protokoll(u"  Vorschau: Seite %1"_s.arg(aVorschau.Seite() + 1));
                break;
            case 1:
                aVorschau.Zoomen(Zahl(5) - 2);
                Protokoll(u"  Vorschau: Zoom"_s);
                break;
            case 2:
                aVorschau.Suchen(u"a"_s);
                aVorschau.NaechsterTreffer();
                Protokoll(u"  Vorschau: sucht „a“"_s);
                break;
            default:
                Protokoll(u"  Vorschau: geschlossen"_s);
            }
        });
        // Asked at every record and page: now and then a report is stopped on its way.
        TReportFortschritt::setBediener([this](TReportFortschritt &aFenster, const TReportStand &) {
            if (Zahl(500) == 0) {
                Protokoll(u"  Fortschritt: Abbrechen"_s);
                aFenster.reject();
            }
        });
        TDruckerAusgabe::setDialog([this](QPrinter &aDrucker) {
            if (Zahl(2) == 0) {
                Protokoll(u"  Druckdialog: Abbrechen"_s);
                return false;
            }
            Protokoll(u"  Druckdialog: Drucken (in eine Datei)"_s);
            aDrucker.setOutputFileName(FArbeit.filePath(u"Druck.pdf"_s));
            return true;
        });
    }

    void DialogeLoslassen() {
        TfrmAbschnittDlg::setBediener({});
        TfrmExportDlg::setBediener({});
        TReportFortschritt::setBediener({});
        TDruckerAusgabe::setDialog({});
        TfrmAbout::SetNextAnswer({});
        TMyFontDialog::SetNextAnswer({});
    }

    // Before each event: what was shown is collected, and the answers to the questions,
    // file dialogs and choices the event may bring are new.
    void AntwortenVorbereiten() {
        FMeldungen += TDialogSeam::TakeMessages();
        TDialogSeam::Activate();
        for (int i = Zahl(3); i > 0; --i) {
            const int antwort = Zahl(3);
            if (antwort == 2)
                TDialogSeam::QueueCancel();
            else
                TDialogSeam::QueueAnswer(antwort == 0);
        }
        const QStringList dateien{{},
                                  FPfad,
                                  FArbeit.filePath(u"Kopie.velt"_s),
                                  FArbeit.filePath(u"fehlt.velt"_s),
                                  FArbeit.filePath(u"Liste.xlsx"_s),
                                  FArbeit.filePath(u"Liste.csv"_s),
                                  FArbeit.filePath(u"Vorlage.rtn"_s)};
        if (Zahl(3) == 0)
            TDialogSeam::QueueFileName(dateien.at(Zahl(int(dateien.size()))));
        if (Zahl(2) == 0) {
            const QStringList quellen = Datenquellennamen();
            TDialogSeam::QueueItem(Zahl(4) == 0 ? QString()
                                                : quellen.at(Zahl(int(quellen.size()))));
        }
        if (Zahl(3) == 0)
            TDialogSeam::QueueFolder(Zahl(2) == 0 ? QString() : FArbeit.path());
        TfrmAbout::SetNextAnswer([this](TfrmAbout &aInfo) {
            Protokoll(u"  Info: geschlossen"_s);
            aInfo.reject();
        });
        TMyFontDialog::SetNextAnswer([](TMyFontDialog &) { return false; });
    }

    void Abarbeiten() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // A modal window the test has no hook for would wait for a person: it is closed, and
    // noted, for the program should have asked through the seam. A long report's progress
    // window waits for nobody: it goes when the report is done.
    void ModaleFensterSchliessen() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || qobject_cast<TReportFortschritt *>(modal))
            return;
        FBefunde << u"Modales Fenster ohne Testzugang nach Ereignis %1: %2 „%3“"_s.arg(
            QString::number(TZufallsWache::Nummer()), Name(modal), modal->windowTitle());
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

    // ---- what must hold after a run

    // The book as it would be written, member by member.
    QList<QByteArray> Stand(QStringList *aNamen = nullptr) {
        const QString datei = FArbeit.filePath(u"Stand.velt"_s);
        QFile::remove(datei);
        FFenster->Notenbuch().KopieSpeichern(datei);
        if (aNamen)
            *aNamen = MitgliedNamen(datei);
        return MitgliedInhalte(datei);
    }

    QString Unterschied(const QList<QByteArray> &aJetzt) const {
        QStringList teile;
        for (qsizetype i = 0; i < std::max(aJetzt.size(), FLadestand.size()); ++i) {
            const QStringList vorher = QString::fromUtf8(FLadestand.value(i)).split(u'\n');
            const QStringList nachher = QString::fromUtf8(aJetzt.value(i)).split(u'\n');
            for (qsizetype z = 0; z < std::max(vorher.size(), nachher.size()); ++z)
                if (vorher.value(z) != nachher.value(z)) {
                    teile << u"  %1, Zeile %2:\n    geladen: %3\n    jetzt:   %4"_s.arg(
                        FLadestandNamen.value(i), QString::number(z + 1), vorher.value(z),
                        nachher.value(z));
                    break;
                }
        }
        return teile.join(u'\n');
    }

    // Undone to the clean state the window shows no change; undone to its start the book is
    // the book as last loaded.
    QStringList Invarianten() {
        QStringList fehler;
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        QUndoStack &stapel = FFenster->Notenbuch().Stapel();
        if (stapel.cleanIndex() >= 0) {
            stapel.setIndex(stapel.cleanIndex());
            Abarbeiten();
            if (FFenster->Notenbuch().Geaendert() || FFenster->isWindowModified())
                fehler << u"Rückgängig bis zum gesicherten Stand: das Buch gilt weiter als "
                          u"geändert"_s;
        }
        stapel.setIndex(0);
        Abarbeiten();
        if (const QList<QByteArray> jetzt = Stand(); jetzt != FLadestand)
            fehler << u"Alles rückgängig gemacht, aber das Buch ist nicht mehr das geladene:\n"_s +
                          Unterschied(jetzt);
        QStringList fremd;
        for (const QString &meldung : std::as_const(FMeldungen))
            if (!Bekannt(meldung) && !fremd.contains(meldung))
                fremd << meldung;
        if (!fremd.isEmpty())
            fehler << u"Meldungen, die das Programm so nicht kennt:\n  "_s + fremd.join(u"\n  "_s);
        return fehler;
    }

    void BeispielLaden() {
        QFile::remove(FPfad);
        QVERIFY(QFile::copy(Beispiel, FPfad));
        QFile(FPfad).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        Laden();
    }

private slots:
    void initTestCase() {
        TestumgebungEinrichten();
        TZufallsWache::Einrichten();
        QVERIFY(FArbeit.isValid());
        // Stand-ins for the desktop: no mail program and no file manager starts from here.
        FPath = qgetenv("PATH");
        for (const auto &[name, code] : {std::pair{"xdg-email", 3}, std::pair{"xdg-open", 0}}) {
            QFile skript(FWerkzeug.filePath(QString::fromLatin1(name)));
            QVERIFY(skript.open(QIODevice::WriteOnly));
            skript.write(QByteArray("#!/bin/sh\nexit ") + QByteArray::number(code) + '\n');
            skript.close();
            QVERIFY(skript.setPermissions(skript.permissions() | QFile::ExeOwner));
        }
        qputenv("PATH", QFile::encodeName(FWerkzeug.path()) + ':' + FPath);
        qApp->setQuitOnLastWindowClosed(false);
        FWache.setInterval(100);
        connect(&FWache, &QTimer::timeout, this, &TstZufallsbedienung::ModaleFensterSchliessen);
    }
    void cleanupTestCase() { qputenv("PATH", FPath); }
    void init() { Einrichten(); }
    void cleanup() {
        FWache.stop();
        TZufallsWache::Beenden();
        for (QProcess *prozess : qApp->findChildren<QProcess *>())
            prozess->waitForFinished();
        Aufraeumen();
        DialogeLoslassen();
    }

    void zufaelligeBedienung_data() {
        QTest::addColumn<quint32>("saat");
        QTest::addColumn<int>("ereignisse");
        for (quint32 saat : Saaten())
            QTest::addRow("Saat %u", saat) << saat << Ereignisse();
    }
    void zufaelligeBedienung() {
        QFETCH(quint32, saat);
        QFETCH(int, ereignisse);
        FZufall.seed(saat);
        FBefunde.clear();
        FMeldungen.clear();
        MitgelieferteVorlagen();
        BeispielLaden();
        DialogeBedienen();
        FFenster->show();
        FFenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FFenster.get()));
        TDialogSeam::TakeMessages();
        FLadestand = Stand(&FLadestandNamen);
        TZufallsWache::Beginnen(saat, ereignisse);
        FWache.start();
        for (int i = 1; i <= ereignisse && FBefunde.isEmpty(); ++i) {
            TZufallsWache::Schritt(i);
            AntwortenVorbereiten();
            FensterBereit();
            ZufallsEreignis();
            Abarbeiten();
            if (!TZufallsWache::Ausnahmen().isEmpty())
                break;
            // Nothing to undo: the book is the one loaded, perhaps just now.
            if (FFenster->Notenbuch().Stapel().count() == 0)
                FLadestand = Stand(&FLadestandNamen);
        }
        FWache.stop();
        FMeldungen += TDialogSeam::TakeMessages();
        QStringList fehler = TZufallsWache::Ausnahmen() + FBefunde;
        if (fehler.isEmpty())
            fehler = Invarianten();
        TZufallsWache::Beenden();
        if (fehler.isEmpty())
            return;
        QString bericht =
            u"Saat %1 nach %2 Ereignissen (nachstellen mit VELTARIS_ZUFALL_SAAT=%1 "
            u"VELTARIS_ZUFALL_EREIGNISSE=%2):\n%3\nDie letzten Ereignisse:\n  %4"_s.arg(
                QString::number(saat), QString::number(TZufallsWache::Nummer()), fehler.join(u'\n'),
                TZufallsWache::Letzte().join(u"\n  "_s));
        if (!FMeldungen.isEmpty())
            bericht +=
                u"\nDie letzten gezeigten Meldungen:\n  "_s +
                FMeldungen.mid(std::max<qsizetype>(0, FMeldungen.size() - 20)).join(u"\n  "_s);
        QFAIL(qPrintable(bericht));
    }
};

int main(int argc, char *argv[]) {
    // Qt Test ends a test function, all its rows, after five minutes; the runs asked for may
    // take longer, under the sanitizers some tenth of a second an event.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT",
                QByteArray::number(
                    std::max(qint64(300), Saaten().size() * qint64(Ereignisse()) / 2) * 1000));
    TZufallsApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstZufallsbedienung test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zufallsbedienung.moc"
