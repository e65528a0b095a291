/*
 * Turns keyed values into the bytes of a log row and back. Writing has a fixed order: BeginBatch,
 * the PutBatchEntry calls, then EndBatch, all working on one string the caller keeps. DecodeBatch
 * checks the format byte, and the checksum where the format has one, before it parses entries
 * through a bounds-checked reader. Both directions share the head byte's layout, so they must
 * change together.
 */
#include "engine/store/BatchCodec.h"

#include <array>
#include <bit>
#include <cassert>

namespace engine {

namespace {

constexpr uint8_t KindInt = 0;
constexpr uint8_t KindFloat = 1;
constexpr uint8_t KindText = 2;
constexpr uint8_t KindMask = 0x03;
constexpr uint8_t NamesKey = 0x04;
constexpr size_t ChecksumBytes = 4;
// The kind byte is the variant's index, so reordering StoredValue's alternatives would change what
// stored rows mean; these stop the build instead.
static_assert(std::is_same_v<std::variant_alternative_t<KindInt, StoredValue>, int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<KindFloat, StoredValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<KindText, StoredValue>, std::string>);

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    // Bits leave at the low end, so the polynomial is in its reflected form.
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> CrcTable = MakeCrcTable();

uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) crc = CrcTable[(crc ^ static_cast<uint8_t>(byte)) & 0xff] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Writes seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes
// 0xAC 0x02. The do-while makes 0 still take one byte.
void PutLength(std::string& out, size_t length) {
  do {
    const auto low = static_cast<uint8_t>(length & 0x7f);
    length >>= 7;
    out.push_back(static_cast<char>(length != 0 ? low | 0x80 : low));
  } while (length != 0);
}

void PutWord(std::string& out, uint32_t word) {
  const char bytes[4] = {static_cast<char>(word), static_cast<char>(word >> 8), static_cast<char>(word >> 16),
                         static_cast<char>(word >> 24)};
  out.append(bytes, 4);
}

uint32_t WordAt(std::string_view bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  // b[3] promotes to a signed int, so a top byte of 0x80 or more needs the cast before it reaches
  // bit 31.
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

// Every length is checked against what is left.
class BatchReader {
public:
  explicit BatchReader(std::string_view bytes) : _rest(bytes) {}

  bool Done() const { return _rest.empty(); }

  bool Byte(uint8_t* out) {
    if (_rest.empty()) return false;
    *out = static_cast<uint8_t>(_rest.front());
    _rest.remove_prefix(1);
    return true;
  }
  bool Length(size_t* out) {
    size_t length = 0;
    // Five bytes hold 35 bits, enough for any 32-bit number; a fifth byte with its high bit still
    // set is refused.
    for (int shift = 0; shift < 35; shift += 7) {
      uint8_t byte = 0;
      if (!Byte(&byte)) return false;
      length |= static_cast<size_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) {
        *out = length;
        return true;
      }
    }
    return false;
  }
  bool Word(uint32_t* out) {
    if (_rest.size() < 4) return false;
    *out = WordAt(_rest);
    _rest.remove_prefix(4);
    return true;
  }
  bool Bytes(size_t length, std::string_view* out) {
    // Compared with what is left rather than added to an offset, so a huge length cannot wrap
    // around.
    if (_rest.size() < length) return false;
    *out = _rest.substr(0, length);
    _rest.remove_prefix(length);
    return true;
  }

private:
  std::string_view _rest;
};

} // namespace

void BeginBatch(std::string& out) {
  out.clear();
  out.push_back(static_cast<char>(BatchFormat));
}

// Meaningful only before EndBatch, whose four checksum bytes make even a batch without entries
// longer than one.
bool BatchIsEmpty(const std::string& batch) { return batch.size() <= 1; }

void PutBatchEntry(std::string& out, std::string_view name, uint32_t number, const StoredValue& value) {
  assert(!out.empty() && "BeginBatch comes first");
  const auto kind = static_cast<uint8_t>(value.index());
  if (number == 0) {
    out.push_back(static_cast<char>(kind | NamesKey));
    PutLength(out, name.size());
    out.append(name);
  } else {
    out.push_back(static_cast<char>(kind));
    PutLength(out, number);
  }
  if (const int32_t* integer = std::get_if<int32_t>(&value))
    PutWord(out, static_cast<uint32_t>(*integer));
  else if (const float* real = std::get_if<float>(&value))
    PutWord(out, std::bit_cast<uint32_t>(*real));
  else {
    const std::string& text = std::get<std::string>(value);
    PutLength(out, text.size());
    out.append(text);
  }
}

// The checksum is computed before PutWord appends, so it covers the format byte and entries but
// not itself.
void EndBatch(std::string& out) { PutWord(out, Crc32(out)); }

bool DecodeBatch(std::string_view bytes, uint8_t format, size_t knownNumbers, std::vector<BatchEntry>& entries) {
  entries.clear();
  if (bytes.empty() || static_cast<uint8_t>(bytes.front()) != format) return false;
  if (format == BatchFormat) {
    if (bytes.size() < 1 + ChecksumBytes) return false;
    const std::string_view body = bytes.substr(0, bytes.size() - ChecksumBytes);
    if (Crc32(body) != WordAt(bytes.substr(body.size()))) return false;
    bytes = body;
  } else if (format != BatchFormatUnchecked) {
    return false;
  }
  BatchReader reader(bytes.substr(1));
  while (!reader.Done()) {
    uint8_t head = 0;
    if (!reader.Byte(&head) || (head & ~(KindMask | NamesKey)) != 0) return false;
    BatchEntry entry;
    entry.Named = (head & NamesKey) != 0;
    if (entry.Named) {
      size_t length = 0;
      if (!reader.Length(&length) || !reader.Bytes(length, &entry.Name)) return false;
      // Counted at once, so a later entry in the same batch may refer to this key: with 5 known,
      // it becomes 6 and number 6 is then accepted.
      ++knownNumbers;
    } else if (!reader.Length(&entry.Number) || entry.Number == 0 || entry.Number > knownNumbers) {
      return false;
    }
    uint32_t word = 0;
    size_t textLength = 0;
    std::string_view text;
    switch (head & KindMask) {
    case KindInt:
      if (!reader.Word(&word)) return false;
      entry.Value = static_cast<int32_t>(word);
      break;
    case KindFloat:
      if (!reader.Word(&word)) return false;
      entry.Value = std::bit_cast<float>(word);
      break;
    case KindText:
      if (!reader.Length(&textLength) || !reader.Bytes(textLength, &text)) return false;
      entry.Value = std::string(text);
      break;
    // Kind 3 passes the head check but matches no type.
    default:
      return false;
    }
    entries.push_back(std::move(entry));
  }
  return true;
}

} // namespace engine
