#ifndef PORTABLE_UTF16_H_
#define PORTABLE_UTF16_H_

#ifdef _WIN32

#include <string>
#include <string_view>

namespace portable {

// Utf8ToUtf16()
//
// The UTF-16 text of UTF-8 `text`, for Windows' wide-character calls, which
// take any name whatever the legacy code page. Every byte counts, a NUL too;
// an invalid sequence becomes U+FFFD.
//
// Example: Utf8ToUtf16("\xE8\xAE\xBE.json") == L"\u8BBE.json".
std::wstring Utf8ToUtf16(std::string_view text);

// Utf16ToUtf8()
//
// The UTF-8 text of UTF-16 `text` as Windows gives arguments and names; an
// unpaired surrogate, which no UTF-8 text can hold, becomes U+FFFD.
//
// Example: Utf16ToUtf8(L"\U0001F600") == "\xF0\x9F\x98\x80".
std::string Utf16ToUtf8(std::wstring_view text);

}  // namespace portable

#endif  // _WIN32

#endif  // PORTABLE_UTF16_H_
