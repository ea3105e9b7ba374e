#pragma once

#include <QString>
#include <ostream>

class QPlainTextEdit;

// The protocol device: text written to ProtocolFile() goes, line by line, to the memo of
// the protocol window. A line reaches the memo when it is ended (std::endl or '\n' then
// flush); text without a line end waits in a 128-byte buffer, which is also delivered
// when full. While no memo is set, written text is discarded.
std::ostream &ProtocolFile();

// Writes aText and ends the line.
void ProtokollZeile(const QString &aText);

// The memo that receives the text; none discards it.
void SetProtocolMemo(QPlainTextEdit *aMemo);

// Appends the bytes (UTF-8) to the memo: CR ends a piece without a new line, LF starts a
// new line; a UTF-8 character split across two deliveries still arrives whole.
void AppendToMemo(const char *aBytes, qsizetype aCount);

std::ostream &operator<<(std::ostream &aStream, const QString &aText);
