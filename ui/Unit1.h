// The main window: the grid of tiles, its set-up and its handlers.
#pragma once

#include <cstdint>
#include <memory>

#include "core/board.h"
#include "vcl/extctrls.h"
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
  TTimer* Timer1;

  // The board and the waiting first press.
  TPuzzle Puzzle;
  // The untouched picture; absent when the picture could not be read.
  std::unique_ptr<TPicture> SourcePicture;

  void FormCreate(TObject* Sender);
  void DrawGrid1DrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
  void DrawGrid1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  String DrawGrid1GetCellName(TObject* Sender, int ACol, int ARow);
  void btView_sourceClick(TObject* Sender);
  void Timer1Timer(TObject* Sender);
};

extern TForm1* Form1;

// The caption's marquee: the text slides out of the caption's left edge one character a tick
// until it is whole, then back into it until the caption is empty, over and over.
extern const String TitleText;
// False while the text grows, true while it shrinks.
extern bool TitleShrinking;
// The tick within the current phase.
extern std::uint8_t TitleStep;
