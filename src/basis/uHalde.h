#pragma once

// How the C library's heap serves this program: a grade book is many small blocks, and
// Qt's PDF engine takes and frees two 16 MB buffers for every page it writes. Every program
// (window, command line, benchmarks) calls this once before it does any work.
void HaldeEinrichten();
