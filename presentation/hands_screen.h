#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "engine/run.h"
#include "match/hand_review.h"
#include "presentation/hands_request.h"

class GameObject;
class Image;
class Text;

// The name the replay gives a seat: the table's name for it that match, else "You" and
// "Seat B" to "Seat D".
std::string SeatName(const ReviewMatch& match, int seat);
// A seat's cards as the replay lays them out: sorted as the table sorts the player's hand.
std::vector<std::string> ShownHand(const std::vector<std::string>& held, int cardOrder);

// The Hands screen: the recorded matches newest first, a page at a time, and the replay of
// a chosen round on the table's look: all four hands face up, the bids, then trick by
// trick with the winner marked and the running tricks and scores, the result at the end.
// It reads the history file once when its scene starts and never writes anything: not the
// store, the statistics or the goals. The Hands scene builder makes it and wires its
// objects; its buttons and the Left/Right keys call the operations below.
class HandsScreen : public Behaviour {
 public:
  static constexpr int kRowsPerPage = 8;
  static constexpr int kSeats = 4;
  static constexpr int kHandSize = 13;
  static constexpr double kAutoplaySeconds = 1.0;

  // ---- the list ----
  GameObject* listPanel = nullptr;
  std::array<GameObject*, kRowsPerPage> rows{};
  std::array<Text*, kRowsPerPage> rowTexts{};
  Text* listStatus = nullptr;
  Text* pageText = nullptr;
  GameObject* listClose = nullptr;

  // ---- the replay ----
  GameObject* replayPanel = nullptr;
  std::array<std::array<Image*, kHandSize>, kSeats> handCards{};
  std::array<Image*, kSeats> trickCards{};
  std::array<GameObject*, kSeats> winnerMarks{};
  std::array<Text*, kSeats> seatTexts{};
  Text* roundTitle = nullptr;
  Text* trickText = nullptr;
  Text* scoreText = nullptr;
  Text* resultText = nullptr;
  GameObject* sliderKnob = nullptr;
  float sliderLeft = 0;
  float sliderStep = 0;
  // Called after each paint of the replay (the coach's marks and line follow it).
  std::function<void()> afterPaint;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The list, newest match first.
  void ShowList();
  void NextPage();
  void PreviousPage();
  // Opens the replay of the list's row on the current page.
  void OpenRow(int row);
  // Opens the replay of a match (file order, from 0) at a round (from 0), before trick 1.
  void OpenReplay(int match, int round);
  void Forward();
  void Back();
  // Shows the round after `tricks` tricks (0: the deal and the bids); clamped.
  void ShowTricks(int tricks);
  void NextRound();
  void PreviousRound();
  // "Close": from the replay to the list, from the list back where the screen was opened.
  void Close();

  const ReviewHistory& history() const { return history_; }
  bool missing() const { return missing_; }
  bool replaying() const { return match_ >= 0; }
  int match() const { return match_; }
  int round() const { return round_; }
  int shown() const { return shown_; }
  int page() const { return page_; }

 private:
  void PaintReplay();
  Routine Autoplay();
  std::size_t CurrentRoundTricks() const;
  void StopAutoplay();
  int PageCount() const;

  ReviewHistory history_;
  bool missing_ = false;
  int page_ = 0;
  int match_ = -1;
  int round_ = 0;
  int shown_ = 0;
  RoutineId autoplay_{};
  bool autoplaying_ = false;
};
