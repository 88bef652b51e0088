#pragma once

#include "engine/behaviour.h"

// The part carried by each bid button of the bid popup: the bid it stands for, and the tap
// handler that selects it. BiddingManager refreshes the buttons' looks.
class BiddingButton : public Behaviour {
 public:
  int buttonNo = 0;  // 0 is Nil, 1 to 13 tricks

  void PickBiddingButton();
  // A tap on the button while it is capped: the table says why.
  void RefusedBiddingButton();
};
