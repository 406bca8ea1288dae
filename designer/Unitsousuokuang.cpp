#include "designer/Unitsousuokuang.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <exception>
#include <limits>
#include <string_view>

#include "designer/browser_pane.h"
#include "designer/color_dialog.h"
#include "designer/color_to_hex.h"
#include "designer/double_clicks.h"
#include "designer/hint_style.h"
#include "designer/window_placement.h"
#include "markup/addresses.h"
#include "markup/commands.h"
#include "markup/markup_error.h"
#include "ui_Unitsousuokuang.h"

static void InitDesignerResources() { Q_INIT_RESOURCE(designer); }

namespace {

// The least height the browser pane keeps when the window has to shrink to
// fit a small screen: enough for a 150 px custom block with its box.
constexpr int kMinimumPaneHeight = 180;

// How long the live preview waits after the last change: long enough not to
// render on every keystroke, short enough to follow the typing.
constexpr int kLivePreviewPauseMs = 250;

const QString kLivePreviewSetting = QStringLiteral("livePreview");

// How the live preview's notice names a field that had to hold a number.
QString NumberFieldCaption(const std::string &field) {
  static const std::pair<const char *, const char *> kCaptions[] = {
      {"edtgaodu", "搜索框高度"},       {"edtwenbenkuan", "文本框宽度"},
      {"cbbxiankuan", "边线宽"},        {"edtwenbentukuan", "图宽度"},
      {"edtanniukuan", "按钮宽度"},     {"edtzidingyigao", "自定义代码高度"},
      {"edtyoubianju", "右边距"},       {"edtdingbianju", "顶边距"},
  };
  for (const auto &[name, caption] : kCaptions) {
    if (field == name) {
      return QString::fromUtf8(caption);
    }
  }
  return QString::fromStdString(field);
}

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FieldText(const QLineEdit *field) { return field->text().toStdString(); }

// The memo gives its lines joined by LF; the settings join them by CR LF.
std::string MemoText(const QPlainTextEdit *memo) {
  return memo->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")).toStdString();
}

}  // namespace

DesignerAddresses::DesignerAddresses()
    : noticePage(FromView(markup::NoticePageUrl)),
      sharePage(FromView(markup::SharePageUrl)),
      previewBackground(FromView(markup::PreviewBackgroundUrl)) {}

Tfrmsousuokuang::Tfrmsousuokuang(const DesignerAddresses &addresses, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::Tfrmsousuokuang>()), addresses(addresses) {
  InitDesignerResources();
  ui->setupUi(this);

  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  resize(1084, 792 + ui->mm1->heightForWidth(1084));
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
  dlgColor1 = new ColorDialog(this);
  ui->edtdizhi->setFocus();
  // The pane shows these two images from the program, so that the default
  // design previews whole, offline too.
  PaneSettings paneSettings;
  paneSettings.bundledImages.insert(QUrl(FromView(markup::DefaultCustomImageUrl)),
                                    QStringLiteral(":/samples/banner.png"));
  paneSettings.bundledImages.insert(QUrl(addresses.previewBackground),
                                    QStringLiteral(":/samples/background.png"));
  ui->wb1->setSettings(paneSettings);
  ui->Nshishi->setChecked(QSettings().value(kLivePreviewSetting, true).toBool());
  livePreview = new QTimer(this);
  livePreview->setSingleShot(true);
  livePreview->setInterval(kLivePreviewPauseMs);
  connect(livePreview, &QTimer::timeout, this, &Tfrmsousuokuang::renderLivePreview);
  for (const markup::SettingsField &field : markup::SettingsFields) {
    QWidget *control = findChild<QWidget *>(FromView(field.name));
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
      connect(edit, &QLineEdit::textChanged, this, &Tfrmsousuokuang::fieldChanged);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
      connect(combo, &QComboBox::editTextChanged, this, &Tfrmsousuokuang::fieldChanged);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
      connect(memo, &QPlainTextEdit::textChanged, this, &Tfrmsousuokuang::fieldChanged);
    }
  }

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
  wire(ui->Nshishi, &QAction::triggered, &Tfrmsousuokuang::NshishiClick);

  FormCreate();
}

Tfrmsousuokuang::~Tfrmsousuokuang() = default;

void Tfrmsousuokuang::setMessageBoxes(MessageBoxes *boxes) {
  messageBoxes = boxes ? boxes : &defaultMessageBoxes;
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
  const markup::PreviewStart preview = markup::StartPreview(readSettings());
  if (preview.addressChanged) {
    ui->edtdizhi->setText(QString::fromStdString(preview.settings.edtdizhi));
  }
  mmosousuokuang->setText(preview.searchBoxCode);
  const std::string page = markup::FinishPreview(preview, addresses.previewBackground.toStdString());
  previewFile.write(page);
  ui->wb1->showPage(QByteArray::fromStdString(page));
}

void Tfrmsousuokuang::btnsousuokuangClick() {
  mmosousuokuang->copyToClipboard();
  showConfirmation(QStringLiteral("搜索框生成并提取成功！"));
}

void Tfrmsousuokuang::btntiquClick() {
  mmozongdaima->setText(markup::ExtractCode(readSettings(), mmosousuokuang->text()));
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

void Tfrmsousuokuang::NshishiClick() {
  QSettings().setValue(kLivePreviewSetting, ui->Nshishi->isChecked());
  if (ui->Nshishi->isChecked()) {
    renderLivePreview();
  } else {
    livePreview->stop();
    ui->wb1->showNotice(QString());
  }
}

void Tfrmsousuokuang::fieldChanged() {
  if (ui->Nshishi->isChecked()) {
    livePreview->start();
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

template <typename Sender, typename Signal>
void Tfrmsousuokuang::wire(Sender *sender, Signal signal, void (Tfrmsousuokuang::*command)()) {
  connect(sender, signal, this, [this, command] { runCommand(command); });
}

void Tfrmsousuokuang::runCommand(void (Tfrmsousuokuang::*command)()) {
  // An exception must not leave a Qt slot: every command runs through here.
  try {
    (this->*command)();
  } catch (const markup::MarkupError &failure) {
    showError(QString::fromStdString(failure.message()));
    focusField(failure.field());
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

markup::TSearchBoxSettings Tfrmsousuokuang::readSettings() const {
  markup::TSearchBoxSettings settings;
  settings.edtdizhi = FieldText(ui->edtdizhi);
  settings.edtgaodu = FieldText(ui->edtgaodu);
  settings.edtguanjianzi = FieldText(ui->edtguanjianzi);
  settings.edtguanjianzise = FieldText(ui->edtguanjianzise);
  settings.edtsexi = FieldText(ui->edtsexi);
  settings.edtreci = FieldText(ui->edtreci);
  settings.edtrecise = FieldText(ui->edtrecise);
  settings.edtwenbenkuan = FieldText(ui->edtwenbenkuan);
  settings.edtwenbense = FieldText(ui->edtwenbense);
  settings.cbbxiankuan = ui->cbbxiankuan->currentText().toStdString();
  settings.edtwenbenbeijing = FieldText(ui->edtwenbenbeijing);
  settings.edtwenbentukuan = FieldText(ui->edtwenbentukuan);
  settings.edtanniukuan = FieldText(ui->edtanniukuan);
  settings.edtanniuwenzi = FieldText(ui->edtanniuwenzi);
  settings.edtwenzise = FieldText(ui->edtwenzise);
  settings.edtanniubeijing = FieldText(ui->edtanniubeijing);
  settings.mmozidingyi = MemoText(ui->mmozidingyi);
  settings.edtzidingyikuan = FieldText(ui->edtzidingyikuan);
  settings.edtzidingyigao = FieldText(ui->edtzidingyigao);
  settings.edtyoubianju = FieldText(ui->edtyoubianju);
  settings.edtdingbianju = FieldText(ui->edtdingbianju);
  return settings;
}

void Tfrmsousuokuang::pickColor(QLineEdit *field) {
  if (!dlgColor1->pick()) {
    return;
  }
  const QColor color = dlgColor1->color();
  field->setText(ColorToHex(color));
  // Text in the background's colour: the field becomes a plain swatch.
  QPalette palette = field->palette();
  palette.setColor(QPalette::Base, color);
  palette.setColor(QPalette::Text, color);
  field->setPalette(palette);
}

// The field the user has to correct, ready to type over.
void Tfrmsousuokuang::focusField(const std::string &name) {
  auto *control = findChild<QWidget *>(QString::fromStdString(name));
  if (name.empty() || !control) {
    return;
  }
  control->setFocus(Qt::OtherFocusReason);
  if (auto *field = qobject_cast<QLineEdit *>(control)) {
    field->selectAll();
  } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
    combo->lineEdit()->selectAll();
  }
}

void Tfrmsousuokuang::placeOn(const QRect &available, const QRect &desktop, const QMargins &frame) {
  const int menuHeight = ui->mm1->heightForWidth(1084);
  const int panelHeight = ui->pnl1->minimumHeight();
  const WindowPlacement placement =
      PlaceWindow(QSize(1084, 792 + menuHeight), frame, available, desktop,
                  QSize(1084, menuHeight + panelHeight + kMinimumPaneHeight));
  ui->clientArea->setMinimumSize(placement.scrollsWide ? 1084 : 0,
                                 placement.scrollsHigh ? panelHeight + kMinimumPaneHeight : 0);
  resize(placement.geometry.size());
  move(placement.frame.topLeft());
  placedFrame = frame;
}

void Tfrmsousuokuang::placeOnScreen() {
  placeOn(screen()->availableGeometry(), screen()->virtualGeometry(), frameMargins());
}

QMargins Tfrmsousuokuang::frameMargins() const {
  const QRect inner = geometry();
  const QRect outer = frameGeometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                  outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

bool Tfrmsousuokuang::event(QEvent *event) {
  // A window manager tells the frame's size only once it has decorated the
  // window; the first activation comes after that.
  if (event->type() == QEvent::WindowActivate && !activated) {
    activated = true;
    if (positioned && frameMargins() != placedFrame) {
      placeOnScreen();
    }
  }
  return QMainWindow::event(event);
}

void Tfrmsousuokuang::showEvent(QShowEvent *event) {
  if (!positioned && !event->spontaneous()) {
    positioned = true;
    placeOnScreen();
  }
  QMainWindow::showEvent(event);
}

void Tfrmsousuokuang::closeEvent(QCloseEvent *event) {
  FormClose();
  QMainWindow::closeEvent(event);
}
