#if SPADES_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "desktop/app/background_sound_player.h"

namespace {

struct Recording final : SoundPlayer {
  std::shared_ptr<std::vector<std::string>> played = std::make_shared<std::vector<std::string>>();
  void PlayOneShot(const std::string& clip, SoundPosition, float) override {
    played->push_back(clip);
  }
};

// The player is made on its worker while the game goes on; what is asked for before it is
// ready is dropped, not played late.
TEST(BackgroundSoundPlayer, DropsSoundsUntilThePlayerIsMadeThenPlaysThem) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  auto played = std::make_shared<std::vector<std::string>>();
  desktop::BackgroundSoundPlayer player([released, played]() -> std::unique_ptr<SoundPlayer> {
    released.wait();
    auto made = std::make_unique<Recording>();
    made->played = played;
    return made;
  });
  player.PlayOneShot("early", {}, 1);
  EXPECT_FALSE(player.Ready());
  release.set_value();
  player.WaitUntilReady();
  ASSERT_TRUE(player.Ready());
  player.PlayOneShot("later", {}, 1);
  EXPECT_EQ(*played, (std::vector<std::string>{"later"}));
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP
