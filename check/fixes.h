#ifndef CHECK_FIXES_H_
#define CHECK_FIXES_H_

// Mechanical fixes of the code check's problems: what the seller would
// type to mend them, made on the design's texts, each changing only the
// bytes it must.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/check.h"
#include "design/zone_edits.h"
#include "markup/settings.h"

namespace check {

// FieldEdit, Fix
//
// One fix: what it does, said for its action and its undo step, and the
// changes it makes to the design, each to one field's setting (UTF-8, the
// custom code's lines joined by CR LF) as changes of its bytes in
// ascending order; a fix may also turn 保留 https 地址 on.
struct FieldEdit {
  std::string field;                        // the field's name, e.g. "mmozidingyi"
  std::vector<design::TextChange> changes;
};

struct Fix {
  std::string name;  // Chinese, UTF-8: "把 usemap 改成“#Map1”"
  std::vector<FieldEdit> edits;
  bool keepHttps = false;
  bool every = false;  // mends every problem of its code, not only the one it was asked for
};

// FixesFor()
//
// The mechanical fixes of `problem`, a problem CheckDesign(`settings`)
// found, the one to offer first first; none for a problem that has none:
//   map-missing     the usemap renamed to "#" and the name of the one map
//                   of a close name that no image uses (names compared
//                   without case, a few letters apart at most), or that
//                   map renamed to what the usemap asks for
//   insecure-image  "http:" of that address made "https:", and where there
//                   are more, a second fix doing so for every image address
//                   of the design over http (the block's and the two
//                   background fields)
//   missing-scheme  "https://" put before that address of the block, and
//                   where there are more, before every such address
//   insecure-form   保留 https 地址 turned on and the shop address's
//                   "http:" made "https:", as one fix
//   bad-number      the number field's text cut to its one run of digits
//                   and the sign before it ("36px" gives "36"); none for a
//                   text with no digits or more than one run of them
// A local image (local-file) needs the addresses the seller uploaded it
// to: see LocalImages(). Applied, a fix leaves `problem` no more.
//
// Example: for the block "<img src=\"a.jpg\" usemap=\"#Map\"><map
// name=\"Map1\">…", map-missing at the usemap gives the fixes 把 usemap
// 改成“#Map1” (the 4 bytes #Map become #Map1) and 把 <map> 的 name
// 改成“Map”.
std::vector<Fix> FixesFor(const markup::TSearchBoxSettings &settings, const Problem &problem);

// ApplyFix()
//
// `settings` with `fix` made.
markup::TSearchBoxSettings ApplyFix(markup::TSearchBoxSettings settings, const Fix &fix);

// FixableCodes, FixAll()
//
// The codes FixAll() mends without asking anything, and the design with
// every problem of `codes` (each one of FixableCodes) mended by the first
// fix FixesFor() offers for it (one that mends every problem of its code
// where there is one), checked again after each, until no problem of those codes is left
// that a fix mends.
//
// Example: FixAll(settings, {"bad-number"}) with edtgaodu "36px" gives
// edtgaodu "36".
extern const std::vector<std::string_view> FixableCodes;
markup::TSearchBoxSettings FixAll(const markup::TSearchBoxSettings &settings, const std::vector<std::string> &codes);

// LocalImages(), ReplaceLocalImages()
//
// The images of the custom block that point at the seller's computer
// (local-file), as the check finds them: each path once, as the browser
// reads it, in the order the code first uses it. ReplaceLocalImages()
// writes `addresses[i]` in place of every use of path i, only the bytes of
// the attribute value (or of the style's url()) changing; a path with an
// empty address or none (fewer addresses than paths) is kept. Its name
// counts the paths replaced; no edit when there is none.
//
// Example: for "<img src=\"images/a.jpg\"><td background=\"images/b.jpg\">",
// LocalImages() gives images/a.jpg and images/b.jpg, and
// ReplaceLocalImages(block, {"https://img.example.com/a.jpg"}) replaces the
// first and keeps the second.
std::vector<std::string> LocalImages(std::string_view block);
// Whether `problem` is about one of those images, which
// ReplaceLocalImages() mends.
bool IsLocalImage(const markup::TSearchBoxSettings &settings, const Problem &problem);
Fix ReplaceLocalImages(std::string_view block, const std::vector<std::string> &addresses);

// LinkArea()
//
// The fix of area-no-href once the seller has given the zone its link:
// the area at `problem` gets href="`href`", then target="_blank" unless it
// has a target, then title="`title`" when a title is given and it has
// none, each escaped as an added zone's are, after its last attribute. In
// `area` its place among the block's areas (as the pane numbers zones).
// Nothing for a problem whose area is no longer there without a link.
//
// Example: for <area shape="rect" coords="0,0,9,9">, LinkArea(settings,
// problem, "https://a.example.com/", "") inserts
// ` href="https://a.example.com/" target="_blank"` before its ">".
std::optional<Fix> LinkArea(const markup::TSearchBoxSettings &settings, const Problem &problem, std::string_view href,
                            std::string_view title, std::size_t *area = nullptr);

}  // namespace check

#endif  // CHECK_FIXES_H_
