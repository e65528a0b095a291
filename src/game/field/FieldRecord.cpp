/*
 * Records which cells of a square field are cut, one bit per cell, and converts that set to a
 * compact text and back. Cells are numbered row by row, and the text is the size, an optional
 * "full", then runs as start+length, such as "8x8 6+2 8+2". Changes mark the rows they touch, and
 * Text() encodes only those rows again before joining the string from the first of them. A change
 * to the set that skips MarkRows would therefore leave old text in place. Reset fixes the size and
 * comes before any other use.
 */
#include "game/field/FieldRecord.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <initializer_list>

namespace game {

namespace {

// A 64-bit value has at most 20 digits, so the buffer of 24 cannot run out. std::to_chars writes
// no terminator, hence the append by range.
void AppendNumber(std::string& text, size_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

// The whole token as a number, or false.
bool ReadNumber(std::string_view token, size_t& value) {
  // Parsing stops at the first non-digit, so "12a" yields 12 and is refused by the end check. A
  // number too large for size_t is refused through ec.
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  return !token.empty() && ec == std::errc() && end == token.data() + token.size();
}

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

} // namespace

void CellSet::Reset(size_t cells) {
  _cells = cells;
  // Rounds up to whole words: 100 cells take 2.
  _words.assign((cells + 63) / 64, 0);
  _count = 0;
}

void CellSet::Clear() {
  if (_count == 0) return;
  std::fill(_words.begin(), _words.end(), 0);
  _count = 0;
}

void CellSet::Assign(const CellSet& other) {
  assert(other._cells == _cells && "sets over the same cells");
  std::copy(other._words.begin(), other._words.end(), _words.begin());
  _count = other._count;
}

void CellSet::Remove(const CellSet& other) {
  assert(other._cells == _cells && "sets over the same cells");
  if (other._count == 0 || _count == 0) return;
  // The overlap is not known beforehand, so the count is rebuilt word by word: {1, 2, 3} without
  // {2, 9} leaves 2.
  _count = 0;
  for (size_t w = 0; w < _words.size(); ++w) {
    _words[w] &= ~other._words[w];
    _count += static_cast<size_t>(std::popcount(_words[w]));
  }
}

// Finds the first cell of the set in [from, to), or answers `to`. Bits below `from` are masked off
// in the first word: for 70 that is the low 6 bits of word 1. A hit beyond `to` in the last word
// is cut back by the min.
size_t CellSet::NextIn(size_t from, size_t to) const {
  if (from >= to) return to;
  size_t w = from >> 6;
  uint64_t bits = _words[w] & (~uint64_t{0} << (from & 63));
  // Taken from to - 1, so that a `to` of 64 ends at word 0 and does not read the next one.
  const size_t last = (to - 1) >> 6;
  while (bits == 0) {
    if (++w > last) return to;
    bits = _words[w];
  }
  return std::min(to, (w << 6) + static_cast<size_t>(std::countr_zero(bits)));
}

// The same search on inverted words, for the first cell not in the set.
size_t CellSet::NextOut(size_t from, size_t to) const {
  if (from >= to) return to;
  size_t w = from >> 6;
  uint64_t bits = ~_words[w] & (~uint64_t{0} << (from & 63));
  const size_t last = (to - 1) >> 6;
  while (bits == 0) {
    if (++w > last) return to;
    bits = ~_words[w];
  }
  return std::min(to, (w << 6) + static_cast<size_t>(std::countr_zero(bits)));
}

void FieldRecord::Reset(int resolution) {
  assert(resolution >= 0);
  _n = resolution;
  const auto n = static_cast<size_t>(resolution);
  _full = false;
  _cut.Reset(n * n);
  _rows.resize(n);
  for (std::string& row : _rows) row.clear();
  _dirty.assign(n, 0);
  _rowAt.assign(n, 0);
  _dirtyFrom = _dirtyTo = 0;
  _textValid = false;
  _built = false;
}

void FieldRecord::SetFull(bool full) {
  if (_full == full) return;
  _full = full;
  // The mark stands in the header, ahead of all rows, so the whole text has to be joined again.
  // The encoded rows stay valid.
  _textValid = false;
  _built = false;
}

// Both cells are included. With 10 cells to a row, 8 to 23 marks rows 0 to 2, kept as the
// half-open range [0, 3); equal ends mean that nothing is marked.
void FieldRecord::MarkRows(size_t firstCell, size_t lastCell) {
  const auto n = static_cast<size_t>(_n);
  const size_t from = firstCell / n;
  const size_t to = lastCell / n + 1;
  std::fill(_dirty.begin() + static_cast<ptrdiff_t>(from), _dirty.begin() + static_cast<ptrdiff_t>(to), 1);
  if (_dirtyFrom == _dirtyTo) {
    _dirtyFrom = from;
    _dirtyTo = to;
  } else {
    _dirtyFrom = std::min(_dirtyFrom, from);
    _dirtyTo = std::max(_dirtyTo, to);
  }
  _textValid = false;
}

void FieldRecord::Add(std::span<const int> cells) {
  if (cells.empty()) return;
  // Starting values that the first cell replaces on both sides. Rows between the lowest and
  // highest cell are marked even if untouched, which costs work but not correctness.
  size_t lo = _cut.Cells(), hi = 0;
  for (const int cell : cells) {
    const auto c = static_cast<size_t>(cell);
    assert(c < _cut.Cells() && "a cell of the field");
    _cut.Add(c);
    lo = std::min(lo, c);
    hi = std::max(hi, c);
  }
  MarkRows(lo, hi);
}

void FieldRecord::Remove(const CellSet& cells) {
  if (cells.Empty() || _cut.Empty()) return;
  cells.ForEachRun([this](size_t start, size_t length) { MarkRows(start, start + length - 1); });
  _cut.Remove(cells);
}

void FieldRecord::Clear() {
  // Must precede the clearing: on an emptied set this test would skip the marking and the old row
  // strings would survive.
  if (!_cut.Empty()) MarkRows(0, _cut.Cells() - 1);
  _cut.Clear();
  SetFull(false);
}

const std::string& FieldRecord::Text() {
  if (_textValid) return _text;
  const auto n = static_cast<size_t>(_n);
  // The text before the first row that changed stands as it is.
  size_t from = _built ? std::min(_dirtyFrom, n) : 0;
  for (size_t z = _dirtyFrom; z < _dirtyTo; ++z) {
    if (_dirty[z] == 0) continue;
    _dirty[z] = 0;
    std::string& row = _rows[z];
    row.clear();
    // The search is bounded to one row, so a run crossing a row's end is written as two. Starts
    // are numbered across the field: cells 1 and 2 of row 1 in an 8x8 field give " 9+2".
    _cut.ForEachRun(z * n, z * n + n, [&row](size_t start, size_t length) {
      row += ' ';
      AppendNumber(row, start);
      row += '+';
      AppendNumber(row, length);
    });
  }
  _dirtyFrom = _dirtyTo = 0;
  _textValid = true;
  if (Empty()) {
    _text.clear();
    // The text no longer holds a header or row offsets, so the next one must be built from the
    // start.
    _built = false;
    return _text;
  }
  if (from == 0) {
    _text.clear();
    AppendNumber(_text, n);
    _text += 'x';
    AppendNumber(_text, n);
    if (_full) _text += " full";
    _headerSize = _text.size();
  }
  // Keeps everything before row `from`, whose offset still holds because no earlier row changed.
  // Offsets from there on are written anew, as a row's length may differ.
  _text.resize(from == 0 ? _headerSize : _rowAt[from]);
  for (size_t z = from; z < n; ++z) {
    _rowAt[z] = _text.size();
    if (!_rows[z].empty()) _text += _rows[z];
  }
  _built = true;
  return _text;
}

// Replaces the record's content. Empty text gives an empty record and succeeds; on failure the
// runs already read are dropped too, so no half-read record remains.
bool FieldRecord::ReadText(std::string_view text, std::string* error) {
  Clear();
  if (text.empty()) return true;
  const auto n = static_cast<size_t>(_n);
  const size_t cells = n * n;
  const auto fail = [&](std::string message) {
    Clear();
    if (error != nullptr) *error = std::move(message);
    return false;
  };
  const std::string size = std::to_string(n) + "x" + std::to_string(n);
  bool first = true;
  for (bool more = true; more;) {
    const size_t space = text.find(' ');
    const std::string_view token = text.substr(0, space);
    more = space != std::string_view::npos;
    if (more) text.remove_prefix(space + 1);
    if (first) {
      first = false;
      if (token != size) return fail(Joined({"it is for a field of ", token, " cells, this one has ", size}));
      continue;
    }
    if (token == "full") {
      SetFull(true);
      continue;
    }
    const size_t plus = token.find('+');
    size_t start = 0, length = 0;
    if (plus == std::string_view::npos || !ReadNumber(token.substr(0, plus), start) ||
        !ReadNumber(token.substr(plus + 1), length) || length == 0)
      return fail(Joined({"\"", token, "\" is not a run of cells (start+length)"}));
    // Checking start first keeps the subtraction from wrapping, and start + length could overflow.
    // Of 64 cells, "60+4" fits and "60+5" does not.
    if (start >= cells || length > cells - start)
      return fail(Joined({"the run ", token, " passes the field's ", std::to_string(cells), " cells"}));
    for (size_t cell = start; cell < start + length; ++cell) _cut.Add(cell);
    MarkRows(start, start + length - 1);
  }
  return true;
}

} // namespace game
