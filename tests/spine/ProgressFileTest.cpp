/*
 * Checks the saved form of progress byte by byte: how a level name becomes a 16-byte digest, how
 * digests are ordered, and how a set of them is encoded and decoded. Expected bytes are written as
 * hex text and converted by Hex and ToHex. The decode cases also fix what remains after damage:
 * the digests read up to that point stay in the set, and an error text is given.
 */
#include <gtest/gtest.h>

#include "app/progression/ProgressFile.h"

namespace {

using Brivolt::LevelHash;
namespace ProgressFile = Brivolt::ProgressFile;

// Digests computed outside the code: printf '%s' NAME | md5sum
constexpr const char* MD5_L_1 = "2c6f3b6c16df97a1b00e04ff17e4906e";
constexpr const char* MD5_L_2 = "07cbd6c155424e110559a84df364be5a";
constexpr const char* MD5_M_1 = "0a04315fff14859d66e75bebbaaa6990";
constexpr const char* MD5_NIVEAU = "78cc89eeecb2f8605c01a54b437a8d59";  // "Niveau_é" in UTF-8

// Text to bytes, two digits each; ToHex goes the other way. A lone last digit is dropped.
std::vector<uint8_t> Hex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

std::string ToHex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (uint8_t b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

TEST(LevelHash, HoldsTheMd5DigestOfTheUtf8Name) {
  for (auto [name, md5] : {std::pair{"L_1", MD5_L_1}, {"M_1", MD5_M_1}, {"Niveau_\xc3\xa9", MD5_NIVEAU}}) {
    const auto digest = LevelHash::FromName(name).ToDigest();
    EXPECT_EQ(ToHex({digest.begin(), digest.end()}), md5) << name;
  }
  // low is bytes 0..7 read little-endian.
  EXPECT_EQ(LevelHash::FromName("L_1").low, 0xa197df166c3b6f2cULL);
  // high is bytes 8..15, also little-endian, so the digest's last byte (6e) is the most
  // significant. That is why the file order goes by the end of the digest text.
  EXPECT_EQ(LevelHash::FromName("L_1").high, 0x6e90e417ff040eb0ULL);
}

TEST(LevelHash, OrdersByHighThenLowAsUnsigned) {
  // The fields are low, then high. a sorts before b although its low is larger. Read as signed,
  // the low of c would be -1 and the high of d negative, and both would sort too early.
  const LevelHash a{5, 1}, b{1, 2}, c{0xffffffffffffffffULL, 2}, d{0, 0x8000000000000000ULL};
  EXPECT_EQ(a.CompareTo(b), -1);
  EXPECT_EQ(b.CompareTo(c), -1);
  EXPECT_EQ(c.CompareTo(d), -1);
  EXPECT_EQ(d.CompareTo(a), 1);
  EXPECT_EQ(b.CompareTo(LevelHash{1, 2}), 0);
}

TEST(ProgressFile, EncodesVersionCountAndSortedDigests) {
  // The set drops the second L_2, so the count written is 3.
  const std::set<LevelHash> hashes{LevelHash::FromName("L_1"), LevelHash::FromName("L_2"), LevelHash::FromName("M_1"),
                                   LevelHash::FromName("L_2")};
  // Sorted by bytes 15..8 first: L_2 (..5a), L_1 (..6e), M_1 (..99).
  EXPECT_EQ(ToHex(ProgressFile::Encode(hashes)), std::string("01000300") + MD5_L_2 + MD5_L_1 + MD5_M_1);
  EXPECT_EQ(ToHex(ProgressFile::Encode({})), "01000000");
}

struct DecodeCase {
  const char* what;
  std::string hex;
  bool ok;
  // The digests expected in the set afterwards, also when ok is false.
  std::vector<const char*> digests;
};

class ProgressFileDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(ProgressFileDecode, KeepsWhatWasReadBeforeAnyDamage) {
  const DecodeCase& c = GetParam();
  std::set<LevelHash> hashes;
  std::string error;
  EXPECT_EQ(ProgressFile::Decode(Hex(c.hex), hashes, error), c.ok) << c.what;
  // The error text is set exactly when decoding fails.
  EXPECT_EQ(error.empty(), c.ok) << c.what;
  std::set<LevelHash> expected;
  for (const char* md5 : c.digests) {
    auto bytes = Hex(md5);
    std::array<uint8_t, 16> d{};
    std::copy(bytes.begin(), bytes.end(), d.begin());
    expected.insert(LevelHash::FromDigest(d));
  }
  EXPECT_EQ(hashes, expected) << c.what;
}

// Version 0 and count 0 succeed with an empty set even though a digest follows the header. A count
// of 5 over two digests fails but keeps both, and a second record cut to 10 of 16 bytes is dropped
// whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressFileDecode,
    testing::Values(DecodeCase{"whole file", std::string("01000200") + MD5_L_1 + MD5_M_1, true, {MD5_L_1, MD5_M_1}},
                    DecodeCase{"other version read alike", std::string("07000100") + MD5_L_2, true, {MD5_L_2}},
                    DecodeCase{"version 0", std::string("00000100") + MD5_L_2, true, {}},
                    DecodeCase{"count 0", std::string("01000000") + MD5_L_2, true, {}},
                    DecodeCase{"duplicates collapse", std::string("01000200") + MD5_L_2 + MD5_L_2, true, {MD5_L_2}},
                    DecodeCase{"empty", "", false, {}}, DecodeCase{"one byte", "01", false, {}},
                    DecodeCase{"no count", "0100", false, {}},
                    DecodeCase{"cut in the second record",
                               std::string("01000300") + MD5_L_1 + std::string(MD5_M_1).substr(0, 20),
                               false,
                               {MD5_L_1}},
                    DecodeCase{"count beyond the records",
                               std::string("01000500") + MD5_L_1 + MD5_L_2,
                               false,
                               {MD5_L_1, MD5_L_2}}));

}  // namespace
