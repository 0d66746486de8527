// The program's entry: the two windows, then the event loop until the main window closes.
#include "ui/Unit1.h"
#include "ui/source_bmp.h"
#include "vcl/forms.h"
#include "vcl/sysutils.h"

int main() {
  TApplication application({"picture-puzzle", "org.picturepuzzle.PicturePuzzle"});
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->CreateForm(formSource_image);
  Application->Run();
  return ExitCode;
}
