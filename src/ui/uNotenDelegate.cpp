#include "uNotenDelegate.h"

#include "uNotenGridModel.h"
#include "uZensuren.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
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
    if (auto *auswahl = qobject_cast<QComboBox *>(aEditor)) {
        const QString text = auswahl->currentText();
        if (Unveraendert(auswahl, text))
            return;
        if (Notenliste().contains(text)) {
            aModel->setData(aIndex, text);
            return;
        }
        // Typed text is a code; an unknown one changes nothing.
        const QString kuerzel = text.trimmed().isEmpty() ? u" "_s : text;
        if (!IstGueltigesKuerzel(kuerzel))
            return;
        const QString eintrag = EintragZu(kuerzel);
        aModel->setData(aIndex, eintrag.isEmpty() ? kuerzel : eintrag);
        return;
    }
    if (auto *zeile = qobject_cast<QLineEdit *>(aEditor)) {
        if (!Unveraendert(zeile, zeile->text()))
            aModel->setData(aIndex, zeile->text());
        return;
    }
    QStyledItemDelegate::setModelData(aEditor, aModel, aIndex);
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
