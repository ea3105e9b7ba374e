#pragma once

#include <QString>
#include <QStringList>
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
QPlainTextEdit *ProtocolMemo();

// Binds ProtocolFile() to the memo device afresh: bytes still waiting are dropped and the
// stream's error state is cleared.
void AssignMemoDevice();

// Appends the bytes (UTF-8) to the memo: CR ends a piece without a new line, LF starts a
// new line; a UTF-8 character split across two deliveries still arrives whole.
void AppendToMemo(const char *aBytes, qsizetype aCount);

// The memo's lines as the device counts them: a completed line leaves an empty last line;
// an empty memo has no lines until a line end makes it one empty line.
QStringList MemoLines(const QPlainTextEdit &aMemo);

std::ostream &operator<<(std::ostream &aStream, const QString &aText);
