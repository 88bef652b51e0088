/*
 * Checks which kind of vibration a light tap produces on different devices. The fixture sets the
 * platform and the API level on fake devices, then loads the presentation scene, where the manager
 * makes its one attempt to start the phone's vibrator. VibrateLight() then goes to the phone's
 * timed or one-shot call, or to the generic vibrator when the start or the effect has failed or
 * the platform is not Android. The fakes record their calls, so the tests can also show that the
 * other route stayed unused.
 */
#include "presentation/vibration_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/log.h"
#include "presentation/android_version.h"
#include "tests/presentation/table_fixture.h"

namespace {

// A world whose device is set up before the table (and its VibrationManager) is created.
class VibrationManagerTest : public ::testing::Test {
 protected:
  VibrationManagerTest() : world(PresentationOptions()) { RegisterPresentationScene(world); }

  // The device must be set before the load, because the manager reads it as the scene starts.
  // vibration() may be used only after this.
  void LoadOn(std::string platform, std::optional<int> apiLevel) {
    world.fakes().deviceInfo->platform = std::move(platform);
    world.fakes().deviceInfo->apiLevel = apiLevel;
    world.Load(kPresentationScene);
  }
  VibrationManager& vibration() { return *InstanceOf<VibrationManager>(); }
  FakePlatformVibrator& phone() { return *world.fakes().platformVibrator; }
  FakeVibrator& generic() { return *world.fakes().vibrator; }

  TestWorld world;
};

}  // namespace

// Below level 26 Android has no VibrationEffect, so the plain call is used and no amplitude is
// recorded. The 30 ms are the manager's own default.
TEST_F(VibrationManagerTest, LevelTwentyFiveUsesTheTimedVibration) {
  LoadOn("Android", 25);
  ASSERT_TRUE(vibration().initialized);
  EXPECT_TRUE(Log::Contains("Android vibrator initialized successfully"));
  vibration().VibrateLight();
  ASSERT_EQ(phone().vibrations.size(), 1u);
  EXPECT_EQ(phone().vibrations[0].milliseconds, 30);
  EXPECT_FALSE(phone().vibrations[0].amplitude.has_value());
  EXPECT_EQ(generic().CallCount("Vibrate"), 0);
}

TEST_F(VibrationManagerTest, LevelTwentySixUsesAOneShotAtAmplitude128) {
  LoadOn("Android", 26);
  // A duration other than the default 30 shows that the field is read at the time of the call.
  vibration().softVibrationDuration = 45;
  vibration().VibrateLight();
  ASSERT_EQ(phone().vibrations.size(), 1u);
  EXPECT_EQ(phone().vibrations[0].milliseconds, 45);
  EXPECT_EQ(phone().vibrations[0].amplitude, 128);
  EXPECT_EQ(phone().CallCount("VibrateOneShot"), 1);
  EXPECT_EQ(phone().CallCount("Vibrate"), 0);
}

TEST_F(VibrationManagerTest, VibrationOffMakesNoPlatformCall) {
  LoadOn("Android", 33);
  world.store().SetInt("VibrationOn", 0);
  // The start makes calls of its own, so the count is taken after it and compared with the count
  // after the tap.
  const std::size_t callsAfterStart = phone().calls.size();
  vibration().VibrateLight();
  EXPECT_EQ(phone().calls.size(), callsAfterStart);
  EXPECT_EQ(generic().CallCount("Vibrate"), 0);
}

TEST_F(VibrationManagerTest, FailedEffectFallsBackToTheGenericVibration) {
  LoadOn("Android", 30);
  // Set after the load, so the start succeeds and only the effect itself fails.
  phone().failOneShot = true;
  vibration().VibrateLight();
  EXPECT_TRUE(Log::Contains("Error using VibrationEffect: " + phone().error));
  EXPECT_EQ(generic().CallCount("Vibrate"), 1);
}

TEST_F(VibrationManagerTest, FailedStartLeavesItUninitialisedAndGeneric) {
  // Set before LoadOn(), since the attempt to initialise happens during the load.
  world.fakes().platformVibrator->failInitialise = true;
  LoadOn("Android", 30);
  EXPECT_FALSE(vibration().initialized);
  EXPECT_TRUE(Log::Contains("Failed to initialize Android vibrator: " + phone().error));
  EXPECT_FALSE(Log::Contains("Android vibrator initialized successfully"));
  vibration().VibrateLight();
  EXPECT_EQ(generic().CallCount("Vibrate"), 1);
  EXPECT_TRUE(phone().vibrations.empty());
}

// On Android an empty level counts as a failed start, logged once, and not as an old device.
TEST_F(VibrationManagerTest, UnreadableApiLevelFailsTheStart) {
  LoadOn("Android", std::nullopt);
  EXPECT_FALSE(vibration().initialized);
  EXPECT_EQ(Log::Count("Failed to initialize Android vibrator: "), 1);
  vibration().VibrateLight();
  EXPECT_EQ(generic().CallCount("Vibrate"), 1);
}

TEST_F(VibrationManagerTest, OtherPlatformsUseTheGenericVibration) {
  LoadOn("Desktop", std::nullopt);
  EXPECT_FALSE(vibration().initialized);
  EXPECT_EQ(phone().CallCount("Initialise"), 0);
  EXPECT_FALSE(Log::Contains("vibrator"));
  vibration().VibrateLight();
  EXPECT_EQ(generic().CallCount("Vibrate"), 1);
  EXPECT_TRUE(phone().calls.empty());
}

TEST(AndroidVersion, ReadsTheDeviceLevel) {
  TestWorld world(PresentationOptions());
  // The level changes within one world, so a value kept from the first call would fail the second
  // check.
  world.fakes().deviceInfo->apiLevel = 29;
  EXPECT_EQ(AndroidVersion::ApiLevel(), 29);
  world.fakes().deviceInfo->apiLevel = std::nullopt;
  EXPECT_FALSE(AndroidVersion::ApiLevel().has_value());
}
