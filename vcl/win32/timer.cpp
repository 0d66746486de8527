// The timer on Win32: a window timer on the application's window, whose ticks come as messages
// through every loop that dispatches them, a message box's included, to the timer's own
// procedure.
#include "vcl/backend/timer.h"

#include "vcl/win32/applicationwindow.h"

namespace {

// The timer is known by its events' address.
void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
  reinterpret_cast<TimerEvents*>(id)->Tick();
}

class Win32Timer : public Timer {
 public:
  explicit Win32Timer(TimerEvents& events) : events_(events) { SetInterval(1000); }
  ~Win32Timer() override { KillTimer(ApplicationWindow(), Id()); }

  // Setting a running timer's interval starts it afresh.
  void SetInterval(int milliseconds) override {
    SetTimer(ApplicationWindow(), Id(), static_cast<UINT>(milliseconds), Tick);
  }

 private:
  UINT_PTR Id() const { return reinterpret_cast<UINT_PTR>(&events_); }

  TimerEvents& events_;
};

}  // namespace

std::unique_ptr<Timer> MakeTimer(TimerEvents& events) {
  return std::make_unique<Win32Timer>(events);
}
