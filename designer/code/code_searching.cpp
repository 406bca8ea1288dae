/*
 * Ties the memo, the find bar and the search functions together: a key or a signal of the bar
 * takes the code's text from the session, searches it, selects the place in the memo and reports
 * its rank to the bar. The memo's selection is where the next search starts, and the bar holds the
 * pattern and the options. Until openFind() makes the bar there is none, so what can run earlier
 * has to allow for that.
 */
#include "designer/code/code_searching.h"

#include <QAction>
#include <QInputDialog>
#include <QTextBlock>
#include <QVector>

#include <algorithm>

#include "designer/code/code_memo.h"
#include "designer/code/find_bar.h"
#include "designer/session/design_session.h"
#include "designer/session/field_controls.h"
#include "designer/session/text_change.h"

namespace {

// A pattern as an undo step names it: short, on one line.
QString Quoted(const QString &text) {
  constexpr int kShown = 20;
  return QStringLiteral("“%1”").arg(text.size() > kShown ? text.left(kShown) + QStringLiteral("…") : text);
}

}  // namespace

CodeSearching::CodeSearching(DesignSession *session, TCodeMemo *memo, QObject *parent)
    : QObject(parent), session(session), memo(memo) {
  addAction(QStringLiteral("查找…"), QKeySequence(Qt::CTRL | Qt::Key_F), [](CodeSearching *s) { s->openFind(false); });
  addAction(QStringLiteral("替换…"), QKeySequence(Qt::CTRL | Qt::Key_H), [](CodeSearching *s) { s->openFind(true); });
  addAction(QStringLiteral("查找下一个"), QKeySequence(Qt::Key_F3), [](CodeSearching *s) { s->findNext(false); });
  addAction(QStringLiteral("查找上一个"), QKeySequence(Qt::SHIFT | Qt::Key_F3),
            [](CodeSearching *s) { s->findNext(true); });
  addAction(QStringLiteral("转到行…"), QKeySequence(Qt::CTRL | Qt::Key_G), [](CodeSearching *s) { s->askForLine(); });
}

// The memo owns the action, and adding it to the memo is what makes the shortcut work there. `act`
// is a plain function pointer, so the lambdas passed in capture nothing and get the object as
// their argument.
QAction *CodeSearching::addAction(const QString &text, const QKeySequence &key, void (*act)(CodeSearching *)) {
  auto *action = new QAction(text, memo);
  action->setShortcut(key);
  // Wherever the memo is, and in its find bar too.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(action, &QAction::triggered, this, [this, act] { act(this); });
  memo->addAction(action);
  return action;
}

// The session's text of the field, not the memo's. Positions found in it are set on the memo's
// cursor unchanged, so the two have to agree unit for unit.
QString CodeSearching::code() const { return session->fields()->text(FieldControls::CustomCode()); }

// Empty without a bar too, so a caller that has seen a pattern here can use `bar` unchecked.
QString CodeSearching::pattern() const { return bar ? bar->pattern() : QString(); }

SearchOptions CodeSearching::options() const { return bar ? bar->options() : SearchOptions(); }

void CodeSearching::openFind(bool replacing) {
  // Made at its first use, so that a form that never finds has no more
  // controls than the form it was.
  if (!bar) {
    bar = new CodeFindBar;
    memo->setTopBar(bar);
    connect(bar, &CodeFindBar::patternChanged, this, &CodeSearching::patternChanged);
    connect(bar, &CodeFindBar::findRequested, this, &CodeSearching::findNext);
    connect(bar, &CodeFindBar::replaceRequested, this, &CodeSearching::replace);
    connect(bar, &CodeFindBar::replaceAllRequested, this, &CodeSearching::replaceAll);
    connect(bar, &CodeFindBar::closed, memo, [this] { memo->setFocus(Qt::OtherFocusReason); });
  }
  // A selection on one line is what the seller wants to find.
  const QString selected = memo->textCursor().selectedText();
  // selectedText() has U+2029 where lines break. Such a selection is passed on as empty, and the
  // bar keeps its last pattern.
  bar->open(replacing, selected.contains(QChar::ParagraphSeparator) ? QString() : selected);
  // open() sets off a search only if it changes the field's text; this call covers a pattern that
  // stays the same.
  patternChanged();
}

void CodeSearching::patternChanged() {
  // Found as it is typed, from where the selection starts, so that the
  // place found stays while it still matches.
  const QString text = code();
  const TextMatch match = FindInText(text, bar->pattern(), memo->textCursor().selectionStart(), bar->options(), false);
  select(match);
  showCount(text, match);
}

void CodeSearching::findNext(bool backward) {
  if (pattern().isEmpty()) {
    openFind(false);
    return;
  }
  const QTextCursor cursor = memo->textCursor();
  const QString text = code();
  // Starting at the selection's far side steps past the current place: in "ab ab" with the first
  // "ab" selected, forward starts at 2 and finds {3, 2}.
  const TextMatch match = FindInText(text, bar->pattern(), backward ? cursor.selectionStart() : cursor.selectionEnd(),
                                     bar->options(), backward);
  select(match);
  showCount(text, match);
}

void CodeSearching::replace() {
  const QTextCursor cursor = memo->textCursor();
  const int position = cursor.selectionStart();
  const int length = cursor.selectionEnd() - position;
  if (bar && MatchesAt(code(), bar->pattern(), position, length, bar->options())) {
    session->changeInPlace(QStringLiteral("替换") + Quoted(bar->pattern()), FieldControls::CustomCode(),
                           {{position, length, bar->replacement()}});
    QTextCursor after = memo->textCursor();
    // Past the inserted text, so that the search doesn't stop inside it first: with "a" at 4
    // replaced by "aa", it goes on from 6.
    after.setPosition(position + static_cast<int>(bar->replacement().size()));
    memo->setTextCursor(after);
  }
  findNext(false);
}

int CodeSearching::replaceAll() {
  const QVector<TextMatch> matches = FindAllInText(code(), pattern(), options());
  if (matches.isEmpty()) {
    if (bar) bar->showFound(0, 0);
    return 0;
  }
  QVector<Replacement> replacements;
  replacements.reserve(matches.size());
  for (const TextMatch &match : matches) {
    // The positions all refer to the text before the change, ascending and without overlap, so
    // they go to the session together. `bar` is set here: without it the pattern is empty and
    // nothing matches.
    replacements.append({match.position, match.length, bar->replacement()});
  }
  session->changeInPlace(QStringLiteral("全部替换") + Quoted(bar->pattern()), FieldControls::CustomCode(),
                         replacements);
  bar->showReplaced(static_cast<int>(matches.size()));
  return static_cast<int>(matches.size());
}

void CodeSearching::askForLine() {
  const int count = memo->document()->blockCount();
  const int current = memo->textCursor().blockNumber() + 1;
  bool ok = false;
  const int line = QInputDialog::getInt(memo->window(), QStringLiteral("转到行"),
                                        QStringLiteral("行号（1 - %1）：").arg(count), current, 1, count, 1, &ok);
  if (ok) goToLine(line);
}

void CodeSearching::goToLine(int line) {
  const QTextBlock block = memo->document()->findBlockByNumber(std::clamp(line, 1, memo->blockCount()) - 1);
  session->fields()->select(FieldControls::CustomCode(), block.position(), 0);
}

void CodeSearching::select(const TextMatch &match) {
  if (!match.found()) return;
  QTextCursor cursor = memo->textCursor();
  cursor.setPosition(match.position);
  cursor.setPosition(match.position + match.length, QTextCursor::KeepAnchor);
  memo->setTextCursor(cursor);
  memo->ensureCursorVisible();
}

void CodeSearching::showCount(const QString &text, const TextMatch &match) {
  const QVector<TextMatch> all = FindAllInText(text, bar->pattern(), bar->options());
  // FindInText() can find a place that overlaps a listed one: in "aaa" from 1, "aa" is {1, 2}, but
  // the list has only {0, 2}. The index is then 0.
  const auto at = std::find(all.cbegin(), all.cend(), match);
  bar->showFound(at == all.cend() ? 0 : static_cast<int>(at - all.cbegin()) + 1, static_cast<int>(all.size()));
}
