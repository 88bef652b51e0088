#include "match/score_manager.h"

#include <array>

#include "match/card.h"
#include "match/table_match.h"

namespace {

using SeatFields = std::array<int ScoreManager::*, cards::kSeats>;
constexpr SeatFields kBids = {&ScoreManager::playerABid, &ScoreManager::playerBBid,
                              &ScoreManager::playerCBid, &ScoreManager::playerDBid};
constexpr SeatFields kPoints = {&ScoreManager::playerAPoint, &ScoreManager::playerBPoint,
                                &ScoreManager::playerCPoint, &ScoreManager::playerDPoint};

// Constness follows Self: a const ScoreManager yields a const int pointer, a mutable one an int
// pointer. The cast on the null return is needed because both returns must deduce the same type.
template <class Self>
auto* FieldOf(Self& scores, const SeatFields& fields, int seat) {
  using Field = decltype(&(scores.*fields[0]));
  if (seat < 0 || seat >= cards::kSeats)
    return static_cast<Field>(nullptr);
  return &(scores.*fields[static_cast<std::size_t>(seat)]);
}

}  // namespace

int* ScoreManager::BidOf(int seat) {
  return FieldOf(*this, kBids, seat);
}
int* ScoreManager::PointOf(int seat) {
  return FieldOf(*this, kPoints, seat);
}
const int* ScoreManager::BidOf(int seat) const {
  return FieldOf(*this, kBids, seat);
}
const int* ScoreManager::PointOf(int seat) const {
  return FieldOf(*this, kPoints, seat);
}
scoring::MatchTotals ScoreManager::Totals() {
  const match::MatchModel* model = table_match::Model();
  return model != nullptr ? model->state().totals : scoring::MatchTotals{};
}

int ScoreManager::TeamTotal(const std::string& team) {
  const scoring::MatchTotals totals = Totals();
  return team == "B" ? totals.teamBScore : totals.teamAScore;
}

int ScoreManager::SeatTotal(int seat) {
  if (!cards::IsSeat(seat))
    return 0;
  return Totals().playerScores[static_cast<std::size_t>(seat)];
}

bool ScoreManager::RoundIsScored() {
  const match::MatchModel* model = table_match::Model();
  if (model == nullptr || model->state().round < 1)
    return false;
  const match::Phase phase = model->state().phase;
  return phase == match::Phase::kDeal || phase == match::Phase::kOver;
}

scoring::RoundState ScoreManager::Round() const {
  std::array<int, cards::kSeats> bids{};
  std::array<int, cards::kSeats> points{};
  for (int seat = 0; seat < cards::kSeats; ++seat) {
    bids[static_cast<std::size_t>(seat)] = *BidOf(seat);
    points[static_cast<std::size_t>(seat)] = *PointOf(seat);
  }
  return scoring::RoundFrom(bids, points);
}

int ScoreManager::TeamBid(const std::string& team) const {
  const int first = team == "A" ? 0 : 1;
  return *BidOf(first) + *BidOf(cards::PartnerOf(first));
}

int ScoreManager::TeamTricks(const std::string& team) const {
  const int first = team == "A" ? 0 : 1;
  return *PointOf(first) + *PointOf(cards::PartnerOf(first));
}

void ScoreManager::Awake() {
  PublishInstance(this);
}

void ScoreManager::OnDestroy() {
  ClearInstance(this);
}

void ScoreManager::ClearRoundScores() {
  playerABid = playerBBid = playerCBid = playerDBid = 0;
  playerAPoint = playerBPoint = playerCPoint = playerDPoint = 0;
}
