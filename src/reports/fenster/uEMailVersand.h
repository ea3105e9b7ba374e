#pragma once

#include <QString>

// Opens the teacher's mail program with aDatei attached ("xdg-email --attach"). It does
// not wait: a mail program may stay open while the window goes on. When xdg-email is
// missing or cannot start a mail program, a warning says so and where the file is.
void PerEMailVersenden(const QString &aDatei);
