// A form's top-level window, whichever window system gives it, and what it tells the form.
#pragma once

#include <memory>

#include "vcl/sysutils.h"
#include "vcl/types.h"

class FormEvents {
 public:
  // The window has become the program's active one: it was activated, or pressed in.
  virtual void Activated() = 0;
  // The player or the program closed the window.
  virtual void Closed() = 0;

 protected:
  ~FormEvents() = default;
};

enum class FrameKind {
  // The desktop's own frame, which the player may resize.
  Sizeable,
  // Of fixed size, with a close box only.
  Dialog,
  // A dialog frame with the small caption, kept off the task bar, above its owner.
  Tool,
};

class FormWindow {
 public:
  virtual ~FormWindow() = default;

  // A control character shows as nothing in the title bar; the desktop gets the name without
  // any.
  virtual void SetCaption(const String& caption) = 0;
  // Names the window for assistive technology by its caption as it is now, for good: a caption
  // that changes later moves the title bar, not the name a listener knows the window by.
  virtual void KeepAccessibleName() = 0;
  // The window's outer top left corner on the screen.
  virtual void SetPosition(int left, int top) = 0;
  virtual void SetClientSize(int width, int height) = 0;
  // A tool window belongs to its owner, the main form's window.
  virtual void SetFrame(FrameKind kind, FormWindow* owner) = 0;
  virtual void SetColor(TColor color) = 0;
  virtual void SetFont(const TFont& font) = 0;

  virtual bool Visible() const = 0;
  // Shows the window, with the focus on its first control the first time, and activates it.
  virtual void Show() = 0;
  virtual void Close() = 0;
};

std::unique_ptr<FormWindow> MakeFormWindow(FormEvents& events);
