// Saves the README's pictures of the house rules: plays the table headless (software
// renderer, 540 x 960, virtual clock) from a first start; with bags, Blind Nil and the least
// partnership bid stored, opens the settings at their "House rules" rows and the new-game
// popup that lists them; then begins a match under the rules, scores a first round at once
// (as commands) that leaves the player's side far behind, and deals the next one on the
// table, whose bid popup offers the Blind Nil over the face-down hand.
//   spades_house_rules_probe PICTURE_FOLDER [SEED]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/desktop/table_driver.h"
#include "bidding/bidding_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets.h"
#include "match/deck_manager.h"
#include "match/general_game_settings.h"
#include "match/layout_popup.h"
#include "match/new_game_popup.h"
#include "match/settings_popup.h"
#include "match/stored_house_rules.h"
#include "scenes/house_rule_rows.h"

namespace {

// A lawful deal: the sorted deck dealt round the table.
match::DealCommand RoundTheTable() {
  match::DealCommand deal;
  int i = 0;
  for (const char* suit : {"C", "D", "H", "S"}) {
    for (int rank = 1; rank <= cards::kRanks; ++rank, ++i)
      deal.hands[static_cast<std::size_t>(i % cards::kSeats)].push_back(
          cards::CardName(suit, rank));
  }
  return deal;
}

// The player's side bids all thirteen tricks and is set; the other side bids four.
bool ScoreAFarBehindRound(DeckManager& driver) {
  driver.Send(RoundTheTable());
  constexpr int kBids[cards::kSeats] = {7, 2, 6, 2};
  for (const match::MatchModel* model = driver.model();
       model != nullptr && (model->state().phase == match::Phase::kBidding ||
                            model->state().phase == match::Phase::kPlaying);
       model = driver.model()) {
    const int seat = model->state().turn;
    const match::Outcome outcome =
        model->state().phase == match::Phase::kBidding
            ? driver.Send(match::BidCommand{seat, kBids[seat]})
            : driver.Send(match::PlayCommand{seat, model->LegalCards(seat).front()});
    if (!outcome.accepted())
      return false;
  }
  const match::MatchModel* model = driver.model();
  return model != nullptr && model->BlindNilAllowed(cards::kUser);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: spades_house_rules_probe PICTURE_FOLDER [SEED]\n");
    return 2;
  }
  const std::string pictures = argv[1];
  const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  bench::TableDriver table(seed, 540, 960);
  if (!table.ok()) {
    std::fprintf(stderr, "spades_house_rules_probe: %s\n", table.error().c_str());
    return 1;
  }
  const auto frames = [&table](int count) {
    for (int i = 0; i < count; ++i)
      table.Frame();
  };
  int failures = 0;
  const auto save = [&](const char* name) {
    if (!table.SavePng(pictures + "/" + name)) {
      std::fprintf(stderr, "spades_house_rules_probe: could not save %s\n", name);
      ++failures;
    }
  };
  // The first start's layout popup, taken away before the scripted player answers it: the
  // match is begun here instead.
  LayoutPopup* layout = nullptr;
  for (int i = 0; i < 600 && (layout == nullptr || !layout->IsOpen()); ++i) {
    table.Frame();
    table.engine().MakeCurrent();
    layout = InstanceOf<LayoutPopup>();
  }
  SettingsPopup* settings = InstanceOf<SettingsPopup>();
  DeckManager* driver = InstanceOf<DeckManager>();
  if (layout == nullptr || settings == nullptr || driver == nullptr) {
    std::fprintf(stderr, "spades_house_rules_probe: the table is not built\n");
    return 1;
  }
  layout->AlignmentPopup();
  frames(60);

  house_rules::HouseRules rules;
  rules.bags = true;
  rules.blindNil = true;
  rules.minimumSideBid = house_rules::kMinimumSideBid;
  house_rules::StoreHouseRules(rules);
  settings->SettingsToggle();
  frames(80);
  GameObject* list = settings->settingsMidContent.get();
  GameObject* heading = list != nullptr ? list->Find(kHouseRulesHeading) : nullptr;
  GameObject* viewport = list != nullptr ? list->parent() : nullptr;
  ScrollView* view = viewport != nullptr ? viewport->GetComponent<ScrollView>() : nullptr;
  if (heading == nullptr || view == nullptr) {
    std::fprintf(stderr, "spades_house_rules_probe: the settings have no House rules rows\n");
    return 1;
  }
  // The heading at the top of the list's view.
  view->ScrollBy({0, (viewport->position().y + viewport->size().y / 2) -
                         (heading->position().y + heading->size().y / 2) - 12});
  frames(2);
  save("house-rules-rows.png");
  settings->SettingsToggle();
  frames(80);
  if (NewGamePopup* newGame = InstanceOf<NewGamePopup>()) {
    newGame->NewGamePopupToggle();
    frames(80);
    save("new-game-house-rules.png");
    newGame->NewGamePopupToggle();
    frames(80);
  }

  GeneralGameSettings::gameMode() = "team";
  driver->BeginMatch(
      match::MatchConfig::For("team", "relax", 0, "clock", 1, 0, house_rules::StoredHouseRules()));
  if (!ScoreAFarBehindRound(*driver)) {
    std::fprintf(stderr, "spades_house_rules_probe: the first round did not leave a Blind Nil\n");
    return 1;
  }
  driver->NewRoundDealer();
  BiddingManager* bidding = InstanceOf<BiddingManager>();
  for (int i = 0; i < 1200 && (bidding == nullptr || !bidding->BlindNilOfferShown()); ++i)
    table.Frame();
  if (bidding == nullptr || !bidding->BlindNilOfferShown()) {
    std::fprintf(stderr, "spades_house_rules_probe: the bid popup offered no Blind Nil\n");
    return 1;
  }
  frames(60);
  save("blind-nil-offer.png");
  return failures == 0 ? 0 : 1;
}
