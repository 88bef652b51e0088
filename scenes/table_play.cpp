#include "scenes/table_play.h"

#include "bots/bot_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/widgets.h"
#include "match/throw_card_manager.h"
#include "presentation/spades_broken_controller.h"
#include "presentation/spades_broken_manager.h"
#include "scenes/scene_building.h"

namespace {

using scene_building::FindOrPlace;
using scene_building::kCardSize;
using scene_building::kMiddleName;
using scene_building::kMiddleSize;
using scene_building::kThrowLocations;
using scene_building::kThrowNames;
using scene_building::Place;
using scene_building::PlaceBurst;
using scene_building::PlaceImageObject;

// The announcement's pictures.
constexpr const char* kWholeSpadeSprite = "Images/SpadesBroken/Spade";
constexpr const char* kBrokenSpadeSprite = "Images/SpadesBroken/BrokenSpade";
constexpr const char* kCaptionSprite = "Images/SpadesBroken/Caption";
constexpr const char* kShardSprite = "Images/SpadesBroken/Shard";
// The announcement plays in the open felt below the trick and right of the user's panel,
// the spade beside its caption, so it hides no card in play and none of the user's marks.
constexpr Vec3 kAnnouncementSpot{155, -425, 0};
constexpr Vec2 kAnnouncementSize{700, 260};
constexpr Vec3 kSpadeOffset{-212, 0, 0};
constexpr Vec2 kSpadeSize{170, 170};
// Tall enough that the caption's letters read (capitals of 14 px in the default window).
constexpr Vec2 kCaptionSize{500, 120};
constexpr Vec3 kCaptionOffset{125, 0, 0};

GameObject* HiddenImage(const char* name, GameObject* parent, Vec3 position, Vec2 size,
                        const char* sprite) {
  GameObject* object = PlaceImageObject(name, parent, position, size, sprite);
  object->SetActive(false);
  return object;
}

// The announcement template: its four parts start hidden, the routines switch each on.
GameObject* MakeSpadesBrokenTemplate(GameObject* parent) {
  GameObject* announcement = Place("SpadesBroken", parent, {0, 0, 0}, kAnnouncementSize);
  auto* controller = announcement->AddComponent<SpadesBrokenController>();
  controller->spadesA = HiddenImage(SpadesBrokenController::kSpadesAName, announcement,
                                    kSpadeOffset, kSpadeSize, kWholeSpadeSprite);
  controller->spadesB = HiddenImage(SpadesBrokenController::kSpadesBName, announcement,
                                    kSpadeOffset, kSpadeSize, kBrokenSpadeSprite);
  controller->spadesTxt = HiddenImage(SpadesBrokenController::kSpadesTxtName, announcement,
                                      kCaptionOffset, kCaptionSize, kCaptionSprite);
  ParticleBurst* burst = PlaceBurst(SpadesBrokenController::kSpadesParticleName, announcement,
                                    kSpadeOffset, {40, 40}, kShardSprite);
  // The shards leap up and aside from the spade and fall back a little, in the open felt
  // between the trick and the hand: never far enough to cross a card or the user's panel.
  burst->count = 28;
  burst->speed = 160;
  burst->directionDegrees = 90;
  burst->spreadDegrees = 180;
  burst->gravity = -200;
  burst->lifetime = 0.5f;
  burst->particleSize = 26;
  burst->colors = {Color::Rgb255(30, 30, 36), Color::Rgb255(90, 90, 104), Color::White()};
  GameObject* particles = burst->gameObject();
  particles->SetActive(false);
  controller->spadesParticle = particles;
  return announcement;
}

}  // namespace

void BuildTablePlay(GameObject& table, GameObject& managers) {
  // The table's own middle when it has one; one of the same layout otherwise.
  GameObject* middle = FindOrPlace(kMiddleName, &table, {0, 0, 0}, kMiddleSize);
  GameObject* locations[4];
  for (int i = 0; i < 4; ++i)
    locations[i] = FindOrPlace(kThrowNames[i], middle, kThrowLocations[i], kCardSize);

  // The holder sits over the middle; the announcement copies play under it.
  GameObject* holder = Place("spadesAnimHolder", &table, kAnnouncementSpot, kAnnouncementSize);
  GameObject* templates = Place("PlayTemplates", &table, {0, 0, 0}, {0, 0});
  GameObject* announcement = MakeSpadesBrokenTemplate(templates);
  templates->SetActive(false);

  auto* play = managers.AddComponent<ThrowCardManager>();
  play->playerALocation = locations[0];
  play->playerBLocation = locations[1];
  play->playerCLocation = locations[2];
  play->playerDLocation = locations[3];
  play->midCardLocation = middle;
  managers.AddComponent<BotManager>();
  auto* spades = managers.AddComponent<SpadesBrokenManager>();
  spades->spadesBrokenTemplate = announcement;
  spades->spadesAnimHolder = holder;
}
