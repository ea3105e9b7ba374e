#pragma once

#include "uDateien.h"
#include "uFachwerte.h"
#include "uNoten.h"
#include "uSchueler.h"
#include "uVorschlag.h"

#include <QObject>
#include <QSet>
#include <QUndoStack>
#include <functional>
#include <utility>
#include <vector>

// What became of an edited cell: whether it was stored as an undo step, and what to tell
// the teacher (empty when all is well).
struct TEingabeErgebnis {
    bool Gespeichert = false;
    QString Meldung;
};

// The grade book as a document: header, pupils with their course choices, courses, the
// file it belongs to with its encoding, and the undo stack. Every change the teacher makes
// goes through here and becomes one undo step; "modified" is the stack's clean state, so a
// save clears it and undoing back to the saved state does too. No widgets: the windows
// only show it and call it.
class TNotenbuch : public QObject {
    Q_OBJECT

public:
    explicit TNotenbuch(QObject *aParent = nullptr);

    const TNotenHeader &Header() const { return FHeader; }
    const TSchuelerListe &Schueler() const { return FSchueler; }
    const TSortedNotenListe &Noten() const { return FNoten; }
    // Full path of the grade file; empty while none is open.
    QString Dateiname() const { return FDateiname; }
    // The encoding the tables were read in, and are written in.
    TTextEncoding Kodierung() const { return FKodierung; }
    // What the last load found besides the book (member names, unassigned choices, the
    // archive's other files, which every save writes back).
    const TNotenLadeInfo &LadeInfo() const { return FLadeInfo; }
    QUndoStack &Stapel() { return FStapel; }
    bool Geaendert() const { return !FStapel.isClean(); }

    // Starts over with this content as the file aDateiname, written in aKodierung: no undo
    // history, not modified.
    void Uebernehmen(TNotenHeader aHeader, TSchuelerListe aSchueler, TSortedNotenListe aNoten,
                     const QString &aDateiname = {},
                     TTextEncoding aKodierung = TTextEncoding::Utf8);
    // Reads the archive. On failure (EVeltarisError, ESilentAbort) the book stays as it was.
    const TNotenLadeInfo &Laden(const QString &aDateiname);
    // Reads a copy of the book written earlier as the modified book of the file aDateiname.
    void Wiederherstellen(const QString &aKopie, const QString &aDateiname);
    // Writes the book to aDateiname, or to its own file when empty; that file is the book's
    // from now on and the current state counts as saved. The first save over a file since
    // it was opened keeps the previous one as "<Datei>.bak" while Sicherungskopie is on, and
    // so does a save over a version another program wrote; a backup that fails stops the
    // save. On failure the previous file stays as it was.
    void Speichern(const QString &aDateiname = {});
    // Writes the book as an archive to aDateiname, readable as aZugriff says, and changes
    // nothing else.
    void KopieSpeichern(const QString &aDateiname, const TZugriff &aZugriff = {}) const;
    // Whether another program wrote the book's file since it was loaded or saved here. A
    // file that is gone counts as unchanged: saving puts it back.
    bool DateiFremdGeaendert() const;
    bool Sicherungskopie() const { return FSicherungskopie; }
    void setSicherungskopie(bool aAn) { FSicherungskopie = aAn; }
    static QString SicherungskopieName(const QString &aDateiname);

    // The order in which the views list the pupils; the content does not change.
    void SchuelerSortieren(const TSchuelerComparer &aComparer);

    // An edited cell of a grid (column by TNotenSpalte) of aSchueler's course choice aFach:
    // one undo step with all that follows from it, none when nothing changes.
    TEingabeErgebnis FachwertSetzen(const TSchueler &aSchueler, TFach &aFach, int aSpalte,
                                    const QVariant &aWert);
    // Takes over the proposals of these course choices as one step named aText; false
    // when no final grade or warning changed. See VorschlagUebernehmen for what stays.
    bool VorschlaegeUebernehmen(const QList<TFach *> &aFaecher, bool aEinzelwerte,
                                const QString &aText, TUebernahme aArt = TUebernahme::Alle);
    // The section value of the header, as one step; false when it is the same.
    bool SemesterSetzen(qint32 aSemester);
    // Two half-years or four quarters, as one step while a file is open.
    bool AnzahlAbschnitteSetzen(qint32 aAnzahl);

    // "Weber, Jördis in D-GK1": where a course choice belongs, for the names of steps.
    QString Ort(const TSchueler &aSchueler, const TFach &aFach) const;

signals:
    // Values of course choices changed: by an edit, an undo or a redo.
    void FaecherGeaendert();
    void HeaderGeaendert();

private:
    friend class TNotenbuchSchritt;
    using TNeueWerte = std::vector<std::pair<TFach *, TFachwerte>>;
    // One step of the values that differ; aText names it and is asked only for a step.
    bool Aendern(const std::function<QString()> &aText, const TNeueWerte &aNachher);
    void HeaderAendern(const QString &aText, const TNotenHeader &aNachher);
    void HeaderSetzen(const TNotenHeader &aHeader);
    void SicherungskopieAnlegen(const QString &aDateiname);
    void DateiSetzen(const QString &aDateiname);

    TNotenHeader FHeader;
    TSchuelerListe FSchueler;
    TSortedNotenListe FNoten;
    QString FDateiname;
    TDateiStand FStand; // of FDateiname when last loaded or saved
    TTextEncoding FKodierung = TTextEncoding::Utf8;
    TNotenLadeInfo FLadeInfo;
    bool FSicherungskopie = true;
    // Files saved over since the book was opened; their previous state is kept already.
    QSet<QString> FGesichert;
    // Last, so it goes first: its steps point into the pupils' course choices.
    QUndoStack FStapel;
};
