/*
 * Serves a grade grid's cells from the row list and passes edits to the grade book. FKennungen
 * remembers each row's course choice as last fetched; Aktualisieren compares it with what the rows
 * show now and, when they differ, ZeilenZuordnen inserts or removes rows at the end and remaps
 * persistent indexes by course choice, so marks and the current cell follow the pupil. sort
 * reorders the rows themselves and remaps indexes by position. setData hands a value to the book
 * and emits EingabeAbgelehnt whenever the book answers with a message.
 */
#include "uNotenGridModel.h"

#include "uFaecher.h"
#include "uNotenbuch.h"
#include "uVorschlag.h"
#include "uZeilenOrdnung.h"
#include "uZensuren.h"

#include <QHash>
#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Grade columns are the unbroken range from spK1 to spNote, so this relies on the columns' order;
// any column placed between them would also be centred.
bool IstNotenSpalte(int aSpalte) {
    return aSpalte >= spK1 && aSpalte <= spNote;
}

// A column with a partial-grade index is judged by that index. Otherwise only the final grade
// column can be a deficit, read from its stored value as display text; an empty display text never
// counts.
bool Defizit(const TFach &aFach, int aSpalte, bool aEinzelwerte) {
    if (const int index = TeilnotenIndex(aFach, aSpalte, aEinzelwerte); index >= 0)
        return IstDefizitIndex(index);
    if (aSpalte != spNote)
        return false;
    // An unknown final grade maps to index 0 and is highlighted on purpose.
    const QString anzeige = SpeicherZuAnzeige(aFach.Note());
    return !anzeige.isEmpty() && IstDefizitIndex(KuerzelZuIndex(anzeige));
}

} // namespace

TNotenGridModel::TNotenGridModel(TNotenZeilen &aZeilen, TNotenbuch &aBuch,
                                 const TNotenEingabe &aEingabe, const QString &aErsteSpalte,
                                 QObject *aParent)
    : QAbstractTableModel(aParent), FZeilen(aZeilen), FBuch(aBuch), FEingabe(aEingabe),
      FErsteSpalte(aErsteSpalte) {
    // An edit, an undo or a redo in either view: means, totals and warnings follow.
    connect(&FBuch, &TNotenbuch::FaecherGeaendert, this, [this] { Aktualisieren(FRowCount); });
}

void TNotenGridModel::Aktualisieren(int aRowCount) {
    // A negative count becomes zero; rows beyond FZeilen.Anzahl() keep a null entry, so a row
    // without data counts as having no course choice.
    aRowCount = qMax(0, aRowCount);
    QList<const TFach *> kennungen(aRowCount, nullptr);
    for (int row = 0; row < qMin(aRowCount, FZeilen.Anzahl()); ++row)
        kennungen[row] = FZeilen.Fach(row);
    // std::equal, as QList's == hands empty lists' null data to memcmp.
    if (!std::equal(kennungen.cbegin(), kennungen.cend(), FKennungen.cbegin(), FKennungen.cend()))
        ZeilenZuordnen(kennungen);
    // Every cell is reported even when the rows stayed the same, as the book may have changed any
    // value; with no rows nothing is sent, since index(-1, …) would be invalid.
    if (FRowCount > 0)
        emit dataChanged(index(0, 0), index(FRowCount - 1, columnCount() - 1));
}

void TNotenGridModel::ZeilenZuordnen(const QList<const TFach *> &aNeu) {
    // Rows are added or removed rather than reset, and the rest moved as a new layout, so
    // the grid's marks follow the pupils, never the positions.
    const int anzahl = int(aNeu.size());
    // Growing comes first, so the remap below already sees every new row. Example: 3 rows becoming
    // 5 inserts rows 3 and 4 with null identities.
    if (anzahl > FRowCount) {
        beginInsertRows({}, FRowCount, anzahl - 1);
        FRowCount = anzahl;
        FKennungen.resize(anzahl, nullptr);
        endInsertRows();
    }
    emit layoutAboutToBeChanged();
    // Maps each course choice to its new row. Nulls are left out, so no mark moves onto a row
    // without a choice; a choice listed twice keeps its last row.
    QHash<const TFach *, int> zeileVon;
    for (int row = 0; row < anzahl; ++row)
        if (aNeu.at(row))
            zeileVon.insert(aNeu.at(row), row);
    // FKennungen still holds the old identities here: a mark's old row gives its course choice,
    // the hash its new row, and a choice no longer shown gives -1, dropping the mark.
    MarkierungenVerschieben([&](int aRow) { return zeileVon.value(FKennungen.value(aRow), -1); });
    // Identities are replaced only after the remap, padded with null while rows due for removal
    // still exist.
    FKennungen = aNeu;
    FKennungen.resize(FRowCount, nullptr);
    emit layoutChanged();
    // Shrinking comes last, once no mark that should survive lies in the trailing rows. Example: 5
    // rows becoming 3 removes rows 3 and 4.
    if (anzahl < FRowCount) {
        beginRemoveRows({}, anzahl, FRowCount - 1);
        FRowCount = anzahl;
        FKennungen.resize(anzahl);
        endRemoveRows();
    }
}

void TNotenGridModel::MarkierungenVerschieben(const std::function<int(int)> &aNeueZeile) {
    const QModelIndexList vorher = persistentIndexList();
    QModelIndexList nachher;
    nachher.reserve(vorher.size());
    for (const QModelIndex &alt : vorher) {
        const int row = aNeueZeile(alt.row());
        nachher.append(row >= 0 ? index(row, alt.column()) : QModelIndex());
    }
    changePersistentIndexList(vorher, nachher);
}

void TNotenGridModel::sort(int aSpalte, Qt::SortOrder aRichtung) {
    const int anzahl = FZeilen.Anzahl();
    // Nothing happens for a column outside the grid, fewer than two rows of data, or more data
    // rows than the model has announced.
    if (aSpalte < 0 || aSpalte >= columnCount() || anzahl < 2 || anzahl > FRowCount)
        return;
    // As used below, reihenfolge[neu] is the old row that lands at position neu.
    const QList<int> reihenfolge = ZeilenOrdnung(FZeilen, aSpalte, aRichtung, FEingabe.Einzelwerte);
    // Rows beyond the data stay where they are.
    QList<int> neueZeile(FRowCount);
    // neueZeile inverts that, old row to new row. Example: reihenfolge {2, 0, 1} gives neueZeile
    // {1, 2, 0}, so a mark on old row 0 moves to row 1; rows from anzahl on map to themselves.
    std::iota(neueZeile.begin(), neueZeile.end(), 0);
    for (int neu = 0; neu < anzahl; ++neu)
        neueZeile[reihenfolge.at(neu)] = neu;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Data and identities are reordered together, so the next Aktualisieren finds the same choices
    // on the same rows and does not remap again.
    FZeilen.Umordnen(reihenfolge);
    const QList<const TFach *> kennungen = FKennungen;
    for (int neu = 0; neu < anzahl; ++neu)
        FKennungen[neu] = kennungen.at(reihenfolge.at(neu));
    MarkierungenVerschieben([&](int aRow) { return neueZeile.at(aRow); });
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TNotenGridModel::ZeileAktualisieren(int aRow) {
    if (aRow >= 0 && aRow < FRowCount)
        emit dataChanged(index(aRow, 0), index(aRow, columnCount() - 1));
}

int TNotenGridModel::rowCount(const QModelIndex &aParent) const {
    return aParent.isValid() ? 0 : FRowCount;
}

int TNotenGridModel::columnCount(const QModelIndex &aParent) const {
    // One column more, the class, when the rows carry it.
    return aParent.isValid() ? 0 : FZeilen.MitKlasse() ? SpaltenAnzahl + 1 : SpaltenAnzahl;
}

TFach *TNotenGridModel::FachVon(const QModelIndex &aIndex) const {
    // Null also for rows the grid holds beyond the data.
    if (!aIndex.isValid() || aIndex.row() >= FZeilen.Anzahl())
        return nullptr;
    return FZeilen.Fach(aIndex.row());
}

QVariant TNotenGridModel::data(const QModelIndex &aIndex, int aRole) const {
    if (!aIndex.isValid())
        return {};
    const int spalte = aIndex.column();
    if (aIndex.row() >= FZeilen.Anzahl())
        return {};
    // Alignment is given for any row with data, even one without a course choice; every role below
    // the name and class columns needs a choice.
    if (aRole == Qt::TextAlignmentRole)
        return IstNotenSpalte(spalte) ? QVariant(int(Qt::AlignCenter)) : QVariant();
    const bool text = aRole == Qt::DisplayRole || aRole == Qt::EditRole;
    // The pupil's, also in a row without a course choice.
    if (spalte == spName)
        return text ? QVariant(FZeilen.Bezeichnung(aIndex.row())) : QVariant();
    if (spalte == spKlasse)
        return text ? QVariant(KlassenText(*FZeilen.Schueler(aIndex.row()))) : QVariant();
    const TFach *fach = FZeilen.Fach(aIndex.row());
    if (!fach)
        return {};
    switch (aRole) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return ZellenWert(*fach, spalte, FEingabe.Einzelwerte);
    case Qt::CheckStateRole:
        if (spalte == spMahnung)
            return int(fach->Mahnung() ? Qt::Checked : Qt::Unchecked);
        return {};
    case DefizitRole:
        return Defizit(*fach, spalte, FEingabe.Einzelwerte);
    case AbweichungRole:
        // AbweichenderVorschlag is negative when there is no differing proposal; otherwise its
        // index becomes the code shown in the tip below.
        return spalte == spNote && AbweichenderVorschlag(*fach, FEingabe.Einzelwerte) >= 0;
    case Qt::ToolTipRole:
        if (const int vorschlag = AbweichenderVorschlag(*fach, FEingabe.Einzelwerte);
            spalte == spNote && vorschlag >= 0)
            return u"Abweichend von der Vorschlagsnote V = %1"_s.arg(IndexZuKuerzel(vorschlag));
        return {};
    default:
        return {};
    }
}

bool TNotenGridModel::setData(const QModelIndex &aIndex, const QVariant &aValue, int aRole) {
    if (!aIndex.isValid())
        return false;
    const int spalte = aIndex.column();
    const Qt::ItemFlags f = flags(aIndex);
    // The Mahnung column is a check box and takes CheckStateRole or EditRole; other columns only
    // EditRole. Permission comes from flags, so read-only columns and rows without a choice are
    // refused as well.
    const bool erlaubt = spalte == spMahnung
                             ? f.testFlag(Qt::ItemIsUserCheckable) &&
                                   (aRole == Qt::CheckStateRole || aRole == Qt::EditRole)
                             : f.testFlag(Qt::ItemIsEditable) && aRole == Qt::EditRole;
    TFach *fach = FachVon(aIndex);
    if (!erlaubt || !fach)
        return false;
    // The book tells its views what changed; a check that kept the old value says why, and
    // the grid shows it once the event that committed the value is handled.
    const TEingabeErgebnis ergebnis =
        FBuch.FachwertSetzen(*FZeilen.Schueler(aIndex.row()), *fach, spalte, aValue);
    // The signal depends only on the message, not on whether the value was stored; the return
    // value alone tells the view that the cell changed.
    if (!ergebnis.Meldung.isEmpty())
        emit EingabeAbgelehnt(aIndex, aValue.toString(), ergebnis.Meldung);
    return ergebnis.Gespeichert;
}

Qt::ItemFlags TNotenGridModel::flags(const QModelIndex &aIndex) const {
    if (!aIndex.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags basis = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Rows without a course choice can be selected but never edited or checked.
    if (!FachVon(aIndex))
        return basis;
    switch (aIndex.column()) {
    case spName:
    case spKursart:
    case spV:
    case spKlasse:
        return basis;
    case spMahnung:
        // FEingabe refers to the window's choices, so a changed OhneMahnung takes effect at the
        // next call without a reset.
        return FEingabe.OhneMahnung ? basis : basis | Qt::ItemIsUserCheckable;
    default:
        return basis | Qt::ItemIsEditable;
    }
}

QVariant TNotenGridModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const {
    // Vertical headers, other roles and sections outside the grid go to the base class.
    if (aOrientation != Qt::Horizontal || aSection < 0 || aSection >= columnCount() ||
        (aRole != Qt::DisplayRole && aRole != Qt::ToolTipRole))
        return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
    if (aRole == Qt::ToolTipRole)
        return aSection == spName ? FZeilen.BezeichnungHinweis()
                                  : SpaltenHinweis(aSection, FEingabe.Einzelwerte);
    return aSection == spName ? FErsteSpalte : SpaltenKopf(aSection);
}

void TNotenGridModel::KopfAktualisieren() {
    // Only the final grade column's header is announced as changed.
    emit headerDataChanged(Qt::Horizontal, spNote, spNote);
}
