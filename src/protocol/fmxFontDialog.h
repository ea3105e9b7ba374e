#pragma once

#include <QDialog>
#include <QFlags>
#include <QFont>
#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

// Font styles with the bits the settings file stores: bold 1, italic 2, underline 4,
// strike-out 8.
enum class TFontStyle { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// Font sizes of the program (dialog, settings file, printing) count in 1/96 inch.
QFont MakeFont(const QString &aFamily, double aSize, TFontStyles aStyle);
double FontSizeOf(const QFont &aFont);
TFontStyles FontStyleOf(const QFont &aFont);
void SetFontStyle(QFont &aFont, TFontStyles aStyle);

// The font dialog of the protocol window: family, size and style with a sample.
class TMyFontDialog : public QDialog {
    Q_OBJECT

public:
    explicit TMyFontDialog(QWidget *aParent = nullptr);

    QString Family() const { return FFontname; }
    void setFamily(const QString &aValue);
    float Size() const { return FFontSize; }
    void setSize(float aValue);
    TFontStyles Style() const;
    void setStyle(TFontStyles aValue);

    // The families the list shows: sorted ignoring case, without duplicates (ignoring
    // case) and without names beginning with "@".
    static QStringList SortedFamilies(const QStringList &aFamilies);

    // Tests answer the next ExecuteFontDialog instead of a person: aAnswer gets the
    // prepared dialog and returns whether it was confirmed.
    static void SetNextAnswer(std::function<bool(TMyFontDialog &)> aAnswer);
    static std::function<bool(TMyFontDialog &)> TakeNextAnswer();

private:
    void FormCreate();
    void FontListChange(int aRow);
    void ListBoxSizeChange(int aRow);
    void StyleButtonClick(TFontStyle aStyle);
    void ApplySample(const QFont &aFont);
    QToolButton *StyleButton(const QString &aName, const QString &aText, TFontStyle aStyle);

    QListWidget *FontList = nullptr;
    QListWidget *ListBoxSize = nullptr;
    QToolButton *BtnB = nullptr;
    QToolButton *BtnI = nullptr;
    QToolButton *BtnU = nullptr;
    QToolButton *BtnS = nullptr;
    QComboBox *ColorComboBox1 = nullptr;
    QLabel *LabelSample = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;

    QString FFontname;
    float FFontSize = 0;
    TFontStyles FFontStyle; // kept for the record; the sample's font holds the style
};

// Shows the dialog on the given values; on OK copies the choice back and returns true.
bool ExecuteFontDialog(QString &aFontName, float &aFontSize, TFontStyles &aFontStyle);
