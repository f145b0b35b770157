#include "platform/store/ObjectFile.h"

#include "platform/engine/log/Log.h"
#include "platform/store/AtomicWrite.h"
#include "platform/store/Files.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine::store {

namespace {

constexpr std::uint8_t SELF_DESCRIBE_TAG[] = {0xD9, 0xD9, 0xF7};
// Records are shallow; the decoder recurses per level, so a damaged file must not nest deeper.
constexpr int MAX_DEPTH = 200;

// A first pass that only checks the nesting depth, stopping the decoder before it goes too deep.
struct DepthCheck final : nlohmann::json_sax<nlohmann::json> {
  int depth = 0;
  bool tooDeep = false;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  bool Enter() {
    tooDeep = ++depth > MAX_DEPTH;
    return !tooDeep;
  }
  bool Leave() {
    --depth;
    return true;
  }
};

std::optional<nlohmann::json> Decode(std::span<const std::uint8_t> bytes, std::string_view what) {
  if (bytes.size() < sizeof SELF_DESCRIBE_TAG ||
      !std::equal(std::begin(SELF_DESCRIBE_TAG), std::end(SELF_DESCRIBE_TAG), bytes.begin())) {
    Log::Error("ObjectFile: " + std::string(what) + " is not an object file");
    return std::nullopt;
  }
  const auto body = bytes.subspan(sizeof SELF_DESCRIBE_TAG);
  // The check pass refuses tags too (we never write one inside a record): the decoder recurses once
  // per tag, so a run of them would overflow the stack as surely as deep nesting.
  DepthCheck check;
  if (!nlohmann::json::sax_parse(body.begin(), body.end(), &check, nlohmann::json::input_format_t::cbor, true)) {
    Log::Error("ObjectFile: " + std::string(what) +
               (check.tooDeep ? " nests deeper than " + std::to_string(MAX_DEPTH) : std::string(" is damaged")));
    return std::nullopt;
  }
  nlohmann::json object;
  try {
    object = nlohmann::json::from_cbor(body.begin(), body.end(), true, false,
                                       nlohmann::json::cbor_tag_handler_t::error);
  } catch (const nlohmann::json::exception& e) {
    // Without exceptions the decoder still throws for a declared size beyond any memory.
    Log::Error("ObjectFile: " + std::string(what) + " is damaged (" + e.what() + ")");
    return std::nullopt;
  }
  if (object.is_discarded()) {
    Log::Error("ObjectFile: " + std::string(what) + " is damaged");
    return std::nullopt;
  }
  // Text that is not UTF-8 cannot have been written by us, and would throw wherever the record is
  // later written out as JSON (a log line, a request body).
  try {
    (void)object.dump();
  } catch (const nlohmann::json::exception& e) {
    Log::Error("ObjectFile: " + std::string(what) + " is damaged (" + e.what() + ")");
    return std::nullopt;
  }
  return object;
}

}  // namespace

std::vector<std::uint8_t> EncodeObject(const nlohmann::json& object) {
  std::vector<std::uint8_t> bytes(std::begin(SELF_DESCRIBE_TAG), std::end(SELF_DESCRIBE_TAG));
  nlohmann::json::to_cbor(object, bytes);
  return bytes;
}

std::optional<nlohmann::json> DecodeObject(std::span<const std::uint8_t> bytes) { return Decode(bytes, "buffer"); }

bool SaveObject(const std::filesystem::path& path, const nlohmann::json& object) {
  return WriteFileAtomic(path, EncodeObject(object));
}

std::optional<nlohmann::json> LoadObject(const std::filesystem::path& path) {
  // A cached document or an event queue; far larger is damage, not data.
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path, std::uint64_t{16} << 20);
  if (!bytes) {
    Log::Error("ObjectFile: cannot read " + path.string());
    return std::nullopt;
  }
  return Decode(*bytes, path.string());
}

}  // namespace engine::store
