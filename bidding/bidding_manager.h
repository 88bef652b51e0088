#pragma once

#include <future>
#include <string>
#include <vector>

#include "bots/expert_player.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

class Button;
namespace match {
class MatchModel;
}
class DotManager;
class ScoreManager;
class Text;

// Runs the bidding phase of every round: asks the four seats for their bids in turn order,
// opens the user's bid popup (with the hint at the relaxed difficulty), declares each bid
// to the match in play (its bid command) and with a bubble at the seat, and after the
// fourth bid hands the round to the first trick.
// During the tricks it keeps each seat's indicator of tricks against the bid, its success
// mark and its dots up to date (ScoreAdjustment, from trick resolution). Started by the
// match driver; reached through InstanceOf.
//
// Every timed step runs in the match's cancellation scope, so a new match ends the old
// bidding at once, wherever it stood.
class BiddingManager : public Behaviour {
 public:
  static constexpr int kBidButtons = 14;
  static constexpr int kHighestBid = 13;
  static constexpr double kBotThinkSeconds = 0.5;
  static constexpr double kTapLockSeconds = 0.3;
  static constexpr Color kIndicatorMadeColour = Color::Rgb255(44, 255, 104);
  static constexpr Color kIndicatorNilColour = Color::Rgb255(255, 91, 91);
  static constexpr Color kCappedButtonColour = Color::Rgb255(255, 255, 255, 120);
  static constexpr Color kCappedTextColour = Color::Rgb255(20, 36, 53);

  // Scene content.
  std::vector<Ref<Button>> biddingButtons;  // each with a BiddingButton and a child "Txt"
  Ref<GameObject> biddingPopup;             // child text "TitleTxt"
  Ref<Button> biddingAction;                // the confirm button; child text "Txt"
  Ref<Button> biddingButton;                // the confirm control whose interactivity switches
  Ref<GameObject> biddingContainerA, biddingContainerB, biddingContainerC, biddingContainerD;
  Ref<Text> pointIndicatorA, pointIndicatorB, pointIndicatorC, pointIndicatorD;
  Ref<GameObject> greenBidA, greenBidB, greenBidC, greenBidD;
  std::vector<Ref<DotManager>> biddingDotList;  // seat order
  Ref<GameObject> biddingTopIcon;
  Ref<Text> biddingWarning;
  Ref<Button> hintButton;
  Ref<GameObject> hintIconOn, hintIconOff;

  // The Blind Nil offer of that house rule: in the bid popup, in place of the bid choices,
  // while the player's hand lies face down. Its children: the lines "Txt" and "SubTxt" and
  // the controls "BlindNil" and "SeeCards".
  Ref<GameObject> blindNilOffer;
  Ref<Button> blindNilControl;
  Ref<Button> seeCardsControl;
  std::vector<Ref<GameObject>> bidChoices;  // what the offer stands in for
  static constexpr const char* kBlindNilTitle = "Blind Nil?";

  // Built when the scene starts, seat order A, B, C, D.
  std::vector<Ref<GameObject>> biddingContainerList;
  std::vector<Ref<Text>> pointIndicatorList;
  std::vector<Ref<GameObject>> successIndicatorList;
  Ref<ScoreManager> scoreManager;

  int buttonHitCount = 0;  // refreshes of the buttons since the scene started; never reset
  bool buttonProtector = false;
  int biddingCount = 0;  // seats whose bidding turn has started this round
  int playerHint = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void BiddingStart();
  void BiddingPopup();
  void BiddingPopupContent();
  void SetButtonStates();
  void SetPopupTitle();
  void BiddingActionState();
  void BiddingButtonProtector();
  void PopupIconAnim();
  void HintButtonDemons();
  void HintButtonAction();
  void BiddingFinalButton();
  // `blind`: the player's Blind Nil (a Nil bid before its cards were seen).
  void BiddingDeclerationAction(int chosenPlayer, int chosenBid, bool blind = false);
  void SetPlayerDots(int chosenPlayer, int chosenBid);
  void SetBubbleColor(GameObject* chosenBuble, int chosenPlayer);
  void DisableAllIndicators();
  void DisableAllIndicatorsInstantly();
  void DisableSuccessIndicators();
  // The four point indicators back to "-" in white (the round's scores were cleared).
  void ResetPointIndicators();
  // Releases the tap lock that a stopped refresh would have released (a new match).
  void ResetButtonProtector();
  int BiddingPredictionAlgorithm(int chosenPlayer);
  int CalculationOfBotDeck(const std::vector<std::string>& chosenList);
  void ScoreAdjustment(int chosenPlayer);
  // A resumed round shows `seat`'s declared bid and the `tricks` it has taken as they
  // stand, without the bubble's and the dots' animations; the bubble only while bidding.
  // `blind`: the bid is a Blind Nil.
  void ShowDeclaredBid(int seat, int bid, int tricks, bool bidding, bool blind = false);
  int CalculatePlayerBid(int chosenPlayer);
  int CalculatePlayerPoint(int chosenPlayer);

  // A bid button's tap (from BiddingButton.PickBiddingButton).
  void PickBid(int buttonNo);
  // A tap on a capped bid button: the line near the hand names the partnership's cap.
  void ExplainRefusedBid(int buttonNo);
  // The refusal line of the match's least partnership bid for `seat` bidding `bid` now;
  // empty when the bid is allowed (or no match is in play).
  std::string MinimumBidRefusal(int seat, int bid) const;
  // The bid the popup opens on: 1, or the least the partnership may still make.
  int LowestOffered() const;
  // The table's match model, or null when there is none.
  const match::MatchModel* MatchInPlay() const;

  // At a fresh deal: whether the player may bid Blind Nil this round (the house rule, its
  // side at least 100 behind). Its hand is then held face down until it chooses.
  bool HoldHandForBlindNil();
  bool HandHeldForBlindNil() const { return handHeld_; }
  bool BlindNilOfferShown() const;
  // The offer's two controls: bid Blind Nil unseen, or turn the cards up and bid as usual.
  void BlindNilButton();
  void SeeCardsButton();

 private:
  Routine BiddingStartRoutine();
  Routine BiddingPopupRoutine();
  Routine BiddingButtonProtectorRoutine();
  Routine PopupIconAnimRoutine();
  Routine BiddingDeclerationRoutine(int chosenPlayer, int chosenBid, bool blind);
  // Whether a new match is being prepared (the old bidding must not go on).
  bool NewMatchPending() const;
  // Whether the bid popup still takes a selection (its bid is not confirmed yet).
  bool SelectionOpen() const;
  // The seat's hand as the bid estimate reads it.
  std::vector<std::string> HandOf(int seat) const;
  // The declared bid goes to the match in play.
  void DeclareToMatch(int seat, int bid, bool blind);
  // Whether the held hand may still bid Blind Nil now (a partner's bid may have put Nil
  // under the least partnership bid since the deal).
  bool BlindNilStillOpen() const;
  // The offer in place of the bid choices, or the choices back.
  void ShowBlindNilOffer(bool shown);
  // The held hand turns face up.
  void RevealHeldHand();
  // What an expert seat sees when its bidding turn starts, and its bid once taken.
  expert::SeatView ExpertBidView(int seat) const;
  int ExpertBidTaken(int seat, int bid);

  RoutineId protectorRoutine_ = 0;
  bool handHeld_ = false;

  // The bid hint's reason: the coach's search for the user's bids, started as the popup
  // opens, and the line it gave.
  void StartBidReason();
  std::string BidHintLine();
  std::future<std::vector<expert::ChoiceScore>> bidReason_;
  expert::SeatView bidReasonView_;
  std::string bidLine_;
};
