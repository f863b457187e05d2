#pragma once
// The list of a data file of fixed-size records, the same for every area
// that stores records (polynomials, matrices, functions, data sets …): the
// list page with the file and its count, one line per record, click to
// select, double click or Enter to load, scrolling; loading the selected
// record, saving the current one under a number asked for (appending past
// the end, a full file announced), deleting.  The area gives the record
// type, the file, the names of one and of several records, a one-line text
// of a record, and what to do with a loaded record and where to get the one
// to save.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/area.h"
#include "support/pstring.h"
#include "support/recordstore.h"

namespace zw::shell {

struct RecordListSetup {
  const char* file;       // as stored: "DATEN\RPOL2.DAT"
  const char* singular;   // "Polynom"
  const char* plural;     // "Polynome"
  std::int16_t listMode;  // the list page and its menu
  std::int16_t listMenu;
  std::uint16_t showCommand;  // "Laden" in the area's menu: the list
  std::uint16_t loadCommand;  // "Laden" in the list's menu: the selected record
  std::uint16_t saveCommand;  // "Speichern"
  // The list page's first line, when not the file and its count, and the
  // save dialog's caption, when not the singular and " speichern".
  const char* heading = nullptr;      // "gebrochen rationale Funktionen:"
  const char* saveCaption = nullptr;  // "Fkt speichern"
};

// What does not depend on the record type.
class RecordListBase {
 public:
  explicit RecordListBase(const RecordListSetup& setup) : setup_(setup) {}
  virtual ~RecordListBase() = default;

  const RecordListSetup& setup() const { return setup_; }
  void registerWith(AreaRegistrar& r);

  // The current record's number in the file (from 0), -1 when it is new.
  int current() const { return current_; }
  void forgetCurrent() { current_ = -1; }
  virtual int count() const = 0;

  // "Polynom Nr 2" or "Polynom neu".
  PString currentName() const;
  // "DATEN\RPOL2.DAT: 4 Polynome"
  PString fileSummary() const;

  // Loads record k and makes it the current one; false (nothing changed)
  // when it cannot be read.  An arithmetic fault of the area's adoption
  // passes on as FloatingPointFault.
  bool load(int k);
  // The first visit of an area shows the first stored record.  One whose
  // values leave the stored range is reported and not shown (false), so the
  // area can still be entered to replace it.
  bool loadFirst();
  // Asks the number and writes the current record there.
  void save(TAW& w);
  // Removes record k from the file; the current number follows.
  bool remove(int k);
  // The list page under another menu of the same list mode (a second
  // record chosen for a product or a sum); the record the user selects
  // there is selected().
  void showWith(TAW& w, std::int16_t menu);
  int selected() const { return selected_; }
  // What a double click or Enter does while the list is shown under another
  // menu (the selected record is then not loaded as the current one).
  void setActivateUnderOtherMenu(std::function<void(TAW&)> f) { activateUnderOtherMenu_ = std::move(f); }

 protected:
  virtual bool readShown() = 0;                   // every record of the file, for the list page
  virtual int shownCount() const = 0;
  virtual PString describeShown(int k) const = 0;
  virtual bool adoptFromFile(int k) = 0;          // read and hand to the area
  virtual bool writeCurrent(int k) = 0;
  virtual bool removeRecord(int k) = 0;

 private:
  void show(TAW& w) { showWith(w, setup_.listMenu); }
  void paint(TAW& w, PageWriter& page);
  bool select(TAW& w, int line);
  void loadSelected(TAW& w);
  int firstListed(const TAW& w) const;
  int askNumber(TAW& w);

  RecordListSetup setup_;
  std::function<void(TAW&)> activateUnderOtherMenu_;
  int current_ = -1;
  int selected_ = 0;
};

template <class Record>
class RecordList final : public RecordListBase {
 public:
  struct Hooks {
    std::function<PString(const Record&)> describe;  // one line of the list page
    std::function<Record()> current;                 // the record to save
    std::function<void(const Record&)> adopt;        // a loaded record becomes the area's
  };

  RecordList(const RecordListSetup& setup, Hooks hooks)
      : RecordListBase(setup), store_(setup.file), hooks_(std::move(hooks)) {}

  int count() const override { return store_.count(); }
  const RecordStore<Record>& store() const { return store_; }

 protected:
  bool readShown() override {
    shown_.clear();
    for (int k = 0; k < store_.count(); ++k) {
      Record r;
      if (store_.read(k, r)) shown_.push_back(r);
    }
    return true;
  }
  int shownCount() const override { return static_cast<int>(shown_.size()); }
  PString describeShown(int k) const override { return hooks_.describe(shown_[static_cast<std::size_t>(k)]); }
  bool adoptFromFile(int k) override {
    Record r;
    if (!store_.read(k, r)) return false;
    hooks_.adopt(r);
    return true;
  }
  bool writeCurrent(int k) override { return store_.write(k, hooks_.current()); }
  bool removeRecord(int k) override { return store_.remove(k); }

 private:
  RecordStore<Record> store_;
  Hooks hooks_;
  std::vector<Record> shown_;  // the records while the list is shown
};

}  // namespace zw::shell
