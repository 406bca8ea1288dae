/*
 * Builds the two rows of controls and turns typing, clicks and keys into signals, without knowing
 * the text that is searched. The pattern, replacement and options live in the controls themselves
 * and are read from them on request, so there is no copy to keep in step. The owner connects the
 * signals, calls open(), and answers each search with showFound() or showReplaced(), which write
 * to the same status label.
 */
#include "designer/code/find_bar.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <iterator>

namespace {

QToolButton *Button(QWidget *parent, const QString &name, const QString &text, const QString &tip) {
  auto *button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(tip);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

CodeFindBar::CodeFindBar(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("codeFindBar"));
  setAutoFillBackground(true);
  // Hidden explicitly, so that showing the parent doesn't bring the bar up with it; open() does
  // that.
  setVisible(false);

  findText = new QLineEdit(this);
  findText->setObjectName(QStringLiteral("codeFindText"));
  findText->setPlaceholderText(QStringLiteral("查找"));
  findText->setClearButtonEnabled(true);
  auto *previous = Button(this, QStringLiteral("codeFindPrevious"), QStringLiteral("↑"), QStringLiteral("上一个（Shift+F3）"));
  auto *next = Button(this, QStringLiteral("codeFindNext"), QStringLiteral("↓"), QStringLiteral("下一个（F3）"));
  caseButton = Button(this, QStringLiteral("codeFindCase"), QStringLiteral("Aa"), QStringLiteral("区分大小写"));
  caseButton->setCheckable(true);
  wordButton = Button(this, QStringLiteral("codeFindWord"), QStringLiteral("全字"), QStringLiteral("全字匹配"));
  wordButton->setCheckable(true);
  status = new QLabel(this);
  status->setObjectName(QStringLiteral("codeFindStatus"));
  auto *close = Button(this, QStringLiteral("codeFindClose"), QStringLiteral("×"), QStringLiteral("关闭（Esc）"));

  // A widget rather than a bare layout, so that open() can show or hide the whole row at once.
  replaceRow = new QWidget(this);
  replaceText = new QLineEdit(replaceRow);
  replaceText->setObjectName(QStringLiteral("codeReplaceText"));
  replaceText->setPlaceholderText(QStringLiteral("替换为"));
  auto *replaceOne = Button(replaceRow, QStringLiteral("codeReplaceOne"), QStringLiteral("替换"),
                            QStringLiteral("替换选中的这一处，再找下一处"));
  auto *replaceAll = Button(replaceRow, QStringLiteral("codeReplaceAll"), QStringLiteral("全部替换"),
                            QStringLiteral("替换所有找到的地方，一步就能撤销"));

  auto *findRow = new QHBoxLayout;
  findRow->setSpacing(1);
  findRow->addWidget(findText, 1);
  findRow->addWidget(status);
  findRow->addWidget(previous);
  findRow->addWidget(next);
  findRow->addWidget(caseButton);
  findRow->addWidget(wordButton);
  findRow->addWidget(close);
  auto *replaceLayout = new QHBoxLayout(replaceRow);
  replaceLayout->setContentsMargins(0, 0, 0, 0);
  replaceLayout->setSpacing(1);
  replaceLayout->addWidget(replaceText, 1);
  replaceLayout->addWidget(replaceOne);
  replaceLayout->addWidget(replaceAll);
  auto *rows = new QVBoxLayout(this);
  rows->setContentsMargins(2, 2, 2, 2);
  rows->setSpacing(2);
  rows->addLayout(findRow);
  rows->addWidget(replaceRow);

  // The two texts first, then the buttons.
  QWidget *const order[] = {findText, replaceText, previous, next, caseButton, wordButton, replaceOne, replaceAll, close};
  // setTabOrder() links one pair at a time, so the pairs have to be set from the front: findText
  // to replaceText, then replaceText to previous, and so on.
  for (std::size_t i = 1; i < std::size(order); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }

  // The pattern and both options decide what matches, so a change of one asks for a new search.
  // The replacement doesn't, and stays silent.
  connect(findText, &QLineEdit::textChanged, this, &CodeFindBar::patternChanged);
  connect(caseButton, &QToolButton::toggled, this, &CodeFindBar::patternChanged);
  connect(wordButton, &QToolButton::toggled, this, &CodeFindBar::patternChanged);
  // clicked() carries a bool of its own, the checked state. Connected straight to findRequested(),
  // it would pass false here and search forward.
  connect(previous, &QToolButton::clicked, this, [this] { emit findRequested(true); });
  connect(next, &QToolButton::clicked, this, [this] { emit findRequested(false); });
  connect(replaceOne, &QToolButton::clicked, this, &CodeFindBar::replaceRequested);
  connect(replaceAll, &QToolButton::clicked, this, &CodeFindBar::replaceAllRequested);
  connect(close, &QToolButton::clicked, this, [this] {
    // Hidden before the signal: hiding the focused field makes Qt move the focus on, and a slot of
    // closed() that sets the focus then has the last word.
    hide();
    emit closed();
  });
  findText->installEventFilter(this);
  replaceText->installEventFilter(this);
}

void CodeFindBar::open(bool replacing, const QString &pattern) {
  replaceRow->setVisible(replacing);
  // An empty pattern keeps the one from last time. A different text emits patternChanged() right
  // here, before the bar is shown.
  if (!pattern.isEmpty()) findText->setText(pattern);
  show();
  findText->setFocus(Qt::ShortcutFocusReason);
  findText->selectAll();
}

QString CodeFindBar::pattern() const { return findText->text(); }

QString CodeFindBar::replacement() const { return replaceText->text(); }

SearchOptions CodeFindBar::options() const { return {caseButton->isChecked(), wordButton->isChecked()}; }

void CodeFindBar::showFound(int index, int count) {
  // Three outcomes: "2/5" for the second of five places, 找不到 for a pattern without any, and a
  // cleared label while the pattern is empty.
  const bool missing = count == 0 && !findText->text().isEmpty();
  status->setText(missing ? QStringLiteral("找不到") : count > 0 ? QStringLiteral("%1/%2").arg(index).arg(count) : QString());
  // The field turns red, as browsers' find bars do, when there is nothing.
  findText->setStyleSheet(missing ? QStringLiteral("QLineEdit { background: #fde2e2; }") : QString());
}

void CodeFindBar::showReplaced(int count) { status->setText(QStringLiteral("已替换 %1 处").arg(count)); }

bool CodeFindBar::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Escape) {
      hide();
      emit closed();
      return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Enter in the replacement field replaces; with Shift, or in the find field, it searches.
      // Only Shift is tested, so the keypad's Enter, which has a modifier of its own, works alike.
      if (watched == replaceText && !(key->modifiers() & Qt::ShiftModifier)) {
        emit replaceRequested();
      } else {
        emit findRequested(key->modifiers() & Qt::ShiftModifier);
      }
      // Handled here, the key reaches neither the line edit nor the widgets around it.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
