#pragma once
// Text import and export of real matrices: one line per row, the values in
// the standard number form, separated by a blank, a comma or a tab.
//
// Import reads every line of the text; every line must have the same number
// of fields, at least 2 and at most 20, and every field must read as a number
// the matrix can store.  Blank lines at the end are ignored; with the blank
// separator, runs of blanks count as one separator.  The first line that
// breaks a rule gives "Fehler in Zeile ", its number, ":" and its text, and no
// matrix.  Lines may be longer than 255 characters (20 columns of long
// numbers are).
#include <string>
#include <string_view>
#include <vector>

#include "numeric/matrix.h"

namespace zw {

enum class MatrixSeparator { Blank, Comma, Tab };
char separatorChar(MatrixSeparator s);

inline constexpr const char* kMatrixWurdeImportiert = "Matrix wurde importiert ";
inline constexpr int kMinImportFields = 2;

// The lines of the export (Windows-1252, without line ends).  Values use the
// digit setting; with the comma separator a decimal comma is never written.
std::vector<std::string> matrixExportLines(const RealMatrix& a, MatrixSeparator s);
// Writes the lines, each ended by CR LF, through the safe-write routine;
// false when the file cannot be written (the old file stays).
bool exportMatrixText(const std::string& path, const RealMatrix& a, MatrixSeparator s);

// The traced steps of inversion and solution go to "temp.txt" in the export
// folder.  The lines are appended, each ended by CR LF; the file and its
// folder are created when missing.  The whole file is rewritten through the
// safe-write routine, so a failure leaves the old text; false then.
inline constexpr const char* kTraceFile = "export\\temp.txt";
bool appendTraceLines(const std::string& path, const TraceLines& lines);

// Reads a matrix from the text of a file (lines ended by CR LF or LF).
MatrixOutcome<RealMatrix> parseMatrixText(std::string_view text, MatrixSeparator s);
// The same from a file; a file that cannot be read gives
// "Datei … konnte nicht geöffnet werden!".
MatrixOutcome<RealMatrix> importMatrixText(const std::string& path, MatrixSeparator s);

}  // namespace zw
