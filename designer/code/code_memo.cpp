#include "designer/code/code_memo.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>
#include <QTimer>
#include <QToolTip>
#include <QVariant>

#include <algorithm>
#include <memory>

#include "designer/code/code_highlighting.h"

namespace {

constexpr int kTabSpaces = 4;
constexpr int kGutterPadding = 4;  // on each side of the numbers

const QColor kGutterBackground(0xf0, 0xf0, 0xf0);
const QColor kGutterText(0x6e, 0x6e, 0x6e);

QColor UnderlineOf(CodeMark::Level level) {
  switch (level) {
    case CodeMark::Level::Error:
      return QColor(0xd3, 0x2f, 0x2f);
    case CodeMark::Level::Warning:
      return QColor(0xe0, 0x8a, 0x00);
    case CodeMark::Level::Note:
      return QColor(0x8a, 0x8a, 0x8a);
  }
  return Qt::red;
}

}  // namespace

class TCodeMemo::Gutter : public QWidget {
 public:
  explicit Gutter(TCodeMemo *memo) : QWidget(memo), memo(memo) {}

 protected:
  void paintEvent(QPaintEvent *event) override { memo->paintGutter(event); }

 private:
  TCodeMemo *memo;
};

TCodeMemo::TCodeMemo(QWidget *parent) : QPlainTextEdit(parent) {
  highlighting = new CodeHighlighting(document());
  connect(highlighting, &CodeHighlighting::ready, viewport(), qOverload<>(&QWidget::update));
  gutter = new Gutter(this);
  // A wider gutter narrows the text, which Qt then lays out anew, all of
  // it: for a large block pasted or opened, after the frame that first
  // shows it, whose lines need no more digits than before.
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] {
    if (!codeView || viewportMargins().left() == gutterWidth()) return;
    if (!isVisible()) {
      updateMargins();
      return;
    }
    marginsDue = true;
    viewport()->update();
  });
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &rect, int dy) {
    if (dy != 0) {
      gutter->scroll(0, dy);
    } else {
      gutter->update(0, rect.y(), gutter->width(), rect.height());
    }
  });
  updateTabs();
  updateMargins();
}

TCodeMemo::~TCodeMemo() = default;

void TCodeMemo::setCodeView(bool on) {
  codeView = on;
  highlighting->setOn(on);
  showMarks();
  updateMargins();
  viewport()->update();
}

void TCodeMemo::setMarks(const QVector<CodeMark> &marks) {
  held.clear();
  const int last = document()->characterCount() - 1;
  for (const CodeMark &mark : marks) {
    QTextCursor range(document());
    range.setPosition(std::clamp(mark.position, 0, last));
    range.setPosition(std::clamp(mark.position + mark.length, 0, last), QTextCursor::KeepAnchor);
    held.append({range, mark.level, mark.message});
  }
  showMarks();
}

QVector<CodeMark> TCodeMemo::marks() const {
  QVector<CodeMark> marks;
  for (const Held &mark : held) {
    marks.append({mark.range.selectionStart(), mark.range.selectionEnd() - mark.range.selectionStart(), mark.level,
                  mark.message});
  }
  return marks;
}

void TCodeMemo::showMarks() {
  QList<QTextEdit::ExtraSelection> selections;
  if (codeView) {
    for (const Held &mark : std::as_const(held)) {
      QTextEdit::ExtraSelection selection;
      selection.cursor = mark.range;
      selection.format.setUnderlineStyle(mark.level == CodeMark::Level::Note ? QTextCharFormat::DotLine
                                                                             : QTextCharFormat::WaveUnderline);
      selection.format.setUnderlineColor(UnderlineOf(mark.level));
      selections.append(selection);
    }
  }
  setExtraSelections(selections);
}

void TCodeMemo::setTopBar(QWidget *bar) {
  topBar = bar;
  bar->setParent(this);
  bar->installEventFilter(this);
  updateMargins();
}

void TCodeMemo::addScrollBarAction(QAction *action) {
  // The button tells what it does only while the pointer is on it: it
  // carries no hint of its own, which the form keeps for three fields.
  auto *button = new QToolButton;
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  const int side = verticalScrollBar()->sizeHint().width();
  button->setFixedSize(side, side);
  button->setIconSize(QSize(side - 4, side - 4));
  const auto follow = [button, action] {
    button->setIcon(action->icon());
    button->setAccessibleName(action->text());
  };
  follow();
  connect(action, &QAction::changed, button, follow);
  connect(button, &QToolButton::clicked, action, &QAction::trigger);
  button->setProperty("action", QVariant::fromValue(action));
  button->installEventFilter(this);
  addScrollBarWidget(button, Qt::AlignTop);
}

int TCodeMemo::gutterWidth() const {
  const int digits = static_cast<int>(QString::number(std::max(10, blockCount())).size());
  return 2 * kGutterPadding + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

QVector<TCodeMemo::GutterLine> TCodeMemo::gutterLines() const {
  QVector<GutterLine> lines;
  QTextBlock block = firstVisibleBlock();
  qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
  const int bottom = viewport()->height();
  while (block.isValid() && top <= bottom) {
    const qreal height = blockBoundingRect(block).height();
    if (block.isVisible() && top + height >= 0) {
      lines.append({block.blockNumber() + 1, qRound(top), qRound(height)});
    }
    top += height;
    block = block.next();
  }
  return lines;
}

void TCodeMemo::paintGutter(QPaintEvent *event) {
  QPainter painter(gutter);
  painter.fillRect(event->rect(), kGutterBackground);
  painter.setPen(kGutterText);
  painter.setFont(font());
  const int lineHeight = fontMetrics().height();
  for (const GutterLine &line : gutterLines()) {
    if (line.top > event->rect().bottom() || line.top + line.height < event->rect().top()) continue;
    painter.drawText(0, line.top, gutter->width() - kGutterPadding, lineHeight, Qt::AlignRight,
                     QString::number(line.number));
  }
}

void TCodeMemo::updateMargins() {
  const int left = codeView ? gutterWidth() : 0;
  const int top = topBar && topBar->isVisibleTo(this) ? topBar->sizeHint().height() : 0;
  setViewportMargins(left, top, 0, 0);
  const QRect area = contentsRect();
  gutter->setVisible(codeView);
  gutter->setGeometry(area.left(), area.top() + top, left, area.height() - top);
  if (topBar) {
    topBar->setGeometry(area.left(), area.top(), viewport()->geometry().right() + 1 - area.left(), top);
  }
}

void TCodeMemo::updateTabs() {
  setTabStopDistance(kTabSpaces * QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')));
}

void TCodeMemo::paintEvent(QPaintEvent *event) {
  if (marginsDue) {
    marginsDue = false;
    QTimer::singleShot(0, this, &TCodeMemo::updateMargins);
  }
  if (codeView) {
    // The colours of the blocks about to be painted, and of those alone.
    const QTextBlock first = firstVisibleBlock();
    QTextBlock last = first;
    qreal bottom = blockBoundingGeometry(first).translated(contentOffset()).bottom();
    while (bottom < viewport()->height() && last.next().isValid()) {
      last = last.next();
      bottom += blockBoundingRect(last).height();
    }
    highlighting->colour(first, last);
  }
  QPlainTextEdit::paintEvent(event);
}

void TCodeMemo::resizeEvent(QResizeEvent *event) {
  QPlainTextEdit::resizeEvent(event);
  updateMargins();
}

void TCodeMemo::changeEvent(QEvent *event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    updateTabs();
    updateMargins();
  }
}

bool TCodeMemo::viewportEvent(QEvent *event) {
  if (event->type() == QEvent::ToolTip && codeView) {
    const auto *help = static_cast<QHelpEvent *>(event);
    const QTextCursor at = cursorForPosition(help->pos());
    // The character under the pointer, not the nearest place between two.
    int position = at.position();
    if (position > 0 && cursorRect(at).left() > help->pos().x()) --position;
    QStringList messages;
    for (const Held &mark : std::as_const(held)) {
      if (mark.range.selectionStart() <= position && position < mark.range.selectionEnd()) {
        messages << mark.message;
      }
    }
    if (messages.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), messages.join(QLatin1Char('\n')), viewport());
    }
    return true;
  }
  return QPlainTextEdit::viewportEvent(event);
}

bool TCodeMemo::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::ToolTip) {
    if (const auto *action = watched->property("action").value<QAction *>()) {
      QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), action->toolTip(),
                         static_cast<QWidget *>(watched));
      return true;
    }
  }
  if (watched == topBar && (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
                            event->type() == QEvent::LayoutRequest)) {
    updateMargins();
  }
  return QPlainTextEdit::eventFilter(watched, event);
}

void TCodeMemo::contextMenuEvent(QContextMenuEvent *event) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  if (!actions().isEmpty()) {
    menu->addSeparator();
    menu->addActions(actions());
  }
  menu->exec(event->globalPos());
}
