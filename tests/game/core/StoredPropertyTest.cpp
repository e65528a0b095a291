/*
 * Checks how stored values are read and how their keys are declared. The fixture cases plant
 * values in the store, read them through the game's managers and count the warnings in the log.
 * Two plain cases cover key building and saturating addition without a game. The last case reads
 * the program's own source text: it collects the declared keys, picks out the string literals and
 * counts how each is spelled, so a key written by hand away from its declaration fails. It needs
 * the source tree in its place relative to this file when it runs.
 */
#include "game/core/StoredProperty.h"

#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/EX_GameManager.h"
#include "game/core/PlayTimeTracker.h"
#include "game/economy/IncrementalElement.h"
#include "game/economy/IncrementalPage.h"
#include "game/economy/ResourceManager.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"
#include "game/presentation/EX_UIManager.h"
#include "game/presentation/SoundManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

// NaN is neither below a minimum nor above a maximum, so clamping by comparison alone would let it
// through.
constexpr float Nan = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

class StoredValues : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
  game::EX_GameManager& Gm() { return *game::EX_GameManager::Instance(Services()); }
  size_t WarningsAbout(const engine::LogCapture& log, const std::string& key) {
    // With the quotes a key does not match inside a longer key that contains it.
    const std::string quoted = "\"" + key + "\"";
    const auto lines = log.Lines();
    // Lines are counted, not mentions, so a warning that names its key twice still counts once.
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(quoted) != std::string::npos;
    }));
  }
};

// Each case stores a value the game never writes, starts the game on it, reads it twice through
// the game and a few frames later, and expects the clamped value and one warning naming the key.
struct OutOfRange {
  const char* Name;
  const char* Key;
  // The type of the number in the table decides whether it is stored with SetInt or SetFloat: -5
  // is an integer, -25.0f a float.
  std::variant<int32_t, float> Stored;
  // Takes the services as an argument because the read happens after a restart, when the managers
  // have to be looked up again.
  std::function<double(const engine::Services&)> Read;
  // A double holds each int32_t and each float exactly, so one type serves both and can be
  // compared for equality.
  double Expected;
};

TEST_F(StoredValues, OutOfRangeReadsClampedWithOneWarningNamingTheKey) {
  using S = const engine::Services&;
  const auto gm = [](S s) { return game::EX_GameManager::Instance(s); };
  const auto level = [gm](S s) { return gm(s)->PlayerLevel(); };
  const auto xp = [gm](S s) { return gm(s)->CurrentXP(); };
  const auto coins = [](S s) { return game::ResourceManager::Instance(s)->GetResource("Coin")->Count; };
  const OutOfRange cases[] = {
      {"negative level", "PlayerLevel", -5, level, 0},
      {"level beyond the table", "PlayerLevel", 1000000, level, -1 /* the table's last level */},
      {"experience at INT_MIN", "CurrentXP", INT32_MIN, xp, -2 /* the whole table in debt */},
      {"NaN amount", "Coin", Nan, coins, 0},
      {"infinite amount", "Coin", Inf, coins, std::numeric_limits<float>::max()},
      {"negative amount", "Coin", -25.0f, coins, 0},
      {"volume above one", "SoundVolume", 2.0f, [](S s) { return game::SoundManager::SoundVolume(s); }, 1},
      {"negative play time", "TotalPlaytime", -100.0f,
       [](S s) { return game::PlayTimeTracker::TotalPlaytime(s); }, 0},
      {"negative farm level", "FarmLevel0", -3, [gm](S s) { return gm(s)->Farms.at(0)->FarmLevel(); }, 0},
      {"upgrade level beyond its table", "Incremental_Incomelevel", 500,
       [](S s) { return game::IncrementalPage::Instance(s)->GetElement(game::StatEnum::Incremental_Income)->StatLevel(); },
       -1 /* the table's last level */},
      {"negative field count", "Wheat_CurrentGrassCount", -1.0f,
       [gm](S s) { return gm(s)->Farms.at(0)->Farms.at(0)->CurrentGrassCount(); }, 0},
  };
  for (const OutOfRange& c : cases) {
    SCOPED_TRACE(c.Name);
    // Clears what the row before stored, so that a warning can only come from this one.
    host->Engine().Store().DeleteAll();
    // A field already set up on this version, so the start does not refill it over the case.
    host->Engine().Store().SetString("AppVersion", "1.0.0");
    host->Engine().Store().SetInt("WheatFirstTime", 0);
    if (const auto* i = std::get_if<int32_t>(&c.Stored)) host->Engine().Store().SetInt(c.Key, *i);
    else host->Engine().Store().SetFloat(c.Key, std::get<float>(c.Stored));
    // Opened before the restart, so that warnings raised while the game starts are counted too.
    engine::LogCapture log;
    Value("restart");
    // Limits that come from the game's own tables can be read only from the running game, so the
    // negative markers are replaced here.
    double expected = c.Expected;
    if (std::string_view(c.Key) == "PlayerLevel" && expected < 0) expected = static_cast<double>(Gm().Experience.LevelXPReqlist.size() - 1);
    if (std::string_view(c.Key) == "CurrentXP") {
      // A 64-bit sum, so that adding up the table cannot overflow.
      int64_t debt = 0;
      for (int r : Gm().Experience.LevelXPReqlist) debt += r;
      expected = -static_cast<double>(debt);
    }
    if (std::string_view(c.Key) == "Incremental_Incomelevel")
      expected = game::IncrementalPage::Instance(Services())->GetElement(game::StatEnum::Incremental_Income)->StatLevelMax();
    EXPECT_EQ(c.Read(Services()), expected);
    Value("frames 3");
    EXPECT_EQ(c.Read(Services()), expected);
    // By now the value has been read at least twice here, with frames run in between, and the
    // warning must still stand alone.
    EXPECT_EQ(WarningsAbout(log, c.Key), 1u) << testing::PrintToString(log.Lines());
  }
}

TEST_F(StoredValues, AStoredLevelOfMinusFiveShowsTheFirstLevel) {
  host->Engine().Store().SetInt("PlayerLevel", -5);
  Value("restart");
  // The clamped level is 0, which the screen counts from one.
  EXPECT_EQ(game::EX_UIManager::Instance(Services())->LevelText, "Level 1");
  EXPECT_EQ(host->Engine().Store().GetInt("PlayerLevel"), -5) << "the stored value is kept until the game writes one";
}

TEST_F(StoredValues, ValuesInRangeReadAsStoredWithoutAWarning) {
  engine::LogCapture log;
  Value("set PlayerLevel int 2");
  // A negative experience is a valid debt as long as it does not go below the sum of the
  // requirement table.
  Value("set CurrentXP int -3");
  Value("set MusicVolume float 0.5");
  EXPECT_EQ(Gm().PlayerLevel(), 2);
  EXPECT_EQ(Gm().CurrentXP(), -3);
  EXPECT_EQ(game::SoundManager::MusicVolume(Services()), 0.5f);
  EXPECT_EQ(WarningsAbout(log, "PlayerLevel") + WarningsAbout(log, "CurrentXP") + WarningsAbout(log, "MusicVolume"), 0u);
}

TEST(StoredPattern, JoinsPrefixIdAndSuffixAndRebuildsOnlyForANewId) {
  game::StoredPattern<int32_t> level{"FarmLevel", "", 0};
  game::StoredPattern<std::string> reset{"", "_ResetTime", ""};
  // Key returns a reference to text that the pattern itself holds, so asking for another id may
  // change what it refers to. It is not read again after that.
  const std::string& first = reset.Key("Wheat");
  EXPECT_EQ(first, "Wheat_ResetTime");
  // The address is compared, not the text, because a rebuilt key would have the same text.
  const char* buffer = first.data();
  EXPECT_EQ(reset.Key("Wheat").data(), buffer) << "the same id keeps the key it built";
  EXPECT_EQ(reset.Key("Lavender"), "Lavender_ResetTime");
  EXPECT_EQ(level.Key("12"), "FarmLevel12");
}

TEST(StoredSaturatedAdd, HoldsAtTheEndsOfTheIntegerRange) {
  EXPECT_EQ(game::SaturatedAdd(INT32_MAX, 1), INT32_MAX);
  EXPECT_EQ(game::SaturatedAdd(INT32_MIN, -1), INT32_MIN);
  EXPECT_EQ(game::SaturatedAdd(INT32_MIN, INT64_MAX), -1);
  EXPECT_EQ(game::SaturatedAdd(5, -7), -2);
}

// Every stored declaration in src/ is a StoredProperty or StoredPattern whose first string
// literals are its key: a fixed key, or a pattern's prefix and suffix. A fixed key may appear as a
// literal nowhere else; a pattern's part nowhere else joined to something with "+" (how a key was
// built around its declaration, `"FarmLevel" + index`, `id + "Unlocked"`). A bare word such as
// "level" elsewhere is some other text (a JSON field, a label) and is left alone.
struct Literal {
  std::string Text;
  bool Joined; // next to a "+"
};

// The string literals of a C++ source, comments skipped, each with whether a "+" joins it to
// something: enough of a tokenizer for the game's sources (escapes, character and raw literals).
std::vector<Literal> Literals(const std::string& text) {
  std::vector<Literal> out;
  // Gives the first character from i on that is not white space, or a null character at the end of
  // the text, so a plus sign on the next line still counts.
  const auto nextSolid = [&](size_t i) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    return i < text.size() ? text[i] : '\0';
  };
  // The last character that was neither white space nor part of a comment. It shows whether a plus
  // sign stands before a literal.
  char lastSolid = '\0';
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Comments leave lastSolid alone, so a plus sign before a comment still joins the literal
    // after it.
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = text.find('\n', i);
      if (i == std::string::npos) break;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      i = text.find("*/", i + 2);
      if (i == std::string::npos) break;
      // find stops on the star; this step and the loop's own increment carry i past the slash.
      ++i;
    } else if (c == '\'') {
      // A character literal is passed over whole, so a double quote inside one does not open a
      // string. The step after a backslash keeps an escaped quote from ending it early.
      for (++i; i < text.size() && text[i] != '\''; ++i)
        if (text[i] == '\\') ++i;
      lastSolid = '\'';
    } else if (c == '"') {
      std::string literal;
      const bool raw = i > 0 && text[i - 1] == 'R';
      if (raw) {
        const size_t open = text.find('(', i);
        // A raw literal ends at its own delimiter: one opened with re and a bracket ends at a
        // bracket, re and a quote. Quotes and backslashes before that are plain text.
        const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
        const size_t end = text.find(close, open);
        literal = text.substr(open + 1, end - open - 1);
        // Leaves i on the closing quote, as the ordinary branch does, so the check for a following
        // plus sign can start at i + 1 for both.
        i = end + close.size() - 1;
      } else {
        for (++i; i < text.size() && text[i] != '"'; ++i) {
          // An escape is copied as written, backslash included, and its second character is not
          // taken for the closing quote.
          if (text[i] == '\\') literal += text[i++];
          literal += text[i];
        }
      }
      out.push_back({literal, lastSolid == '+' || nextSolid(i + 1) == '+'});
      lastSolid = '"';
    } else if (!std::isspace(static_cast<unsigned char>(c))) {
      lastSolid = c;
    }
  }
  return out;
}

TEST(StoredKeys, EachKeyIsSpelledOnceInTheSources) {
  // This file lies in tests/game/core, so three steps up lead to the folder that holds src.
  const std::filesystem::path src = std::filesystem::path(__FILE__).parent_path() / "../../../src";
  ASSERT_TRUE(std::filesystem::is_directory(src)) << src;
  // Group 1 tells a property from a pattern, group 2 is the first string and group 4 the second. A
  // pattern with an empty prefix and the suffix _ResetTime gives an empty group 2 and _ResetTime
  // in group 4.
  const std::regex declaration(R"re(Stored(Property|Pattern)<[^>]*>\s*\w*\s*\{\s*"([^"]*)"(\s*,\s*"([^"]*)")?)re");

  std::map<std::string, std::string> sources;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    sources[std::filesystem::relative(entry.path(), src).string()] = text.str();
  }

  std::map<std::string, std::string> fixedKeys, patternParts; // text -> the declaring file
  for (const auto& [file, text] : sources) {
    for (std::sregex_iterator m(text.begin(), text.end(), declaration), end; m != end; ++m) {
      const bool pattern = (*m)[1] == "Pattern";
      auto& declared = pattern ? patternParts : fixedKeys;
      std::vector<std::string> parts{(*m)[2]};
      // The second string is a suffix only in a pattern; in a property it is not part of the key.
      if (pattern && (*m)[4].matched) parts.push_back((*m)[4]);
      for (size_t i = 0; i < parts.size(); ++i) {
        // An empty prefix or suffix is skipped, or two patterns without a prefix would clash as
        // the same bare shape.
        if (parts[i].empty()) continue;
        // Prefix and suffix are told apart, so "FarmLevel<id>" and "<id>FarmLevel" would be two keys.
        const std::string shape = pattern ? (i == 0 ? parts[i] + "<id>" : "<id>" + parts[i]) : parts[i];
        // emplace keeps the earlier entry when the shape is already there, so the message can name
        // both files.
        auto [it, fresh] = declared.emplace(shape, file);
        EXPECT_TRUE(fresh) << "stored key " << shape << " declared in " << it->second << " and again in " << file;
      }
    }
  }
  // Without a minimum, an expression that matched nothing would leave the loops below with nothing
  // to check, and the case would pass.
  ASSERT_GE(fixedKeys.size(), 15u) << "the scan no longer finds the declarations";
  ASSERT_GE(patternParts.size(), 8u) << "the scan no longer finds the declarations";

  std::map<std::string, int> spelled, joined;
  for (const auto& [file, text] : sources) {
    for (const Literal& literal : Literals(text)) {
      ++spelled[literal.Text];
      if (literal.Joined) ++joined[literal.Text];
    }
  }
  // The declaration itself is the one spelling allowed, so the count must be exactly 1.
  for (const auto& [key, file] : fixedKeys)
    EXPECT_EQ(spelled[key], 1) << "the stored key \"" << key << "\" (declared in " << file << ") is spelled "
                               << spelled[key] << " times in src/";
  for (const auto& [shape, file] : patternParts) {
    std::string part = shape;
    // Four is the length of the id mark. Cutting it off turns the shape back into the literal:
    // FarmLevel with the mark becomes FarmLevel. The declaration does not join that literal with a
    // plus sign, so the expected count is 0.
    if (part.starts_with("<id>")) part.erase(0, 4);
    if (part.ends_with("<id>")) part.erase(part.size() - 4);
    EXPECT_EQ(joined[part], 0) << "a key is built from \"" << part << "\" (declared in " << file
                               << ") around its declaration";
  }
}

} // namespace
