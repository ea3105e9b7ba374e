#pragma once

// The active window's mouse cursor, kept across a message box (Qt::CursorShape values).
void SaveCursor(int &aCursor);
void RestoreCursor(int aCursor);
