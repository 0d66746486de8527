// The push button over its widget.
#include "stdctrls.h"

#include <QAccessible>

#include "vcl/qt/accessible_button.h"
#include "vcl/qt/buttonwidget.h"
#include "vcl/qt/convert.h"
#include "vcl/qt/guard.h"
#include "vcl/qt/library_access.h"

TButton::TButton(TForm* AOwner) : TControl(AOwner) {
  [[maybe_unused]] static const bool accessible =
      (QAccessible::installFactory(&AccessibleButton), true);
  SetNative(std::make_unique<NativeControl>(new ButtonWidget));
  QObject::connect(&Widget(), &QPushButton::clicked, [this] {
    if (OnClick) {
      RunHandler([&] { OnClick(this); });
    }
  });
}

ButtonWidget& TButton::Widget() const {
  return *static_cast<ButtonWidget*>(LibraryAccess::Widget(*this));
}

void TButton::SetCaption(const String& Caption) {
  Widget().setText(ToQString(Caption));
}

void TButton::SetWordWrap(bool WordWrap) {
  Widget().SetWordWrap(WordWrap);
}

void TButton::SetFont(const TFont& Font) {
  Widget().setFont(ToQFont(Font));
}
