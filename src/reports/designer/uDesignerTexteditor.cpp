#include "uDesignerTexteditor.h"

#include "uDesignerEigenschaft.h"
#include "uDesignerFlaeche.h"
#include "uMaler.h"

#include <QKeyEvent>
#include <algorithm>

namespace {

// The panel's text entry names the step; an edit on the canvas is the same step.
QString TextSchritt() {
    for (const TEigenschaft &eigenschaft : DesignerEigenschaften())
        if (eigenschaft.Name == QStringLiteral("edText"))
            return eigenschaft.Schritt;
    return {};
}

} // namespace

bool SchrittTaste(const QKeyEvent &aTaste) {
    return aTaste.matches(QKeySequence::Undo) || aTaste.matches(QKeySequence::Redo) ||
           aTaste.keyCombination() == QKeyCombination(Qt::CTRL | Qt::Key_Y);
}

// Ctrl+Z here is the designer's: it keeps the text as a step and takes that step back, as
// in the property panel, instead of the line's own undo.
bool TDesignerTexteditor::event(QEvent *aEreignis) {
    if (aEreignis->type() == QEvent::ShortcutOverride &&
        SchrittTaste(*static_cast<QKeyEvent *>(aEreignis))) {
        aEreignis->ignore();
        return true;
    }
    return QLineEdit::event(aEreignis);
}

void TDesignerTexteditor::keyPressEvent(QKeyEvent *aEreignis) {
    switch (aEreignis->key()) {
    case Qt::Key_Escape:
        Beenden(false, true);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Beenden(true, true);
        return;
    default:
        QLineEdit::keyPressEvent(aEreignis);
    }
}

void TDesignerTexteditor::focusOutEvent(QFocusEvent *aEreignis) {
    QLineEdit::focusOutEvent(aEreignis);
    Beenden(true, false);
}

void TDesignerTexteditor::Beenden(bool aUebernehmen, bool aFokusZurueck) {
    if (FBeendet)
        return;
    FBeendet = true;
    // Ended by a key, the canvas takes the focus back; left by a click, it goes where the
    // click was.
    if (aFokusZurueck && parentWidget())
        parentWidget()->setFocus();
    hide();
    emit Fertig(aUebernehmen);
    deleteLater();
}

void TDesignerFlaeche::mouseDoubleClickEvent(QMouseEvent *aEreignis) {
    if (aEreignis->button() != Qt::LeftButton || FWerkzeug)
        return;
    const auto stelle = ElementBei(Mm(aEreignis->position()));
    const TElement *e = stelle ? ElementAn(FDokument.Vorlage(), *stelle) : nullptr;
    // An aggregate's text is computed; it has none to edit.
    if (!e || (e->Art != TElementArt::Label && e->Art != TElementArt::Feld))
        return;
    FZiehen = TZiehen::Nichts;
    FDokument.setAuswahl({*stelle});
    TextBearbeiten(*stelle);
}

void TDesignerFlaeche::TextUebernehmen() {
    // An ended editor waits for its deletion and ignores this.
    for (TDesignerTexteditor *editor : findChildren<TDesignerTexteditor *>())
        editor->Uebernehmen();
}

void TDesignerFlaeche::TextBearbeiten(const TElementStelle &aStelle) {
    const TElement *e = ElementAn(FDokument.Vorlage(), aStelle);
    if (!e)
        return;
    auto *editor = new TDesignerTexteditor(e->Text, this);
    editor->setObjectName(QStringLiteral("edTextAufFlaeche"));
    QFont schrift = TMaler::Schrift(e->Schrift);
    schrift.setPointSizeF(e->Schrift.Groesse * FZoom / 100);
    editor->setFont(schrift);
    // Over the item's box, and at least big enough to type in.
    QRect kasten = PixelRechteck(ElementRechteck(aStelle)).toAlignedRect();
    kasten.setWidth(std::max(kasten.width(), 120));
    kasten.setHeight(std::max(kasten.height(), editor->sizeHint().height()));
    editor->setGeometry(kasten);
    editor->show();
    editor->setFocus();
    editor->selectAll();
    connect(editor, &TDesignerTexteditor::Fertig, this, [this, editor, aStelle](bool aUebernehmen) {
        const QString text = editor->text();
        if (aUebernehmen)
            FDokument.Aendern(TextSchritt(), [&](TVorlage &v) {
                if (TElement *element = ElementAn(v, aStelle))
                    element->Text = text;
            });
    });
}
