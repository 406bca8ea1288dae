/*
 * Writes and reads whole files in binary mode, so line endings such as \r\n stay as they are.
 */
#include "file_bytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

void WriteBytes(const std::filesystem::path &path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing here exposes a failed open or write; the destructor would swallow the error.
  if (!file.flush()) throw std::runtime_error("cannot write " + path.u8string());
}

std::string ReadBytes(const std::filesystem::path &path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.u8string());
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
