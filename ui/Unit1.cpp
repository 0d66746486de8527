// The main window.
#include "ui/Unit1.h"

#include "core/tiles.h"
#include "ui/source_bmp.h"
#include "vcl/sysutils.h"

// A press finds its cell by the pitch of the grid's cells.
static_assert(CellPitch == TileSize + TDrawGrid::LineWidth);

// Wires the form's controls to its handlers and keeps the game and the caption moving. The
// constructor only builds controls and stores handlers; FormCreate later fills the board, cuts the
// picture into ImageList1 and scrambles. Painting, presses and cell names then all read Puzzle, so
// a press changes the board first and asks for a repaint afterwards. The caption runs apart from
// the game, on Timer1 and two globals.
TForm1* Form1 = nullptr;

// 27 characters, counting the carriage returns and spaces; the length sets how long a marquee
// cycle lasts.
const String TitleText = u"\r\r     ВОССТАНОВИ КАРТИНКУ\r";
bool TitleShrinking = false;
// Raised before use, so a tick works with 1 to 27 while growing and 1 to 28 while shrinking.
std::uint8_t TitleStep = 0;

TForm1::TForm1() {
  SetPosition(192, 132);
  SetClientSize(535, 446);
  SetBorderStyle(bsDialog);
  SetCaption(u"ВОССТАНОВИ КАРТИНКУ");
  SetColor(clBtnFace);
  SetFont({.Name = u"MS Sans Serif", .Height = -11});
  // Must not fire before the constructor ends: FormCreate uses ImageList1, which is created
  // further down.
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };

  DrawGrid1 = new TDrawGrid(this);
  DrawGrid1->SetBounds(112, 16, 410, 410);
  DrawGrid1->SetColCount(BoardSize);
  DrawGrid1->SetRowCount(BoardSize);
  DrawGrid1->SetDefaultColWidth(TileSize);
  DrawGrid1->SetDefaultRowHeight(TileSize);
  DrawGrid1->OnDrawCell = [this](TObject* Sender, int ACol, int ARow, TRect Rect,
                                 TGridDrawState State) {
    DrawGrid1DrawCell(Sender, ACol, ARow, Rect, State);
  };
  DrawGrid1->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                  int Y) { DrawGrid1MouseDown(Sender, Button, Shift, X, Y); };
  DrawGrid1->OnGetCellName = [this](TObject* Sender, int ACol, int ARow) {
    return DrawGrid1GetCellName(Sender, ACol, ARow);
  };

  ImageList1 = new TImageList(this);
  ImageList1->SetWidth(TileSize);
  ImageList1->SetHeight(TileSize);

  btView_source = new TButton(this);
  btView_source->SetBounds(8, 136, 97, 65);
  btView_source->SetCaption(u"Просмотреть исходную картинку");
  btView_source->SetWordWrap(true);
  btView_source->SetFont(
      {.Name = u"MS Sans Serif", .Height = -13, .Charset = RUSSIAN_CHARSET, .Color = clYellow});
  btView_source->OnClick = [this](TObject* Sender) { btView_sourceClick(Sender); };

  // Ticks from now on, before the set-up runs.
  Timer1 = new TTimer(this);
  Timer1->SetInterval(180);
  Timer1->OnTimer = [this](TObject* Sender) { Timer1Timer(Sender); };
}

void TForm1::FormCreate(TObject*) {
  Randomize();
  // Filled before the cut, so that if Cut throws, the board is still in order, merely unscrambled.
  Puzzle.Fill();
  Cut(*ImageList1, SourcePicture);
  Puzzle.Scramble();
}

void TForm1::DrawGrid1DrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
  DrawTile(*ImageList1, Puzzle, DrawGrid1->Canvas(), ACol, ARow, Rect);
}

void TForm1::DrawGrid1MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
  if (const auto exchange = Puzzle.Press(X, Y)) {
    // Both cells are marked before any message box opens, since painting goes on behind it.
    DrawGrid1->InvalidateCell(exchange->First.Col, exchange->First.Row);
    DrawGrid1->InvalidateCell(exchange->Second.Col, exchange->Second.Row);
  }
  // Checked after every press, not only after an exchange.
  if (Puzzle.IsSolved()) {
    Application->MessageBox(u"Tы выиграл!", u"***", MB_ICONINFORMATION);
  }
}

// For a screen reader: the piece a cell shows, by its tile number, whether the player picked it,
// whether it is in place, and where the cell lies.
String TForm1::DrawGrid1GetCellName(TObject*, int ACol, int ARow) {
  const bool picked = Puzzle.IsPicked(ACol, ARow);
  // Columns and rows count from 0, but are spoken from 1, row first.
  const String place = u", ряд " + IntToStr(ARow + 1) + u", столбец " + IntToStr(ACol + 1);
  // After a failed set-up the cells show no tiles.
  if (ImageList1->Count() == 0) {
    // The String wrapper is needed: two bare literals cannot be joined with +.
    return u"Пустая клетка" + String(picked ? u" выбрана" : u"") + place;
  }
  return u"Кусочек " + IntToStr(Puzzle.TileNumberAt(ACol, ARow)) + (picked ? u" выбран" : u"") +
         (Puzzle.IsInPlace(ACol, ARow) ? u", на своём месте" : u", не на своём месте") + place;
}

void TForm1::btView_sourceClick(TObject*) {
  TCanvas& view = formSource_image->Image1->Canvas();
  // Without a picture, after a failed set-up, the view stays white.
  if (SourcePicture) {
    view.Draw(0, 0, SourcePicture->Graphic());
  }
  formSource_image->Show();
}

void TForm1::Timer1Timer(TObject*) {
  const int length = Length(TitleText);
  ++TitleStep;
  if (TitleShrinking) {
    // Copy counts from 1: step 1 gives the whole text again, step 27 the last character, step 28
    // an empty caption. That extra step makes a cycle 27 + 28 = 55 ticks.
    SetCaption(Copy(TitleText, TitleStep, length - TitleStep + 1));
    if (TitleStep == length + 1) {
      TitleShrinking = false;
      TitleStep = 0;
    }
  } else {
    // Takes the last TitleStep characters: step 1 copies one from position 27, step 27 copies all
    // from position 1.
    SetCaption(Copy(TitleText, length - TitleStep + 1, TitleStep));
    if (TitleStep == length) {
      TitleShrinking = true;
      TitleStep = 0;
    }
  }
}
