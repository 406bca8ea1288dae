#include "designer/Unitsousuokuang.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <algorithm>
#include <exception>
#include <limits>
#include <string_view>
#include <utility>

#include "designer/color_dialog.h"
#include "designer/color_to_hex.h"
#include "designer/hint_style.h"
#include "designer/preview_file.h"
#include "markup/addresses.h"
#include "markup/line_list.h"
#include "markup/markup_error.h"
#include "markup/placement.h"
#include "markup/preview_page.h"
#include "markup/search_box.h"
#include "ui_Unitsousuokuang.h"

static void InitDesignerResources() { Q_INIT_RESOURCE(designer); }

namespace {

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

  auto *hintStyle = new THintStyle;
  hintStyle->setParent(this);
  for (QWidget *child : findChildren<QWidget *>()) {
    if (!child->toolTip().isEmpty()) {
      child->setStyle(hintStyle);
    }
  }

  // Where the browser pane renders through OpenGL, a hidden OpenGL child
  // makes the window an OpenGL window from its creation, so that adding the
  // pane after the first paint does not make Qt tear the native window down
  // and map it again. Without a working shared context the engine renders
  // in software and the window stays as it is.
  const QOpenGLContext *shared = QOpenGLContext::globalShareContext();
  if (shared && shared->isValid()) {
    auto *openGLSurface = new QOpenGLWidget(this);
    openGLSurface->setObjectName(QStringLiteral("openGLSurface"));
    openGLSurface->hide();
  }

  // Like the edit fields in the form, the combo's text takes any length;
  // Qt would cut it at 32767 characters without a word.
  ui->cbbxiankuan->lineEdit()->setMaxLength(std::numeric_limits<int>::max());

  dlgColor1 = new ColorDialog(this);

  ui->edtdizhi->setFocus();

  connect(ui->btntiaoshi, &QPushButton::clicked, this,
          [this] { runCommand(&Tfrmsousuokuang::btntiaoshiClick); });
  connect(ui->btnsousuokuang, &QPushButton::clicked, this,
          [this] { runCommand(&Tfrmsousuokuang::btnsousuokuangClick); });
  connect(ui->btntiqu, &QPushButton::clicked, this,
          [this] { runCommand(&Tfrmsousuokuang::btntiquClick); });
  // A line edit has no double-click signal; the window watches for it.
  for (QLineEdit *colorField : {ui->edtguanjianzise, ui->edtsexi, ui->edtrecise, ui->edtwenbense,
                                ui->edtwenzise}) {
    colorField->installEventFilter(this);
  }
  connect(ui->N3, &QAction::triggered, this, [this] { runCommand(&Tfrmsousuokuang::N3Click); });
  connect(ui->N1, &QAction::triggered, this, [this] { runCommand(&Tfrmsousuokuang::N1Click); });
  connect(ui->N2, &QAction::triggered, this, [this] { runCommand(&Tfrmsousuokuang::N2Click); });

  FormCreate();
}

Tfrmsousuokuang::~Tfrmsousuokuang() = default;

void Tfrmsousuokuang::setMessageBoxes(MessageBoxes *boxes) {
  messageBoxes = boxes ? boxes : &defaultMessageBoxes;
}

void Tfrmsousuokuang::FormCreate() {
  // Starting the web engine takes far longer than painting the window, so the
  // pane is made after the first paint and then loads the notice page.
  pendingPaneUrl = addresses.noticePage;
  applicationTitle = QStringLiteral("温馨提示");
  mmosousuokuang = new TTextHolder(QStringLiteral("mmosousuokuang"), this);
  mmozongdaima = new TTextHolder(QStringLiteral("mmozongdaima"), this);
}

void Tfrmsousuokuang::FormClose() {
  delete mmosousuokuang;
  mmosousuokuang = nullptr;
  delete mmozongdaima;
  mmozongdaima = nullptr;
  // Only a file this run wrote: one that was there before is the user's.
  if (!writtenPreviewPath.isEmpty()) {
    QFile::remove(writtenPreviewPath);
    writtenPreviewPath.clear();
  }
}

void Tfrmsousuokuang::btntiaoshiClick() {
  markup::TSearchBoxSettings settings = readSettings();
  const markup::TPlacement placement = markup::ComputePlacement(settings);

  markup::NormalizedAddress address = markup::NormalizeShopAddress(settings.edtdizhi);
  if (address.changed) {
    ui->edtdizhi->setText(QString::fromStdString(address.address));
    settings.edtdizhi = std::move(address.address);
  }

  mmosousuokuang->setText(markup::BuildSearchBoxCode(settings));

  const std::string page = markup::LineListText(markup::BuildPreviewPage(
      settings, placement, addresses.previewBackground.toStdString()));
  const QString path = QDir::currentPath() + QStringLiteral("/files.html");
  bool created = false;
  try {
    WritePreviewFile(path, page, created);
  } catch (...) {
    if (created) {
      writtenPreviewPath = path;
    }
    throw;
  }
  writtenPreviewPath = path;

  showInPane(QUrl::fromLocalFile(path));
}

void Tfrmsousuokuang::btnsousuokuangClick() {
  mmosousuokuang->copyToClipboard();
  showConfirmation(QStringLiteral("搜索框生成并提取成功！"));
}

void Tfrmsousuokuang::btntiquClick() {
  const markup::TSearchBoxSettings settings = readSettings();
  const markup::TPlacement placement = markup::ComputePlacement(settings);
  mmozongdaima->setText(markup::BuildCombinedCode(settings, placement, mmosousuokuang->text()));
  mmozongdaima->copyToClipboard();
  showConfirmation(QStringLiteral("搜索框与自定义代码结合生成并提取完毕！"));
}

void Tfrmsousuokuang::edtguanjianziseDblClick() { pickColor(ui->edtguanjianzise); }

void Tfrmsousuokuang::edtsexiDblClick() { pickColor(ui->edtsexi); }

void Tfrmsousuokuang::edtreciseDblClick() { pickColor(ui->edtrecise); }

void Tfrmsousuokuang::edtwenbenseDblClick() { pickColor(ui->edtwenbense); }

void Tfrmsousuokuang::edtwenziseDblClick() { pickColor(ui->edtwenzise); }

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

void Tfrmsousuokuang::N3Click() { showInPane(addresses.noticePage); }

void Tfrmsousuokuang::N1Click() { QDesktopServices::openUrl(addresses.sharePage); }

void Tfrmsousuokuang::N2Click() { QDesktopServices::openUrl(addresses.sharePage); }

void Tfrmsousuokuang::runCommand(void (Tfrmsousuokuang::*command)()) {
  // An exception must not leave a Qt slot: every command runs through here.
  try {
    (this->*command)();
  } catch (const markup::MarkupError &failure) {
    showError(QString::fromStdString(failure.message()));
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

void Tfrmsousuokuang::showInPane(const QUrl &url) {
  if (paneView) {
    paneView->load(url);
    return;
  }
  pendingPaneUrl = url;
  createPane();
}

void Tfrmsousuokuang::createPane() {
  paneView = new QWebEngineView(ui->wb1);
  paneView->setObjectName(QStringLiteral("wb1View"));
  QWebEngineSettings *settings = paneView->settings();
  // The preview is a local file that shows the custom code's remote images,
  // but it must not read other local files.
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  // The preview file carries no charset of its own.
  settings->setDefaultTextEncoding(QStringLiteral("UTF-8"));

  auto *layout = new QVBoxLayout(ui->wb1);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(paneView);
  setTabOrder(ui->edtrecise, paneView);

  if (pendingPaneUrl.isValid()) {
    paneView->load(pendingPaneUrl);
    pendingPaneUrl.clear();
  }
}

bool Tfrmsousuokuang::event(QEvent *event) {
  const bool handled = QMainWindow::event(event);
  if (event->type() == QEvent::Paint && !paneScheduled) {
    paneScheduled = true;
    // Queued, so the first frame reaches the screen before the engine starts.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (!paneView) {
            createPane();
          }
        },
        Qt::QueuedConnection);
  }
  return handled;
}

bool Tfrmsousuokuang::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    const std::pair<QObject *, void (Tfrmsousuokuang::*)()> colorCommands[] = {
        {ui->edtguanjianzise, &Tfrmsousuokuang::edtguanjianziseDblClick},
        {ui->edtsexi, &Tfrmsousuokuang::edtsexiDblClick},
        {ui->edtrecise, &Tfrmsousuokuang::edtreciseDblClick},
        {ui->edtwenbense, &Tfrmsousuokuang::edtwenbenseDblClick},
        {ui->edtwenzise, &Tfrmsousuokuang::edtwenziseDblClick},
    };
    for (const auto &[field, command] : colorCommands) {
      if (watched == field) {
        runCommand(command);
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void Tfrmsousuokuang::showEvent(QShowEvent *event) {
  if (!positioned && !event->spontaneous()) {
    positioned = true;
    const QRect desktop = screen()->virtualGeometry();
    const QRect frame = frameGeometry();
    move(std::max(desktop.left(), desktop.left() + (desktop.width() - frame.width()) / 2),
         std::max(desktop.top(), desktop.top() + (desktop.height() - frame.height()) / 2));
  }
  QMainWindow::showEvent(event);
}

void Tfrmsousuokuang::closeEvent(QCloseEvent *event) {
  FormClose();
  QMainWindow::closeEvent(event);
}
