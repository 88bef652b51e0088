#include "match/scoreboard_manager.h"

#include <array>
#include <optional>
#include <string>

#include "bidding/nil_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "match/card.h"
#include "match/general_game_settings.h"
#include "match/score_manager.h"
#include "match/scoring.h"
#include "match/table_match.h"
#include "presentation/scale_pulse.h"
#include "presentation/smile_manager.h"
#include "presentation/sound_manager.h"

namespace {

constexpr double kEntranceDelaySeconds = 0.2;
constexpr float kBounceScale = 1.2f;
constexpr double kBounceUpSeconds = 0.2;
constexpr double kBounceDownSeconds = 0.25;
constexpr float kTextPulseScale = 1.4f;
constexpr double kTextPulseUpSeconds = 0.2;
constexpr double kTextPulseDownSeconds = 0.35;
constexpr double kTickFadeSeconds = 0.15;
// Just under kTickRestingScale (0.2): the tick shrinks from full size a little past its final
// size, then settles back up to it.
constexpr float kTickStampScale = 0.18f;
constexpr double kTickStampSeconds = 0.2;
constexpr double kTickSettleSeconds = 0.1;
constexpr float kBoxPulseScale = 1.2f;
constexpr double kBoxPulseUpSeconds = 0.15;
constexpr double kBoxPulseDownSeconds = 0.1;

// A bags text's plate: its parent, or the text's own object without one.
GameObject* PlateOf(Text& text) {
  GameObject* object = text.gameObject();
  return object->parent() != nullptr ? object->parent() : object;
}

void ResetScale(GameObject* object) {
  if (object != nullptr)
    object->SetLocalScale(1.0f);
}

void ResetScale(Text* text) {
  if (text != nullptr)
    ResetScale(text->gameObject());
}

}  // namespace

void ScoreboardManager::Awake() {
  PublishInstance(this);
}

void ScoreboardManager::OnDestroy() {
  ClearInstance(this);
}

// The list is in seat order. A box that is not set stays in it as an empty Ref, so users test each
// element.
std::vector<Ref<GameObject>> ScoreboardManager::SoloBoxes() const {
  return {playerAContainer, playerBContainer, playerCContainer, playerDContainer};
}

Text* ScoreboardManager::SoloTxtOf(int seat) const {
  switch (seat) {
    case 0:
      return playerATxt.get();
    case 1:
      return playerBTxt.get();
    case 2:
      return playerCTxt.get();
    case 3:
      return playerDTxt.get();
    default:
      return nullptr;
  }
}

void ScoreboardManager::ShowScore(Text* text, int value) {
  if (text == nullptr)
    return;
  text->text = std::to_string(value);
  TextColorCheck(value, text);
}

int ScoreboardManager::ShownTeamTotal(const std::string& team, bool withRound) {
  const int total = ScoreManager::TeamTotal(team);
  const ScoreManager* scores = InstanceOf<ScoreManager>();
  if (!withRound || scores == nullptr || ScoreManager::RoundIsScored())
    return total;
  return total +
         scoring::CalculateTeamScore(scores->Round(), team, GeneralGameSettings::NilValue());
}

int ScoreboardManager::ShownSeatTotal(int seat, bool withRound) {
  const int total = ScoreManager::SeatTotal(seat);
  const ScoreManager* scores = InstanceOf<ScoreManager>();
  if (!withRound || scores == nullptr || ScoreManager::RoundIsScored())
    return total;
  return total +
         scoring::CalculateSoloScore(scores->Round(), seat, GeneralGameSettings::NilValue());
}

void ScoreboardManager::ShowBags() {
  const match::MatchModel* model = table_match::Model();
  const bool bags = model != nullptr && model->config().rules.bags;
  const bool solo = GeneralGameSettings::IsSolo();
  const scoring::MatchTotals totals = ScoreManager::Totals();
  const auto show = [](const Ref<Text>& text, bool shown, int count) {
    if (Text* t = text.get()) {
      PlateOf(*t)->SetActive(shown);
      t->text = count == 1 ? "1 bag" : std::to_string(count) + " bags";
    }
  };
  show(teamBagsTxt[0], bags && !solo, totals.teamABags);
  show(teamBagsTxt[1], bags && !solo, totals.teamBBags);
  for (std::size_t seat = 0; seat < soloBagsTxt.size(); ++seat)
    show(soloBagsTxt[seat], bags && solo, totals.playerBags[seat]);
}

void ScoreboardManager::HideBags() {
  for (const Ref<Text>& text : teamBagsTxt) {
    if (text)
      PlateOf(*text)->SetActive(false);
  }
  for (const Ref<Text>& text : soloBagsTxt) {
    if (text)
      PlateOf(*text)->SetActive(false);
  }
}

void ScoreboardManager::ShowScoredTotals() {
  if (!ScoreManager::RoundIsScored())
    return;
  ShowBags();
  if (GeneralGameSettings::IsSolo()) {
    for (int seat = 0; seat < cards::kSeats; ++seat)
      ShowScore(SoloTxtOf(seat), ScoreManager::SeatTotal(seat));
    return;
  }
  ShowScore(teamAScoreTxt.get(), ScoreManager::TeamTotal("A"));
  ShowScore(teamBScoreTxt.get(), ScoreManager::TeamTotal("B"));
}

void ScoreboardManager::NewGameScoreboard(bool newMatch) {
  InScope inMatch(engine().CurrentMatchScope());
  // A new match shows its bags once it is begun (DeckManager::BeginMatch).
  if (newMatch)
    HideBags();
  else
    ShowBags();
  const std::string& mode = GeneralGameSettings::gameMode();
  if (!GeneralGameSettings::IsSolo()) {
    if (scoreboardContainer)
      scoreboardContainer->SetActive(true);
    SoloContainersToggle(mode);
    TeamContainerAnimStart();
    for (GameObject* tick : {teamATick.get(), teamBTick.get()}) {
      if (tick != nullptr)
        tick->SetActive(false);
    }
    ShowScore(teamAScoreTxt.get(), newMatch ? 0 : ScoreManager::TeamTotal("A"));
    ShowScore(teamBScoreTxt.get(), newMatch ? 0 : ScoreManager::TeamTotal("B"));
    for (Text* text :
         {teamABidTxt.get(), teamBBidTxt.get(), teamAPointTxt.get(), teamBPointTxt.get()}) {
      if (text == nullptr)
        continue;
      text->text = "0";
      text->color = kScoreColour;
    }
    // A pulse cut short by the end of the last match would leave a text swollen.
    for (Text* text : {teamAScoreTxt.get(), teamBScoreTxt.get(), teamABidTxt.get(),
                       teamBBidTxt.get(), teamAPointTxt.get(), teamBPointTxt.get()})
      ResetScale(text);
  } else {
    if (scoreboardContainer)
      scoreboardContainer->SetActive(false);
    SoloContainersToggle(mode);
    SoloContainerAnimStart();
    for (int seat = 0; seat < cards::kSeats; ++seat) {
      ShowScore(SoloTxtOf(seat), newMatch ? 0 : ScoreManager::SeatTotal(seat));
      ResetScale(SoloTxtOf(seat));
    }
  }
}

// Changes the texts alone. Their colour and the bid sums in ScoreManager stay as they are.
void ScoreboardManager::ResetTeamBidTexts() {
  for (Text* text : {teamABidTxt.get(), teamBBidTxt.get()}) {
    if (text != nullptr)
      text->text = "0";
  }
}

void ScoreboardManager::SoloContainersToggle(const std::string& chosenMode) {
  // Any mode other than solo hides all four boxes.
  const bool solo = chosenMode == scoring::kSoloMode;
  for (const Ref<GameObject>& box : SoloBoxes()) {
    if (box)
      box->SetActive(solo);
  }
}

void ScoreboardManager::TeamContainerAnimStart() {
  // Both layouts share entranceRoutine_, so starting one entrance stops the other or an earlier
  // run of itself. Otherwise the older one could bounce its boxes a second time.
  StopRoutine(entranceRoutine_);
  entranceRoutine_ = StartRoutine(EntranceRoutine({teamAContaiter, teamBContaiter}, true),
                                  engine().CurrentMatchScope());
}

void ScoreboardManager::SoloContainerAnimStart() {
  StopRoutine(entranceRoutine_);
  entranceRoutine_ =
      StartRoutine(EntranceRoutine(SoloBoxes(), false), engine().CurrentMatchScope());
}

// The list is taken by value because the routine goes on after its caller has returned; a
// reference to the caller's temporary list would dangle after the wait.
Routine ScoreboardManager::EntranceRoutine(std::vector<Ref<GameObject>> boxes, bool withSound) {
  for (const Ref<GameObject>& box : boxes) {
    // Shrinking happens before the wait, so the boxes stay unseen until they bounce in together.
    if (box)
      box->SetLocalScale(0.0f);
  }
  co_await Wait(kEntranceDelaySeconds);
  for (const Ref<GameObject>& box : boxes) {
    // Tested again, since a box may have gone during the wait.
    if (box)
      ContainerBounceAnim(box.get());
  }
  if (withSound) {
    if (SoundManager* sound = InstanceOf<SoundManager>())
      sound->PopSound();
  }
}

void ScoreboardManager::ContainerBounceAnim(GameObject* chosen) {
  if (chosen == nullptr)
    return;
  InScope inMatch(engine().CurrentMatchScope());
  BouncePulse(*chosen, kBounceScale, kBounceUpSeconds, kBounceDownSeconds);
}

void ScoreboardManager::TeamContainerAnim(GameObject* chosenContainer) {
  InScope inMatch(engine().CurrentMatchScope());
  Pulse(chosenContainer, kBoxPulseScale, kBoxPulseUpSeconds, kBoxPulseDownSeconds);
}

void ScoreboardManager::ImplementBidding(int chosenPlayer) {
  if (GeneralGameSettings::IsSolo())
    return;
  ScoreManager* scores = InstanceOf<ScoreManager>();
  if (scores == nullptr || !cards::IsSeat(chosenPlayer)) {
    Log::Write("ScoreboardManager.ImplementBidding: no score state or no seat " +
               std::to_string(chosenPlayer));
    return;
  }
  InScope inMatch(engine().CurrentMatchScope());
  const bool teamB = cards::IsTeamB(chosenPlayer);
  const int sum = scores->TeamBid(cards::TeamOf(chosenPlayer));
  Text* bidTxt = teamB ? teamBBidTxt.get() : teamABidTxt.get();
  if (bidTxt == nullptr)
    return;
  bidTxt->text = std::to_string(sum);
  bidTxt->color = kBidColour;
  BouncePulse(*bidTxt->gameObject(), kTextPulseScale, kTextPulseUpSeconds, kTextPulseDownSeconds);
}

void ScoreboardManager::ShowRoundAsItStands() {
  ScoreManager* scores = InstanceOf<ScoreManager>();
  if (scores == nullptr)
    return;
  if (GeneralGameSettings::IsSolo()) {
    for (int seat = 0; seat < cards::kSeats; ++seat) {
      const bool reached = *scores->PointOf(seat) >= *scores->BidOf(seat);
      ShowScore(SoloTxtOf(seat), ShownSeatTotal(seat, reached));
    }
    return;
  }
  struct Team {
    const char* name;
    int bid, point;
    Text *scoreTxt, *bidTxt, *pointTxt;
    GameObject* tick;
  };
  const std::array<Team, 2> teams = {
      Team{"A", scores->TeamBid("A"), scores->TeamTricks("A"), teamAScoreTxt.get(),
           teamABidTxt.get(), teamAPointTxt.get(), teamATick.get()},
      Team{"B", scores->TeamBid("B"), scores->TeamTricks("B"), teamBScoreTxt.get(),
           teamBBidTxt.get(), teamBPointTxt.get(), teamBTick.get()}};
  for (const Team& team : teams) {
    const bool reached = team.point > 0 && team.point >= team.bid;
    if (team.bidTxt != nullptr) {
      team.bidTxt->text = std::to_string(team.bid);
      team.bidTxt->color = kBidColour;
    }
    if (team.pointTxt != nullptr) {
      team.pointTxt->text = std::to_string(team.point);
      team.pointTxt->color = reached ? kBidReachedColour : kScoreColour;
    }
    if (team.tick != nullptr) {
      team.tick->SetActive(reached);
      team.tick->SetLocalScale(kTickRestingScale);
    }
    ShowScore(team.scoreTxt, ShownTeamTotal(team.name, reached));
  }
}

void ScoreboardManager::IncreaseTeamScore(int chosenPlayer) {
  ScoreManager* scores = InstanceOf<ScoreManager>();
  if (scores == nullptr || !cards::IsSeat(chosenPlayer)) {
    Log::Write("ScoreboardManager.IncreaseTeamScore: no score state or no seat " +
               std::to_string(chosenPlayer));
    return;
  }
  InScope inMatch(engine().CurrentMatchScope());
  const bool teamB = cards::IsTeamB(chosenPlayer);
  const std::string team = cards::TeamOf(chosenPlayer);
  // The seat's trick is counted already (BiddingManager::ScoreAdjustment).
  const int point = scores->TeamTricks(team);
  const int bid = scores->TeamBid(team);
  Text* pointTxt = teamB ? teamBPointTxt.get() : teamAPointTxt.get();
  GameObject* tick = teamB ? teamBTick.get() : teamATick.get();
  GameObject* box = teamB ? teamBContaiter.get() : teamAContaiter.get();

  std::optional<Sequence> pulse;
  const bool hasText = pointTxt != nullptr;
  if (hasText) {
    pointTxt->text = std::to_string(point);
    pulse = BouncePulse(*pointTxt->gameObject(), kTextPulseScale, kTextPulseUpSeconds,
                        kTextPulseDownSeconds);
  }
  if (point < bid)
    return;

  if (hasText)
    pointTxt->color = kBidReachedColour;
  if (tick != nullptr && !tick->activeSelf()) {
    tick->SetActive(true);
    tick->SetLocalScale(1.0f);
    if (auto* image = tick->GetComponent<Image>()) {
      image->color.a = 0;
      Tween::Fade(image, 1.0f, kTickFadeSeconds);
    }
    // The tick stamps down after the trick text's pulse, on the same curve.
    if (!pulse)
      pulse = Tween::NewSequence();
    pulse->Append(Tween::Scale(tick, kTickStampScale, kTickStampSeconds))
        .Append(Tween::Scale(tick, kTickRestingScale, kTickSettleSeconds));
    TeamContainerAnim(box);
  }
  TeamScoreAnim(team);

  NilManager* nils = InstanceOf<NilManager>();
  const bool nilStanding =
      nils == nullptr || (teamB ? nils->NilCheckTeamB() : nils->NilCheckTeamA());
  if (point != bid || !nilStanding)
    return;
  if (SmileManager* smiles = InstanceOf<SmileManager>())
    smiles->ScoreSucceed(chosenPlayer);
  else
    Log::Write("ScoreboardManager: no SmileManager on the table; the made bid gets no reaction");
}

// Unlike the team version this counts nothing; the seat's trick must already be in ScoreManager. A
// Nil bid meets the test at once, so its live total shows from the first trick.
void ScoreboardManager::IncreaseSoloScore(int chosenPlayer) {
  ScoreManager* scores = InstanceOf<ScoreManager>();
  if (scores == nullptr || !cards::IsSeat(chosenPlayer)) {
    Log::Write("ScoreboardManager.IncreaseSoloScore: no score state or no seat " +
               std::to_string(chosenPlayer));
    return;
  }
  if (*scores->PointOf(chosenPlayer) >= *scores->BidOf(chosenPlayer))
    SoloScoreAnim(chosenPlayer);
}

void ScoreboardManager::TeamScoreAnim(const std::string& chosenTeam) {
  const bool teamA = chosenTeam == "A";
  Text* scoreTxt = teamA ? teamAScoreTxt.get() : teamBScoreTxt.get();
  if (scoreTxt == nullptr)
    return;
  InScope inMatch(engine().CurrentMatchScope());
  Pulse(scoreTxt->gameObject(), kBoxPulseScale, kBoxPulseUpSeconds, kBoxPulseDownSeconds);
  ShowScore(scoreTxt, ShownTeamTotal(chosenTeam, /*withRound=*/true));
}

void ScoreboardManager::SoloScoreAnim(int chosenPlayer) {
  Text* soloTxt = SoloTxtOf(chosenPlayer);
  if (soloTxt == nullptr) {
    Log::Write("ScoreboardManager.SoloScoreAnim: no score state or no box for seat " +
               std::to_string(chosenPlayer));
    return;
  }
  InScope inMatch(engine().CurrentMatchScope());
  Pulse(soloTxt->gameObject(), kBoxPulseScale, kBoxPulseUpSeconds, kBoxPulseDownSeconds);
  ShowScore(soloTxt, ShownSeatTotal(chosenPlayer, /*withRound=*/true));
}

void ScoreboardManager::TeamScoreForNil(const std::string& chosenTeam, int chosenScore) {
  // Once the round is scored (a Nil broken in the last trick) the total holds it already.
  const int total = ScoreManager::TeamTotal(chosenTeam);
  const int shown = ScoreManager::RoundIsScored() ? total : total - chosenScore;
  ShowScore(chosenTeam == "A" ? teamAScoreTxt.get() : teamBScoreTxt.get(), shown);
}

void ScoreboardManager::TextColorCheck(int chosenScore, Text* chosenTxt) {
  // Zero counts as not negative and gets the normal colour.
  if (chosenTxt != nullptr)
    chosenTxt->color = chosenScore < 0 ? kNegativeScoreColour : kScoreColour;
}
