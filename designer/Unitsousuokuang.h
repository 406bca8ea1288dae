#ifndef DESIGNER_UNITSOUSUOKUANG_H_
#define DESIGNER_UNITSOUSUOKUANG_H_

#include <QMainWindow>
#include <QString>
#include <QUrl>

#include <memory>

#include "designer/message_boxes.h"
#include "designer/text_holder.h"
#include "markup/settings.h"

class ColorDialog;
class QLineEdit;
class QWebEngineView;

namespace Ui {
class Tfrmsousuokuang;
}

// DesignerAddresses
//
// The fixed addresses the window uses; each defaults to the product's own
// (markup/addresses.h). Tests and benchmarks point them at local servers.
struct DesignerAddresses {
  DesignerAddresses();

  QUrl noticePage;
  QUrl sharePage;
  QString previewBackground;
};

// Tfrmsousuokuang
//
// The designer's main window: the search box fields, the browser pane that
// shows the notice page and the preview, and the commands that turn the
// fields into HTML.
class Tfrmsousuokuang : public QMainWindow {
  Q_OBJECT

 public:
  explicit Tfrmsousuokuang(const DesignerAddresses &addresses = DesignerAddresses(),
                           QWidget *parent = nullptr);
  ~Tfrmsousuokuang() override;

  // The boxes used from now on; nullptr restores the real ones. Not owned.
  void setMessageBoxes(MessageBoxes *boxes);

  // The browser view inside the pane `wb1`, or nullptr while it is not made
  // yet.
  QWebEngineView *browserPane() const { return paneView; }

 protected:
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

 private:
  void FormCreate();
  void FormClose();
  void btntiaoshiClick();
  void btnsousuokuangClick();
  void btntiquClick();
  void edtguanjianziseDblClick();
  void edtsexiDblClick();
  void edtreciseDblClick();
  void edtwenbenseDblClick();
  void edtwenziseDblClick();
  void N3Click();
  void N1Click();
  void N2Click();

  void runCommand(void (Tfrmsousuokuang::*command)());
  void showError(const QString &message);
  void showConfirmation(const QString &text);

  markup::TSearchBoxSettings readSettings() const;
  void pickColor(QLineEdit *field);
  void showInPane(const QUrl &url);
  void createPane();

  std::unique_ptr<Ui::Tfrmsousuokuang> ui;
  DesignerAddresses addresses;
  QString applicationTitle;
  TTextHolder *mmosousuokuang = nullptr;
  TTextHolder *mmozongdaima = nullptr;
  ColorDialog *dlgColor1 = nullptr;
  QWebEngineView *paneView = nullptr;
  QUrl pendingPaneUrl;
  bool paneScheduled = false;
  bool positioned = false;
  QString writtenPreviewPath;
  MessageBoxes defaultMessageBoxes;
  MessageBoxes *messageBoxes = &defaultMessageBoxes;
};

#endif  // DESIGNER_UNITSOUSUOKUANG_H_
