#ifndef TESTS_SUPPORT_FILE_BYTES_H_
#define TESTS_SUPPORT_FILE_BYTES_H_

#include <filesystem>
#include <string>
#include <string_view>

// WriteBytes()
//
// Replaces the file at `path` with exactly `bytes`; throws
// std::runtime_error when that fails.
void WriteBytes(const std::filesystem::path &path, std::string_view bytes);

// ReadBytes()
//
// Every byte of the file at `path`; throws std::runtime_error when it cannot
// be opened.
std::string ReadBytes(const std::filesystem::path &path);

#endif  // TESTS_SUPPORT_FILE_BYTES_H_
