#ifndef TESTS_DESIGNER_SUPPORT_FILE_SIZE_LIMIT_H_
#define TESTS_DESIGNER_SUPPORT_FILE_SIZE_LIMIT_H_

#include <functional>

// WithFileSizeLimit()
//
// Runs `action` while no file this process writes may grow past `bytes`: a
// write beyond fails as on a full disk. Gives false when the limit could not
// be set.
bool WithFileSizeLimit(long bytes, const std::function<void()> &action);

#endif  // TESTS_DESIGNER_SUPPORT_FILE_SIZE_LIMIT_H_
