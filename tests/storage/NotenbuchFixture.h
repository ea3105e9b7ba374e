/*
 * Builds a complete grade book in memory for tests. It fills a header, three pupils with their
 * subject choices, marks and absences, and two courses that list pupils by IdNr. It then hands all
 * these parts to a fresh TNotenbuch through Uebernehmen, together with the chosen encoding. The
 * parts are filled in a local struct and moved out at the end, so the returned book owns them.
 * Pupil 1 gets one subject, pupil 2 gets two, one of them carrying a warning, and pupil 3 gets
 * none.
 */
#pragma once

#include "uNotenbuch.h"

#include <memory>

// A small grade book with umlauts, grades, absences and a warning, built in memory, to be
// written in aKodierung.
inline std::unique_ptr<TNotenbuch>
BeispielNotenbuch(TTextEncoding aKodierung = TTextEncoding::Utf8) {
    // Holds the three parts Uebernehmen takes in one place, so the lambdas below can fill them by
    // reference before they are moved.
    struct TTeile {
        TNotenHeader Header;
        TSchuelerListe Schueler;
        TSortedNotenListe Noten;
    } buch;
    {
        buch.Header.setBezeichnung(QStringLiteral("Mathematik Q1 – Grundkurs"));
        buch.Header.setLehrerKuerzel(QStringLiteral("WEI"));
        buch.Header.setLehrerName(QStringLiteral("Weiß"));
        buch.Header.setLehrerVorname(QStringLiteral("Jürgen"));
        buch.Header.setLehrerPasswort(QStringLiteral("geheim"));
        buch.Header.setSemester(20252);
        buch.Header.setSignatur(4711);

        // Sets the fields all pupils here share and makes DB_Idnr ten times the id, so id 2 gives
        // 20. It returns the pointer Add gives back, so subjects can still be added to a pupil the
        // list now owns.
        const auto schueler = [&](qint32 id, const char16_t *name, const char16_t *vorname,
                                  QDate gebDat, quint8 geschlecht, const char16_t *klasse) {
            auto s = std::make_unique<TSchueler>();
            s->setIdNr(id);
            s->setName(QString::fromUtf16(name));
            s->setVorname(QString::fromUtf16(vorname));
            s->setGebDat(gebDat);
            s->setGeschlecht(geschlecht);
            s->setKlasse(QString::fromUtf16(klasse));
            s->setJahrgang(QStringLiteral("Q1"));
            s->setStatus(TLogicFileId::ldAktive);
            s->setSchulNr(123456);
            s->setDB_Idnr(id * 10);
            return buch.Schueler.Add(std::move(s));
        };
        TSchueler *a = schueler(1, u"Müller", u"Anna", QDate(2008, 2, 1), 4, u"Q1a");
        TSchueler *b = schueler(2, u"Özdemir", u"Jürgen", QDate(2007, 11, 30), 3, u"Q1b");
        schueler(3, u"Weiß", u"Björn", QDate(2008, 7, 9), 3, u"Q1a");

        // Derives the general course kind from the individual one through KursartAllgBestimmen, so
        // the two agree for each subject made here.
        const auto wahl = [](TSchueler *s, const char16_t *krz, const char16_t *kursart) {
            TFach *f = s->Faecher().Add();
            f->setKrz(QString::fromUtf16(krz));
            f->setKursartInd(QString::fromUtf16(kursart));
            f->setKursartAllg(KursartAllgBestimmen(f->KursartInd()));
            return f;
        };
        TFach *m = wahl(a, u"M", u"GK");
        // Indices 0 to 2 of Schr and Mdl are separate mark slots, and only some are set; the
        // others keep whatever the lists were made with.
        m->Schr()[0].Note = 12;
        m->Schr()[1].Note = 9;
        m->Schr()[2].Note = 11;
        m->Mdl()[0].Note = 16;
        m->setNote(QStringLiteral("2"));
        m->Fehl()[0].FValue = 4;
        m->uFehl()[0].FValue = 2;
        m->FehlStd().FValue = 4;
        m->Unentsch().FValue = 2;
        TFach *d = wahl(b, u"M", u"GK");
        d->setNote(QStringLiteral("5-"));
        d->setMahnung(true);
        d->Mdl()[2].Note = 18;
        wahl(b, u"D", u"LK1");

        auto kurs = std::make_unique<TNote>(QStringLiteral("WEI"), QStringLiteral("M"),
                                            QStringLiteral("Q1"), QStringLiteral("M-GK1"),
                                            QStringLiteral("GK"));
        kurs->AddId(1);
        // AddId returns the new entry, so flags such as fix or TerminNr are set on the pupil's
        // entry in that course.
        kurs->AddId(2)->fix = true;
        buch.Noten.Add(std::move(kurs));
        auto lk = std::make_unique<TNote>(QStringLiteral("WEI"), QStringLiteral("D"),
                                          QStringLiteral("Q1"), QStringLiteral("D-LK1"),
                                          QStringLiteral("LK1"));
        lk->AddId(2)->TerminNr = 3;
        buch.Noten.Add(std::move(lk));
    }
    // Moving the parts out leaves buch moved-from, so nothing may read it after this call.
    auto dokument = std::make_unique<TNotenbuch>();
    dokument->Uebernehmen(std::move(buch.Header), std::move(buch.Schueler), std::move(buch.Noten),
                          {}, aKodierung);
    return dokument;
}
