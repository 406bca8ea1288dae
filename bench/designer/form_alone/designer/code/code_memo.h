#ifndef BENCH_DESIGNER_FORM_ALONE_CODE_CODE_MEMO_H_
#define BENCH_DESIGNER_FORM_ALONE_CODE_CODE_MEMO_H_

// The form alone's custom code: the plain text edit the form specifies,
// without the code view's colours, gutter or marks.

#include <QPlainTextEdit>

class TCodeMemo : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;
};

#endif  // BENCH_DESIGNER_FORM_ALONE_CODE_CODE_MEMO_H_
