/*
 * Claims a randomly named directory on construction and deletes its whole tree on destruction.
 */
#include "temporary_directory.h"

#include <random>
#include <stdexcept>
#include <string>

#include "portable/utf8_path.h"

TemporaryDirectory::TemporaryDirectory() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device seed;
  std::mt19937_64 random(seed());
  // A name already taken costs one try and draws another number; other failures throw at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = base / ("searchbox_tests_" + std::to_string(random()));
    // create_directory() is false for a directory that was there already.
    if (std::filesystem::create_directory(candidate)) {
      root = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary directory in " + base.u8string());
}

TemporaryDirectory::~TemporaryDirectory() {
  // With an error_code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

std::filesystem::path TemporaryDirectory::file(std::string_view name) const {
  // An absolute name would replace root instead of extending it.
  return root / portable::Utf8Path(name);
}
