#pragma once

class TDruckpuffer;
class TDruckQuelle;

// The report lines of the two views. Both clear the buffer first.

// One line per pupil of each course, courses in list order (the course tree's order).
void KurssichtZeilenErzeugen(const TDruckQuelle &aQuelle, TDruckpuffer &aPuffer);
// One line per shown course choice of each pupil, pupils in list order.
void SchuelersichtZeilenErzeugen(const TDruckQuelle &aQuelle, TDruckpuffer &aPuffer);
