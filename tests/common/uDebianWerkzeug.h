#pragma once

// Some tests make or read files with tools of the Debian test machine (python3, pdftotext).
// A Windows program's paths (C:\…) mean nothing to them, so under Windows those tests skip.

#include <QTest>

#ifdef Q_OS_WIN
#define BRAUCHT_DEBIAN_WERKZEUG(aName)                                                             \
    QSKIP(aName " is a tool of the Debian test machine, which takes no Windows paths")
#else
#define BRAUCHT_DEBIAN_WERKZEUG(aName)
#endif
