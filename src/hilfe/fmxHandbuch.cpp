/*
 * Shows the bundled Markdown manual in a text browser beside a contents tree built from its
 * headings, with a search bar above both. Each contents item stores its heading's block number;
 * choosing it moves the text cursor to that block and scrolls the block to the top. Topic keys
 * become a heading text through HilfeUeberschrift, which is then looked up in the tree by exact
 * match. The search runs on the text document from the current cursor and wraps once to the other
 * end. The width of the contents goes through the settings.
 */
#include "fmxHandbuch.h"

#include "InifilesEx.h"
#include "uEinstellungen.h"
#include "uHilfeThemen.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The block number of a heading, in the contents.
constexpr int BlockRolle = Qt::UserRole;
// Also handed to the settings when the saved width is restored.
constexpr int InhaltBreite = 320; // px, at first

// The text keeps the place read: a narrower window lays it out anew, and the part at the
// top would otherwise slide away.
class THandbuchText : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    // The block at the viewport's top-left is taken before the base class lays the text out anew,
    // and is scrolled back to the top afterwards; at scroll position 0 the start is at the top
    // anyway.
    void resizeEvent(QResizeEvent *aEvent) override {
        const QTextBlock oben = cursorForPosition(QPoint(0, 0)).block();
        QTextBrowser::resizeEvent(aEvent);
        if (oben.isValid() && verticalScrollBar()->value() > 0)
            verticalScrollBar()->setValue(
                qRound(document()->documentLayout()->blockBoundingRect(oben).top()));
    }
};

// A tool button that shows only a style icon; its text serves as the tooltip.
QToolButton *Knopf(const QString &aName, const QString &aText, QStyle::StandardPixmap aSymbol) {
    auto *knopf = new QToolButton;
    knopf->setObjectName(aName);
    knopf->setToolTip(aText);
    knopf->setIcon(knopf->style()->standardIcon(aSymbol));
    return knopf;
}

} // namespace

TfrmHandbuch::TfrmHandbuch(QWidget *aOwner) : THilfeFenster(u"Handbuch"_s, {1000, 720}, aOwner) {
    Q_INIT_RESOURCE(uHandbuch); // the manual lives in this static library
    setObjectName(u"frmHandbuch"_s);
    setWindowTitle(u"Veltaris – Handbuch"_s);

    tbText = new THandbuchText;
    tbText->setObjectName(u"tbText"_s);
    // The manual links nowhere; a click must never put something else in its place.
    tbText->setOpenLinks(false);
    // Loaded as Markdown, headings become blocks with a heading level, which InhaltAufbauen reads,
    // so the text must be set before the contents is built.
    tbText->setSource(QUrl(u"qrc:/handbuch/Handbuch.md"_s), QTextDocument::MarkdownResource);
    tbText->document()->setDocumentMargin(16);

    tvInhalt = new QTreeWidget;
    tvInhalt->setObjectName(u"tvInhalt"_s);
    tvInhalt->setHeaderLabel(u"Inhalt"_s);
    InhaltAufbauen();
    // Moving through the contents with the keys also moves the text.
    connect(tvInhalt, &QTreeWidget::currentItemChanged, this, &TfrmHandbuch::BlockZeigen);
    // A click on the heading already marked goes there again.
    connect(tvInhalt, &QTreeWidget::itemClicked, this, &TfrmHandbuch::BlockZeigen);

    spTeiler = new QSplitter;
    spTeiler->setObjectName(u"spTeiler"_s);
    spTeiler->addWidget(tvInhalt);
    spTeiler->addWidget(tbText);
    // Extra width on resizing goes to the text; the contents keeps its width.
    spTeiler->setStretchFactor(1, 1);
    spTeiler->setSizes({InhaltBreite, width() - InhaltBreite});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(Suchleiste());
    layout->addWidget(spTeiler, 1);
}

QWidget *TfrmHandbuch::Suchleiste() {
    edSuche = new QLineEdit;
    edSuche->setObjectName(u"edSuche"_s);
    edSuche->setPlaceholderText(u"Im Handbuch suchen (Strg+F)"_s);
    edSuche->setClearButtonEnabled(true);
    edSuche->setMaximumWidth(320);
    btnZurueck = Knopf(u"btnZurueck"_s, u"Vorheriger Treffer (Umschalt+F3)"_s, QStyle::SP_ArrowUp);
    btnWeiter = Knopf(u"btnWeiter"_s, u"Nächster Treffer (F3)"_s, QStyle::SP_ArrowDown);
    lbSuche = new QLabel;
    lbSuche->setObjectName(u"lbSuche"_s);

    // While typing, the search starts at the current hit's start, so "Not" after "No" stays on the
    // same place when it still matches there, instead of jumping on.
    connect(edSuche, &QLineEdit::textChanged, this, [this] { Suchen(TSuchschritt::Hier); });
    connect(edSuche, &QLineEdit::returnPressed, this, [this] { Suchen(TSuchschritt::Weiter); });
    connect(btnWeiter, &QToolButton::clicked, this, [this] { Suchen(TSuchschritt::Weiter); });
    connect(btnZurueck, &QToolButton::clicked, this, [this] { Suchen(TSuchschritt::Zurueck); });
    // Each shortcut is an action of this window, so it works while the window is active, wherever
    // the focus is inside it.
    const auto taste = [this](const QKeySequence &aTaste, auto aBefehl) {
        auto *aktion = new QAction(this);
        aktion->setShortcut(aTaste);
        connect(aktion, &QAction::triggered, this, aBefehl);
        addAction(aktion);
    };
    // Selecting the old text lets a new term replace it.
    taste(QKeySequence::Find, [this] {
        edSuche->setFocus(Qt::ShortcutFocusReason);
        edSuche->selectAll();
    });
    taste(QKeySequence(Qt::Key_F3), [this] { Suchen(TSuchschritt::Weiter); });
    taste(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { Suchen(TSuchschritt::Zurueck); });

    auto *leiste = new QWidget;
    auto *layout = new QHBoxLayout(leiste);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edSuche, 1);
    layout->addWidget(btnZurueck);
    layout->addWidget(btnWeiter);
    layout->addWidget(lbSuche, 1);
    return leiste;
}

// The headings as a tree: each under the last heading of a higher level before it.
void TfrmHandbuch::InhaltAufbauen() {
    QList<std::pair<int, QTreeWidgetItem *>> offen;
    for (QTextBlock block = tbText->document()->begin(); block.isValid(); block = block.next()) {
        const int ebene = block.blockFormat().headingLevel();
        if (ebene <= 0)
            continue;
        // offen is the path from the top level to the last heading; headings of the same or a
        // deeper level are closed. For levels 1, 2, 3, 2 the last 2 pops the 3 and the first 2,
        // and goes under the 1.
        while (!offen.isEmpty() && offen.constLast().first >= ebene)
            offen.removeLast();
        auto *eintrag = offen.isEmpty()
                            ? new QTreeWidgetItem(tvInhalt, {block.text()})
                            : new QTreeWidgetItem(offen.constLast().second, {block.text()});
        // The block number lets BlockZeigen find the heading again.
        eintrag->setData(0, BlockRolle, block.blockNumber());
        eintrag->setToolTip(0, block.text()); // a narrow contents cuts long headings
        offen.append({ebene, eintrag});
    }
    tvInhalt->expandAll();
}

void TfrmHandbuch::BlockZeigen(QTreeWidgetItem *aEintrag) {
    // currentItemChanged passes null when no item is current.
    if (!aEintrag)
        return;
    QTextDocument *dokument = tbText->document();
    const QTextBlock block = dokument->findBlockByNumber(aEintrag->data(0, BlockRolle).toInt());
    // The cursor moves too, so a following search starts at this heading.
    tbText->setTextCursor(QTextCursor(block));
    // The heading at the top, not just somewhere in view.
    tbText->verticalScrollBar()->setValue(
        qRound(dokument->documentLayout()->blockBoundingRect(block).top()));
}

bool TfrmHandbuch::ThemaZeigen(const QString &aThema) {
    const QString ueberschrift = HilfeUeberschrift(aThema);
    return !ueberschrift.isEmpty() && UeberschriftZeigen(ueberschrift);
}

bool TfrmHandbuch::UeberschriftZeigen(const QString &aUeberschrift) {
    // With two headings of the same text, the first in the tree wins.
    const QList<QTreeWidgetItem *> treffer =
        tvInhalt->findItems(aUeberschrift, Qt::MatchExactly | Qt::MatchRecursive);
    if (treffer.isEmpty())
        return false;
    // setCurrentItem emits currentItemChanged only for a new item; the direct call below also
    // covers an item that was already current.
    tvInhalt->setCurrentItem(treffer.constFirst());
    tvInhalt->scrollToItem(treffer.constFirst());
    BlockZeigen(treffer.constFirst());
    return true;
}

bool TfrmHandbuch::Suchen(TSuchschritt aSchritt) {
    lbSuche->clear();
    const QString text = edSuche->text();
    if (text.isEmpty())
        return false;
    QTextDocument *dokument = tbText->document();
    QTextCursor ab = tbText->textCursor();
    // A cursor with a selection makes find start past it forward, or before it backward, so Weiter
    // and Zurueck leave the current hit; Hier moves to its start so that the hit can match again.
    if (aSchritt == TSuchschritt::Hier)
        ab.setPosition(ab.selectionStart());
    // Empty flags search forward and ignore case.
    const QTextDocument::FindFlags richtung = aSchritt == TSuchschritt::Zurueck
                                                  ? QTextDocument::FindBackward
                                                  : QTextDocument::FindFlags();
    QTextCursor treffer = dokument->find(text, ab, richtung);
    if (treffer.isNull()) {
        // Round the end: from the other end of the manual.
        QTextCursor rand(dokument);
        // A forward search starts again from the beginning, a backward one from the end.
        if (aSchritt == TSuchschritt::Zurueck)
            rand.movePosition(QTextCursor::End);
        treffer = dokument->find(text, rand, richtung);
    }
    if (treffer.isNull()) {
        lbSuche->setText(u"„%1“ nicht gefunden"_s.arg(text));
        return false;
    }
    // The hit becomes the selection, which the next step starts from.
    tbText->setTextCursor(treffer);
    tbText->ensureCursorVisible();
    return true;
}

QString TfrmHandbuch::Suchmeldung() const {
    return lbSuche->text();
}

// The contents' width is kept under "Inhalt" in this window's settings section; PlatzSichern
// writes it back.
void TfrmHandbuch::PlatzLaden() {
    Settings()->LoadSplitPos(tvInhalt, Abschnitt(), u"Inhalt"_s, InhaltBreite, height());
}

void TfrmHandbuch::PlatzSichern() {
    Settings()->SaveSplitPos(tvInhalt, Abschnitt(), u"Inhalt"_s);
}
