#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <random>
#include <vector>

class TFach;
class TNote;
class TNotenbuch;
class TSchuelerListe;
class TSortedNotenListe;

// What a sample grade book holds. The same options always give the same grade book.
struct TBeispielOptionen {
    int Schueler = 60;
    int Kurse = 6;
    quint32 Seed = 1;
};

// Builds a realistic upper-school grade book (EF, Q1, Q2) for demonstrations, tests and
// benchmarks: German names, courses of every kind, partial and final grades with gaps,
// attests, deficits with warnings and absences.
class TBeispielGenerator {
public:
    explicit TBeispielGenerator(const TBeispielOptionen &aOptionen);

    // aBuch starts over with the sample, in UTF-8 and without a file.
    void Erzeugen(TNotenbuch &aBuch);

private:
    void KurseAnlegen(TSortedNotenListe &aNotenListe, const QString &aLehrerKuerzel);
    void SchuelerAnlegen(TSchuelerListe &aSchuelerListe);
    void KurseWaehlen(TSchuelerListe &aSchuelerListe);
    void NotenVergeben(TFach &aFach, double aBegabung);
    void FehlzeitenVergeben(TFach &aFach);
    QDate Geburtsdatum(int aJahrgang);
    quint8 Teilnote(double aPunkte, bool aKlausur);
    quint8 Fehlstunden();

    // Own draws on top of the engine: the std distributions differ between standard
    // libraries, and the same seed shall give the same file everywhere.
    int Zahl(int aVon, int aBis);
    bool Zufall(double aWahrscheinlichkeit);
    double Normal(double aMittel, double aStreuung);
    template <typename T> const T &Eines(const std::vector<T> &aListe) {
        return aListe.at(size_t(Zahl(0, int(aListe.size()) - 1)));
    }

    TBeispielOptionen FOptionen;
    std::mt19937 FZufall;
    bool FLehrerDatei;
    QStringList FFaecher;
    // The courses of each year group, by subject in the order of FFaecher.
    std::array<std::vector<std::vector<TNote *>>, 3> FKurse;
    // The kind a choice of the course names ("AB3"); the course itself carries the general
    // kind ("GK"), which is what choices and courses are matched by.
    QHash<const TNote *, QString> FWahlart;
};

// Generates a sample grade book and writes it as a UTF-8 archive.
void BeispielSpeichern(const QString &aFilename, const TBeispielOptionen &aOptionen);
