// A list of equally sized images.
#include "imglist.h"

TImageList::TImageList(TComponent* AOwner) : TComponent(AOwner) {}

TImageList::~TImageList() = default;

int TImageList::Add(const TBitmap& Image) {
  auto copy = std::make_unique<TBitmap>();
  if (Image.Width() == width_ && Image.Height() == height_) {
    copy->Assign(Image);
  } else {
    copy->SetWidth(width_);
    copy->SetHeight(height_);
    // Both rectangles have the same size, so nothing is scaled: with the list at 16 x 16, a 20 x
    // 16 image loses its right 4 columns.
    copy->Canvas().CopyRect({0, 0, width_, height_}, Image.Canvas(), {0, 0, width_, height_});
  }
  images_.push_back(std::move(copy));
  return Count() - 1;
}

// The range is checked before the cast, which would turn -1 into a huge index.
void TImageList::Draw(TCanvas& Canvas, int X, int Y, int Index) const {
  if (Index >= 0 && Index < Count()) {
    Canvas.Draw(X, Y, *images_[static_cast<size_t>(Index)]);
  }
}
