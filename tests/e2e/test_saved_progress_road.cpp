// Saved progress against damaged and unwritable saves, seeded on the virtual clock: a career,
// a tournament with one match (the options and the achievements it saves) outlive every
// damage to the store's marker and the loss of its index; a career or tournament record the
// game cannot read is no save on the load screen and is kept beside the store when a new one
// is started; a save that cannot be written is told once and keeps the old bytes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/career_road.h"

namespace sorv {
namespace {

using namespace test;  // the script helpers and the career's road
namespace fs = std::filesystem;

constexpr int kOptions = 2, kCareer = 3, kTournament = 6, kAchievements = 14;
const std::string kToTournamentLoad = kToMainMenu + key(kKey8) + key(kKey5, kSelectFrames);
// The load screen's and the group choice's OK: by key or by the corner.
std::string ok(bool byTouch) { return byTouch ? tap(100, 450, 4) : key(kKey5, 4); }
// A new tournament to its table, one match won there (saving the options at its start and the
// achievements and the tournament at its end), then quit.
const std::string kTournamentAndAMatch = kToTournamentLoad + key(kKey5, 4) + key(kKey5, 4) + await(54, 100) +
                                         frames(20) + key(kKey5, 6) + await(57, 300) + frames(kLineFrames) +
                                         matchFromTable(key(kKey5), kKey1) + "quit\n";

class SavedProgressRoad : public CareerRoad {
 protected:
  void SetUp() override {
    CareerRoad::SetUp();
    env_["SORV_AUTOPLAY"] = "1";
    env_["SORV_MATCH_TRACE"] = dir_ + "/match.txt";
  }
  fs::path folder() const { return dir_ + "/root/Program Files/Kestovan/Sorvantel 2009"; }
  fs::path recordFile(int id) const {
    return folder() / ("rms_sorvantel2009.rms_rec" + std::to_string(id) + ".rms");
  }
  fs::path damagedCopy(int id) const { return recordFile(id).string() + ".damaged"; }
  // The trace gathers every run's lines: a check of one run starts it afresh.
  void forgetTrace() const { std::remove((dir_ + "/trace.txt").c_str()); }
  void write(const fs::path& file, const std::string& bytes) const {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  // The four records of saved progress, by play.
  std::map<int, std::string> saveProgress() {
    EXPECT_EQ(play(kTournamentAndAMatch), 0);
    EXPECT_EQ(play(kNewCareer + "quit\n"), 0);
    expectNoRuntimeErrors();
    std::map<int, std::string> saved;
    for (int id : {kOptions, kCareer, kTournament, kAchievements}) {
      saved[id] = record(id);
      EXPECT_FALSE(saved[id].empty()) << id;
    }
    return saved;
  }
};

// Each damage, then a restart to the career's load screen: the saved records byte for byte,
// the same card as after an undamaged restart, and one log line telling what was kept.
TEST_F(SavedProgressRoad, EveryDamageOfTheMarkerOrALostIndexKeepsTheCareerTournamentOptionsAndAchievements) {
  const std::map<int, std::string> saved = saveProgress();
  const std::string toCard = kToLoad + frames(6);
  ASSERT_EQ(play(toCard + take("card") + "quit\n"), 0);
  const Picture card = picture("card");
  const fs::path index = folder() / "rms_sorvantel2009.rms", marker = recordFile(1);
  struct Damage {
    const char* name;
    std::function<void()> apply;
    const char* line;
    bool marker = true;
  };
  const Damage damages[] = {
      {"marker-truncated", [&] { write(marker, ""); }, "marker was missing and is written again"},
      {"marker-zeroed", [&] { write(marker, std::string(1, '\0')); }, "marker was damaged"},
      {"marker-flipped", [&] { write(marker, "j"); }, "marker was damaged"},
      {"marker-enlarged", [&] { write(marker, "kk"); }, "marker was damaged"},
      {"marker-deleted", [&] { fs::remove(marker); }, "marker was missing"},
      {"index-deleted", [&] { fs::remove(index); }, "is missing; rebuilt from its record files: 15 kept, 0 skipped", false},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    d.apply();
    ASSERT_EQ(play(toCard + take(d.name) + "quit\n"), 0);
    expectNoRuntimeErrors();
    EXPECT_TRUE(has(log(), d.line)) << log();
    if (d.marker) {
      EXPECT_TRUE(has(log(), "saved records kept: 2 3 6 14; refused")) << log();
    }
    for (const auto& [id, bytes] : saved) EXPECT_EQ(record(id), bytes) << "record " << id;
    EXPECT_EQ(record(1), "k");
    EXPECT_TRUE(sameIn(picture(d.name), card, {0, 0, 800, 480})) << "the saved career's card";
  }
}

// A career record cut short, grown or zeroed: the load screen is the one without a save (on
// "new", and "no saved game" on "continue"); a new career (by keys, the grown one by touch)
// saved over it in the lobby keeps the old bytes beside.
TEST_F(SavedProgressRoad, ADamagedCareerIsNoSaveAndIsKeptBesideWhenANewOneStarts) {
  ASSERT_EQ(play(kToLoad + take("fresh-new") + key(kKey2, 4) + take("fresh-continue") + "quit\n"), 0);
  ASSERT_EQ(play(kNewCareer + "quit\n"), 0);
  const std::string good = career();
  ASSERT_EQ(good.size(), kCareerBytes);
  const std::string damages[][2] = {
      {"cut", good.substr(0, 60)}, {"grown", good + "xyz"}, {"zeroed", std::string(kCareerBytes, '\0')}};
  for (const auto& [name, bytes] : damages) {
    SCOPED_TRACE(name);
    write(recordFile(kCareer), bytes);
    fs::remove(damagedCopy(kCareer));
    forgetTrace();
    ASSERT_EQ(play(kToLoad + take(name + "-new") + key(kKey2, 4) + take(name + "-continue") + key(kKey5, 4) +
                   key(kKey8, 4) + ok(name == "grown") + await(21, 60) + frames(4) + kName + await(22, 60) +
                   frames(4) + key(kKey5, 4) + key(kKey5, 4) + await(23, 60) + frames(10) + "quit\n"),
              0);
    expectNoRuntimeErrors();
    EXPECT_EQ(countLinesWith(log(), "RMS: record 3 ("), 1) << "told once, not at every frame\n" << log();
    EXPECT_TRUE(sameIn(picture(name + "-new"), picture("fresh-new"), {0, 0, 800, 480})) << "no card";
    EXPECT_TRUE(sameIn(picture(name + "-continue"), picture("fresh-continue"), {0, 0, 800, 480}))
        << "\"no saved game\"";
    EXPECT_FALSE(has(trace(), "state 20 -> 23 switch")) << "continue opens nothing";
    EXPECT_TRUE(has(trace(), "-> 21 push")) << "the name entry of a new career\n" << trace();
    EXPECT_EQ(readText(damagedCopy(kCareer).string()), bytes) << "the damaged bytes are kept";
    EXPECT_EQ(career().substr(kNameByte, 4), "JOHN") << "the new career in its place";
  }
}

// A tournament record cut short or zeroed is no tournament to continue; its bytes are set
// aside beside the store, at the latest when the new tournament's table is saved over it.
TEST_F(SavedProgressRoad, ADamagedTournamentIsNoSaveAndIsKeptBesideWhenANewOneStarts) {
  ASSERT_EQ(play(kToTournamentLoad + take("fresh") + "quit\n"), 0);
  ASSERT_EQ(play(kToTournamentLoad + key(kKey5, 4) + key(kKey5, 4) + await(54, 100) + frames(20) + key(kKey5, 6) +
                 await(57, 300) + frames(10) + "quit\n"),
            0);
  const std::string good = record(kTournament);
  ASSERT_EQ(good.size(), 116u);
  const std::string damages[][2] = {{"cut", good.substr(0, 50)}, {"zeroed", std::string(116, '\0')}};
  for (const auto& [name, bytes] : damages) {
    SCOPED_TRACE(name);
    write(recordFile(kTournament), bytes);
    fs::remove(damagedCopy(kTournament));
    forgetTrace();
    ASSERT_EQ(play(kToTournamentLoad + take(name) + ok(false) + ok(false) + await(54, 100) + frames(4) + "quit\n"),
              0);
    expectNoRuntimeErrors();
    EXPECT_TRUE(sameIn(picture(name), picture("fresh"), {0, 0, 800, 480})) << "no card";
    EXPECT_TRUE(has(trace(), "state 53 -> 54 push")) << "a new tournament at once\n" << trace();
    // Refused by its length it stays until the new table is saved over it; refused by its
    // fields it is set aside at once and left empty.
    EXPECT_TRUE(record(kTournament) == bytes || (record(kTournament).empty() &&
                                                 readText(damagedCopy(kTournament).string()) == bytes))
        << "kept, in its place or beside";
    ASSERT_EQ(play(kToTournamentLoad + ok(false) + ok(false) + await(54, 100) + frames(20) + key(kKey5, 6) +
                   await(57, 300) + frames(10) + "quit\n"),
              0);
    expectNoRuntimeErrors();
    EXPECT_EQ(readText(damagedCopy(kTournament).string()), bytes) << "the damaged bytes are kept";
    EXPECT_EQ(record(kTournament).size(), 116u) << "the new tournament in its place";
  }
}

// Saves into a read-only folder or onto a full disk: one box names the folder and the reason,
// the game goes on to the lobby and its weeks, every failure is logged and the career stays.
TEST_F(SavedProgressRoad, AFailedSaveIsToldOnceAndTheOldCareerStays) {
  ASSERT_EQ(play(kNewCareer + "quit\n"), 0);
  const std::string saved = career();
  ASSERT_EQ(saved.size(), kCareerBytes);
  // The lobby saves on entry and the career is saved again when it is left.
  const std::string continueAndLeave = kToLoad + key(kKey5, 4) + await(23, 60) + frames(10) + nextWeekCheat() +
                                       frames(40) + take("lobby") + key(kRightSoft, 4) + key(kKey5, 10) +
                                       await(6, 30) + "quit\n";
  for (const auto& [fault, reason] : {std::pair<std::string, std::string>{"read-only", "Read-only file system"},
                                      {"full", "No space left on device"}}) {
    SCOPED_TRACE(fault);
    forgetTrace();
    env_["SORV_WRITE_FAULT"] = fault;
    ASSERT_EQ(play(continueAndLeave), 0);
    env_.erase("SORV_WRITE_FAULT");
    expectNoRuntimeErrors();
    const std::string t = trace();
    EXPECT_EQ(countLinesWith(t, "msgbox"), 1) << t;
    EXPECT_TRUE(has(t, "msgbox caption=\"Sorvantel 2009\" text=\"Your progress cannot be saved in \\\\Program "
                       "Files\\\\Kestovan\\\\Sorvantel 2009 (" +
                           reason + ").\\nOn this computer that folder is " + folder().string() + "."))
        << t;
    EXPECT_TRUE(has(t, "-> 23 switch") && has(t, "state 23 -> 6 switch")) << "the game goes on\n" << t;
    EXPECT_GE(countLinesWith(log(), "failed: " + reason), 2) << log();
    EXPECT_EQ(career(), saved) << "the old career stays";
    EXPECT_FALSE(fs::exists(recordFile(kCareer).string() + ".tmp"));
  }
}

}  // namespace
}  // namespace sorv
