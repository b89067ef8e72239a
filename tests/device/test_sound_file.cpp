/*
 * Checks `checkSoundFile` against 16-bit WAV images built by `wavFile`. A playable file yields its
 * format, a play span starting after the 44-byte header and ending before a 400-byte tail, and how
 * many announced bytes lie past the file's end. A refused file yields a non-null fault text.
 * Header fields are altered at their standard WAV offsets, and every accepted span must fit inside
 * the bytes actually present.
 */
#include <gtest/gtest.h>

#include <functional>

#include "device/sound_file.h"
#include "test_sound_support.h"

namespace sorv {
namespace {

using sound_test::put16;
using sound_test::put32;
using sound_test::wavFile;

TEST(SoundFile, PlaysTheDataAfterTheHeaderWithoutItsTail) {
  const std::vector<uint8_t> file = wavFile(std::vector<int16_t>(1000, 5));
  SoundFileInfo info;
  // A null fault means playable; only then is info filled in.
  ASSERT_EQ(checkSoundFile(file.data(), file.size(), &info), nullptr);
  EXPECT_EQ(info.format, sound_test::testFormat());
  EXPECT_EQ(info.playOffset, 44u);
  // 1000 samples take 2000 bytes, so the file is 2044 long; 444 is the 44-byte header plus the
  // unplayed 400-byte tail, leaving 1600 to play.
  EXPECT_EQ(info.playLength, file.size() - 444);
}

TEST(SoundFile, RefusesWhatCannotBePlayedAndBoundsTheSpanByTheBytesThere) {
  struct Case {
    const char* what;
    size_t samples;
    std::function<void(std::vector<uint8_t>&)> change;
    bool playable;
    uint32_t playLength;
    // What the header announces beyond the file's end (the player logs it).
    uint64_t missing = 0;
  };
  const auto none = [](std::vector<uint8_t>&) {};
  const Case cases[] = {
      {"one sample more than header and tail", 201, none, true, 2},
      {"one byte more than header and tail", 200,
       [](auto& b) {
         b.push_back(0);
         // Byte 40 holds the data chunk's size, raised to 401 to take in the added byte; that
         // leaves 1 byte after the tail, where 201 samples left 2 and were played.
         put32(b, 40, 401);
       },
       false, 0},
      {"a byte beyond the declared data", 200, [](auto& b) { b.push_back(0); }, false, 0},
      {"exactly header and tail", 200, none, false, 0},
      {"header only", 0, none, false, 0},
      {"cut inside the header", 0, [](auto& b) { b.resize(43); }, false, 0},
      {"empty", 0, [](auto& b) { b.clear(); }, false, 0},
      {"no RIFF", 500, [](auto& b) { b[0] = 'X'; }, false, 0},
      {"no WAVE", 500, [](auto& b) { b[9] = 'X'; }, false, 0},
      {"no fmt", 500, [](auto& b) { b[12] = 'X'; }, false, 0},
      {"fmt of 18 bytes", 500, [](auto& b) { put32(b, 16, 18); }, false, 0},
      {"no data tag", 500, [](auto& b) { b[36] = 'X'; }, false, 0},
      {"not PCM", 500, [](auto& b) { put16(b, 20, 3); }, false, 0},
      {"no channels", 500, [](auto& b) { put16(b, 22, 0); }, false, 0},
      {"block size disagrees", 500, [](auto& b) { put16(b, 32, 4); }, false, 0},
      {"byte rate disagrees", 500, [](auto& b) { put32(b, 28, 1); }, false, 0},
      {"rate zero", 500, [](auto& b) { put32(b, 24, 0); put32(b, 28, 0); }, false, 0},
      {"data claims more than the file", 500, [](auto& b) { put32(b, 40, 0xFFFFFFFF); }, true,
       600, 0xFFFFFFFFull - 1000},
      {"cut short by 101 bytes", 500, [](auto& b) { b.resize(b.size() - 101); }, true, 499, 101},
      {"only the RIFF size claims more", 500, [](auto& b) { put32(b, 4, 36 + 1000 + 8); }, true, 600, 8},
      {"data claims less than the file", 500, [](auto& b) { put32(b, 40, 700); }, true, 300},
      {"data claims no more than the tail", 500, [](auto& b) { put32(b, 40, 400); }, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case builds its own file before applying its change, so 500 samples give 1000 data
    // bytes.
    std::vector<uint8_t> file = wavFile(std::vector<int16_t>(c.samples, 7));
    c.change(file);
    SoundFileInfo info;
    const char* fault = checkSoundFile(file.data(), file.size(), &info);
    EXPECT_EQ(fault == nullptr, c.playable) << (fault ? fault : "");
    if (fault == nullptr) {
      // For example, a data size of 700 plays 300, and a file cut by 101 bytes plays 899 - 400 =
      // 499 with 101 reported missing.
      EXPECT_EQ(info.playLength, c.playLength);
      EXPECT_EQ(info.missingBytes, c.missing);
      // Whatever the header claims, the span never reaches past the bytes present.
      EXPECT_LE(info.playOffset + info.playLength, file.size());
    }
  }
  SoundFileInfo info;
  // No data at all is refused even with a non-zero size.
  EXPECT_NE(checkSoundFile(nullptr, 100, &info), nullptr);
}

}  // namespace
}  // namespace sorv
