#ifndef DESIGNER_LOCAL_IMAGES_DIALOG_H_
#define DESIGNER_LOCAL_IMAGES_DIALOG_H_

#include <QDialog>
#include <QStringList>

#include <optional>

class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;

// IsImageAddress()
//
// Whether `text` (spaces around it do not count) is an address a buyer's
// browser can fetch an image from: http or https with a host, or "//" and
// a host, as image hosts give them.
//
// Example: IsImageAddress("//img.example.com/a.jpg") is true,
// IsImageAddress("images/a.jpg") false.
bool IsImageAddress(const QString &text);

// LocalImagesDialog
//
// 换成网上地址: the custom code's images that point at the seller's
// computer, in the order of the code, each beside the address it is to
// have. The seller pastes the uploaded addresses one per line into the box
// above the list (as an image host copies several at once; blank lines do
// not count), which fills the list in order, or types each into the list;
// the list shows path → address as it will be written, a line below counts
// what is replaced and kept, and what is not a web address stays unused.
// 替换 is on once one image has an address.
class LocalImagesDialog : public QDialog {
  Q_OBJECT

 public:
  LocalImagesDialog(QWidget *owner, const QStringList &paths);

  // One address per path, trimmed; empty for a path that is kept.
  QStringList addresses() const;

 private:
  void paste();
  void count();

  QPlainTextEdit *pasted;
  QTableWidget *list;
  QLabel *summary;
  QDialogButtonBox *buttons;
  int extra = 0;  // pasted lines beyond the paths
};

// LocalImageDialogs
//
// How the window asks for the local images' addresses: LocalImagesDialog,
// run until the seller answers, by default; nothing when the seller
// cancels. Tests put in their own.
class LocalImageDialogs {
 public:
  virtual ~LocalImageDialogs() = default;
  virtual std::optional<QStringList> askForAddresses(QWidget *owner, const QStringList &paths);
};

#endif  // DESIGNER_LOCAL_IMAGES_DIALOG_H_
