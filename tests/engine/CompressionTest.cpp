/*
 * Packs a long repetitive text, unpacks it again, and checks that cut, foreign and oversized data
 * give nothing at all instead of a partial text.
 */
#include "engine/core/Compression.h"
#include "tests/Support.h"

namespace engine {
namespace {

TEST(Compression, GivesBackWhatItPackedAndRefusesDamageAndExcess) {
  std::string text;
  for (int i = 0; i < 20'000; ++i) text += "清晨" + std::to_string(i % 97);
  const Bytes packed = compress(text);
  EXPECT_LT(packed.size(), text.size() / 4);
  EXPECT_EQ(uncompress(packed), text);
  EXPECT_EQ(uncompress(compress("")), "");

  LogCapture log;
  EXPECT_EQ(uncompress(packed.substr(0, packed.size() / 2)), std::nullopt);  // cut short
  EXPECT_EQ(uncompress("not zlib at all"), std::nullopt);
  // The limit is inclusive: one byte under the text's size refuses it, the exact size passes.
  EXPECT_EQ(uncompress(packed, text.size() - 1), std::nullopt);
  EXPECT_EQ(uncompress(packed, text.size()), text);
  EXPECT_THAT(log.text(), HasSubstr("too large"));
}

}  // namespace
}  // namespace engine
