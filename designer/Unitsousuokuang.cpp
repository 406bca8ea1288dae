#include "designer/Unitsousuokuang.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <exception>
#include <limits>

#include "designer/editing/box_placing.h"
#include "designer/pane_host/browser_pane.h"
#include "designer/pane_host/page_notices.h"
#include "designer/code/code_memo.h"
#include "designer/code/code_searching.h"
#include "designer/code/large_code_editor.h"
#include "designer/color_dialog.h"
#include "check/fixes.h"
#include "designer/editing/code_checking.h"
#include "designer/editing/code_fixing.h"
#include "designer/editing/color_fields.h"
#include "designer/design_drops.h"
#include "designer/session/design_history.h"
#include "designer/double_clicks.h"
#include "designer/session/field_controls.h"
#include "designer/hint_style.h"
#include "designer/editing/live_preview.h"
#include "designer/editing/number_stepping.h"
#include "designer/editing/problem_marks.h"
#include "designer/session/problem.h"
#include "designer/undo_actions.h"
#include "designer/utf8_view.h"
#include "designer/opening/window_opening.h"
#include "designer/editing/zone_editing.h"
#include "markup/addresses.h"
#include "markup/commands.h"
#include "markup/markup_error.h"
#include "markup/preview_page.h"
#include "ui_Unitsousuokuang.h"

static void InitDesignerResources() { Q_INIT_RESOURCE(designer); }

namespace {

// The unsaved designs 最近的设计 lists itself; the rest are under 更多….
constexpr int kMenuUnsaved = 10;

// `text` as a menu entry shows it: an ampersand in a file's name or a
// design's words is no access key.
QString AsMenuText(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

QString UnsavedEntry(const DesignSession::Offer &offer) {
  return AsMenuText(QStringLiteral("%1  %2").arg(offer.name, offer.detail));
}

// The least height the browser pane keeps when the window has to shrink to
// fit a small screen: enough for a 150 px custom block with its box.
constexpr int kMinimumPaneHeight = 180;

const QString kLivePreviewSetting = QStringLiteral("livePreview");
// "shop" or "asWritten", as 预览方式 was left.
const QString kPreviewViewSetting = QStringLiteral("previewView");
const QString kAsWritten = QStringLiteral("asWritten");

// The owners of the window's own notices over the pane.
const QString kRecoveryNotice = QStringLiteral("recovery");
const QString kJournalNotice = QStringLiteral("journal");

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
  setUpDesign();
  setUpPane();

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
  wire(ui->Ntuichu, &QAction::triggered, &Tfrmsousuokuang::NtuichuClick);
  wire(ui->Nshishi, &QAction::triggered, &Tfrmsousuokuang::NshishiClick);
  wire(ui->Ndianpu, &QAction::triggered, &Tfrmsousuokuang::NdianpuClick);
  wire(ui->Nyuanyang, &QAction::triggered, &Tfrmsousuokuang::NyuanyangClick);
  wire(ui->Nbaoliuhttps, &QAction::triggered, &Tfrmsousuokuang::NbaoliuhttpsClick);
  wire(ui->Nyunxingjiaoben, &QAction::triggered, &Tfrmsousuokuang::NyunxingjiaobenClick);
  wire(ui->Nchexiao, &QAction::triggered, &Tfrmsousuokuang::NchexiaoClick);
  wire(ui->Nzhongzuo, &QAction::triggered, &Tfrmsousuokuang::NzhongzuoClick);

  FormCreate();
}

Tfrmsousuokuang::~Tfrmsousuokuang() = default;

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
  dlgColor1 = new ColorDialog(this);
  ui->Nzuijin->setToolTipsVisible(true);
  ui->Nyulan->setToolTipsVisible(true);
  ui->edtdizhi->setFocus();
  productTitle = windowTitle();
  opening = new WindowOpening(this, ui->clientArea, clientSize, ui->pnl1->minimumHeight(), kMinimumPaneHeight);
  new DesignDrops(this, [this](const QString &path) { openDesignFile(path); });
}

void Tfrmsousuokuang::setUpDesign() {
  fields = new FieldControls(this);
  fields->leaveUndoKeysToWindow();
  new NumberStepping(fields);
  session = new DesignSession(fields, this);
  DesignHistory *history = session->history();
  ShowStepsIn(history->stack(), ui->Nchexiao, ui->Nzhongzuo);
  colorFields = new ColorFields({ui->edtguanjianzise, ui->edtsexi, ui->edtrecise, ui->edtwenbense, ui->edtwenzise},
                                session, dlgColor1, this);
  // Typing in a field is one step until the focus leaves it.
  connect(qApp, &QApplication::focusChanged, history, &DesignHistory::breakTyping);

  connect(session, &DesignSession::stateChanged, this, &Tfrmsousuokuang::showTitle);
  connect(session, &DesignSession::offersChanged, this, &Tfrmsousuokuang::showOffers);
  connect(opening, &WindowOpening::opened, session, &DesignSession::findOffers);
  connect(session, &DesignSession::keepHttpsChanged, ui->Nbaoliuhttps, &QAction::setChecked);
  pageNotices = new PageNotices(ui->wb1, this);
  connect(session, &DesignSession::runScriptsChanged, this, [this](bool run) {
    ui->Nyunxingjiaoben->setChecked(run);
    pageNotices->setRunScripts(run);
    ui->wb1->setRunScripts(run);
  });
  connect(session, &DesignSession::replaced, pageNotices, &PageNotices::designReplaced);
  connect(pageNotices, &PageNotices::runScriptsAsked, this,
          [this] { runCommand([this] { session->setRunScripts(true); }); });
  connect(session, &DesignSession::recoveryChanged, this, [this](bool open) {
    ui->wb1->showNotice(kRecoveryNotice, open ? QStringLiteral("已恢复上次意外退出前的设计") : QString(),
                        QStringLiteral("放弃恢复"));
  });
  connect(session, &DesignSession::journalFailed, this, [this](const QString &reason) {
    ui->wb1->showNotice(kJournalNotice,
                        QStringLiteral("无法保存恢复副本：%1。设计器意外退出时，未保存的修改可能丢失：请及时保存设计。")
                            .arg(reason));
  });
  connect(session, &DesignSession::journalWorks, this, [this] { ui->wb1->withdrawNotice(kJournalNotice); });
  connect(ui->wb1, &TBrowserPane::noticeActionTriggered, this, [this](const QString &owner) {
    if (owner == kRecoveryNotice) {
      runCommand([this] { discardRecovery(); });
    }
  });

  boxPlacing = new BoxPlacing(session, ui->wb1, this);
  codeChecking = new CodeChecking(session, ui->wb1, this);  // owned by the window, it follows the session itself
  new ProblemMarks(codeChecking, session, ui->mmozidingyi, this);
  new CodeSearching(session, ui->mmozidingyi, this);
  new LargeCodeEditor(ui->mmozidingyi, ui->client, this);
  codeFixing = new CodeFixing(
      session, [this](const QStringList &paths) { return localImageDialogs->askForAddresses(this, paths); },
      [this](const QString &shopAddress) { return linkDialogs->askForLink(this, shopAddress); }, this);
  codeChecking->setEntryActions(
      [this](const std::vector<check::Problem> &problems, const check::ProblemGroup &group, QObject *owner) {
        return codeFixing->actionsFor(problems, group, owner);
      });
  codeFixing->setZoneShower(
      [this](int area, const std::vector<double> &coords) { ui->wb1->selectZone(area, coords); });
  auto *localImages = new QAction(QStringLiteral("换成网上地址…"), ui->mmozidingyi);
  localImages->setObjectName(QStringLiteral("Nwangzhi"));
  ui->mmozidingyi->addAction(localImages);
  wire(localImages, &QAction::triggered, &Tfrmsousuokuang::replaceLocalImages);
  zoneEditing = new ZoneEditing(
      session, [this](const QString &shopAddress) { return linkDialogs->askForLink(this, shopAddress); }, this);
  livePreview = new LivePreview(session, ui->wb1, addresses.previewBackground, this);
  livePreview->setOn(QSettings().value(kLivePreviewSetting, true).toBool());
  ui->Nshishi->setChecked(livePreview->isOn());
  const bool asWritten = QSettings().value(kPreviewViewSetting).toString() == kAsWritten;
  livePreview->setView(asWritten ? PreviewView::AsWritten : PreviewView::Shop);
  (asWritten ? ui->Nyuanyang : ui->Ndianpu)->setChecked(true);
  connect(livePreview, &LivePreview::built, this, [this](const std::string &code) {
    if (mmosousuokuang) {
      mmosousuokuang->setText(code);
    }
  });
  connect(livePreview, &LivePreview::rendered, boxPlacing, &BoxPlacing::previewShown);
  showTitle();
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
  // Only a design the start page was given can be opened or discarded
  // from it.
  paneSettings.openStartDesign = [this](int index) {
    if (index >= 0 && index < startOffers.size()) {
      const DesignSession::Offer offer = startOffers[index];
      runCommand([this, offer] { openOffer(offer); });
    }
  };
  paneSettings.discardStartDesign = [this](int index) {
    if (index < 0) {
      runCommand([this] { discardUnsavedOffers(); });
    } else if (index < startOffers.size() && startOffers[index].kind != DesignSession::Offer::Kind::Recent) {
      const DesignSession::Offer offer = startOffers[index];
      runCommand([this, offer] { discardOffer(offer); });
    }
  };
  paneSettings.box.dropped = forPane(boxPlacing, &BoxPlacing::dropped);
  paneSettings.box.nudged = [this](double dx, double dy) {
    std::optional<BoxSpot> spot;
    runCommand([&] { spot = boxPlacing->nudged(dx, dy); });
    return spot;
  };
  paneSettings.box.blocked = [this] { runCommand([this] { boxPlacing->blocked(); }); };
  paneSettings.box.resized = forPane(boxPlacing, &BoxPlacing::resized);
  paneSettings.zones.dropped = forPane(zoneEditing, &ZoneEditing::dropped);
  paneSettings.zones.nudged = forPane(zoneEditing, &ZoneEditing::nudged);
  paneSettings.zones.removed = forPane(zoneEditing, &ZoneEditing::removed);
  paneSettings.zones.drawn = forPane(zoneEditing, &ZoneEditing::drawn);
  paneSettings.zones.shown = [this](const std::vector<ImageShown> &shown) {
    runCommand([&] { codeChecking->setImagePlaces(zoneEditing->placesOf(shown)); });
  };
  paneSettings.boxStyle = QString::fromStdString(markup::PreviewBoxStylePattern());
  paneSettings.pageEvent = [this](const PageEvent &event) { pageNotices->take(event); };
  ui->wb1->setSettings(paneSettings);
}

void Tfrmsousuokuang::setMessageBoxes(MessageBoxes *boxes) {
  messageBoxes = boxes ? boxes : &defaultMessageBoxes;
}

void Tfrmsousuokuang::setFileDialogs(FileDialogs *dialogs) {
  fileDialogs = dialogs ? dialogs : &defaultFileDialogs;
}

void Tfrmsousuokuang::setLinkDialogs(LinkDialogs *dialogs) {
  linkDialogs = dialogs ? dialogs : &defaultLinkDialogs;
}

void Tfrmsousuokuang::setLocalImageDialogs(LocalImageDialogs *dialogs) {
  localImageDialogs = dialogs ? dialogs : &defaultLocalImageDialogs;
}

void Tfrmsousuokuang::replaceLocalImages() {
  if (check::LocalImages(session->design().mmozidingyi).empty()) {
    throw Problem(QStringLiteral("自定义代码里没有指向你电脑上的图片。"), QString());
  }
  codeFixing->replaceLocalImages();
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
  const markup::PreviewStart preview = markup::StartPreview(session->design());
  if (preview.addressChanged) {
    ui->edtdizhi->setText(QString::fromStdString(preview.settings.edtdizhi));
  }
  mmosousuokuang->setText(preview.searchBoxCode);
  const markup::PreviewPage page = markup::FinishPreviewPage(preview, addresses.previewBackground.toStdString());
  previewFile.write(page.text);
  livePreview->show(preview, page);
  boxPlacing->previewShown();
}

void Tfrmsousuokuang::btnsousuokuangClick() {
  livePreview->catchUp();
  if (mmosousuokuang->text().empty()) {
    // Nothing to copy is not a success.
    throw Problem(QStringLiteral("还没有生成搜索框：请先点击“调试效果”"), QString());
  }
  mmosousuokuang->copyToClipboard();
  showConfirmation(QStringLiteral("搜索框生成并提取成功！"));
}

void Tfrmsousuokuang::btntiquClick() {
  livePreview->catchUp();
  mmozongdaima->setText(markup::ExtractCode(session->design(), mmosousuokuang->text()));
  mmozongdaima->copyToClipboard();
  showConfirmation(QStringLiteral("搜索框与自定义代码结合生成并提取完毕！"));
}

void Tfrmsousuokuang::edtguanjianziseDblClick() { colorFields->pick(ui->edtguanjianzise); }

void Tfrmsousuokuang::edtsexiDblClick() { colorFields->pick(ui->edtsexi); }

void Tfrmsousuokuang::edtreciseDblClick() { colorFields->pick(ui->edtrecise); }

void Tfrmsousuokuang::edtwenbenseDblClick() { colorFields->pick(ui->edtwenbense); }

void Tfrmsousuokuang::edtwenziseDblClick() { colorFields->pick(ui->edtwenzise); }

void Tfrmsousuokuang::N3Click() { ui->wb1->showAddress(addresses.noticePage); }

void Tfrmsousuokuang::N1Click() { QDesktopServices::openUrl(addresses.sharePage); }

void Tfrmsousuokuang::N2Click() { QDesktopServices::openUrl(addresses.sharePage); }

void Tfrmsousuokuang::NxinjianClick() {
  if (mayReplaceDesign()) {
    session->startNew();
  }
}

void Tfrmsousuokuang::NdakaiClick() {
  if (!mayReplaceDesign()) {
    return;
  }
  const QString path = fileDialogs->openFileName(this, QStringLiteral("打开设计"), session->workFolder(),
                                                 DesignFileFilter());
  if (!path.isEmpty()) {
    session->open(path);
  }
}

void Tfrmsousuokuang::NbaocunClick() {
  if (!session->document().hasFile()) {
    NlingcunClick();
  } else {
    session->save(QString::fromStdString(session->document().path()));
  }
}

void Tfrmsousuokuang::NlingcunClick() {
  const design::DesignDocument &document = session->document();
  const QString suggested =
      document.hasFile() ? QString::fromStdString(document.path())
                         : QDir(session->workFolder())
                               .filePath(FromUtf8View(design::UntitledName) + QLatin1Char('.') + DesignExtension());
  QString path = fileDialogs->saveFileName(this, QStringLiteral("另存为"), suggested, DesignFileFilter());
  if (path.isEmpty()) {
    return;
  }
  if (QFileInfo(path).suffix().isEmpty()) {
    path += QLatin1Char('.') + DesignExtension();
  }
  session->save(path);
}

void Tfrmsousuokuang::NzuijinShow() {
  QMenu *menu = ui->Nzuijin;
  qDeleteAll(menu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly));
  menu->clear();
  QList<DesignSession::Offer> unsaved;
  QList<DesignSession::Offer> recent;
  for (const DesignSession::Offer &offer : session->offers()) {
    (offer.kind == DesignSession::Offer::Kind::Recent ? recent : unsaved).append(offer);
  }
  auto entry = [this](QMenu *in, const QString &text, const std::function<void()> &command) {
    QAction *action = in->addAction(text);
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    return action;
  };
  // The newest unsaved designs in the menu itself, the rest one level down,
  // and each once more under 丢弃.
  QMenu *more = nullptr;
  for (int i = 0; i < unsaved.size(); ++i) {
    if (i == kMenuUnsaved) {
      more = menu->addMenu(QStringLiteral("更多…"));
    }
    const DesignSession::Offer offer = unsaved[i];
    entry(more ? more : menu, UnsavedEntry(offer), [this, offer] { openOffer(offer); });
  }
  if (!unsaved.isEmpty()) {
    QMenu *discards = menu->addMenu(QStringLiteral("丢弃"));
    for (const DesignSession::Offer &offer : std::as_const(unsaved)) {
      entry(discards, UnsavedEntry(offer), [this, offer] { discardOffer(offer); });
    }
    if (unsaved.size() > 1) {
      discards->addSeparator();
      entry(discards, QStringLiteral("丢弃全部"), [this] { discardUnsavedOffers(); });
    }
    if (!recent.isEmpty()) {
      menu->addSeparator();
    }
  }
  int number = 0;
  for (const DesignSession::Offer &offer : std::as_const(recent)) {
    // The name says which design; the folder, for names alike, in the tip.
    entry(menu, QStringLiteral("&%1 %2").arg(++number).arg(AsMenuText(offer.name)), [this, offer] { openOffer(offer); })
        ->setToolTip(offer.detail);
  }
  if (menu->isEmpty()) {
    menu->addAction(QStringLiteral("（无）"))->setEnabled(false);
  }
}

void Tfrmsousuokuang::NtuichuClick() { close(); }

void Tfrmsousuokuang::NshishiClick() {
  QSettings().setValue(kLivePreviewSetting, ui->Nshishi->isChecked());
  livePreview->setOn(ui->Nshishi->isChecked());
  if (livePreview->isOn()) {
    livePreview->render();
  }
}

void Tfrmsousuokuang::NdianpuClick() { choosePreviewView(false); }

void Tfrmsousuokuang::NyuanyangClick() { choosePreviewView(true); }

void Tfrmsousuokuang::choosePreviewView(bool asWritten) {
  QSettings().setValue(kPreviewViewSetting, asWritten ? kAsWritten : QStringLiteral("shop"));
  livePreview->setView(asWritten ? PreviewView::AsWritten : PreviewView::Shop);
}

void Tfrmsousuokuang::NbaoliuhttpsClick() { session->setKeepHttps(ui->Nbaoliuhttps->isChecked()); }

void Tfrmsousuokuang::NyunxingjiaobenClick() { session->setRunScripts(ui->Nyunxingjiaoben->isChecked()); }

void Tfrmsousuokuang::NchexiaoClick() { session->undo(); }

void Tfrmsousuokuang::NzhongzuoClick() { session->redo(); }

template <typename Sender, typename Signal>
void Tfrmsousuokuang::wire(Sender *sender, Signal signal, void (Tfrmsousuokuang::*command)()) {
  connect(sender, signal, this, [this, command] { runCommand([this, command] { (this->*command)(); }); });
}

template <typename Part, typename Answer, typename Report>
std::function<Answer(const Report &)> Tfrmsousuokuang::forPane(Part *part, Answer (Part::*act)(const Report &)) {
  return [this, part, act](const Report &report) {
    Answer answer{};
    runCommand([&] { answer = (part->*act)(report); });
    return answer;
  };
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

// The field the user has to correct, ready to type over.
void Tfrmsousuokuang::focusField(const std::string &name) {
  const int index = FieldControls::IndexOf(name);
  if (index >= 0) {
    fields->select(index);
  }
}

void Tfrmsousuokuang::openDesignFile(const QString &path) {
  runCommand([this, path] {
    if (mayReplaceDesign()) {
      session->open(path);
    }
  });
}

void Tfrmsousuokuang::openOffer(const DesignSession::Offer &offer) {
  if (offer.kind == DesignSession::Offer::Kind::Recent && !QFile::exists(offer.path)) {
    session->forgetRecent(offer.path);
    throw Problem(QStringLiteral("找不到设计文件“%1”，可能已被移动或删除。它已从“最近的设计”中移除。")
                      .arg(offer.name),
                  QDir::toNativeSeparators(offer.path));
  }
  if (!mayReplaceDesign()) {
    return;
  }
  switch (offer.kind) {
    case DesignSession::Offer::Kind::Kept:
      session->openKept(offer.path);
      break;
    case DesignSession::Offer::Kind::Left:
      session->recover(offer.path);
      break;
    case DesignSession::Offer::Kind::Recent:
      session->open(offer.path);
      break;
  }
}

// Throwing a design away cannot be undone: asked first, naming it.
void Tfrmsousuokuang::discardOffer(const DesignSession::Offer &offer) {
  const QString named = offer.detail.isEmpty() ? offer.name : QStringLiteral("%1，%2").arg(offer.name, offer.detail);
  if (messageBoxes->askToDiscard(this, QStringLiteral("提示信息"),
                                 QStringLiteral("丢弃“%1”？丢弃后无法找回。").arg(named), QStringLiteral("丢弃"))) {
    session->discard(offer);
  }
}

void Tfrmsousuokuang::discardUnsavedOffers() {
  QList<DesignSession::Offer> unsaved;
  for (const DesignSession::Offer &offer : session->offers()) {
    if (offer.kind != DesignSession::Offer::Kind::Recent) {
      unsaved.append(offer);
    }
  }
  if (unsaved.isEmpty() ||
      !messageBoxes->askToDiscard(this, QStringLiteral("提示信息"),
                                  QStringLiteral("丢弃全部 %1 个未保存的设计？丢弃后无法找回。").arg(unsaved.size()),
                                  QStringLiteral("丢弃全部"))) {
    return;
  }
  session->discard(unsaved);
}

// Throwing the recovered changes away cannot be undone: asked first.
void Tfrmsousuokuang::discardRecovery() {
  if (session->recoveryOpen() &&
      messageBoxes->askToDiscard(this, QStringLiteral("提示信息"),
                                 QStringLiteral("放弃恢复的设计？意外退出前未保存的修改将会丢失。"),
                                 QStringLiteral("放弃恢复"))) {
    session->discardRecovery();
  }
}


void Tfrmsousuokuang::showTitle() {
  const design::DesignDocument &document = session->document();
  setWindowTitle(QString::fromStdString(document.displayName()) + QStringLiteral("[*] - ") + productTitle);
  setWindowModified(document.modified());
}

// The start page offers what the menu of recent designs offers.
void Tfrmsousuokuang::showOffers() {
  startOffers = session->offers();
  QList<StartDesign> designs;
  for (const DesignSession::Offer &offer : std::as_const(startOffers)) {
    designs.append({offer.name, offer.detail, offer.kind != DesignSession::Offer::Kind::Recent});
  }
  ui->wb1->setStartDesigns(designs);
}

void Tfrmsousuokuang::startJournal(const QString &folder) {
  // Told once the window shows.
  for (const Problem &problem : session->startJournal(folder)) {
    QMetaObject::invokeMethod(this, [this, problem] { showProblem(problem); }, Qt::QueuedConnection);
  }
}

// Asks before changes would be lost. False when the user cancels or saving
// did not succeed.
bool Tfrmsousuokuang::mayReplaceDesign() {
  if (!session->needsQuestion()) {
    return true;
  }
  switch (messageBoxes->askToSave(this, QStringLiteral("提示信息"),
                                  QStringLiteral("设计“%1”已修改，是否保存？")
                                      .arg(QString::fromStdString(session->document().displayName())))) {
    case SaveChoice::Save:
      runCommand([this] { NbaocunClick(); });
      return !session->document().modified();
    case SaveChoice::Discard:
      return true;
    case SaveChoice::Cancel:
      return false;
  }
  return false;
}

void Tfrmsousuokuang::closeEvent(QCloseEvent *event) {
  if (session->document().hasFile() && !mayReplaceDesign()) {
    event->ignore();
    return;
  }
  runCommand([this] { session->close(); });
  FormClose();
  QMainWindow::closeEvent(event);
}

void Tfrmsousuokuang::placeOn(const QRect &available, const QRect &desktop, const QMargins &frame) {
  opening->placeOn(available, desktop, frame);
}
