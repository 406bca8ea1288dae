#include "markup/search_box.h"

#include <string>
#include <string_view>
#include <vector>

#include "markup/line_list.h"
#include "markup/pieces.h"
#include "markup/read_integer.h"
#include "markup/search_form.h"

namespace markup {

namespace {

// Codes 1 to 32. UTF-8 continuation and lead bytes are all above 127, so a
// byte-wise walk never takes part of a multi-byte character for a blank, a
// delimiter or a quote.
bool IsBlank(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

}  // namespace

std::vector<std::string> SplitHotWords(std::string_view text) {
  std::vector<std::string> words;
  const std::size_t size = text.size();
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < size && IsBlank(text[i])) ++i;
  };

  skipBlanks();
  while (i < size) {
    std::string word;
    if (text[i] == '"') {
      ++i;
      while (i < size) {
        if (text[i] == '"') {
          if (i + 1 < size && text[i + 1] == '"') {
            word += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        word += text[i++];
      }
    } else {
      const std::size_t start = i;
      while (i < size && !IsBlank(text[i]) && text[i] != '|') ++i;
      word.assign(text, start, i - start);
    }
    words.push_back(std::move(word));

    skipBlanks();
    if (i < size && text[i] == '|') {
      if (i + 1 == size) words.emplace_back();
      ++i;
      skipBlanks();
    }
  }
  return words;
}

std::string BuildHotWordRow(const TSearchBoxSettings &s) {
  if (s.edtreci.empty()) {
    return LineListText("<div style=\"font-size:12px;margin-top:5px;\"></div>");
  }
  std::string row;
  AppendPieces(row, {"<div style=\"font-size:12px;margin-top:5px;color:", s.edtrecise, "\">",
                     "热搜："});
  for (const std::string &word : SplitHotWords(s.edtreci)) {
    AppendPieces(row, {"<a style=\"text-decoration:none;color:", s.edtrecise, "\" href=\"",
                       s.edtdizhi, "/search.htm?keyword=", word, "\" target=\"_blank\">", word,
                       "</a>&nbsp;", "\r\n"});
  }
  row += "</div>";
  return LineListText(row);
}

std::string BuildSearchBoxCode(const TSearchBoxSettings &s) {
  const std::string keywordWidth =
      IntToStr(WrapSub(ReadField(s, &TSearchBoxSettings::edtwenbenkuan),
                       ReadField(s, &TSearchBoxSettings::edtwenbentukuan)));
  const std::string opening = JoinPieces({"<form style=\"height:", s.edtgaodu, "px;\" action=\""});

  std::string code;
  AppendSearchForm(code, s,
                   {opening, keywordWidth, "px;line-height:", "px;line-height:", s.edtgaodu});
  code += BuildHotWordRow(s);
  return code;
}

}  // namespace markup
