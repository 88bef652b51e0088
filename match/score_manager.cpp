#include "match/score_manager.h"

#include "bidding/bidding_manager.h"

#include "engine/seam.h"

void ScoreManager::Awake() {
  PublishInstance(this);
}

void ScoreManager::OnDestroy() {
  ClearInstance(this);
}

void ScoreManager::ClearRoundScores() {
  teamAPoint = 0;
  teamBPoint = 0;
  playerABid = playerBBid = playerCBid = playerDBid = 0;
  playerAPoint = playerBPoint = playerCPoint = playerDPoint = 0;
  if (BiddingManager* bidding = InstanceOf<BiddingManager>())
    bidding->ResetPointIndicators();
}

void ScoreManager::ClearGameScores() {
  ClearRoundScores();
  teamAScore = 0;
  teamBScore = 0;
  playerAScore = playerBScore = playerCScore = playerDScore = 0;
}
