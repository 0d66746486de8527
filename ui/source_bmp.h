// The source picture window: a quick look at the unscrambled picture.
#pragma once

#include "vcl/extctrls.h"
#include "vcl/forms.h"

class TformSource_image : public TForm {
 public:
  TformSource_image();

  TImage* Image1;

  void FormDeactivate(TObject* Sender);
};

extern TformSource_image* formSource_image;
