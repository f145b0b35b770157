#pragma once
// Small shared helpers: files in the data directory, packaged assets, time stamps and strings,
// angles and short delays. Object files (SaveFile/LoadFile) are in UtilsObjectFile.h.
//
// The timed helpers return sequences; start them on a behaviour:
//   owner->StartCoroutine(Utils::DelayRun(0.5f, [] { ... }));
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/sequence/Coroutine.h"
#include "platform/engine/time/Clock.h"

namespace Brivolt::Utils {

// Data-directory files by plain relative name; a name that would leave the directory counts
// as missing (and cannot be deleted).
bool IsSaveFileExist(std::string_view fileName);
// False when the file does not exist; a failed delete is logged and gives false.
bool DeleteSaveFile(std::string_view fileName);

// Whole file by path; "" or empty when it does not exist.
std::string LoadTextFile(const std::string& path);
std::vector<uint8_t> LoadDataFile(const std::string& path);

// Packaged assets through the asynchronous reader: wait for the read, then call back once, with
// empty content when the read failed. An exception thrown by the callback is logged.
engine::Coroutine GetStreamingAssetText(std::string path, std::function<void(const std::string&)> callback);
engine::Coroutine GetStreamingAssetData(std::string path, std::function<void(const std::vector<uint8_t>&)> callback);

// Waits the given seconds of game time, then invokes the action (if any).
engine::Coroutine DelayRun(float seconds, std::function<void()> action);

// RFC 4648 Base64 read as UTF-8 text; text that is not Base64 gives "" and an error line.
std::string DecodeBase64(std::string_view text);

// Milliseconds since 1970-01-01T00:00:00Z on the engine clock (virtual in headless runs).
int64_t GetTimeStamp();

// angle - ceil(angle / 360) * 360, plus 360 when negative: the result lies in [0, 360).
float ClampAngle(float angle);

inline constexpr std::string_view DATE_TIME_FORMAT = "MM/dd/yyyy HH:mm:ss";
inline constexpr std::string_view SHORT_DATE_FORMAT = "MM/dd/yyyy";
std::string ConvertDateTimeToString(const engine::DateTime& dt);
std::string ConvertDateTimeToShortDateString(const engine::DateTime& dt);
// Exactly the format, two-digit fields and a four-digit year, a real calendar date.
bool TryParseDateTimeExact(std::string_view text, engine::DateTime& out);
bool TryParseShortDateString(std::string_view text, engine::DateTime& out);

// "m:ss" below one hour of whole seconds, else "h:mm:ss"; parts truncated.
std::string GetTimeString(float seconds);

}  // namespace Brivolt::Utils
