#include "file_size_limit.h"

#include <csignal>

#include <sys/resource.h>

bool WithFileSizeLimit(long bytes, const std::function<void()> &action) {
  rlimit before{};
  if (getrlimit(RLIMIT_FSIZE, &before) != 0) {
    return false;
  }
  // The signal a write past the limit raises would end the test.
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit low = before;
  low.rlim_cur = static_cast<rlim_t>(bytes);
  const bool limited = setrlimit(RLIMIT_FSIZE, &low) == 0;
  if (limited) {
    action();
    setrlimit(RLIMIT_FSIZE, &before);
  }
  std::signal(SIGXFSZ, oldHandler);
  return limited;
}
