// The window-layout helpers of TIniFileEx.
#include "InifilesEx.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <algorithm>
#include <numeric>

namespace {

// Without a primary screen the rectangle is empty, so LoadPos centres on a zero size and clamps
// the result to 0.
QRect Bildschirm() {
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return {};
}

// Only a window that passes this test stores and restores W and H.
bool IstGroessenveraenderbar(const QWidget *aForm) {
    return aForm->minimumSize() != aForm->maximumSize() &&
           !aForm->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint);
}

// Stored floats may be anything; widget sizes are ints within Qt's limit.
int Pixel(double aWert) {
    // For example, 1e12 becomes QWIDGETSIZE_MAX and 10.5 rounds to 11.
    return qRound(std::clamp(aWert, -double(QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX)));
}

QString Key(const QString &aLabel, const char *aEndung) {
    return aLabel + QLatin1String(aEndung);
}

// The pane of aSplitter that holds aControl gets aGroesse; the others share the rest in
// their current proportions.
void SplitterTeilen(QSplitter *aSplitter, QWidget *aControl, double aGroesse) {
    // A control that is not a pane of aSplitter leaves the splitter unchanged.
    const int index = aSplitter->indexOf(aControl);
    if (index < 0)
        return;
    QList<int> groessen = aSplitter->sizes();
    const bool waagerecht = aSplitter->orientation() == Qt::Horizontal;
    // The sizes may sum to 0 before the splitter has laid out its panes; its own extent along the
    // split is then used.
    int gesamt = std::accumulate(groessen.begin(), groessen.end(), 0);
    if (gesamt <= 0)
        gesamt = waagerecht ? aSplitter->width() : aSplitter->height();
    const int ziel = std::clamp(Pixel(aGroesse), 0, gesamt);
    // andere comes from the old sizes, not from gesamt; when those were all 0, the rest is split
    // evenly.
    const int andere = std::accumulate(groessen.begin(), groessen.end(), 0) - groessen[index];
    const int rest = gesamt - ziel;
    int verteilt = 0;
    int letzter = -1;
    for (int i = 0; i < groessen.size(); ++i) {
        if (i == index)
            continue;
        // Example: sizes 50, 100 and 150 with pane 0 set to 101 leave a rest of 199, which is
        // shared as 79 and 119. The 1 lost to truncation goes to the last pane, giving 101, 79 and
        // 120. The 64-bit product keeps rest times size from overflowing.
        groessen[i] =
            andere > 0 ? int(qint64(rest) * groessen[i] / andere) : rest / int(groessen.size() - 1);
        verteilt += groessen[i];
        letzter = i;
    }
    if (letzter >= 0)
        groessen[letzter] += rest - verteilt;
    groessen[index] = ziel;
    aSplitter->setSizes(groessen);
}

// Only a control that no layout places can be moved.
void PanelSetzen(QWidget *aControl, QSplitter *aSplitter, double x, double y, double aBreite,
                 double aHoehe) {
    // In a splitter only the size along its orientation applies; x, y and the other dimension are
    // ignored.
    if (aSplitter) {
        const bool waagerecht = aSplitter->orientation() == Qt::Horizontal;
        SplitterTeilen(aSplitter, aControl, waagerecht ? aBreite : aHoehe);
        return;
    }
    aControl->resize(Pixel(aBreite), Pixel(aHoehe));
    // A control without a parent is resized but not moved.
    const QWidget *eltern = aControl->parentWidget();
    if (eltern && !eltern->layout())
        aControl->move(Pixel(x), Pixel(y));
}

} // namespace

void TIniFileEx::LoadPos(QWidget *AForm, const QString &ASection, int w, int h) {
    if (!AForm)
        return;
    // A fixed-size window keeps its own size, and only its position is read.
    if (IstGroessenveraenderbar(AForm)) {
        // A size of 0 or less would leave the window unusable; it counts as unreadable.
        const int hoehe = ReadInteger(ASection, QStringLiteral("H"), h);
        const int breite = ReadInteger(ASection, QStringLiteral("W"), w);
        AForm->resize(breite > 0 ? breite : w, hoehe > 0 ? hoehe : h);
    }
    const QRect screen = Bildschirm();
    // The default centres a window of the given w and h, not its actual size, so on a 1920-wide
    // screen with w 800 it is 560. Negatives become 0, and a value past the screen edge, such as
    // 2500, becomes 1820.
    int x = std::max(ReadInteger(ASection, QStringLiteral("X"), (screen.width() - w) / 2), 0);
    int y = std::max(ReadInteger(ASection, QStringLiteral("Y"), (screen.height() - h) / 2), 0);
    if (x > screen.width())
        x = screen.width() - 100;
    if (y > screen.height())
        y = screen.height() - 100;
    // The inner geometry in both directions: the frame is not known before the window is
    // shown, and mixing the two moves the window by its title bar at every start.
    AForm->setGeometry(x, y, AForm->width(), AForm->height());
}

void TIniFileEx::SavePos(QWidget *AForm, const QString &ASection, bool IsTop) {
    // Each WriteInteger replaces the file, so a call rewrites it up to four times; IsTop has no
    // effect.
    Q_UNUSED(IsTop)
    if (!AForm)
        return;
    WriteInteger(ASection, QStringLiteral("Y"), AForm->geometry().y());
    WriteInteger(ASection, QStringLiteral("X"), AForm->geometry().x());
    if (IstGroessenveraenderbar(AForm)) {
        WriteInteger(ASection, QStringLiteral("H"), AForm->height());
        WriteInteger(ASection, QStringLiteral("W"), AForm->width());
    }
}

void TIniFileEx::LoadSplitPos(QWidget *AControl, const QString &ASection, const QString &ALabel,
                              double w, double h) {
    double hoehe = ReadFloat(ASection, Key(ALabel, "_H"), h);
    double breite = ReadFloat(ASection, Key(ALabel, "_W"), w);
    // A negative size counts as unreadable and gives the default, but 0 is kept. The position
    // defaults to 10, 10, and the panel is sized as a splitter pane only when its direct parent is
    // a splitter.
    const double y = ReadFloat(ASection, Key(ALabel, "_Y"), 10);
    const double x = ReadFloat(ASection, Key(ALabel, "_X"), 10);
    hoehe = hoehe < 0 ? h : hoehe;
    breite = breite < 0 ? w : breite;
    PanelSetzen(AControl, qobject_cast<QSplitter *>(AControl->parentWidget()), x, y, breite, hoehe);
}

void TIniFileEx::LoadSplitPos(QWidget *AControl, QWidget *aSplitter, const QString &ASection,
                              const QString &ALabel, double w, double h) {
    double hoehe = ReadFloat(ASection, Key(ALabel, "_H"), h);
    double breite = ReadFloat(ASection, Key(ALabel, "_W"), w);
    hoehe = hoehe < 0 ? h : hoehe;
    breite = breite < 0 ? w : breite;
    // Without a stored position, the panel is centred in its parent at the given size: a parent
    // 600 high with h 200 gives y 200.
    const QWidget *eltern = AControl->parentWidget();
    const double y =
        ReadFloat(ASection, Key(ALabel, "_Y"), eltern ? (eltern->height() - h) / 2 : 10);
    const double x =
        ReadFloat(ASection, Key(ALabel, "_X"), eltern ? (eltern->width() - w) / 2 : 10);
    if (auto *splitter = qobject_cast<QSplitter *>(aSplitter)) {
        PanelSetzen(AControl, splitter, x, y, breite, hoehe);
        return;
    }
    PanelSetzen(AControl, nullptr, x, y, breite, hoehe);
    // A free-standing divider follows the panel on the side where it stands.
    if (aSplitter && aSplitter->parentWidget() && !aSplitter->parentWidget()->layout()) {
        const QRect panel = AControl->geometry();
        // A divider whose centre is level with or right of the panel's centre goes against the
        // panel's right edge. Otherwise its right edge meets the panel's left edge; its y stays.
        const bool rechtsDavon = aSplitter->geometry().center().x() >= panel.center().x();
        aSplitter->move(rechtsDavon ? panel.x() + panel.width() : panel.x() - aSplitter->width(),
                        aSplitter->y());
    }
}

void TIniFileEx::SaveSplitPos(QWidget *AControl, const QString &ASection, const QString &ALabel,
                              bool IsTop) {
    // Writes the geometry relative to the parent, one file replacement per key; IsTop has no
    // effect.
    Q_UNUSED(IsTop)
    const QRect geometrie = AControl->geometry();
    WriteFloat(ASection, Key(ALabel, "_Y"), geometrie.y());
    WriteFloat(ASection, Key(ALabel, "_X"), geometrie.x());
    WriteFloat(ASection, Key(ALabel, "_H"), geometrie.height());
    WriteFloat(ASection, Key(ALabel, "_W"), geometrie.width());
}

// Keys count the columns by their place in the model, wherever a column is shown, so a
// column the program shows elsewhere keeps its width; a hidden column keeps its stored width.
void TIniFileEx::LoadGridWidths(QTableView *aGrid, const QString &aSection, const QString &aLabel) {
    QHeaderView *kopf = aGrid->horizontalHeader();
    for (int spalte = 0; spalte < kopf->count(); ++spalte) {
        // The current width is the default, so a missing, unreadable or non-positive value leaves
        // the column as it is.
        const double breite =
            ReadFloat(aSection, aLabel + u'_' + QString::number(spalte), kopf->sectionSize(spalte));
        if (breite > 0)
            kopf->resizeSection(spalte, Pixel(breite));
    }
}

void TIniFileEx::SaveGridWidths(QTableView *aGrid, const QString &aSection, const QString &aLabel) {
    const QHeaderView *kopf = aGrid->horizontalHeader();
    // Replaces the file once per visible column.
    for (int spalte = 0; spalte < kopf->count(); ++spalte)
        if (!kopf->isSectionHidden(spalte))
            WriteFloat(aSection, aLabel + u'_' + QString::number(spalte),
                       kopf->sectionSize(spalte));
}

void TIniFileEx::LoadGridHeights(QTableView *aGrid, const QString &aSection,
                                 const QString &aLabel) {
    QHeaderView *kopf = aGrid->verticalHeader();
    // Reads one default row height under aLabel itself, without a suffix; a value of 0 or less is
    // ignored.
    const double hoehe = ReadFloat(aSection, aLabel, kopf->defaultSectionSize());
    if (hoehe > 0)
        kopf->setDefaultSectionSize(Pixel(hoehe));
}

void TIniFileEx::SaveGridHeights(QTableView *aGrid, const QString &aSection,
                                 const QString &aLabel) {
    // Only the default section size is saved; rows resized one by one are not.
    WriteFloat(aSection, aLabel, aGrid->verticalHeader()->defaultSectionSize());
}
