#ifndef PORTABLE_SYSTEM_ERROR_TEXT_H_
#define PORTABLE_SYSTEM_ERROR_TEXT_H_

#include <string>

namespace portable {

// SystemErrorText()
//
// The C library's description of an errno value, in its current language,
// without trailing blanks, line breaks or full stops, so that a message can
// go on after it.
//
// Example: SystemErrorText(ENOENT) == "No such file or directory" with
// glibc and with the Windows C runtime alike.
std::string SystemErrorText(int errorNumber);

}  // namespace portable

#endif  // PORTABLE_SYSTEM_ERROR_TEXT_H_
