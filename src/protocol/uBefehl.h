#pragma once

#include <functional>

// Runs one command of the user's (a menu item, a button). A failure is shown as the
// program's message and ends the command there: an exception must not travel on through
// Qt's delivery of a signal or event, as Qt's widget code is built without unwinding and
// would keep the state and guards of the interrupted call (seen as leaks under ASan).
void BefehlAusfuehren(const std::function<void()> &aBefehl);
