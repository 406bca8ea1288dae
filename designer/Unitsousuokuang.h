#ifndef DESIGNER_UNITSOUSUOKUANG_H_
#define DESIGNER_UNITSOUSUOKUANG_H_

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

#include "designer/session/design_session.h"
#include "designer/message_boxes.h"
#include "designer/preview_file.h"
#include "designer/text_holder.h"
#include "designer/local_images_dialog.h"
#include "designer/zone_link_dialog.h"

class BoxPlacing;
class CodeChecking;
class CodeFixing;
class ColorDialog;
class ColorFields;
class FieldControls;
class LivePreview;
class PageNotices;
class Problem;
class WindowOpening;
class ZoneEditing;

namespace Ui {
class Tfrmsousuokuang;
}

// DesignerAddresses
//
// The fixed addresses the window uses; each defaults to the product's own
// (markup/addresses.h). Tests and benchmarks point them at local servers.
struct DesignerAddresses {
  DesignerAddresses();

  QUrl noticePage;            // shown in the pane at start and by N3
  QUrl sharePage;             // opened in the default browser by N1 and N2
  QString previewBackground;  // the preview page's body background
};

// Tfrmsousuokuang
//
// The designer's main window: the search box fields, the browser pane that
// shows the notice page and the preview, and the commands that turn the
// fields into HTML. Each command reads the fields, calls the markup library's
// command functions and writes the results back; the form itself is in
// Unitsousuokuang.ui. The window adapts its form to the design's life (a
// DesignSession), the live preview (LivePreview), the box placed by hand
// (BoxPlacing) and the hot zones edited in the pane (ZoneEditing): it asks
// the questions, shows the dialogs, notices and title, and fills the menus.
class Tfrmsousuokuang : public QMainWindow {
  Q_OBJECT

 public:
  explicit Tfrmsousuokuang(const DesignerAddresses &addresses = DesignerAddresses(),
                           QWidget *parent = nullptr);
  ~Tfrmsousuokuang() override;

  // The boxes and file dialogs used from now on; nullptr restores the real
  // ones. Not owned.
  void setMessageBoxes(MessageBoxes *boxes);
  void setFileDialogs(FileDialogs *dialogs);
  // The dialog that asks for a new hot zone's link; nullptr restores the
  // real one. Not owned.
  void setLinkDialogs(LinkDialogs *dialogs);
  // The dialog that asks for the local images' uploaded addresses; nullptr
  // restores the real one. Not owned.
  void setLocalImageDialogs(LocalImageDialogs *dialogs);

  // Opens the design file at `path`, as the open command does once it has
  // the name: asks first whether to save changes that would be lost, shows
  // the error box when the file cannot be read.
  void openDesignFile(const QString &path);

  // Opens the window in `available`, a screen's area without task bars, on
  // a desktop spanning `desktop`, with `frame` drawn around it: at its own
  // size and centred where it fits, otherwise shrunk into the area with its
  // contents scrolling where they must. The first show does this on the
  // window's screen.
  void placeOn(const QRect &available, const QRect &desktop, const QMargins &frame);

  // Keeps a journal of the design in `folder` from now on, so that a crash
  // loses nothing, after opening the most recent design that a window which
  // did not close left there. Windows that are not started so keep none.
  void startJournal(const QString &folder);

 protected:
  void closeEvent(QCloseEvent *event) override;

 private:
  void FormCreate();               // notice page, application title, the two holders
  void FormClose();                // releases the holders, removes this run's preview file
  void btntiaoshiClick();          // 调试效果: hold the search box, write and show the preview
  void btnsousuokuangClick();      // 提取搜索框: the held search box, to the clipboard
  void btntiquClick();             // 提取代码: custom block with the held box, to the clipboard
  void edtguanjianziseDblClick();  // keyword colour: pick it in the colour dialog
  void edtsexiDblClick();          // colour scheme: pick it in the colour dialog
  void edtreciseDblClick();        // hot-word colour: pick it in the colour dialog
  void edtwenbenseDblClick();      // keyword input background: pick it in the colour dialog
  void edtwenziseDblClick();       // button caption colour: pick it in the colour dialog
  void N3Click();                  // 首页公告: the notice page in the pane
  void N1Click();                  // 新版下载: the share page in the default browser
  void N2Click();                  // 视频教程: the share page in the default browser
  void NxinjianClick();            // 新建: every field back to its default, no file
  void NdakaiClick();              // 打开…: a design file into the fields
  void NbaocunClick();             // 保存: the fields into the design's file
  void NlingcunClick();            // 另存为…: the fields into a file the user names
  void NzuijinShow();              // 最近的设计: the kept, the left and the recent designs as entries
  void NtuichuClick();             // 退出: closes the window as its close button does
  void NshishiClick();             // 实时预览: the live preview on or off, remembered
  void NdianpuClick();             // 预览方式 › 店铺页面: previews inside a page like the shop's, remembered
  void NyuanyangClick();           // 预览方式 › 调试页面原样: previews as written to files.html, remembered
  void NbaoliuhttpsClick();        // 保留 https 地址: the design's shop address kept as typed
  void NyunxingjiaobenClick();     // 预览时运行脚本: the pane runs the custom block's scripts
  void NchexiaoClick();            // 撤销: the last step of the design undone
  void NzhongzuoClick();           // 重做: the step undone last made again
  void replaceLocalImages();       // 换成网上地址…: the custom code's local images by their uploaded addresses

  // Connects `signal` of `sender` to `command`, run through runCommand().
  template <typename Sender, typename Signal>
  void wire(Sender *sender, Signal signal, void (Tfrmsousuokuang::*command)());
  void runCommand(const std::function<void()> &command);
  // `act` of `part` as the pane calls it, run through runCommand(): its
  // answer, or none when it failed.
  template <typename Part, typename Answer, typename Report>
  std::function<Answer(const Report &)> forPane(Part *part, Answer (Part::*act)(const Report &));
  void showError(const QString &message);
  void showConfirmation(const QString &text);
  void showProblem(const Problem &problem);

  void setUpForm();
  void setUpDesign();
  void setUpPane();

  void focusField(const std::string &name);
  void choosePreviewView(bool asWritten);

  bool mayReplaceDesign();
  void openOffer(const DesignSession::Offer &offer);
  void discardOffer(const DesignSession::Offer &offer);
  void discardUnsavedOffers();
  void showOffers();
  void discardRecovery();
  void showTitle();


  std::unique_ptr<Ui::Tfrmsousuokuang> ui;
  DesignerAddresses addresses;
  QSize clientSize;                       // the form's own size below the menu bar
  QString applicationTitle;               // the error box's caption
  TTextHolder *mmosousuokuang = nullptr;  // search box code of the last preview
  TTextHolder *mmozongdaima = nullptr;    // combined code of the last extraction
  ColorDialog *dlgColor1 = nullptr;       // the colour dialog the five colour fields share
  ColorFields *colorFields = nullptr;     // those fields drawn as swatches
  PreviewFile previewFile;
  FieldControls *fields = nullptr;        // the input controls by field
  DesignSession *session = nullptr;       // the design being edited, its history and journal
  LivePreview *livePreview = nullptr;
  BoxPlacing *boxPlacing = nullptr;
  ZoneEditing *zoneEditing = nullptr;     // the custom block's hot zones edited in the pane
  PageNotices *pageNotices = nullptr;     // what the pane's pages did that it held back
  CodeChecking *codeChecking = nullptr;   // the code check, told where the pane lays out the zones' images
  CodeFixing *codeFixing = nullptr;       // the check's mechanical fixes
  QString productTitle;                   // the window title of the form, after the design's name
  QList<DesignSession::Offer> startOffers;  // the designs the start page lists, as it lists them
  WindowOpening *opening = nullptr;       // places the window on its screen as it opens
  MessageBoxes defaultMessageBoxes;
  MessageBoxes *messageBoxes = &defaultMessageBoxes;
  FileDialogs defaultFileDialogs;
  FileDialogs *fileDialogs = &defaultFileDialogs;
  LinkDialogs defaultLinkDialogs;
  LinkDialogs *linkDialogs = &defaultLinkDialogs;
  LocalImageDialogs defaultLocalImageDialogs;
  LocalImageDialogs *localImageDialogs = &defaultLocalImageDialogs;
};

#endif  // DESIGNER_UNITSOUSUOKUANG_H_
