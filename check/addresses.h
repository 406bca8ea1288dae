#ifndef CHECK_ADDRESSES_H_
#define CHECK_ADDRESSES_H_

// Internal to the check: what the addresses in the seller's code point at.

#include <optional>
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
//   SitePath  "/path": a path on the marketplace's shop site, where the
//             shop's own pages are but none of the seller's files
//   Web       anything else: "https:", "//host/...", "#..." and "?..." on
//             the page itself, "data:", "mailto:"; and an empty address
//
// Example: ClassifyAddress(" images/a.jpg") == Local,
// ClassifyAddress("HTTP://a.com/b.jpg") == Insecure, ClassifyAddress("/a.jpg")
// == SitePath, ClassifyAddress("#") == Web.
enum class AddressKind { Web, Local, Insecure, Script, SitePath };
AddressKind ClassifyAddress(std::string_view address);

// TemplateCode()
//
// The first piece of unfilled template code in an address (decoded), as a
// span of it: "{$…}", "{{…}}", "${…}", "{:…}", "<?…?>" or "<%…%>", to its
// end or, left open, to the address's end; a template's constant
// ("{IMG_PATH}") or a server's tag ("<c:url …/>") too. A page requests such
// an address as written.
//
// Example: TemplateCode("{$url}/a.jpg") is the span of "{$url}".
std::optional<design::Span> TemplateCode(std::string_view address);

// HostWithoutScheme()
//
// The host name a relative address starts with, as a seller who left out
// "https://" writes it: "www." and a name, or names with dots ending in a
// top-level domain ("shop.example.com/…"), before the first "/", "?" or
// "#"; a file name ("banner.jpg", "index.html") is none. The page takes such
// an address as a path on its own site.
//
// Example: HostWithoutScheme("www.example.com/a") == "www.example.com",
// HostWithoutScheme("images/a.jpg") is nullopt.
std::optional<std::string> HostWithoutScheme(std::string_view address);

// StyleUrls()
//
// The addresses inside url(...) in a style attribute's value (decoded), as
// spans of `style`, without their quotes and blanks.
//
// Example: StyleUrls("background:url( 'a.jpg' ) no-repeat") gives the span of a.jpg.
std::vector<design::Span> StyleUrls(std::string_view style);

// AddressUse, TagAddress, TagAddresses()
//
// The addresses a start tag `tag` of `text` names, as the check reads
// them, each with what it is for: an img's src, an input's of type image,
// a video's poster, any element's background and the url()s of its style
// (images); an a's or an area's href (links); a link's href (a style
// sheet, an icon as an image, else a link); a form's action; an embed's
// src, an object's data, an iframe's src (embedded content); a video's,
// an audio's or a source's src (media). Each with its place, the bytes
// written (without quotes or, in a style, blanks), and its value as the
// browser reads it, character references decoded.
//
// Example: for <img src="a&amp;b.jpg" style="background:url(c.jpg)">, the
// image a&b.jpg written at the 9 bytes of a&amp;b.jpg, then c.jpg.
enum class AddressUse { Image, Link, StyleSheet, Form, Embedded, Media };

struct TagAddress {
  design::Span place;
  std::string value;
  AddressUse use = AddressUse::Link;
  bool inStyle = false;  // a url() of the style attribute
};
std::vector<TagAddress> TagAddresses(std::string_view text, const design::Tag &tag);

}  // namespace check

#endif  // CHECK_ADDRESSES_H_
