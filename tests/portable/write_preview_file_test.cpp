#include "portable/write_preview_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include "file_bytes.h"
#include "portable/system_error_text.h"
#include "temporary_directory.h"

namespace {

// The message of the failure `write` throws, or "" when it throws none.
template <typename Write>
std::string FailureOf(Write write) {
  try {
    write();
  } catch (const std::runtime_error &error) {
    return error.what();
  }
  return {};
}

std::string CannotCreate(const std::filesystem::path &path, int errorNumber) {
  return "Cannot create file \"" + path.u8string() + "\". " + portable::SystemErrorText(errorNumber);
}

const std::string kPage = "<p>\xE7\x83\xAD\xE6\x90\x9C</p>\r\n<p>b</p>\n<p>c</p>\r";  // 热搜

TEST(WritePreviewFile, ReplacesTheFileWithExactlyTheBytes) {
  const struct {
    const char *name;
    const char *before;  // nullptr: no file yet
    std::string bytes;
  } kCases[] = {
      {"files.html", nullptr, kPage},
      {"longer.html", "an older and much longer page\r\n\r\n\r\n", "<p>\r\n"},
      {"emptied.html", "old", ""},
      // 预览😀.html and aperçu_Ñandú.html: no legacy code page holds both.
      {"\xE9\xA2\x84\xE8\xA7\x88\xF0\x9F\x98\x80.html", nullptr, kPage},
      {"aper\xC3\xA7u_\xC3\x91\x61nd\xC3\xBA.html", "old", kPage},
  };
  const TemporaryDirectory dir;
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = dir.file(c.name);
    if (c.before != nullptr) WriteBytes(path, c.before);
    bool created = false;
    portable::WritePreviewFile(path.u8string(), c.bytes, created);
    EXPECT_TRUE(created);
    EXPECT_EQ(ReadBytes(path), c.bytes);
  }
  std::size_t names = 0;
  for (const auto &entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().u8string();
    EXPECT_TRUE(std::any_of(std::begin(kCases), std::end(kCases), [&](const auto &c) { return name == c.name; }))
        << name;
    ++names;
  }
  EXPECT_EQ(names, std::size(kCases));
}

TEST(WritePreviewFile, PlaceThatCannotBeCreatedIsNamedWhole) {
  const TemporaryDirectory dir;
  // 文件夹😀: the message keeps the name as the caller gave it.
  const std::filesystem::path folder = dir.file("\xE6\x96\x87\xE4\xBB\xB6\xE5\xA4\xB9\xF0\x9F\x98\x80");
  std::filesystem::create_directory(folder);
#ifdef _WIN32
  const int directoryError = EACCES;
#else
  const int directoryError = EISDIR;
#endif
  const struct {
    const char *name;
    std::filesystem::path path;
    int error;
  } kCases[] = {
      {"a directory", folder, directoryError},
      {"in a missing directory", dir.file("absent") / "files.html", ENOENT},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    bool created = false;
    EXPECT_EQ(FailureOf([&] { portable::WritePreviewFile(c.path.u8string(), kPage, created); }),
              CannotCreate(c.path, c.error));
    EXPECT_FALSE(created);
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

#ifdef _WIN32

// The file is the writer's alone while it writes: a program that has it open,
// even one that lets others read and write, keeps the writer out, as the
// writer keeps others out.
TEST(WritePreviewFile, FileOpenElsewhereIsNotWritten) {
  const TemporaryDirectory dir;
  const std::filesystem::path path = dir.file("files.html");
  WriteBytes(path, "the page being read");
  const HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  bool created = false;
  const std::string failure = FailureOf([&] { portable::WritePreviewFile(path.u8string(), kPage, created); });
  CloseHandle(reader);
  EXPECT_EQ(failure, CannotCreate(path, EACCES));
  EXPECT_FALSE(created);
  EXPECT_EQ(ReadBytes(path), "the page being read");
}

#else

// /dev/full takes the opening and refuses every byte.
TEST(WritePreviewFile, RefusedBytesAreAStreamWriteError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  bool created = false;
  EXPECT_EQ(FailureOf([&] { portable::WritePreviewFile("/dev/full", kPage, created); }), "Stream write error");
  EXPECT_TRUE(created);
}

#endif

}  // namespace
