#include "designer/Unitsousuokuang.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <exception>
#include <limits>

#include "designer/browser_pane.h"
#include "designer/color_dialog.h"
#include "designer/color_to_hex.h"
#include "designer/double_clicks.h"
#include "designer/hint_style.h"
#include "designer/utf8_view.h"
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

// A setting as its control holds it; the memo gives its lines joined by LF,
// the settings join them by CR LF.
QString ControlText(const QWidget *control) {
  if (const auto *field = qobject_cast<const QLineEdit *>(control)) {
    return field->text();
  }
  if (const auto *combo = qobject_cast<const QComboBox *>(control)) {
    return combo->currentText();
  }
  return qobject_cast<const QPlainTextEdit *>(control)->toPlainText().replace(
      QLatin1Char('\n'), QLatin1String("\r\n"));
}

void SetControlText(QWidget *control, const QString &text) {
  if (auto *field = qobject_cast<QLineEdit *>(control)) {
    field->setText(text);
  } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
    combo->setEditText(text);
  } else {
    qobject_cast<QPlainTextEdit *>(control)->setPlainText(text);
  }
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
  watchFields();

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

  FormCreate();
}

Tfrmsousuokuang::~Tfrmsousuokuang() = default;

void Tfrmsousuokuang::setUpForm() {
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
  for (QLineEdit *field : {ui->edtguanjianzise, ui->edtsexi, ui->edtrecise, ui->edtwenbense,
                           ui->edtwenzise}) {
    startLooks.insert(field, field->palette());
  }
  dlgColor1 = new ColorDialog(this);
  ui->edtdizhi->setFocus();
  productTitle = windowTitle();
  setDesign(QString(), false);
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
  ui->wb1->setSettings(paneSettings);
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
  for (const markup::SettingsField &field : markup::SettingsFields) {
    settings.*field.member = ControlText(findChild<QWidget *>(FromUtf8View(field.name))).toStdString();
  }
  return settings;
}

void Tfrmsousuokuang::showSettings(const markup::TSearchBoxSettings &settings, ColorLook look) {
  for (const markup::SettingsField &field : markup::SettingsFields) {
    SetControlText(findChild<QWidget *>(FromUtf8View(field.name)),
                   QString::fromStdString(settings.*field.member));
  }
  for (auto start = startLooks.begin(); start != startLooks.end(); ++start) {
    const QString text = start.key()->text();
    if (look == ColorLook::Picked && QColor::isValidColorName(text)) {
      paintSwatch(start.key(), QColor::fromString(text));
    } else {
      start.key()->setPalette(start.value());
    }
  }
}

void Tfrmsousuokuang::pickColor(QLineEdit *field) {
  if (!dlgColor1->pick()) {
    return;
  }
  const QColor color = dlgColor1->color();
  field->setText(ColorToHex(color));
  paintSwatch(field, color);
}

// Text in the background's colour: the field becomes a plain swatch.
void Tfrmsousuokuang::paintSwatch(QLineEdit *field, const QColor &color) {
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
