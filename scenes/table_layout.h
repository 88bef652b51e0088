#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/widgets.h"

class MoveHint;

// Where the table's groups of objects go for the shape of the window, as plain geometry.
// A portrait window (and a landscape one too narrow for more) shows the table as designed,
// with the felt around it. A wide landscape window has room the portrait table leaves empty:
// there the trick, the hands and the top bar grow and the seats spread out sideways, each
// group moved and scaled as a whole, so everything in it keeps its place around the others.
namespace table_layout {

// A rectangle in design units, origin at the design space's centre, y up.
struct Box {
  Vec2 centre;
  Vec2 size;
  float Left() const { return centre.x - size.x / 2; }
  float Right() const { return centre.x + size.x / 2; }
  float Bottom() const { return centre.y - size.y / 2; }
  float Top() const { return centre.y + size.y / 2; }
  bool Overlaps(const Box& o) const {
    return Left() < o.Right() && o.Left() < Right() && Bottom() < o.Top() && o.Bottom() < Top();
  }
  bool Inside(const Box& o) const {
    return Left() >= o.Left() && Right() <= o.Right() && Bottom() >= o.Bottom() && Top() <= o.Top();
  }
};

// The groups the table moves as wholes: the top bar's controls and scoreboard, each seat's
// panel (with its marks and emote), each bot's fan, the user's hand, the trick in the middle,
// the last trick's control with its panel and the two ends of the strip above the hand.
enum Group {
  kTopBar,
  kPanelA,
  kPanelB,
  kPanelC,
  kPanelD,
  kFanB,
  kFanC,
  kFanD,
  kHand,
  kMiddle,
  kLastTrick,
  // The controls of the strip above the hand: those at its left end (Undo, Claim) and those
  // at its right end (the card hint), each end following the strip's.
  kStripLeftEnd,
  kStripRightEnd,
  kGroupCount
};
const char* GroupName(int group);

// A group's move: its design point `from` lands on `to`, and every object in it sits `scale`
// times as far from there, `scale` times as large.
struct Placement {
  Vec2 from;
  Vec2 to;
  float scale = 1;
  Vec3 Apply(Vec3 designPosition) const;
  Box Apply(const Box& design) const;
};

struct Arrangement {
  bool landscape = false;
  std::array<Placement, kGroupCount> groups{};
};

// Where the bottom of the table is as built: the top edge of the plate under the user's
// hand (the banner's, or the thin bottom bar's) and the height of the hand's container.
struct Floor {
  float plateTop = -916;
  float handY = -676;
};

// The least width, in design units (the height is 1920), of a view laid out for landscape:
// a window at least a quarter again as wide as it is tall (5:4, 4:3 and wider).
inline constexpr float kLandscapeFromWidth = 2400;
bool IsLandscape(Vec2 view);

// The arrangement for a view (Engine::ViewSize; zero: the design as built).
Arrangement ArrangementFor(Vec2 view, Floor floor);

// The rectangle each group covers as designed, with every mark it can show (bubbles, Nil
// markers, the emote, a full hand in one or two lines): what must never meet another group.
Box DesignBounds(int group, Floor floor);
// The same where the arrangement puts it.
Box PlacedBounds(const Arrangement& arrangement, int group, Floor floor);

// The last trick's panel where the arrangement opens it (over the table, on demand).
Box PlacedLastTrickPanel(const Arrangement& arrangement);

// The strip just above the user's hand where the controls for the hand sit (Undo and Claim
// at its left end, the card hint at its right end), clear of the trick, the seats and the
// cards: in portrait between seat A's emote and the right edge, in landscape across the
// hand's width.
Box HandControlStrip(Vec2 view, Floor floor);

}  // namespace table_layout

// Applies the arrangement to the table's objects whenever the view changes, mid-match too:
// each object keeps its design pose (taken at the first fit) and gets its group's move; a
// marked resting pose moves with it, so a new match's reset keeps the window's layout.
class TableArrangement : public Behaviour, public ViewFitted {
 public:
  struct Member {
    Ref<GameObject> object;
    int group = 0;
  };
  std::vector<Member> members;
  Ref<GameObject> plate;  // the plate under the hand (bannerCover)
  Ref<GameObject> hand;   // the user's one-line hand (playerAContainer)
  Ref<MoveHint> hint;

  void FitView(Vec2 view) override;
  const table_layout::Arrangement& current() const { return current_; }
  // The bottom of the table as built (known from the first fit).
  const table_layout::Floor& floor() const { return floor_; }
  // The strip above the user's hand for the window as it is now (HandControlStrip), for the
  // controls placed there.
  table_layout::Box ControlStrip() const { return table_layout::HandControlStrip(view_, floor_); }

 private:
  struct Designed {
    Vec3 position;
    Vec3 scale;
  };
  std::vector<Designed> designed_;
  bool haveDesign_ = false;
  Vec3 hintPlay_;
  Vec3 hintBid_;
  table_layout::Floor floor_;
  Vec2 view_;
  table_layout::Arrangement current_;
};

// Gathers the table's groups into a TableArrangement on `managers`.
TableArrangement* BuildTableArrangement(GameObject& table, GameObject& managers);
