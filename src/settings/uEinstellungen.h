#pragma once

class TIniFileEx;

// The program's one settings object ("Veltaris.ini"). The main window sets it while it
// exists; the protocol window reads and writes its section only while it is set.
TIniFileEx *Settings();
void SetSettings(TIniFileEx *aSettings);
