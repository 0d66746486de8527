// The timer on Win32: a window timer on the application's window, whose ticks come as messages
// through every loop that dispatches them, a message box's included.
#include "vcl/backend/timer.h"

#include "vcl/win32/window.h"

namespace {

class Win32Timer : public Timer {
 public:
  explicit Win32Timer(TimerEvents& events) : events_(events) { SetInterval(1000); }
  ~Win32Timer() override { KillTimer(ApplicationWindow(), Id()); }

  // Setting a running timer's interval starts it afresh.
  void SetInterval(int milliseconds) override {
    SetTimer(ApplicationWindow(), Id(), static_cast<UINT>(milliseconds), nullptr);
  }

 private:
  // The timer is known by its events' address, which the application's window hands the tick.
  UINT_PTR Id() const { return reinterpret_cast<UINT_PTR>(&events_); }

  TimerEvents& events_;
};

}  // namespace

std::unique_ptr<Timer> MakeTimer(TimerEvents& events) {
  return std::make_unique<Win32Timer>(events);
}

void TickTimer(UINT_PTR id) {
  reinterpret_cast<TimerEvents*>(id)->Tick();
}
