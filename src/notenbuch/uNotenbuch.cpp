/*
 * Holds the grade book's content and file state and turns each change into an undo step. Loading
 * and restoring go through Uebernehmen, which drops the undo history and the backup record.
 * DateiSetzen records the file's state, so DateiFremdGeaendert can spot writes by other programs.
 * Speichern makes one .bak per file, tracked in FGesichert, then writes through KopieSpeichern.
 * For edits, Aendern keeps only the values that differ and pushes a TNotenbuchSchritt, and the
 * push applies them.
 */
#include "uNotenbuch.h"

#include "uDateien.h"
#include "uErrors.h"
#include "uFachwert.h"
#include "uNotenbuchSchritt.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

TNotenbuch::TNotenbuch(QObject *aParent) : QObject(aParent) {}

void TNotenbuch::Uebernehmen(TNotenHeader aHeader, TSchuelerListe aSchueler,
                             TSortedNotenListe aNoten, const QString &aDateiname,
                             TTextEncoding aKodierung) {
    // Clearing first drops steps that point into the course choices about to be replaced.
    FStapel.clear();
    FHeader = std::move(aHeader);
    FSchueler = std::move(aSchueler);
    FNoten = std::move(aNoten);
    DateiSetzen(aDateiname);
    FKodierung = aKodierung;
    // Reset here; Laden sets it again after this call.
    FLadeInfo = {};
    FGesichert.clear();
    FStapel.setClean();
}

const TNotenLadeInfo &TNotenbuch::Laden(const QString &aDateiname) {
    // A header member that is missing leaves the previous values, as the load always did.
    TNotenHeader header = FHeader;
    TSchuelerListe schueler;
    TSortedNotenListe noten;
    // If this throws, nothing has been taken over yet, so the book stays as it was.
    const TNotenLadeInfo info = NotenLoadFromFile(aDateiname, schueler, noten, header);
    Uebernehmen(std::move(header), std::move(schueler), std::move(noten), aDateiname,
                ArchiveEncoding());
    // Set after Uebernehmen, because Uebernehmen resets it.
    FLadeInfo = info;
    return FLadeInfo;
}

void TNotenbuch::Wiederherstellen(const QString &aKopie, const QString &aDateiname) {
    Laden(aKopie);
    // The copy was loaded as its own file; now the book belongs to aDateiname again, with that
    // file's state.
    DateiSetzen(aDateiname);
    FLadeInfo.Umbenannt = false;
    // Modified, though no step leads back to the file as it is on disk.
    FStapel.resetClean();
}

// The book's file from now on: what it is now counts as what the book was loaded from, and
// what is made from the book is no more readable than it.
void TNotenbuch::DateiSetzen(const QString &aDateiname) {
    FDateiname = aDateiname;
    // Without a file the state stays default, and DateiFremdGeaendert returns false early anyway.
    FStand = aDateiname.isEmpty() ? TDateiStand() : TDateiStand::Von(aDateiname);
    setPersonendatenQuelle(aDateiname);
}

bool TNotenbuch::DateiFremdGeaendert() const {
    if (FDateiname.isEmpty())
        return false;
    const TDateiStand jetzt = TDateiStand::Von(FDateiname);
    // A file gone since then counts as unchanged; only an existing file with a different state
    // does not.
    return jetzt.Vorhanden && jetzt != FStand;
}

QString TNotenbuch::SicherungskopieName(const QString &aDateiname) {
    return aDateiname + u".bak"_s;
}

void TNotenbuch::SicherungskopieAnlegen(const QString &aDateiname) {
    const QString kopie = SicherungskopieName(aDateiname);
    const QString was = u"Die Sicherungskopie „%1“ kann nicht angelegt werden; die Datei wurde "
                        "nicht gespeichert."_s.arg(QFileInfo(kopie).fileName());
    QByteArray vorher;
    try {
        // The whole previous file is read first. A read failure becomes an error with the same
        // message, so the save stops before anything is written.
        vorher = ReadWholeFile(aDateiname);
    } catch (const EVeltarisError &e) {
        throw EVeltarisError(was + u' ' + e.Message());
    }
    WriteFileAtomically(kopie, vorher, was, TZugriff::KopieVon(aDateiname));
}

void TNotenbuch::Speichern(const QString &aDateiname) {
    const QString ziel = aDateiname.isEmpty() ? FDateiname : aDateiname;
    // What another program wrote there is kept like the file as it was opened.
    if (ziel == FDateiname && DateiFremdGeaendert())
        FGesichert.remove(ziel);
    // Example: on the first save over a.velt with backups on, a.velt is not in FGesichert and
    // exists, so a.velt.bak is made; a second save skips it. A target that does not exist yet gets
    // no backup.
    const bool sichern = FSicherungskopie && !FGesichert.contains(ziel) && QFileInfo::exists(ziel);
    if (sichern)
        SicherungskopieAnlegen(ziel);
    // Runs only once any backup succeeded, because a throw above ends Speichern here.
    KopieSpeichern(ziel);
    // Recorded only after a successful write, so a failed save makes a backup again next time.
    FGesichert.insert(ziel);
    DateiSetzen(ziel);
    // Comes last, so a failed write leaves the book modified.
    FStapel.setClean();
}

void TNotenbuch::KopieSpeichern(const QString &aDateiname, const TZugriff &aZugriff) const {
    // The tables below write in the program-wide encoding: this book's.
    setArchiveEncoding(FKodierung);
    NotenSaveToFile(aDateiname, FSchueler, FNoten, FHeader, FLadeInfo.FremdeMitglieder, aZugriff);
}

void TNotenbuch::SchuelerSortieren(const TSchuelerComparer &aComparer) {
    FSchueler.Sort(aComparer);
}

QString TNotenbuch::Ort(const TSchueler &aSchueler, const TFach &aFach) const {
    const TNote *note = FNoten.KursSuchen(aFach.Krz(), aFach.KursartAllg(), aSchueler.IdNr());
    // Falls back to the course code when no course matches the choice.
    return u"%1 in %2"_s.arg(aSchueler.NameVorname(), note ? note->Label() : aFach.Krz());
}

TEingabeErgebnis TNotenbuch::FachwertSetzen(const TSchueler &aSchueler, TFach &aFach, int aSpalte,
                                            const QVariant &aWert) {
    TFachwerte nachher = TFachwerte::Von(aFach);
    TEingabeErgebnis ergebnis;
    // Works on a copy of the values. The message comes from the free FachwertSetzen, and a step is
    // stored only if the copy now differs.
    ergebnis.Meldung = ::FachwertSetzen(nachher, aSpalte, aWert);
    ergebnis.Gespeichert =
        Aendern([&] { return u"%1 von %2"_s.arg(SpaltenName(aSpalte), Ort(aSchueler, aFach)); },
                {{&aFach, nachher}});
    return ergebnis;
}

bool TNotenbuch::VorschlaegeUebernehmen(const QList<TFach *> &aFaecher, bool aEinzelwerte,
                                        const QString &aText, TUebernahme aArt) {
    TNeueWerte nachher;
    nachher.reserve(std::size_t(aFaecher.size()));
    for (TFach *fach : aFaecher) {
        // Each choice is taken over on a copy; copies that did not change are dropped by Aendern.
        TFachwerte werte = TFachwerte::Von(*fach);
        VorschlagUebernehmen(werte, aEinzelwerte, aArt);
        nachher.emplace_back(fach, std::move(werte));
    }
    return Aendern([&] { return aText; }, nachher);
}

bool TNotenbuch::Aendern(const std::function<QString()> &aText, const TNeueWerte &aNachher) {
    std::vector<TNotenbuchSchritt::TFachAenderung> aenderungen;
    for (const auto &[fach, nachher] : aNachher) {
        TFachwerte vorher = TFachwerte::Von(*fach);
        // Only choices whose values differ enter the step; an all-equal input gives no step and
        // false.
        if (vorher != nachher)
            aenderungen.push_back({fach, std::move(vorher), nachher});
    }
    if (aenderungen.empty())
        return false;
    // QUndoStack::push calls redo, which applies the new values, so the choices change only here.
    FStapel.push(new TNotenbuchSchritt(*this, aText(), std::move(aenderungen)));
    return true;
}

bool TNotenbuch::SemesterSetzen(qint32 aSemester) {
    if (aSemester == FHeader.Semester())
        return false;
    TNotenHeader nachher = FHeader;
    nachher.setSemester(aSemester);
    // Four sections name the step by quarter, any other count by half-year.
    const QString abschnitt = FHeader.AnzahlAbschnitte() == 4 ? u"Quartal"_s : u"Halbjahr"_s;
    HeaderAendern(abschnitt + u" erhöhen"_s, nachher);
    return true;
}

bool TNotenbuch::AnzahlAbschnitteSetzen(qint32 aAnzahl) {
    if (aAnzahl == FHeader.AnzahlAbschnitte())
        return false;
    TNotenHeader nachher = FHeader;
    nachher.setAnzahlAbschnitte(aAnzahl);
    // Without a file there is nothing to save it to: the next load takes it as default.
    if (FDateiname.isEmpty()) {
        HeaderSetzen(nachher);
        return true;
    }
    HeaderAendern(u"Anzahl der Abschnitte ändern"_s, nachher);
    return true;
}

void TNotenbuch::HeaderAendern(const QString &aText, const TNotenHeader &aNachher) {
    // An empty course list means a header-only step, whose redo and undo go through HeaderSetzen.
    FStapel.push(new TNotenbuchSchritt(*this, aText, {}, {{FHeader, aNachher}}));
}

void TNotenbuch::HeaderSetzen(const TNotenHeader &aHeader) {
    FHeader = aHeader;
    // Also called by steps on undo and redo, so views re-read the header every time.
    emit HeaderGeaendert();
}
