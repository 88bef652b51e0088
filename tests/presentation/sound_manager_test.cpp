/*
 * Checks which clips each sound effect plays, how loud they are, and how the stored "Master
 * Volume" switch silences them. The fixture loads the presentation scene with sound on, and a fake
 * player records each play in place of real output. The immediate effects share one table of
 * cases, which the sound-off test runs again. The end-of-bidding pops are spread over time, so
 * their tests move the world's clock and count plays between steps.
 */
#include "presentation/sound_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/presentation/table_fixture.h"

namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  // The scene must be registered before it is loaded. Sound is switched on first, so tests that
  // need silence turn it off themselves.
  SoundManagerTest() : world(PresentationOptions()) {
    RegisterPresentationScene(world);
    world.store().SetInt("Master Volume", 1);
    world.Load(kPresentationScene);
  }

  SoundManager& sound() { return *InstanceOf<SoundManager>(); }
  // A reference to the live list, not a copy, so it shows plays made after the call.
  const std::vector<FakeSoundPlayer::Play>& plays() { return world.fakes().sound->plays; }

  TestWorld world;
};

struct Expected {
  std::string clip;
  float volume;
};

// One effect and the clips it should play, in order. The name appears in failure messages to tell
// the cases apart.
struct SoundCase {
  const char* name;
  std::function<void(SoundManager&)> call;
  std::vector<Expected> plays;
};

std::vector<SoundCase> SoundCases() {
  return {
      {"ThrowingCard", [](SoundManager& s) { s.ThrowingCard(); }, {{"throwingCard", 0.1f}}},
      {"GatheringCards", [](SoundManager& s) { s.GatheringCards(); }, {{"throwingCard", 0.05f}}},
      {"GottenBySound", [](SoundManager& s) { s.GottenBySound(); }, {{"cardLanded", 0.2f}}},
      {"PopSound", [](SoundManager& s) { s.PopSound(); }, {{"popSound", 0.05f}}},
      {"RoundEndTitleSound",
       [](SoundManager& s) { s.RoundEndTitleSound(); },
       {{"roundEndTitle", 0.2f}}},
      {"SpadesBrokenSound",
       [](SoundManager& s) { s.SpadesBrokenSound(); },
       {{"spadesBroken", 0.2f}, {"quickSmash", 0.2f}}},
      {"WinGameSound",
       [](SoundManager& s) { s.WinGameSound(); },
       {{"applause", 1}, {"winGame", 1}}},
      {"YouLoseSound", [](SoundManager& s) { s.YouLoseSound(); }, {{"applause", 1}}},
      {"LevelUpSound",
       [](SoundManager& s) { s.LevelUpSound(); },
       {{"applause", 1}, {"winGame", 0.2f}}},
      {"WinRewardSound",
       [](SoundManager& s) { s.WinRewardSound(); },
       {{"applause", 1}, {"taDaSound", 1}}},
  };
}

}  // namespace

TEST_F(SoundManagerTest, EachEffectPlaysItsClipsAtTheirVolume) {
  for (const SoundCase& c : SoundCases()) {
    // Each case starts from an empty list, as the size check counts everything recorded so far.
    world.fakes().sound->plays.clear();
    c.call(sound());
    ASSERT_EQ(plays().size(), c.plays.size()) << c.name;
    for (std::size_t i = 0; i < c.plays.size(); ++i) {
      EXPECT_EQ(plays()[i].clip, c.plays[i].clip) << c.name;
      EXPECT_FLOAT_EQ(plays()[i].volume, c.plays[i].volume) << c.name;
    }
  }
}

TEST_F(SoundManagerTest, SoundOffPlaysNothing) {
  world.store().SetInt("Master Volume", 0);
  for (const SoundCase& c : SoundCases())
    c.call(sound());
  // Left out of the table because its pops are spread over time. The 1 s wait goes past the last
  // of them, which would fall 0.3 s after the start.
  sound().EndOfBiddingPop();
  world.RunFor(1);
  EXPECT_TRUE(plays().empty());
}

TEST_F(SoundManagerTest, ClipsComeFromTheScene) {
  // Replacing the clip name on the manager changes what the effect plays, so the name is read at
  // the time of the call.
  sound().throwingCard = "deal";
  sound().ThrowingCard();
  ASSERT_EQ(plays().size(), 1u);
  EXPECT_EQ(plays()[0].clip, "deal");
}

TEST_F(SoundManagerTest, EndOfBiddingPopPopsFourTimesATenthApart) {
  // The first pop sounds at once and the others follow at 0.1, 0.2 and 0.3 s. There is still one
  // at 0.08 s and a second at 0.08 + 0.02 = 0.1 s; the long wait then shows that the series stops
  // at four.
  sound().EndOfBiddingPop();
  EXPECT_EQ(world.fakes().sound->PlayCount("popSound"), 1);
  world.RunFor(0.08);
  EXPECT_EQ(world.fakes().sound->PlayCount("popSound"), 1);
  world.RunFor(0.02);
  EXPECT_EQ(world.fakes().sound->PlayCount("popSound"), 2);
  world.RunFor(1);
  EXPECT_EQ(world.fakes().sound->PlayCount("popSound"), 4);
  for (const auto& play : plays())
    EXPECT_FLOAT_EQ(play.volume, 0.05f);
}

TEST_F(SoundManagerTest, EndOfBiddingPopStartedSilentStaysSilent) {
  world.store().SetInt("Master Volume", 0);
  sound().EndOfBiddingPop();
  world.RunFor(0.05);
  // Sound returns at 0.05 s, before the second pop would be due. Still nothing plays, so a series
  // begun while silent is dropped as a whole.
  world.store().SetInt("Master Volume", 1);
  world.RunFor(1);
  EXPECT_EQ(world.fakes().sound->PlayCount("popSound"), 0);
}

TEST_F(SoundManagerTest, EndOfBiddingPopChecksTheSwitchAtEachPop) {
  sound().EndOfBiddingPop();
  world.RunFor(0.15);  // two pops so far
  ASSERT_EQ(world.fakes().sound->PlayCount("popSound"), 2);
  world.store().SetInt("Master Volume", 0);
  // Sound is off from 0.15 to 0.25 s, which covers only the pop at 0.2 s. Unlike a silent start,
  // this skips one pop and lets the series go on, giving 4 - 1 = 3.
  world.RunFor(0.1);
  world.store().SetInt("Master Volume", 1);
  world.RunFor(1);
  // The third pop fell while sound was off; the fourth plays again.
  EXPECT_EQ(world.fakes().sound->PlayCount("popSound"), 3);
}
