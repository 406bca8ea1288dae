#ifndef DESIGNER_TEXT_HOLDER_H_
#define DESIGNER_TEXT_HOLDER_H_

#include <QObject>

#include <string>

// TTextHolder
//
// Keeps a generated text byte for byte (CR LF stays CR LF) and copies it to
// the clipboard as plain text. The window owns one per kept code and finds
// it by object name. Copying an empty text leaves the clipboard alone.
class TTextHolder : public QObject {
  Q_OBJECT

 public:
  explicit TTextHolder(const QString &name, QObject *parent = nullptr);

  const std::string &text() const { return heldText; }
  void setText(std::string text) { heldText = std::move(text); }
  void copyToClipboard() const;

 private:
  std::string heldText;
};

#endif  // DESIGNER_TEXT_HOLDER_H_
