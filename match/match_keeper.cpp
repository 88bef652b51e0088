#include "match/match_keeper.h"

#include <cstdio>

#include "bots/expert_seat.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/run.h"
#include "match/deal_manager.h"
#include "match/journal_store.h"
#include "presentation/seat_labels.h"
#include "progression/game_stats_manager.h"

namespace match_keeper {

namespace {

struct Kept {
  match::MatchJournal journal;
  int matchesNamed = 0;
};
Kept& kept() {
  return Run::Current().Get<Kept>();
}

std::string Join(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i)
    text += (i == 0 ? "" : ",") + items[i];
  return text;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> items;
  if (text.empty())
    return items;
  std::size_t at = 0;
  while (true) {
    const std::size_t comma = text.find(',', at);
    items.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos)
      return items;
    at = comma + 1;
  }
}

void CountForStatistics(const match::MatchEvent& event) {
  if (std::holds_alternative<match::MatchEnded>(event)) {
    GameStatsManager::GameCountCalculation();
  } else if (std::holds_alternative<match::Abandoned>(event)) {
    if (GameStatsManager* stats = InstanceOf<GameStatsManager>())
      stats->MatchAbandoned();
    else
      GameStatsManager::GameCountCalculation();
  } else if (const auto* undone = std::get_if<match::Undone>(&event)) {
    if (undone->seat == cards::kUser)
      GameStatsManager::UndoCalculation();
  }
}

}  // namespace

std::string NewMatchId() {
  // The seed of the table's random source names the run (the desktop seeds it from the
  // clock, so two runs differ) and the count names the match in it; a seeded run (the
  // simulator, the tests) names its matches the same every time, at any pace of play.
  std::string state = Engine::Current().Rand().State();
  state = state.substr(0, state.find(':'));
  // A source that cannot say where it stands (a test's scripted one) names the run alike.
  if (state.empty())
    state = "unseeded";
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : state + "/" + std::to_string(++kept().matchesNamed)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

match::MatchConfig Named(match::MatchConfig config) {
  if (config.id.empty())
    config.id = NewMatchId();
  return config;
}

void Begin(const match::MatchConfig& config) {
  kept().journal = match::MatchJournal{};
  kept().journal.config = config;
}

void Accepted(const match::MatchModel& model, const match::Outcome& outcome) {
  // The journal first: a kill between the two writes then leaves a match that is over and
  // not yet counted, never one counted that would still resume.
  KeyValueStore& store = Engine::Current().Store();
  if (model.InPlay()) {
    match::MatchJournal& journal = kept().journal;
    journal.commands = model.journal();
    AddTableValues(journal);
    match::SaveJournal(store, journal);
  } else {
    match::ClearJournal(store);
  }
  for (const match::MatchEvent& event : outcome.events)
    CountForStatistics(event);
}

void AddTableValues(match::MatchJournal& journal) {
  const SeatLabels::Chosen& names = SeatLabels::chosen();
  journal.Set("names", Join({names.names.begin(), names.names.end()}));
  journal.Set("nameDraws", std::to_string(names.draws));
  journal.Set("expertSeed", std::to_string(expert_seat::values().matchSeed));
  journal.Set("random", Engine::Current().Rand().State());
  if (const DealManager* dealer = InstanceOf<DealManager>()) {
    journal.Set("spades", Join(dealer->spadesList));
    journal.Set("aces", Join(dealer->aceList));
    journal.Set("royals", Join(dealer->royalList));
    std::vector<std::string> picks;
    for (const int pick : dealer->pickList)
      picks.push_back(std::to_string(pick));
    journal.Set("picks", Join(picks));
  }
}

void RestoreTableValues(const match::MatchJournal& journal) {
  if (const std::optional<std::string> names = journal.Get("names")) {
    const std::vector<std::string> list = Split(*names);
    if (list.size() == 3) {
      for (std::size_t i = 0; i < 3; ++i)
        SeatLabels::chosen().names[i] = list[i];
    }
  }
  if (const std::optional<std::string> draws = journal.Get("nameDraws"))
    SeatLabels::chosen().draws = std::strtoull(draws->c_str(), nullptr, 10);
  if (const std::optional<std::string> seed = journal.Get("expertSeed"))
    expert_seat::values().matchSeed = std::strtoull(seed->c_str(), nullptr, 10);
  if (const std::optional<std::string> random = journal.Get("random");
      random && !random->empty() && !Engine::Current().Rand().Restore(*random))
    Log::Write("MatchKeeper: the random source's saved state is not one it knows; it goes on");
  DealManager* dealer = InstanceOf<DealManager>();
  if (dealer == nullptr)
    return;
  // The deal cycle is taken only whole and sound: the dealer indexes by these.
  const auto spades = journal.Get("spades");
  const auto aces = journal.Get("aces");
  const auto royals = journal.Get("royals");
  const auto picks = journal.Get("picks");
  if (!spades || !aces || !royals || !picks)
    return;
  bool sound = true;
  std::vector<int> pickList;
  for (const std::string& pick : Split(*picks)) {
    const int value = pick.size() == 1 ? pick[0] - '0' : 0;
    sound = sound && value >= 1 && value < deal_rules::kPlainDeal;
    pickList.push_back(value);
  }
  const std::array<std::vector<std::string>, 3> groups = {Split(*spades), Split(*aces),
                                                          Split(*royals)};
  for (const std::vector<std::string>& group : groups) {
    for (const std::string& card : group)
      sound = sound && cards::IsCard(card);
  }
  if (!sound) {
    Log::Write("MatchKeeper: the saved deal cycle is not sound; the dealer's own goes on");
    return;
  }
  dealer->spadesList = groups[0];
  dealer->aceList = groups[1];
  dealer->royalList = groups[2];
  dealer->pickList = std::move(pickList);
}

const match::MatchJournal& Current() {
  return kept().journal;
}

void Adopt(const match::MatchJournal& journal) {
  kept().journal = journal;
}

}  // namespace match_keeper
