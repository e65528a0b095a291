/*
 * Checks how a record of cut cells and a regrowth flag becomes text such as "4x4 full 2+2 4+4",
 * and how that text is read back. Fixed cases cover the text's form, reading it and refusing bad
 * input. A random run then compares the record, step by step, with a plain vector of flags that
 * PlainText writes out from scratch; both sides must get the same change before they are compared.
 * The last test takes the cell set by itself, for its runs and its count.
 */
#include "game/field/FieldRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The text written plainly from a flag per cell, as the record's kept text must read.
std::string PlainText(int n, bool full, const std::vector<bool>& cut) {
  std::string text;
  bool any = false;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n;) {
      // The loop header has no increment, so both paths must move x themselves: an uncut cell
      // steps by one, a cut one goes on to the next uncut cell or the row's end.
      if (!cut[static_cast<size_t>(x + n * z)]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < n && cut[static_cast<size_t>(x + n * z)]) ++x;
      text += ' ';
      text += std::to_string(start + n * z);
      text += '+';
      text += std::to_string(x - start);
      any = true;
    }
  // With no run and no regrowth the size is left out too, so an untouched field gives an empty
  // text, while regrowth alone still gives "4x4 full".
  if (!full && !any) return "";
  std::string size = std::to_string(n);
  size += 'x';
  size += std::to_string(n);
  if (full) size += " full";
  return size + text;
}

TEST(FieldRecord, TheTextNamesTheSizeTheRegrowthAndRunsWithinRows) {
  game::FieldRecord record;
  record.Reset(4);
  EXPECT_EQ(record.Text(), "") << "nothing recorded";
  record.SetFull(true);
  EXPECT_EQ(record.Text(), "4x4 full");
  // Row 0 from x = 2 on, all of row 1, x = 0 of row 2: runs stop at the rows' ends.
  const std::vector<int> cells{2, 3, 4, 5, 6, 7, 8};
  record.Add(cells);
  EXPECT_EQ(record.Text(), "4x4 full 2+2 4+4 8+1");
  record.SetFull(false);
  EXPECT_EQ(record.Text(), "4x4 2+2 4+4 8+1");
  record.Clear();
  EXPECT_EQ(record.Text(), "");
  EXPECT_TRUE(record.Empty());
}

TEST(FieldRecord, ATextReadsBackToTheSameCells) {
  game::FieldRecord record;
  record.Reset(8);
  // 3+10 covers cells 3 to 12 and passes the end of row 0 at cell 7, so it is written out again as
  // 3+5 and 8+5.
  ASSERT_TRUE(record.ReadText("8x8 full 3+10 62+2", nullptr)) << "runs may cross rows";
  EXPECT_TRUE(record.Full());
  EXPECT_EQ(record.Cut().Count(), 12u);
  for (size_t cell = 0; cell < 64; ++cell)
    EXPECT_EQ(record.Cut().Contains(cell), (cell >= 3 && cell < 13) || cell >= 62) << cell;
  EXPECT_EQ(record.Text(), "8x8 full 3+5 8+5 62+2");
  // An empty text is valid and replaces the cells read before with none.
  ASSERT_TRUE(record.ReadText("", nullptr));
  EXPECT_TRUE(record.Empty());
}

TEST(FieldRecord, AnUnreadableTextIsRefusedNamingWhatAndLeavesItEmpty) {
  const struct {
    const char* Text;
    const char* Says;
  } cases[] = {
      {"4x4 1+2", "it is for a field of 4x4 cells, this one has 8x8"},
      {"8x8 one+2", "\"one+2\" is not a run of cells"},
      {"8x8 5", "\"5\" is not a run of cells"},
      {"8x8 5+0", "\"5+0\" is not a run of cells"},
      {"8x8 5+-1", "\"5+-1\" is not a run of cells"},
      {"8x8 1+2 ", "\"\" is not a run of cells"},
      {"8x8 60+5", "the run 60+5 passes the field's 64 cells"},
      {"8x8 64+1", "the run 64+1 passes"},
  };
  // 60+5 would reach cell 64, one past the last cell 63, while 64+1 already starts outside.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    game::FieldRecord record;
    record.Reset(8);
    std::string error;
    EXPECT_FALSE(record.ReadText(c.Text, &error));
    EXPECT_NE(error.find(c.Says), std::string::npos) << error;
    // In "8x8 1+2 " the first run is good, yet nothing of it may stay once the text is refused.
    EXPECT_TRUE(record.Empty());
    EXPECT_EQ(record.Text(), "");
  }
}

// The kept text, written again only for the rows that changed, against the plain text of the
// same cells after every step of random adds, removals, regrowths and clears.
TEST(FieldRecord, TheKeptTextIsAlwaysThePlainTextOfItsCells) {
  constexpr int N = 70; // rows that do not end on a word's edge
  std::mt19937 random(20270102);
  const auto pick = [&random](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
  game::FieldRecord record;
  record.Reset(N);
  std::vector<bool> cut(N * N, false);
  bool full = false;
  for (int step = 0; step < 600; ++step) {
    SCOPED_TRACE(step);
    // Of the 20 values, 14 add a patch, 4 remove cells, 1 flips the regrowth and 1 clears.
    const int what = pick(20);
    if (what < 14) {
      // A cutter-sized patch, ascending, some of it cut before.
      std::vector<int> cells;
      const int x0 = pick(N), z0 = pick(N), w = 1 + pick(12), h = 1 + pick(4);
      for (int z = z0; z < std::min(N, z0 + h); ++z)
        for (int x = x0; x < std::min(N, x0 + w); ++x) cells.push_back(x + N * z);
      record.Add(cells);
      for (int cell : cells) cut[static_cast<size_t>(cell)] = true;
    } else if (what < 18) {
      // A write landed with what was recorded some steps ago.
      game::CellSet written;
      // The set is sized in cells, 70 * 70 = 4900, whereas the record takes the length of a side.
      written.Reset(N * N);
      for (size_t cell = 0; cell < cut.size(); ++cell)
        if (cut[cell] && pick(2) == 0) written.Add(cell);
      record.Remove(written);
      for (size_t cell = 0; cell < cut.size(); ++cell)
        if (written.Contains(cell)) cut[cell] = false;
    } else if (what < 19) {
      full = !full;
      record.SetFull(full);
    } else {
      record.Clear();
      cut.assign(cut.size(), false);
      // Clearing drops the regrowth flag as well as the cells, so the model has to do the same.
      full = false;
    }
    ASSERT_EQ(record.Text(), PlainText(N, full, cut));
  }
}

TEST(CellSet, RunsAreFoundAcrossWordsAndWithinBounds) {
  game::CellSet set;
  set.Reset(200);
  for (size_t cell : {0, 1, 2, 63, 64, 65, 127, 128, 199}) set.Add(cell);
  std::vector<std::pair<size_t, size_t>> runs;
  set.ForEachRun([&](size_t start, size_t length) { runs.emplace_back(start, length); });
  EXPECT_EQ(runs, (std::vector<std::pair<size_t, size_t>>{{0, 3}, {63, 3}, {127, 2}, {199, 1}}));
  runs.clear();
  // The end bound is exclusive and runs are clipped to the bounds: 63 to 65 becomes 64+2, and 127
  // to 128 becomes 127+1.
  set.ForEachRun(64, 128, [&](size_t start, size_t length) { runs.emplace_back(start, length); });
  EXPECT_EQ(runs, (std::vector<std::pair<size_t, size_t>>{{64, 2}, {127, 1}}));
  EXPECT_EQ(set.Count(), 9u);
  set.Add(64);
  EXPECT_EQ(set.Count(), 9u) << "a cell is counted once";
}

} // namespace
