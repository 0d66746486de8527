// The push button's widget: Return clicks it, and a wrapped caption is painted over Qt's button.
#include "vcl/qt/buttonwidget.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "vcl/qt/accessible_button.h"

namespace {

QAccessibleInterface* AccessibleOf(const QString&, QObject* object) {
  // The cast gives null for an object of another class, and the null result leaves that object to
  // Qt's other factories.
  auto* button = dynamic_cast<ButtonWidget*>(object);
  return button ? MakeAccessibleButton(button) : nullptr;
}

}  // namespace

std::unique_ptr<ButtonWindow> MakeButtonWindow(ButtonEvents& events) {
  // A static is initialised once, so the factory is installed with the first button and not again
  // for later ones.
  [[maybe_unused]] static const bool accessible =
      (QAccessible::installFactory(&AccessibleOf), true);
  return std::make_unique<ButtonWidget>(events);
}

ButtonWidget::ButtonWidget(ButtonEvents& events) : WidgetControl(static_cast<QWidget&>(*this)) {
  setAutoDefault(false);
  // The lambda holds a reference, so events must outlive the widget.
  connect(this, &QPushButton::clicked, [&events] { events.Clicked(); });
}

void ButtonWidget::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  update();
}

// Return clicks the focused button, as Space does.
void ButtonWidget::keyPressEvent(QKeyEvent* event) {
  // A held Return clicks once: its repeats go on to Qt's handler, which ignores them for clicking
  // because auto-default is off.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void ButtonWidget::paintEvent(QPaintEvent* event) {
  if (!wordWrap_) {
    QPushButton::paintEvent(event);
    return;
  }
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The style draws frame and focus from an option without text; otherwise it would paint the
  // caption unwrapped beneath the wrapped one.
  const QString caption = option.text;
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  const QRect textArea = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, caption);
}
