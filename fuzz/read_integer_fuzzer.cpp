// Holds ReadInteger() against a plain second reading of its grammar, and
// checks that a value read back from its decimal or hexadecimal writing
// does not change.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "markup/markup_error.h"
#include "markup/read_integer.h"
#include "reference_integer.h"

namespace {

std::optional<std::int32_t> Read(std::string_view text, std::string *message) {
  try {
    return markup::ReadInteger(text);
  } catch (const markup::MarkupError &error) {
    *message = error.message();
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  std::string message;
  const std::optional<std::int32_t> value = Read(text, &message);
  const std::optional<std::int32_t> expected = fuzz::ReferenceReadInteger(text);

  FUZZ_CHECK(value.has_value() == expected.has_value());
  if (!value) {
    FUZZ_CHECK(message == "'" + text + "' is not a valid integer value");
    return 0;
  }
  FUZZ_CHECK(*value == *expected);

  const std::string decimal = markup::IntToStr(*value);
  FUZZ_CHECK(decimal == std::to_string(*value));
  FUZZ_CHECK(Read(decimal, &message) == value);
  FUZZ_CHECK(Read(" " + text, &message) == value);
  FUZZ_CHECK(!Read(text + " ", &message));

  char hex[16];
  std::snprintf(hex, sizeof hex, "$%X", static_cast<unsigned>(static_cast<std::uint32_t>(*value)));
  FUZZ_CHECK(Read(hex, &message) == value);
  return 0;
}
