// Holds NormalizeShopAddress() against a plain left-to-right replacement that
// resumes after each replaced "https".

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "markup/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view address(reinterpret_cast<const char *>(data), size);

  std::string expected;
  std::size_t replaced = 0;
  for (std::size_t i = 0; i < address.size();) {
    if (address.compare(i, 5, "https") == 0) {
      expected += "http";
      i += 5;
      ++replaced;
    } else {
      expected += address[i++];
    }
  }

  const markup::NormalizedAddress result = markup::NormalizeShopAddress(address);
  FUZZ_CHECK(result.address == expected);
  FUZZ_CHECK(result.changed == (replaced != 0));
  return 0;
}
