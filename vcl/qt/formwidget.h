// The top-level window behind a form: its caption, its frame, its place on the screen, and the
// events that the form hears of, a press in it included.
#pragma once

#include <QMargins>
#include <QObject>
#include <QString>
#include <QWidget>

#include "vcl/backend/form_window.h"

class TitleBar;

// The part of a form's window below any title bar that the window draws itself: the parent of
// the form's controls, which place themselves in it.
class ClientArea : public QWidget {
 public:
  explicit ClientArea(QWidget* window) : QWidget(window) {}
};

class FormWidget : public QWidget, public FormWindow {
 public:
  explicit FormWidget(FormEvents& events);
  ~FormWidget() override;

  // Hides the window as the display server needs it hidden.
  void setVisible(bool visible) override;

  void SetCaption(const String& caption) override;
  void KeepAccessibleName() override;
  void SetPosition(int left, int top) override { move(left, top); }
  // The window's size for a client area of this size.
  void SetClientSize(int width, int height) override;
  void SetFrame(FrameKind kind, FormWindow* owner) override;
  void SetColor(TColor color) override;
  void SetFont(const TFont& font) override;
  bool Visible() const override { return isVisible(); }
  void Show() override;
  void Close() override { close(); }

  // The caption as it stands, the empty one included, which Qt's window title never holds.
  const QString& Caption() const { return caption_; }
  ClientArea* Client() const { return client_; }

 protected:
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class PressWatcher;

  enum class TitleBarKind { Desktop, Dialog, Tool };

  // Who draws the title bar of a window of fixed size: where the compositor leaves the frame to
  // the client, the window itself draws one with a close box only, above the client area, which
  // keeps its size. Like the client size, it frees the window of a fixed size, which the frame
  // sets again.
  void SetTitleBar(TitleBarKind kind);
  // What a hidden window needs before it is shown: the focus on its first control, as the
  // window's active control from the first paint on, a place on the screen, and for a tool
  // window no entry in the task bar.
  void PrepareToShow();

  void Activated();
  // Frees the window of a fixed size, which the frame sets again.
  void DropSizeConstraints();
  // The corner of the framed window `outer`, kept unless part of it would lie outside the
  // screen's available area: then moved in just enough.
  QPoint FittedOnScreen(const QRect& outer) const;
  // After a move to another screen, a window of fixed size takes its logical size there.
  void RenewFixedSize();

  // As the desktop shows it.
  QString Title() const;
  int TitleBarHeight() const;
  // The title bar across the top, the client area below it.
  void PlaceTitleBarAndClient();

  // Null once the form is going, which then hears nothing more.
  FormEvents* events_;
  QString caption_;
  FrameKind frame_ = FrameKind::Sizeable;
  bool fitPending_ = false;
  // The frame's corner that the window was shown at, before the window manager framed it.
  QPoint placed_;
  bool screenWatched_ = false;
  TitleBar* titleBar_ = nullptr;
  ClientArea* client_;
};

// A press in one of the program's windows makes it the active one before the press is handled,
// as on the original platform, whenever the window manager's focus change arrives. Installed on
// the application.
class PressWatcher : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
