// A list of equally sized images, drawn by index.
#pragma once

#include <memory>
#include <vector>

#include "classes.h"
#include "graphics.h"

class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* AOwner);
  ~TImageList() override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int Width) { width_ = Width; }
  void SetHeight(int Height) { height_ = Height; }
  int Count() const { return static_cast<int>(images_.size()); }

  // Appends a copy of Image's top left Width x Height pixels, without a mask: the list draws
  // opaque. Returns the new image's index.
  int Add(const TBitmap& Image);
  // Paints image Index unscaled and in the normal style at (X, Y); an index the list does not
  // hold paints nothing.
  void Draw(TCanvas& Canvas, int X, int Y, int Index) const;

 private:
  int width_ = 16;
  int height_ = 16;
  std::vector<std::unique_ptr<TBitmap>> images_;
};
