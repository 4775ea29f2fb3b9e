// Turning a CROSS-SECTION line into a name that is safe to show in a table, a page or a message.
#include "crossSectionName.h"

namespace {
constexpr std::string_view replacementCharacter = "\xef\xbf\xbd"; // U+FFFD

bool isTrimmed(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isContinuationByte(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// C0 and C1 controls, and the characters that embed, override or isolate a direction.
bool isShownAsQuestionMark(char32_t c) {
  return c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0x202a && c <= 0x202e) ||
         (c >= 0x2066 && c <= 0x2069);
}

// The byte length of a UTF-8 character from its first byte; 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80)
    return 1;
  if (lead < 0xC2)
    return 0;
  if (lead < 0xE0)
    return 2;
  if (lead < 0xF0)
    return 3;
  return lead < 0xF5 ? 4 : 0;
}

// The length of the valid UTF-8 character that starts `text`, with its code point in `c`, or 0
// when none starts there: no overlong forms, no surrogates, nothing beyond U+10FFFF.
std::size_t decodeCharacter(std::string_view text, char32_t &c) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t length = sequenceLength(byte(0));
  if (length == 0 || length > text.size())
    return 0;
  c = length == 1 ? byte(0) : byte(0) & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (!isContinuationByte(byte(i)))
      return 0;
    c = (c << 6) | (byte(i) & 0x3Fu);
  }
  constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    return 0;
  return length;
}

// `text` with every character that must not be shown as it is replaced.
std::string displayable(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    char32_t c = 0;
    std::size_t length = decodeCharacter(text, c);
    if (length == 0) {
      shown += replacementCharacter;
      length = 1;
    } else if (isShownAsQuestionMark(c)) {
      shown += '?';
    } else {
      shown += text.substr(0, length);
    }
    text.remove_prefix(length);
  }
  return shown;
}
} // namespace

std::string crossSectionName(std::string_view line) {
  std::size_t colon = line.find(':');
  std::string_view text =
      colon == std::string_view::npos ? std::string_view{} : line.substr(colon + 1);
  while (!text.empty() && isTrimmed(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isTrimmed(text.back()))
    text.remove_suffix(1);
  std::string name = displayable(text);
  if (name.size() <= maxNameBytes)
    return name;
  // Cut at a character boundary.
  std::size_t size = maxNameBytes;
  while (size > 0 && isContinuationByte(static_cast<unsigned char>(name[size])))
    --size;
  name.resize(size);
  name += "...";
  return name;
}
