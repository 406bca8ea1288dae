#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "generator_fixture.h"
#include "portable/utf16.h"

namespace {

// The application manifest embedded in the program at `path`, or "" for none.
std::string ManifestOf(const std::string &path) {
  const HMODULE module = LoadLibraryExW(portable::Utf8ToUtf16(path).c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) {
    ADD_FAILURE() << "cannot load " << path;
    return {};
  }
  std::string manifest;
  // Resource 1 is the manifest Windows reads when it starts a program.
  if (const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
    const HGLOBAL loaded = LoadResource(module, resource);
    manifest.assign(static_cast<const char *>(LockResource(loaded)), SizeofResource(module, resource));
  }
  FreeLibrary(module);
  return manifest;
}

// The shipped generator asks for UTF-8 as its code page, a second guard for
// names besides its wide-character calls; the build the tests run does not,
// so that they meet the run's legacy code page.
TEST(GeneratorManifest, OnlyTheShippedGeneratorAsksForUtf8) {
  const std::string kUtf8CodePage = ">UTF-8</activeCodePage>";
  const std::string shipped = Generators().back();
  ASSERT_NE(shipped, TestedGenerator);
  EXPECT_NE(ManifestOf(shipped).find(kUtf8CodePage), std::string::npos);
  EXPECT_EQ(ManifestOf(TestedGenerator).find("activeCodePage"), std::string::npos);
}

}  // namespace
