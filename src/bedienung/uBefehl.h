#pragma once

#include <functional>

class QAbstractButton;
class QAction;

// Runs one command of the user's (a menu item, a button). A failure is shown as the
// program's message and ends the command there: an exception must not travel on through
// Qt's delivery of a signal or event, as Qt's widget code is built without unwinding and
// would keep the state and guards of the interrupted call (seen as leaks under ASan).
// True when the command ran to its end.
bool BefehlAusfuehren(const std::function<void()> &aBefehl);

// Every window's actions and buttons run their command through BefehlAusfuehren.
void BefehlVerbinden(QAction *aAktion, std::function<void()> aBefehl);
void BefehlVerbinden(QAbstractButton *aKnopf, std::function<void()> aBefehl);

template <class TSender, class TFenster>
void BefehlVerbinden(TSender *aSender, TFenster *aFenster, void (TFenster::*aBefehl)()) {
    BefehlVerbinden(aSender, [aFenster, aBefehl] { (aFenster->*aBefehl)(); });
}
