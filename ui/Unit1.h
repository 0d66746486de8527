// The main window: the grid of tiles, its set-up and its handlers.
#pragma once

#include <memory>

#include "core/board.h"
#include "vcl/forms.h"
#include "vcl/grids.h"
#include "vcl/imglist.h"
#include "vcl/stdctrls.h"

class TForm1 : public TForm {
 public:
  TForm1();

  TDrawGrid* DrawGrid1;
  TImageList* ImageList1;
  TButton* btView_source;

  // The board and the waiting first press.
  TPuzzle Puzzle;
  // The untouched picture; absent when the picture could not be read.
  std::unique_ptr<TPicture> SourcePicture;

  void FormCreate(TObject* Sender);
  void DrawGrid1DrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
  void DrawGrid1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void btView_sourceClick(TObject* Sender);
};

extern TForm1* Form1;
