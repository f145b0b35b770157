/*
 * Gathers helpers for save files, packaged assets, delays, angles and date strings. Both date
 * parsers share ParseDate for the calendar part, then fill in the weekday and write the caller's
 * value only after every check has passed. The asset sequences wait for an asynchronous read and
 * hand its content to CallBack, which keeps exceptions out of the sequence.
 */
#include "framework/common/Utils.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "framework/common/Logger.h"
#include "platform/engine/time/Time.h"
#include "platform/store/AsyncReader.h"
#include "platform/store/Base64.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"

namespace Brivolt::Utils {
namespace {

// Two digits at text[pos..pos+1] (or `width` digits), or -1.
int ReadDigits(std::string_view text, size_t pos, int width) {
  // Text too short for the field gives -1, so callers may ask for fields before they have checked
  // the length.
  if (pos + width > text.size()) return -1;
  int v = 0;
  for (int i = 0; i < width; ++i) {
    const char c = text[pos + i];
    // Signs and blanks fail here too, so "+5" or " 5" is not a two-digit field.
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

// By the Gregorian rule 2000 and 2024 are leap years, 1900 is not.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already lie in 1 to 12, since it indexes the table directly.
int DaysIn(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Reads "MM/dd/yyyy" from the start of the text and ignores what follows, so callers check the
// full length themselves. "02/29/2023" fails because DaysIn gives 28.
bool ParseDate(std::string_view text, engine::DateTime& dt) {
  const int month = ReadDigits(text, 0, 2), day = ReadDigits(text, 3, 2), year = ReadDigits(text, 6, 4);
  // The order matters: the length test guards the separator lookups, and the month range guards
  // the table lookup in DaysIn.
  if (text.size() < 10 || text[2] != '/' || text[5] != '/' || month < 1 || month > 12 || year < 1 || day < 1 ||
      day > DaysIn(year, month))
    return false;
  // Clears the time fields as well, so a short date carries no leftover hour, minute or second.
  dt = engine::DateTime{};
  dt.year = year;
  dt.month = month;
  dt.day = day;
  return true;
}

// Gets the weekday by converting the date to epoch milliseconds and back, so the engine's calendar
// code decides it.
void FillDayOfWeek(engine::DateTime& dt) {
  dt.dayOfWeek = engine::DateTimeFromEpochMs(engine::EpochMsFromDateTime(dt)).dayOfWeek;
}

template <class Bytes>
void CallBack(const std::function<void(const Bytes&)>& callback, const Bytes& content) {
  if (!callback) return;
  try {
    callback(content);
  } catch (const std::exception& e) {
    Logger::Error(e.what());
  } catch (...) {
    Logger::Error("unknown error in a streaming-asset callback");
  }
}

}  // namespace

// A directory of that name counts as missing. The error-code overload makes a failed file query
// read as false instead of throwing.
bool IsSaveFileExist(std::string_view fileName) {
  const auto path = engine::store::DataPath(fileName);
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

bool DeleteSaveFile(std::string_view fileName) {
  if (!IsSaveFileExist(fileName)) return false;
  std::error_code ec;
  // DataPath can be dereferenced here because IsSaveFileExist has just found a path for the same
  // name.
  if (!std::filesystem::remove(*engine::store::DataPath(fileName), ec) || ec) {
    Logger::Error("DeleteSaveFile " + std::string(fileName) + ": " + ec.message());
    return false;
  }
  return true;
}

std::string LoadTextFile(const std::string& path) { return engine::store::ReadFileText(path).value_or(""); }

std::vector<uint8_t> LoadDataFile(const std::string& path) {
  return engine::store::ReadFileBytes(path).value_or(std::vector<uint8_t>{});
}

// Path and callback are taken by value so that they live in the coroutine's frame across the wait.
engine::Coroutine GetStreamingAssetText(std::string path, std::function<void(const std::string&)> callback) {
  auto read = engine::store::ReadAssetAsync(path);
  // Capture a plain pointer: GCC 12 destroys non-trivial copies captured inside a co_await twice.
  const engine::store::AsyncRead* pending = read.get();
  // The plain pointer stays valid because `read` remains in the frame until the coroutine ends.
  co_await engine::WaitUntil([pending] { return pending->IsDone(); });
  std::string text;
  if (read->Succeeded()) text = read->Text();
  CallBack<std::string>(callback, text);
}

engine::Coroutine GetStreamingAssetData(std::string path, std::function<void(const std::vector<uint8_t>&)> callback) {
  auto read = engine::store::ReadAssetAsync(path);
  // Capture a plain pointer: GCC 12 destroys non-trivial copies captured inside a co_await twice.
  const engine::store::AsyncRead* pending = read.get();
  co_await engine::WaitUntil([pending] { return pending->IsDone(); });
  std::vector<uint8_t> bytes;
  if (read->Succeeded()) bytes = read->Bytes();
  CallBack<std::vector<uint8_t>>(callback, bytes);
}

engine::Coroutine DelayRun(float seconds, std::function<void()> action) {
  co_await engine::WaitSeconds(seconds);
  if (action) action();
}

std::string DecodeBase64(std::string_view text) {
  if (auto decoded = engine::store::Base64DecodeText(text)) return *decoded;
  Logger::Error("DecodeBase64: the input is not a valid Base-64 string", "[Exception Catched]");
  return "";
}

int64_t GetTimeStamp() { return engine::Time::UtcNowMilliseconds(); }

float ClampAngle(float angle) {
  // For 450 the ceiling is 2, giving 450 - 720 = -270, and the next line lifts it to 90; for 360
  // the ceiling is 1 and the result is 0.
  float result = angle - std::ceil(angle / 360.0f) * 360.0f;
  if (result < 0.0f) result += 360.0f;
  return result;
}

std::string ConvertDateTimeToString(const engine::DateTime& dt) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", dt.month, dt.day, dt.year, dt.hour, dt.minute,
                dt.second);
  return buf;
}

std::string ConvertDateTimeToShortDateString(const engine::DateTime& dt) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", dt.month, dt.day, dt.year);
  return buf;
}

bool TryParseDateTimeExact(std::string_view text, engine::DateTime& out) {
  engine::DateTime dt;
  // The exact length, 19 characters, is tested first, so the fixed positions 10, 13 and 16 exist.
  if (text.size() != DATE_TIME_FORMAT.size() || !ParseDate(text, dt) || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return false;
  const int h = ReadDigits(text, 11, 2), m = ReadDigits(text, 14, 2), s = ReadDigits(text, 17, 2);
  // A field that is not two digits came back as -1 and fails the same range tests; second 60 is
  // refused.
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return false;
  dt.hour = h;
  dt.minute = m;
  dt.second = s;
  FillDayOfWeek(dt);
  out = dt;
  return true;
}

bool TryParseShortDateString(std::string_view text, engine::DateTime& out) {
  engine::DateTime dt;
  if (text.size() != SHORT_DATE_FORMAT.size() || !ParseDate(text, dt)) return false;
  FillDayOfWeek(dt);
  out = dt;
  return true;
}

std::string GetTimeString(float seconds) {
  // A negative duration (a timer run out) reads as zero.
  const long long total = seconds > 0.0f ? static_cast<long long>(seconds) : 0;
  const long long h = total / 3600, m = (total % 3600) / 60, s = total % 60;
  char buf[48];
  if (total < 3600)
    std::snprintf(buf, sizeof buf, "%lld:%02lld", m, s);
  else
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", h, m, s);
  return buf;
}

}  // namespace Brivolt::Utils
