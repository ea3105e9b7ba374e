/*
 * Converts font sizes between the program's unit of 1/96 inch and Qt's points, and maps style
 * flags to and from QFont. The font dialog keeps the sample label's font as the one record of
 * family, size and style. List selections, style buttons and the setters all change that font
 * through ApplySample, and ApplySample brings the buttons' checked states back in line with it.
 * FFontname and FFontSize follow the list choices. ExecuteFontDialog seeds the dialog with family,
 * size and style in that order, lets a person or a pending test answer confirm it, and writes back
 * only after confirmation.
 */
#include "fmxFontDialog.h"

#include "uRegional.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Qt counts font sizes in points (1/72 inch), the program in 1/96 inch.
constexpr double PointsPerUnit = 72.0 / 96.0;

// A function-local static holds the pending answer. TakeNextAnswer empties it, so one answer
// serves a single ExecuteFontDialog.
std::function<bool(TMyFontDialog &)> &NextAnswer() {
    static std::function<bool(TMyFontDialog &)> answer;
    return answer;
}

QLabel *Caption(const QString &aName, const QString &aText, QWidget *aBuddy) {
    auto *label = new QLabel(aText);
    label->setObjectName(aName);
    // Setting the buddy makes a mnemonic on the caption move focus to its list.
    label->setBuddy(aBuddy);
    return label;
}

} // namespace

QFont MakeFont(const QString &aFamily, double aSize, TFontStyles aStyle) {
    QFont font(aFamily);
    // A size of zero or less keeps the default size. Otherwise 24 units become 24 × 0.75 = 18
    // points.
    if (aSize > 0)
        font.setPointSizeF(aSize * PointsPerUnit);
    SetFontStyle(font, aStyle);
    return font;
}

double FontSizeOf(const QFont &aFont) {
    // This is the inverse of MakeFont: 18 points give 24 units.
    return aFont.pointSizeF() / PointsPerUnit;
}

TFontStyles FontStyleOf(const QFont &aFont) {
    TFontStyles style;
    style.setFlag(TFontStyle::Bold, aFont.bold());
    style.setFlag(TFontStyle::Italic, aFont.italic());
    style.setFlag(TFontStyle::Underline, aFont.underline());
    style.setFlag(TFontStyle::StrikeOut, aFont.strikeOut());
    return style;
}

void SetFontStyle(QFont &aFont, TFontStyles aStyle) {
    aFont.setBold(aStyle.testFlag(TFontStyle::Bold));
    aFont.setItalic(aStyle.testFlag(TFontStyle::Italic));
    aFont.setUnderline(aStyle.testFlag(TFontStyle::Underline));
    aFont.setStrikeOut(aStyle.testFlag(TFontStyle::StrikeOut));
}

TMyFontDialog::TMyFontDialog(QWidget *aParent) : QDialog(aParent) {
    setObjectName(QStringLiteral("MyFontDialog"));
    setWindowTitle(QStringLiteral("Font"));
    setMinimumSize(470, 300);

    FontList = new QListWidget;
    FontList->setObjectName(QStringLiteral("FontList"));
    FontList->setMinimumSize(233, 229);
    ListBoxSize = new QListWidget;
    ListBoxSize->setObjectName(QStringLiteral("ListBoxSize"));
    ListBoxSize->setFixedWidth(65);
    ListBoxSize->setMinimumHeight(229);

    auto *styleGroup = new QGroupBox(QStringLiteral("Style"));
    styleGroup->setObjectName(QStringLiteral("GroupBoxStyle"));
    BtnB = StyleButton(QStringLiteral("BtnB"), QStringLiteral("B"), TFontStyle::Bold);
    BtnI = StyleButton(QStringLiteral("BtnI"), QStringLiteral("I"), TFontStyle::Italic);
    BtnU = StyleButton(QStringLiteral("BtnU"), QStringLiteral("U"), TFontStyle::Underline);
    BtnS = StyleButton(QStringLiteral("BtnS"), QStringLiteral("S"), TFontStyle::StrikeOut);
    ColorComboBox1 = new QComboBox;
    ColorComboBox1->setObjectName(QStringLiteral("ColorComboBox1"));
    for (const QString &name : QColor::colorNames()) {
        QPixmap swatch(12, 12);
        // Each colour name gets a 12 px swatch filled with that colour as its icon.
        swatch.fill(QColor::fromString(name));
        ColorComboBox1->addItem(QIcon(swatch), name);
    }
    ColorComboBox1->setCurrentText(QStringLiteral("black"));
    auto *buttons = new QHBoxLayout;
    for (QToolButton *button : {BtnB, BtnI, BtnU, BtnS})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *styleLayout = new QVBoxLayout(styleGroup);
    styleLayout->addLayout(buttons);
    styleLayout->addWidget(ColorComboBox1);
    styleLayout->addStretch();

    auto *top = new QGridLayout;
    top->addWidget(Caption(QStringLiteral("Label1"), QStringLiteral("Font name"), FontList), 0, 0);
    top->addWidget(Caption(QStringLiteral("Label2"), QStringLiteral("Size"), ListBoxSize), 0, 1);
    top->addWidget(FontList, 1, 0);
    top->addWidget(ListBoxSize, 1, 1);
    top->addWidget(styleGroup, 1, 2);
    top->setColumnStretch(0, 1);

    auto *sampleGroup = new QGroupBox(QStringLiteral("Beispiel"));
    sampleGroup->setObjectName(QStringLiteral("GroupBoxSample"));
    LabelSample = new QLabel(QStringLiteral("AaBbYyZz ÄÖÜ äöüß"));
    LabelSample->setObjectName(QStringLiteral("LabelSample"));
    LabelSample->setAlignment(Qt::AlignCenter);
    LabelSample->setMinimumHeight(60);
    auto *sampleLayout = new QVBoxLayout(sampleGroup);
    sampleLayout->addWidget(LabelSample);

    auto *bottom = new QWidget;
    bottom->setObjectName(QStringLiteral("Panel1"));
    bottom->setFixedHeight(48);
    BtnOK = new QPushButton(QStringLiteral("Ok"));
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Cancel"));
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addStretch();
    bottomLayout->addWidget(BtnOK);
    bottomLayout->addWidget(BtnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(sampleGroup);
    layout->addWidget(bottom);
    resize(333, 449); // the minimum size widens it

    connect(FontList, &QListWidget::currentRowChanged, this, &TMyFontDialog::FontListChange);
    connect(ListBoxSize, &QListWidget::currentRowChanged, this, &TMyFontDialog::ListBoxSizeChange);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

QToolButton *TMyFontDialog::StyleButton(const QString &aName, const QString &aText,
                                        TFontStyle aStyle) {
    auto *button = new QToolButton;
    button->setObjectName(aName);
    button->setText(aText);
    button->setCheckable(true);
    button->setFixedSize(26, 26);
    // window styles draw tool buttons flat; a pressed style button must still show
    button->setStyleSheet(
        QStringLiteral("QToolButton:checked { background: palette(highlight); "
                       "color: palette(highlighted-text); border: 1px solid palette(shadow); "
                       "border-radius: 3px; }"));
    QFont font = button->font();
    // Each button's caption is shown in its own style, so the B is bold, the U underlined, and so
    // on.
    SetFontStyle(font, TFontStyles(aStyle));
    button->setFont(font);
    // Checking the button only toggles the style. ApplySample then sets every button's checked
    // state from the sample font.
    connect(button, &QToolButton::clicked, this, [this, aStyle] { StyleButtonClick(aStyle); });
    return button;
}

void TMyFontDialog::FormCreate() {
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28})
        ListBoxSize->addItem(QString::number(size));
    // The size list holds 8 to 12 in steps of 1, 14 to 28 in steps of 2, and then 36, 48 and 72.
    ListBoxSize->addItems({QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")});
    // "C059 [urw]" and "C059 [UKWN]" are one family to the user; the name alone selects it
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QStringList families = QFontDatabase::families();
    // The pattern removes a trailing bracketed suffix together with the spaces before it, so "C059
    // [urw]" becomes "C059". SortedFamilies then merges the duplicates this produces.
    for (QString &family : families)
        family.remove(foundry);
    FontList->addItems(SortedFamilies(families));
    // The sample shows the chosen family and size, whatever the window style says.
    LabelSample->setFont(MakeFont(LabelSample->font().family(), 22, {}));
}

// Names starting with '@' are skipped. Duplicates are found ignoring case, and the first spelling
// met is kept, so "Arial" followed by "arial" keeps "Arial". The result is sorted ignoring case.
QStringList TMyFontDialog::SortedFamilies(const QStringList &aFamilies) {
    QStringList sorted;
    for (const QString &family : aFamilies) {
        if (family.startsWith(u'@') || sorted.contains(family, Qt::CaseInsensitive))
            continue;
        sorted.append(family);
    }
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return sorted;
}

void TMyFontDialog::setFamily(const QString &aValue) {
    // An unchanged name returns at once, so setting the current family again does not move the
    // list.
    if (aValue == FFontname)
        return;
    FFontname = aValue;
    QFont font = LabelSample->font();
    font.setFamily(aValue);
    ApplySample(font);
    // The list is matched ignoring case, and a name that is not in the list leaves the selection
    // unchanged. setCurrentRow fires FontListChange, which stores the list's spelling. The sample
    // text is then set to the spelling that was passed in.
    for (int row = 0; row < FontList->count(); ++row) {
        QListWidgetItem *item = FontList->item(row);
        if (QString::compare(item->text(), aValue, Qt::CaseInsensitive) != 0)
            continue;
        FontList->setCurrentRow(row); // FontListChange takes the list's spelling
        FontList->scrollToItem(item);
        LabelSample->setText(aValue);
        return;
    }
}

void TMyFontDialog::setSize(float aValue) {
    if (aValue == FFontSize)
        return;
    FFontSize = aValue;
    // The family is taken from the sample, so setFamily must run first for the size to keep it.
    ApplySample(MakeFont(LabelSample->font().family(), aValue, Style()));
    const QList<QListWidgetItem *> found =
        ListBoxSize->findItems(Regional().Locale().toString(aValue), Qt::MatchExactly);
    if (found.isEmpty()) {
        ListBoxSize->setCurrentRow(-1);
        ListBoxSize->clearSelection();
        return;
    }
    ListBoxSize->setCurrentItem(found.first());
    ListBoxSize->scrollToItem(found.first());
}

TFontStyles TMyFontDialog::Style() const {
    return FontStyleOf(LabelSample->font());
}

void TMyFontDialog::setStyle(TFontStyles aValue) {
    QFont font = LabelSample->font();
    SetFontStyle(font, aValue);
    ApplySample(font);
}

void TMyFontDialog::FontListChange(int aRow) {
    // Row -1 arrives when the list has no current item; it changes nothing.
    if (aRow < 0)
        return;
    const QString family = FontList->item(aRow)->text();
    QFont font = LabelSample->font();
    font.setFamily(family);
    ApplySample(font);
    LabelSample->setText(family);
    FFontname = family;
}

void TMyFontDialog::ListBoxSizeChange(int aRow) {
    if (aRow < 0)
        return;
    bool ok = false;
    // Entries are read with the regional locale. An entry that cannot be read is ignored, which
    // leaves the last size in place.
    const float size = Regional().Locale().toFloat(ListBoxSize->item(aRow)->text(), &ok);
    if (!ok)
        return;
    FFontSize = size;
    ApplySample(MakeFont(LabelSample->font().family(), size, Style()));
}

void TMyFontDialog::StyleButtonClick(TFontStyle aStyle) {
    setStyle(Style() ^ aStyle);
}

void TMyFontDialog::ApplySample(const QFont &aFont) {
    LabelSample->setFont(aFont);
    // The buttons' checked states are set from the applied font, so they match it whichever path
    // changed it.
    const TFontStyles style = FontStyleOf(aFont);
    BtnB->setChecked(style.testFlag(TFontStyle::Bold));
    BtnI->setChecked(style.testFlag(TFontStyle::Italic));
    BtnU->setChecked(style.testFlag(TFontStyle::Underline));
    BtnS->setChecked(style.testFlag(TFontStyle::StrikeOut));
    LabelSample->update();
}

void TMyFontDialog::SetNextAnswer(std::function<bool(TMyFontDialog &)> aAnswer) {
    NextAnswer() = std::move(aAnswer);
}

std::function<bool(TMyFontDialog &)> TMyFontDialog::TakeNextAnswer() {
    return std::exchange(NextAnswer(), nullptr);
}

bool ExecuteFontDialog(QString &aFontName, float &aFontSize, TFontStyles &aFontStyle) {
    TMyFontDialog dialog(QApplication::activeWindow());
    // The order matters: setSize builds its font from the sample's family and setStyle applies the
    // given styles last. setStyle applies the font even when the style equals the current one.
    dialog.setFamily(aFontName);
    dialog.setSize(aFontSize);
    dialog.setStyle(aFontStyle);
    const std::function<bool(TMyFontDialog &)> answer = TMyFontDialog::TakeNextAnswer();
    // A test answer returns the confirmation in place of exec. On cancel the output parameters are
    // left untouched.
    const bool confirmed = answer ? answer(dialog) : dialog.exec() == QDialog::Accepted;
    if (!confirmed)
        return false;
    aFontName = dialog.Family();
    aFontSize = dialog.Size();
    aFontStyle = dialog.Style();
    return true;
}
