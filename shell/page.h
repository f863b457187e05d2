#pragma once
// The character grid that text pages are written on: a text at column c and
// line l (both from 1) is drawn at x = (c - 1) * character width + left margin
// and y = (l - 1) * line height + top margin, and only when the line lies in
// the window.  Page routines keep a running line and step it after each line.
// In export mode the same calls fill text lines of a file instead.
#include <functional>
#include <string>

#include "platform/canvas.h"
#include "support/pstring.h"

namespace zw::shell {

struct PageGeometry {
  platform::Rect area;      // usable client area (without status and scroll bars)
  int charWidth = 8;
  int lineHeight = 15;
  int leftMargin = 8;
  int topMargin = 4;
  int linesFit() const { return lineHeight > 0 ? (area.height() - topMargin) / lineHeight : 0; }
};

// Receives the lines of a page in export mode: column-placed texts merged
// into one line of at most 255 characters.
class PageExport {
 public:
  virtual ~PageExport() = default;
  virtual void exportLine(const PString& line) = 0;
};

class PageWriter {
 public:
  PageWriter(platform::Canvas& canvas, const PageGeometry& geometry, PageExport* exporter = nullptr);
  ~PageWriter();

  platform::Canvas& canvas() { return canvas_; }
  const PageGeometry& geometry() const { return geo_; }
  bool exporting() const { return exporter_ != nullptr; }
  // Columns that fit on a line: the window's width in digit widths, or 120
  // in an export (an exported page is not bound to the window).
  int columns() const;

  int line() const { return line_; }
  void setLine(int l);
  void nextLine(int n = 1);
  // Writes at column `col` of the running line.
  void write(int col, const PString& text);
  void writeUtf8(int col, const std::string& utf8);
  // Writes at an explicit grid position without moving the running line.
  void writeAt(int col, int line, const PString& text);
  // Fills the background of a line (the selected list line).
  void highlight(int line, platform::Color color = platform::kHighlight);

  int x(int col) const { return (col - 1) * geo_.charWidth + geo_.area.left + geo_.leftMargin; }
  int y(int line) const { return (line - 1) * geo_.lineHeight + geo_.area.top + geo_.topMargin; }
  bool visible(int line) const { return line >= 1 && line <= geo_.linesFit(); }

 private:
  void flushExportLine();

  platform::Canvas& canvas_;
  PageGeometry geo_;
  PageExport* exporter_;
  int line_ = 1;
  std::string exportLine_;  // Windows-1252
};

}  // namespace zw::shell
