#include "match/game_logic.h"

#include "engine/engine.h"

void GameLogic::Awake() {
  PublishInstance(this);
}

void GameLogic::Start() {
  playerBoxList = {playerABox, playerBBox, playerCBox, playerDBox};
}

void GameLogic::OnDestroy() {
  ClearInstance(this);
}

void GameLogic::ClearAllTurnList() {
  thrownCardList.clear();
  // A gathered trick is four cards; one whose objects were already destroyed (a deal
  // cleared the table first) still leaves its name-less slots behind, so skip those.
  for (int i = 0; i < 4 && !collectedCardList.empty(); ++i) {
    Ref<GameObject> card = collectedCardList.front();
    collectedCardList.erase(collectedCardList.begin());
    if (GameObject* object = card.get()) {
      thrownCardRecords.push_back(object->name());
      Destroy(object);
    }
  }
}
