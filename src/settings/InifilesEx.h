#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QTableView;
class QWidget;

// The settings file "Veltaris.ini": sections and keys match without regard to letter
// case, and every write reaches the file at once (replacing it in one step).
class TIniFileEx {
public:
    // Hears why a write failed, the first time only, and the program goes on. Without one,
    // a failed write raises EVeltarisError.
    using TSchreibfehler = std::function<void(const QString &aGrund)>;

    explicit TIniFileEx(const QString &aFilename, TSchreibfehler aSchreibfehler = {});

    QString FileName() const;

    QString ReadString(const QString &aSection, const QString &aKey, const QString &aDefault) const;
    // "0x" (any case) reads as hexadecimal; unreadable values give the default.
    qint32 ReadInteger(const QString &aSection, const QString &aKey, qint32 aDefault) const;
    bool ReadBool(const QString &aSection, const QString &aKey, bool aDefault) const;
    // In the regional decimal form ("10,5" in German).
    double ReadFloat(const QString &aSection, const QString &aKey, double aDefault) const;
    void WriteString(const QString &aSection, const QString &aKey, const QString &aValue);
    void WriteInteger(const QString &aSection, const QString &aKey, qint32 aValue);
    void WriteBool(const QString &aSection, const QString &aKey, bool aValue);
    void WriteFloat(const QString &aSection, const QString &aKey, double aValue);
    // Colours as the signed 32-bit form of their ARGB value (0xFF00000B is -16777205).
    quint32 ReadColor(const QString &aSection, const QString &aKey, quint32 aDefault) const;
    void WriteColor(const QString &aSection, const QString &aKey, quint32 aValue);

    QStringList ReadSection(const QString &aSection) const;       // the keys
    QStringList ReadSectionValues(const QString &aSection) const; // "Key=Value" lines
    QStringList ReadSectionValuesOnly(const QString &aSection) const;
    void WriteSectionValues(const QString &aSection, const QStringList &aListe);
    void EraseSection(const QString &aSection);
    bool SectionExists(const QString &aSection) const;

    // Window position and, for resizable windows, size; keys "X", "Y", "W", "H".
    void LoadPos(QWidget *AForm, const QString &ASection, int w, int h);
    void SavePos(QWidget *AForm, const QString &ASection, bool IsTop = false);
    // Size and position of a panel (a tree panel beside a splitter); keys ALabel + "_H", ...
    void LoadSplitPos(QWidget *AControl, const QString &ASection, const QString &ALabel, double w,
                      double h);
    void LoadSplitPos(QWidget *AControl, QWidget *aSplitter, const QString &ASection,
                      const QString &ALabel, double w, double h);
    void SaveSplitPos(QWidget *AControl, const QString &ASection, const QString &ALabel,
                      bool IsTop = false);
    // Column widths under aLabel + "_" + column index.
    void LoadGridWidths(QTableView *aGrid, const QString &aSection, const QString &aLabel);
    void SaveGridWidths(QTableView *aGrid, const QString &aSection, const QString &aLabel);
    void LoadGridHeights(QTableView *aGrid, const QString &aSection, const QString &aLabel);
    void SaveGridHeights(QTableView *aGrid, const QString &aSection, const QString &aLabel);

private:
    struct TInhalt;
    TInhalt Lesen() const;
    // Reads the file afresh, applies the change and replaces the file in one step.
    void Aendern(const std::function<void(TInhalt &)> &aAenderung);

    QString FFilename;
    TSchreibfehler FSchreibfehler;
    bool FFehlerGemeldet = false;
};
