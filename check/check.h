#ifndef CHECK_CHECK_H_
#define CHECK_CHECK_H_

// The code check: what will go wrong once the copied code is on the shop
// page, found before it is pasted there.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "markup/settings.h"

namespace check {

// Severity, SeverityName()
//
// How much a problem costs the shop page: an error breaks it (content
// swallowed, an image or a link dead), a warning may, a note breaks nothing.
// SeverityName() gives "error", "warning" or "note".
enum class Severity { Error, Warning, Note };
std::string_view SeverityName(Severity severity);

// Problem
//
// One thing the check found. A problem in the custom block has an empty
// `field`, and its place is in the custom block as the designer's memo
// shows it: lines end at CR LF, a lone CR or a lone LF (and at U+2029,
// U+FDD0 and U+FDD1, which the memo also breaks at), a break at the very end
// leaves an empty last line; columns count characters, not bytes, a tab
// being one, each byte that is not well-formed UTF-8 one, and a byte-order
// mark at the very start none (the memo drops it). A problem in one of the
// other fields names it in `field`, and its place is where the code the
// extract-code button copies (the custom block in its frame, with the
// search box the preview made) uses that field, counted the same way, or
// 1:1 when that code cannot be made.
struct Problem {
  int line = 1;          // 1-based
  int column = 1;        // 1-based, in characters
  int length = 0;        // characters from there that the problem is about, a line break
                         // counting one; 0 when unknown (then the whole line is meant)
  Severity severity = Severity::Error;
  std::string code;      // a stable name from Codes, e.g. "unclosed-element"
  std::string message;   // Chinese, UTF-8: what happens on the shop page, what to do
  std::string field;     // the field the problem is in, e.g. "edtgaodu"; empty for the custom block
  std::string cause;     // what problems of one code share when one fault makes them, e.g. the
                         // placeholder "{$url}" or the folder "images/"; empty when the message says it
};

// Code, Codes
//
// Every code a problem can have, with its severity, in the order of the
// documentation.
struct Code {
  std::string_view name;
  Severity severity;
};
inline constexpr std::size_t CodeCount = 21;
extern const Code Codes[CodeCount];

// ImagePlace
//
// Where the page lays out an image of the custom block: its start tag, by
// the offset of its "<" in the custom block's bytes (the setting), and its
// top-left corner in CSS pixels from the block's, as the window's pane
// finds them.
struct ImagePlace {
  std::size_t offset = 0;
  double left = 0;
  double top = 0;
};

// CheckDesign()
//
// The problems of a design, ordered by line and column, problems at one
// place in the order found. The custom block is built into a tree as a
// browser builds it inside the shop's module frame (BlockTree), and the
// project's rules applied over it: what of the block takes in the shop
// page's later content, end tags that close nothing of the block or the
// shop's frame, style that reaches the rest of the shop page, elements
// wider than the custom width, image maps whose names or coordinates do not
// hold, addresses that lead to the seller's computer, hold template code,
// lack their scheme, go over plain http or to scripts, plugins that play
// nowhere, content the shop's custom module may remove (an id only where
// something uses it); and over the other fields: number fields that hold no
// whole number (in decimal; a sign and leading spaces allowed), a search box
// placed partly outside the block or over a hot zone, a search box posting
// to http. At the defaults the only problem is the insecure form. A problem
// that needs the generated code (the insecure form, the box's place) is not
// looked for while a number field it reads holds no number.
//
// Whether the box covers a hot zone needs the zone's image's place: from
// `layout` where it names the image, else only for an image whose place
// follows from the code alone (the block's first content, at its top-left).
//
// Takes any bytes in any field. A block whose markup makes the tree's work
// grow far faster than its size is checked up to there. Safe to call on
// several threads at once.
//
// Example: a custom block "<div>\r\n<img src=\"images/a.jpg\">" gives
// unclosed-element at 1:1 and local-file at 2:11 (length 12), then
// insecure-form in field "edtdizhi".
std::vector<Problem> CheckDesign(const markup::TSearchBoxSettings &settings,
                                 const std::vector<ImagePlace> &layout = {});

}  // namespace check

#endif  // CHECK_CHECK_H_
