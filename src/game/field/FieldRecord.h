#pragma once
// What a farm's detail files may not hold yet, kept in the store until they do: whether the field
// grew back full since the files were last known written, and which cells were cut since. A cut
// cell is the same whoever cuts it (layer 0 = 0, layer 1 = the farm's CropDetailValue), so the
// record applied to files that already hold some of it changes nothing there.
//
// Its text, which the automation's `get` prints as it stands:
//   "<N>x<N>[ full][ <start>+<length>]..."
// the field's size, then runs of cut cells by flat index (x + N·z), ascending, each within one
// row; empty when nothing is recorded. "128x128 full 300+12 428+12" is a field grown back and
// twelve cells of two rows cut since.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A set of a field's cells, one bit each.
class CellSet {
public:
  // Empty, over `cells` cells; allocates only when it grows past what it held before.
  void Reset(size_t cells);
  size_t Cells() const { return _cells; }
  size_t Count() const { return _count; }
  bool Empty() const { return _count == 0; }
  bool Contains(size_t cell) const { return (_words[cell >> 6] >> (cell & 63)) & 1u; }
  void Add(size_t cell) {
    uint64_t& word = _words[cell >> 6];
    const uint64_t bit = uint64_t{1} << (cell & 63);
    _count += (word & bit) == 0;
    word |= bit;
  }
  void Clear();
  // Both sets are over the same cells.
  void Assign(const CellSet& other);
  void Remove(const CellSet& other);

  // f(start, length) for each run of cells of the set within [from, to), ascending. Words without
  // a cell are skipped whole, so a walk costs the words it crosses and the runs, not the cells.
  template <typename F> void ForEachRun(size_t from, size_t to, F&& f) const {
    for (size_t at = NextIn(from, to); at < to;) {
      const size_t end = NextOut(at, to);
      f(at, end - at);
      at = NextIn(end, to);
    }
  }
  template <typename F> void ForEachRun(F&& f) const { ForEachRun(0, _cells, f); }

private:
  // The first cell in [from, to) that is in the set (or is not), or `to`.
  size_t NextIn(size_t from, size_t to) const;
  size_t NextOut(size_t from, size_t to) const;

  std::vector<uint64_t> _words;
  size_t _cells = 0;
  size_t _count = 0;
};

class FieldRecord {
public:
  // Empty, for a field `resolution` cells a side; allocates only for a field larger than before.
  void Reset(int resolution);
  int Resolution() const { return _n; }
  bool Empty() const { return !_full && _cut.Empty(); }
  bool Full() const { return _full; }
  const CellSet& Cut() const { return _cut; }

  void SetFull(bool full);
  // Flat indices of the field's cells.
  void Add(std::span<const int> cells);
  void Remove(const CellSet& cells);
  void Clear();

  // The text. Only the rows changed since the last call are written again, and the text from the
  // first of them on, so keeping the text of a field being cut costs the rows a pass touches and
  // what follows them, not the record; allocates nothing once the rows have held text this long.
  const std::string& Text();
  // Takes `text`; runs may cross rows. False, with *error saying what does not read, leaves the
  // record empty.
  bool ReadText(std::string_view text, std::string* error);

private:
  void MarkRows(size_t firstCell, size_t lastCell);

  int _n = 0;
  bool _full = false;
  CellSet _cut;
  std::vector<std::string> _rows; // each row's runs, " <start>+<length>" each
  std::vector<uint8_t> _dirty;    // rows whose text is out of date
  size_t _dirtyFrom = 0, _dirtyTo = 0;
  bool _textValid = true;
  // The text, and where each row's runs start in it; _built while both stand for the rows.
  std::string _text;
  std::vector<size_t> _rowAt;
  size_t _headerSize = 0;
  bool _built = false;
};

} // namespace game
