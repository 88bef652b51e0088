#include "scenes/table_layout.h"

#include <algorithm>

#include "engine/engine.h"
#include "presentation/move_hint.h"
#include "presentation/resting_pose.h"
#include "presentation/table_strip.h"

namespace table_layout {

namespace {

// The groups as built: each one's design point and the rectangle it covers around that point
// (from the screen design's anchors and the marks each seat can show). The hand's is around
// its container's height, the lowest line of the two-line hand included.
constexpr Vec2 kTopBarPoint{0, 864};
constexpr Box kTopBarBounds{{0, 864}, {1050, 150}};
constexpr Vec2 kPanelPoints[4] = {{-380, -375}, {420, 330}, {0, 565}, {-420, 330}};
// Relative to the panel's point: the bid bubble, the marks stacked over it, the emote bubble.
constexpr Box kPanelBounds[4] = {{{34, 104}, {412, 552}},
                                 {{-82.5f, 4}, {395, 508}},
                                 {{-26, -71.5f}, {528, 373}},
                                 {{82.5f, 4}, {395, 508}}};
constexpr Vec2 kFanPoints[4] = {{0, 0}, {488, 60}, {0, 702}, {-488, 60}};
constexpr Box kFanBounds[4] = {
    {{0, 0}, {0, 0}}, {{15, 0}, {149, 396}}, {{0, 15}, {396, 149}}, {{-15, 0}, {149, 396}}};
constexpr Box kHandBounds{{0, 3}, {1010, 434}};  // around the container's centre
constexpr Box kMiddleBounds{{0, 0}, {472, 482}};
// The last trick's control; its panel opens on demand over the table, clear of the trick.
constexpr Vec2 kLastTrickPoint{-380, 742};
constexpr Box kLastTrickBounds{{-380, 742}, {250, 62}};
constexpr Box kLastTrickPanelBounds{{-300, 525}, {420, 360}};

// Landscape: the trick and the user's hand grow the most, the bots' fans and the top bar a
// little; the seat panels keep their size and move out sideways. The partner's panel sits
// beside its fan, the last trick on the other side of it, seat A's panel left of the hand.
constexpr float kMiddleScale = 1.4f;
// The same as the trick's: a card the user throws lands at the size of the bots' cards.
constexpr float kHandScale = kMiddleScale;
constexpr float kFanScale = 1.2f;
constexpr float kTopBarScale = 1.2f;
constexpr float kLastTrickScale = 1.3f;
constexpr float kTopBarBottom = 770;
constexpr float kGap = 20;
// The side panels move out with the width past the least landscape view, half as fast.
constexpr float kSidePanelX = 1040;
constexpr float kSidePanelSpread = 0.5f;

// The strip above the hand as built (table_strip.h): Undo and Claim at its left end, the card
// hint at its right end, the table's right edge less a margin.
constexpr Vec2 kStripLeftPoint{table_strip::kStripLeft, table_strip::kStripY};
constexpr Vec2 kStripRightPoint{500, table_strip::kStripY};
constexpr float kStripHeight = 96;
constexpr Box kStripLeftBounds{
    {table_strip::kStripLeft + table_strip::kControlSize.x + table_strip::kControlGap / 2,
     table_strip::kStripY},
    {2 * table_strip::kControlSize.x + table_strip::kControlGap, table_strip::kControlSize.y}};
constexpr Box kStripRightBounds{{500 - kStripHeight / 2, table_strip::kStripY},
                                {kStripHeight, kStripHeight}};

Box Around(Vec2 point, const Box& relative) {
  return {point + relative.centre, relative.size};
}

// Across the hand's width, in the room between it and the trick.
Box LandscapeStrip(const Box& hand, const Box& middle) {
  const float room = middle.Bottom() - hand.Top();
  const float height = std::min(kStripHeight, room - kGap);
  return {{hand.centre.x, (hand.Top() + middle.Bottom()) / 2}, {hand.size.x, height}};
}

}  // namespace

const char* GroupName(int group) {
  static constexpr const char* kNames[kGroupCount] = {"top bar",
                                                      "panel A",
                                                      "panel B",
                                                      "panel C",
                                                      "panel D",
                                                      "fan B",
                                                      "fan C",
                                                      "fan D",
                                                      "hand",
                                                      "middle",
                                                      "last trick",
                                                      "strip's left end",
                                                      "strip's right end"};
  return group >= 0 && group < kGroupCount ? kNames[group] : "?";
}

Vec3 Placement::Apply(Vec3 designPosition) const {
  return {to.x + (designPosition.x - from.x) * scale, to.y + (designPosition.y - from.y) * scale,
          designPosition.z};
}

Box Placement::Apply(const Box& design) const {
  const Vec3 at = Apply(Vec3{design.centre.x, design.centre.y, 0});
  return {{at.x, at.y}, design.size * scale};
}

bool IsLandscape(Vec2 view) {
  return view.x >= kLandscapeFromWidth && view.x > view.y;
}

Box DesignBounds(int group, Floor floor) {
  switch (group) {
    case kTopBar:
      return kTopBarBounds;
    case kPanelA:
    case kPanelB:
    case kPanelC:
    case kPanelD: {
      const int seat = group - kPanelA;
      return Around(kPanelPoints[seat], kPanelBounds[seat]);
    }
    case kFanB:
    case kFanC:
    case kFanD: {
      const int seat = group - kFanB + 1;
      return Around(kFanPoints[seat], kFanBounds[seat]);
    }
    case kHand:
      return Around({0, floor.handY}, kHandBounds);
    case kMiddle:
      return kMiddleBounds;
    case kLastTrick:
      return kLastTrickBounds;
    case kStripLeftEnd:
      return kStripLeftBounds;
    case kStripRightEnd:
      return kStripRightBounds;
    default:
      return {};
  }
}

Box PlacedBounds(const Arrangement& arrangement, int group, Floor floor) {
  if (group < 0 || group >= kGroupCount)
    return {};
  return arrangement.groups[static_cast<std::size_t>(group)].Apply(DesignBounds(group, floor));
}

Arrangement ArrangementFor(Vec2 view, Floor floor) {
  Arrangement a;
  const auto set = [&a](int group, Vec2 from, Vec2 to, float scale) {
    a.groups[static_cast<std::size_t>(group)] = {from, to, scale};
  };
  // As designed: every group stays where it was built.
  set(kTopBar, kTopBarPoint, kTopBarPoint, 1);
  for (int seat = 0; seat < 4; ++seat)
    set(kPanelA + seat, kPanelPoints[seat], kPanelPoints[seat], 1);
  for (int seat = 1; seat < 4; ++seat)
    set(kFanB + seat - 1, kFanPoints[seat], kFanPoints[seat], 1);
  const Vec2 handBottom{0, DesignBounds(kHand, floor).Bottom()};
  set(kHand, handBottom, handBottom, 1);
  set(kMiddle, {0, 0}, {0, 0}, 1);
  set(kLastTrick, kLastTrickPoint, kLastTrickPoint, 1);
  set(kStripLeftEnd, kStripLeftPoint, kStripLeftPoint, 1);
  set(kStripRightEnd, kStripRightPoint, kStripRightPoint, 1);
  if (!IsLandscape(view))
    return a;
  a.landscape = true;
  const float half = view.x / 2;

  set(kTopBar, kTopBarPoint, kTopBarPoint, kTopBarScale);

  // The partner's fan under the top bar, the trick under it.
  const Box fanC = DesignBounds(kFanC, floor);
  const float fanCY = kTopBarBottom - kGap / 2 - (fanC.Top() - kFanPoints[2].y) * kFanScale;
  set(kFanC, kFanPoints[2], {0, fanCY}, kFanScale);
  const float fanCBottom = fanCY + (fanC.Bottom() - kFanPoints[2].y) * kFanScale;
  const float middleY = fanCBottom - kGap / 2 - kMiddleBounds.Top() * kMiddleScale;
  set(kMiddle, {0, 0}, {0, middleY}, kMiddleScale);
  const float middleRight = kMiddleBounds.Right() * kMiddleScale;

  // The user's hand grows up from where its lowest card sits.
  const float handFloor = handBottom.y;
  set(kHand, handBottom, {0, handFloor}, kHandScale);
  const Box hand = PlacedBounds(a, kHand, floor);

  // The partner's panel right of its fan and the trick, under the top bar.
  const Box panelC = kPanelBounds[2];
  const Vec2 panelCAt{middleRight + kGap - panelC.Left(), kTopBarBottom - kGap / 2 - panelC.Top()};
  set(kPanelC, kPanelPoints[2], panelCAt, 1);
  const float panelCBottom = panelCAt.y + panelC.Bottom();

  // The side fans beside the trick, clear of the partner's panel above.
  const Box fanB = kFanBounds[1];
  const float fanY = panelCBottom - kGap - fanB.Top() * kFanScale;
  const float fanX = middleRight + 2 * kGap - fanB.Left() * kFanScale;
  set(kFanB, kFanPoints[1], {fanX, fanY}, kFanScale);
  set(kFanD, kFanPoints[3], {-fanX, fanY}, kFanScale);

  // The side panels out towards the window's edges, their marks clear of the partner's.
  const float sideX = kSidePanelX + (half - kLandscapeFromWidth / 2) * kSidePanelSpread;
  const Box panelB = kPanelBounds[1];
  const float sideY = panelCBottom - kGap - panelB.Top();
  set(kPanelB, kPanelPoints[1], {sideX, sideY}, 1);
  set(kPanelD, kPanelPoints[3], {-sideX, sideY}, 1);

  // Seat A's panel left of the hand, standing on the plate.
  const Box panelA = kPanelBounds[0];
  const Vec2 panelAAt{hand.Left() - kGap - panelA.Right(),
                      std::max(handFloor, floor.plateTop) + kGap / 2 - panelA.Bottom()};
  set(kPanelA, kPanelPoints[0], panelAAt, 1);

  // The last trick's control left of the partner's fan under the top bar, its panel opening
  // below it left of the trick.
  const float lastRight = std::max(kLastTrickBounds.Right(), kLastTrickPanelBounds.Right());
  const Vec2 lastAt{
      -(middleRight + kGap) - (lastRight - kLastTrickPoint.x) * kLastTrickScale,
      kTopBarBottom - kGap / 2 - (kLastTrickBounds.Top() - kLastTrickPoint.y) * kLastTrickScale};
  set(kLastTrick, kLastTrickPoint, lastAt, kLastTrickScale);

  // The strip's controls across the hand's width, between it and the trick.
  const Box strip = LandscapeStrip(hand, PlacedBounds(a, kMiddle, floor));
  set(kStripLeftEnd, kStripLeftPoint, {strip.Left(), strip.centre.y}, 1);
  set(kStripRightEnd, kStripRightPoint, {strip.Right(), strip.centre.y}, 1);
  return a;
}

Box PlacedLastTrickPanel(const Arrangement& arrangement) {
  return arrangement.groups[kLastTrick].Apply(kLastTrickPanelBounds);
}

Box HandControlStrip(Vec2 view, Floor floor) {
  const Arrangement a = ArrangementFor(view, floor);
  if (!a.landscape) {
    // Right of seat A's emote to the table's right edge, between the trick and the hand.
    return {{(kStripLeftPoint.x + kStripRightPoint.x) / 2, kStripLeftPoint.y},
            {kStripRightPoint.x - kStripLeftPoint.x, kStripHeight}};
  }
  return LandscapeStrip(PlacedBounds(a, kHand, floor), PlacedBounds(a, kMiddle, floor));
}

}  // namespace table_layout

void TableArrangement::FitView(Vec2 view) {
  if (!haveDesign_) {
    haveDesign_ = true;
    designed_.clear();
    for (const Member& m : members) {
      const GameObject* o = m.object.get();
      designed_.push_back(o != nullptr ? Designed{o->localPosition(), o->localScale()}
                                       : Designed{{}, {1, 1, 1}});
    }
    if (const GameObject* p = plate.get())
      floor_.plateTop = p->localPosition().y + p->size().y / 2;
    if (const GameObject* h = hand.get())
      floor_.handY = h->localPosition().y;
    if (const MoveHint* line = hint.get()) {
      hintPlay_ = line->playPosition;
      hintBid_ = line->bidPosition;
    }
  }
  view_ = view;
  current_ = table_layout::ArrangementFor(view, floor_);
  for (std::size_t i = 0; i < members.size() && i < designed_.size(); ++i) {
    GameObject* o = members[i].object.get();
    if (o == nullptr)
      continue;
    const table_layout::Placement& p = current_.groups[static_cast<std::size_t>(members[i].group)];
    const Vec3 position = p.Apply(designed_[i].position);
    const Vec3 scale = designed_[i].scale * p.scale;
    o->SetLocalPosition(position);
    o->SetLocalScale(scale);
    if (RestingPose* rest = o->GetComponent<RestingPose>()) {
      rest->position = position;
      rest->scale = scale;
    }
  }
  if (MoveHint* line = hint.get()) {
    const table_layout::Placement& p = current_.groups[table_layout::kHand];
    const Vec3 play = p.Apply(hintPlay_);
    const Vec3 bid = p.Apply(hintBid_);
    // The line keeps to whichever of its places it shows at.
    if (GameObject* shown = line->line.get()) {
      const Vec3 at = shown->localPosition();
      const Vec3 oldBid = line->bidPosition;
      shown->SetLocalPosition(at == oldBid ? bid : play);
    }
    line->playPosition = play;
    line->bidPosition = bid;
  }
}

TableArrangement* BuildTableArrangement(GameObject& table, GameObject& managers) {
  using namespace table_layout;
  auto* arrangement = managers.AddComponent<TableArrangement>();
  const auto add = [&](const std::string& path, int group) {
    if (GameObject* o = table.Find(path))
      arrangement->members.push_back({o, group});
  };
  for (const char* path : {"NewGameButton", "SettingsButton", "InMatchSettingsButton",
                           "StatisticsButton", "GoalsButton", "Scoreboard"})
    add(path, kTopBar);
  add("SeatA", kPanelA);
  add("PlayerSmileButton", kPanelA);
  add("playerSmileContainer", kPanelA);
  add("SmileBubbles/SmileA", kPanelA);
  add("SeatB", kPanelB);
  add("SmileBubbles/SmileB", kPanelB);
  add("SeatC", kPanelC);
  add("SmileBubbles/SmileC", kPanelC);
  add("SeatD", kPanelD);
  add("SmileBubbles/SmileD", kPanelD);
  add("playerBContainer", kFanB);
  add("PlayerC", kFanC);
  add("PlayerD", kFanD);
  for (const char* path :
       {"playerAContainer", "playerATwoLineA", "playerATwoLineB", "MoveHint", "spadesAnimHolder"})
    add(path, kHand);
  add("midCardLocation", kMiddle);
  add("ThrowSpots", kMiddle);
  add("LastTrickButton", kLastTrick);
  add("LastTrickPanel", kLastTrick);
  // A control of the strip joins the end it stands at.
  add("UndoButton", kStripLeftEnd);
  add("ClaimButton", kStripLeftEnd);
  arrangement->plate = table.Find("bannerCover");
  arrangement->hand = table.Find("playerAContainer");
  arrangement->hint = managers.GetComponent<MoveHint>();
  return arrangement;
}
