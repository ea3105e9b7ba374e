#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// aFenster (its inner geometry) with its frame aRahmen kept within aPlatz: made smaller
// where it is too large, then moved in where it stands out.
QRect InPlatzEinpassen(const QRect &aFenster, const QMargins &aRahmen, const QRect &aPlatz);

// Keeps a window that is about to be shown within the available geometry of the screen it
// opens on: its size always, its position when it was placed (a stored position). A window
// not placed yet is placed by Qt when shown, a dialog over its owner and inside the screen.
void AufBildschirmBegrenzen(QWidget &aFenster);
