/*
 * Converts real matrices to and from delimited text and appends trace lines to a text file. Export
 * formats each entry with the shared number formatter, with the decimal comma switched off while
 * commas separate fields, and writes the whole file through writeFileAtomically. Import splits the
 * text into lines and then fields, requires every line to have as many fields as the first, and
 * parses each field into the matrix. It stops at the first bad line with a message that quotes
 * that line.
 */
#include "numeric/matrixtext.h"

#include <cmath>
#include <filesystem>

#include "support/files.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw {
namespace {

// No decimal comma while writing comma-separated values.
class PointOnly {
 public:
  // The global comma setting is saved before it is changed, and the destructor restores it when
  // the export scope ends, even by an exception.
  explicit PointOnly(bool on) : saved_(numberFormat().commaAllowed) {
    if (on) numberFormat().commaAllowed = false;
  }
  ~PointOnly() { numberFormat().commaAllowed = saved_; }
  PointOnly(const PointOnly&) = delete;
  PointOnly& operator=(const PointOnly&) = delete;

 private:
  bool saved_;
};

// Splits on LF and strips one trailing CR, so CR LF and LF texts give the same lines; a final LF
// adds no empty line. Example: "1 2\r\n3 4\r\n" gives "1 2" and "3 4".
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool blankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

std::vector<std::string_view> splitFields(std::string_view line, MatrixSeparator s) {
  std::vector<std::string_view> fields;
  // In blank mode runs of spaces count as one separator, so "  1   2 " gives two fields; tabs are
  // not separators here and stay inside a field.
  if (s == MatrixSeparator::Blank) {
    std::size_t pos = 0;
    while (true) {
      pos = line.find_first_not_of(' ', pos);
      if (pos == std::string_view::npos) break;
      const std::size_t end = line.find(' ', pos);
      fields.push_back(line.substr(pos, end - pos));
      if (end == std::string_view::npos) break;
      pos = end;
    }
    return fields;
  }
  // With a comma or tab separator each separator ends a field, so "1,,2" has an empty middle field
  // and a trailing comma an empty last field; readField rejects both.
  const char sep = separatorChar(s);
  std::size_t pos = 0;
  while (true) {
    const std::size_t end = line.find(sep, pos);
    fields.push_back(line.substr(pos, end - pos));
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  return fields;
}

// A field the matrix can store: not empty, a number, within the real6 range.
bool readField(std::string_view field, double& value) {
  if (blankLine(field) || field.size() > 255) return false;
  long double v = 0;
  if (!strToReal(PString::fromCp1252(field), v)) return false;
  // The negated comparison also rejects NaN, for which every comparison is false.
  if (!(std::fabs(v) <= real6::maxValue())) return false;
  value = static_cast<double>(v);
  return true;
}

PString lineError(int number, std::string_view line) {
  return "Fehler in Zeile " + intToStr(number) + ":" + PString::fromCp1252(line);
}

}  // namespace

char separatorChar(MatrixSeparator s) {
  switch (s) {
    case MatrixSeparator::Comma: return ',';
    case MatrixSeparator::Tab: return '\t';
    case MatrixSeparator::Blank: break;
  }
  return ' ';
}

std::vector<std::string> matrixExportLines(const RealMatrix& a, MatrixSeparator s) {
  PointOnly point(s == MatrixSeparator::Comma);
  std::vector<std::string> lines;
  for (int i = 0; i < a.rows; ++i) {
    std::string line;
    for (int j = 0; j < a.cols; ++j) {
      if (j > 0) line += separatorChar(s);
      line += realToStr(a(i, j)).cp1252();
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

bool exportMatrixText(const std::string& path, const RealMatrix& a, MatrixSeparator s) {
  std::string bytes;
  for (const std::string& line : matrixExportLines(a, s)) bytes += line + "\r\n";
  return writeFileAtomically(path, bytes);
}

bool appendTraceLines(const std::string& path, const TraceLines& lines) {
  std::string bytes;
  // A missing file starts the text empty; an existing file that cannot be read stops the call
  // before anything is written, so its old lines stay.
  if (fileExists(path) && !readWholeFile(path, bytes)) return false;
  const std::filesystem::path folder = std::filesystem::path(diskPath(path)).parent_path();
  if (!folder.empty() && !ensureFolder(folder.string())) return false;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return writeFileAtomically(path, bytes);
}

MatrixOutcome<RealMatrix> parseMatrixText(std::string_view text, MatrixSeparator s) {
  MatrixOutcome<RealMatrix> out;
  std::vector<std::string_view> lines = splitLines(text);
  while (!lines.empty() && blankLine(lines.back())) lines.pop_back();
  if (lines.empty()) {
    out.error = lineError(1, "");
    return out;
  }
  RealMatrix m;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const int number = static_cast<int>(k) + 1;
    if (number > kMaxMatrixDim) {
      out.error = lineError(number, lines[k]);
      return out;
    }
    const std::vector<std::string_view> fields = splitFields(lines[k], s);
    const int count = static_cast<int>(fields.size());
    if (count < kMinImportFields || count > kMaxMatrixDim || (k > 0 && count != m.cols)) {
      out.error = lineError(number, lines[k]);
      return out;
    }
    m.cols = count;
    for (int j = 0; j < count; ++j) {
      if (!readField(fields[j], m(number - 1, j))) {
        out.error = lineError(number, lines[k]);
        return out;
      }
    }
    m.rows = number;
  }
  out.value = m;
  return out;
}

MatrixOutcome<RealMatrix> importMatrixText(const std::string& path, MatrixSeparator s) {
  std::string bytes;
  if (!readWholeFile(path, bytes)) {
    MatrixOutcome<RealMatrix> out;
    out.error = fileMessage(PString::fromCp1252(path), 1);
    return out;
  }
  return parseMatrixText(bytes, s);
}

}  // namespace zw
