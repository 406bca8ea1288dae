#ifndef TESTS_SUPPORT_TEMPORARY_DIRECTORY_H_
#define TESTS_SUPPORT_TEMPORARY_DIRECTORY_H_

#include <filesystem>
#include <string_view>

// TemporaryDirectory
//
// A new empty directory in the system's temporary folder, removed with all
// it holds when the object goes. Throws std::runtime_error when none can be
// made.
//
// Example: TemporaryDirectory dir; WriteBytes(dir.file("a.json"), "{}");
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory &) = delete;
  TemporaryDirectory &operator=(const TemporaryDirectory &) = delete;

  const std::filesystem::path &path() const { return root; }

  // The entry named `name` (UTF-8) in the directory.
  std::filesystem::path file(std::string_view name) const;

 private:
  std::filesystem::path root;
};

#endif  // TESTS_SUPPORT_TEMPORARY_DIRECTORY_H_
