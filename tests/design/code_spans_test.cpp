#include "design/code_spans.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace design {
namespace {

// The text with each span in brackets, its kind's letter first: T a tag's
// own characters, N an attribute name, V a value, C a comment, R a
// reference; "^" after the letter for a span that starts a tag or comment.
std::string Describe(std::string_view text, const std::vector<CodeSpan> &spans) {
  static constexpr char kLetters[] = {'T', 'N', 'V', 'C', 'R'};
  std::string out;
  std::size_t at = 0;
  for (const CodeSpan &span : spans) {
    EXPECT_GE(span.offset, at);
    EXPECT_GT(span.size, 0u);
    EXPECT_LE(span.end(), text.size());
    out.append(text.substr(at, span.offset - at));
    out += '[';
    out += kLetters[static_cast<int>(span.kind)];
    if (span.start) out += '^';
    out += ':';
    out.append(text.substr(span.offset, span.size));
    out += ']';
    at = span.end();
  }
  out.append(text.substr(at));
  return out;
}

struct Case {
  const char *name;
  std::string text;
  std::string spans;
};

TEST(CodeSpans, ColoursTagsAttributesValuesCommentsAndReferences) {
  const Case kCases[] = {
      {"attributes", "<a href='x' target=_blank hidden>a</a>",
       "[T^:<a ][N:href][T:=][V:'x'][T: ][N:target][T:=][V:_blank][T: ][N:hidden][T:>]a[T^:</a>]"},
      {"self-closing", "<img src=\"a.jpg\"/>", "[T^:<img ][N:src][T:=][V:\"a.jpg\"][T:/>]"},
      {"crlf", "<img\r\nsrc=\"a.jpg\"\r\nalt = x>\r\n", "[T^:<img\r\n][N:src][T:=][V:\"a.jpg\"][T:\r\n][N:alt][T: = ][V:x][T:>]\r\n"},
      {"chinese", "<p title=\"中文\">店铺&amp;首页</p>",
       "[T^:<p ][N:title][T:=][V:\"中文\"][T:>]店铺[R:&amp;]首页[T^:</p>]"},
      {"references", "&copy; &#20013; &#x4e2d &nbsp AT&T &x; &1;",
       "[R:&copy;] [R:&#20013;] [R:&#x4e2d] [R:&nbsp] AT&T [R:&x;] &1;"},
      {"reference in value", "<a href='?a=1&amp;b=2'>", "[T^:<a ][N:href][T:=][V:'?a=1][R:&amp;][V:b=2'][T:>]"},
      {"comment", "a<!-- <b> -->b", "a[C^:<!-- <b> -->]b"},
      {"unclosed comment", "<p><!-- x <b>\r\n<i>", "[T^:<p>][C^:<!-- x <b>\r\n<i>]"},
      {"other markup", "<!DOCTYPE html><?xml x?></ x></>", "[C^:<!DOCTYPE html>][C^:<?xml x?>][C^:</ x>][C^:</>]"},
      {"unclosed tag", "<div>\r\n<img src=\"a", "[T^:<div>]\r\n[T^:<img ][N:src][T:=][V:\"a]"},
      {"value left open at the end", "<a href=", "[T^:<a ][N:href][T:=]"},
      {"text that starts no tag", "a < b <3 </", "a < b <3 </"},
      {"script", "<script>if(a<b&amp;)x='</p>'</script>", "[T^:<script>]if(a<b&amp;)x='</p>'[T:</script>]"},
      {"escapable raw text", "<title>a&amp;<b></title>", "[T^:<title>]a[R:&amp;]<b>[T:</title>]"},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(c.text, CodeSpans(c.text)), c.spans);
  }
}

// A character that is not ASCII may stand as one byte of 0x80 or more, as
// a window's text of UTF-16 units does.
TEST(CodeSpans, ReadsCharactersAsOneByteEachAlike) {
  const std::string utf8 = "<p title=\"中\">文&amp;</p>";
  const std::string narrowed = "<p title=\"\x80\">\x80&amp;</p>";
  const std::vector<CodeSpan> spans = CodeSpans(narrowed);
  ASSERT_EQ(spans.size(), CodeSpans(utf8).size());
  EXPECT_EQ(Describe(narrowed, spans), "[T^:<p ][N:title][T:=][V:\"\x80\"][T:>]\x80[R:&amp;][T^:</p>]");
}

// A sliced banner of about 2 KB: an image, its map of areas, a link.
std::string Banner(int n) {
  std::string banner = "<div class=\"b" + std::to_string(n) + "\"><img src=\"https://img.example.com/" +
                       std::to_string(n) + ".jpg\" usemap=\"#m" + std::to_string(n) + "\"/>\r\n<map name=\"m" +
                       std::to_string(n) + "\">\r\n";
  for (int area = 0; area < 15; ++area) {
    banner += "  <area shape=\"rect\" coords=\"" + std::to_string(area * 60) + ",0," + std::to_string(area * 60 + 60) +
              ",150\" href=\"https://shop.example.com/?a=1&amp;b=" + std::to_string(area) + "\" target=\"_blank\">\r\n";
  }
  return banner + "</map><!-- " + std::to_string(n) + " --></div>\r\n";
}

std::string Mebibyte() {
  std::string block;
  for (int n = 0; block.size() < 1024 * 1024; ++n) block += Banner(n);
  return block;
}

TEST(CodeColoring, ReadsOnlyAsFarAsAsked) {
  const std::string block = Mebibyte();
  CodeColoring coloring(block);
  const CodeColoring::Range first = coloring.spans(0, 100);
  ASSERT_NE(first.begin, first.end);
  EXPECT_EQ(first.begin->offset, 0u);
  EXPECT_LT(coloring.readUpTo(), 4096u);
  const CodeColoring::Range all = coloring.spans(0, block.size());
  EXPECT_EQ(coloring.readUpTo(), block.size());
  EXPECT_EQ(std::vector<CodeSpan>(all.begin, all.end), CodeSpans(block));
}

TEST(CodeColoring, AnUnclosedCommentColoursTheRestOfALargeBlock) {
  std::string block = Mebibyte();
  // Without the banners' own comments, whose end would end it.
  for (std::size_t end = block.find("-->"); end != std::string::npos; end = block.find("-->", end)) block[end + 2] = ' ';
  CodeColoring coloring(block);
  coloring.spans(0, block.size());
  coloring.replace(0, 0, "<!--");
  const CodeColoring::Range after = coloring.spans(0, block.size() + 4);
  ASSERT_EQ(after.end - after.begin, 1);
  EXPECT_EQ(after.begin->kind, CodeKind::Comment);
  EXPECT_EQ(after.begin->end(), block.size() + 4);
}

// After each change, the spans are those of a fresh reading of the text,
// whether the part around the change was read before or not.
TEST(CodeColoring, ReadsAgainWhatAChangeMayChange) {
  struct Edit {
    const char *name;
    std::string text;
    std::size_t offset;
    std::size_t removed;
    std::string inserted;
  };
  const Edit kEdits[] = {
      {"comment opened", "<b>x</b><i>y</i>", 0, 0, "<!--"},
      {"comment closed", "<!--<b>x</b><i>y</i>", 8, 0, "-->"},
      {"quote opened", "<a title=x>b</a><i>", 9, 0, "\""},
      {"tag finished", "<img src=a<b>", 10, 0, ">"},
      {"typed at the end", "x<img src=\"a", 12, 0, "b\">"},
      {"reference finished", "a&amp<b>", 5, 0, ";"},
      {"reference broken", "a&amp;<b>", 5, 1, "x"},
      {"script closed", "<script>a</p><i>b", 9, 0, "</script>"},
      {"script end tag broken", "<script>a</script><i>b", 11, 1, ""},
      {"text before a tag", "a<b>c", 1, 0, "<"},
      {"all removed", "<b>x</b>", 0, 8, ""},
      {"crlf", "<img\r\nsrc=a>\r\n<p>", 4, 2, "\r\n\r\n"},
  };
  for (const Edit &edit : kEdits) {
    SCOPED_TRACE(edit.name);
    for (std::size_t readFirst : {std::size_t{0}, std::size_t{2}, edit.text.size()}) {
      CodeColoring coloring(edit.text);
      coloring.spans(0, readFirst);
      coloring.replace(edit.offset, edit.removed, edit.inserted);
      std::string changed = edit.text;
      changed.replace(edit.offset, edit.removed, edit.inserted);
      const CodeColoring::Range all = coloring.spans(0, changed.size());
      EXPECT_EQ(Describe(changed, std::vector<CodeSpan>(all.begin, all.end)), Describe(changed, CodeSpans(changed)));
    }
  }
}

}  // namespace
}  // namespace design
