#pragma once
// The one clock the engine reads: monotonic seconds for frame lengths and the wall clock.
//
// SystemClock reads the machine. VirtualClock only moves when told to (headless runs step it by
// the frame length), so every time the game reads, the wall clock included, advances with the
// frames and a run is replayable. Network time-outs do not use this clock.
#include <cstdint>

namespace engine {

struct DateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 4;  // 0 Sunday .. 6 Saturday
};

// Civil date-time of milliseconds since 1970-01-01T00:00:00 (no time zone applied).
DateTime DateTimeFromEpochMs(std::int64_t ms);
std::int64_t EpochMsFromDateTime(const DateTime& dt);

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds from an arbitrary origin.
  virtual double MonotonicSeconds() const = 0;
  virtual std::int64_t UtcMilliseconds() const = 0;
  // Offset of local time from UTC, in minutes.
  virtual int UtcOffsetMinutes() const = 0;
  // Moves a virtual clock on; a real clock ignores it.
  virtual void Advance(double /*seconds*/) {}
  virtual bool IsVirtual() const { return false; }

  DateTime LocalNow() const { return DateTimeFromEpochMs(UtcMilliseconds() + UtcOffsetMinutes() * 60000LL); }
  DateTime UtcNow() const { return DateTimeFromEpochMs(UtcMilliseconds()); }
};

class SystemClock final : public Clock {
 public:
  double MonotonicSeconds() const override;
  std::int64_t UtcMilliseconds() const override;
  int UtcOffsetMinutes() const override;
};

class VirtualClock final : public Clock {
 public:
  // 2025-01-01T00:00:00Z: the start of every test run.
  static constexpr std::int64_t DEFAULT_START_UTC_MS = 1735689600000LL;

  explicit VirtualClock(std::int64_t startUtcMs = DEFAULT_START_UTC_MS, int utcOffsetMinutes = 0)
      : startUtcMs_(startUtcMs), utcOffsetMinutes_(utcOffsetMinutes) {}

  double MonotonicSeconds() const override { return seconds_; }
  std::int64_t UtcMilliseconds() const override;
  int UtcOffsetMinutes() const override { return utcOffsetMinutes_; }
  void Advance(double seconds) override {
    if (seconds > 0) seconds_ += seconds;
  }
  bool IsVirtual() const override { return true; }
  void SetUtcOffsetMinutes(int minutes) { utcOffsetMinutes_ = minutes; }

 private:
  double seconds_ = 0.0;
  std::int64_t startUtcMs_;
  int utcOffsetMinutes_;
};

}  // namespace engine
