// A data.bar damaged after it was installed (cut short, a bit flipped in its table) is
// refused at start with the box a missing one gets, saying the file is damaged; the headless
// program ends with 1 before anything of the game runs. A flip the check lets through (the
// letter case of a name, which lookups ignore) plays as the whole file does.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/program_process.h"

namespace sorv {
namespace {

using test::has;
using test::ProgramRun;

constexpr const char* kDamagedBox =
    "msgbox caption=\"Sorvantel 2009\" text=\"The game's data file data.bar is damaged.\\n"
    "It lies in \\\\Program Files\\\\Kestovan\\\\Sorvantel 2009.\\n";
// From the boot through the title to the main menu.
constexpr const char* kToMainMenu = "frames 59\nkey down 53\nkey up 53\nframes 25\n";
constexpr const char* kMainMenuReached = "-> 5 switch";

class DamagedArchive : public ProgramRun {
 protected:
  std::string archive() const { return dir_ + "/root/Program Files/Kestovan/Sorvantel 2009/data.bar"; }

  std::string bytes() const { return test::readText(archive()); }
  void write(const std::string& b) const { std::ofstream(archive(), std::ios::binary | std::ios::trunc) << b; }

  // Where record `index` of the table starts (index = count gives the table's end).
  size_t recordAt(const std::string& b, int index) const {
    size_t at = 2;
    for (int i = 0; i < index; i++) {
      const size_t length = static_cast<uint8_t>(b[at]) << 8 | static_cast<uint8_t>(b[at + 1]);
      at += 2 + length + 8;
    }
    return at;
  }
  size_t nameLengthOf(const std::string& b, int index) const {
    const size_t at = recordAt(b, index);
    return static_cast<uint8_t>(b[at]) << 8 | static_cast<uint8_t>(b[at + 1]);
  }

  void flip(size_t byte, int bit) const {
    std::string b = bytes();
    b[byte] = static_cast<char>(b[byte] ^ (1 << bit));
    write(b);
  }

  // Runs the headless program towards the main menu on the damaged file: it must be refused
  // as damaged (exit 1, the box, nothing started, the summary printed).
  void expectRefused(const std::string& what) {
    SCOPED_TRACE(what);
    std::remove((dir_ + "/trace.txt").c_str());
    std::remove((dir_ + "/log.txt").c_str());
    EXPECT_EQ(runHeadless(kToMainMenu), 1);
    EXPECT_TRUE(has(trace(), kDamagedBox)) << trace();
    EXPECT_TRUE(has(log(), "data.bar in \\Program Files\\Kestovan\\Sorvantel 2009 is damaged (")) << log();
    EXPECT_FALSE(has(log(), "Application::init"));
    EXPECT_TRUE(has(out(), "frames 0 NullPointer 0 ArrayOutOfBound 0")) << out();
  }
};

TEST_F(DamagedArchive, AFileCutShortAnywhereOrZeroedIsRefused) {
  const size_t whole = bytes().size();
  struct Damage {
    std::string what;
    std::function<void()> apply;
    const char* fault;
  };
  std::vector<Damage> damages;
  const std::pair<const char*, size_t> cuts[] = {
      {"4 KiB", 4096},           {"64 KiB", 65536},                 {"a quarter", whole / 4},
      {"a half", whole / 2},     {"three quarters", whole * 3 / 4}, {"one byte short", whole - 1},
  };
  for (const auto& cut : cuts) {
    const off_t length = static_cast<off_t>(cut.second);
    damages.push_back({std::string("cut at ") + cut.first,
                       [this, length] { ASSERT_EQ(truncate(archive().c_str(), length), 0); },
                       "table entries lie outside the file"});
  }
  damages.push_back({"cut within its table", [this] { ASSERT_EQ(truncate(archive().c_str(), 40), 0); },
                     "its table is cut short or malformed"});
  damages.push_back({"its first 4 KiB zeroed", [this] { write(std::string(4096, '\0') + bytes().substr(4096)); },
                     "its table lists no entries"});
  for (const Damage& d : damages) {
    ASSERT_TRUE(installData());
    d.apply();
    expectRefused(d.what);
    EXPECT_TRUE(has(log(), d.fault)) << d.what;
  }
}

TEST_F(DamagedArchive, BitsFlippedInItsTableAreRefused) {
  const std::string b = bytes();
  const int count = static_cast<uint8_t>(b[0]) << 8 | static_cast<uint8_t>(b[1]);
  ASSERT_GT(count, 4);
  // Each flip as a byte of the table and a bit of it, and the fault the log names.
  struct Flip {
    const char* what;
    size_t byte;
    int bit;
    const char* fault;
  };
  const size_t last = recordAt(b, count - 1);
  // The last entry ends at the file's end: any size bit set that was clear runs it past.
  const size_t lastSizeByte = recordAt(b, count) - 1;
  int clearBit = 0;
  while ((static_cast<uint8_t>(b[lastSizeByte]) >> clearBit & 1) != 0) clearBit++;
  const Flip flips[] = {
      {"the count one more", 1, 0, "1 of 23 table entries lie outside the file"},
      {"the count two fewer", 1, 1, "is missing"},
      {"a name's length", recordAt(b, 3), 7, "table is cut short or malformed"},
      {"a letter of a pack's name", recordAt(b, 3) + 2, 0, "is missing"},
      {"the last entry's offset, high", last + 2 + nameLengthOf(b, count - 1), 6, "table entries lie outside the file"},
      {"a pack's offset, low", recordAt(b, 4) + 2 + nameLengthOf(b, 4) + 3, 0, "pack "},
      {"the last entry's size, up", lastSizeByte, clearBit, "table entries lie outside the file"},
      {"a size's sign", recordAt(b, 5) + 2 + nameLengthOf(b, 5) + 4, 7, "table entries lie outside the file"},
  };
  for (const Flip& f : flips) {
    ASSERT_TRUE(installData());
    flip(f.byte, f.bit);
    expectRefused(f.what);
    EXPECT_TRUE(has(log(), f.fault)) << f.what << "\n" << log();
  }
}

TEST_F(DamagedArchive, ALetterCaseFlippedInANameIsNoDamage) {
  const std::string b = bytes();
  flip(recordAt(b, 3) + 2, 5);
  EXPECT_EQ(runHeadless(kToMainMenu), 0);
  EXPECT_FALSE(has(trace(), "msgbox")) << trace();
  EXPECT_TRUE(has(trace(), kMainMenuReached)) << trace();
  EXPECT_TRUE(has(out(), "NullPointer 0 ArrayOutOfBound 0")) << out();
}

}  // namespace
}  // namespace sorv
