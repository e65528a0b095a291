// The rules every store keeps: kinds, defaults and flags, whatever the medium.
#include "support/TempFolder.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace {

using engine::KeyValueStore;

struct MemoryMaker {
  std::unique_ptr<KeyValueStore> Make() { return std::make_unique<engine::MemoryStore>(); }
};

// The folder and the clock live in the maker, so they last as long as the store opened on them.
struct SqliteMaker {
  testing_support::TempFolder folder;
  engine::VirtualClock clock{engine::VirtualClock::FirstMoment};
  std::unique_ptr<KeyValueStore> Make() {
    std::string error;
    auto store = engine::SqliteStore::Open(folder / "store.db", clock, &error);
    // An EXPECT is used because ASSERT macros return void and cannot stand in a function that
    // returns a value.
    EXPECT_NE(store, nullptr) << error;
    return store;
  }
};

template <typename Maker> class KeyValueStoreTest : public ::testing::Test {
protected:
  // The maker must be declared before the store: it is needed to build the store, and members are
  // destroyed in reverse order, so the store closes while its folder and clock still exist.
  Maker maker;
  std::unique_ptr<KeyValueStore> store = maker.Make();
};

using Stores = ::testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(KeyValueStoreTest, Stores);

struct KindCase {
  const char* label;
  std::function<void(KeyValueStore&)> write;
  bool hasKey;
  int32_t asInt;
  float asFloat;
  const char* asText;
};

// Read with defaults -1, 1.5 and "Farm": a key never written, or written with another kind, answers them.
const KindCase KindCases[] = {
    {"never written", [](KeyValueStore&) {}, false, -1, 1.5f, "Farm"},
    {"int", [](KeyValueStore& s) { s.SetInt("K", 7); }, true, 7, 1.5f, "Farm"},
    {"int zero", [](KeyValueStore& s) { s.SetInt("K", 0); }, true, 0, 1.5f, "Farm"},
    {"float", [](KeyValueStore& s) { s.SetFloat("K", 2.5f); }, true, -1, 2.5f, "Farm"},
    {"float holding an integer", [](KeyValueStore& s) { s.SetFloat("K", 3.0f); }, true, -1, 3.0f, "Farm"},
    {"text of digits", [](KeyValueStore& s) { s.SetString("K", "12"); }, true, -1, 1.5f, "12"},
    {"empty text", [](KeyValueStore& s) { s.SetString("K", ""); }, true, -1, 1.5f, ""},
    {"int, then float",
     [](KeyValueStore& s) {
       s.SetInt("K", 7);
       s.SetFloat("K", 4.0f);
     },
     true, -1, 4.0f, "Farm"},
    {"text, then int",
     [](KeyValueStore& s) {
       s.SetString("K", "x");
       s.SetInt("K", 9);
     },
     true, 9, 1.5f, "Farm"},
};

TYPED_TEST(KeyValueStoreTest, AWrongKindReadsAsTheDefault) {
  for (const KindCase& c : KindCases) {
    SCOPED_TRACE(c.label);
    KeyValueStore& store = *this->store;
    // The cases share the key "K", so each starts from an empty store and only its own write can
    // answer.
    store.DeleteAll();
    c.write(store);
    EXPECT_EQ(store.HasKey("K"), c.hasKey);
    // The default -1 is a value no case stores, which separates a stored 0 from a missing key. A
    // float 3.0 must answer -1 here, not 3: numbers are not converted between kinds.
    EXPECT_EQ(store.GetInt("K", -1), c.asInt);
    EXPECT_EQ(store.GetFloat("K", 1.5f), c.asFloat);
    EXPECT_EQ(store.GetString("K", "Farm"), c.asText);
  }
}

TYPED_TEST(KeyValueStoreTest, AFlagIsTrueOnlyAtExactlyOne) {
  KeyValueStore& store = *this->store;
  const struct {
    int32_t stored;
    bool flag;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {INT32_MIN, false}};
  // The same key is overwritten in turn. Values such as 2 and -1 show that the test is for
  // equality with 1, not for being nonzero.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    store.SetInt("Flag", c.stored);
    EXPECT_EQ(store.GetFlag("Flag"), c.flag);
    EXPECT_EQ(store.GetFlag("Flag", true), c.flag) << "a stored value beats the default";
  }

  EXPECT_FALSE(store.GetFlag("Absent"));
  EXPECT_TRUE(store.GetFlag("Absent", true));
  store.SetFloat("FloatOne", 1.0f);
  EXPECT_FALSE(store.GetFlag("FloatOne")) << "a float 1 is not an integer flag";

  // A flag is stored as the integer 1 or 0, so GetInt can read it. The default -1 would show that
  // nothing had been written.
  store.SetFlag("Written", true);
  EXPECT_EQ(store.GetInt("Written", -1), 1);
  store.SetFlag("Written", false);
  EXPECT_EQ(store.GetInt("Written", -1), 0);
}

TYPED_TEST(KeyValueStoreTest, DeleteAllForgetsEveryKindAndKeepsWorking) {
  KeyValueStore& store = *this->store;
  store.SetInt("PlayerLevel", 4);
  store.SetFloat("Coin", 120.0f);
  store.SetString("FarmName", "Acre");
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("PlayerLevel"));
  EXPECT_FALSE(store.HasKey("Coin"));
  EXPECT_EQ(store.GetString("FarmName", "Farm"), "Farm");

  store.SetInt("FirstTime", 1);
  EXPECT_EQ(store.GetInt("FirstTime"), 1);
}

TYPED_TEST(KeyValueStoreTest, KeysAreExactBytes) {
  KeyValueStore& store = *this->store;
  store.SetInt("Wheat1Unlocked", 1);
  EXPECT_FALSE(store.HasKey("wheat1Unlocked"));
  EXPECT_FALSE(store.HasKey("Wheat1Unlocked "));
  // Together with the two checks above, this rules out matching that ignores case, trims spaces or
  // accepts a prefix.
  EXPECT_FALSE(store.HasKey("Wheat1"));
  // The explicit length 3 keeps the bytes after the NUL; built from the literal alone, the string
  // would end at "a". The last check shows that the store does not cut the key there either.
  const std::string withNul("a\0b", 3);
  store.SetString(withNul, "nul");
  EXPECT_EQ(store.GetString(withNul), "nul");
  EXPECT_FALSE(store.HasKey("a"));
}

} // namespace
