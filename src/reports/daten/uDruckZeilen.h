#pragma once

class TDruckpuffer;
class TDruckQuelle;
class TSchueler;

// The report lines of the two views. Both clear the buffer first.

// One line per pupil of each course, courses in list order (the course tree's order).
void KurssichtZeilenErzeugen(const TDruckQuelle &aQuelle, TDruckpuffer &aPuffer);
// One line per shown course choice of each pupil, pupils in list order.
void SchuelersichtZeilenErzeugen(const TDruckQuelle &aQuelle, TDruckpuffer &aPuffer);
// The lines of one pupil, added to the buffer as it is.
void SchuelerZeilenErzeugen(const TDruckQuelle &aQuelle, const TSchueler &aSchueler,
                            TDruckpuffer &aPuffer);
