#include "uArchivMitglieder.h"
#include "uAsciiText.h"
#include "uErrors.h"
#include "uNoten.h"
#include "uSchueler.h"
#include "uZipArchive.h"

#include <QSet>
#include <algorithm>

// Where a grade archive keeps its five tables, how they are read as one book and written
// back, and what the teacher is told about what was read.

namespace {

bool EndsWithAscii(const QString &aName, const QString &aSuffix) {
    return aName.size() > aSuffix.size() &&
           SameTextAscii(QStringView(aName).right(aSuffix.size()), aSuffix);
}

// Where an archive keeps its tables: a folder ("" or ending in "/") and their base name.
struct TTabellenOrt {
    QString Ordner;
    QString Basis;
};

// The places found, each once (letter case aside); a set keeps thousands of them linear.
struct TOrte {
    QList<TTabellenOrt> Liste;
    QSet<QString> Schluessel;

    void Merken(const TTabellenOrt &aOrt) {
        const QString schluessel = AsciiLowerCase(aOrt.Ordner + aOrt.Basis);
        if (!Schluessel.contains(schluessel)) {
            Schluessel.insert(schluessel);
            Liste.append(aOrt);
        }
    }
};

// The one place the tables are at; two are refused rather than guessed.
TTabellenOrt EinzigerOrt(const TZipArchive &aArchive, const TOrte &aOrte) {
    if (aOrte.Liste.size() == 1)
        return aOrte.Liste.first();
    QStringList namen;
    for (const TTabellenOrt &ort : aOrte.Liste.mid(0, 10))
        namen.append(ort.Ordner + ort.Basis);
    throw EVeltarisError(
        QStringLiteral("Notendatei „%1“: Das Archiv enthält Tabellen zu mehreren Namen oder in "
                       "mehreren Ordnern (%2). Bitte die Datei so benennen, wie sie erstellt "
                       "wurde, und nur einen Satz Tabellen hineinlegen.")
            .arg(QFileInfo(aArchive.Filename()).fileName(),
                 NamenAufzaehlen(namen, aOrte.Liste.size())));
}

// The folder and base name of the archive's tables. Normally the archive's own name at the
// top; an archive packed from a folder ("zip -r") keeps them in that folder, and one that
// was renamed after it was written still holds the tables of its old name. Reading those
// beats showing an empty grade book that a save would write over the grades.
TTabellenOrt TabellenOrtFinden(const TZipArchive &aArchive, const QString &aEigeneBasis) {
    // The file's own tables: where its header or pupil table is, else where any of them is
    // (a note "Kurs.txt" in some folder does not make a second set).
    TOrte eigene[2];
    TOrte markiert[2]; // by a header table, by a pupil table
    const QString marken[2] = {HeaderSuffix, SchuelerSuffix};
    for (int i = 0; i < aArchive.MemberCount(); ++i) {
        const QString name = aArchive.TabellenName(i);
        const QString ordner = name.left(name.lastIndexOf(u'/') + 1);
        const QString datei = name.mid(ordner.size());
        if (datei.isEmpty())
            continue; // a folder entry
        for (const QString &suffix :
             {HeaderSuffix, SchuelerSuffix, WahlenSuffix, IndexSuffix, KurseSuffix})
            if (SameTextAscii(datei, aEigeneBasis + suffix)) {
                const bool marke = suffix == HeaderSuffix || suffix == SchuelerSuffix;
                eigene[marke ? 0 : 1].Merken({ordner, aEigeneBasis});
            }
        for (int m = 0; m < 2; ++m)
            if (EndsWithAscii(datei, marken[m]))
                markiert[m].Merken({ordner, datei.left(datei.size() - marken[m].size())});
    }
    for (const TOrte &orte : eigene)
        if (!orte.Liste.isEmpty())
            return EinzigerOrt(aArchive, orte);
    for (const TOrte &orte : markiert)
        if (!orte.Liste.isEmpty())
            return EinzigerOrt(aArchive, orte);
    return {QString(), aEigeneBasis};
}

// The members that hold the five tables found under aBasis.
QSet<int> Tabellen(const TZipArchive &aArchive, const QString &aBasis) {
    QSet<int> tabellen;
    for (const QString &suffix :
         {HeaderSuffix, SchuelerSuffix, WahlenSuffix, IndexSuffix, KurseSuffix})
        if (const int index = aArchive.FindMember(aBasis + suffix); index >= 0)
            tabellen.insert(index);
    return tabellen;
}

// Every file of the archive that is none of its tables.
QList<TFremdesMitglied> FremdeMitglieder(const TZipArchive &aArchive, const QSet<int> &aTabellen) {
    QList<TFremdesMitglied> fremde;
    for (int i = 0; i < aArchive.MemberCount(); ++i) {
        const QString name = aArchive.MemberName(i);
        if (!aTabellen.contains(i) && !name.endsWith(u'/'))
            fremde.append({name, aArchive.ReadMember(i)});
    }
    return fremde;
}

// The names of the first few files, for a message.
QString FremdeNamen(const QList<TFremdesMitglied> &aFremde) {
    QStringList namen;
    for (const TFremdesMitglied &mitglied : aFremde.mid(0, 10))
        namen.append(mitglied.Name);
    return NamenAufzaehlen(namen, aFremde.size());
}

} // namespace

namespace {

// The first few places of a list of aAnzahl; a file full of them would flood the protocol.
QString Aufzaehlung(const QStringList &aStellen, qsizetype aAnzahl) {
    constexpr qsizetype Genannt = 5;
    QString liste = aStellen.mid(0, Genannt).join(QStringLiteral("; "));
    if (aAnzahl > Genannt)
        liste += QStringLiteral(" und %1 weitere").arg(aAnzahl - Genannt);
    return liste;
}

QString Aufzaehlung(const QStringList &aStellen) {
    return Aufzaehlung(aStellen, aStellen.size());
}

// The encoding the archive's tables show: the first that shows one; windows-1252, which the
// administration program takes for unmarked tables, when all are plain ASCII.
TTextEncoding GezeigteKodierung(const TLeseBericht &aGelesen) {
    for (const TLeseBericht::TKodierung &tabelle : aGelesen.Kodierungen)
        if (tabelle.Gezeigt)
            return tabelle.Kodierung;
    return TTextEncoding::Ansi;
}

} // namespace

QStringList LadeHinweise(const TNotenLadeInfo &aInfo) {
    QStringList hinweise;
    if (aInfo.Umbenannt)
        hinweise.append(QStringLiteral("Die Tabellen der Datei tragen den Namen „%1“: Die Datei "
                                       "wurde umbenannt. Gesichert wird unter dem neuen Namen.")
                            .arg(aInfo.MemberBasis));
    if (!aInfo.Ordner.isEmpty())
        hinweise.append(QStringLiteral("Die Tabellen der Datei liegen im Ordner „%1“. Gesichert "
                                       "wird ohne Ordner.")
                            .arg(aInfo.Ordner));
    if (const qsizetype n = aInfo.FremdeMitglieder.size(); n > 0)
        hinweise.append(n == 1 ? QStringLiteral("1 weitere Datei im Archiv wird unverändert "
                                                "mitgeführt.")
                               : QStringLiteral("%1 weitere Dateien im Archiv werden unverändert "
                                                "mitgeführt.")
                                     .arg(n));
    if (aInfo.UnzugeordneteWahlen > 0)
        hinweise.append(QStringLiteral("%1 Kurswahlen ohne passenden Schüler werden unverändert "
                                       "mitgeführt.")
                            .arg(aInfo.UnzugeordneteWahlen));
    const QString archivKodierung = EncodingName(MitMarke(aInfo.Kodierung));
    for (const TLeseBericht::TKodierung &tabelle : aInfo.Gelesen.Kodierungen) {
        const QString kodierung = EncodingName(MitMarke(tabelle.Kodierung));
        if (tabelle.Gezeigt && kodierung != archivKodierung)
            hinweise.append(QStringLiteral("Die Tabelle „%1“ ist in %2 geschrieben, die Datei in "
                                           "%3; gesichert wird jede Tabelle in ihrer Kodierung.")
                                .arg(tabelle.Tabelle, kodierung, archivKodierung));
        if (tabelle.UngueltigeBytes.Anzahl > 0)
            hinweise.append(
                (MitMarke(tabelle.Kodierung) == TTextEncoding::Utf8
                     ? QStringLiteral("Die Tabelle „%1“ enthält Bytes, die in %2 kein Text sind "
                                      "(%3); sie bleiben beim Sichern, wie sie waren.")
                     : QStringLiteral("Die Tabelle „%1“ enthält Bytes, die in %2 kein Text sind "
                                      "(%3); sie erscheinen als „\uFFFD“."))
                    .arg(tabelle.Tabelle, kodierung,
                         Aufzaehlung(tabelle.UngueltigeBytes.Erste,
                                     tabelle.UngueltigeBytes.Anzahl)));
    }
    if (const qsizetype n = aInfo.Gelesen.AndereFeldzahl.Anzahl; n > 0)
        hinweise.append(
            (n == 1 ? QStringLiteral("1 Satz hat") : QStringLiteral("%1 Sätze haben").arg(n)) +
            QStringLiteral(" mehr oder weniger Werte, als die Kopfzeile Felder nennt "
                           "(%1); was über die Kopfzeile hinausgeht, bleibt beim "
                           "Sichern erhalten.")
                .arg(Aufzaehlung(aInfo.Gelesen.AndereFeldzahl.Erste,
                                 aInfo.Gelesen.AndereFeldzahl.Anzahl)));
    hinweise += aInfo.Gelesen.NichtGedeutet;
    if (const qsizetype n = aInfo.Gelesen.Ausreisser.size(); n > 0)
        hinweise.append(
            (n == 1 ? QStringLiteral("1 Wert") : QStringLiteral("%1 Werte").arg(n)) +
            QStringLiteral(" außerhalb des gültigen Bereichs unverändert übernommen: ") +
            Aufzaehlung(aInfo.Gelesen.Ausreisser));
    if (const qsizetype n = aInfo.Gelesen.Doppelte.size(); n > 0)
        hinweise.append(
            (n == 1 ? QStringLiteral("1 Satz nennt einen Schüler oder eine Kurswahl")
                    : QStringLiteral("%1 Sätze nennen einen Schüler oder eine Kurswahl").arg(n)) +
            QStringLiteral(" ein zweites Mal; ihre Angaben gelten, gesichert wird "
                           "jeder nur einmal: ") +
            Aufzaehlung(aInfo.Gelesen.Doppelte));
    return hinweise;
}

TNotenLadeInfo NotenLoadFromFile(const QString &aFilename, TSchuelerListe &aSchuelerListe,
                                 TSortedNotenListe &aNotenListe, TNotenHeader &aHeader) {
    const auto archive = TZipArchive::OpenForReading(aFilename);
    const TTextEncoding previousEncoding = ArchiveEncoding();
    try {
        TNotenLadeInfo info;
        const QFileInfo datei(aFilename);
        const TTabellenOrt ort = TabellenOrtFinden(*archive, datei.completeBaseName());
        archive->setTabellenOrdner(ort.Ordner);
        const QSet<int> tabellen = Tabellen(*archive, ort.Basis);
        info.FremdeMitglieder = FremdeMitglieder(*archive, tabellen);
        // Files but no table: something else was named like a grade file, and saving it as
        // an empty grade book would be no help.
        if (tabellen.isEmpty() && !info.FremdeMitglieder.isEmpty())
            throw EVeltarisError(
                QStringLiteral("Notendatei „%1“: Das Archiv enthält keine Tabellen einer "
                               "Notendatei, nur %2. Ist es die richtige Datei?")
                    .arg(datei.fileName(), FremdeNamen(info.FremdeMitglieder)));
        // Unmarked plain-ASCII tables are read alike in every encoding; what the others show
        // is known once all were read.
        setArchiveEncoding(TTextEncoding::Ansi);
        info.MemberBasis = ort.Basis;
        info.Ordner = ort.Ordner;
        info.Umbenannt = info.MemberBasis != datei.completeBaseName();
        const QString pfad = datei.path() + u'/' + info.MemberBasis + QStringLiteral(".velt");

        TNotenHeader header = aHeader;
        TSchuelerListe schueler;
        TSortedNotenListe noten;
        header.LoadFromFile(pfad, archive.get(), &info.Gelesen);
        schueler.LoadFromFile(MemberPfad(pfad, SchuelerSuffix), archive.get(), &info.Gelesen);
        schueler.WahlenLoadFromFileEx(MemberPfad(pfad, WahlenSuffix), archive.get(), &info.Gelesen);
        noten.LoadFromFile(pfad, archive.get(), &info.Gelesen);
        info.UnzugeordneteWahlen = int(schueler.UnzugeordneteWahlen().size());
        info.Kodierung = tabellen.isEmpty() ? TTextEncoding::Utf8 : GezeigteKodierung(info.Gelesen);
        setArchiveEncoding(info.Kodierung);

        aHeader = header;
        std::swap(aSchuelerListe, schueler);
        std::swap(aNotenListe, noten);
        return info;
    } catch (...) {
        setArchiveEncoding(previousEncoding);
        throw;
    }
}

void NotenSaveToFile(const QString &aFilename, const TSchuelerListe &aSchuelerListe,
                     const TSortedNotenListe &aNotenListe, const TNotenHeader &aHeader,
                     const QList<TFremdesMitglied> &aFremde, const TZugriff &aZugriff) {
    const auto archive = TZipArchive::CreateForWriting(aFilename);
    aHeader.SaveToFile(aFilename, archive.get());
    aSchuelerListe.SaveToFile(MemberPfad(aFilename, SchuelerSuffix), archive.get());
    aSchuelerListe.WahlenSaveToFileEx(MemberPfad(aFilename, WahlenSuffix), archive.get());
    aNotenListe.SaveToFile(aFilename, archive.get());
    for (const TFremdesMitglied &mitglied : aFremde)
        archive->AddMember(mitglied.Name, mitglied.Inhalt);
    archive->Commit(aZugriff);
}
