#include "design/tag_scanner.h"

#include <string>
#include <string_view>

namespace design {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// LowerName() into storage that is reused from tag to tag; a character at a
// time, as names are short and mostly fit the storage a string has inside.
void AssignLower(std::string &out, std::string_view text) {
  out.clear();
  for (char c : text) out.push_back(Lower(c));
}

// Whether `name` (lower-case) is at `at`, in any case, followed by what
// ends a tag name: the text's end does not.
bool TagNameAt(std::string_view text, std::size_t at, std::string_view name) {
  if (text.size() - at <= name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (Lower(text[at + i]) != name[i]) return false;
  }
  const char after = text[at + name.size()];
  return IsSpace(after) || after == '/' || after == '>';
}

// The end of a comment that starts at `from`, after its "<!--".
std::size_t CommentEnd(std::string_view text, std::size_t from) {
  if (text.compare(from, 1, ">") == 0) return from + 1;
  if (text.compare(from, 2, "->") == 0) return from + 2;
  for (std::size_t dashes = text.find("--", from); dashes != kNone; dashes = text.find("--", dashes + 1)) {
    if (text.compare(dashes + 2, 1, ">") == 0) return dashes + 3;
    if (text.compare(dashes + 2, 2, "!>") == 0) return dashes + 4;
  }
  return text.size();
}

std::size_t AfterNext(std::string_view text, char c, std::size_t from) {
  const std::size_t found = text.find(c, from);
  return found == kNone ? text.size() : found + 1;
}

// Where the end tag of a raw text element called `name` starts, at or after
// `from`, or the text's end.
std::size_t RawTextEnd(std::string_view text, std::size_t from, std::string_view name) {
  for (std::size_t at = text.find("</", from); at != kNone; at = text.find("</", at + 1)) {
    if (TagNameAt(text, at + 2, name)) return at;
  }
  return text.size();
}

// Where "</script" ends a script's text, at or after `from`, or the text's
// end. Inside "<!--" a "<script" starts a stretch in which "</script" only
// goes back to the escaped text, and "-->" ends both.
std::size_t ScriptTextEnd(std::string_view text, std::size_t from) {
  enum class State { Data, Escaped, DoubleEscaped } state = State::Data;
  std::size_t i = from;
  while (i < text.size()) {
    const char c = text[i];
    if (state != State::Data && text.compare(i, 3, "-->") == 0) {
      state = State::Data;
      i += 3;
      continue;
    }
    if (c != '<') {
      ++i;
      continue;
    }
    if (state == State::Data && text.compare(i, 4, "<!--") == 0) {
      state = State::Escaped;
      // The dashes of "<!--" count towards an immediate "-->".
      i += 2;
      continue;
    }
    if (text.compare(i, 2, "</") == 0 && TagNameAt(text, i + 2, "script")) {
      if (state != State::DoubleEscaped) return i;
      state = State::Escaped;
      i += 8;
      continue;
    }
    if (state == State::Escaped && TagNameAt(text, i + 1, "script")) {
      state = State::DoubleEscaped;
      i += 7;
      continue;
    }
    ++i;
  }
  return text.size();
}

// Reads the tag whose "<" is at `start` and whose name begins at
// `nameStart`, the way a browser's tokenizer does; returns where it ends.
std::size_t ReadTag(std::string_view text, std::size_t start, std::size_t nameStart, Tag &tag) {
  const std::size_t n = text.size();
  std::size_t i = nameStart;
  while (i < n && !IsSpace(text[i]) && text[i] != '/' && text[i] != '>') ++i;
  AssignLower(tag.name, text.substr(nameStart, i - nameStart));
  tag.nameSpan = {nameStart, i - nameStart};
  tag.selfClosing = false;
  tag.complete = false;
  tag.attributes.clear();
  tag.attributesEnd = i;
  while (true) {
    while (i < n && IsSpace(text[i])) ++i;
    if (i >= n) break;
    if (text[i] == '>') {
      tag.complete = true;
      ++i;
      break;
    }
    if (text[i] == '/') {
      ++i;
      if (i < n && text[i] == '>') {
        tag.selfClosing = true;
        tag.complete = true;
        ++i;
        break;
      }
      continue;
    }
    Attribute &attribute = tag.attributes.emplace_back();
    const std::size_t nameBegin = i++;
    while (i < n && !IsSpace(text[i]) && text[i] != '/' && text[i] != '>' && text[i] != '=') ++i;
    AssignLower(attribute.name, text.substr(nameBegin, i - nameBegin));
    attribute.nameSpan = {nameBegin, i - nameBegin};
    attribute.valueSpan = {i, 0};
    attribute.span = attribute.nameSpan;
    tag.attributesEnd = i;
    std::size_t j = i;
    while (j < n && IsSpace(text[j])) ++j;
    if (j >= n) {
      i = j;
      break;
    }
    if (text[j] != '=') {
      i = j;
      continue;
    }
    attribute.hasValue = true;
    ++j;
    while (j < n && IsSpace(text[j])) ++j;
    if (j >= n) {
      attribute.valueSpan = {j, 0};
      attribute.span = {nameBegin, j - nameBegin};
      tag.attributesEnd = j;
      i = j;
      break;
    }
    if (text[j] == '"' || text[j] == '\'') {
      attribute.quote = text[j];
      const std::size_t close = text.find(text[j], j + 1);
      const std::size_t valueEnd = close == kNone ? n : close;
      attribute.valueSpan = {j + 1, valueEnd - j - 1};
      i = close == kNone ? n : close + 1;
    } else {
      std::size_t k = j;
      while (k < n && !IsSpace(text[k]) && text[k] != '>') ++k;
      attribute.valueSpan = {j, k - j};
      i = k;
    }
    attribute.span = {nameBegin, i - nameBegin};
    tag.attributesEnd = i;
  }
  tag.span = {start, i - start};
  return i;
}

}  // namespace

void TagScanner::pass(Passed::Kind kind, std::size_t from, std::size_t to) {
  if (passed && (to > from || kind != Passed::Kind::Markup)) passed->push_back({kind, {from, to - from}});
}

bool IsRawTextElement(std::string_view name) {
  static constexpr std::string_view kNames[] = {"title",   "textarea", "style",    "xmp",     "iframe",
                                                "noembed", "noframes", "noscript", "script", "plaintext"};
  for (std::string_view known : kNames) {
    if (name == known) return true;
  }
  return false;
}

std::size_t SkippedMarkupEnd(std::string_view text, std::size_t at) {
  const std::size_t n = text.size();
  if (at + 1 >= n || text[at] != '<') return at;
  const char c = text[at + 1];
  if (c == '!' && text.compare(at, 4, "<!--") == 0) return CommentEnd(text, at + 4);
  if (c == '!' || c == '?' || (c == '/' && at + 2 < n && text[at + 2] != '>' && !IsAlpha(text[at + 2]))) {
    return AfterNext(text, '>', at + 2);
  }
  // "</>" is dropped; "</" at the text's end is text.
  if (c == '/' && at + 2 < n && text[at + 2] == '>') return at + 3;
  return at;
}

bool TagScanner::next(Tag &tag) {
  const std::size_t n = text.size();
  if (!rawElement.empty()) {
    const std::size_t from = position;
    if (rawElement == "plaintext") {
      position = n;
    } else if (rawElement == "script") {
      position = ScriptTextEnd(text, position);
    } else {
      position = RawTextEnd(text, position, rawElement);
    }
    const bool escapable = rawElement == "title" || rawElement == "textarea";
    pass(escapable ? Passed::Kind::EscapableRawText : Passed::Kind::RawText, from, position);
    rawElement.clear();
  }
  while (position < n) {
    const std::size_t open = text.find('<', position);
    if (open == kNone || open + 1 >= n) break;
    const char c = text[open + 1];
    if (IsAlpha(c) || (c == '/' && open + 2 < n && IsAlpha(text[open + 2]))) {
      tag.end = c == '/';
      position = ReadTag(text, open, open + (tag.end ? 2 : 1), tag);
      if (!tag.end && tag.complete && IsRawTextElement(tag.name)) rawElement = tag.name;
      return true;
    }
    const std::size_t skipped = SkippedMarkupEnd(text, open);
    if (skipped > open) pass(Passed::Kind::Markup, open, skipped);
    position = skipped > open ? skipped : open + 1;
  }
  position = n;
  return false;
}

std::vector<Tag> ScanTags(std::string_view text) {
  std::vector<Tag> tags;
  TagScanner scanner(text);
  Tag tag;
  while (scanner.next(tag)) tags.push_back(tag);
  return tags;
}

std::optional<Tag> TagAt(std::string_view text, std::size_t at) {
  Tag tag;
  if (!TagAt(text, at, tag)) return std::nullopt;
  return tag;
}

bool TagAt(std::string_view text, std::size_t at, Tag &tag) {
  if (at >= text.size() || text[at] != '<') return false;
  const bool end = at + 1 < text.size() && text[at + 1] == '/';
  const std::size_t nameStart = at + (end ? 2 : 1);
  if (nameStart >= text.size() || !IsAlpha(text[nameStart])) return false;
  tag.end = end;
  ReadTag(text, at, nameStart, tag);
  return true;
}

const Attribute *FindAttribute(const Tag &tag, std::string_view lowerName) {
  for (const Attribute &attribute : tag.attributes) {
    if (attribute.name == lowerName) return &attribute;
  }
  return nullptr;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::string LowerName(std::string_view name) {
  std::string lower;
  AssignLower(lower, name);
  return lower;
}

bool IsVoidElement(std::string_view name) {
  static constexpr std::string_view kNames[] = {"area",  "base", "basefont", "bgsound", "br",    "col",
                                                "embed", "frame", "hr",      "img",     "input", "keygen",
                                                "link",  "meta", "param",   "source",  "track", "wbr"};
  for (std::string_view known : kNames) {
    if (SameName(name, known)) return true;
  }
  return false;
}

}  // namespace design
