/*
 * Builds a group box of three exclusive radio buttons for course, pupil or all. The course and
 * pupil buttons always exist but stay hidden when the offer names nothing, so Wahl and setWahl use
 * all three pointers without null checks. setWahl sends a choice of a hidden button to "all", and
 * the constructor sets the first choice through it.
 */
#include "uUmfangWahl.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A choice shown only when there is something to name.
QRadioButton *Knopf(const QString &aName, const QString &aText, const QString &aWas) {
    // With Kurs "D-GK1" the text reads "nur aktueller Kurs: D-GK1"; an empty name leaves the plain
    // text on a hidden button.
    auto *knopf = new QRadioButton(aWas.isEmpty() ? aText : u"%1: %2"_s.arg(aText, aWas));
    knopf->setObjectName(aName);
    if (aWas.isEmpty())
        knopf->hide();
    return knopf;
}

} // namespace

TUmfangGruppe::TUmfangGruppe(const TUmfangAngebot &aAngebot, const QString &aAlle, QWidget *aParent)
    : QGroupBox(u"Umfang"_s, aParent) {
    setObjectName(u"gbUmfang"_s);
    rbKurs = Knopf(u"rbKurs"_s, u"nur aktueller Kurs"_s, aAngebot.Kurs);
    rbSchueler = Knopf(u"rbSchueler"_s, u"aktueller Schüler"_s, aAngebot.Schueler);
    rbAlle = new QRadioButton(aAlle);
    rbAlle->setObjectName(u"rbAlle"_s);
    auto *layout = new QVBoxLayout(this);
    // The group makes the buttons exclusive, so checking one unchecks the others.
    auto *knoepfe = new QButtonGroup(this);
    for (QRadioButton *knopf : {rbKurs, rbSchueler, rbAlle}) {
        layout->addWidget(knopf);
        knoepfe->addButton(knopf);
    }
    setWahl(aAngebot.Vorgabe);
}

// When neither course nor pupil is checked, the result is Alle.
TUmfang TUmfangGruppe::Wahl() const {
    if (rbKurs->isChecked())
        return TUmfang::Kurs;
    return rbSchueler->isChecked() ? TUmfang::Schueler : TUmfang::Alle;
}

void TUmfangGruppe::setWahl(TUmfang aWahl) {
    // The button of the wanted choice; a hidden one is replaced by rbAlle.
    QRadioButton *knopf = aWahl == TUmfang::Kurs       ? rbKurs
                          : aWahl == TUmfang::Schueler ? rbSchueler
                                                       : rbAlle;
    (knopf->isHidden() ? rbAlle : knopf)->setChecked(true);
}
