#pragma once
// What a tween is known by besides its handle: a number, a text, or the identity of some object
// (TweenKey::Of(this)). A key only views its text for the length of a call; a tween keeps its own
// copy, so asking by a key never allocates.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class TweenKey {
public:
  enum class Kind : uint8_t { Number, Text, Identity };

  TweenKey(int number) : _kind(Kind::Number), _number(number) {}
  TweenKey(int64_t number) : _kind(Kind::Number), _number(number) {}
  TweenKey(const char* text) : _kind(Kind::Text), _text(text) {}
  TweenKey(std::string_view text) : _kind(Kind::Text), _text(text) {}
  TweenKey(const std::string& text) : _kind(Kind::Text), _text(text) {}
  static TweenKey Of(const void* identity) {
    TweenKey key(0);
    key._kind = Kind::Identity;
    key._identity = identity;
    return key;
  }

  Kind KeyKind() const { return _kind; }
  int64_t Number() const { return _number; }
  std::string_view Text() const { return _text; }
  const void* Identity() const { return _identity; }

private:
  Kind _kind;
  int64_t _number = 0;
  std::string_view _text;
  const void* _identity = nullptr;
};

} // namespace engine
