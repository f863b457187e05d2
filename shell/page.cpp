/*
 * PageWriter puts texts on a character grid in one of two modes. Without an exporter, it draws
 * each text on the canvas at the pixel position of its column and the running line, and only while
 * that line is visible. With an exporter, it merges texts into one Windows-1252 line. That line is
 * passed on at each line step and once more when the writer is destroyed.
 */
#include "shell/page.h"

#include <algorithm>

namespace zw::shell {

namespace {
// A text whose end would pass this position starts a new export line. Example: column 250 with 6
// characters gives pos 249 + 6 = 255 > 254, so the line so far is passed on and the text starts at
// position 0.
constexpr std::size_t kExportLineMax = 254;
}

PageWriter::PageWriter(platform::Canvas& canvas, const PageGeometry& geometry, PageExport* exporter)
    : canvas_(canvas), geo_(geometry), exporter_(exporter) {}

PageWriter::~PageWriter() {
  // Passes on the last line, which no nextLine call has ended; an empty pending line is not sent.
  if (exporter_ && !exportLine_.empty()) flushExportLine();
}

void PageWriter::flushExportLine() {
  exporter_->exportLine(PString::fromCp1252(exportLine_));
  exportLine_.clear();
}

void PageWriter::setLine(int l) { line_ = l; }

void PageWriter::nextLine(int n) {
  for (int i = 0; i < n; ++i) {
    // Each step sends the pending line even when it is empty, so skipped lines come out as blank
    // lines of the export.
    if (exporter_) flushExportLine();
    ++line_;
  }
}

void PageWriter::write(int col, const PString& text) {
  if (exporter_) {
    // Characters go to positions col, col + 1, ...; a text that would reach
    // past the end of the line writes the line first and starts a fresh one.
    std::size_t pos = static_cast<std::size_t>(std::max(col, 1)) - 1;
    if (pos + text.size() > kExportLineMax) {
      flushExportLine();
      pos = 0;
    }
    if (exportLine_.size() < pos + text.size()) exportLine_.resize(pos + text.size(), ' ');
    std::copy(text.view().begin(), text.view().end(), exportLine_.begin() + pos);
    return;
  }
  if (visible(line_)) canvas_.text(x(col), y(line_), text.utf8());
}

void PageWriter::writeUtf8(int col, const std::string& utf8) { write(col, PString::fromUtf8(utf8)); }

void PageWriter::writeAt(int col, int line, const PString& text) {
  const int keep = line_;
  // In export mode the text joins the current export line, since an export has no grid positions
  // to jump to.
  if (exporter_) {
    write(col, text);
    return;
  }
  line_ = line;
  write(col, text);
  line_ = keep;
}

void PageWriter::highlight(int line, platform::Color color) {
  if (exporter_ || !visible(line)) return;
  canvas_.fillRect({geo_.area.left, y(line), geo_.area.right, y(line) + geo_.lineHeight}, color);
}

int PageWriter::columns() const {
  constexpr int kExportColumns = 120;
  if (exporting()) return kExportColumns;
  // At least 40 columns. A character width of 0 counts as 1, so there is no division by zero.
  // Example: area width 808, margin 8, width 8 gives 100.
  return std::max(40, (geo_.area.width() - geo_.leftMargin) / std::max(geo_.charWidth, 1));
}

}  // namespace zw::shell
