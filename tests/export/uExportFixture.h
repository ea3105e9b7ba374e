#pragma once

#include "uFachwert.h"
#include "uFaecher.h"
#include "uNotenbuch.h"

#include <QAbstractItemModel>
#include <memory>

// A grade book whose grades a spreadsheet program would change: "3-", "2+", "1+" (numbers
// with a sign to it), "E1", a final grade stored as "06" (a leading zero), an empty cell; a
// first name with a quote and a semicolon; umlauts; a course label with a slash. Courses
// in file order "D-GK1", then "Ku/Mu GK"; the pupils of "D-GK1" in grid order Äbt, Özkan,
// Schmidt.
inline std::unique_ptr<TNotenbuch> ExportNotenbuch() {
    TNotenHeader header;
    header.setLehrerKuerzel(QStringLiteral("BÄR"));
    header.setLehrerName(QStringLiteral("Ähnlich"));
    header.setLehrerVorname(QStringLiteral("Bärbel"));
    header.setLehrerAmtsBez(QStringLiteral("OStR"));
    header.setSemester(20261);
    TSchuelerListe schueler;
    TSortedNotenListe noten;

    const auto pupil = [&](qint32 aId, const QString &aName, const QString &aVorname,
                           const QString &aKlasse) {
        auto s = std::make_unique<TSchueler>();
        s->setIdNr(aId);
        s->setName(aName);
        s->setVorname(aVorname);
        s->setGebDat(QDate(2008, 1, aId));
        s->setGeschlecht(3);
        s->setKlasse(aKlasse);
        s->setJahrgang(QStringLiteral("Q1"));
        s->setStatus(TLogicFileId::ldAktive);
        return schueler.Add(std::move(s));
    };
    const auto wahl = [](TSchueler *aSchueler, const QString &aKrz) {
        TFach *f = aSchueler->Faecher().Add();
        f->setKrz(aKrz);
        f->setKursartInd(QStringLiteral("GK"));
        f->setKursartAllg(KursartAllgBestimmen(f->KursartInd()));
        return f;
    };
    // Added in another order than the grid shows them.
    TSchueler *schmidt =
        pupil(3, QStringLiteral("Schmidt"), QStringLiteral("Lea; \"Mia\""), QStringLiteral("Q1b"));
    TSchueler *abt = pupil(1, QStringLiteral("Äbt"), QStringLiteral("Jörg"), QStringLiteral("Q1a"));
    TSchueler *oezkan =
        pupil(2, QStringLiteral("Özkan"), QStringLiteral("Zoë"), QStringLiteral("Q1a"));

    TFach *d = wahl(abt, QStringLiteral("D"));
    d->Schr()[0].Note = 7;  // 3-
    d->Schr()[1].Note = 12; // 2+
    d->Schr()[2].Note = 10;
    d->Mdl()[0].Note = 15; // 1+
    d->setNote(QStringLiteral("1+"));
    d->Fehl()[0].FValue = 3;
    d->uFehl()[0].FValue = 1;
    d->FehlStd().FValue = 3;
    d->Unentsch().FValue = 1;
    d = wahl(oezkan, QStringLiteral("D"));
    d->Mdl()[0].Note = 18; // E1; K1 stays empty
    d->setNote(QStringLiteral("E1"));
    d = wahl(schmidt, QStringLiteral("D"));
    d->Schr()[0].Note = 4; // 4-
    d->setNote(QStringLiteral("06"));
    d->setMahnung(true);
    wahl(abt, QStringLiteral("KU"))->setNote(QStringLiteral("2"));
    wahl(schmidt, QStringLiteral("KU"))->setNote(QStringLiteral("3+"));

    auto deutsch =
        std::make_unique<TNote>(QStringLiteral("BÄR"), QStringLiteral("D"), QStringLiteral("Q1"),
                                QStringLiteral("D-GK1"), QStringLiteral("GK"));
    for (qint32 id : {3, 2, 1})
        deutsch->AddId(id);
    noten.Add(std::move(deutsch));
    auto kunst =
        std::make_unique<TNote>(QStringLiteral("KRA"), QStringLiteral("KU"), QStringLiteral("Q1"),
                                QStringLiteral("Ku/Mu GK"), QStringLiteral("GK"));
    kunst->AddId(3);
    kunst->AddId(1);
    noten.Add(std::move(kunst));

    auto buch = std::make_unique<TNotenbuch>();
    buch->Uebernehmen(std::move(header), std::move(schueler), std::move(noten));
    return buch;
}

// The grid as a teacher reads it: the header texts, then each row's cells; the warning's
// check box as "X", a blank as empty, trailing empty cells left off. The columns of the
// course choices only: the pupil's class, which the course grid shows besides, is not
// handed on.
inline QList<QStringList> GridTexte(const QAbstractItemModel &aModell) {
    QList<QStringList> texte{{}};
    for (int spalte = 0; spalte < SpaltenAnzahl; ++spalte)
        texte[0].append(aModell.headerData(spalte, Qt::Horizontal).toString());
    for (int row = 0; row < aModell.rowCount(); ++row) {
        QStringList zeile;
        for (int spalte = 0; spalte < SpaltenAnzahl; ++spalte) {
            const QModelIndex index = aModell.index(row, spalte);
            const QVariant haken = index.data(Qt::CheckStateRole);
            if (haken.isValid())
                zeile.append(haken.toInt() == Qt::Checked ? QStringLiteral("X") : QString());
            else if (const QString text = index.data().toString(); !text.trimmed().isEmpty())
                zeile.append(text);
            else
                zeile.append(QString());
        }
        texte.append(zeile);
    }
    for (QStringList &zeile : texte)
        while (!zeile.isEmpty() && zeile.last().isEmpty())
            zeile.removeLast();
    return texte;
}
