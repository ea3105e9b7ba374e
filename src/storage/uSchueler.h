#pragma once

#include "uFaecher.h"
#include "uSatzRueckgabe.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TIndexItem;
class TTextData;
class TZipArchive;

// Pupil status as the administration program stores it (ordinal).
enum class TLogicFileId : quint8 {
    ldNeuaufnahme = 0,
    ldWarteliste = 1,
    ldAktive = 2,
    ldBeurlaubte = 3,
    ldDefekte = 4,
    ldBuffer = 5,
    ldExtern = 6,
    ldGeloescht = 7,
    ldAbschluesse = 8,
    ldAbgaenger = 9
};

// One pupil with the pupil's course choices, which it owns.
class TSchueler {
public:
    qint32 IdNr() const { return FIdNr; }
    void setIdNr(qint32 v) { FIdNr = v; }
    TLogicFileId Status() const { return FStatus; }
    void setStatus(TLogicFileId v) { FStatus = v; }
    quint8 Geschlecht() const { return FGeschlecht; }
    void setGeschlecht(quint8 v) { FGeschlecht = v; }
    QString Jahrgang() const { return FJahrgang; }
    void setJahrgang(const QString &v) { FJahrgang = v; }
    QString Klasse() const { return FKlasse; }
    void setKlasse(const QString &v) { FKlasse = v; }
    QString Name() const { return FName; }
    void setName(const QString &v) { FName = v; }
    QString Vorname() const { return FVorname; }
    void setVorname(const QString &v) { FVorname = v; }
    // Invalid when the file's text was no date; GebDatText then keeps that text.
    QDate GebDat() const { return FGebDat; }
    void setGebDat(const QDate &v) {
        FGebDat = v;
        FGebDatText.clear();
    }
    // The birth date as written to the tables: the regional short date, or the text as
    // it was read when it was no date.
    QString GebDatText() const;
    // Takes a birth date as read from a table.
    void GebDatLesen(const QString &aText);
    qint32 SchulNr() const { return FSchulNr; }
    void setSchulNr(qint32 v) { FSchulNr = v; }
    qint32 DB_Idnr() const { return FDB_Idnr; }
    void setDB_Idnr(qint32 v) { FDB_Idnr = v; }
    QString Gruppe() const { return FGruppe; }
    void setGruppe(const QString &v) { FGruppe = v; }
    TFaecherListe &Faecher() { return FFaecher; }
    const TFaecherListe &Faecher() const { return FFaecher; }

    QString NameVorname() const { return FName + QStringLiteral(", ") + FVorname; }
    QString VornameName() const { return FVorname + u' ' + FName; }
    int Fehlstd() const;
    int Unentsch() const;

    // The first choice with this code (case counts) and, unless fStat is empty, general kind.
    TFach *LookupFach(const QString &fkrz, const QString &fStat) const;

    // The pupil-table line the pupil was read from; null when the pupil was not read.
    const TGeleseneZeile &GeleseneZeile() const { return FGeleseneZeile; }
    void setGeleseneZeile(const TGeleseneZeile &v) { FGeleseneZeile = v; }

private:
    qint32 FIdNr = 0;
    TLogicFileId FStatus = TLogicFileId::ldNeuaufnahme;
    quint8 FGeschlecht = 0;
    QString FJahrgang;
    QString FKlasse;
    QString FName;
    QString FVorname;
    QDate FGebDat;
    QString FGebDatText;
    qint32 FSchulNr = 0;
    qint32 FDB_Idnr = 0;
    QString FGruppe;
    TFaecherListe FFaecher;
    TGeleseneZeile FGeleseneZeile;
};

// A course-choice record whose pupil was not found; kept to be written back on save.
struct TUnzugeordneteWahl {
    QString Name;
    QString Vorname;
    QString GebDat;
    qint32 Geschlecht = 0;
    std::unique_ptr<TFach> Fach;
};

using TSchuelerComparer = std::function<int(const TSchueler *, const TSchueler *)>;

// The pupils of the grade book, which the list owns.
class TSchuelerListe {
public:
    int Count() const { return int(FItems.size()); }
    TSchueler *Items(int aIndex) const { return FItems.at(size_t(aIndex)).get(); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }
    TSchueler *Add(std::unique_ptr<TSchueler> aSchueler);
    void Clear();
    // Stable: pupils that compare equal keep their order.
    void Sort(const TSchuelerComparer &aComparer);

    // aBericht, when given, gets what reading noticed beyond the records.
    void LoadFromFile(const QString &aFilename, TZipArchive *aZipFile,
                      TLeseBericht *aBericht = nullptr);
    void SaveToFile(const QString &aFilename, TZipArchive *aZipFile) const;
    // Needs the pupils loaded first; choices attach to them by name, birth date and sex.
    void WahlenLoadFromFileEx(const QString &aFilename, TZipArchive *aZipFile,
                              TLeseBericht *aBericht = nullptr);
    void WahlenSaveToFileEx(const QString &aFilename, TZipArchive *aZipFile) const;

    TSchueler *Lookup(const QString &AName, const QString &AVorname, const QString &AGebDat,
                      quint8 AGeschlecht) const;
    TSchueler *LookUp(const TIndexItem &aIndexItem) const;
    // Pupils by id, the first of equal ids as LookUp gives it: one look-up per course
    // member instead of a scan of all pupils.
    QHash<qint32, TSchueler *> IdIndex() const;

    const std::vector<TUnzugeordneteWahl> &UnzugeordneteWahlen() const {
        return FUnzugeordneteWahlen;
    }

private:
    std::vector<std::unique_ptr<TSchueler>> FItems;
    std::vector<TUnzugeordneteWahl> FUnzugeordneteWahlen;
    // The columns the tables were read with, for giving back what the book did not change.
    TGeleseneTabellePtr FSchuelerSpalten;
    TGeleseneTabellePtr FWahlSpalten;
};

int TSchuelerKlasseComparer(const TSchueler *a, const TSchueler *b);
int TSchuelerNameComparer(const TSchueler *a, const TSchueler *b);

// "LK" or "GK" for the kinds that start so ("AB..." counts as "GK"); any other kind as given.
QString KursartAllgBestimmen(const QString &aKursart);
