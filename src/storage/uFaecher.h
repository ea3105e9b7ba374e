#pragma once

#include "uGeleseneZeile.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class TZipArchive;

// One partial grade: a grade index (17 = nothing entered), its kind and its time stamp
// (days since 30.12.1899, 0 when never set).
struct TEinzelleistung {
    quint8 Note = 17;
    quint8 Art_ID = 0;
    double ExportDatum = 0;

    void Init(quint8 aTeilleistungsArt);
    QString ToString() const;
    void FromString(const QString &aValue);
    // A time stamp before 1899 or in the future becomes now; 1 when it was changed.
    int CheckDate();
    void CheckBounds();
    QString EinzelleistungText() const;
    bool operator==(const TEinzelleistung &) const = default;
};

// One absence count, 0..255 hours.
struct TFehlStunde {
    quint8 FValue = 0;

    // The text report lines show for a count: the number, or nothing for 0.
    static QString FehlStundeText(quint8 aCount);
    bool operator==(const TFehlStunde &) const = default;
};

using TNotenArrayNeu = std::array<TEinzelleistung, 3>;
using TFehlStdArrayNeu = std::array<TFehlStunde, 3>;

// A subject entry, used both in a subject catalogue and as a pupil's course choice.
class TFach {
public:
    TFach() { Initialize(); }
    void Initialize();

    qint32 IdNr() const { return FIdNr; }
    void setIdNr(qint32 v) { FIdNr = v; }
    qint32 Sort() const { return FSort; }
    void setSort(qint32 v) { FSort = v; }
    QString Krz() const { return FKrz; }
    void setKrz(const QString &v) { FKrz = v; }
    QString Statkrz() const { return FStatkrz; }
    void setStatkrz(const QString &v) { FStatkrz = v; }
    QString Bezeichnung() const { return FBez; }
    void setBezeichnung(const QString &v) { FBez = v; }
    QString KursartInd() const { return FKursartInd; }
    void setKursartInd(const QString &v) { FKursartInd = v; }
    // Final grade as a grade code in note form.
    QString Note() const { return FNote; }
    void setNote(const QString &v) { FNote = v; }
    bool Mahnung() const { return FMahnung; }
    void setMahnung(bool v) { FMahnung = v; }
    qint32 Fachgr_Id() const { return FFachgr_Id; }
    void setFachgr_Id(qint32 v) { FFachgr_Id = v; }
    bool IstSprache() const { return FIstSprache; }
    void setIstSprache(bool v) { FIstSprache = v; }
    // The course the choice names (the choice table's "Kurs").
    QString KursBez() const { return FKursBez; }
    void setKursBez(const QString &v) { FKursBez = v; }
    qint32 LeistungsID() const { return FLeistungsID; }
    void setLeistungsID(qint32 v) { FLeistungsID = v; }
    QString KursartAllg() const { return FKursartAllg; }
    void setKursartAllg(const QString &v) { FKursartAllg = v; }

    // Totals of absence hours and of unexcused hours.
    TFehlStunde &FehlStd() { return FFehlStd; }
    const TFehlStunde &FehlStd() const { return FFehlStd; }
    TFehlStunde &Unentsch() { return FUnentsch; }
    const TFehlStunde &Unentsch() const { return FUnentsch; }
    // Partial grades: other participation S1, S2, SG and written exams K1, K2, KG.
    TNotenArrayNeu &Mdl() { return FMdl; }
    const TNotenArrayNeu &Mdl() const { return FMdl; }
    TNotenArrayNeu &Schr() { return FSchr; }
    const TNotenArrayNeu &Schr() const { return FSchr; }
    // Absence and unexcused hours per partial period.
    TFehlStdArrayNeu &Fehl() { return FFehl; }
    const TFehlStdArrayNeu &Fehl() const { return FFehl; }
    TFehlStdArrayNeu &uFehl() { return FuFehl; }
    const TFehlStdArrayNeu &uFehl() const { return FuFehl; }

    // The course-choice line the choice was read from; null when it was not read.
    const TGeleseneZeile &GeleseneZeile() const { return FGeleseneZeile; }
    void setGeleseneZeile(const TGeleseneZeile &v) { FGeleseneZeile = v; }

private:
    qint32 FIdNr = 0;
    qint32 FSort = 0;
    QString FKrz;
    QString FStatkrz;
    QString FBez;
    QString FKursartInd;
    QString FNote;
    bool FMahnung = false;
    qint32 FFachgr_Id = 0;
    bool FIstSprache = false;
    QString FKursBez;
    qint32 FLeistungsID = -1;
    QString FKursartAllg;
    TFehlStunde FFehlStd;
    TFehlStunde FUnentsch;
    TNotenArrayNeu FMdl;
    TNotenArrayNeu FSchr;
    TFehlStdArrayNeu FFehl;
    TFehlStdArrayNeu FuFehl;
    TGeleseneZeile FGeleseneZeile;
};

// An ordered list of subject entries that owns them.
class TFaecherListe {
public:
    int Count() const { return int(FItems.size()); }
    TFach *Items(int aIndex) const { return FItems.at(size_t(aIndex)).get(); }
    TFach *Add(std::unique_ptr<TFach> aFach);
    TFach *Add() { return Add(std::make_unique<TFach>()); }
    void Clear() { FItems.clear(); }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    // Short codes compare trimmed and without regard to ASCII letter case.
    TFach *LookUp(const QString &aFachKrz) const;
    TFach *LookUp(qint32 aIdnr) const;
    TFach *LookUp(const QString &aFachKrz, const QString &aKursart) const;

    // The subject catalogue as a delimited table.
    void LoadFromFile(const QString &aFilename, bool aAktualisieren, TZipArchive *aZipFile);
    void SaveToFile(const QString &aFilename, TZipArchive *aZipFile) const;

private:
    std::vector<std::unique_ptr<TFach>> FItems;
};
