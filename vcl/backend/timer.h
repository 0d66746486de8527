// The window system's timer.
#pragma once

#include <memory>

// Calls Tick every interval on the user-interface thread, from whichever event loop runs: the
// main one, or a modal box's. Runs from the start, every second until told otherwise.
class TimerEvents {
 public:
  virtual void Tick() = 0;

 protected:
  ~TimerEvents() = default;
};

class Timer {
 public:
  virtual ~Timer() = default;
  virtual void SetInterval(int milliseconds) = 0;
};

std::unique_ptr<Timer> MakeTimer(TimerEvents& events);
