/*
 * Turns score values into what a round end displays: the earned title, the written and coloured
 * score, the trophy holder and the header texts. The functions share no state and can be called in
 * any order; the only side effect is a log line for an unknown outcome. TeamATitle combines two of
 * them, testing for a failed Nil before it weighs bid against tricks.
 */
#include "match/round_titles.h"

#include <algorithm>

#include "engine/log.h"

namespace round_titles {

std::string_view RoundTitle(int bid, int tricks) {
  // Bid 4 with 6 tricks passes here. Bid 8 with 10 tricks fails the cap of nine and goes on to the
  // perfect test.
  if (tricks >= bid + kExcellentOvertricks && tricks <= kExcellentMostTricks)
    return kExcellent;
  if (tricks >= kPerfectFewestTricks && tricks >= bid + kPerfectOvertricks)
    return kPerfect;
  return {};
}

bool TeamNilFailed(const scoring::RoundState& round, bool teamB) {
  const int first = teamB ? 1 : 0;
  // Partners sit two seats apart: 0 and 2 for team A, 1 and 3 for team B.
  for (int seat : {first, first + 2}) {
    const auto s = static_cast<std::size_t>(seat);
    if (round.bids[s] == 0 && round.points[s] > 0)
      return true;
  }
  return false;
}

std::string_view TeamATitle(const scoring::RoundState& round, int teamABid, int teamAPoint) {
  if (TeamNilFailed(round, /*teamB=*/false))
    return {};
  return RoundTitle(teamABid, teamAPoint);
}

std::string_view TitleIconSprite(std::string_view state) {
  return state == kPerfect ? kPerfectIcon : kExcellentIcon;
}

std::string TurnScoreText(int score) {
  return score >= 0 ? "+" + std::to_string(score) : std::to_string(score);
}

Color RoundScoreColour(int score) {
  return score <= 0 ? kScoreRed : kScoreGreen;
}

int TeamTrophy(int teamAScore, int teamBScore) {
  if (teamAScore > teamBScore)
    return 0;
  if (teamAScore < teamBScore)
    return 1;
  return -1;
}

int SoloTrophy(const std::array<int, cards::kSeats>& totals) {
  const auto top = std::max_element(totals.begin(), totals.end());
  // Totals of 90, 120, 120 and 40 have two seats at the top, so the result is -1.
  if (std::count(totals.begin(), totals.end(), *top) > 1)
    return -1;
  return static_cast<int>(top - totals.begin());
}

Header HeaderFor(std::string_view gameEnd, int endRoundCount) {
  if (gameEnd == scoring::kGameEndLose)
    return {kLostBackground, "You Lost :(", "New Game"};
  if (gameEnd == scoring::kGameEndWin)
    return {kWonBackground, "You Won!", "New Game"};
  if (!gameEnd.empty())
    Log::Write("TurnEndManager: unknown match outcome \"" + std::string(gameEnd) +
               "\"; the match is shown as going on");
  return {kRoundBackground, std::to_string(endRoundCount) + ". Round End", "Next Round"};
}

std::string SubHeaderFor(bool solo, int target) {
  return std::string(solo ? "Solo Game" : "Partner Game") + " - " + std::to_string(target) +
         " Points";
}

}  // namespace round_titles
