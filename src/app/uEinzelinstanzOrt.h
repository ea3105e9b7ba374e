#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Where the programs of one session meet, and who is on the other end of a connection.

// This session's socket path: in $XDG_RUNTIME_DIR when that folder is the user's alone,
// else in a 0700 folder of the program's under the cache location; one name per display, so
// a second login of the same user keeps its own window. Empty when there is no cache
// location either.
QString EinzelinstanzName();

// Why aOrdner cannot hold the socket (a German sentence), empty when it can: it must be a
// folder, not a link, of this user, without rights for group or others.
QString OrdnerMangel(const QString &aOrdner);

// The user running this program (on Windows, where users are no numbers, 0).
uint EigenerNutzer();

// The user on the other end of a connected local socket or named pipe; none when the system
// does not tell. On Windows the other process's user is compared: the same user is
// EigenerNutzer(), another one a different number.
std::optional<uint> Gegenstelle(qintptr aSocket);
