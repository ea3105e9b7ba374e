/*
 * Builds the property panel from the DesignerEigenschaften table: one editor per entry, placed in
 * the Element, Band or Bericht group box according to the entry's access kind, where consecutive
 * entries may share a row. An edit flows from Schreiben through Aendern into the document's
 * Aendern or ElementeAendern, which makes one undo step; the document's VorlageGeaendert then
 * calls Aktualisieren, which refills every editor with its signals blocked, except the editor the
 * edit came from (FQuelle). Typed edits carry a merge id made from a session counter and the
 * entry's position, so a run of typing is one step. EingabeBeendet bumps the counter when editing
 * ends, when the selection changes, on undo and redo keys and around a picked file, so the next
 * edit starts a fresh step. An item selected shows the item box; otherwise the current band's box
 * is shown.
 */
#include "uDesignerEigenschaften.h"

#include "uBefehl.h"
#include "uDesignerAnzeige.h"
#include "uDesignerTexteditor.h"
#include "uDlgHelper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

const QString BildFilter = u"Bilder|*.png;*.jpg;*.jpeg;*.bmp;*.gif|Alle Dateien|*.*"_s;
// Far above the small ids the canvas uses for its own runs, such as arrow-key moves.
constexpr int VerbindenBasis = 1 << 24;
// The session counter is taken modulo this, so merge ids stay well inside int. With 50 entries the
// largest id is 16,777,216 + 99,999 × 50 + 49 = 21,777,215.
constexpr int Sitzungen = 100000;

// An empty hint leaves any tool tip as it was. The widget is returned, so it can be created, named
// and stored in one expression.
template <typename T>
T *Benannt(T *aWidget, const QString &aName, const QString &aHinweis = QString()) {
    aWidget->setObjectName(aName);
    if (!aHinweis.isEmpty())
        aWidget->setToolTip(aHinweis);
    return aWidget;
}

// Values typed key by key: a run of typing into one editor is one undo step.
bool Getippt(TEditorArt aArt) {
    // The other kinds make one discrete choice per edit, and each such choice is a step of its
    // own.
    switch (aArt) {
    case TEditorArt::Zahl:
    case TEditorArt::Ganzzahl:
    case TEditorArt::Text:
    case TEditorArt::Feldwahl:
    case TEditorArt::Datei:
        return true;
    case TEditorArt::Schalter:
    case TEditorArt::Auswahl:
    case TEditorArt::Schrift:
    case TEditorArt::Anzeige:
        return false;
    }
    return false;
}

// Whether the property concerns this object: an item of its kinds, a page with own paper.
template <typename T>
bool Gilt(const TEigenschaft &aEigenschaft, const TZugriff<T> &aZugriff, const T &aObjekt) {
    // Item kinds (Arten) only filter item properties; the entry's own Gilt applies to every kind
    // of object.
    if constexpr (std::is_same_v<T, TElement>)
        if (aEigenschaft.Arten && !aEigenschaft.Arten(aObjekt.Art))
            return false;
    return !aZugriff.Gilt || aZugriff.Gilt(aObjekt);
}

// The current band's object a band, group or template property belongs to; nullptr when
// the band or its group is gone.
template <typename T, typename V> auto *Ziel(V &aVorlage, const TBandStelle &aStelle) {
    using TZiel = std::conditional_t<std::is_const_v<V>, const T, T>;
    // The pointer is const when the template is. A group index out of range gives nullptr, while
    // the template itself is always there.
    if constexpr (std::is_same_v<T, TBand>)
        return static_cast<TZiel *>(BandAn(aVorlage, aStelle));
    else if constexpr (std::is_same_v<T, TBandGruppe>)
        return aStelle.Gruppe >= 0 && aStelle.Gruppe < aVorlage.Gruppen.size()
                   ? &aVorlage.Gruppen[aStelle.Gruppe]
                   : static_cast<TZiel *>(nullptr);
    else
        return static_cast<TZiel *>(&aVorlage);
}

QFormLayout *Formular(QGroupBox *aBox) {
    auto *form = new QFormLayout(aBox);
    // Wrapped rows make the form report too small a height in a narrow dock; rows too
    // wide for it span both columns instead.
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

// A row that editors share, side by side or one below the other.
QWidget *Reihe(TReihe aArt) {
    // Only side-by-side rows get a trailing stretch, which keeps their editors to the left.
    auto *reihe = new QWidget;
    QBoxLayout *layout = aArt == TReihe::Nebeneinander
                             ? static_cast<QBoxLayout *>(new QHBoxLayout(reihe))
                             : static_cast<QBoxLayout *>(new QVBoxLayout(reihe));
    layout->setContentsMargins(0, 0, 0, 0);
    if (aArt == TReihe::Nebeneinander)
        layout->addStretch();
    return reihe;
}

void Einreihen(QWidget *aReihe, QWidget *aEditor) {
    auto *layout = static_cast<QBoxLayout *>(aReihe->layout());
    // Before the stretch that keeps a row of check boxes to the left.
    const bool gedehnt = layout->direction() == QBoxLayout::LeftToRight;
    // A side-by-side row holding two check boxes and the stretch has a count of 3, so the next
    // editor goes in at position 2, ahead of the stretch.
    layout->insertWidget(layout->count() - (gedehnt ? 1 : 0), aEditor);
}

} // namespace

TDesignerEigenschaften::TDesignerEigenschaften(TDesignerDokument &aDokument, QWidget *aParent)
    : QWidget(aParent), FDokument(aDokument) {
    setObjectName(u"DesignerEigenschaften"_s);
    laArt = Benannt(new QLabel, u"laArt"_s);
    laBand = Benannt(new QLabel, u"laBand"_s);
    // The boxes must exist before EditorenBauen, because Form looks them up for each entry.
    gbElement = Gruppenkasten(u"gbElement"_s, u"Element"_s, laArt);
    gbBand = Gruppenkasten(u"gbBand"_s, u"Band"_s, laBand);
    gbBericht = Gruppenkasten(u"gbBericht"_s, u"Bericht"_s, nullptr);
    EditorenBauen();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(gbElement);
    layout->addWidget(gbBand);
    layout->addWidget(gbBericht);
    layout->addStretch();

    connect(&FDokument, &TDesignerDokument::VorlageGeaendert, this,
            &TDesignerEigenschaften::Aktualisieren);
    // Typing on after picking other items must not merge into the last items' step.
    connect(&FDokument, &TDesignerDokument::AuswahlGeaendert, this,
            &TDesignerEigenschaften::EingabeBeendet);
    // Shows the starting state, since no signal has come yet.
    Aktualisieren();
}

QGroupBox *TDesignerEigenschaften::Gruppenkasten(const QString &aName, const QString &aTitel,
                                                 QLabel *aKopf) {
    auto *kasten = Benannt(new QGroupBox(aTitel), aName);
    QFormLayout *form = Formular(kasten);
    if (aKopf)
        form->addRow(aKopf);
    return kasten;
}

// Item entries go to the Element box and template entries to the Bericht box; band and group
// entries share the Band box.
QFormLayout *TDesignerEigenschaften::Form(const TEigenschaft &aEigenschaft) const {
    const QGroupBox *kasten =
        std::holds_alternative<TZugriff<TElement>>(aEigenschaft.Zugriff)   ? gbElement
        : std::holds_alternative<TZugriff<TVorlage>>(aEigenschaft.Zugriff) ? gbBericht
                                                                           : gbBand;
    return static_cast<QFormLayout *>(kasten->layout());
}

void TDesignerEigenschaften::EditorenBauen() {
    QWidget *reihe = nullptr; // the row the entry before went into, when it shares one
    TReihe reiheArt = TReihe::Eigene;
    for (const TEigenschaft &e : DesignerEigenschaften()) {
        TEditor editor = EditorBauen(e);
        QFormLayout *form = Form(e);
        if (!e.Ueberschrift.isEmpty()) {
            editor.Ueberschrift = new QLabel(e.Ueberschrift);
            form->addRow(editor.Ueberschrift);
        }
        if (e.Reihe != TReihe::Eigene) {
            // A new shared row starts when the entry before had none, or shared a different kind
            // of row.
            if (!reihe || e.Reihe != reiheArt) {
                reihe = Reihe(e.Reihe);
                form->addRow(reihe);
            }
            Einreihen(reihe, editor.Zeile);
            // From here on the editor's row is the shared one, so its editors are shown and hidden
            // as one.
            editor.Zeile = reihe;
        } else if (e.Editor == TEditorArt::Schalter || e.Editor == TEditorArt::Anzeige) {
            // Check boxes carry their label as their own text, and the display table has its label
            // above it.
            form->addRow(editor.Zeile); // labelled by itself
        } else {
            form->addRow(e.Beschriftung, editor.Zeile);
        }
        reiheArt = e.Reihe;
        FEditoren.push_back(editor);
        // The focus may sit in a part of the editor, such as a spin box's line.
        editor.Zeile->installEventFilter(this);
        for (QWidget *teil : editor.Zeile->findChildren<QWidget *>())
            teil->installEventFilter(this);
    }
}

bool TDesignerEigenschaften::eventFilter(QObject *aObjekt, QEvent *aEreignis) {
    if (aEreignis->type() == QEvent::ShortcutOverride) {
        // Only keys that SchrittTaste accepts are let through; all others reach the editor as
        // usual.
        if (SchrittTaste(*static_cast<QKeyEvent *>(aEreignis))) {
            // Left unclaimed, the key reaches the designer's undo entry; the refresh then
            // shows the step's value, and typing on is a new step.
            EingabeBeendet();
            aEreignis->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(aObjekt, aEreignis);
}

// The editor of the property's kind, wired to write what is entered.
TDesignerEigenschaften::TEditor TDesignerEigenschaften::EditorBauen(const TEigenschaft &e) {
    // The lambdas capture the entry's address, and Verbinden later works out the entry's position
    // from it within DesignerEigenschaften()'s vector.
    const TEigenschaft *eig = &e;
    switch (e.Editor) {
    case TEditorArt::Zahl: {
        auto *sb = Benannt(new QDoubleSpinBox, e.Name, e.Hinweis);
        sb->setDecimals(e.Zahlen.Stellen);
        sb->setRange(e.Zahlen.Minimum, e.Zahlen.Maximum);
        sb->setSingleStep(e.Zahlen.Schritt);
        sb->setSuffix(e.Zahlen.Einheit);
        // valueChanged fires for every typed or stepped value, while editingFinished closes the
        // typing run.
        connect(sb, &QDoubleSpinBox::valueChanged, this,
                [=, this](double aWert) { Schreiben(*eig, sb, aWert); });
        connect(sb, &QDoubleSpinBox::editingFinished, this,
                &TDesignerEigenschaften::EingabeBeendet);
        return {eig, sb, sb};
    }
    case TEditorArt::Ganzzahl: {
        auto *sb = Benannt(new QSpinBox, e.Name, e.Hinweis);
        // Only the range is taken from Zahlen; its decimals, step and unit apply only to Zahl
        // editors.
        sb->setRange(int(e.Zahlen.Minimum), int(e.Zahlen.Maximum));
        connect(sb, &QSpinBox::valueChanged, this,
                [=, this](int aWert) { Schreiben(*eig, sb, aWert); });
        connect(sb, &QSpinBox::editingFinished, this, &TDesignerEigenschaften::EingabeBeendet);
        return {eig, sb, sb};
    }
    case TEditorArt::Text: {
        QLineEdit *ed = Textfeld(e);
        return {eig, ed, ed};
    }
    case TEditorArt::Schalter: {
        auto *ch = Benannt(new QCheckBox(e.Beschriftung), e.Name, e.Hinweis);
        connect(ch, &QCheckBox::toggled, this,
                [=, this](bool aWert) { Schreiben(*eig, ch, aWert); });
        return {eig, ch, ch};
    }
    case TEditorArt::Auswahl: {
        auto *cb = Benannt(new QComboBox, e.Name, e.Hinweis);
        for (const auto &[text, wert] : e.Eintraege)
            cb->addItem(text, wert);
        // The item's data is written, not its shown text.
        connect(cb, &QComboBox::currentIndexChanged, this,
                [=, this] { Schreiben(*eig, cb, cb->currentData()); });
        return {eig, cb, cb};
    }
    case TEditorArt::Feldwahl: {
        auto *cb = Benannt(new QComboBox, e.Name, e.Hinweis);
        cb->setEditable(true);
        // Typed names are not added to the list, and every change of the text writes.
        cb->setInsertPolicy(QComboBox::NoInsert);
        connect(cb, &QComboBox::editTextChanged, this,
                [=, this](const QString &aText) { Schreiben(*eig, cb, aText); });
        connect(cb->lineEdit(), &QLineEdit::editingFinished, this,
                &TDesignerEigenschaften::EingabeBeendet);
        return {eig, cb, cb};
    }
    case TEditorArt::Schrift: {
        auto *cb = Benannt(new QFontComboBox, e.Name, e.Hinweis);
        cb->setMinimumContentsLength(8);
        cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // Only the font's family name is stored.
        connect(cb, &QFontComboBox::currentFontChanged, this,
                [=, this](const QFont &aFont) { Schreiben(*eig, cb, aFont.family()); });
        return {eig, cb, cb};
    }
    case TEditorArt::Datei:
        return DateiEditorBauen(e);
    case TEditorArt::Anzeige: {
        auto *anzeige = new TDesignerAnzeige(e.Name, e.Beschriftung, e.Hinweis);
        connect(anzeige, &TDesignerAnzeige::Geaendert, this,
                [=, this] { Schreiben(*eig, anzeige, QVariant::fromValue(anzeige->Anzeige())); });
        return {eig, anzeige, anzeige};
    }
    }
    return {eig, nullptr, nullptr};
}

QLineEdit *TDesignerEigenschaften::Textfeld(const TEigenschaft &e) {
    const TEigenschaft *eig = &e;
    auto *ed = Benannt(new QLineEdit, e.Name, e.Hinweis);
    // textEdited, unlike textChanged, does not fire for setText, so a refresh never writes its own
    // value back.
    connect(ed, &QLineEdit::textEdited, this,
            [=, this](const QString &aText) { Schreiben(*eig, ed, aText); });
    connect(ed, &QLineEdit::editingFinished, this, &TDesignerEigenschaften::EingabeBeendet);
    return ed;
}

// A file name typed or picked with the button beside it.
TDesignerEigenschaften::TEditor TDesignerEigenschaften::DateiEditorBauen(const TEigenschaft &e) {
    const TEigenschaft *eig = &e;
    QLineEdit *ed = Textfeld(e);
    auto *bt = Benannt(new QPushButton(u"…"_s), u"btDatei"_s, u"Bilddatei wählen"_s);
    // Just wide enough for the ellipsis plus 16 px.
    bt->setFixedWidth(bt->fontMetrics().horizontalAdvance(u"…"_s) + 16);
    BefehlVerbinden(bt, [=, this] { DateiWaehlen(*eig, ed, bt); });
    auto *zeile = new QWidget;
    auto *layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ed, 1);
    layout->addWidget(bt);
    layout->addStretch();
    // Widget is the line edit, which is filled and compared with FQuelle; Zeile is the container
    // with the button that goes into the form.
    return {eig, ed, zeile};
}

void TDesignerEigenschaften::setFelder(const QStringList &aFelder) {
    for (const TEditor &editor : FEditoren) {
        if (editor.Eigenschaft->Editor != TEditorArt::Feldwahl)
            continue;
        auto *cb = static_cast<QComboBox *>(editor.Widget);
        const QSignalBlocker blocker(cb);
        // The text is kept across the list's replacement, and the blocker keeps this from counting
        // as an edit.
        const QString text = cb->currentText();
        cb->clear();
        if (editor.Eigenschaft->MitLeerem)
            cb->addItem(QString());
        cb->addItems(aFelder);
        cb->setEditText(text);
    }
}

TDesignerEigenschaften::~TDesignerEigenschaften() {
    // An editor going with the panel reports its last edit as it loses the focus; by then
    // there is no panel to take it.
    for (const TEditor &editor : FEditoren)
        editor.Widget->disconnect(this);
}

void TDesignerEigenschaften::EingabeBeendet() {
    // Bumping the session makes the next typed edit a new step. The refresh, which now has no
    // FQuelle, also replaces the finished editor's text with the stored value.
    ++FSitzung;
    Aktualisieren();
}

int TDesignerEigenschaften::Verbinden(const TEigenschaft &aEigenschaft) const {
    if (!Getippt(aEigenschaft.Editor))
        return -1;
    const std::vector<TEigenschaft> &alle = DesignerEigenschaften();
    // The entry's position in the table. Session 3, 50 entries and entry 5 give 16,777,216 + 150 +
    // 5 = 16,777,371. After 100,000 sessions the ids repeat.
    const int nummer = int(&aEigenschaft - alle.data());
    return VerbindenBasis + (FSitzung % Sitzungen) * int(alle.size()) + nummer;
}

void TDesignerEigenschaften::Schreiben(const TEigenschaft &aEigenschaft, QWidget *aQuelle,
                                       const QVariant &aWert) {
    // The refresh that the step triggers synchronously leaves this editor alone, so the text being
    // typed and its cursor stay put. The scope guard clears the source even if the change throws.
    FQuelle = aQuelle;
    const auto zurueck = qScopeGuard([this] { FQuelle = nullptr; });
    const int verbinden = Verbinden(aEigenschaft);
    // Dispatches on the entry's access kind to the matching template instance of Aendern.
    std::visit([&](const auto &aZugriff) { Aendern(aEigenschaft, aZugriff, aWert, verbinden); },
               aEigenschaft.Zugriff);
}

template <typename T>
void TDesignerEigenschaften::Aendern(const TEigenschaft &aEigenschaft, const TZugriff<T> &aZugriff,
                                     const QVariant &aWert, int aVerbinden) {
    if constexpr (std::is_same_v<T, TElement>) {
        FDokument.ElementeAendern(
            aEigenschaft.Schritt,
            [&](TElement &e) {
                // Every selected item the entry concerns is written; items of other kinds are left
                // untouched.
                if (Gilt(aEigenschaft, aZugriff, e))
                    aZugriff.Schreiben(e, aWert);
            },
            aVerbinden);
    } else {
        // The target is looked up in the copy; a band or group that is gone changes nothing, so no
        // step is pushed.
        const TBandStelle stelle = FDokument.AktuellesBand();
        FDokument.Aendern(
            aEigenschaft.Schritt,
            [&](TVorlage &v) {
                if (T *ziel = Ziel<T>(v, stelle))
                    aZugriff.Schreiben(*ziel, aWert);
            },
            aVerbinden);
    }
}

void TDesignerEigenschaften::Aktualisieren() {
    // One blocker per editor, so filling them writes nothing; they unblock when the vector is
    // destroyed on return.
    std::vector<QSignalBlocker> blocker;
    blocker.reserve(FEditoren.size());
    for (const TEditor &editor : FEditoren)
        blocker.emplace_back(editor.Widget);

    const TVorlage &vorlage = FDokument.Vorlage();
    const QList<TElementStelle> &auswahl = FDokument.Auswahl();
    // The first selected item supplies the values shown. The band and group are only looked at
    // when no item is selected.
    const TElement *element = auswahl.isEmpty() ? nullptr : ElementAn(vorlage, auswahl.first());
    const TBandStelle stelle = FDokument.AktuellesBand();
    const TBand *band = element ? nullptr : BandAn(vorlage, stelle);
    const TBandGruppe *gruppe = band ? Ziel<TBandGruppe>(vorlage, stelle) : nullptr;
    gbElement->setVisible(element);
    gbBand->setVisible(band);
    if (element) {
        const QString art = ElementArtName(element->Art);
        laArt->setText(
            auswahl.size() > 1 ? u"%1 (%2 Elemente gewählt)"_s.arg(art).arg(auswahl.size()) : art);
    }
    if (band)
        laBand->setText(BandName(vorlage, stelle));
    // EditorZeigen picks the object for each access kind out of this by type; a nullptr means that
    // kind is not shown.
    const TGezeigt gezeigt{element, band, gruppe, &vorlage};
    for (const TEditor &editor : FEditoren)
        EditorZeigen(editor, gezeigt);
}

void TDesignerEigenschaften::EditorZeigen(const TEditor &aEditor, const TGezeigt &aGezeigt) {
    const TEigenschaft &e = *aEditor.Eigenschaft;
    std::visit(
        [&](const auto &aZugriff) {
            using T = typename std::decay_t<decltype(aZugriff)>::Typ;
            const T *objekt = std::get<const T *>(aGezeigt);
            // A row shows only when its object exists and the entry concerns it; its heading
            // follows.
            const bool sichtbar = objekt && Gilt(e, aZugriff, *objekt);
            QFormLayout *form = Form(e);
            form->setRowVisible(aEditor.Zeile, sichtbar);
            if (aEditor.Ueberschrift)
                form->setRowVisible(aEditor.Ueberschrift, sichtbar);
            // Hidden editors are filled too, so none keeps a value of an earlier object.
            if (!objekt)
                return;
            aEditor.Widget->setEnabled(!aZugriff.Aktiv || aZugriff.Aktiv(*objekt));
            // Only entries with an Untergrenze reach this cast, which takes their editor as a
            // QDoubleSpinBox. The editor being typed in keeps its minimum.
            if (aZugriff.Untergrenze && aEditor.Widget != FQuelle)
                static_cast<QDoubleSpinBox *>(aEditor.Widget)
                    ->setMinimum(aZugriff.Untergrenze(*objekt));
            WertZeigen(aEditor, aZugriff.Lesen(*objekt));
        },
        e.Zugriff);
}

// Leaves the editor alone that the running edit comes from.
void TDesignerEigenschaften::WertZeigen(const TEditor &aEditor, const QVariant &aWert) {
    QWidget *w = aEditor.Widget;
    if (w == FQuelle)
        return;
    switch (aEditor.Eigenschaft->Editor) {
    case TEditorArt::Zahl:
        static_cast<QDoubleSpinBox *>(w)->setValue(aWert.toDouble());
        return;
    case TEditorArt::Ganzzahl:
        static_cast<QSpinBox *>(w)->setValue(aWert.toInt());
        return;
    case TEditorArt::Text:
    case TEditorArt::Datei:
        // Setting the same text again would move the cursor.
        if (auto *ed = static_cast<QLineEdit *>(w); ed->text() != aWert.toString())
            ed->setText(aWert.toString());
        return;
    case TEditorArt::Schalter:
        static_cast<QCheckBox *>(w)->setChecked(aWert.toBool());
        return;
    case TEditorArt::Auswahl: {
        auto *cb = static_cast<QComboBox *>(w);
        // A value missing from the list is added, with its text taken from the value. Without
        // Ergaenzen, findData gives -1 and the combo box shows no entry.
        if (aEditor.Eigenschaft->Ergaenzen && cb->findData(aWert) < 0)
            cb->addItem(aWert.toString(), aWert);
        cb->setCurrentIndex(cb->findData(aWert));
        return;
    }
    case TEditorArt::Feldwahl:
        // Setting the same text again would move the cursor, as with the line edits.
        if (auto *cb = static_cast<QComboBox *>(w); cb->currentText() != aWert.toString())
            cb->setEditText(aWert.toString());
        return;
    case TEditorArt::Schrift:
        static_cast<QFontComboBox *>(w)->setCurrentFont(QFont(aWert.toString()));
        return;
    case TEditorArt::Anzeige:
        static_cast<TDesignerAnzeige *>(w)->setAnzeige(aWert.value<QMap<QString, QString>>());
        return;
    }
}

void TDesignerEigenschaften::DateiWaehlen(const TEigenschaft &aEigenschaft, QLineEdit *aEditor,
                                          QWidget *aKnopf) {
    const QString ordner = FDokument.Vorlage().Ordner;
    QString name = aEditor->text();
    // A relative name is resolved against the template's folder, so the dialog starts at the file.
    // Cancelling the dialog changes nothing.
    if (!name.isEmpty() && !ordner.isEmpty() && QFileInfo(name).isRelative())
        name = QDir(ordner).filePath(name);
    if (!ExecuteOpenDialog(u"png"_s, BildFilter, ordner, QFileDialog::Options(), nullptr, name))
        return;
    // Inside the template's folder the name stays relative, so both can move together.
    if (!ordner.isEmpty()) {
        // With the folder /r, /r/bilder/logo.png is stored as bilder/logo.png, while a file
        // outside the folder gives ../… and keeps its absolute name. So does a name
        // relativeFilePath cannot make relative.
        const QString relativ = QDir(ordner).relativeFilePath(name);
        if (!relativ.startsWith(u"..") && QFileInfo(relativ).isRelative())
            name = relativ;
    }
    // The chosen file is a step of its own: typing before or after it starts another.
    EingabeBeendet();
    // The button is the source, so the line edit is not skipped and shows the new name right away.
    Schreiben(aEigenschaft, aKnopf, name);
    EingabeBeendet();
}
