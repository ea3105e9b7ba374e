/*
 * Turns a grade book into the figures the info command reports. Erfassen takes a loaded or
 * generated TNotenbuch and counts pupils, courses, choices and memberships; it also copies the
 * header, the encoding and the load details. AlsJson and AlsText then render that one snapshot.
 * Both add the same hints, derived from the load details by LadeHinweise, so the two outputs agree
 * on them.
 */
#include "uArchivInfo.h"

#include "uNotenbuch.h"

#include <QFileInfo>
#include <QJsonArray>

using namespace Qt::StringLiterals;

TArchivInfo TArchivInfo::Erfassen(const TNotenbuch &aBuch, const QString &aDatei) {
    TArchivInfo info;
    info.Datei = aDatei;
    info.Kodierung = aBuch.Kodierung();
    info.Header = aBuch.Header();
    info.LadeInfo = aBuch.LadeInfo();
    info.Schueler = aBuch.Schueler().Count();
    info.Kurse = aBuch.Noten().Count();
    // Wahlen counts from the pupils' side, one for each subject entry of each pupil.
    // Mitgliedschaften below counts from the courses' side, one for each entry of each course. The
    // two are reported side by side and are not reconciled.
    for (const auto &schueler : aBuch.Schueler())
        info.Wahlen += schueler->Faecher().Count();
    for (const auto &note : aBuch.Noten())
        info.Mitgliedschaften += note->Count();
    info.UnzugeordneteWahlen = int(aBuch.Schueler().UnzugeordneteWahlen().size());
    return info;
}

QJsonObject TArchivInfo::AlsJson() const {
    const QJsonObject header{
        {u"Signatur"_s, Header.Signatur()},
        {u"DateiVersion"_s, Header.DateiVersion()},
        {u"Bezeichnung"_s, Header.Bezeichnung()},
        {u"Jahrgang"_s, Header.Jahrgang()},
        {u"Semester"_s, Header.Semester()},
        {u"LehrerKuerzel"_s, Header.LehrerKuerzel()},
        {u"LehrerName"_s, Header.LehrerName()},
        {u"LehrerVorname"_s, Header.LehrerVorname()},
        {u"LehrerAmtsBez"_s, Header.LehrerAmtsBez()},
        {u"LehrerGeschlecht"_s, Header.LehrerGeschlecht()},
        {u"AnzahlAbschnitte"_s, Header.AnzahlAbschnitte()},
        {u"Mahnung"_s, Header.Mahnung()},
    };
    // The keys are English while AlsText labels in German. The file is reported exactly as it was
    // passed in, whereas the text shows only its file name.
    return QJsonObject{
        {u"file"_s, Datei},
        {u"encoding"_s, EncodingName(Kodierung)},
        {u"memberBase"_s, LadeInfo.MemberBasis},
        {u"renamed"_s, LadeInfo.Umbenannt},
        {u"memberFolder"_s, LadeInfo.Ordner},
        {u"header"_s, header},
        {u"pupils"_s, Schueler},
        {u"courses"_s, Kurse},
        {u"choices"_s, Wahlen},
        {u"memberships"_s, Mitgliedschaften},
        {u"unmatchedChoices"_s, UnzugeordneteWahlen},
        {u"warnings"_s, QJsonArray::fromStringList(LadeHinweise(LadeInfo))},
    };
}

QString TArchivInfo::AlsText() const {
    QString text;
    // Pads the label and its colon to 30 characters so that the values line up: "Kurse" becomes
    // "Kurse:" plus 24 spaces. A longer label is not cut, only left unpadded.
    const auto zeile = [&](const QString &aName, const QString &aWert) {
        text += (aName + u':').leftJustified(30) + aWert + u'\n';
    };
    zeile(u"Notendatei"_s, QFileInfo(Datei).fileName());
    zeile(u"Kodierung"_s, EncodingName(Kodierung));
    zeile(u"Bezeichnung"_s, Header.Bezeichnung());
    zeile(u"Lehrkraft"_s,
          u"%1 (%2 %3)"_s.arg(Header.LehrerKuerzel(), Header.LehrerVorname(), Header.LehrerName()));
    zeile(u"Halbjahr"_s,
          u"%1, %2 Abschnitte"_s.arg(Header.Semester()).arg(Header.AnzahlAbschnitte()));
    zeile(u"Schülerinnen und Schüler"_s, QString::number(Schueler));
    zeile(u"Kurse"_s, QString::number(Kurse));
    zeile(u"Kurswahlen"_s, QString::number(Wahlen));
    zeile(u"Kursmitgliedschaften"_s, QString::number(Mitgliedschaften));
    zeile(u"Nicht zugeordnete Wahlen"_s, QString::number(UnzugeordneteWahlen));
    // Each load hint gets a line of its own under the same label, so the text ends with any number
    // of Hinweis lines, including none.
    for (const QString &hinweis : LadeHinweise(LadeInfo))
        zeile(u"Hinweis"_s, hinweis);
    return text;
}
