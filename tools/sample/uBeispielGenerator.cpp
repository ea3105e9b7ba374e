/*
 * Generates a complete sample grade book from TBeispielOptionen. Erzeugen seeds the generator and
 * then fills a header, the courses, the pupils and each pupil's choices, in that order.
 * KurseAnlegen records every course in FKurse by year group and subject and keeps its individual
 * kind in FWahlart. KurseWaehlen later reads both to enrol the pupils made by SchuelerAnlegen.
 * Every random value comes from the one generator in a fixed order of draws, so equal options give
 * identical books. Changing the order or number of draws changes everything generated after it.
 */
#include "uBeispielGenerator.h"

#include "uEncoding.h"
#include "uNoten.h"
#include "uNotenbuch.h"
#include "uSchueler.h"
#include "uZensuren.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// School year 2025/26, first half.
constexpr int Schuljahr = 2025;
// Sex codes as German school administration exports commonly carry them.
constexpr quint8 Maennlich = 3;
// Used below to choose the first-name list and to draw the sex with equal chances.
constexpr quint8 Weiblich = 4;
// A file with this few courses is one teacher's own: all courses are the teacher's.
constexpr int LehrerDateiBis = 12;

// Index 0 is the introductory year group; KursartFuer gives it only basic courses.
const QStringList Jahrgaenge = {u"EF"_s, u"Q1"_s, u"Q2"_s};
const QStringList Pflichtfaecher = {u"D"_s, u"M"_s, u"E"_s};

// Which course kinds a subject may take in the qualification phase.
struct TFachInfo {
    QString Krz;
    bool Lk; // offered as an advanced course
    bool Zk; // offered as an additional course
};

// Subjects by how often they are taken; D, M and E are compulsory.
const std::vector<TFachInfo> &FachInfos() {
    // Order matters: the teacher's own file takes only the first entry and GE, and a large file
    // takes them all in this order.
    static const std::vector<TFachInfo> infos = {
        {u"D"_s, true, false},   {u"M"_s, true, false},   {u"E"_s, true, false},
        {u"BI"_s, true, false},  {u"GE"_s, true, true},   {u"SW"_s, true, true},
        {u"SP"_s, false, false}, {u"PH"_s, true, false},  {u"CH"_s, true, false},
        {u"KR"_s, false, false}, {u"ER"_s, false, false}, {u"F"_s, true, false},
        {u"EK"_s, true, false},  {u"IF"_s, false, false}, {u"KU"_s, true, false},
        {u"MU"_s, false, false}, {u"PL"_s, false, false}, {u"L"_s, false, false},
        {u"S"_s, false, false}};
    return infos;
}

const TFachInfo &FachInfo(const QString &aKrz) {
    for (const TFachInfo &info : FachInfos())
        if (info.Krz == aKrz)
            return info;
    // An unknown code falls back to the first entry, D, rather than failing.
    return FachInfos().front();
}

// Names stay within windows-1252, so a grade book saved as ANSI loses nothing.
const std::vector<QString> Nachnamen = {
    u"Müller"_s,    u"Schmidt"_s,     u"Schneider"_s, u"Fischer"_s,    u"Weber"_s,
    u"Meyer"_s,     u"Wagner"_s,      u"Becker"_s,    u"Schulz"_s,     u"Hoffmann"_s,
    u"Schäfer"_s,   u"Koch"_s,        u"Bauer"_s,     u"Richter"_s,    u"Klein"_s,
    u"Wolf"_s,      u"Schröder"_s,    u"Neumann"_s,   u"Schwarz"_s,    u"Krüger"_s,
    u"Hartmann"_s,  u"Lange"_s,       u"Schmitz"_s,   u"Krause"_s,     u"Köhler"_s,
    u"König"_s,     u"Walter"_s,      u"Kaiser"_s,    u"Fuchs"_s,      u"Peters"_s,
    u"Scholz"_s,    u"Möller"_s,      u"Weiß"_s,      u"Jung"_s,       u"Hahn"_s,
    u"Vogel"_s,     u"Günther"_s,     u"Keller"_s,    u"Berger"_s,     u"Roth"_s,
    u"Böhm"_s,      u"Baumann"_s,     u"Jäger"_s,     u"Krämer"_s,     u"Groß"_s,
    u"Kühn"_s,      u"Engel"_s,       u"Voß"_s,       u"Zimmermann"_s, u"Braun"_s,
    u"Hofmann"_s,   u"Werner"_s,      u"Meier"_s,     u"Lehmann"_s,    u"Schmid"_s,
    u"Schulze"_s,   u"Maier"_s,       u"Herrmann"_s,  u"Mayer"_s,      u"Huber"_s,
    u"Lang"_s,      u"Schubert"_s,    u"Friedrich"_s, u"Frank"_s,      u"Winkler"_s,
    u"Lorenz"_s,    u"Franke"_s,      u"Albrecht"_s,  u"Schuster"_s,   u"Simon"_s,
    u"Ludwig"_s,    u"Winter"_s,      u"Kraus"_s,     u"Martin"_s,     u"Schumacher"_s,
    u"Vogt"_s,      u"Stein"_s,       u"Otto"_s,      u"Sommer"_s,     u"Seidel"_s,
    u"Heinrich"_s,  u"Brandt"_s,      u"Haas"_s,      u"Schreiber"_s,  u"Graf"_s,
    u"Schulte"_s,   u"Dietrich"_s,    u"Ziegler"_s,   u"Kuhn"_s,       u"Pohl"_s,
    u"Horn"_s,      u"Busch"_s,       u"Bergmann"_s,  u"Thomas"_s,     u"Voigt"_s,
    u"Sauer"_s,     u"Arnold"_s,      u"Wolff"_s,     u"Pfeiffer"_s,   u"Hübner"_s,
    u"Göbel"_s,     u"Nußbaum"_s,     u"Brückner"_s,  u"Wößner"_s,     u"Dörr"_s,
    u"Fröhlich"_s,  u"Gärtner"_s,     u"Löffler"_s,   u"Rößler"_s,     u"Schütz"_s,
    u"Bäcker"_s,    u"Mäder"_s,       u"Süß"_s,       u"Strauß"_s,     u"Böttcher"_s,
    u"Förster"_s,   u"Kröger"_s,      u"Lüdtke"_s,    u"Schlüter"_s,   u"Öhler"_s,
    u"Überall"_s,   u"Straßburger"_s, u"Özdemir"_s,   u"Öztürk"_s,     u"Çelik"_s,
    u"Kaya"_s,      u"Demir"_s,       u"Arslan"_s,    u"Nowak"_s,      u"Kowalski"_s,
    u"Jankowski"_s, u"Horváth"_s,     u"Novák"_s,     u"Nguyen"_s,     u"Tran"_s,
    u"Ahmadi"_s,    u"Hosseini"_s,    u"Haddad"_s,    u"Rossi"_s,      u"Russo"_s,
    u"Ferrari"_s,   u"Esposito"_s,    u"García"_s,    u"Fernández"_s,  u"López"_s,
    u"Silva"_s,     u"Santos"_s,      u"Lefèvre"_s,   u"Dubois"_s,     u"Moreau"_s};

// First names drawn for pupils of sex Maennlich, as Maedchennamen serve Weiblich.
const std::vector<QString> Jungennamen = {
    u"Jürgen"_s,  u"Lukas"_s,  u"Jonas"_s,      u"Leon"_s,   u"Finn"_s,   u"Elias"_s,  u"Noah"_s,
    u"Paul"_s,    u"Felix"_s,  u"Maximilian"_s, u"Jannik"_s, u"Björn"_s,  u"Sören"_s,  u"Malte"_s,
    u"Niklas"_s,  u"Mehmet"_s, u"Emre"_s,       u"Yusuf"_s,  u"Ömer"_s,   u"André"_s,  u"Jörg"_s,
    u"Till"_s,    u"Moritz"_s, u"Hannes"_s,     u"Ben"_s,    u"Luca"_s,   u"Henri"_s,  u"Emil"_s,
    u"Anton"_s,   u"Theo"_s,   u"Jakob"_s,      u"Liam"_s,   u"Mats"_s,   u"Ole"_s,    u"Tom"_s,
    u"Lennard"_s, u"Julian"_s, u"David"_s,      u"Simon"_s,  u"Tobias"_s, u"Fabian"_s, u"Kilian"_s,
    u"Jan"_s,     u"Erik"_s,   u"Bastian"_s,    u"Can"_s,    u"Murat"_s,  u"Luís"_s,   u"Janusz"_s,
    u"René"_s,    u"Timo"_s,   u"Levin"_s,      u"Milan"_s,  u"Aaron"_s,  u"Hamza"_s,  u"Ali"_s,
    u"Karim"_s,   u"Mattis"_s, u"Jörn"_s,       u"Knut"_s,   u"Dominik"_s};

const std::vector<QString> Maedchennamen = {
    u"Lea"_s,    u"Anna"_s,   u"Emma"_s,   u"Mia"_s,     u"Hannah"_s,  u"Sophie"_s,    u"Marie"_s,
    u"Lena"_s,   u"Emilia"_s, u"Clara"_s,  u"Zoë"_s,     u"Chloé"_s,   u"Elif"_s,      u"Zeynep"_s,
    u"Merve"_s,  u"Jördis"_s, u"Käthe"_s,  u"Maja"_s,    u"Frieda"_s,  u"Greta"_s,     u"Ida"_s,
    u"Jülide"_s, u"Aylin"_s,  u"Lotte"_s,  u"Johanna"_s, u"Lina"_s,    u"Charlotte"_s, u"Amelie"_s,
    u"Ella"_s,   u"Luisa"_s,  u"Mila"_s,   u"Nele"_s,    u"Paula"_s,   u"Pia"_s,       u"Ronja"_s,
    u"Sarah"_s,  u"Laura"_s,  u"Julia"_s,  u"Leonie"_s,  u"Amira"_s,   u"Yasmin"_s,    u"Leyla"_s,
    u"Défne"_s,  u"Fatma"_s,  u"Noémie"_s, u"Renée"_s,   u"Ana"_s,     u"Inès"_s,      u"Mareike"_s,
    u"Svenja"_s, u"Maren"_s,  u"Wiebke"_s, u"Antje"_s,   u"Henrike"_s, u"Larissa"_s,   u"Vanessa"_s,
    u"Selin"_s,  u"Élodie"_s};

// In the qualification phase a subject's parallel courses take turns at the kinds,
// shifted per subject and year group so that even a small file holds every kind.
QString KursartFuer(int aJahrgang, int aFach, int aRunde, const TFachInfo &aInfo) {
    // Index 0, the introductory year group, gets basic courses only.
    if (aJahrgang == 0)
        return u"GK"_s;
    static const QStringList folge = {u"LK"_s, u"GK"_s, u"AB3"_s, u"ZK"_s};
    // Example: in Q1 (year group 1), round 0, subject 0 gives LK, subject 1 GK, subject 2 AB3 and
    // subject 3 ZK. In Q2 every subject is shifted by two, so subject 0 gives AB3.
    const QString art = folge.at((aRunde + aFach + 2 * (aJahrgang - 1)) % 4);
    // A kind the subject does not offer falls back to GK; for BI the ZK slot above becomes GK.
    if ((art == u"LK" && !aInfo.Lk) || (art == u"ZK" && !aInfo.Zk))
        return u"GK"_s;
    return art;
}

// Short codes of the school's teachers, made from surnames like real ones.
std::vector<QString> Lehrerkuerzel(int aAnzahl) {
    std::vector<QString> kuerzel;
    QHash<QString, int> vergeben;
    for (int i = 0; i < aAnzahl; ++i) {
        // Takes every seventh surname, first three letters in capitals: i = 0 gives "MÜL", i = 1
        // gives "BEC" from Becker.
        const QString basis = Nachnamen.at(size_t(i * 7) % Nachnamen.size()).left(3).toUpper();
        // A base seen before gets its count appended, so a second "MÜL" becomes "MÜL2".
        const int n = ++vergeben[basis];
        kuerzel.push_back(n == 1 ? basis : basis + QString::number(n));
    }
    return kuerzel;
}

quint8 Gesamtnote(quint8 a, quint8 b) {
    // Values up to 15 are points; anything above is a marker such as no entry or an attest.
    const bool aPunkte = a <= 15, bPunkte = b <= 15;
    if (aPunkte && bPunkte)
        return quint8((a + b + 1) / 2);
    // With one side a marker the other side stands alone; with both markers there is no entry.
    return aPunkte ? a : bPunkte ? b : quint8(KeinEintragIndex);
}

} // namespace

TBeispielGenerator::TBeispielGenerator(const TBeispielOptionen &aOptionen)
    : FOptionen(aOptionen), FLehrerDatei(aOptionen.Kurse <= LehrerDateiBis) {
    // At most 12 courses count as one teacher's file and use just two subjects; otherwise every
    // subject is offered.
    if (FLehrerDatei)
        FFaecher = {u"D"_s, u"GE"_s};
    else
        for (const TFachInfo &info : FachInfos())
            FFaecher.append(info.Krz);
}

void TBeispielGenerator::Erzeugen(TNotenbuch &aBuch) {
    // Seeding on each call restarts the sequence, so one generator gives the same book every time.
    FZufall.seed(FOptionen.Seed);
    TNotenHeader header;
    TSchuelerListe schueler;
    TSortedNotenListe noten;
    // The second year is taken modulo 100 and padded to two digits: 2026 gives "26", as in
    // "2025/26".
    header.setBezeichnung(u"Oberstufe %1/%2 – 1. Halbjahr"_s.arg(Schuljahr).arg(
        (Schuljahr + 1) % 100, 2, 10, QChar(u'0')));
    header.setSemester(Schuljahr * 10 + 1);
    header.setAnzahlAbschnitte(2);
    header.setLehrerKuerzel(u"BÖH"_s);
    header.setLehrerName(u"Böhm"_s);
    header.setLehrerVorname(u"Jürgen"_s);
    header.setLehrerAmtsBez(u"OStR"_s);
    header.setLehrerGeschlecht(u"m"_s);
    // The password is two draws written in hex, so it too depends on the seed.
    QString passwort = QString::number(FZufall(), 16);
    passwort += QString::number(FZufall(), 16);
    header.setLehrerPasswort(passwort);

    // Courses come first, since KurseWaehlen enrols pupils into the lists built here; pupils must
    // exist before their choices.
    KurseAnlegen(noten, header.LehrerKuerzel());
    SchuelerAnlegen(schueler);
    KurseWaehlen(schueler);
    aBuch.Uebernehmen(std::move(header), std::move(schueler), std::move(noten));
}

void TBeispielGenerator::KurseAnlegen(TSortedNotenListe &aNotenListe,
                                      const QString &aLehrerKuerzel) {
    // The teacher's own file gives every course to the header's teacher. Otherwise there is one
    // teacher per six courses, at least one, taken in turn across all courses.
    const std::vector<QString> lehrer = FLehrerDatei
                                            ? std::vector<QString>{aLehrerKuerzel}
                                            : Lehrerkuerzel(std::max(1, FOptionen.Kurse / 6));
    int laufend = 0;
    for (int g = 0; g < 3; ++g) {
        // One empty list of courses per subject, indexed like FFaecher.
        FKurse[size_t(g)].assign(size_t(FFaecher.size()), {});
        // The remainder goes to the first year groups: 7 courses give 3, 2, 2.
        const int anzahl = FOptionen.Kurse / 3 + (g < FOptionen.Kurse % 3 ? 1 : 0);
        QHash<QString, int> nummern;
        for (int j = 0; j < anzahl; ++j, ++laufend) {
            // Subjects repeat in FFaecher order; the round j / size counts how often the subject
            // list has been passed.
            const int f = j % int(FFaecher.size());
            const QString fach = FFaecher.at(f);
            const QString art = KursartFuer(g, f, j / int(FFaecher.size()), FachInfo(fach));
            // Numbered per general kind, so "AB3" courses count among the basic courses.
            const QString praefix = fach + u'-' + KursartAllgBestimmen(art);
            // Numbers restart in each year group, since nummern is local to the loop.
            const QString bez = praefix + QString::number(++nummern[praefix]);
            TNote *note = aNotenListe.Add(
                std::make_unique<TNote>(lehrer.at(size_t(laufend) % lehrer.size()), fach,
                                        Jahrgaenge.at(g), bez, KursartAllgBestimmen(art)));
            // The course stores only the general kind; the individual kind, such as AB3, is kept
            // here for the pupils' choices.
            FWahlart.insert(note, art);
            FKurse[size_t(g)][size_t(f)].push_back(note);
        }
    }
}

void TBeispielGenerator::SchuelerAnlegen(TSchuelerListe &aSchuelerListe) {
    // German collation puts umlauts with their base letters for the class order.
    QCollator sortierung{QLocale(QLocale::German, QLocale::Germany)};
    QSet<QString> vergeben;
    qint32 idNr = 1000;
    for (int g = 0; g < 3; ++g) {
        // Pupils are split over year groups as evenly as courses: 61 pupils give 21, 20, 20.
        const int anzahl = FOptionen.Schueler / 3 + (g < FOptionen.Schueler % 3 ? 1 : 0);
        // One class per 25 pupils, rounded up; 26 at most, as classes are lettered a to z.
        int klassen = std::clamp((anzahl + 24) / 25, 1, 26);
        // Example: 20 pupils give one class, raised to two classes of 10.
        if (klassen == 1 && anzahl >= 2)
            klassen = 2;
        for (int k = 0; k < klassen; ++k) {
            std::vector<std::unique_ptr<TSchueler>> klasse;
            // Earlier classes take the remainder: 21 pupils in 2 classes give 11 and 10.
            const int groesse = anzahl / klassen + (k < anzahl % klassen ? 1 : 0);
            while (int(klasse.size()) < groesse) {
                auto s = std::make_unique<TSchueler>();
                s->setGeschlecht(Zufall(0.5) ? Weiblich : Maennlich);
                s->setVorname(Eines(s->Geschlecht() == Weiblich ? Maedchennamen : Jungennamen));
                s->setName(Eines(Nachnamen));
                s->setGebDat(Geburtsdatum(g));
                // The loader takes equal name, first name, birth date and sex as one pupil.
                const QString schluessel =
                    s->Name().toCaseFolded() + u'|' + s->Vorname().toCaseFolded() + u'|' +
                    s->GebDat().toString(Qt::ISODate) + u'|' + QString::number(s->Geschlecht());
                // A duplicate is drawn again rather than kept; the loop advances only when a pupil
                // is added.
                if (vergeben.contains(schluessel))
                    continue;
                vergeben.insert(schluessel);
                s->setStatus(TLogicFileId::ldAktive);
                s->setJahrgang(Jahrgaenge.at(g));
                s->setKlasse(Jahrgaenge.at(g) + QChar(u'a' + k));
                s->setSchulNr(187654);
                klasse.push_back(std::move(s));
            }
            // Stable sort keeps the draw order for identical names, so the result stays
            // reproducible.
            std::stable_sort(klasse.begin(), klasse.end(), [&](const auto &a, const auto &b) {
                return sortierung.compare(a->NameVorname(), b->NameVorname()) < 0;
            });
            for (auto &s : klasse) {
                // Ids follow the sorted order within each class and keep rising across classes and
                // year groups, starting at 1001.
                s->setIdNr(++idNr);
                s->setDB_Idnr(50000 + idNr);
                aSchuelerListe.Add(std::move(s));
            }
        }
    }
}

void TBeispielGenerator::KurseWaehlen(TSchuelerListe &aSchuelerListe) {
    const QString lk = u"LK"_s;
    for (const auto &schueler : aSchuelerListe) {
        // The pupil's year group selects its courses, per subject.
        const auto &nachFach = FKurse[size_t(Jahrgaenge.indexOf(schueler->Jahrgang()))];
        // D, M and E are compulsory, the rest is picked at random; one course per subject,
        // as the loader joins a pupil's choices of equal subject and general kind.
        std::vector<size_t> reihenfolge;
        // pflicht counts the compulsory subjects among those with courses; they lead the order.
        // The positions after them are shuffled by swapping each from the back with a random
        // position no earlier than pflicht.
        int pflicht = 0;
        for (size_t f = 0; f < nachFach.size(); ++f)
            if (!nachFach[f].empty()) {
                reihenfolge.push_back(f);
                pflicht += Pflichtfaecher.contains(FFaecher.at(qsizetype(f))) ? 1 : 0;
            }
        // FFaecher lists the compulsory subjects first; the others are shuffled.
        for (int i = int(reihenfolge.size()) - 1; i > pflicht; --i)
            std::swap(reihenfolge[size_t(i)], reihenfolge[size_t(Zahl(pflicht, i))]);
        // Indexed by subject, so enrolment below runs in subject order whatever the order of
        // choosing.
        std::vector<TNote *> gewaehlt(nachFach.size(), nullptr);
        int anzahl = 0, lks = 0;
        // Each pupil aims at 11 to 13 courses; with fewer subjects available all of them are
        // taken.
        const int ziel = Zahl(11, 13);
        for (size_t f : reihenfolge) {
            // Once a pupil has two courses of general kind LK, further LK courses are left out.
            std::vector<TNote *> moeglich;
            for (TNote *kurs : nachFach[f])
                if (kurs->Kursart != lk || lks < 2)
                    moeglich.push_back(kurs);
            // A subject offering only LK courses is skipped for a pupil who already has two.
            if (moeglich.empty())
                continue;
            gewaehlt[f] = Eines(moeglich);
            lks += gewaehlt[f]->Kursart == lk ? 1 : 0;
            if (++anzahl == ziel)
                break;
        }

        // One aptitude per pupil, shared by all their subjects, so the grades within a pupil
        // agree.
        const double begabung = Normal(9.5, 2.2);
        for (TNote *kurs : gewaehlt) {
            if (!kurs)
                continue;
            // The course lists the pupil by id, and the pupil gets a matching subject entry with
            // both kinds and the label.
            kurs->Append(std::make_unique<TIndexItem>(schueler->IdNr()));
            TFach *fach = schueler->Faecher().Add();
            fach->setKrz(kurs->FachKrz);
            fach->setKursartInd(FWahlart.value(kurs));
            fach->setKursartAllg(kurs->Kursart);
            fach->setKursBez(kurs->Bez);
            NotenVergeben(*fach, begabung);
            FehlzeitenVergeben(*fach);
        }
    }
}

void TBeispielGenerator::NotenVergeben(TFach &aFach, double aBegabung) {
    // Each subject varies around the pupil's aptitude by its own draw.
    const double staerke = aBegabung + Normal(0, 1.8);
    const QString art = aFach.KursartInd();
    // Additional courses write no exams; in basic courses about half the pupils do.
    const bool klausuren = art == u"LK" || art == u"AB3" || (art == u"GK" && Zufall(0.5));
    auto &mdl = aFach.Mdl();
    auto &schr = aFach.Schr();
    // Two sections; index 2 holds the combination of the two.
    for (size_t i = 0; i < 2; ++i) {
        mdl[i].Note = Teilnote(staerke, false);
        schr[i].Note = klausuren ? Teilnote(staerke, true) : quint8(KeinEintragIndex);
    }
    // Marker values pass through Gesamtnote, so a missing section leaves the other section's
    // grade.
    mdl[2].Note = Gesamtnote(mdl[0].Note, mdl[1].Note);
    schr[2].Note = Gesamtnote(schr[0].Note, schr[1].Note);

    // Returning here leaves the final grade and the warning unset for about 3 % of subjects.
    if (Zufall(0.03))
        return; // the final grade is not given yet
    const quint8 gesamt = Gesamtnote(mdl[2].Note, schr[2].Note);
    // Without any points in the partial grades, the subject strength stands in.
    const double punkte = gesamt <= 15 ? gesamt : staerke;
    // Example: a combined 8 plus noise 0.6 rounds to 9; the result is kept within 0 to 15 points.
    const int endnote = std::clamp(int(std::lround(punkte + Normal(0, 0.7))), 0, 15);
    aFach.setNote(PunkteZuNote(QString::number(endnote)));
    aFach.setMahnung(IstDefizit(aFach.Note()));
}

quint8 TBeispielGenerator::Teilnote(double aPunkte, bool aKlausur) {
    // Order of draws: no entry first, then the attest for exams or an E mark for oral grades.
    if (Zufall(0.06))
        return quint8(KeinEintragIndex);
    if (aKlausur && Zufall(0.03))
        return quint8(AttestIndex);
    if (!aKlausur && Zufall(0.01))
        return quint8(Zahl(18, 20)); // E1..E3
    return quint8(std::clamp(int(std::lround(aPunkte + Normal(0, 1.5))), 0, 15));
}

void TBeispielGenerator::FehlzeitenVergeben(TFach &aFach) {
    for (size_t i = 0; i < 2; ++i) {
        // Absences per section, with each missed hour unexcused with a chance of 15 %.
        const quint8 fehl = Fehlstunden();
        quint8 unentschuldigt = 0;
        for (int stunde = 0; stunde < fehl; ++stunde)
            unentschuldigt += Zufall(0.15) ? 1 : 0;
        aFach.Fehl()[i].FValue = fehl;
        aFach.uFehl()[i].FValue = unentschuldigt;
    }
    // The totals are the sums of the two sections; at most 40 + 40, which fits in quint8.
    aFach.FehlStd().FValue = quint8(aFach.Fehl()[0].FValue + aFach.Fehl()[1].FValue);
    aFach.Unentsch().FValue = quint8(aFach.uFehl()[0].FValue + aFach.uFehl()[1].FValue);
}

quint8 TBeispielGenerator::Fehlstunden() {
    // 0 to 44 give no absence (45 %), 45 to 79 give 1 to 4 hours, 80 to 94 give 5 to 12, and the
    // rest 13 to 40.
    const int r = Zahl(0, 99);
    if (r < 45)
        return 0;
    if (r < 80)
        return quint8(Zahl(1, 4));
    if (r < 95)
        return quint8(Zahl(5, 12));
    return quint8(Zahl(13, 40));
}

QDate TBeispielGenerator::Geburtsdatum(int aJahrgang) {
    // The EF cohort was born from July 2009 to June 2010; a few pupils repeated a year.
    const int bisJahr = Schuljahr - 15 - aJahrgang - (Zufall(0.08) ? 1 : 0);
    // EF (0) gives 1 July 2009 to 30 June 2010; each later year group is a year older, and
    // repeaters one more.
    const QDate von(bisJahr - 1, 7, 1);
    // A uniform day within the range, both ends included.
    return von.addDays(Zahl(0, int(von.daysTo(QDate(bisJahr, 6, 30)))));
}

int TBeispielGenerator::Zahl(int aVon, int aBis) {
    // Both bounds are inclusive: Zahl(0, 99) yields one of 100 values.
    return aVon + int(FZufall() % quint32(aBis - aVon + 1));
}

bool TBeispielGenerator::Zufall(double aWahrscheinlichkeit) {
    // Dividing by 2^32 turns a 32-bit draw into a fraction in [0, 1): 0.5 is true for about half
    // the draws.
    return double(FZufall()) / 4294967296.0 < aWahrscheinlichkeit;
}

double TBeispielGenerator::Normal(double aMittel, double aStreuung) {
    // Sum of twelve uniform draws: close to normal, and no library maths involved.
    double summe = 0;
    for (int i = 0; i < 12; ++i)
        summe += double(FZufall()) / 4294967296.0;
    // Twelve uniforms have mean 6 and variance 1, so subtracting 6 gives a spread of 1. The result
    // stays within six spreads of the mean.
    return aMittel + (summe - 6.0) * aStreuung;
}

void BeispielSpeichern(const QString &aFilename, const TBeispielOptionen &aOptionen) {
    // Generates a book and writes it as a copy in one step, without any other state.
    TNotenbuch buch;
    TBeispielGenerator(aOptionen).Erzeugen(buch);
    buch.KopieSpeichern(aFilename);
}
