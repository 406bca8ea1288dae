#include "design/design_document.h"

#include <utility>

namespace design {

std::string DesignDocument::displayName() const {
  if (filePath.empty()) {
    return std::string(UntitledName);
  }
#ifdef _WIN32
  const std::size_t slash = filePath.find_last_of("/\\");
#else
  const std::size_t slash = filePath.find_last_of('/');
#endif
  return slash == std::string::npos ? filePath : filePath.substr(slash + 1);
}

void DesignDocument::setField(std::string markup::TSearchBoxSettings::*member, std::string text) {
  current.*member = std::move(text);
}

void DesignDocument::startNew() {
  current = markup::TSearchBoxSettings();
  onDisk = current;
  filePath.clear();
  isModified = false;
}

void DesignDocument::open(std::string path, markup::TSearchBoxSettings settings) {
  current = std::move(settings);
  onDisk = current;
  filePath = std::move(path);
  isModified = false;
}

void DesignDocument::saved(std::string path) {
  onDisk = current;
  filePath = std::move(path);
  isModified = false;
}

void DesignDocument::recover(std::string path, markup::TSearchBoxSettings settings) {
  current = std::move(settings);
  // The file is not read back: it may hold something older or newer than
  // the recovered design, so whatever is closed unsaved counts as lost.
  onDisk.reset();
  filePath = std::move(path);
  isModified = true;
}

bool DesignDocument::needsQuestion() const {
  return isModified && (!onDisk || current != *onDisk);
}

bool DesignDocument::keptAtClose() const {
  return filePath.empty() && current != markup::TSearchBoxSettings();
}

}  // namespace design
