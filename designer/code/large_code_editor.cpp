/*
 * Moves the one memo between its parent in the form and a page laid over the cover. setOpen() does
 * the move both ways: opening records the memo's parent, geometry and tab predecessor, and closing
 * puts them back. One action serves the memo, the page and the scroll bar button, and an event
 * filter keeps the page as large as the cover.
 */
#include "designer/code/large_code_editor.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "designer/code/code_memo.h"

LargeCodeEditor::LargeCodeEditor(TCodeMemo *memo, QWidget *cover, QObject *parent)
    : QObject(parent), memo(memo), cover(cover), page(new QWidget(cover)) {
  page->setObjectName(QStringLiteral("codeEditorPage"));
  page->setAutoFillBackground(true);
  page->hide();
  auto *title = new QLabel(QStringLiteral("自定义代码"), page);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  auto *hint = new QLabel(QStringLiteral("在这里改的就是表单里的自定义代码，撤销、检查和预览照常。"), page);
  auto *back = new QPushButton(QStringLiteral("返回表单（F11）"), page);
  back->setObjectName(QStringLiteral("codeEditorBack"));
  back->setAutoDefault(false);
  auto *header = new QHBoxLayout;
  header->addWidget(title);
  header->addWidget(hint, 1);
  header->addWidget(back);
  auto *layout = new QVBoxLayout(page);
  layout->setContentsMargins(8, 6, 8, 8);
  layout->addLayout(header);

  action = new QAction(memo);
  action->setObjectName(QStringLiteral("codeEditorToggle"));
  action->setShortcut(QKeySequence(Qt::Key_F11));
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  memo->addAction(action);
  // The back button is outside the memo, so the page needs the action too for F11 to work from
  // there.
  page->addAction(action);
  memo->addScrollBarAction(action);
  showAction();
  connect(action, &QAction::triggered, this, &LargeCodeEditor::toggle);
  connect(back, &QPushButton::clicked, this, [this] { setOpen(false); });
  cover->installEventFilter(this);
}

// Reads `open`, so it has to run after that has changed.
void LargeCodeEditor::showAction() {
  action->setText(open ? QStringLiteral("返回表单") : QStringLiteral("大编辑器"));
  action->setToolTip(open ? QStringLiteral("回到表单里的自定义代码（F11）")
                          : QStringLiteral("在大编辑器里编辑自定义代码（F11）"));
  action->setIcon(memo->style()->standardIcon(open ? QStyle::SP_TitleBarNormalButton : QStyle::SP_TitleBarMaxButton));
}

void LargeCodeEditor::setOpen(bool opening) {
  if (opening == open) return;
  open = opening;
  // Asked before the move, since reparenting takes the focus away. A focused child, such as a
  // field of the find bar, counts too.
  const bool hadFocus = memo->hasFocus() || memo->isAncestorOf(QApplication::focusWidget());
  if (open) {
    home = memo->parentWidget();
    homeGeometry = memo->geometry();
    before = memo->previousInFocusChain();
    // Makes the page the memo's parent, so the old place has to be recorded above.
    page->layout()->addWidget(memo);
    page->setGeometry(cover->rect());
    page->raise();
    page->show();
  } else {
    page->layout()->removeWidget(memo);
    memo->setParent(home);
    // Relative to the parent, hence after setParent().
    memo->setGeometry(homeGeometry);
    // Null if that widget was deleted meanwhile; the tab order is then left as it is.
    if (before) QWidget::setTabOrder(before, memo);
    page->hide();
  }
  // setParent() hides a widget, even one that was visible.
  memo->show();
  showAction();
  if (open || hadFocus) memo->setFocus(Qt::OtherFocusReason);
  memo->ensureCursorVisible();
}

bool LargeCodeEditor::eventFilter(QObject *watched, QEvent *event) {
  // No layout manages the page within the cover, so it follows each resize here, open or not.
  if (watched == cover && event->type() == QEvent::Resize) page->setGeometry(cover->rect());
  return QObject::eventFilter(watched, event);
}
