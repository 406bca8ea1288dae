#include "designer/Unitsousuokuang.h"

#include <QApplication>
#include <QDateTime>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "designer/announced_frame.h"
#include "designer/browser_pane.h"
#include "designer/color_dialog.h"
#include "designer/color_to_hex.h"
#include "designer/design_history.h"
#include "designer/design_journal.h"
#include "designer/double_clicks.h"
#include "designer/field_controls.h"
#include "designer/hint_style.h"
#include "designer/problem.h"
#include "designer/utf8_view.h"
#include "designer/window_placement.h"
#include "design/placement.h"
#include "markup/addresses.h"
#include "markup/commands.h"
#include "markup/markup_error.h"
#include "markup/placement.h"
#include "markup/preview_page.h"
#include "markup/read_integer.h"
#include "ui_Unitsousuokuang.h"

static void InitDesignerResources() { Q_INIT_RESOURCE(designer); }

namespace {

// The least height the browser pane keeps when the window has to shrink to
// fit a small screen: enough for a 150 px custom block with its box.
constexpr int kMinimumPaneHeight = 180;

// How long the live preview waits at least after the last change to the
// custom block before it reloads the page: long enough not to reload on
// every keystroke, short enough to follow the typing.
constexpr int kLivePreviewPauseMs = 250;

// A change to the custom block reloads the page, which takes longer the
// larger the block: the pause grows with it, so that reloads do not pile up
// while the user types.
int CustomBlockPauseMs(std::size_t blockSize) {
  return static_cast<int>(std::min<std::size_t>(1000, kLivePreviewPauseMs + blockSize / 2048));
}

bool InCustomBlock(int field) {
  const auto member = FieldControls::Field(field).member;
  return member == &markup::TSearchBoxSettings::mmozidingyi ||
         member == &markup::TSearchBoxSettings::edtzidingyikuan ||
         member == &markup::TSearchBoxSettings::edtzidingyigao;
}

// How long the typing pauses before the pane is said to be out of date.
constexpr int kStaleCheckMs = 150;

const QString kLivePreviewSetting = QStringLiteral("livePreview");

// The one local file a drag carries, or an empty name.
QString DroppedFile(const QMimeData *data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile()) {
    return QString();
  }
  return data->urls().first().toLocalFile();
}

std::string PathText(const QString &path) { return QFileInfo(path).absoluteFilePath().toStdString(); }

// A number from the pane taken only when whole and within the fields' range.
bool WholeNumber(double value, int *number) {
  if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) ||
      value != std::trunc(value)) {
    return false;
  }
  *number = static_cast<int>(value);
  return true;
}

}  // namespace

DesignerAddresses::DesignerAddresses()
    : noticePage(FromUtf8View(markup::NoticePageUrl)),
      sharePage(FromUtf8View(markup::SharePageUrl)),
      previewBackground(FromUtf8View(markup::PreviewBackgroundUrl)) {}

Tfrmsousuokuang::Tfrmsousuokuang(const DesignerAddresses &addresses, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::Tfrmsousuokuang>()), addresses(addresses) {
  InitDesignerResources();
  ui->setupUi(this);
  setUpForm();
  setUpPane();
  setUpDesign();

  wire(ui->btntiaoshi, &QPushButton::clicked, &Tfrmsousuokuang::btntiaoshiClick);
  wire(ui->btnsousuokuang, &QPushButton::clicked, &Tfrmsousuokuang::btnsousuokuangClick);
  wire(ui->btntiqu, &QPushButton::clicked, &Tfrmsousuokuang::btntiquClick);
  wire(DoubleClicks::Of(ui->edtguanjianzise), &DoubleClicks::doubleClicked,
       &Tfrmsousuokuang::edtguanjianziseDblClick);
  wire(DoubleClicks::Of(ui->edtsexi), &DoubleClicks::doubleClicked,
       &Tfrmsousuokuang::edtsexiDblClick);
  wire(DoubleClicks::Of(ui->edtrecise), &DoubleClicks::doubleClicked,
       &Tfrmsousuokuang::edtreciseDblClick);
  wire(DoubleClicks::Of(ui->edtwenbense), &DoubleClicks::doubleClicked,
       &Tfrmsousuokuang::edtwenbenseDblClick);
  wire(DoubleClicks::Of(ui->edtwenzise), &DoubleClicks::doubleClicked,
       &Tfrmsousuokuang::edtwenziseDblClick);
  wire(ui->N3, &QAction::triggered, &Tfrmsousuokuang::N3Click);
  wire(ui->N1, &QAction::triggered, &Tfrmsousuokuang::N1Click);
  wire(ui->N2, &QAction::triggered, &Tfrmsousuokuang::N2Click);
  wire(ui->Nxinjian, &QAction::triggered, &Tfrmsousuokuang::NxinjianClick);
  wire(ui->Ndakai, &QAction::triggered, &Tfrmsousuokuang::NdakaiClick);
  wire(ui->Nbaocun, &QAction::triggered, &Tfrmsousuokuang::NbaocunClick);
  wire(ui->Nlingcun, &QAction::triggered, &Tfrmsousuokuang::NlingcunClick);
  wire(ui->Nzuijin, &QMenu::aboutToShow, &Tfrmsousuokuang::NzuijinShow);
  wire(ui->Nshishi, &QAction::triggered, &Tfrmsousuokuang::NshishiClick);
  connect(ui->Nchexiao, &QAction::triggered, history->stack(), &QUndoStack::undo);
  connect(ui->Nzhongzuo, &QAction::triggered, history->stack(), &QUndoStack::redo);

  FormCreate();
}

Tfrmsousuokuang::~Tfrmsousuokuang() {
  // The stack is destroyed with the window's children and reports its
  // clearing then, when the menu and the form are gone.
  history->stack()->disconnect();
}

void Tfrmsousuokuang::setUpForm() {
  // The form's size holds the menu bar as the form was drawn.
  clientSize = QSize(width(), height() - ui->mm1->height());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  resize(clientSize.width(), clientSize.height() + ui->mm1->heightForWidth(clientSize.width()));
  auto *hintStyle = new HintStyle;
  hintStyle->setParent(this);
  for (QWidget *child : findChildren<QWidget *>()) {
    if (!child->toolTip().isEmpty()) {
      child->setStyle(hintStyle);
    }
  }
  // Like the edit fields in the form, the combo's text takes any length;
  // Qt would cut it at 32767 characters without a word.
  ui->cbbxiankuan->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
  for (QLineEdit *field : {ui->edtguanjianzise, ui->edtsexi, ui->edtrecise, ui->edtwenbense,
                           ui->edtwenzise}) {
    startLooks.insert(field, field->palette());
    paintColorField(field, ColorLook::Start);
  }
  dlgColor1 = new ColorDialog(this);
  ui->Nzuijin->setToolTipsVisible(true);
  ui->edtdizhi->setFocus();
  productTitle = windowTitle();
  // A design file dropped anywhere on the window, the fields included.
  setAcceptDrops(true);
  QCoreApplication::instance()->installEventFilter(this);
}

void Tfrmsousuokuang::setUpPane() {
  // The pane shows these two images from the program, so that the default
  // design previews whole, offline too.
  PaneSettings paneSettings;
  paneSettings.bundledImages.insert(QUrl(FromUtf8View(markup::DefaultCustomImageUrl)),
                                    QStringLiteral(":/samples/banner.png"));
  paneSettings.bundledImages.insert(QUrl(addresses.previewBackground),
                                    QStringLiteral(":/samples/background.png"));
  paneSettings.startPage = addresses.noticePage;
  paneSettings.openStartDesign = [this](int index) { runCommand([this, index] { openStartDesign(index); }); };
  paneSettings.boxDropped = [this](const BoxDrop &drop) {
    std::optional<BoxSpot> spot;
    runCommand([&] { spot = boxDropped(drop); });
    return spot;
  };
  paneSettings.boxNudged = [this](double dx, double dy) {
    std::optional<BoxSpot> spot;
    runCommand([&] { spot = boxNudged(dx, dy); });
    return spot;
  };
  paneSettings.boxBlocked = [this] { runCommand([this] { boxBlocked(); }); };
  ui->wb1->setSettings(paneSettings);
}

void Tfrmsousuokuang::setUpDesign() {
  fields = new FieldControls(this);
  fields->leaveUndoKeysToWindow();
  history = new DesignHistory(fields, this);
  QUndoStack *steps = history->stack();
  // Ctrl+Y is Windows' redo key, Ctrl+Shift+Z the desktops' elsewhere.
  ui->Nzhongzuo->setShortcuts({ui->Nzhongzuo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  const QString undo = ui->Nchexiao->text();
  const QString redo = ui->Nzhongzuo->text();
  connect(steps, &QUndoStack::canUndoChanged, ui->Nchexiao, &QAction::setEnabled);
  connect(steps, &QUndoStack::canRedoChanged, ui->Nzhongzuo, &QAction::setEnabled);
  connect(steps, &QUndoStack::undoTextChanged, this,
          [this, undo](const QString &step) { ui->Nchexiao->setText(QStringList{undo, step}.join(' ').trimmed()); });
  connect(steps, &QUndoStack::redoTextChanged, this,
          [this, redo](const QString &step) { ui->Nzhongzuo->setText(QStringList{redo, step}.join(' ').trimmed()); });
  connect(steps, &QUndoStack::cleanChanged, this, [this](bool clean) {
    document.setModified(!clean);
    showTitle();
    keepJournal();
  });
  // A colour brought back by undo or redo shows as a pick does; typed text
  // keeps the field's look.
  connect(history, &DesignHistory::applied, this, [this](int index) {
    auto *field = qobject_cast<QLineEdit *>(fields->control(index));
    if (startLooks.contains(field)) {
      paintColorField(field, ColorLook::Picked);
    }
  });
  // Typing in a field is one step until the focus leaves it.
  connect(qApp, &QApplication::focusChanged, history, &DesignHistory::breakTyping);

  ui->Nshishi->setChecked(QSettings().value(kLivePreviewSetting, true).toBool());
  livePreview = new QTimer(this);
  livePreview->setSingleShot(true);
  livePreview->setInterval(kLivePreviewPauseMs);
  connect(livePreview, &QTimer::timeout, this, &Tfrmsousuokuang::renderLivePreview);
  // With the live preview off, whether the pane is out of date is told once
  // the typing pauses.
  staleCheck = new QTimer(this);
  staleCheck->setSingleShot(true);
  staleCheck->setInterval(kStaleCheckMs);
  connect(staleCheck, &QTimer::timeout, this, &Tfrmsousuokuang::showPreviewState);
  connect(fields, &FieldControls::changed, this, &Tfrmsousuokuang::fieldChanged);
  document.setSettings(fields->read());
  showTitle();
  showBoxMargins();
}

void Tfrmsousuokuang::setMessageBoxes(MessageBoxes *boxes) {
  messageBoxes = boxes ? boxes : &defaultMessageBoxes;
}

void Tfrmsousuokuang::setFileDialogs(FileDialogs *dialogs) {
  fileDialogs = dialogs ? dialogs : &defaultFileDialogs;
}

void Tfrmsousuokuang::FormCreate() {
  ui->wb1->startWith(addresses.noticePage);
  applicationTitle = QStringLiteral("温馨提示");
  mmosousuokuang = new TTextHolder(QStringLiteral("mmosousuokuang"), this);
  mmozongdaima = new TTextHolder(QStringLiteral("mmozongdaima"), this);
}

void Tfrmsousuokuang::FormClose() {
  livePreview->stop();
  delete mmosousuokuang;
  mmosousuokuang = nullptr;
  delete mmozongdaima;
  mmozongdaima = nullptr;
  previewFile.removeOwn();
}

void Tfrmsousuokuang::btntiaoshiClick() {
  const markup::PreviewStart preview = markup::StartPreview(fields->read());
  if (preview.addressChanged) {
    ui->edtdizhi->setText(QString::fromStdString(preview.settings.edtdizhi));
  }
  mmosousuokuang->setText(preview.searchBoxCode);
  const std::string page = markup::FinishPreview(preview, addresses.previewBackground.toStdString());
  previewFile.write(page);
  ui->wb1->showPage(QByteArray::fromStdString(page));
  previewed = preview.settings;
  showPreviewState();
  showDragHint();
}

void Tfrmsousuokuang::btnsousuokuangClick() {
  catchUpLivePreview();
  if (mmosousuokuang->text().empty()) {
    // Nothing to copy is not a success.
    throw Problem(QStringLiteral("还没有生成搜索框：请先点击“调试效果”"), QString());
  }
  mmosousuokuang->copyToClipboard();
  showConfirmation(QStringLiteral("搜索框生成并提取成功！"));
}

void Tfrmsousuokuang::btntiquClick() {
  catchUpLivePreview();
  mmozongdaima->setText(markup::ExtractCode(fields->read(), mmosousuokuang->text()));
  mmozongdaima->copyToClipboard();
  showConfirmation(QStringLiteral("搜索框与自定义代码结合生成并提取完毕！"));
}

void Tfrmsousuokuang::edtguanjianziseDblClick() { pickColor(ui->edtguanjianzise); }

void Tfrmsousuokuang::edtsexiDblClick() { pickColor(ui->edtsexi); }

void Tfrmsousuokuang::edtreciseDblClick() { pickColor(ui->edtrecise); }

void Tfrmsousuokuang::edtwenbenseDblClick() { pickColor(ui->edtwenbense); }

void Tfrmsousuokuang::edtwenziseDblClick() { pickColor(ui->edtwenzise); }

void Tfrmsousuokuang::N3Click() { ui->wb1->showAddress(addresses.noticePage); }

void Tfrmsousuokuang::N1Click() { QDesktopServices::openUrl(addresses.sharePage); }

void Tfrmsousuokuang::N2Click() { QDesktopServices::openUrl(addresses.sharePage); }

void Tfrmsousuokuang::NxinjianClick() {
  if (mayReplaceDesign()) {
    history->restart([this] { showSettings(markup::TSearchBoxSettings(), ColorLook::Start); });
    document.startNew();
    showTitle();
    keepJournal();
  }
}

void Tfrmsousuokuang::NdakaiClick() {
  if (!mayReplaceDesign()) {
    return;
  }
  const QString path =
      fileDialogs->openFileName(this, QStringLiteral("打开设计"), workFolder(), DesignFileFilter());
  if (!path.isEmpty()) {
    openDesign(path);
  }
}

void Tfrmsousuokuang::NbaocunClick() {
  if (!document.hasFile()) {
    NlingcunClick();
  } else {
    saveDesign(QString::fromStdString(document.path()));
  }
}

void Tfrmsousuokuang::NlingcunClick() {
  const QString suggested =
      document.hasFile() ? QString::fromStdString(document.path())
                         : QDir(workFolder()).filePath(FromUtf8View(design::UntitledName) + QLatin1Char('.') +
                                                       DesignExtension());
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
  if (journal) {
    for (const QString &left : DesignJournal::Stale(QFileInfo(journal->path()).absolutePath())) {
      const QString time = QFileInfo(left).lastModified().toString(QStringLiteral("MM-dd hh:mm"));
      connect(ui->Nzuijin->addAction(QStringLiteral("意外退出前的设计（%1）").arg(time)), &QAction::triggered,
              this, [this, left] {
                runCommand([this, left] {
                  if (mayReplaceDesign()) {
                    recoverJournal(left);
                  }
                });
              });
    }
  }
  const QStringList recent = recentDesigns.paths();
  for (int i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    // The name says which design; the folder, for names alike, in the tip.
    QAction *entry = ui->Nzuijin->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
    entry->setToolTip(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    connect(entry, &QAction::triggered, this, [this, path] { runCommand([this, path] { openRecent(path); }); });
  }
  if (ui->Nzuijin->isEmpty()) {
    ui->Nzuijin->addAction(QStringLiteral("（无）"))->setEnabled(false);
  }
}

void Tfrmsousuokuang::NshishiClick() {
  QSettings().setValue(kLivePreviewSetting, ui->Nshishi->isChecked());
  if (ui->Nshishi->isChecked()) {
    renderLivePreview();
  } else {
    livePreview->stop();
    withdrawNotice(&liveNotice);
  }
}

template <typename Sender, typename Signal>
void Tfrmsousuokuang::wire(Sender *sender, Signal signal, void (Tfrmsousuokuang::*command)()) {
  connect(sender, signal, this, [this, command] { runCommand([this, command] { (this->*command)(); }); });
}

void Tfrmsousuokuang::runCommand(const std::function<void()> &command) {
  // An exception must not leave a Qt slot: every command runs through here.
  try {
    command();
  } catch (const markup::MarkupError &failure) {
    showError(QString::fromStdString(failure.message()));
    focusField(failure.field());
  } catch (const Problem &problem) {
    showProblem(problem);
  } catch (const std::exception &failure) {
    showError(QString::fromUtf8(failure.what()));
  } catch (...) {
    showError(QStringLiteral("Unknown failure"));
  }
}

void Tfrmsousuokuang::showError(const QString &message) {
  messageBoxes->showError(this, applicationTitle, ErrorBoxText(message));
}

void Tfrmsousuokuang::showConfirmation(const QString &text) {
  messageBoxes->showConfirmation(this, QStringLiteral("提示信息"), text);
}

void Tfrmsousuokuang::showProblem(const Problem &problem) {
  messageBoxes->showProblem(this, applicationTitle, problem.text(), problem.details());
}

void Tfrmsousuokuang::showSettings(const markup::TSearchBoxSettings &settings, ColorLook look) {
  fields->write(settings);
  for (QLineEdit *field : startLooks.keys()) {
    paintColorField(field, look);
  }
}

void Tfrmsousuokuang::pickColor(QLineEdit *field) {
  const QString text = field->text();
  if (!dlgColor1->pick(QColor::isValidColorName(text) ? QColor::fromString(text) : QColor())) {
    return;
  }
  const int index = fields->indexOf(field);
  history->change(QStringLiteral("修改") + FieldControls::Caption(index), {{index, ColorToHex(dlgColor1->color())}});
  paintColorField(field, ColorLook::Picked);
}

void Tfrmsousuokuang::paintColorField(QLineEdit *field, ColorLook look) {
  QPalette palette = startLooks.value(field);
  const QString text = field->text();
  if (look == ColorLook::Picked && QColor::isValidColorName(text)) {
    palette.setColor(QPalette::Base, QColor::fromString(text));
  }
  palette.setColor(QPalette::Text, ContrastingText(palette.color(QPalette::Base)));
  field->setPalette(palette);
}

// The field the user has to correct, ready to type over.
void Tfrmsousuokuang::focusField(const std::string &name) {
  const int index = FieldControls::IndexOf(name);
  if (index >= 0) {
    fields->select(index);
  }
}

void Tfrmsousuokuang::fieldChanged(int index) {
  // Read into the design when it is next needed: a large custom block is not
  // converted on every keystroke.
  unread.insert(index);
  keepJournal();
  static const int block = FieldControls::IndexOf("mmozidingyi");
  if (index != block) {
    showBoxMargins();  // the custom code holds no number the placement reads
  }
  if (!ui->Nshishi->isChecked()) {
    staleCheck->start();
    return;
  }
  // A box field is shown at once, changed in place; the pane merges the
  // changes that come while one is being made. A pending reload shows it too.
  if (InCustomBlock(index)) {
    livePreview->start(CustomBlockPauseMs(static_cast<std::size_t>(fields->length(block))));
  } else if (!livePreview->isActive()) {
    renderLivePreview();
  }
}

// With the live preview on, a change still waiting for its pause (or the
// first one, before any) is shown now, so that a copy takes the fields as
// they are typed.
const markup::TSearchBoxSettings &Tfrmsousuokuang::currentDesign() {
  for (int index : std::as_const(unread)) {
    document.setField(FieldControls::Field(index).member, fields->setting(index));
  }
  unread.clear();
  return document.settings();
}

void Tfrmsousuokuang::catchUpLivePreview() {
  if (ui->Nshishi->isChecked() && (livePreview->isActive() || !previewed)) {
    livePreview->stop();
    renderLivePreview();
  }
}

// With the live preview off, says over the pane when the fields no longer
// match what the pane and the held search box show.
void Tfrmsousuokuang::showPreviewState() {
  const QString stale = QStringLiteral("预览不是最新的：点击“调试效果”更新");
  if (!ui->Nshishi->isChecked() && previewed && currentDesign() != *previewed) {
    ui->wb1->showNotice(stale);
  } else if (ui->wb1->notice() == stale) {
    ui->wb1->showNotice(QString());
  }
}

// The preview command's page from memory: no file, no write-back, no box.
// The pane keeps its last good page when a field is not a number, and the
// held search box follows what the pane shows. The design holds every field
// as the controls do, without reading a large memo anew on each keystroke.
void Tfrmsousuokuang::renderLivePreview() {
  try {
    const markup::PreviewStart preview = markup::StartPreview(currentDesign());
    const std::string page = markup::FinishPreview(preview, addresses.previewBackground.toStdString());
    const markup::PreviewBox box = markup::BuildPreviewBox(preview.settings, preview.placement, page.size());
    mmosousuokuang->setText(preview.searchBoxCode);
    ui->wb1->changePage(QByteArray::fromStdString(page), PageBoxOf(box));
    withdrawNotice(&liveNotice);
    previewed = preview.settings;
    showDragHint();
  } catch (const markup::MarkupError &failure) {
    const int index = FieldControls::IndexOf(failure.field());
    liveNotice = index >= 0 ? QStringLiteral("“%1”里的“%2”不是整数，预览停在上一次的样子：请在“%1”里填写整数。")
                                  .arg(FieldControls::Caption(index), fields->text(index))
                            : QString::fromStdString(failure.message());
    ui->wb1->showNotice(liveNotice);
  } catch (const std::exception &failure) {
    liveNotice = QString::fromUtf8(failure.what());
    ui->wb1->showNotice(liveNotice);
  }
}

// Takes back the notice `own` stood for, if the pane still shows it: a
// notice another part of the window put up (a recovery, for one) stays.
void Tfrmsousuokuang::withdrawNotice(QString *own) {
  if (!own->isEmpty() && ui->wb1->notice() == *own) {
    ui->wb1->showNotice(QString());
  }
  own->clear();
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
    showStartDesigns();
    throw Problem(QStringLiteral("找不到设计文件“%1”，可能已被移动或删除。它已从“最近的设计”中移除。")
                      .arg(QFileInfo(path).fileName()),
                  QDir::toNativeSeparators(path));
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
  const markup::TSearchBoxSettings settings = ReadDesignFile(KeptDesignPath());
  history->restart([&] { showSettings(settings, ColorLook::Picked); }, false);
  document.recover(std::string(), settings);
  QFile::remove(KeptDesignPath());
  showTitle();
  keepJournal();
}

// Reads the whole file before a field changes, so that a design that cannot
// be read leaves every field as it was.
void Tfrmsousuokuang::openDesign(const QString &path) {
  const markup::TSearchBoxSettings settings = ReadDesignFile(path);
  history->restart([&] { showSettings(settings, ColorLook::Picked); });
  document.open(PathText(path), settings);
  recentDesigns.add(path);
  showTitle();
  keepJournal();
}

void Tfrmsousuokuang::saveDesign(QString path) {
  WriteDesignFile(path, currentDesign());
  document.saved(PathText(path));
  history->setSaved();
  recentDesigns.add(path);
  showTitle();
  keepJournal();
}

// Where the file dialogs start: the current design's folder, else the one a
// design was last opened from or saved to, else the home folder.
QString Tfrmsousuokuang::workFolder() const {
  if (document.hasFile()) {
    return QFileInfo(QString::fromStdString(document.path())).absolutePath();
  }
  const QString last = recentDesigns.lastFolder();
  return !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
}

void Tfrmsousuokuang::showTitle() {
  setWindowTitle(QString::fromStdString(document.displayName()) + QStringLiteral("[*] - ") + productTitle);
  setWindowModified(document.modified());
  showStartDesigns();
}

// The designs the start page offers, as the recent designs menu does: a
// kept or a crashed design first, then the recent ones, newest first.
void Tfrmsousuokuang::showStartDesigns() {
  QList<StartDesign> designs;
  startActions.clear();
  if (QFile::exists(KeptDesignPath())) {
    designs.append({QStringLiteral("上次关闭时未保存的设计"), QString()});
    startActions.append([this] { openKeptDesign(); });
  }
  if (journal) {
    for (const QString &left : DesignJournal::Stale(QFileInfo(journal->path()).absolutePath())) {
      designs.append({QStringLiteral("意外退出前的设计（%1）")
                          .arg(QFileInfo(left).lastModified().toString(QStringLiteral("MM-dd hh:mm"))),
                      QString()});
      startActions.append([this, left] {
        if (mayReplaceDesign()) {
          recoverJournal(left);
        }
      });
    }
  }
  for (const QString &path : recentDesigns.paths()) {
    designs.append({QFileInfo(path).fileName(), QDir::toNativeSeparators(QFileInfo(path).absolutePath())});
    startActions.append([this, path] { openRecent(path); });
  }
  ui->wb1->setStartDesigns(designs);
}

// Only a design the start page was given can be opened from it.
void Tfrmsousuokuang::openStartDesign(int index) {
  if (index >= 0 && index < startActions.size()) {
    const std::function<void()> action = startActions[index];
    action();
  }
}

void Tfrmsousuokuang::startJournal(const QString &folder) {
  journal = new DesignJournal(
      folder,
      [this]() -> DesignJournal::Maker {
        // The texts of fields not yet read are copied here and made into
        // settings off the window's thread: a large custom block is not
        // converted while the seller types.
        QVector<QPair<int, QString>> texts;
        for (int index : std::as_const(unread)) {
          texts.append({index, fields->text(index)});
        }
        return [settings = document.settings(), texts, path = document.path(), modified = document.modified()] {
          design::Journal journal{settings, path, modified};
          for (const auto &[index, text] : texts) {
            journal.settings.*FieldControls::Field(index).member = FieldControls::SettingOf(index, text);
          }
          return journal;
        };
      },
      this);
  connect(journal, &DesignJournal::failed, this, [this] {
    ui->wb1->showNotice(QStringLiteral("恢复记录写不进数据文件夹，设计器意外退出时这些修改可能丢失：请及时保存设计。"));
  });
  connect(ui->wb1, &TBrowserPane::noticeActionTriggered, this,
          [this] { runCommand([this] { discardRecovery(); }); });
  if (!journal->start()) {
    return;
  }
  // The most recent design a crash left opens at once; a journal that cannot
  // be read is set aside and told of once the window shows, and the next is
  // tried.
  for (const QString &left : DesignJournal::Stale(folder)) {
    try {
      if (recoverJournal(left)) {
        break;
      }
    } catch (const Problem &problem) {
      QMetaObject::invokeMethod(this, [this, problem] { showProblem(problem); }, Qt::QueuedConnection);
    }
  }
}

// Opens the design a window that did not close left in the journal at
// `path`, as it was, and takes it into this window's own journal. False when
// another window took it first.
bool Tfrmsousuokuang::recoverJournal(const QString &path) {
  const DesignJournal::Left left(path);
  if (!left.taken()) {
    return false;
  }
  design::Journal recovered;
  try {
    recovered = left.read();
  } catch (const Problem &failure) {
    const QString aside = left.setAside();
    throw Problem(QStringLiteral("上次意外退出时留下的恢复记录已损坏，无法恢复，已把它移到一旁：%1。"
                                 "设计器照常启动。")
                      .arg(QDir::toNativeSeparators(aside.isEmpty() ? path : aside)),
                  failure.details());
  }
  history->restart([&] { showSettings(recovered.settings, ColorLook::Picked); }, !recovered.modified);
  document.recover(recovered.path, recovered.settings);
  document.setModified(recovered.modified);
  showTitle();
  journal->flush();
  left.remove();
  ui->wb1->showNotice(QStringLiteral("已恢复上次意外退出前的设计"), QStringLiteral("放弃恢复"));
  return true;
}

// Back to what was saved: the design's file as it is on disk, or the
// defaults for a design that never had one.
void Tfrmsousuokuang::discardRecovery() {
  ui->wb1->showNotice(QString());
  if (document.hasFile() && QFile::exists(QString::fromStdString(document.path()))) {
    openDesign(QString::fromStdString(document.path()));
  } else {
    history->restart([this] { showSettings(markup::TSearchBoxSettings(), ColorLook::Start); });
    document.startNew();
    showTitle();
    keepJournal();
  }
}

// The journal follows the modified mark: a design that differs from what is
// saved is kept, one that does not needs no copy.
void Tfrmsousuokuang::keepJournal() {
  if (!journal) {
    return;
  }
  if (document.modified()) {
    journal->changed();
  } else {
    journal->remove();
  }
}

// Asks before changes would be lost. False when the user cancels or saving
// did not succeed.
bool Tfrmsousuokuang::mayReplaceDesign() {
  currentDesign();
  if (!document.needsQuestion()) {
    return true;
  }
  switch (messageBoxes->askToSave(
      this, QStringLiteral("提示信息"),
      QStringLiteral("设计“%1”已修改，是否保存？").arg(QString::fromStdString(document.displayName())))) {
    case SaveChoice::Save:
      runCommand([this] { NbaocunClick(); });
      return !document.modified();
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
  QDir().mkpath(QFileInfo(KeptDesignPath()).absolutePath());
  WriteDesignFile(KeptDesignPath(), currentDesign());
}

void Tfrmsousuokuang::closeEvent(QCloseEvent *event) {
  if (document.hasFile() && !mayReplaceDesign()) {
    event->ignore();
    return;
  }
  currentDesign();
  if (document.keptAtClose()) {
    runCommand([this] { keepUnsavedDesign(); });
  }
  if (journal) {
    journal->remove();  // closed as the user chose: nothing to recover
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

void Tfrmsousuokuang::placeOn(const QRect &available, const QRect &desktop, const QMargins &frame) {
  const int menuHeight = ui->mm1->heightForWidth(clientSize.width());
  const int panelHeight = ui->pnl1->minimumHeight();
  const WindowPlacement placement =
      PlaceWindow(clientSize + QSize(0, menuHeight), frame, available, desktop,
                  QSize(clientSize.width(), menuHeight + panelHeight + kMinimumPaneHeight));
  ui->clientArea->setMinimumSize(placement.scrollsWide ? clientSize.width() : 0,
                                 placement.scrollsHigh ? panelHeight + kMinimumPaneHeight : 0);
  // The window itself, not its frame: before the window manager has framed
  // the window, Qt takes a frame position for the window's own, and the
  // title bar would land above the screen's top.
  setGeometry(placement.geometry);
}

void Tfrmsousuokuang::placeOnScreen() {
  placeOn(WholeDevicePixels(screen()->availableGeometry(), screen()->geometry(), screen()->devicePixelRatio()),
          screen()->virtualGeometry(), opening.frame());
}

QMargins Tfrmsousuokuang::frameMargins() const {
  const QRect inner = geometry();
  const QRect outer = frameGeometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                  outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

bool Tfrmsousuokuang::event(QEvent *event) {
  // A window manager tells the frame's size only once it has decorated the
  // window; a move or the activation follows.
  if (event->type() == QEvent::Move || event->type() == QEvent::WindowActivate) {
    const QMargins frame = frameMargins();
    if (!frame.isNull() && frame != opening.frame()) {
      const bool placeAgain = opening.frameReported(frame);
      RememberWindowFrame(opening.frame());
      if (placeAgain) {
        placeOnScreen();
      }
    }
  } else if (event->type() == QEvent::Paint) {
    opening.painted();
  }
  return QMainWindow::event(event);
}

void Tfrmsousuokuang::showEvent(QShowEvent *event) {
  // The native window is made and not mapped yet: the window manager can
  // still say which frame it will draw.
  if (!event->spontaneous() && opening.showing(AnnouncedWindowFrame(windowHandle()))) {
    placeOnScreen();
  }
  QMainWindow::showEvent(event);
}

std::optional<BoxSpot> Tfrmsousuokuang::boxDropped(const BoxDrop &drop) {
  int numbers[8] = {};
  const double given[8] = {drop.dx,     drop.dy,    drop.left,       drop.top,
                           drop.width, drop.height, drop.blockWidth, drop.blockHeight};
  for (int i = 0; i < 8; ++i) {
    if (!WholeNumber(given[i], &numbers[i])) {
      return std::nullopt;
    }
  }
  if (unreadableNumberField() >= 0) {
    boxBlocked();
    return std::nullopt;
  }
  const markup::TSearchBoxSettings &settings = currentDesign();
  design::DragStart start;
  start.right = markup::ReadInteger(settings.edtyoubianju);
  start.top = markup::ReadInteger(settings.edtdingbianju);
  start.box = {double(numbers[2]), double(numbers[3]), double(numbers[4]), double(numbers[5])};
  start.blockWidth = numbers[6];
  start.blockHeight = numbers[7];
  const design::Placement placement = design::PlaceByDrag(start, {double(numbers[0]), double(numbers[1]), drop.scale, drop.snap});
  dragHintDone = true;
  ui->wb1->showHint(QString());
  return placeBox(placement.right, placement.top, -1);
}

std::optional<BoxSpot> Tfrmsousuokuang::boxNudged(double dx, double dy) {
  int x = 0;
  int y = 0;
  if (!WholeNumber(dx, &x) || !WholeNumber(dy, &y)) {
    return std::nullopt;
  }
  if (unreadableNumberField() >= 0) {
    boxBlocked();
    return std::nullopt;
  }
  const markup::TSearchBoxSettings &settings = currentDesign();
  const design::Placement placement = design::PlaceByNudge(
      markup::ReadInteger(settings.edtyoubianju), markup::ReadInteger(settings.edtdingbianju), x, y);
  return placeBox(placement.right, placement.top, DesignHistory::NudgeKey);
}

// Both margins as one step; the box's style numbers they give.
std::optional<BoxSpot> Tfrmsousuokuang::placeBox(int right, int top, int mergeKey) {
  history->change(QStringLiteral("移动搜索框"),
                  {{FieldControls::IndexOf("edtyoubianju"), QString::number(right)},
                   {FieldControls::IndexOf("edtdingbianju"), QString::number(top)}},
                  mergeKey);
  const markup::Placement placement = markup::ComputePlacement(currentDesign());
  return BoxSpot{placement.BoxTop, placement.BoxRight};
}

void Tfrmsousuokuang::boxBlocked() {
  const int index = unreadableNumberField();
  if (index >= 0) {
    blockedNotice = QStringLiteral("“%1”里的“%2”不是整数，不能拖动搜索框：请在“%1”里填写整数。")
                        .arg(FieldControls::Caption(index), fields->text(index));
    ui->wb1->showNotice(blockedNotice);
  }
}

// The first number field the preview reads that holds no number, or -1.
int Tfrmsousuokuang::unreadableNumberField() {
  const markup::TSearchBoxSettings &settings = currentDesign();
  try {
    markup::ComputePlacement(settings);
  } catch (const markup::MarkupError &failure) {
    return FieldControls::IndexOf(failure.field());
  }
  try {
    markup::ReadInteger(settings.edtgaodu);
  } catch (const markup::MarkupError &) {
    return FieldControls::IndexOf("edtgaodu");
  }
  return -1;
}

void Tfrmsousuokuang::showBoxMargins() {
  if (unreadableNumberField() >= 0) {
    ui->wb1->setBoxMargins(false, 0, 0);
    return;
  }
  withdrawNotice(&blockedNotice);
  const markup::TSearchBoxSettings &settings = currentDesign();
  ui->wb1->setBoxMargins(true, markup::ReadInteger(settings.edtyoubianju), markup::ReadInteger(settings.edtdingbianju));
}

void Tfrmsousuokuang::showDragHint() {
  if (!dragHintDone) {
    ui->wb1->showHint(QStringLiteral("拖动搜索框可调整位置，方向键微调"));
  }
}
