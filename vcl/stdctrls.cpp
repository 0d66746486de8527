// The push button over a QPushButton that paints a wrapped caption of its own.
#include "stdctrls.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "qtglue.h"

namespace {

class ButtonWidget : public QPushButton {
 public:
  bool wordWrap = false;

 protected:
  // Return clicks the focused button, as Space does.
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }

  void paintEvent(QPaintEvent* event) override {
    if (!wordWrap) {
      QPushButton::paintEvent(event);
      return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect textArea = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, caption);
  }
};

}  // namespace

TButton::TButton(TForm* AOwner) : TControl(AOwner, new ButtonWidget) {
  auto* button = static_cast<ButtonWidget*>(Handle());
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, [this] {
    if (OnClick) {
      RunHandler([&] { OnClick(this); });
    }
  });
}

String TButton::Caption() const {
  return FromQString(static_cast<QPushButton*>(Handle())->text());
}

void TButton::SetCaption(const String& Caption) {
  static_cast<QPushButton*>(Handle())->setText(ToQString(Caption));
}

void TButton::SetWordWrap(bool WordWrap) {
  static_cast<ButtonWidget*>(Handle())->wordWrap = WordWrap;
  Handle()->update();
}

void TButton::SetFont(const TFont& Font) {
  Handle()->setFont(ToQFont(Font));
}
