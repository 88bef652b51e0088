#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "match/card.h"
#include "match/scoring.h"

// The pure parts of the round-end popup: the round title a partnership earns, the text and
// colour of a round score, the leader's trophy, and the header texts. `TurnEndManager`
// gathers the score state, asks these and fills the popup.
namespace round_titles {

inline constexpr std::string_view kExcellent = "excellent";
inline constexpr std::string_view kPerfect = "perfect";

// "excellent": at least two tricks over the bid and no more than nine tricks.
inline constexpr int kExcellentOvertricks = 2;
inline constexpr int kExcellentMostTricks = 9;
// "perfect": ten tricks or more, at least one over the bid.
inline constexpr int kPerfectFewestTricks = 10;
inline constexpr int kPerfectOvertricks = 1;

// The title earned by a partnership's bid and tricks: "excellent", "perfect" or empty.
std::string_view RoundTitle(int bid, int tricks);

// Whether a Nil of the partnership failed this round: one of its seats bid Nil and took a
// trick. Team A is seats A and C, team B seats B and D.
bool TeamNilFailed(const scoring::RoundState& round, bool teamB);

// The title shown for team A at a round end: its earned title, unless a Nil of the team
// failed, which suppresses any title.
std::string_view TeamATitle(const scoring::RoundState& round, int teamABid, int teamAPoint);

// The picture of the title's top icon.
inline constexpr const char* kPerfectIcon = "Images/EndTurn/PerfectIcon";
inline constexpr const char* kExcellentIcon = "Images/EndTurn/ExcellentIcon";
std::string_view TitleIconSprite(std::string_view state);

// A round score as the popup writes it: "+" in front of 0 and above, so 0 reads "+0".
std::string TurnScoreText(int score);

// Red for a round score of 0 or less, green above.
inline constexpr Color kScoreRed = Color::Rgb255(255, 84, 91);
inline constexpr Color kScoreGreen = Color::Rgb255(44, 255, 104);
Color RoundScoreColour(int score);

// The seat whose round counts as won for the statistics: tricks at least the bid, so a
// Nil counts as won whatever the tricks.
inline bool RoundWon(int bid, int tricks) {
  return tricks >= bid;
}

// The partnership that shows the trophy: 0 for team A, 1 for team B, -1 for equal totals.
int TeamTrophy(int teamAScore, int teamBScore);
// The seat that shows the trophy: the one seat holding the highest total, or -1 when two or
// more seats share it.
int SoloTrophy(const std::array<int, cards::kSeats>& totals);

// The header of the popup by the match's outcome.
inline constexpr const char* kLostBackground = "Images/PopupStable/LostBg";
inline constexpr const char* kWonBackground = "Images/PopupStable/WonBg";
inline constexpr const char* kRoundBackground = "Images/PopupStable/GeneralPopup";
struct Header {
  std::string background;
  std::string header;
  std::string button;
};
// `gameEnd` "win", "lose" or empty (the match goes on; any other text is logged and read as
// empty); `endRoundCount` numbers the round.
Header HeaderFor(std::string_view gameEnd, int endRoundCount);
// "Solo Game - 120 Points" or "Partner Game - 250 Points".
std::string SubHeaderFor(bool solo, int target);

}  // namespace round_titles
