#include "scenes/table_presentation.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/services.h"
#include "engine/widgets.h"
#include "presentation/alignment_manager.h"
#include "presentation/sound_manager.h"
#include "presentation/vibration_manager.h"
#include "scenes/scene_building.h"

namespace {

using scene_building::Place;
using scene_building::PlaceImageObject;

// Placement on the 1080 x 1920 table (origin at the centre, y up). The user's fan runs
// along the bottom edge above the banner plate; the bot fans are small and sit at their
// edges. Seats C and D raise the ends of their fans along local +y and seat B along local
// -y, so C stays upright and B and D are turned a quarter turn: every fan then curves
// back towards its own screen edge.
constexpr Vec2 kUserHandSize{1000, 260};
constexpr Vec3 kUserHandPosition{0, -700, 0};
constexpr Vec3 kTwoLineAPosition{0, -598, 0};
constexpr Vec3 kTwoLineBPosition{0, -738, 0};
constexpr Vec2 kBotHandSize{420, 200};
constexpr float kBotHandScale = 0.5f;
constexpr Vec3 kSeatBPosition{488, 60, 0};
constexpr Vec3 kSeatCPosition{0, 702, 0};
constexpr Vec3 kSeatDPosition{-488, 60, 0};
constexpr float kSideSeatAngle = 90;
constexpr Vec2 kBannerCoverSize{1080, 120};
constexpr Vec3 kBannerCoverPosition{0, -900, 0};
constexpr const char* kBannerCoverSprite = "Images/Table/BannerCover";
// Where no banner ever shows, the plate is only the table's bottom bar: thin, with the
// user's hand raised a little so that its lowest cards (the two-line layout's second
// line reaches furthest down) stay whole above it.
constexpr Vec2 kBottomBarSize{1080, 44};
constexpr Vec3 kBottomBarPosition{0, -938, 0};
constexpr float kHandLiftOverBottomBar = 24;

bool BannersShow() {
  Engine* engine = Engine::CurrentOrNull();
  const Advertising* ads = engine != nullptr ? engine->Svc().advertising.get() : nullptr;
  return ads != nullptr && ads->ShowsBanners();
}

}  // namespace

void BuildTablePresentation(GameObject& table, GameObject& managers) {
  const bool banners = BannersShow();
  const Vec3 lift{0, banners ? 0 : kHandLiftOverBottomBar, 0};
  GameObject* lineA = Place("playerATwoLineA", &table, kTwoLineAPosition + lift, kUserHandSize);
  GameObject* lineB = Place("playerATwoLineB", &table, kTwoLineBPosition + lift, kUserHandSize);
  GameObject* seatA = Place("playerAContainer", &table, kUserHandPosition + lift, kUserHandSize);

  GameObject* seatB = Place("playerBContainer", &table, kSeatBPosition, kBotHandSize);
  seatB->SetLocalRotation(kSideSeatAngle);
  seatB->SetLocalScale(kBotHandScale);
  GameObject* seatC = Place("PlayerC", &table, kSeatCPosition, kBotHandSize);
  seatC->SetLocalScale(kBotHandScale);
  GameObject* seatD = Place("PlayerD", &table, kSeatDPosition, kBotHandSize);
  seatD->SetLocalRotation(kSideSeatAngle);
  seatD->SetLocalScale(kBotHandScale);

  GameObject* banner =
      PlaceImageObject("bannerCover", &table, banners ? kBannerCoverPosition : kBottomBarPosition,
                       banners ? kBannerCoverSize : kBottomBarSize, kBannerCoverSprite);
  scene_building::FillView(banner, ViewFill::Reach::kBottomBand);
  banner->SetActive(false);

  auto* alignment = managers.AddComponent<AlignmentManager>();
  alignment->playerAContainer = seatA;
  alignment->playerBContainer = seatB;
  alignment->playerCContainer = seatC;
  alignment->playerDContainer = seatD;
  alignment->playerATwoLineA = lineA;
  alignment->playerATwoLineB = lineB;
  alignment->bannerCover = banner;

  managers.AddComponent<SoundManager>();
  managers.AddComponent<VibrationManager>();
}
