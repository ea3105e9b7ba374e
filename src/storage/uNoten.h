#pragma once

#include "uAtomareDatei.h"
#include "uEncoding.h"
#include "uIndexListen.h"
#include "uSatzRueckgabe.h"
#include "uTextData.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

class TSchuelerListe;
class TTextData;
class TZipArchive;

// The separator every member table is read and written with: the regional list
// separator, taken on first use.
QChar TableSeparator();
void setTableSeparator(QChar aSeparator);

// The encoding the last archive's tables show (UTF-8 for a new book): a table that was not
// read is written in it, and so is a plain-ASCII one (without a mark). Every table that was
// read keeps its own.
TTextEncoding ArchiveEncoding();
void setArchiveEncoding(TTextEncoding aEncoding);

// What a grade archive says about itself: teacher, school year and section.
class TNotenHeader {
public:
    qint32 Signatur() const { return FSignatur; }
    void setSignatur(qint32 v) { FSignatur = v; }
    qint32 DateiVersion() const { return FDateiVersion; }
    void setDateiVersion(qint32 v) { FDateiVersion = v; }
    QString Bezeichnung() const { return FBezeichnung; }
    void setBezeichnung(const QString &v) { FBezeichnung = v; }
    QString Jahrgang() const { return FJahrgang; }
    void setJahrgang(const QString &v) { FJahrgang = v; }
    // First calendar year of the school year times 10 plus the section (20221).
    qint32 Semester() const { return FSemester; }
    void setSemester(qint32 v) { FSemester = v; }
    QString LehrerKuerzel() const { return FLehrerKuerzel; }
    void setLehrerKuerzel(const QString &v) { FLehrerKuerzel = v; }
    QString LehrerName() const { return FLehrerName; }
    void setLehrerName(const QString &v) { FLehrerName = v; }
    QString LehrerVorname() const { return FLehrerVorname; }
    void setLehrerVorname(const QString &v) { FLehrerVorname = v; }
    QString LehrerAmtsBez() const { return FLehrerAmtsBez; }
    void setLehrerAmtsBez(const QString &v) { FLehrerAmtsBez = v; }
    QString LehrerGeschlecht() const { return FLehrerGeschlecht; }
    void setLehrerGeschlecht(const QString &v) { FLehrerGeschlecht = v; }
    // Carried through as delivered; never compared or shown.
    QString LehrerPasswort() const { return FLehrerPasswort; }
    void setLehrerPasswort(const QString &v) { FLehrerPasswort = v; }
    qint32 AnzahlAbschnitte() const { return FAnzahlAbschnitte; }
    void setAnzahlAbschnitte(qint32 v) { FAnzahlAbschnitte = v; }
    bool Mahnung() const { return FMahnung; }
    void setMahnung(bool v) { FMahnung = v; }

    // A missing header member leaves every value as it was. aBericht, when given, gets
    // what reading noticed beyond the record.
    void LoadFromFile(const QString &aFilename, TZipArchive *aZipFile,
                      TLeseBericht *aBericht = nullptr);
    void SaveToFile(const QString &aFilename, TZipArchive *aZipFile) const;

private:
    qint32 FSignatur = 0;
    qint32 FDateiVersion = 0;
    QString FBezeichnung;
    QString FJahrgang = QStringLiteral("EF");
    qint32 FSemester = 20221;
    QString FLehrerKuerzel = QStringLiteral("$$$");
    QString FLehrerName = QStringLiteral("Admin");
    QString FLehrerVorname;
    QString FLehrerAmtsBez = QStringLiteral("StR");
    QString FLehrerGeschlecht = QStringLiteral("m");
    QString FLehrerPasswort;
    qint32 FAnzahlAbschnitte = 2;
    bool FMahnung = false;
    // The record as read, for giving back what the book did not change.
    TGeleseneTabellePtr FSpalten;
    TGeleseneZeile FGeleseneZeile;
};

// One course: its pupils as an id list, with subject, kind, group, designation and teacher.
class TNote : public TIndexListe {
public:
    TNote(const QString &aLehrerKrz, const QString &aFachKrz, const QString &aGruppe,
          const QString &aBez, const QString &aKursart)
        : Gruppe(aGruppe), Bez(aBez), Kursart(aKursart), FachKrz(aFachKrz), LehrerKrz(aLehrerKrz) {}

    // Appends an item for every record of the membership table whose Index is anIdNr.
    void LoadFromFile(qint32 anIdNr, TTextData &aTextFile);

    // What the program calls the course: its designation, or subject and kind when the
    // designation is only the group's name.
    QString Label() const { return Bez != Gruppe ? Bez : FachKrz + u' ' + Kursart; }

    QString Gruppe;
    QString Bez;
    QString Kursart;
    QString FachKrz;
    QString LehrerKrz;
    // The course-table line the course was read from.
    TGeleseneZeile GeleseneZeile;
    // The id the course was read with when it was no number, as it stood; empty else.
    QString GeleseneId;
};

// The courses of the grade book in file order, which the list owns.
class TSortedNotenListe {
public:
    int Count() const { return int(FItems.size()); }
    TNote *Items(int aIndex) const { return FItems.at(size_t(aIndex)).get(); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }
    TNote *Add(std::unique_ptr<TNote> aNote);
    void Clear();

    // aBericht, when given, gets what reading noticed beyond the records.
    void LoadFromFile(const QString &aFilename, TZipArchive *aZipFile,
                      TLeseBericht *aBericht = nullptr);
    void SaveToFile(const QString &aFilename, TZipArchive *aZipFile) const;

    TNote *Lookup(const QString &aFachKrz, const QString &aGruppe,
                  const QString &aBezeichnung) const;
    TNote *Lookup(const QString &aFachKrz, const QString &aKursart) const;
    // The first course with this subject and kind (both exact) whose id list holds aIdNr.
    TNote *KursSuchen(const QString &aFachKrz, const QString &aKursart, qint32 aIdNr) const;

private:
    void WaisenMerken(const QHash<QString, std::vector<TIndexItem>> &aMitglieder,
                      const QSet<QString> &aGelesen, const QSet<QString> &aVergeben,
                      TLeseBericht *aBericht);

    std::vector<std::unique_ptr<TNote>> FItems;
    // Memberships of no course, written back as read.
    std::vector<TIndexItem> FWaisen;
    // The columns the tables were read with, for giving back what the book did not change.
    TGeleseneTabellePtr FKursSpalten;
    TGeleseneTabellePtr FIndexSpalten;
};

// A member of the archive that is none of the five tables (a note, a logo): kept as it was
// read, and written back after the tables.
struct TFremdesMitglied {
    QString Name;
    QByteArray Inhalt;
};

// What a load found beyond the grade book itself, for the protocol and the next save.
struct TNotenLadeInfo {
    // The base name the members were found under; differs from the file's own name when
    // the archive was renamed after it was written.
    QString MemberBasis;
    bool Umbenannt = false;
    // The folder inside the archive the tables were found in ("" when at the top).
    QString Ordner;
    int UnzugeordneteWahlen = 0;
    QList<TFremdesMitglied> FremdeMitglieder;
    // The encoding the archive's tables show: the first that shows one.
    TTextEncoding Kodierung = TTextEncoding::Utf8;
    // Values the book could not hold and how each table was read.
    TLeseBericht Gelesen;
};

// What the load found that the teacher should know, one German sentence each: where the
// tables were, what is carried along unchanged, what the book could not hold.
QStringList LadeHinweise(const TNotenLadeInfo &aInfo);

// Reads the whole archive; the given grade book is replaced only when everything was
// read, so a failed load leaves it (and ArchiveEncoding) as it was.
TNotenLadeInfo NotenLoadFromFile(const QString &aFilename, TSchuelerListe &aSchuelerListe,
                                 TSortedNotenListe &aNotenListe, TNotenHeader &aHeader);
// Writes the grade book as a new archive, aFremde after the five tables; the previous file
// is replaced only when the new one was written completely. aZugriff: who may read it.
void NotenSaveToFile(const QString &aFilename, const TSchuelerListe &aSchuelerListe,
                     const TSortedNotenListe &aNotenListe, const TNotenHeader &aHeader,
                     const QList<TFremdesMitglied> &aFremde = {}, const TZugriff &aZugriff = {});

// Each course's label, with something added where labels (letter case aside, as the reports
// sort) would otherwise be the same: the group where it tells them apart ("D-GK1 (EF)",
// "D-GK1 (Q2)"), else also the course's count among those of its group, in book order. No two
// courses share one, so lists, file names and the status line can name a course alone.
QHash<const TNote *, QString> EindeutigeKursnamen(const TSortedNotenListe &aNoten);
