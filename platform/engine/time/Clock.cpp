/*
 * Converts between epoch milliseconds and calendar dates, and implements the readings of the real
 * and the virtual clock. Both conversions split time into whole days and a remainder, and count
 * years from March in eras of 400 years.
 */
#include "platform/engine/time/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date, and back (Howard Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count to the year before, which puts the leap day last.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
}  // namespace

DateTime DateTimeFromEpochMs(std::int64_t ms) {
  // Rounds down for negative times too: -1 ms gives day -1 and a remainder of 86399999, the last
  // millisecond of 1969-12-31.
  std::int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  std::int64_t rem = ms - days * 86400000;
  DateTime dt;
  dt.millisecond = static_cast<int>(rem % 1000);
  rem /= 1000;
  dt.second = static_cast<int>(rem % 60);
  rem /= 60;
  dt.minute = static_cast<int>(rem % 60);
  dt.hour = static_cast<int>(rem / 60);
  // Adding 11 (4 for Thursday plus 7) keeps the value positive before 1970: day -1 gives 10 % 7 =
  // 3, Wednesday.
  dt.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  dt.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  dt.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  dt.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (dt.month <= 2));
  return dt;
}

std::int64_t EpochMsFromDateTime(const DateTime& dt) {
  std::int64_t days = DaysFromCivil(dt.year, static_cast<unsigned>(dt.month), static_cast<unsigned>(dt.day));
  // Time fields are not range-checked but carry over: hour 24 gives midnight of the next day.
  return ((days * 24 + dt.hour) * 60 + dt.minute) * 60000LL + dt.second * 1000LL + dt.millisecond;
}

double SystemClock::MonotonicSeconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::UtcMilliseconds() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::UtcOffsetMinutes() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

std::int64_t VirtualClock::UtcMilliseconds() const {
  // Rounds to the nearest millisecond: 1/60 s counts as 17.
  return startUtcMs_ + static_cast<std::int64_t>(seconds_ * 1000.0 + 0.5);
}

}  // namespace engine
