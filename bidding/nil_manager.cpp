#include "bidding/nil_manager.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "match/card.h"
#include "match/deck_manager.h"
#include "match/general_game_settings.h"
#include "match/house_rules.h"
#include "match/score_manager.h"
#include "match/scoreboard_manager.h"
#include "match/scoring.h"
#include "presentation/smile_manager.h"

namespace {

constexpr float kMarkerPulseScale = 1.4f;
constexpr double kMarkerPulseSeconds = 0.15;
constexpr float kFailStampScale = 4;
constexpr float kFailOvershootScale = 0.9f;
constexpr double kFailStampSeconds = 0.15;
constexpr double kFailSettleSeconds = 0.1;
constexpr float kTextPulseScale = 1.4f;
constexpr double kTextPulseSeconds = 0.15;
constexpr double kTextSettleSeconds = 0.1;

Text* TxtOf(GameObject* marker) {
  GameObject* txt = marker != nullptr ? marker->Find("Txt") : nullptr;
  return txt != nullptr ? txt->GetComponent<Text>() : nullptr;
}

// What the seat's Nil is worth on its marker: a Blind Nil twice the Nil value.
int MarkerValue(int seat) {
  const DeckManager* driver = InstanceOf<DeckManager>();
  const match::MatchModel* model = driver != nullptr ? driver->model() : nullptr;
  const bool blind = model != nullptr && cards::IsSeat(seat) && model->config().rules.blindNil &&
                     model->state().blind[static_cast<std::size_t>(seat)];
  return GeneralGameSettings::NilValue() * (blind ? house_rules::kBlindNilFactor : 1);
}

}  // namespace

void NilManager::Awake() {
  PublishInstance(this);
}

void NilManager::OnDestroy() {
  ClearInstance(this);
}

void NilManager::Start() {
  nilList = {playerANil, playerBNil, playerCNil, playerDNil};
  nilFailList = {playerAFail, playerBFail, playerCFail, playerDFail};
}

// The operation name only labels the log line. The size check covers calls made before Start,
// while the list is still empty.
GameObject* NilManager::MarkerOf(int seat, const char* operation) {
  if (!cards::IsSeat(seat) || static_cast<std::size_t>(seat) >= nilList.size()) {
    Log::Write(std::string("NilManager.") + operation + ": no seat " + std::to_string(seat));
    return nullptr;
  }
  GameObject* marker = nilList[static_cast<std::size_t>(seat)].get();
  if (marker == nullptr)
    Log::Write(std::string("NilManager.") + operation + ": seat " + std::to_string(seat) +
               " has no Nil marker");
  return marker;
}

// Returns null without logging, whether the seat is invalid or its stamp is unset.
GameObject* NilManager::FailOf(int seat) {
  if (!cards::IsSeat(seat) || static_cast<std::size_t>(seat) >= nilFailList.size())
    return nullptr;
  return nilFailList[static_cast<std::size_t>(seat)].get();
}

void NilManager::ActivatePlayerNil(int chosenPlayer) {
  GameObject* marker = MarkerOf(chosenPlayer, "ActivatePlayerNil");
  if (marker == nullptr)
    return;
  InScope inMatch(engine().CurrentMatchScope());
  marker->SetActive(true);
  if (GameObject* fail = FailOf(chosenPlayer); fail != nullptr && fail->activeSelf())
    fail->SetActive(false);
  Sequence pulse = Tween::NewSequence();
  pulse.Append(Tween::Scale(marker, kMarkerPulseScale, kMarkerPulseSeconds))
      .Append(Tween::Scale(marker, 1.0f, kMarkerPulseSeconds))
      .SetTarget(marker);
  if (Text* txt = TxtOf(marker)) {
    txt->color = kNilStandingColour;
    txt->text = "+" + std::to_string(MarkerValue(chosenPlayer));
    txt->gameObject()->SetLocalScale(1.0f);
  }
}

void NilManager::FailPlayerNil(int chosenPlayer) {
  GameObject* marker = MarkerOf(chosenPlayer, "FailPlayerNil");
  GameObject* fail = FailOf(chosenPlayer);
  if (marker == nullptr || fail == nullptr)
    return;
  if (fail->activeSelf())
    return;
  InScope inMatch(engine().CurrentMatchScope());
  fail->SetActive(true);
  fail->SetLocalScale(kFailStampScale);
  Sequence stamp = Tween::NewSequence();
  stamp.Append(Tween::Scale(fail, kFailOvershootScale, kFailStampSeconds))
      .Append(Tween::Scale(fail, 1.0f, kFailSettleSeconds));
  Text* txt = TxtOf(marker);
  if (txt != nullptr) {
    GameObject* txtObject = txt->gameObject();
    stamp.Append(Tween::Scale(txtObject, kTextPulseScale, kTextPulseSeconds))
        .Append(Tween::Scale(txtObject, 1.0f, kTextSettleSeconds));
  }
  Ref<Text> txtRef = txt;
  const int value = MarkerValue(chosenPlayer);
  stamp.SetTarget(fail).OnComplete([txtRef, value]() {
    if (Text* done = txtRef.get()) {
      done->color = kNilFailedColour;
      done->text = "-" + std::to_string(value);
    }
  });
}

void NilManager::SetPlayerNilState(int chosenPlayer) {
  ScoreManager* scores = InstanceOf<ScoreManager>();
  if (scores == nullptr || !cards::IsSeat(chosenPlayer)) {
    Log::Write("NilManager.SetPlayerNilState: no score state or no seat " +
               std::to_string(chosenPlayer));
    return;
  }
  if (*scores->BidOf(chosenPlayer) != 0)
    return;
  // Comes before the solo check so that the stamp appears in both modes; only partnership play
  // goes on to the team score and the reaction.
  FailPlayerNil(chosenPlayer);
  if (GeneralGameSettings::IsSolo())
    return;
  // Only the first trick changes the partnership's standing; later ones find it failed.
  if (*scores->PointOf(chosenPlayer) != 0)
    return;
  const std::string team = cards::TeamOf(chosenPlayer);
  const int nilPoints =
      scoring::NilPointCalculation(scores->Round(), team, GeneralGameSettings::NilValue());
  if (ScoreboardManager* board = InstanceOf<ScoreboardManager>())
    board->TeamScoreForNil(team, nilPoints);
  if (SmileManager* smiles = InstanceOf<SmileManager>())
    smiles->NilFailSmile(chosenPlayer);
  else
    Log::Write("NilManager: no SmileManager on the table; the failed Nil gets no reaction");
}

// Only the markers are switched off. A stamp keeps its own active flag until ActivatePlayerNil
// clears it for that seat.
void NilManager::RemoveAllNils() {
  for (const Ref<GameObject>& marker : nilList) {
    if (marker)
      marker->SetActive(false);
  }
}

// True means a broken Nil: a bid of 0 with 2 tricks gives true, while a bid of 0 with no tricks,
// or a bid of 3, gives false. A missing score state or an invalid seat also gives false, so the
// team checks count it as unbroken.
bool NilManager::CheckPlayerNilState(int chosenPlayer) {
  ScoreManager* scores = InstanceOf<ScoreManager>();
  if (scores == nullptr || !cards::IsSeat(chosenPlayer))
    return false;
  return *scores->BidOf(chosenPlayer) == 0 && *scores->PointOf(chosenPlayer) > 0;
}

// True also when neither partner bid Nil, so it does not show that a Nil was made.
bool NilManager::NilCheckTeamA() {
  return !CheckPlayerNilState(0) && !CheckPlayerNilState(2);
}

bool NilManager::NilCheckTeamB() {
  return !CheckPlayerNilState(1) && !CheckPlayerNilState(3);
}
