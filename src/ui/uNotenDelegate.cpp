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

// Alternate rows: the style's own shade, drawn towards its selection colour so that it
// shows in every style, light or dark.
QColor Zeilentoenung(const QPalette &aPalette) {
    const QColor grund = aPalette.color(QPalette::AlternateBase);
    const QColor akzent = aPalette.color(QPalette::Highlight);
    constexpr double anteil = 0.14;
    return QColor::fromRgbF(float(grund.redF() * (1 - anteil) + akzent.redF() * anteil),
                            float(grund.greenF() * (1 - anteil) + akzent.greenF() * anteil),
                            float(grund.blueF() * (1 - anteil) + akzent.blueF() * anteil));
}

// Lines drawn over a cell stand out against its background: the selection's text colour in
// a marked row, else the selection colour itself.
QColor Kontrast(const QStyleOptionViewItem &aOption) {
    return aOption.palette.color(aOption.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                        : QPalette::Highlight);
}

bool IstAktuell(const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) {
    const auto *view = qobject_cast<const QAbstractItemView *>(aOption.widget);
    return view && view->currentIndex() == aIndex;
}

// A small triangle in the top right corner, in the colour of the cell's text.
void EckeMalen(QPainter *aPainter, const QStyleOptionViewItem &aOption) {
    const QRect r = aOption.rect;
    const int seite = qBound(5, r.height() / 3, 9);
    const QPolygon ecke{
        {r.right() - seite, r.top()}, {r.right(), r.top()}, {r.right(), r.top() + seite}};
    const bool markiert = aOption.state & QStyle::State_Selected;
    aPainter->setRenderHint(QPainter::Antialiasing);
    aPainter->setPen(Qt::NoPen);
    aPainter->setBrush(
        aOption.palette.color(markiert ? QPalette::HighlightedText : QPalette::Text));
    aPainter->drawPolygon(ecke);
}

// The current cell framed, so it is seen inside its marked row.
void RahmenMalen(QPainter *aPainter, const QStyleOptionViewItem &aOption) {
    aPainter->setRenderHint(QPainter::Antialiasing, false);
    aPainter->setPen(QPen(Kontrast(aOption), 2));
    aPainter->setBrush(Qt::NoBrush);
    aPainter->drawRect(QRectF(aOption.rect).adjusted(1, 1, -1, -1));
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
    QStyleOptionViewItem zelle = aOption;
    initStyleOption(&zelle, aIndex);
    if (IstAuswahlSpalte(aIndex.column())) {
        auto *auswahl = new QComboBox(aParent);
        auswahl->setObjectName(u"NotenAuswahl"_s);
        auswahl->setEditable(true);
        // Each part set on its own: a style sheet gives the line the program's font, and the
        // list, a window of its own, does not take it from the box.
        for (QWidget *teil :
             std::initializer_list<QWidget *>{auswahl, auswahl->lineEdit(), auswahl->view()})
            teil->setFont(zelle.font);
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
        zeile->setFont(zelle.font);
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
    QStyleOptionViewItem zelle = aOption;
    const bool aktuell = IstAktuell(aOption, aIndex);
    // The frame below marks the current cell; the style's own focus mark would go beside it.
    if (aktuell)
        zelle.state &= ~QStyle::State_HasFocus;
    if (zelle.features.testFlag(QStyleOptionViewItem::Alternate) &&
        !(zelle.state & QStyle::State_Selected))
        aPainter->fillRect(zelle.rect, Zeilentoenung(zelle.palette));
    if (zelle.state & QStyle::State_Selected && aIndex.data(Qt::CheckStateRole).isValid())
        KaestchenMalen(aPainter, zelle, aIndex);
    else
        QStyledItemDelegate::paint(aPainter, zelle, aIndex);
    aPainter->save();
    if (aIndex.data(TNotenGridModel::DefizitRole).toBool())
        DefizitMalen(aPainter, zelle, aIndex);
    if (aIndex.data(TNotenGridModel::AbweichungRole).toBool())
        EckeMalen(aPainter, zelle);
    if (aktuell)
        RahmenMalen(aPainter, zelle);
    aPainter->restore();
}

void TNotenDelegate::KaestchenMalen(QPainter *aPainter, const QStyleOptionViewItem &aOption,
                                    const QModelIndex &aIndex) const {
    QStyleOptionViewItem opt = aOption;
    initStyleOption(&opt, aIndex);
    const QWidget *widget = opt.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // Where clicks find the box, as the style places it.
    const QRectF kasten =
        QRectF(style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget))
            .adjusted(0.5, 0.5, -0.5, -0.5);
    const bool angekreuzt = opt.checkState == Qt::Checked;
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, aPainter, widget);

    aPainter->save();
    aPainter->setRenderHint(QPainter::Antialiasing);
    const QColor farbe = opt.palette.color(QPalette::HighlightedText);
    aPainter->setBrush(Qt::NoBrush);
    aPainter->setPen(QPen(farbe, 1.5));
    aPainter->drawRect(kasten);
    if (angekreuzt) {
        const double b = kasten.width(), h = kasten.height();
        aPainter->setPen(QPen(farbe, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        aPainter->drawPolyline(QPolygonF{kasten.topLeft() + QPointF(0.2 * b, 0.5 * h),
                                         kasten.topLeft() + QPointF(0.42 * b, 0.75 * h),
                                         kasten.topLeft() + QPointF(0.8 * b, 0.25 * h)});
    }
    aPainter->restore();
}

void TNotenDelegate::DefizitMalen(QPainter *aPainter, const QStyleOptionViewItem &aOption,
                                  const QModelIndex &aIndex) const {
    QStyleOptionViewItem opt = aOption;
    initStyleOption(&opt, aIndex);
    const QWidget *widget = opt.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);

    aPainter->fillRect(opt.rect.adjusted(1, 1, -1, -1), QColor(0xFF, 0x00, 0x00));
    aPainter->setFont(opt.font);
    aPainter->setPen(opt.palette.color(QPalette::Text));
    const int ausrichtung = int(opt.displayAlignment & Qt::AlignHorizontal_Mask) |
                            Qt::AlignVCenter | Qt::TextSingleLine;
    aPainter->drawText(textRect, ausrichtung, opt.text);
}
