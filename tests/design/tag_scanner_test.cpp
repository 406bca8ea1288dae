#include "design/tag_scanner.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace design {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char &c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

// The tags as "name attribute=value ...", "|" between tags: "/" before an
// end tag's name, the value in its quotes as written, " /" for "/>" and
// " …" for a tag the text ends in. Checks on the way that every range lies
// in the text, in order, and holds what it names.
std::string Describe(std::string_view text) {
  std::string out;
  std::size_t last = 0;
  for (const Tag &tag : ScanTags(text)) {
    EXPECT_GE(tag.span.offset, last);
    EXPECT_LE(tag.span.end(), text.size());
    EXPECT_EQ(text[tag.span.offset], '<');
    if (tag.complete) {
      EXPECT_EQ(text[tag.span.end() - 1], '>');
    }
    EXPECT_EQ(Lower(text.substr(tag.nameSpan.offset, tag.nameSpan.size)), tag.name);
    last = tag.span.end();
    if (!out.empty()) out += '|';
    out += (tag.end ? "/" : "") + tag.name;
    std::size_t previous = tag.nameSpan.end();
    for (const Attribute &attribute : tag.attributes) {
      EXPECT_GE(attribute.span.offset, previous);
      EXPECT_LE(attribute.span.end(), tag.span.end());
      EXPECT_EQ(Lower(text.substr(attribute.nameSpan.offset, attribute.nameSpan.size)), attribute.name);
      previous = attribute.span.end();
      out += " " + attribute.name;
      if (attribute.hasValue) {
        const std::string quote = attribute.quote ? std::string(1, attribute.quote) : "";
        out += "=" + quote + std::string(text.substr(attribute.valueSpan.offset, attribute.valueSpan.size)) + quote;
      }
    }
    EXPECT_EQ(tag.attributesEnd, previous);
    if (tag.selfClosing) out += " /";
    if (!tag.complete) out += " …";
  }
  return out;
}

struct Case {
  const char *name;
  std::string text;
  std::string tags;
};

TEST(ScanTags, ReadsTagsAsBrowsersTokenizeThem) {
  const Case kCases[] = {
      {"plain", "<p class=\"a\">x</p>", "p class=\"a\"|/p"},
      {"names lower-cased, values as written", "<IMG SRC=x Alt='1>2'/>", "img src=x alt='1>2' /"},
      {"Chinese text and values", "<p title=\"标题\">中文<b>", "p title=\"标题\"|b"},
      {"line breaks inside a tag", "<img \r\nsrc=\"a\r\nb\"/>", "img src=\"a\r\nb\" /"},
      {"attributes without spaces or values", "<a b c=d e = \"f\" g='h'i=j k=l/ m>", "a b c=d e=\"f\" g='h' i=j k=l/ m"},
      {"a slash that does not close", "<a/ b>", "a b"},
      {"equals sign starting a name", "<a =x>", "a =x"},
      {"missing value", "<a b=>", "a b="},
      {"end tag with a quoted >", "</P foo=\"a>b\">", "/p foo=\"a>b\""},
      {"comment skipped", "a<!-- <b> -->c<i>", "i"},
      {"abrupt comments", "<!--><b><!---><i>", "b|i"},
      {"comment ended by --!>", "<!-- x --!><b>", "b"},
      {"dashes before the end", "<!-- a ---><b>", "b"},
      {"unterminated comment", "<!-- <b>", ""},
      {"declarations and processing instructions", "<!DOCTYPE html><?xml x?><![CDATA[<b>]]><i>", "i"},
      {"stray less-than signs", "a < b <3 <<p>", "p"},
      {"end tags that are not tags", "</>x</ p></3><b>", "b"},
      {"less-than at the end", "x<", ""},
      {"end-tag opening at the end", "x</", ""},
      {"script text", "<script>if (a<b) x=\"</p>\";</script><i>", "script|/script|i"},
      {"script with a nested script in a comment",
       "<script><!--<script>x</script>y--></script><b>", "script|/script|b"},
      {"script comment closed at once", "<script><!--></script><b>", "script|/script|b"},
      {"style, title, textarea", "<style>p>a{}</style><title><b></TITLE ><textarea><i></textarea><u>",
       "style|/style|title|/title|textarea|/textarea|u"},
      {"raw text ends only at its own end tag", "<xmp></xmpx></xmp><b>", "xmp|/xmp|b"},
      {"raw text to the end", "<noscript><b>", "noscript"},
      {"plaintext to the end", "<plaintext></plaintext><b>", "plaintext"},
      {"unterminated tag", "<p>x<img src=\"a", "p|img src=\"a\" …"},
      {"unterminated unquoted value", "<img src=a", "img src=a …"},
      {"NUL and invalid UTF-8 are bytes", std::string("<a\0b x=\xff>\xc3", 10), std::string("a\0b x=\xff", 7)},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(c.text), c.tags);
  }
}

// What the scanner passes over between tags, as "kind:text" with "|"
// between: M markup that makes no element, R raw text, E escapable raw text.
TEST(TagScanner, TellsWhatItPassesOver) {
  const Case kCases[] = {
      {"comments", "a<!-- <b> -->b<!-->c", "M:<!-- <b> -->|M:<!-->"},
      {"declarations and dropped end tags", "<!DOCTYPE html><?x?></ p></>x</", "M:<!DOCTYPE html>|M:<?x?>|M:</ p>|M:</>"},
      {"raw text, empty too", "<script>a<b</script><style></style>", "R:a<b|R:"},
      {"escapable raw text", "<title>a&amp;</title><textarea>x", "E:a&amp;|E:x"},
      {"unterminated comment", "<p><!-- x", "M:<!-- x"},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<Passed> passed;
    TagScanner scanner(c.text, &passed);
    Tag tag;
    while (scanner.next(tag)) {
    }
    std::string out;
    for (const Passed &item : passed) {
      if (!out.empty()) out += '|';
      out += item.kind == Passed::Kind::Markup ? "M:" : item.kind == Passed::Kind::RawText ? "R:" : "E:";
      out += c.text.substr(item.span.offset, item.span.size);
    }
    EXPECT_EQ(out, c.tags);
  }
}

// Every field of a tag, offsets included, to compare two readings of it.
std::string Fields(const Tag &tag) {
  const auto span = [](const Span &s) { return std::to_string(s.offset) + "+" + std::to_string(s.size); };
  std::string out = (tag.end ? "/" : "") + tag.name + " " + span(tag.span) + " " + span(tag.nameSpan) +
                    (tag.selfClosing ? " /" : "") + (tag.complete ? "" : " …") + " @" +
                    std::to_string(tag.attributesEnd);
  for (const Attribute &attribute : tag.attributes) {
    out += " [" + attribute.name + " " + span(attribute.nameSpan) + " " + span(attribute.valueSpan) + " " +
           span(attribute.span) + (attribute.quote ? std::string(1, attribute.quote) : "") +
           (attribute.hasValue ? "=" : "") + "]";
  }
  return out;
}

// Read at its own offset, each tag the scanner finds is the same tag.
TEST(TagAt, ReadsATagAsTheScannerDoes) {
  const std::string texts[] = {
      "<p class=\"a\">x</p>",
      "<IMG SRC=x Alt='1>2'/>",
      "<img \r\nsrc=\"a\r\nb\"/>",
      "<a b c=d e = \"f\" g='h'i=j k=l/ m>",
      "<a/ b><a =x><a b=>",
      "</P foo=\"a>b\">",
      "<p>x<img src=\"a",
      "<img src=a",
      std::string("<a\0b x=\xff>\xc3", 10),
  };
  for (const std::string &text : texts) {
    SCOPED_TRACE(text);
    const std::vector<Tag> tags = ScanTags(text);
    ASSERT_FALSE(tags.empty());
    for (const Tag &tag : tags) {
      const std::optional<Tag> read = TagAt(text, tag.span.offset);
      ASSERT_TRUE(read.has_value());
      EXPECT_EQ(Fields(*read), Fields(tag));
    }
  }
}

TEST(TagAt, ReadsWhereverItIsAskedAndNowhereElse) {
  // Not knowing what comes before, it reads a tag inside a comment too.
  const std::optional<Tag> inComment = TagAt("<!-- <B x=1> -->", 5);
  ASSERT_TRUE(inComment.has_value());
  EXPECT_EQ(inComment->name, "b");
  EXPECT_EQ(inComment->span.end(), 12u);
  const struct {
    const char *name;
    std::string text;
    std::size_t at;
  } kNone[] = {
      {"not at a \"<\"", "a<b>", 0},
      {"a \"<\" and a space", "a < b", 2},
      {"a \"<\" and a digit", "<3", 0},
      {"a comment", "<!-- x -->", 0},
      {"an empty end tag", "</>", 0},
      {"an end tag's \"/\" and a space", "</ p>", 0},
      {"\"<\" at the end", "x<", 1},
      {"\"</\" at the end", "x</", 1},
      {"past the end", "<p>", 3},
      {"empty text", "", 0},
  };
  for (const auto &c : kNone) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(TagAt(c.text, c.at).has_value());
  }
}

TEST(SameName, ComparesAsciiLettersWithoutCase) {
  EXPECT_TRUE(SameName("IMG", "img"));
  EXPECT_TRUE(SameName("Map-1", "mAP-1"));
  EXPECT_TRUE(SameName("", ""));
  EXPECT_FALSE(SameName("img", "imgs"));
  EXPECT_FALSE(SameName("\xC3\x84", "\xC3\xA4"));  // Ä and ä: not ASCII letters
  EXPECT_FALSE(SameName("@", "`"));                  // one below "A" and "a"
  EXPECT_FALSE(SameName("[", "{"));                  // one past "Z" and "z"
  EXPECT_EQ(LowerName("Map1_ÄZ"), "map1_Äz");
}

TEST(IsVoidElement, KnowsTheElementsWithoutEndTags) {
  for (const char *name : {"area", "IMG", "br", "Input", "hr", "meta", "link", "wbr", "source", "embed", "col",
                           "param", "basefont", "bgsound", "frame", "keygen", "track", "base"}) {
    EXPECT_TRUE(IsVoidElement(name)) << name;
  }
  for (const char *name : {"map", "a", "div", "p", "image", "imgs", "", "template", "script"}) {
    EXPECT_FALSE(IsVoidElement(name)) << name;
  }
}

TEST(ScanTags, GivesWhereAnAttributeCanBeAdded) {
  const std::string text = "<area href=x />";
  const Tag tag = ScanTags(text).at(0);
  EXPECT_EQ(text.substr(0, tag.attributesEnd), "<area href=x");
  EXPECT_TRUE(tag.selfClosing);
  EXPECT_EQ(ScanTags("<br>").at(0).attributesEnd, 3u);
}

TEST(FindAttribute, GivesTheFirstOfRepeats) {
  const std::string text = "<img SRC=a src=b>";
  const Tag tag = ScanTags(text).at(0);
  const Attribute *src = FindAttribute(tag, "src");
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(text.substr(src->valueSpan.offset, src->valueSpan.size), "a");
  EXPECT_EQ(FindAttribute(tag, "alt"), nullptr);
}

}  // namespace
}  // namespace design
