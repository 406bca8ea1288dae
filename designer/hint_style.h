#ifndef DESIGNER_HINT_STYLE_H_
#define DESIGNER_HINT_STYLE_H_

#include <QProxyStyle>

// HintStyle
//
// The application's style, except that a hint appears once the mouse has
// rested on its control for HintWakeUpDelay milliseconds. Qt takes that
// delay from the style of the control under the mouse.
class HintStyle : public QProxyStyle {
  Q_OBJECT

 public:
  static constexpr int HintWakeUpDelay = 500;

  HintStyle();

  int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                const QWidget *widget = nullptr,
                QStyleHintReturn *returnData = nullptr) const override;
};

#endif  // DESIGNER_HINT_STYLE_H_
