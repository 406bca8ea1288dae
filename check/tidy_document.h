#ifndef CHECK_TIDY_DOCUMENT_H_
#define CHECK_TIDY_DOCUMENT_H_

// Internal to the check: libtidy behind one small class.

#include <tidy/tidy.h>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "check/memo_text.h"

namespace check {

// TidyReport
//
// One of the parser's reports, as it gave it.
struct TidyReport {
  unsigned code = 0;                   // tidy's message code, e.g. MISSING_ENDTAG_FOR
  Position position;                   // where tidy put it, in the text parsed
  std::vector<std::string> arguments;  // its text arguments, e.g. an element's name
  std::size_t consumed = 0;            // bytes of the text tidy had read by then
  bool afterCut = false;               // made once the text was cut short
};

// TidyDocument
//
// `text`, valid UTF-8 whose lines and characters the parser counts as the
// memo does (MemoText::text()), parsed by libtidy into its tree, with the
// reports whose codes are in `kept`, in the order tidy made them. Tidy's
// options keep the tree close to what the text says (no empty element
// dropped, the first of repeated attributes kept, addresses not rewritten,
// an accidental start tag not taken for an end tag) and columns as
// characters (a tab is one). Nothing is printed: every report comes here.
//
// Reads `text` up to `limit` bytes only, and stops reading earlier once
// tidy's reports outgrow the text read many times over (thousands of
// formatting elements left open across block elements make its work grow
// with the square of their number); tidy then ends the document there, and
// cut() tells. Reports made after that are flagged `afterCut`.
//
// Thread-safe: documents may be parsed on several threads at once. Tidy
// 5.6 writes shared state while it creates and parses a document (a
// character table, the message language and, unless a language was chosen,
// the C locale), so the first document chooses English once, and creating
// and parsing take turns under one lock; the tree is read and released
// outside it.
//
// Example: TidyDocument("<div>", 5, {MISSING_ENDTAG_FOR}).reports()[0]
// has position {1, 1} and arguments {"div"}.
class TidyDocument {
 public:
  TidyDocument(std::string_view text, std::size_t limit, std::initializer_list<unsigned> kept);
  ~TidyDocument();
  TidyDocument(const TidyDocument &) = delete;
  TidyDocument &operator=(const TidyDocument &) = delete;

  TidyNode root() const { return tidyGetRoot(doc.get()); }
  const std::vector<TidyReport> &reports() const { return kept; }
  bool cut() const { return feed.cut; }

  // The bytes tidy reads: the text up to the limit, ended early when cut.
  struct Feed {
    std::string_view text;
    std::size_t limit = 0;
    std::size_t at = 0;
    std::size_t reports = 0;  // every report made so far, kept or not
    bool cut = false;
  };

 private:
  static Bool TIDY_CALL Keep(TidyMessage message);

  Feed feed;
  std::vector<unsigned> keptCodes;
  std::vector<TidyReport> kept;
  std::unique_ptr<TidyBuffer, void (*)(TidyBuffer *)> errors;  // where tidy would print
  std::unique_ptr<std::remove_pointer_t<TidyDoc>, void(TIDY_CALL *)(TidyDoc)> doc;
};

}  // namespace check

#endif  // CHECK_TIDY_DOCUMENT_H_
