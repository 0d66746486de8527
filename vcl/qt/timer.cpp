// The timer on Qt.
#include "vcl/backend/timer.h"

#include <QTimer>

namespace {

class QtTimer : public Timer {
 public:
  explicit QtTimer(TimerEvents& events) {
    // Qt's default timers may fire up to 5 % early or late; the interval is the interval.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [&events] { events.Tick(); });
    timer_.start(1000);
  }

  void SetInterval(int milliseconds) override { timer_.setInterval(milliseconds); }

 private:
  QTimer timer_;
};

}  // namespace

std::unique_ptr<Timer> MakeTimer(TimerEvents& events) {
  return std::make_unique<QtTimer>(events);
}
