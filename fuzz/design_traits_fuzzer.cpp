// Checks TraitsOf() on arbitrary bytes, the first line as the shop address
// and the rest as the custom code. Both traits must be as ShortTrait()
// leaves a text, which is held against a plain second version here: words
// as a list of characters, spaces run together, then cut. A code with no
// "<" or "&" in its first part gives that part as its sample.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/design_traits.h"
#include "fuzz_check.h"
#include "markup/settings.h"
#include "markup/utf8.h"

namespace {

// The text as characters: each a lead byte with the continuation bytes
// after it (a stray continuation byte stands alone at the start).
std::vector<std::string> CharactersOf(std::string_view text) {
  std::vector<std::string> characters;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !characters.empty()) {
      characters.back() += c;
    } else {
      characters.emplace_back(1, c);
    }
  }
  return characters;
}

bool IsSpace(const std::string &character) {
  const auto c = static_cast<unsigned char>(character[0]);
  return (character.size() == 1 && (c <= 0x20 || c == 0x7F)) || character == "\xC2\xA0";
}

std::string PlainShortTrait(std::string_view text) {
  std::vector<std::string> words;
  bool gap = false;
  for (const std::string &character : CharactersOf(text)) {
    if (IsSpace(character)) {
      gap = true;
      continue;
    }
    if (gap && !words.empty()) words.emplace_back(" ");
    gap = false;
    words.push_back(character);
  }
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i == design::MaxTraitCharacters) {
      if (out.back() == ' ') out.pop_back();
      return out + "…";
    }
    out += words[i];
  }
  return out;
}

// As ShortTrait() leaves a text; characters are counted only where bytes
// are characters.
void CheckShape(const std::string &trait, bool valid) {
  FUZZ_CHECK(trait.empty() || (trait.front() != ' ' && trait.back() != ' '));
  FUZZ_CHECK(trait.find("  ") == std::string::npos);
  for (char c : trait) FUZZ_CHECK(static_cast<unsigned char>(c) > 0x20 || c == ' ');
  if (valid) {
    FUZZ_CHECK(markup::FindInvalidUtf8(trait) == std::string::npos);
    FUZZ_CHECK(CharactersOf(trait).size() <= design::MaxTraitCharacters + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  const std::size_t line = text.find('\n');
  markup::TSearchBoxSettings settings;
  settings.edtdizhi = std::string(text.substr(0, line));
  settings.mmozidingyi = line == std::string_view::npos ? std::string() : std::string(text.substr(line + 1));

  const design::DesignTraits traits = design::TraitsOf(settings);
  const bool valid = markup::FindInvalidUtf8(text) == std::string_view::npos;
  CheckShape(traits.shop, valid);
  CheckShape(traits.sample, valid);
  // The two versions part only where bytes are not characters.
  if (!valid) return 0;
  FUZZ_CHECK(design::ShortTrait(text) == PlainShortTrait(text));
  const std::string_view code(settings.mmozidingyi);
  if (code.size() < 2048 && code.find_first_of("<&") == std::string_view::npos) {
    FUZZ_CHECK(traits.sample == PlainShortTrait(code));
  }
  return 0;
}
