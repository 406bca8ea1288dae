/*
 * Turns a found problem into byte edits on the design's texts, and makes those edits. FixesFor()
 * picks the builder for a problem's code, ApplyFix() writes the result into a copy of the
 * settings, and FixAll() alternates checking and fixing, because each edit moves the positions of
 * the problems after it. Every change is counted in bytes of the text as written, entities
 * undecoded, so values are escaped again before they go in. The local images have their own path:
 * one shared walk numbers the distinct paths, which keeps the indexes of LocalImages() and
 * ReplaceLocalImages() in step.
 */
#include "check/fixes.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "check/addresses.h"
#include "check/fix_rules.h"
#include "check/memo_text.h"
#include "design/attribute_values.h"

namespace check {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// An address put inside an unquoted url(): what would end it or the
// attribute around it percent-encoded.
std::string InCssUrl(std::string_view address) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : address) {
    // Plain char may be signed; as one, a UTF-8 byte would be negative, fall under 0x20 and index
    // kHex out of range.
    const auto byte = static_cast<unsigned char>(c);
    // A space becomes %20 and "(" becomes %28. "%" itself passes, so an address that is already
    // percent-encoded is not encoded twice, and UTF-8 bytes above 0x7F pass too.
    if (byte <= 0x20 || c == '"' || c == '\'' || c == '(' || c == ')' || c == '\\' || byte == 0x7F) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

// An image on the seller's computer, as the check finds one (local-file):
// not template code, and no host the seller only left the scheme off.
bool IsLocalImage(const TagAddress &address) {
  return address.use == AddressUse::Image && !TemplateCode(address.value) &&
         ClassifyAddress(address.value) == AddressKind::Local && !HostWithoutScheme(address.value);
}

// The local images of the block, each with its attribute (or style) and
// its path's index among LocalImages().
struct LocalUse {
  const design::Tag *tag;
  TagAddress address;
  std::size_t path;
};

// The uses point into `tags`, which must outlive them. `paths` is filled on the way in order of
// first use and should come in empty, or the indexes start after what it holds.
std::vector<LocalUse> LocalUses(const std::vector<design::Tag> &tags, std::string_view block,
                                std::vector<std::string> &paths) {
  std::vector<LocalUse> uses;
  for (const design::Tag &tag : tags) {
    for (TagAddress &address : TagAddresses(block, tag)) {
      if (!IsLocalImage(address)) continue;
      const auto known = std::find(paths.begin(), paths.end(), address.value);
      // Taken before push_back(), which may invalidate `known`. For a new path the distance is the
      // old size, which is the index it is about to get: the third distinct path gets 2.
      const std::size_t path = static_cast<std::size_t>(known - paths.begin());
      if (known == paths.end()) paths.push_back(address.value);
      uses.push_back({&tag, std::move(address), path});
    }
  }
  return uses;
}

}  // namespace

std::vector<design::Tag> StartTags(std::string_view block) {
  std::vector<design::Tag> tags = design::ScanTags(block);
  tags.erase(std::remove_if(tags.begin(), tags.end(), [](const design::Tag &tag) { return tag.end; }), tags.end());
  return tags;
}

std::string InAttribute(std::string_view text, char quote) {
  std::string out;
  for (char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '"' && quote != '\'') {
      out += "&quot;";
    } else if (c == '\'' && quote != '"') {
      out += "&#39;";
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<design::TextChange> WriteValue(const design::Attribute &attribute, std::string_view value) {
  if (!attribute.hasValue) {
    // An attribute without a value gets one inserted right after its name; no byte is replaced.
    return {{attribute.nameSpan.end(), 0, "=\"" + InAttribute(value, '"') + "\""}};
  }
  // An empty value needs quotes as well: after a bare "=", the browser would take the next
  // attribute as the value.
  const bool staysUnquoted =
      !value.empty() && std::none_of(value.begin(), value.end(), [](char c) {
        return IsBlank(c) || c == '"' || c == '\'' || c == '=' || c == '<' || c == '>' || c == '`';
      });
  if (attribute.quote || staysUnquoted) {
    return {{attribute.valueSpan.offset, attribute.valueSpan.size, InAttribute(value, attribute.quote)}};
  }
  // The value span leaves out the quotes, so a value that had none gets both of them here.
  return {{attribute.valueSpan.offset, attribute.valueSpan.size, "\"" + InAttribute(value, '"') + "\""}};
}

std::optional<design::TextChange> SecureScheme(std::string_view raw, std::size_t offset) {
  const std::string decoded = design::DecodeAttributeValue(raw);
  std::size_t from = 0;
  while (from < decoded.size() && IsBlank(decoded[from])) ++from;
  // A browser reads the scheme without the tabs and line breaks inside it.
  std::string scheme;
  std::size_t colon = from;
  // The scan gives up at the fifth letter, so "https:" and long text without a colon end early and
  // fail the comparison below. Four letters stop only at a colon or at the end, so a match means
  // `colon` is on the colon.
  for (; colon < decoded.size() && decoded[colon] != ':' && scheme.size() <= 4; ++colon) {
    if (decoded[colon] != '\t' && decoded[colon] != '\n' && decoded[colon] != '\r') scheme += decoded[colon];
  }
  if (colon >= decoded.size() || !design::SameName(scheme, "http")) return std::nullopt;
  const std::size_t start = design::RawOffset(raw, from);
  return design::TextChange{offset + start, design::RawOffset(raw, colon + 1) - start, "https:"};
}

// `name` must be a field FindSettingsField() knows, since its result is used unchecked. The
// reference lives only as long as `settings`.
const std::string &FieldText(const markup::TSearchBoxSettings &settings, std::string_view name) {
  return settings.*markup::FindSettingsField(name)->member;
}

// An empty problem.field means the custom code, a name means that setting; the same code can be
// fixable in one and not in the other.
std::vector<Fix> FixesFor(const markup::TSearchBoxSettings &settings, const Problem &problem) {
  if (problem.code == "map-missing" && problem.field.empty()) return MapMissingFixes(settings, problem);
  if (problem.code == "insecure-image") return InsecureImageFixes(settings, problem);
  if (problem.code == "insecure-form") return InsecureFormFixes(settings);
  if (problem.code == "missing-scheme" && problem.field.empty()) return MissingSchemeFixes(settings, problem);
  if (problem.code == "bad-number" && !problem.field.empty()) return BadNumberFixes(settings, problem);
  return {};
}

markup::TSearchBoxSettings ApplyFix(markup::TSearchBoxSettings settings, const Fix &fix) {
  // An edit's offsets count from the text as it stands when its turn comes, so all changes to one
  // field belong in one FieldEdit.
  for (const FieldEdit &edit : fix.edits) {
    std::string &text = settings.*markup::FindSettingsField(edit.field)->member;
    text = design::ApplyChanges(text, edit.changes);
  }
  if (fix.keepHttps) settings.Nbaoliuhttps = true;
  return settings;
}

const std::vector<std::string_view> FixableCodes = {"map-missing", "insecure-image", "missing-scheme", "insecure-form",
                                                    "bad-number"};

markup::TSearchBoxSettings FixAll(const markup::TSearchBoxSettings &settings, const std::vector<std::string> &codes) {
  markup::TSearchBoxSettings fixed = settings;
  for (const std::string &code : codes) {
    // A problem whose fixes are none, or change nothing, is not tried again
    // until another fix has changed the design; each fix mends a problem,
    // so there are no more rounds than twice the problems found at first.
    std::set<std::tuple<int, int, std::string>> tried;
    std::size_t rounds = 0;
    std::vector<Problem> problems = CheckDesign(fixed);
    // Three problems allow 8 rounds; the count takes in problems of other codes too. The limit
    // guarantees an end even if two fixes kept undoing each other.
    const std::size_t maxRounds = 2 * problems.size() + 2;
    while (rounds++ < maxRounds) {
      bool mended = false;
      for (const Problem &problem : problems) {
        if (problem.code != code || !tried.insert({problem.line, problem.column, problem.field}).second) continue;
        const std::vector<Fix> fixes = FixesFor(fixed, problem);
        // Only the last fix is asked about `every` below, so a builder has to put the fix for the
        // whole code at the end of its list.
        if (fixes.empty()) continue;
        // Every problem of the code at once, where a fix offers it.
        markup::TSearchBoxSettings next = ApplyFix(fixed, fixes.back().every ? fixes.back() : fixes.front());
        if (next == fixed) continue;
        fixed = std::move(next);
        mended = true;
        // The remaining problems carry positions in the text before this fix and must not be used
        // any more.
        break;
      }
      if (!mended) break;
      // The keys are positions in the old text; kept, they could hide a different problem that now
      // stands at the same place.
      tried.clear();
      problems = CheckDesign(fixed);
    }
  }
  return fixed;
}

std::vector<std::string> LocalImages(std::string_view block) {
  std::vector<std::string> paths;
  const std::vector<design::Tag> tags = StartTags(block);
  LocalUses(tags, block, paths);
  return paths;
}

bool IsLocalImage(const markup::TSearchBoxSettings &settings, const Problem &problem) {
  if (problem.code != "local-file" || !problem.field.empty()) return false;
  const std::string &block = settings.mmozidingyi;
  const std::size_t at = OffsetIn(block, {problem.line, problem.column});
  for (const design::Tag &tag : StartTags(block)) {
    // The span is half open: a tag ending at `at` does not contain it.
    if (tag.span.offset > at || tag.span.end() <= at) continue;
    for (const TagAddress &address : TagAddresses(block, tag)) {
      if (address.place.offset == at && IsLocalImage(address)) return true;
    }
  }
  return false;
}

Fix ReplaceLocalImages(std::string_view block, const std::vector<std::string> &addresses) {
  std::vector<std::string> paths;
  // Kept in a variable because the uses hold pointers to these tags.
  const std::vector<design::Tag> tags = StartTags(block);
  FieldEdit edit{"mmozidingyi", {}};
  std::set<std::size_t> replaced;
  for (const LocalUse &use : LocalUses(tags, block, paths)) {
    if (use.path >= addresses.size() || addresses[use.path].empty()) continue;
    const std::string &address = addresses[use.path];
    replaced.insert(use.path);
    if (use.address.inStyle) {
      const design::Attribute *style = design::FindAttribute(*use.tag, "style");
      // The inner layer goes first: percent-encoding for url(), then entities for the attribute.
      // The other way round, a quote written as an entity would be decoded by the browser back
      // into a bare quote inside url().
      edit.changes.push_back({use.address.place.offset, use.address.place.size,
                              InAttribute(InCssUrl(address), style->quote)});
      continue;
    }
    // The address knows only its place, so its attribute is found by the same value span;
    // WriteValue() needs the attribute to decide on quotes.
    for (const design::Attribute &attribute : use.tag->attributes) {
      if (attribute.valueSpan.offset == use.address.place.offset && attribute.valueSpan.size == use.address.place.size &&
          attribute.hasValue) {
        for (design::TextChange &change : WriteValue(attribute, address)) edit.changes.push_back(std::move(change));
        break;
      }
    }
  }
  // Changes must be in ascending order, and within a tag they come in whatever order
  // TagAddresses() lists the addresses.
  std::sort(edit.changes.begin(), edit.changes.end(),
            [](const design::TextChange &a, const design::TextChange &b) { return a.offset < b.offset; });
  Fix fix;
  // Counts distinct paths, not uses: one image used three times is one.
  fix.name = "把 " + std::to_string(replaced.size()) + " 张本地图片换成网上地址";
  if (!edit.changes.empty()) fix.edits.push_back(std::move(edit));
  return fix;
}

}  // namespace check
