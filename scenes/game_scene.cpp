#include "scenes/game_scene.h"

#include "engine/engine.h"
#include "engine/widgets.h"
#include "match/card_component.h"
#include "match/deal_manager.h"
#include "match/deck_manager.h"
#include "match/game_logic.h"
#include "match/score_manager.h"
#include "match/turn_manager.h"
#include "progression/game_stats_manager.h"
#include "scenes/table_bidding.h"
#include "scenes/table_play.h"
#include "scenes/table_popups.h"
#include "scenes/table_presentation.h"
#include "scenes/table_progression.h"
#include "scenes/table_round_end.h"
#include "scenes/table_start_up.h"
#include "storage/player_prefs_manager.h"
#include "storage/player_profile_manager.h"

namespace {

// Placement on the 1080 x 1920 table, origin at the centre, y up: seat A at the bottom,
// B on the right, C at the top, D on the left. Each seat's anchor is the spot its panel
// is dressed around; the turn indicator sits on it and the trick box beside it.
constexpr Vec3 kSeatAnchors[4] = {{-360, -430, 0}, {400, 330, 0}, {-250, 560, 0}, {-400, 330, 0}};
// The trick box leans towards the middle of the table from each panel.
constexpr Vec3 kTrickBoxOffsets[4] = {{170, 0, 0}, {0, -150, 0}, {170, 0, 0}, {0, -150, 0}};
// Where each seat's card comes to rest in the trick: below, right of, above and left of
// the centre.
constexpr Vec3 kThrowLocations[4] = {{0, -150, 0}, {170, 0, 0}, {0, 150, 0}, {-170, 0, 0}};
constexpr const char* kSeatNames[4] = {"SeatA", "SeatB", "SeatC", "SeatD"};
constexpr const char* kThrowNames[4] = {"playerALocation", "playerBLocation", "playerCLocation",
                                        "playerDLocation"};
constexpr Vec2 kIndicatorSize{190, 190};
constexpr Vec2 kTrickBoxSize{90, 120};
constexpr Vec2 kCardSize{170, 238};
constexpr const char* kIndicatorSprite = "Images/Table/TurnIndicator";
constexpr const char* kRippleSprite = "Images/Table/TurnRipple";
constexpr const char* kTrickBoxSprite = "Images/PlayerBoard/TrickBox";

GameObject* Place(const char* name, GameObject* parent, Vec3 position, Vec2 size) {
  GameObject* object = GameObject::Create(name, parent);
  object->SetLocalPosition(position);
  object->SetSize(size);
  return object;
}

// The turn indicator of a seat: an image that fades in and bounces, with the ripple
// "AnimPoint" under it. Hidden until the turn reaches the seat.
GameObject* MakeTurnIndicator(GameObject* seat) {
  GameObject* indicator = Place("TurnIndicator", seat, {0, 0, 0}, kIndicatorSize);
  indicator->AddComponent<Image>()->sprite = kIndicatorSprite;
  GameObject* ripple = Place("AnimPoint", indicator, {0, 0, 0}, kIndicatorSize);
  Image* rippleImage = ripple->AddComponent<Image>();
  rippleImage->sprite = kRippleSprite;
  rippleImage->color.a = 0;
  indicator->SetActive(false);
  return indicator;
}

}  // namespace

void BuildGameScene(Scene& scene) {
  GameObject* root = scene.Root();
  GameObject* table = Place("Table", root, {0, 0, 0}, {1080, 1920});

  GameObject* seats[4];
  GameObject* indicators[4];
  GameObject* boxes[4];
  for (int i = 0; i < 4; ++i) {
    seats[i] = Place(kSeatNames[i], table, kSeatAnchors[i], {240, 240});
    boxes[i] = Place("TrickBox", seats[i], kTrickBoxOffsets[i], kTrickBoxSize);
    boxes[i]->AddComponent<Image>()->sprite = kTrickBoxSprite;
    indicators[i] = MakeTurnIndicator(seats[i]);
  }

  GameObject* middle = Place("midCardLocation", table, {0, 0, 0}, {600, 600});
  for (int i = 0; i < 4; ++i)
    Place(kThrowNames[i], middle, kThrowLocations[i], kCardSize);

  // Cards are made under the holder, drawn over the seats and the middle; everything the
  // builders below add (hands, popups) is drawn over the cards.
  GameObject* holder = Place("cardHolder", table, {0, 0, 0}, {1080, 1920});

  // The card template stays hidden; every card on the table is a copy of it.
  GameObject* templates = Place("Templates", root, {0, 0, 0}, {0, 0});
  GameObject* cardTemplate = Place("cards", templates, {0, 0, 0}, kCardSize);
  cardTemplate->AddComponent<Image>();
  cardTemplate->AddComponent<Card>();
  templates->SetActive(false);

  // The managers, in the order their "when created" and "when its scene starts" hooks
  // must run: the stored preferences first, the match driver last.
  GameObject* managers = Place("Managers", root, {0, 0, 0}, {0, 0});
  managers->AddComponent<PlayerPrefsManager>();
  managers->AddComponent<PlayerProfileManager>();
  managers->AddComponent<GameStatsManager>();
  managers->AddComponent<TableStartUp>();
  BuildTablePresentation(*table, *managers);

  auto* logic = managers->AddComponent<GameLogic>();
  logic->playerABox = boxes[0];
  logic->playerBBox = boxes[1];
  logic->playerCBox = boxes[2];
  logic->playerDBox = boxes[3];
  managers->AddComponent<ScoreManager>();
  auto* turns = managers->AddComponent<TurnManager>();
  turns->playerAIndicator = indicators[0];
  turns->playerBIndicator = indicators[1];
  turns->playerCIndicator = indicators[2];
  turns->playerDIndicator = indicators[3];
  managers->AddComponent<DealManager>();
  BuildTableBidding(*table, *managers);
  BuildTablePlay(*table, *managers);
  BuildTableProgression(*table, *managers);
  BuildTableRoundEnd(*table, *managers);

  auto* driver = managers->AddComponent<DeckManager>();
  driver->cards = cardTemplate;
  driver->cardHolder = holder;
  BuildTablePopups(*table, *managers);
}
