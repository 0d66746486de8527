// A button control as assistive technology sees it: a push button named by its caption, which
// the press action clicks as a click of the mouse would, a child of its form's frame.
#include "vcl/qt/accessible_button.h"

#include <QRegularExpression>

#include "vcl/qt/accessible_form.h"

namespace {

class ButtonAccessible : public ControlAccessible {
 public:
  explicit ButtonAccessible(QPushButton* button)
      : ControlAccessible(button, QAccessible::Button), button_(button) {}

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Name && button_->accessibleName().isEmpty()) {
      // The caption as it shows: an ampersand marks the next letter as the access key.
      return button_->text().replace(QRegularExpression(QStringLiteral("&(.)")),
                                     QStringLiteral("\\1"));
    }
    return ControlAccessible::text(type);
  }
  QAccessible::State state() const override {
    QAccessible::State state = ControlAccessible::state();
    state.pressed = button_->isDown();
    state.defaultButton = button_->isDefault();
    return state;
  }
  QStringList actionNames() const override {
    QStringList names = ControlAccessible::actionNames();
    if (button_->isEnabled()) {
      names.prepend(pressAction());
    }
    return names;
  }
  void doAction(const QString& name) override {
    if (name == pressAction() && button_->isEnabled()) {
      button_->animateClick();
    } else {
      ControlAccessible::doAction(name);
    }
  }

 private:
  QPushButton* button_;
};

}  // namespace

QAccessibleInterface* MakeAccessibleButton(QPushButton* button) {
  return new ButtonAccessible(button);
}
