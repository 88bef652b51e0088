#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"

// The Nil marker at each seat: shown with the Nil value at stake when the seat bids Nil,
// turned into a failure mark when that seat takes a trick, and asked whether a seat's or a
// partnership's Nil has failed. The bidding activates it, trick resolution tests each
// trick's winner (SetPlayerNilState), the match driver hides the markers at every deal,
// and the scoreboard and round scoring ask the checks. Reached through InstanceOf.
class NilManager : public Behaviour {
 public:
  static constexpr Color kNilStandingColour = Color::Rgb255(44, 255, 104);
  static constexpr Color kNilFailedColour = Color::Rgb255(255, 84, 85);

  // Scene content: each marker has a child text "Txt"; the failure marks sit inside them.
  Ref<GameObject> playerANil, playerBNil, playerCNil, playerDNil;
  Ref<GameObject> playerAFail, playerBFail, playerCFail, playerDFail;
  // Built when the scene starts, seat order A, B, C, D.
  std::vector<Ref<GameObject>> nilList;
  std::vector<Ref<GameObject>> nilFailList;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ActivatePlayerNil(int chosenPlayer);
  void FailPlayerNil(int chosenPlayer);
  void SetPlayerNilState(int chosenPlayer);
  void RemoveAllNils();
  bool CheckPlayerNilState(int chosenPlayer);
  bool NilCheckTeamA();
  bool NilCheckTeamB();

 private:
  // The seat's marker and failure mark, or nulls (logged) for a seat outside 0 to 3 or a
  // scene without them.
  GameObject* MarkerOf(int seat, const char* operation);
  GameObject* FailOf(int seat);
};
