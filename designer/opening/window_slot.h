#ifndef DESIGNER_OPENING_WINDOW_SLOT_H_
#define DESIGNER_OPENING_WINDOW_SLOT_H_

#include <QString>

#include <memory>

class QLockFile;

// WindowSlot
//
// Which of the designer's windows running at once this one is, for opening
// it off the others (Cascaded()): the lowest number from 0 that no other
// running window holds, held by the lock file `window-<n>.lock` in `folder`
// (Folder(), in the user's data folder) as long as the slot lives. A window
// that ended without closing left its lock stale, and it holds nothing; a
// folder that cannot be written gives 0.
//
// Example: with one window running, a second window's slot is 1; once the
// first has closed, a third's is 0.
class WindowSlot {
 public:
  explicit WindowSlot(const QString &folder = Folder());
  ~WindowSlot();

  int number() const { return taken; }
  static QString Folder();

  // The most windows told apart; more open where the last did.
  static constexpr int Most = 32;

 private:
  std::unique_ptr<QLockFile> lock;
  int taken = 0;
};

#endif  // DESIGNER_OPENING_WINDOW_SLOT_H_
