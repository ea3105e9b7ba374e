#include "uNotenDelegate.h"

#include "uNotenGridModel.h"
#include "uZensuren.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

bool IstAuswahlSpalte(int aSpalte) {
    return (aSpalte >= spK1 && aSpalte <= spSG) || aSpalte == spNote;
}

bool IstStundenSpalte(int aSpalte) {
    return aSpalte >= spFehl1 && aSpalte <= spuFehl;
}

QString KuerzelVon(const QString &aEintrag) {
    return aEintrag.left(aEintrag.indexOf(u'='));
}

// The text an editor opened with: an editor closed with it stores nothing, so an editor
// that only passed by (Enter opens the next row's, a click elsewhere closes it) changes
// nothing.
const char *const Anfangstext = "Anfangstext";

bool Unveraendert(const QWidget *aEditor, const QString &aText) {
    return aEditor->property(Anfangstext).toString() == aText;
}

// The text an editor holds now.
QString EditorText(const QWidget *aEditor) {
    if (const auto *auswahl = qobject_cast<const QComboBox *>(aEditor))
        return auswahl->currentText();
    if (const auto *zeile = qobject_cast<const QLineEdit *>(aEditor))
        return zeile->text();
    return {};
}

// The pick-list entry of a grade code, or an empty string.
QString EintragZu(const QString &aKuerzel) {
    for (const QString &eintrag : Notenliste())
        if (KuerzelVon(eintrag) == aKuerzel)
            return eintrag;
    return {};
}

} // namespace

TNotenDelegate::TNotenDelegate(QObject *aParent) : QStyledItemDelegate(aParent) {}

QWidget *TNotenDelegate::createEditor(QWidget *aParent, const QStyleOptionViewItem &aOption,
                                      const QModelIndex &aIndex) const {
    if (IstAuswahlSpalte(aIndex.column())) {
        auto *auswahl = new QComboBox(aParent);
        auswahl->setObjectName(u"NotenAuswahl"_s);
        auswahl->setEditable(true);
        // Completion would turn a typed "2" into "2+"; what is typed must stay as typed.
        auswahl->setCompleter(nullptr);
        auswahl->setInsertPolicy(QComboBox::NoInsert);
        auswahl->addItems(Notenliste());
        auswahl->setMaxVisibleItems(int(Notenliste().size()));
        // The cell is narrow; the list shows the descriptions in full.
        auswahl->view()->setMinimumWidth(auswahl->view()->sizeHintForColumn(0) + 24);
        return auswahl;
    }
    if (IstStundenSpalte(aIndex.column())) {
        // No validator: the checks report wrong input with their own messages.
        auto *zeile = new QLineEdit(aParent);
        zeile->setFrame(false);
        return zeile;
    }
    return QStyledItemDelegate::createEditor(aParent, aOption, aIndex);
}

void TNotenDelegate::setEditorData(QWidget *aEditor, const QModelIndex &aIndex) const {
    const QString wert = aIndex.data(Qt::EditRole).toString();
    if (auto *auswahl = qobject_cast<QComboBox *>(aEditor)) {
        const int pos = int(Notenliste().indexOf(EintragZu(wert)));
        if (pos >= 0)
            auswahl->setCurrentIndex(pos);
        // The cell shows the code alone; the description would not fit.
        auswahl->setEditText(wert);
        auswahl->setProperty(Anfangstext, wert);
        // The first key typed replaces the entry instead of adding to it.
        auswahl->lineEdit()->selectAll();
        return;
    }
    if (auto *zeile = qobject_cast<QLineEdit *>(aEditor)) {
        zeile->setText(wert);
        zeile->setProperty(Anfangstext, wert);
        zeile->selectAll();
        return;
    }
    QStyledItemDelegate::setEditorData(aEditor, aIndex);
}

void TNotenDelegate::setModelData(QWidget *aEditor, QAbstractItemModel *aModel,
                                  const QModelIndex &aIndex) const {
    if (!qobject_cast<QComboBox *>(aEditor) && !qobject_cast<QLineEdit *>(aEditor)) {
        QStyledItemDelegate::setModelData(aEditor, aModel, aIndex);
        return;
    }
    // A picked entry and a typed code alike; the grade book checks them and says what it
    // refused.
    if (const QString text = EditorText(aEditor); !Unveraendert(aEditor, text))
        aModel->setData(aIndex, text);
}

void TNotenDelegate::Abgelehnt(QWidget *aEditor, const QString &aText) {
    auto *zeile = qobject_cast<QLineEdit *>(aEditor);
    if (auto *auswahl = qobject_cast<QComboBox *>(aEditor)) {
        auswahl->setEditText(aText);
        zeile = auswahl->lineEdit();
    } else if (zeile) {
        zeile->setText(aText);
    }
    if (!zeile)
        return;
    aEditor->setStyleSheet(u"background-color: #ffb3b3; color: black;"_s);
    // The next key typed replaces what was refused.
    zeile->selectAll();
}

bool TNotenDelegate::eventFilter(QObject *aObjekt, QEvent *aEreignis) {
    auto *editor = qobject_cast<QWidget *>(aObjekt);
    if (editor && aEreignis->type() == QEvent::ShortcutOverride) {
        const auto *taste = static_cast<QKeyEvent *>(aEreignis);
        const bool rueckgaengig =
            taste->matches(QKeySequence::Undo) || taste->matches(QKeySequence::Redo);
        // Right after Enter stored a grade, the next row's editor is open: Ctrl+Z means the
        // grade, not the editor's own text.
        if (rueckgaengig && Unveraendert(editor, EditorText(editor))) {
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            aEreignis->ignore();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(aObjekt, aEreignis);
}

void TNotenDelegate::paint(QPainter *aPainter, const QStyleOptionViewItem &aOption,
                           const QModelIndex &aIndex) const {
    QStyledItemDelegate::paint(aPainter, aOption, aIndex);
    if (!aIndex.data(TNotenGridModel::DefizitRole).toBool())
        return;
    QStyleOptionViewItem opt = aOption;
    initStyleOption(&opt, aIndex);
    const QWidget *widget = opt.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);

    aPainter->save();
    aPainter->fillRect(opt.rect.adjusted(1, 1, -1, -1), QColor(0xFF, 0x00, 0x00));
    aPainter->setFont(opt.font);
    aPainter->setPen(opt.palette.color(QPalette::Text));
    const int ausrichtung = int(opt.displayAlignment & Qt::AlignHorizontal_Mask) |
                            Qt::AlignVCenter | Qt::TextSingleLine;
    aPainter->drawText(textRect, ausrichtung, opt.text);
    aPainter->restore();
}
