// The source picture window.
#include "ui/source_bmp.h"

TformSource_image* formSource_image = nullptr;

TformSource_image::TformSource_image() {
  SetPosition(281, 199);
  SetClientSize(392, 366);
  SetBorderStyle(bsToolWindow);
  SetCaption(u"formSource_image");
  SetColor(clBtnFace);
  SetFont({.Name = u"MS Sans Serif", .Height = -11});
  OnDeactivate = [this](TObject* Sender) { FormDeactivate(Sender); };

  Image1 = new TImage(this);
  Image1->SetAlign(alClient);
  Image1->SetAccessibleName(u"Исходная картинка");
}

// Closing a window that is not the main one only hides it, until the next click of the button.
void TformSource_image::FormDeactivate(TObject*) {
  Close();
}
