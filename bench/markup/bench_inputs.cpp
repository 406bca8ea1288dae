#include "bench_inputs.h"

#include <cstdio>
#include <cstdlib>
#include <string>

std::string HotWords(std::size_t count) {
  static const char *const kWords[] = {"Lumaset", "Trivane", "Qorvex360", "连衣裙", "新款T恤"};
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0) text += '|';
    text += kWords[i % 5];
    text += std::to_string(i);
  }
  return text;
}

std::string MixedBreakCustomCode(std::size_t bytes) {
  static const char *const kBreaks[] = {"\r\n", "\n", "\r"};
  std::string text;
  text.reserve(bytes + 128);
  for (std::size_t i = 0; text.size() < bytes; ++i) {
    text += "<a href=\"http://qorvex360.taobao.com/category-";
    text += std::to_string(i);
    text += ".htm\"><img src=\"https://img.example/banner.jpg\" alt=\"促销\"/></a>";
    text += kBreaks[i % 3];
  }
  return text;
}

void Check(bool ok, const char *what) {
  if (!ok) {
    std::fprintf(stderr, "benchmark input check failed: %s\n", what);
    std::exit(1);
  }
}
