#include "uSchueler.h"

#include "uAsciiText.h"
#include "uErrors.h"
#include "uIndexListen.h"
#include "uNoten.h"
#include "uRegional.h"
#include "uSatzRueckgabe.h"
#include "uTextData.h"
#include "uZensuren.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString SchuelerHeader = QStringLiteral(
    "IdNr;Status;Geschlecht;Jahrgang;Klasse;Name;Vorname;CollCount;GebDat;SchulNr;DB_IdNr;"
    "Tutor;PruefOrd;EMail;KoopDBIdNr;ExterneId;SchulEmail;Gruppe");
const QString WahlenHeader = QStringLiteral(
    "Name,Vorname,GebDat,Geschlecht,Fachkrz,Kursart,Note,Kl1,Kl2,KLG,SoMi1,SoMi2,SomiG,Fehl1,"
    "Fehl2,uFehl1,uFehl2,FehlStd,UFehlStd,Facharbeit,Facharbeitsthema,Kurs,Mahnung");

// Pupil-table fields the book does not model.
const QStringList NichtGefuehrteZahlfelder = {QStringLiteral("CollCount"),
                                              QStringLiteral("KoopDBIdNr")};
const QStringList NichtGefuehrteTextfelder = {QStringLiteral("Tutor"), QStringLiteral("PruefOrd"),
                                              QStringLiteral("EMail"), QStringLiteral("ExterneId"),
                                              QStringLiteral("SchulEmail")};

QList<TTextField *> Felder(const TTextData &aTable, const QStringList &aNames) {
    QList<TTextField *> fields;
    for (const QString &name : aNames)
        fields.append(aTable.FieldByname(name));
    return fields;
}

bool SameName(const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Birth dates match as dates when both texts are dates (so 1.2.2005 finds 01.02.2005),
// otherwise as texts ignoring ASCII letter case.
bool SameGebDat(const TSchueler &aSchueler, const QString &aGebDat, const QDate &aParsed) {
    if (aSchueler.GebDat().isValid() && aParsed.isValid())
        return aSchueler.GebDat() == aParsed;
    return SameTextAscii(aSchueler.GebDatText(), aGebDat);
}

// Finds pupils by name, first name, birth date and sex in constant time, giving the
// same first match as TSchuelerListe::Lookup.
class TSchuelerSuche {
public:
    void Aufnehmen(TSchueler *aSchueler) {
        FNachSchluessel[Schluessel(aSchueler->Name(), aSchueler->Vorname(),
                                   aSchueler->Geschlecht())]
            .push_back({aSchueler, aSchueler->GebDatText()});
    }

    TSchueler *Finden(const QString &aName, const QString &aVorname, const QString &aGebDat,
                      quint8 aGeschlecht) const {
        const auto it = FNachSchluessel.constFind(Schluessel(aName, aVorname, aGeschlecht));
        if (it == FNachSchluessel.cend())
            return nullptr;
        // Equal texts are equal dates too, so the date is parsed only when texts differ.
        std::optional<QDate> parsed;
        for (const TKandidat &candidate : *it) {
            if (SameTextAscii(candidate.GebDatText, aGebDat))
                return candidate.Schueler;
            if (!parsed)
                parsed = Regional().ParseDate(aGebDat);
            if (candidate.Schueler->GebDat().isValid() && candidate.Schueler->GebDat() == *parsed)
                return candidate.Schueler;
        }
        return nullptr;
    }

private:
    struct TKandidat {
        TSchueler *Schueler;
        QString GebDatText;
    };

    static QString Schluessel(const QString &aName, const QString &aVorname, quint8 aGeschlecht) {
        return aName.toCaseFolded() + u'\x1f' + aVorname.toCaseFolded() + u'\x1f' +
               QString::number(aGeschlecht);
    }

    QHash<QString, std::vector<TKandidat>> FNachSchluessel;
};

// The pupil identification of a course-choice record: the first four fields of the
// header line the table was given.
class TIdFelder {
public:
    TIdFelder(const TTextData &aTable, const QString &aHeader) {
        const QStringList names = aHeader.split(TableSeparator());
        for (int i = 0; i < 4; ++i)
            FFelder[size_t(i)] = aTable.FieldByname(names.value(i));
    }

    void Setzen(const QString &aName, const QString &aVorname, const QString &aGebDat,
                qint32 aGeschlecht) const {
        FFelder[0]->setAsString(aName);
        FFelder[1]->setAsString(aVorname);
        FFelder[2]->setAsString(aGebDat);
        FFelder[3]->setAsInteger(aGeschlecht);
    }

private:
    std::array<TTextField *, 4> FFelder{};
};

// The fields of one course-choice record, looked up once per table.
struct TWahlFelder {
    explicit TWahlFelder(const TTextData &aTable)
        : Fachkrz(aTable.FieldByname(QStringLiteral("Fachkrz"))),
          Kursart(aTable.FieldByname(QStringLiteral("Kursart"))),
          Note(aTable.FieldByname(QStringLiteral("Note"))),
          Schr(Felder(aTable,
                      {QStringLiteral("Kl1"), QStringLiteral("Kl2"), QStringLiteral("KLG")})),
          Mdl(Felder(aTable,
                     {QStringLiteral("SoMi1"), QStringLiteral("SoMi2"), QStringLiteral("SomiG")})),
          Fehl(Felder(aTable, {QStringLiteral("Fehl1"), QStringLiteral("Fehl2")})),
          uFehl(Felder(aTable, {QStringLiteral("uFehl1"), QStringLiteral("uFehl2")})),
          FehlStd(aTable.FieldByname(QStringLiteral("FehlStd"))),
          UFehlStd(aTable.FieldByname(QStringLiteral("uFehlStd"))),
          Mahnung(aTable.FieldByname(QStringLiteral("Mahnung"))),
          Facharbeit(aTable.FieldByname(QStringLiteral("Facharbeit"))),
          Facharbeitsthema(aTable.FieldByname(QStringLiteral("Facharbeitsthema"))),
          Kurs(aTable.FieldByname(QStringLiteral("Kurs"))) {}

    TTextField *Fachkrz, *Kursart, *Note;
    QList<TTextField *> Schr, Mdl, Fehl, uFehl;
    TTextField *FehlStd, *UFehlStd, *Mahnung;
    // Not modelled: written empty, given back as read by TSatzRueckgabe.
    TTextField *Facharbeit, *Facharbeitsthema;
    TTextField *Kurs;
};

// Reads the grades of the current record into a choice; the partial grades, the
// per-period counts and the warning only when the table has them.
// A value the book cannot hold reads as a new choice's value: no grade, no hours.
void WahlLesen(const TWahlFelder &f, bool aMitTeilnoten, TFach &aFach) {
    const QString kursart = f.Kursart->AsString();
    aFach.setKursartInd(kursart);
    aFach.setKursartAllg(KursartAllgBestimmen(kursart));
    aFach.setNote(f.Note->AsString());
    if (f.Kurs)
        aFach.setKursBez(f.Kurs->AsString());
    aFach.FehlStd().FValue = f.FehlStd->AsByte(0);
    aFach.Unentsch().FValue = f.UFehlStd->AsByte(0);
    if (!aMitTeilnoten)
        return;
    for (int i = 0; i < 3; ++i) {
        aFach.Schr()[size_t(i)].Note = f.Schr[i]->AsByte(KeinEintragIndex);
        aFach.Mdl()[size_t(i)].Note = f.Mdl[i]->AsByte(KeinEintragIndex);
    }
    for (int i = 0; i < 2; ++i) {
        aFach.Fehl()[size_t(i)].FValue = f.Fehl[i]->AsByte(0);
        aFach.uFehl()[size_t(i)].FValue = f.uFehl[i]->AsByte(0);
    }
    aFach.setMahnung(f.Mahnung && f.Mahnung->AsBoolean());
}

void WahlSchreiben(const TWahlFelder &f, const TFach &aFach) {
    f.Fachkrz->setAsString(aFach.Krz());
    f.Kursart->setAsString(aFach.KursartInd());
    f.Note->setAsString(aFach.Note());
    for (int i = 0; i < 3; ++i) {
        f.Schr[i]->setAsInteger(aFach.Schr()[size_t(i)].Note);
        f.Mdl[i]->setAsInteger(aFach.Mdl()[size_t(i)].Note);
    }
    for (int i = 0; i < 2; ++i) {
        f.Fehl[i]->setAsInteger(aFach.Fehl()[size_t(i)].FValue);
        f.uFehl[i]->setAsInteger(aFach.uFehl()[size_t(i)].FValue);
    }
    f.FehlStd->setAsInteger(aFach.FehlStd().FValue);
    f.UFehlStd->setAsInteger(aFach.Unentsch().FValue);
    f.Facharbeit->setAsBoolean(false);
    f.Facharbeitsthema->setAsString(QString());
    f.Kurs->setAsString(aFach.KursBez());
    f.Mahnung->setAsBoolean(aFach.Mahnung());
}

// The fields of one pupil record, looked up once per table.
struct TSchuelerFelder {
    explicit TSchuelerFelder(const TTextData &aTable)
        : IdNr(aTable.FieldByname(u"IdNr"_s)), Status(aTable.FieldByname(u"Status"_s)),
          Geschlecht(aTable.FieldByname(u"Geschlecht"_s)),
          Jahrgang(aTable.FieldByname(u"Jahrgang"_s)), Klasse(aTable.FieldByname(u"Klasse"_s)),
          Name(aTable.FieldByname(u"Name"_s)), Vorname(aTable.FieldByname(u"Vorname"_s)),
          GebDat(aTable.FieldByname(u"GebDat"_s)), SchulNr(aTable.FieldByname(u"SchulNr"_s)),
          DbIdNr(aTable.FieldByname(u"DB_IdNr"_s)), Gruppe(aTable.FieldByname(u"Gruppe"_s)),
          NichtGefuehrteZahlen(Felder(aTable, NichtGefuehrteZahlfelder)),
          NichtGefuehrteTexte(Felder(aTable, NichtGefuehrteTextfelder)) {}

    TTextField *IdNr, *Status, *Geschlecht, *Jahrgang, *Klasse, *Name, *Vorname, *GebDat, *SchulNr,
        *DbIdNr, *Gruppe;
    // Not modelled: written as 0 or empty, given back as read by TSatzRueckgabe.
    QList<TTextField *> NichtGefuehrteZahlen, NichtGefuehrteTexte;
};

// What a later record of the same pupil sets again.
void SchuelerAngabenLesen(const TSchuelerFelder &f, TSchueler &aSchueler) {
    aSchueler.setStatus(TLogicFileId(f.Status->AsByte(0)));
    aSchueler.setJahrgang(f.Jahrgang->AsString());
    aSchueler.setKlasse(f.Klasse->AsString());
    aSchueler.setSchulNr(f.SchulNr->AsCheckedInteger());
    aSchueler.setDB_Idnr(f.DbIdNr->AsCheckedInteger());
    if (f.Gruppe)
        aSchueler.setGruppe(f.Gruppe->AsString());
}

// What a pupil is found by, and the id the courses name the pupil by.
void SchuelerKennungLesen(const TSchuelerFelder &f, TSchueler &aSchueler) {
    aSchueler.setIdNr(f.IdNr->AsCheckedInteger());
    aSchueler.setName(f.Name->AsString());
    aSchueler.setVorname(f.Vorname->AsString());
    aSchueler.GebDatLesen(f.GebDat->AsString());
    aSchueler.setGeschlecht(f.Geschlecht->AsByte(0));
}

void SchuelerSchreiben(const TSchuelerFelder &f, const TSchueler &s) {
    f.IdNr->setAsInteger(s.IdNr());
    f.Status->setAsInteger(int(s.Status()));
    f.Geschlecht->setAsInteger(s.Geschlecht());
    f.Jahrgang->setAsString(s.Jahrgang());
    f.Klasse->setAsString(s.Klasse());
    f.Name->setAsString(s.Name());
    f.Vorname->setAsString(s.Vorname());
    f.GebDat->setAsString(s.GebDatText());
    f.SchulNr->setAsInteger(s.SchulNr());
    f.DbIdNr->setAsInteger(s.DB_Idnr());
    f.Gruppe->setAsString(s.Gruppe());
    for (TTextField *feld : f.NichtGefuehrteZahlen)
        feld->setAsInteger(0);
    for (TTextField *feld : f.NichtGefuehrteTexte)
        feld->setAsString(QString());
}

} // namespace

// ---- TSchueler

QString TSchueler::GebDatText() const {
    return FGebDat.isValid() ? Regional().FormatDate(FGebDat) : FGebDatText;
}

void TSchueler::GebDatLesen(const QString &aText) {
    FGebDat = Regional().ParseDate(aText);
    FGebDatText = FGebDat.isValid() ? QString() : aText;
}

int TSchueler::Fehlstd() const {
    int sum = 0;
    for (const auto &fach : FFaecher)
        sum += fach->FehlStd().FValue;
    return sum;
}

int TSchueler::Unentsch() const {
    int sum = 0;
    for (const auto &fach : FFaecher)
        sum += fach->Unentsch().FValue;
    return sum;
}

TFach *TSchueler::LookupFach(const QString &fkrz, const QString &fStat) const {
    for (const auto &fach : FFaecher)
        if (fach->Krz() == fkrz && (fStat.isEmpty() || fach->KursartAllg() == fStat))
            return fach.get();
    return nullptr;
}

void TSchueler::SetIdFields(TTextData &aTextFile, const QString &aHeader) const {
    TIdFelder(aTextFile, aHeader).Setzen(FName, FVorname, GebDatText(), FGeschlecht);
}

// ---- TSchuelerListe

TSchueler *TSchuelerListe::Add(std::unique_ptr<TSchueler> aSchueler) {
    FItems.push_back(std::move(aSchueler));
    return FItems.back().get();
}

void TSchuelerListe::Clear() {
    FItems.clear();
    FUnzugeordneteWahlen.clear();
    FSchuelerSpalten.reset();
    FWahlSpalten.reset();
}

void TSchuelerListe::Sort(const TSchuelerComparer &aComparer) {
    std::stable_sort(FItems.begin(), FItems.end(),
                     [&](const auto &a, const auto &b) { return aComparer(a.get(), b.get()) < 0; });
}

TSchueler *TSchuelerListe::Lookup(const QString &AName, const QString &AVorname,
                                  const QString &AGebDat, quint8 AGeschlecht) const {
    const QDate parsed = Regional().ParseDate(AGebDat);
    for (const auto &schueler : FItems)
        if (SameName(schueler->Name(), AName) && SameName(schueler->Vorname(), AVorname) &&
            SameGebDat(*schueler, AGebDat, parsed) && schueler->Geschlecht() == AGeschlecht)
            return schueler.get();
    return nullptr;
}

TSchueler *TSchuelerListe::LookUp(const TIndexItem &aIndexItem) const {
    for (const auto &schueler : FItems)
        if (schueler->IdNr() == aIndexItem.IdNr)
            return schueler.get();
    return nullptr;
}

QHash<qint32, TSchueler *> TSchuelerListe::IdIndex() const {
    QHash<qint32, TSchueler *> index;
    for (const auto &schueler : FItems)
        if (!index.contains(schueler->IdNr()))
            index.insert(schueler->IdNr(), schueler.get());
    return index;
}

void TSchuelerListe::LoadFromFile(const QString &aFilename, TZipArchive *aZipFile,
                                  TLeseBericht *aBericht) {
    Clear();
    TTextData table(aFilename, TableSeparator(), TTextData::ModeRead, ArchiveEncoding(), aZipFile);
    if (table.RecordCount() > 0) {
        QStringList required = QString(SchuelerHeader).split(u';');
        for (const QString &unread : NichtGefuehrteZahlfelder + NichtGefuehrteTextfelder +
                                         QStringList{QStringLiteral("Gruppe")})
            required.removeOne(unread);
        table.RequireFields(required);
    }
    FSchuelerSpalten = TGeleseneSpalten::Von(table);
    const TSchuelerFelder felder(table);

    TSchuelerSuche suche;
    for (; !table.Eof(); table.Next()) {
        auto neu = std::make_unique<TSchueler>();
        SchuelerKennungLesen(felder, *neu);
        // A second record of the same pupil sets only what it says about the pupil.
        TSchueler *schueler =
            suche.Finden(neu->Name(), neu->Vorname(), felder.GebDat->AsString(), neu->Geschlecht());
        if (!schueler) {
            schueler = Add(std::move(neu));
            suche.Aufnehmen(schueler);
        } else if (aBericht) {
            aBericht->Doppelte.append(table.Stelle());
        }
        SchuelerAngabenLesen(felder, *schueler);
        schueler->setGeleseneZeile(table.RoheZeile());
    }
    if (aBericht)
        aBericht->Aufnehmen(table);
    table.Close();
}

void TSchuelerListe::SaveToFile(const QString &aFilename, TZipArchive *aZipFile) const {
    TTextData table(aFilename, TableSeparator(), TTextData::ModeWrite, ArchiveEncoding(), aZipFile);
    TSatzRueckgabe rueckgabe(table, WithTableSeparator(SchuelerHeader, u';'), FSchuelerSpalten, {},
                             NichtGefuehrteZahlfelder + NichtGefuehrteTextfelder);
    const TSchuelerFelder felder(table);
    const TSchuelerFelder gelesen(rueckgabe.Leser());
    for (const auto &s : FItems) {
        table.Edit();
        SchuelerSchreiben(felder, *s);
        rueckgabe.Posten(s->GeleseneZeile(), [&] {
            TSchueler damals;
            SchuelerKennungLesen(gelesen, damals);
            SchuelerAngabenLesen(gelesen, damals);
            SchuelerSchreiben(felder, damals);
        });
    }
    table.Close();
}

void TSchuelerListe::WahlenLoadFromFileEx(const QString &aFilename, TZipArchive *aZipFile,
                                          TLeseBericht *aBericht) {
    FUnzugeordneteWahlen.clear();
    TTextData table(aFilename, TableSeparator(), TTextData::ModeRead, ArchiveEncoding(), aZipFile);
    const bool mitTeilnoten = table.FieldByname(QStringLiteral("Kl1"));
    if (table.RecordCount() > 0) {
        QStringList required = {
            QStringLiteral("Name"),       QStringLiteral("Vorname"), QStringLiteral("GebDat"),
            QStringLiteral("Geschlecht"), QStringLiteral("Fachkrz"), QStringLiteral("Kursart"),
            QStringLiteral("Note"),       QStringLiteral("FehlStd"), QStringLiteral("UFehlStd")};
        if (mitTeilnoten)
            required += QString(WahlenHeader).split(u',').mid(8, 10); // Kl2 .. uFehl2
        table.RequireFields(required);
    }
    FWahlSpalten = TGeleseneSpalten::Von(table);
    TTextField *fName = table.FieldByname(QStringLiteral("Name"));
    TTextField *fVorname = table.FieldByname(QStringLiteral("Vorname"));
    TTextField *fGebDat = table.FieldByname(QStringLiteral("GebDat"));
    TTextField *fGeschlecht = table.FieldByname(QStringLiteral("Geschlecht"));
    const TWahlFelder felder(table);

    TSchuelerSuche suche;
    for (const auto &schueler : FItems)
        suche.Aufnehmen(schueler.get());

    for (; !table.Eof(); table.Next()) {
        const QString gebDat = fGebDat->AsString();
        const quint8 geschlecht = fGeschlecht->AsByte(0);
        const QString vorname = fVorname->AsString();
        const QString name = fName->AsString();
        const QString fachKrz = felder.Fachkrz->AsString();
        TSchueler *schueler = suche.Finden(name, vorname, gebDat, geschlecht);
        TFach *fach = nullptr;
        if (!schueler) {
            TUnzugeordneteWahl wahl{name, vorname, gebDat, geschlecht, std::make_unique<TFach>()};
            fach = wahl.Fach.get();
            fach->setKrz(fachKrz);
            FUnzugeordneteWahlen.push_back(std::move(wahl));
        } else {
            const QString kursartAllg = KursartAllgBestimmen(felder.Kursart->AsString());
            fach = schueler->Faecher().LookUp(fachKrz, kursartAllg);
            if (!fach) {
                fach = schueler->Faecher().Add();
                fach->setKrz(fachKrz);
            } else if (aBericht) {
                aBericht->Doppelte.append(table.Stelle());
            }
        }
        WahlLesen(felder, mitTeilnoten, *fach);
        fach->setGeleseneZeile(table.RoheZeile());
    }
    if (aBericht)
        aBericht->Aufnehmen(table);
    table.Close();
}

void TSchuelerListe::WahlenSaveToFileEx(const QString &aFilename, TZipArchive *aZipFile) const {
    TTextData table(aFilename, TableSeparator(), TTextData::ModeWrite, ArchiveEncoding(), aZipFile);
    const QString header = WithTableSeparator(WahlenHeader, u',');
    TSatzRueckgabe rueckgabe(table, header, FWahlSpalten, {},
                             {QStringLiteral("Facharbeit"), QStringLiteral("Facharbeitsthema")});
    const TWahlFelder felder(table);
    const TIdFelder ids(table, header); // looked up once, not per record
    const TWahlFelder gelesen(rueckgabe.Leser());
    const bool mitTeilnoten = gelesen.Schr.first();
    // The pupil's identification is the same at load and now: no one changes it.
    const auto schreiben = [&](const TFach &aFach, const auto &aIdSetzen) {
        table.Edit();
        aIdSetzen();
        WahlSchreiben(felder, aFach);
        rueckgabe.Posten(aFach.GeleseneZeile(), [&] {
            TFach damals;
            damals.setKrz(gelesen.Fachkrz->AsString());
            WahlLesen(gelesen, mitTeilnoten, damals);
            aIdSetzen();
            WahlSchreiben(felder, damals);
        });
    };
    for (const auto &schueler : FItems) {
        const QString gebDat = schueler->GebDatText();
        for (const auto &fach : schueler->Faecher())
            schreiben(*fach, [&] {
                ids.Setzen(schueler->Name(), schueler->Vorname(), gebDat, schueler->Geschlecht());
            });
    }
    for (const TUnzugeordneteWahl &wahl : FUnzugeordneteWahlen)
        schreiben(*wahl.Fach,
                  [&] { ids.Setzen(wahl.Name, wahl.Vorname, wahl.GebDat, wahl.Geschlecht); });
    table.Close();
}

int TSchuelerKlasseComparer(const TSchueler *a, const TSchueler *b) {
    const int byKlasse = CompareTextAscii(a->Klasse(), b->Klasse());
    return byKlasse != 0 ? byKlasse : TSchuelerNameComparer(a, b);
}

int TSchuelerNameComparer(const TSchueler *a, const TSchueler *b) {
    return Regional().CompareText(a->NameVorname(), b->NameVorname());
}

QString KursartAllgBestimmen(const QString &aKursart) {
    const QString prefix = aKursart.left(2).toUpper();
    if (prefix == QStringLiteral("LK") || prefix == QStringLiteral("GK"))
        return prefix;
    if (prefix == QStringLiteral("AB"))
        return QStringLiteral("GK");
    return aKursart;
}
