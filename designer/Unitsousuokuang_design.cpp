// The window's design commands (new, open, save, save as, the recent and
// the kept designs, a design file dropped on the window or closing with
// changes) and its live preview.

#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QSettings>
#include <QTimer>

#include <exception>

#include "designer/Unitsousuokuang.h"
#include "designer/browser_pane.h"
#include "designer/utf8_view.h"
#include "markup/commands.h"
#include "markup/markup_error.h"
#include "ui_Unitsousuokuang.h"

namespace {

// How long the live preview waits after the last change: long enough not to
// render on every keystroke, short enough to follow the typing.
constexpr int kLivePreviewPauseMs = 250;

const QString kLivePreviewSetting = QStringLiteral("livePreview");

// How the live preview's notice names a field that had to hold a number.
QString NumberFieldCaption(const std::string &field) {
  static const std::pair<const char *, const char *> kCaptions[] = {
      {"edtgaodu", "搜索框高度"},   {"edtwenbenkuan", "文本框宽度"},
      {"cbbxiankuan", "边线宽"},    {"edtwenbentukuan", "图宽度"},
      {"edtanniukuan", "按钮宽度"}, {"edtzidingyigao", "自定义代码高度"},
      {"edtyoubianju", "右边距"},   {"edtdingbianju", "顶边距"},
  };
  for (const auto &[name, caption] : kCaptions) {
    if (field == name) {
      return QString::fromUtf8(caption);
    }
  }
  return QString::fromStdString(field);
}

bool SameSettings(const markup::TSearchBoxSettings &a, const markup::TSearchBoxSettings &b) {
  for (const markup::SettingsField &field : markup::SettingsFields) {
    if (a.*field.member != b.*field.member) {
      return false;
    }
  }
  return true;
}

// The one local file a drag carries, or an empty name.
QString DroppedFile(const QMimeData *data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile()) {
    return QString();
  }
  return data->urls().first().toLocalFile();
}

}  // namespace

void Tfrmsousuokuang::watchFields() {
  ui->Nshishi->setChecked(QSettings().value(kLivePreviewSetting, true).toBool());
  livePreview = new QTimer(this);
  livePreview->setSingleShot(true);
  livePreview->setInterval(kLivePreviewPauseMs);
  connect(livePreview, &QTimer::timeout, this, &Tfrmsousuokuang::renderLivePreview);
  for (const markup::SettingsField &field : markup::SettingsFields) {
    QWidget *control = findChild<QWidget *>(FromUtf8View(field.name));
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
      connect(edit, &QLineEdit::textChanged, this, &Tfrmsousuokuang::fieldChanged);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
      connect(combo, &QComboBox::editTextChanged, this, &Tfrmsousuokuang::fieldChanged);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
      connect(memo, &QPlainTextEdit::textChanged, this, &Tfrmsousuokuang::fieldChanged);
    }
  }
}

void Tfrmsousuokuang::fieldChanged() {
  if (!isWindowModified()) {
    setWindowModified(true);
  }
  if (ui->Nshishi->isChecked()) {
    livePreview->start();
  }
}

void Tfrmsousuokuang::NshishiClick() {
  QSettings().setValue(kLivePreviewSetting, ui->Nshishi->isChecked());
  if (ui->Nshishi->isChecked()) {
    renderLivePreview();
  } else {
    livePreview->stop();
    ui->wb1->showNotice(QString());
  }
}

// The preview command's page from memory: no file, no write-back, no box.
// The pane keeps its last good page when a field is not a number, and the
// held search box follows what the pane shows.
void Tfrmsousuokuang::renderLivePreview() {
  try {
    const markup::PreviewStart preview = markup::StartPreview(readSettings());
    const std::string page = markup::FinishPreview(preview, addresses.previewBackground.toStdString());
    mmosousuokuang->setText(preview.searchBoxCode);
    ui->wb1->showPage(QByteArray::fromStdString(page));
    ui->wb1->showNotice(QString());
  } catch (const markup::MarkupError &failure) {
    ui->wb1->showNotice(NumberFieldCaption(failure.field()) + QStringLiteral("：") +
                        QString::fromStdString(failure.message()));
  } catch (const std::exception &failure) {
    ui->wb1->showNotice(QString::fromUtf8(failure.what()));
  }
}

void Tfrmsousuokuang::NxinjianClick() {
  if (mayReplaceDesign()) {
    showSettings(markup::TSearchBoxSettings(), ColorLook::Start);
    setDesign(QString(), false);
  }
}

void Tfrmsousuokuang::NdakaiClick() {
  if (!mayReplaceDesign()) {
    return;
  }
  const QString path = fileDialogs->openFileName(this, QStringLiteral("打开设计"), DesignFileFilter());
  if (!path.isEmpty()) {
    openDesign(path);
  }
}

void Tfrmsousuokuang::NbaocunClick() {
  if (designPath.isEmpty()) {
    NlingcunClick();
  } else {
    saveDesign(designPath);
  }
}

void Tfrmsousuokuang::NlingcunClick() {
  const QString suggested = designPath.isEmpty()
                                ? QDir::home().filePath(QStringLiteral("未命名.") + DesignExtension())
                                : designPath;
  QString path = fileDialogs->saveFileName(this, QStringLiteral("另存为"), suggested, DesignFileFilter());
  if (path.isEmpty()) {
    return;
  }
  if (QFileInfo(path).suffix().isEmpty()) {
    path += QLatin1Char('.') + DesignExtension();
  }
  saveDesign(path);
}

void Tfrmsousuokuang::NzuijinShow() {
  ui->Nzuijin->clear();
  if (QFile::exists(KeptDesignPath())) {
    connect(ui->Nzuijin->addAction(QStringLiteral("上次关闭时未保存的设计")), &QAction::triggered, this,
            [this] { runCommand([this] { openKeptDesign(); }); });
  }
  const QStringList recent = recentDesigns.paths();
  for (int i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    QAction *entry = ui->Nzuijin->addAction(
        QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
    connect(entry, &QAction::triggered, this, [this, path] { runCommand([this, path] { openRecent(path); }); });
  }
  if (ui->Nzuijin->isEmpty()) {
    ui->Nzuijin->addAction(QStringLiteral("（无）"))->setEnabled(false);
  }
}

void Tfrmsousuokuang::openDesignFile(const QString &path) {
  runCommand([this, path] {
    if (mayReplaceDesign()) {
      openDesign(path);
    }
  });
}

void Tfrmsousuokuang::openRecent(const QString &path) {
  if (!QFile::exists(path)) {
    recentDesigns.remove(path);
    throw std::runtime_error(
        QStringLiteral("找不到设计文件 %1，已从最近的设计中移除").arg(QDir::toNativeSeparators(path)).toStdString());
  }
  if (mayReplaceDesign()) {
    openDesign(path);
  }
}

// The design the window kept when it closed unsaved: opened as it was, still
// without a file, and no longer kept.
void Tfrmsousuokuang::openKeptDesign() {
  if (!mayReplaceDesign()) {
    return;
  }
  showSettings(ReadDesignFile(KeptDesignPath()), ColorLook::Picked);
  QFile::remove(KeptDesignPath());
  setDesign(QString(), true);
}

// Reads the whole file before a field changes, so that a design that cannot
// be read leaves every field as it was.
void Tfrmsousuokuang::openDesign(const QString &path) {
  const markup::TSearchBoxSettings settings = ReadDesignFile(path);
  showSettings(settings, ColorLook::Picked);
  setDesign(QFileInfo(path).absoluteFilePath(), false);
  recentDesigns.add(path);
}

void Tfrmsousuokuang::saveDesign(QString path) {
  WriteDesignFile(path, readSettings());
  setDesign(QFileInfo(path).absoluteFilePath(), false);
  recentDesigns.add(path);
}

void Tfrmsousuokuang::setDesign(const QString &path, bool modified) {
  designPath = path;
  const QString name = path.isEmpty() ? QStringLiteral("未命名") : QFileInfo(path).fileName();
  setWindowTitle(name + QStringLiteral("[*] - ") + productTitle);
  setWindowModified(modified);
}

// Asks before changes would be lost: to a design that has a file, or to a
// new one that is no longer the defaults. False when the user cancels or
// saving did not succeed.
bool Tfrmsousuokuang::mayReplaceDesign() {
  if (!isWindowModified() || (designPath.isEmpty() && SameSettings(readSettings(), markup::TSearchBoxSettings()))) {
    return true;
  }
  const QString name = designPath.isEmpty() ? QStringLiteral("未命名") : QFileInfo(designPath).fileName();
  switch (messageBoxes->askToSave(this, QStringLiteral("提示信息"),
                                  QStringLiteral("设计“%1”已修改，是否保存？").arg(name))) {
    case SaveChoice::Save:
      runCommand([this] { NbaocunClick(); });
      return !isWindowModified();
    case SaveChoice::Discard:
      return true;
    case SaveChoice::Cancel:
      return false;
  }
  return false;
}

// A design that never had a file is kept for the next start, unless it is
// just the defaults; the window opens with the defaults all the same.
void Tfrmsousuokuang::keepUnsavedDesign() {
  const markup::TSearchBoxSettings settings = readSettings();
  if (SameSettings(settings, markup::TSearchBoxSettings())) {
    return;
  }
  QDir().mkpath(QFileInfo(KeptDesignPath()).absolutePath());
  WriteDesignFile(KeptDesignPath(), settings);
}

void Tfrmsousuokuang::closeEvent(QCloseEvent *event) {
  if (!designPath.isEmpty() && !mayReplaceDesign()) {
    event->ignore();
    return;
  }
  if (designPath.isEmpty() && isWindowModified()) {
    runCommand([this] { keepUnsavedDesign(); });
  }
  FormClose();
  QMainWindow::closeEvent(event);
}

bool Tfrmsousuokuang::eventFilter(QObject *watched, QEvent *event) {
  const bool drag = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove;
  if ((drag || event->type() == QEvent::Drop) && watched->isWidgetType() &&
      (watched == this || isAncestorOf(static_cast<QWidget *>(watched)))) {
    auto *dropEvent = static_cast<QDropEvent *>(event);
    const QString path = DroppedFile(dropEvent->mimeData());
    if (!path.isEmpty()) {
      dropEvent->acceptProposedAction();
      if (event->type() == QEvent::Drop) {
        // Once the drop is over: a modal question must not run inside it.
        QMetaObject::invokeMethod(this, [this, path] { openDesignFile(path); }, Qt::QueuedConnection);
      }
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}
