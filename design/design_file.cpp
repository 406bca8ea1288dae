/*
 * Turns design settings and journals into JSON text and back. Reading checks the bytes as UTF-8
 * first, then lets a SAX handler write each value into the caller's settings as the parser meets
 * it; a handler that returns false stops the parse, and its stored message becomes a DesignError.
 * Key events choose the target that the following value event fills, so the two must come in that
 * order. Writing runs through one shared function, which adds the fields and switches after
 * whatever keys the caller has put in the object.
 */
#include "design/design_file.h"

#include <algorithm>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "markup/utf8.h"

namespace design {
namespace {

// JSON escaping keeps a name with quotes or control characters readable on one line: a"b is shown
// as "a\"b".
std::string Quoted(const std::string &text) { return nlohmann::json(text).dump(); }

// Keys a journal holds beside the fields; none can be a field's name.
constexpr std::string_view kJournalVersionKey = "journal";
constexpr std::string_view kJournalPathKey = "path";
constexpr std::string_view kJournalModifiedKey = "modified";
constexpr std::string_view kJournalKeptKey = "kept";

// The design's switches, booleans beside the text fields, each written only
// when set so that a design without it keeps the bytes it always had.
struct Switch {
  std::string_view key;
  bool markup::TSearchBoxSettings::*member;
};
// Reader and writer both go through this table, so an entry added here is parsed and written
// without other changes. OwnKey() looks here before the field names, so a key equal to a field's
// name would hide that field.
constexpr Switch kSwitches[] = {{"Nbaoliuhttps", &markup::TSearchBoxSettings::Nbaoliuhttps},
                                {"Nyunxingjiaoben", &markup::TSearchBoxSettings::Nyunxingjiaoben}};

// An empty key matches no switch, which is what boolean() relies on while a text field or no key
// at all is current.
const Switch *FindSwitch(std::string_view key) {
  for (const Switch &one : kSwitches) {
    if (one.key == key) return &one;
  }
  return nullptr;
}

// Fills the settings straight from the parser's events, so that a repeated
// key is seen (a parsed json object would keep only one of them) and a large
// design is never held twice in memory.

class DesignReader final : public nlohmann::json::json_sax_t {
 public:
  // Settings are filled in place through the reference, so they must outlive the reader. With a
  // null `journal`, the journal's own keys are looked up as field names.
  explicit DesignReader(markup::TSearchBoxSettings &settings, Journal *journal = nullptr)
      : settings(settings), journal(journal) {}

  // After a successful parse of a journal: whether it named its version.
  bool sawJournalVersion() const { return seen.count(kJournalVersionKey) != 0; }

  const std::string &error() const { return problem; }

  bool null() override { return refuse("null"); }
  bool boolean(bool value) override {
    if (const Switch *turned = FindSwitch(ownKey)) {
      settings.*(turned->member) = value;
    } else if (ownKey == kJournalModifiedKey) {
      // `journal` is not null here: OwnKey() returns a journal key only when there is a journal.
      journal->modified = value;
    } else {
      return refuse("a boolean");
    }
    return true;
  }
  bool number_integer(number_integer_t value) override {
    return value < 0 ? refuse("a number") : number_unsigned(static_cast<number_unsigned_t>(value));
  }
  bool number_unsigned(number_unsigned_t value) override {
    if (ownKey != kJournalVersionKey) return refuse("a number");
    if (value != static_cast<number_unsigned_t>(JournalVersion)) {
      return fail("a journal of version " + std::to_string(value) + ", this program reads version " +
                  std::to_string(JournalVersion));
    }
    return true;
  }
  bool number_float(number_float_t, const string_t &) override { return refuse("a number"); }
  bool binary(binary_t &) override { return refuse("binary data"); }
  bool start_array(std::size_t) override { return refuse("an array"); }
  bool end_array() override { return true; }

  bool string(string_t &value) override {
    // A string at the top level comes before any key, when `field` is still null and must not be
    // followed.
    if (!insideObject) return refuse("a string");
    if (ownKey == kJournalPathKey) {
      journal->path = std::move(value);
    } else if (ownKey == kJournalKeptKey) {
      journal->kept = std::move(value);
    } else if (!ownKey.empty()) {
      return refuse("a string");
    } else {
      settings.*(field->member) = std::move(value);
    }
    return true;
  }

  bool start_object(std::size_t) override {
    // Only the outermost object is accepted, so the flag never needs to be cleared.
    if (insideObject) return refuse("an object");
    insideObject = true;
    return true;
  }

  bool end_object() override { return true; }

  bool key(string_t &name) override {
    ownKey = OwnKey(name);
    field = ownKey.empty() ? markup::FindSettingsField(name) : nullptr;
    if (field == nullptr && ownKey.empty()) {
      return fail("unknown field " + Quoted(name));
    }
    // The set holds views of the tables' names, not of `name`, whose characters belong to the
    // parser and may change with the next key.
    if (!seen.insert(field ? field->name : ownKey).second) {
      return fail("field " + Quoted(name) + " appears twice");
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string &, const nlohmann::json::exception &error) override {
    std::string_view message = error.what();
    // Drops the library's "[json.exception.parse_error.101] " tag.
    if (const std::size_t tagEnd = message.find("] "); tagEnd != std::string_view::npos) {
      message.remove_prefix(tagEnd + 2);
    }
    return fail("invalid JSON: " + std::string(message));
  }

 private:
  // Words the message by what the current key expects. For {"edtgaodu": 40}, number_unsigned()
  // finds no own key and calls this, giving: field "edtgaodu" must be a string, not a number.
  bool refuse(const char *kind) {
    if (!insideObject) {
      return fail(std::string("a design must be a JSON object of field names and strings, not ") + kind);
    }
    if (ownKey == kJournalVersionKey) return fail("field \"journal\" must be a number, not " + std::string(kind));
    if (ownKey == kJournalModifiedKey || FindSwitch(ownKey)) {
      return fail("field " + Quoted(std::string(ownKey)) + " must be a boolean, not " + kind);
    }
    const std::string_view name = field ? field->name : ownKey;
    return fail("field " + Quoted(std::string(name)) + " must be a string, not " + kind);
  }

  // The key other than a field's that `name` stands for, or an empty view
  // for a field's name: the design's switches, and in a journal its own keys.
  std::string_view OwnKey(const std::string &name) const {
    if (const Switch *named = FindSwitch(name)) return named->key;
    if (journal == nullptr) return {};
    for (std::string_view key : {kJournalVersionKey, kJournalPathKey, kJournalModifiedKey, kJournalKeptKey}) {
      if (name == key) return key;
    }
    return {};
  }

  // Returns false so that callers can pass it straight to the parser, which then stops; the first
  // problem is thus the one reported.
  bool fail(std::string newProblem) {
    problem = std::move(newProblem);
    return false;
  }

  markup::TSearchBoxSettings &settings;
  Journal *journal;
  // After an accepted key, either this is non-empty or `field` is non-null, never both.
  std::string_view ownKey;
  const markup::SettingsField *field = nullptr;
  std::set<std::string_view> seen;
  bool insideObject = false;
  std::string problem;
};

void CheckUtf8(std::string_view text, const std::string &where) {
  if (const std::size_t bad = markup::FindInvalidUtf8(text); bad != std::string_view::npos) {
    const auto line = 1 + std::count(text.begin(), text.begin() + bad, '\n');
    throw DesignError(where + "invalid UTF-8 at line " + std::to_string(line) + " (byte offset " +
                      std::to_string(bad) + ")");
  }
}

}  // namespace

markup::TSearchBoxSettings ParseDesign(std::string_view text, std::string_view fileName) {
  const std::string where = std::string(fileName) + ": ";
  CheckUtf8(text, where);
  markup::TSearchBoxSettings settings;
  DesignReader reader(settings);
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader)) {
    // The partly filled settings are dropped with the exception, so a caller never sees half a
    // design.
    throw DesignError(where + reader.error());
  }
  return settings;
}

Journal ParseJournal(std::string_view text, std::string_view fileName) {
  const std::string where = std::string(fileName) + ": ";
  CheckUtf8(text, where);
  Journal journal;
  DesignReader reader(journal.settings, &journal);
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader)) {
    throw DesignError(where + reader.error());
  }
  // Checked after the parse because the key may stand anywhere in the object. Its value needs no
  // check here, since a wrong version or type has already failed the parse.
  if (!reader.sawJournalVersion()) {
    throw DesignError(where + "not a journal: it has no field \"journal\"");
  }
  return journal;
}

namespace {

std::string Written(nlohmann::ordered_json &&design, const markup::TSearchBoxSettings &settings) {
  for (const markup::SettingsField &field : markup::SettingsFields) {
    // An ordered_json keeps insertion order, so the fields follow the keys already in `design`, in
    // the order of SettingsFields.
    design[std::string(field.name)] = settings.*field.member;
  }
  for (const Switch &one : kSwitches) {
    if (settings.*(one.member)) design[std::string(one.key)] = true;
  }
  // A text that is not UTF-8 is written with replacement characters rather
  // than refused: the window's texts always are UTF-8.
  return design.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace

std::string DesignText(const markup::TSearchBoxSettings &settings) {
  return Written(nlohmann::ordered_json::object(), settings);
}

std::string JournalText(const Journal &journal) {
  nlohmann::ordered_json head = nlohmann::ordered_json::object();
  head[std::string(kJournalVersionKey)] = JournalVersion;
  head[std::string(kJournalPathKey)] = journal.path;
  head[std::string(kJournalModifiedKey)] = journal.modified;
  // Left out when empty; reading such a journal leaves `kept` at its empty default.
  if (!journal.kept.empty()) head[std::string(kJournalKeptKey)] = journal.kept;
  return Written(std::move(head), journal.settings);
}

}  // namespace design
