#ifndef CHECK_ADDRESSES_H_
#define CHECK_ADDRESSES_H_

// Internal to the check: what the addresses in the seller's code point at.

#include <string>
#include <string_view>
#include <vector>

#include "design/tag_scanner.h"

namespace check {

// AddressKind, ClassifyAddress()
//
// Where an address leads once the code is on the shop page, read as a
// browser reads an attribute's address: blanks around it dropped, tabs and
// line breaks inside it ignored, the scheme compared without case.
//   Local     "file:", a drive letter ("C:\", "d:/"), a path starting with a
//             backslash, or a relative path ("images/slice_01.jpg"): the
//             seller's own computer, where no buyer's browser can go
//   Insecure  "http:"
//   Script    "javascript:"
//   Web       anything else: "https:", "//host/...", "/path" on the
//             marketplace's site, "#..." and "?..." on the page itself,
//             "data:", "mailto:"; and an empty address
//
// Example: ClassifyAddress(" images/a.jpg") == Local,
// ClassifyAddress("HTTP://a.com/b.jpg") == Insecure, ClassifyAddress("#") == Web.
enum class AddressKind { Web, Local, Insecure, Script };
AddressKind ClassifyAddress(std::string_view address);

// StyleUrls()
//
// The addresses inside url(...) in a style attribute's value (decoded), as
// spans of `style`, without their quotes and blanks.
//
// Example: StyleUrls("background:url( 'a.jpg' ) no-repeat") gives the span of a.jpg.
std::vector<design::Span> StyleUrls(std::string_view style);

// TagAddress, TagAddresses()
//
// The addresses a start tag `tag` of `text` names, as the check reads
// them: an img's src and an input's of type image, any element's
// background and the url()s of its style (images); an a's or an area's
// href (links). Each with its place, the bytes written (without quotes or,
// in a style, blanks), and its value as the browser reads it, character
// references decoded.
//
// Example: for <img src="a&amp;b.jpg" style="background:url(c.jpg)">, the
// image a&b.jpg written at the 9 bytes of a&amp;b.jpg, then c.jpg.
struct TagAddress {
  design::Span place;
  std::string value;
  bool image = false;
  bool inStyle = false;  // a url() of the style attribute
};
std::vector<TagAddress> TagAddresses(std::string_view text, const design::Tag &tag);

}  // namespace check

#endif  // CHECK_ADDRESSES_H_
