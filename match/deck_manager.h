#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/run.h"
#include "match/match_model.h"

class AdsManager;
class AlignmentManager;
class BiddingManager;
class BotManager;
class DealManager;
class GameLogic;
class GameStatsManager;
class GoalsManager;
class InGamePlayerInfo;
class LayoutPopup;
class LevelManager;
class NewGamePopup;
class NilManager;
class ScoreManager;
class ScoreboardManager;
class SmileManager;
class SpadesBrokenManager;
class ThemeManager;
class TurnEndManager;
class TurnManager;

// The ring of calls that makes a round (each step runs in the match's scope):
//
//   deal       DeckManager::NewGameDealer / NewRoundDealer, timed: ResetTable, then Deal
//              -> DealManager::DealDeck -> GenerateCards, then StartAction
//   bidding    StartAction -> BiddingManager::BiddingStart, once per seat: a bot bids
//              after a pause, the user through the bid popup; each bid ->
//              BiddingDeclerationAction, which passes the turn on and bids again
//   first turn after the fourth bid -> DeckManager::FirstTurnStart -> RegularTurnStart
//   the turn   RegularTurnStart: a bot seat -> BotManager::BotPlay -> ThrowCardManager::
//              BotThrowCard; the user's seat -> PlayerTurnSetup (the playable suits), then
//              a tap -> Card::OnTap -> ThrowCardManager::ThrowCard
//   the throw  both throws: GameLogic::RecordThrow, then GameLogic::CountPlay; cards one
//              to three pass the turn on (a bot's throw -> RegularTurnStart, the user's ->
//              BotManager::BotPlay), the fourth -> GameLogic::GameControl
//   the trick  GameControl names the winner -> TurnWinnerCards (the timed gathering)
//              -> BiddingManager::ScoreAdjustment -> StartSmallTurn: the winner leads
//              -> RegularTurnStart, or after the thirteenth trick the round ends
//   round end  TurnEndManager::DeckEndPopup (scores and the popup); its button ->
//              FinalButtonAction -> the next deal (NewRoundDealer) or the match's end
//
// Runs a match from the outside in: the start of the table, the timed new-match and
// next-round deals, the starting seat, the start of the bidding and of every turn, and
// the per-seat hand lists every other component shares.
//
// It keeps the match in play as the table's one match model (match/match_model.h): the
// deal, every declared bid and every throw go to it as commands through Send, from the
// dealer, the bidding and the card play, and the events it answers with are written to
// the hand history there, in the order and at the moment they happen.
//
// Each new match gets its own cancellation scope: the old match's routines and tweens
// stop the moment a new one is dealt, so nothing of an abandoned match acts on the next.
class DeckManager : public Behaviour {
 public:
  using CardNames = std::vector<std::string>;
  using CardObjects = std::vector<Ref<GameObject>>;

  // Class-level hand lists: they outlive the table scene and are emptied at every deal.
  struct Hands {
    CardNames playerACardList;
    CardNames playerBCardList;
    CardNames playerCCardList;
    CardNames playerDCardList;
    CardObjects playerACards;
    CardObjects playerBCards;
    CardObjects playerCCards;
    CardObjects playerDCards;
  };
  static Hands& hands() { return Run::Current().Get<Hands>(); }
  static CardNames& playerACardList() { return hands().playerACardList; }
  static CardNames& playerBCardList() { return hands().playerBCardList; }
  static CardNames& playerCCardList() { return hands().playerCCardList; }
  static CardNames& playerDCardList() { return hands().playerDCardList; }
  static CardObjects& playerACards() { return hands().playerACards; }
  static CardObjects& playerBCards() { return hands().playerBCards; }
  static CardObjects& playerCCards() { return hands().playerCCards; }
  static CardObjects& playerDCards() { return hands().playerDCards; }
  // A seat's name list and object list (seat 0 to 3); null for any other seat.
  static CardNames* CardListOf(int seat);
  static CardObjects* CardsOf(int seat);
  // Empties the eight hand lists.
  static void ClearHandLists();

  // The timeline of the two deal sequences, in seconds.
  static constexpr double kClearSeconds = 0.2;
  static constexpr double kDealSeconds = 0.5;
  static constexpr double kStartSeconds = 0.5;
  static constexpr double kBiddingDelay = 0.2;
  static constexpr double kIndicatorDelay = 0.3;
  static constexpr double kFirstTurnDelay = 0.6;
  static constexpr double kTurnDelay = 0.2;

  // Scene references.
  Ref<GameObject> cards;       // the card template every card is copied from
  Ref<GameObject> cardHolder;  // the parent of the card objects
  // Taken from their Instance when the scene starts.
  Ref<GameLogic> gameLogic;
  Ref<AlignmentManager> alignmentManager;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void NewGameDealer();
  void NewRoundDealer();
  void StartRelaxGame();
  void StartCompetativeGame();
  // The expert difficulty: seats B, C and D all play the expert.
  void StartExpertGame();
  void StartAction();
  void FirstTurnStart();
  void RegularTurnStart();
  void PlayerTurnSetup();
  void GenerateCards();
  void PickingStartingPlayer();
  void RemoveThrownCard(const std::string& chosenCard);
  void RemoveFromSuits(GameObject* chosenCard);
  void GeneralClearList();
  void NewGameClearList();
  void CleanAllDots();
  void DeleteAllCards();

  // A new match in `config` begins (a match still undecided is abandoned first); its first
  // deal starts it. The new-match sequence begins each match here.
  void BeginMatch(const match::MatchConfig& config);
  // The seat picked to bid first in the match being dealt.
  int startSeat() const { return startSeat_; }
  // The match in play; null before the table's first match.
  const match::MatchModel* model() const { return model_ ? &*model_ : nullptr; }
  // Sends a command to the match in play and writes the events it answers with to the hand
  // history (the round's score excepted: the round-end popup shows and writes it as it
  // opens). The match's end is acted on at once (TurnEndManager::MatchDecided). A refused
  // command is logged and changes nothing.
  match::Outcome Send(const match::Command& command);
  // The round the match scored last, until the next deal; null when none is scored.
  const match::RoundScored* scoredRound() const { return scored_ ? &*scored_ : nullptr; }
  // Told of every round the match scores, with the match as it stands then (the coach's
  // statistics review it).
  std::function<void(const match::MatchModel&)> onRoundScored;
  // A setting the scoring reads changed (the length or the mercy rule): the match in play,
  // if any, follows it.
  void SettingChanged(const match::Command& command);

  // ---- taking back a card and claiming the rest (deck_manager_undo_claim.cpp) ----
  // Whether this match lets the user take back a card at all (its difficulty, and the
  // "Expert Undo" setting for Expert).
  bool UndoOffered() const;
  // Whether the user has a card to take back now.
  bool CanTakeBack() const;
  // The user's last card goes back to the hand, with the bots' cards that followed it: the
  // round is shown as it stood just before it, without the throws' animations, and the seat
  // to play then plays (the bots choosing afresh). Refused (a line near the hand) when
  // there is nothing to take back.
  void TakeBackCard();
  // Whether the Claim control is offered: at the user's turn the user's side takes every
  // remaining trick whatever the other seats hold and play.
  bool ClaimOffered() const { return claimOffered_; }
  // The user claims the rest of the round: the round is played out at once, quickly, the
  // user's cards chosen so that the claim keeps.
  void ClaimRest();

 private:
  // The other managers the driver calls, taken once when the table starts (one line then
  // names those that are missing). One the scene adds later is taken on its first use.
  struct Collaborators {
    Ref<AdsManager> ads;
    Ref<BiddingManager> bidding;
    Ref<BotManager> bots;
    Ref<DealManager> dealer;
    Ref<GameStatsManager> stats;
    Ref<GoalsManager> goals;
    Ref<InGamePlayerInfo> seats;
    Ref<LayoutPopup> layout;
    Ref<LevelManager> levels;
    Ref<NewGamePopup> newGame;
    Ref<NilManager> nils;
    Ref<ScoreManager> scores;
    Ref<ScoreboardManager> board;
    Ref<SmileManager> smiles;
    Ref<SpadesBrokenManager> spadesBroken;
    Ref<ThemeManager> theme;
    Ref<TurnEndManager> roundEnd;
    Ref<TurnManager> turns;
  };
  void TakeCollaborators();
  template <class T>
  T* Use(Ref<T>& slot);

  Routine NewGameDealerRoutine();
  Routine NewRoundDealerRoutine();
  Routine StartActionRoutine();
  // The second step of both deals: the old cards, marks, indicators and trick lists go.
  // A new match resets every score, a next round only the round's bids and tricks.
  void ResetTable(bool newMatch);
  // The deal itself (DealManager's DealDeck), which ends by making the card objects.
  void Deal();
  Routine FirstTurnStartRoutine();
  Routine RegularTurnStartRoutine();
  // Puts back what the stopped routines of an abandoned match would have released.
  void RestoreMatchGuards();
  // A new match's model, from the match configuration as the new-match sequence set it;
  // a match still undecided is abandoned first.
  void BeginMatchModel();
  // The player's side's bags and their penalties in a round just scored, for the
  // statistics; `before` holds the totals before the command.
  void CountBags(const match::Outcome& outcome, const scoring::MatchTotals& before);
  // The table's start: an undecided match the store keeps goes on where it stood (true);
  // one that cannot be read is set aside with a line, and the table deals (false).
  bool ResumeStoredMatch();
  // A dealt or resumed match is under way: "Last Game" says so, and the banner shows.
  void MatchUnderWay();
  // The restored match's round put on the table as it stands, without the deal's, the
  // bids' or the throws' animations; then the seat to act acts.
  void ShowRestoredRound();

  // At the user's turn: whether to offer the claim; while one is played out, the user's
  // card that keeps it is played (true).
  bool UserTurnUnderClaim();
  Routine PlayClaimedCardRoutine();
  // The Undo and Claim controls follow the match after every change.
  void RefreshMatchControls();
  // The trick's colouring and the last trick the table remembers, from the model's round.
  void RestoreTrickViews();
  // The claim's quick pace ends with its round.
  void EndClaimPace();

  Collaborators with_;
  std::optional<match::MatchModel> model_;
  bool claimOffered_ = false;
  // The engine's pace before a claim's quick play-out; none while no claim plays out.
  std::optional<double> paceBeforeClaim_;
  std::optional<match::RoundScored> scored_;
  // The next match's direction of play and first bidder, settled by its first steps.
  std::string flow_;
  int startSeat_ = 0;
  // A fresh deal is under way (not a resumed round's cards).
  bool dealing_ = false;
};
