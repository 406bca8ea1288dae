#include "designer/editing/check_panel.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QStyle::StandardPixmap IconOf(CheckPanel::Kind kind) {
  switch (kind) {
    case CheckPanel::Kind::Error:
      return QStyle::SP_MessageBoxCritical;
    case CheckPanel::Kind::Warning:
      return QStyle::SP_MessageBoxWarning;
    case CheckPanel::Kind::Note:
      return QStyle::SP_MessageBoxInformation;
  }
  return QStyle::SP_MessageBoxInformation;
}

}  // namespace

CheckPanel::CheckPanel(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("wb1CheckList"));
  setFrameShape(QFrame::StyledPanel);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto *header = new QHBoxLayout;
  header->setContentsMargins(8, 4, 4, 4);
  title = new QLabel(this);
  header->addWidget(title, 1);
  auto *closer = new QToolButton(this);
  closer->setText(QStringLiteral("关闭"));
  closer->setAutoRaise(true);
  closer->setFocusPolicy(Qt::NoFocus);
  connect(closer, &QToolButton::clicked, this, &CheckPanel::close);
  header->addWidget(closer);
  layout->addLayout(header);
  scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFocusPolicy(Qt::NoFocus);
  list = new QWidget(scroll);
  listLayout = new QVBoxLayout(list);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(0);
  listLayout->addStretch(1);
  scroll->setWidget(list);
  layout->addWidget(scroll, 1);
  hide();
}

void CheckPanel::setEntries(const QList<Entry> &entries, bool keepCurrent) {
  const int previous = at;
  for (Row &row : rows) delete row.frame;
  rows.clear();
  for (const Entry &entry : entries) {
    Row row;
    row.entry = entry;
    row.frame = new QFrame(list);
    row.frame->setObjectName(QStringLiteral("checkEntry"));
    row.frame->setAutoFillBackground(true);
    auto *grid = new QGridLayout(row.frame);
    grid->setContentsMargins(8, 5, 8, 5);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    auto *icon = new QLabel(row.frame);
    icon->setPixmap(style()->standardIcon(IconOf(entry.kind)).pixmap(16, 16));
    icon->setAlignment(Qt::AlignTop);
    grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    row.place = new QLabel(row.frame);
    row.place->setTextFormat(Qt::RichText);
    row.place->setWordWrap(true);
    row.place->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    grid->addWidget(row.place, 0, 1);
    row.message = new QLabel(entry.message, row.frame);
    row.message->setTextFormat(Qt::PlainText);
    row.message->setWordWrap(true);
    grid->addWidget(row.message, 1, 1);
    row.places = new QLabel(row.frame);
    row.places->setTextFormat(Qt::RichText);
    row.places->setWordWrap(true);
    row.places->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    row.places->hide();
    grid->addWidget(row.places, 2, 1);
    row.actions = new QHBoxLayout;
    row.actions->setSpacing(4);
    grid->addLayout(row.actions, 0, 2, 3, 1, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    const int index = static_cast<int>(rows.size());
    connect(row.place, &QLabel::linkActivated, this, [this, index] { expand(index, !rows[index].expanded); });
    connect(row.places, &QLabel::linkActivated, this, [this, index](const QString &member) {
      setCurrent(index);
      emit placeChosen(index, member.toInt());
    });
    for (QWidget *part : {static_cast<QWidget *>(row.frame), static_cast<QWidget *>(icon),
                          static_cast<QWidget *>(row.message)}) {
      part->installEventFilter(this);
    }
    listLayout->insertWidget(listLayout->count() - 1, row.frame);
    rows.push_back(row);
    row.place->setText(placeText(rows.back()));
  }
  title->setText(QStringLiteral("代码检查发现的问题（%1 项）").arg(rows.size()));
  at = -1;
  setCurrent(keepCurrent && previous >= 0 && previous < count() ? previous : 0);
  updateGeometry();
}

QString CheckPanel::placeText(const Row &row) const {
  QString text = row.entry.place.toHtmlEscaped();
  if (!row.entry.code.isEmpty()) text += QStringLiteral(" [%1]").arg(row.entry.code.toHtmlEscaped());
  if (!row.entry.places.isEmpty()) {
    text += QStringLiteral(" · <a href=\"expand\">%1</a>").arg(row.expanded ? QStringLiteral("收起") : QStringLiteral("展开"));
  }
  return QStringLiteral("<b>%1</b>").arg(text);
}

QString CheckPanel::text(int entry) const {
  const Row &row = rows[entry];
  return row.entry.place + QStringLiteral("：") + row.entry.message;
}

void CheckPanel::setActions(int entry, const QList<QAction *> &actions) {
  QHBoxLayout *area = rows[entry].actions;
  while (QLayoutItem *item = area->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (QAction *action : actions) {
    auto *button = new QToolButton(rows[entry].frame);
    button->setDefaultAction(action);
    button->setFocusPolicy(Qt::NoFocus);
    area->addWidget(button);
  }
}

void CheckPanel::markChosen(int entry, int member) {
  Row &row = rows[entry];
  row.chosen = member;
  if (row.expanded) expand(entry, true);
}

void CheckPanel::expand(int entry, bool expanded) {
  Row &row = rows[entry];
  if (row.entry.places.isEmpty()) return;
  row.expanded = expanded;
  if (expanded) {
    QStringList links;
    for (int i = 0; i < row.entry.places.size(); ++i) {
      const QString place = row.entry.places[i].toHtmlEscaped();
      links << QStringLiteral("<a href=\"%1\">%2</a>").arg(i).arg(i == row.chosen ? "<b>" + place + "</b>" : place);
    }
    row.places->setText(links.join(QStringLiteral("　")));
  }
  row.places->setVisible(expanded);
  row.place->setText(placeText(row));
  updateGeometry();
}

void CheckPanel::setCurrent(int entry) {
  if (rows.isEmpty()) {
    at = -1;
    return;
  }
  at = std::clamp(entry, 0, count() - 1);
  showCurrent();
}

void CheckPanel::showCurrent() {
  for (int i = 0; i < count(); ++i) {
    QPalette colors = palette();
    if (i == at) {
      colors.setColor(QPalette::Window, colors.color(QPalette::Highlight));
      colors.setColor(QPalette::WindowText, colors.color(QPalette::HighlightedText));
      colors.setColor(QPalette::Link, colors.color(QPalette::HighlightedText));
    } else {
      colors.setColor(QPalette::Window, colors.color(i % 2 ? QPalette::AlternateBase : QPalette::Base));
    }
    rows[i].frame->setPalette(colors);
  }
  if (at >= 0) scroll->ensureWidgetVisible(rows[at].frame, 0, 0);
}

void CheckPanel::close() {
  hide();
  emit closed();
}

int CheckPanel::heightForWidth(int width) const {
  const int inner = width - 2 * frameWidth();
  return 2 * frameWidth() + title->sizeHint().height() + 8 + list->heightForWidth(std::max(1, inner));
}

QSize CheckPanel::sizeHint() const { return {480, heightForWidth(480)}; }

void CheckPanel::keyPressEvent(QKeyEvent *event) {
  const int page = std::max(1, scroll->viewport()->height() / std::max(1, rows.isEmpty() ? 1 : rows[0].frame->height()));
  switch (event->key()) {
    case Qt::Key_Down:
      setCurrent(at + 1);
      return;
    case Qt::Key_Up:
      setCurrent(at - 1);
      return;
    case Qt::Key_PageDown:
      setCurrent(at + page);
      return;
    case Qt::Key_PageUp:
      setCurrent(at - page);
      return;
    case Qt::Key_Home:
      setCurrent(0);
      return;
    case Qt::Key_End:
      setCurrent(count() - 1);
      return;
    case Qt::Key_Right:
      if (at >= 0) expand(at, true);
      return;
    case Qt::Key_Left:
      if (at >= 0) expand(at, false);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (at >= 0) emit chosen(at, true);
      return;
    case Qt::Key_Escape:
      close();
      return;
    default:
      QFrame::keyPressEvent(event);
  }
}

bool CheckPanel::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < count(); ++i) {
      if (watched == rows[i].frame || rows[i].frame->isAncestorOf(qobject_cast<QWidget *>(watched))) {
        setCurrent(i);
        emit chosen(i, false);
        return true;
      }
    }
  }
  return QFrame::eventFilter(watched, event);
}
