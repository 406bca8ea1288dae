#ifndef DESIGNER_EDITING_CHECK_PANEL_H_
#define DESIGNER_EDITING_CHECK_PANEL_H_

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// CheckPanel
//
// The code check's list as a panel in the window (the pane lays it out
// below its strips): one entry per group of problems, its message wrapped
// whole, its place ("第 26、27、28 … 行，共 12 处" or a field's caption),
// and for a group of many its places one by one, shown with 展开. The
// keyboard moves through it (up, down, page keys, home, end), Enter or
// Space chooses the current entry, right and left show and hide its
// places, Escape closes the panel; a click chooses an entry, or one of its
// places. Each entry has room for actions of its own (setActions()), shown
// as buttons at its end.
class CheckPanel : public QFrame {
  Q_OBJECT

 public:
  enum class Kind { Error, Warning, Note };
  struct Entry {
    Kind kind = Kind::Error;
    QString place;        // where: "第 3 行" or "第 26、27、28 … 行，共 12 处" or "“搜索框高度”"
    QString message;      // what happens and what to do
    QString code;         // the check's code, shown after the place
    QStringList places;   // for a group of many, each member's place ("第 26 行"); else empty
  };

  explicit CheckPanel(QWidget *parent = nullptr);

  // Shows `entries`, the first current (or the one at the same index as
  // before, when `keepCurrent` and it still exists).
  void setEntries(const QList<Entry> &entries, bool keepCurrent = false);
  int count() const { return static_cast<int>(rows.size()); }
  int current() const { return at; }
  void setCurrent(int entry);
  // What entry `entry` shows, its place and message joined, for tests and
  // accessibility.
  QString text(int entry) const;
  // Replaces the actions shown at the end of entry `entry`.
  void setActions(int entry, const QList<QAction *> &actions);
  // Marks place `member` of entry `entry` as the one last chosen.
  void markChosen(int entry, int member);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 signals:
  // Entry `entry` chosen, by the keyboard or a click on it.
  void chosen(int entry, bool byKeyboard);
  // Place `member` of entry `entry` chosen by a click on it.
  void placeChosen(int entry, int member);
  void closed();

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  struct Row {
    QFrame *frame;
    QLabel *place;
    QLabel *message;
    QLabel *places;
    QHBoxLayout *actions;
    Entry entry;
    bool expanded = false;
    int chosen = -1;
  };
  void close();
  void expand(int entry, bool expanded);
  void showCurrent();
  QString placeText(const Row &row) const;

  QLabel *title;
  QScrollArea *scroll;
  QWidget *list;
  QVBoxLayout *listLayout;
  QList<Row> rows;
  int at = -1;
};

#endif  // DESIGNER_EDITING_CHECK_PANEL_H_
