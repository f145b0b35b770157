/*
 * Compares the MD5 and Base64 functions with published vectors and with each other. MD5 exists
 * twice, once through a crypto library and once as portable code, and both must give the same
 * digest for the same bytes. Base64 is checked in both directions, and its decoder must refuse
 * malformed text by returning an empty optional.
 */
#include "platform/store/Base64.h"
#include "platform/store/Digest.h"
#include "platform/store/Md5Portable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine::store;

TEST(Md5, MatchesTheReferenceSuite) {
  // The test suite at the end of the MD5 definition (RFC 1321, appendix A.5).
  const std::pair<std::string, std::string> vectors[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [input, hex] : vectors) {
    EXPECT_EQ(Md5Hex(input), hex) << input;
    EXPECT_EQ(ToHex(Md5(input)), hex);
    EXPECT_EQ(ToHex(Md5Portable({reinterpret_cast<const std::uint8_t*>(input.data()), input.size()})), hex);
  }
  const Md5Digest raw = Md5("abc");
  // The digest bytes stand in the order of the hex text: 9001... starts with 0x90 and ...7f72 ends
  // with 0x72.
  EXPECT_EQ(raw[0], 0x90);
  EXPECT_EQ(raw[15], 0x72);
}

TEST(Md5, PortableDigestMatchesTheCryptoLibraryAcrossBlockBoundaries) {
  // The browser build's digest: every tail length around the 56- and 64-byte padding edges.
  std::vector<std::uint8_t> bytes;
  // The hash is taken before the byte is added, so in round n the buffer holds exactly n bytes.
  // Lengths 0 to 200 cross the padding edges in several blocks, for example 55 to 56, 63 to 64 and
  // 119 to 120.
  for (int n = 0; n <= 200; ++n) {
    EXPECT_EQ(ToHex(Md5Portable(bytes)), ToHex(Md5(bytes))) << n << " bytes";
    bytes.push_back(static_cast<std::uint8_t>(n * 37 + 11));
  }
}

TEST(Base64, MatchesTheReferenceVectorsBothWays) {
  // RFC 4648, section 10.
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(plain), encoded);
    // The substitute text differs from every expected plain text, so a refused empty input cannot
    // pass for a correctly decoded empty one.
    EXPECT_EQ(Base64DecodeText(encoded).value_or("<rejected>"), plain);
  }
}

TEST(Base64, AllByteValuesRoundTrip) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 256; ++i) {
    // The values run from 255 down to 0, so zero bytes and bytes above 127 are both included. With
    // 256 = 85 * 3 + 1 bytes the encoded text also ends in padding.
    bytes.push_back(static_cast<std::uint8_t>(255 - i));
  }
  const std::string encoded = Base64Encode(bytes);
  EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  EXPECT_EQ(Base64Decode(encoded).value_or(std::vector<std::uint8_t>()), bytes);
}

TEST(Base64, DecodeSkipsWhiteSpaceAndRejectsBadInput) {
  EXPECT_EQ(Base64DecodeText("Zm9v\r\nYmFy\n").value_or("<rejected>"), "foobar");
  EXPECT_EQ(Base64DecodeText("aHR0cHM6Ly9hcGkuZXhhbXBsZS5vcmcv").value_or(""), "https://api.example.org/");
  // For the two rows with bits under the padding, h is 33, or 100001 in binary, and its last four
  // bits belong to no byte, so they must be zero as in Zg==. In Zm9= the 9 is 61, or 111101, whose
  // last two bits are not zero either.
  const char* bad[] = {
      "Zg",        // length not a multiple of four
      "Zg=",       // short padding
      "Zm9v-_8=",  // URL-safe alphabet
      "Zg==Zm9v",  // padding inside
      "Z===",      // too much padding
      "=Zm9",      // padding first
      "Zh==",      // bits under the padding
      "Zm9=",      // bits under the padding
      "Zm9!",      // a foreign character
  };
  for (const char* text : bad) {
    EXPECT_FALSE(Base64Decode(text).has_value()) << text;
  }
}
