// Where a strong round's title celebrates on the real table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/widgets.h"
#include "match/deck_manager.h"
#include "match/general_game_settings.h"
#include "match/score_manager.h"
#include "match/turn_end_manager.h"
#include "tests/match/table_fixture.h"
#include "tests/support/model_match.h"

namespace {

constexpr const char* kPopup = "Table/endTurnPopup";

// A strong round's title, its ribbon and its sparks lie over neither the scoreboard above
// the popup nor any text of the popup: its scores read while it celebrates.
TEST(RoundTitlePlace, TheTitleKeepsOffTheScoreboardAndThePopupsTexts) {
  struct Box {
    float left, right, bottom, top;
    bool Overlaps(const Box& o) const {
      return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
  };
  const auto boxOf = [](const GameObject& object) {
    const Vec3 at = object.position();
    const Vec3 scale = object.lossyScale();
    const float w = object.size().x * std::abs(scale.x) / 2;
    const float h = object.size().y * std::abs(scale.y) / 2;
    return Box{at.x - w, at.x + w, at.y - h, at.y + h};
  };
  GameTable table;
  table.world.store().SetString("Game Type", "team");
  table.Load(0);  // no deal: nothing bids over the round set here
  table.world.RunFor(1.5);
  // The match scores the round the popup shows: played at once, as commands.
  DeckManager& driver = *InstanceOf<DeckManager>();
  driver.BeginMatch(match::MatchConfig::For("team", "relax", 0, "clock", 1, 0));
  model_match::PlayRound(driver, {5, 1, 5, 2}, {6, 1, 5, 1});
  ScoreManager& s = table.scores();
  s.playerABid = 5;  // perfect: bid and made exactly, the partners together
  s.playerBBid = 1;
  s.playerCBid = 5;
  s.playerDBid = 2;
  s.playerAPoint = 6;
  s.playerBPoint = 1;
  s.playerCPoint = 5;
  s.playerDPoint = 1;
  GeneralGameSettings::gameMode() = "team";  // no match dealt sets it
  InstanceOf<TurnEndManager>()->DeckEndPopup();
  GameObject* board = table.world.Find("Table/Scoreboard");
  ASSERT_NE(board, nullptr);
  int sparks = 0;
  for (int frame = 0; frame < 120; ++frame) {
    table.world.RunFrames(1);
    std::vector<Box> keepClear = {boxOf(*board)};
    std::vector<Text*> texts;
    table.world.Find(kPopup)->CollectComponents(texts, /*includeInactive=*/false);
    for (const Text* text : texts) {
      if (!text->text.empty())
        keepClear.push_back(boxOf(*text->gameObject()));
    }
    for (const char* part : {"topTitleIcon", "downTitleIcon"}) {
      const GameObject* title = table.world.Find(std::string(kPopup) + "/" + part);
      if (title == nullptr || !title->ActiveInHierarchy())
        continue;
      for (const Box& clear : keepClear)
        ASSERT_FALSE(boxOf(*title).Overlaps(clear)) << part << " at frame " << frame;
    }
    for (const char* part : {"topParticle", "downParticle"}) {
      const GameObject* burst = table.world.Find(std::string(kPopup) + "/" + part);
      if (burst == nullptr || !burst->ActiveInHierarchy())
        continue;
      const ParticleBurst* particles = burst->GetComponent<ParticleBurst>();
      const Vec3 at = burst->position();
      const float half = particles->particleSize / 2;
      for (const ParticleBurst::Particle& p : particles->Particles()) {
        ++sparks;
        const Box drawn{at.x + p.position.x - half, at.x + p.position.x + half,
                        at.y + p.position.y - half, at.y + p.position.y + half};
        for (const Box& clear : keepClear)
          ASSERT_FALSE(drawn.Overlaps(clear)) << part << " at frame " << frame;
      }
    }
  }
  EXPECT_GT(sparks, 0);
}

// The round end's controls stand inside its border, none on it or against it, and apart.
TEST(RoundEndControls, StandInsideThePopupsBorderAndApart) {
  struct Box {
    float left, right, bottom, top;
  };
  const auto boxOf = [](const GameObject& object) {
    const Vec3 at = object.position();
    const Vec3 scale = object.lossyScale();
    const float w = object.size().x * std::abs(scale.x) / 2;
    const float h = object.size().y * std::abs(scale.y) / 2;
    return Box{at.x - w, at.x + w, at.y - h, at.y + h};
  };
  GameTable table;
  table.Load(0);
  const GameObject* bg = table.world.Find(std::string(kPopup) + "/endTurnBg");
  ASSERT_NE(bg, nullptr);
  // The popup's picture has a border of about this many units.
  constexpr float kBorder = 40;
  const Box inside = boxOf(*bg);
  std::vector<Box> controls;
  for (const char* name : {"finalButton", "reviewButton", "detailsButton"}) {
    SCOPED_TRACE(name);
    const GameObject* control = table.world.Find(std::string(kPopup) + "/" + name);
    ASSERT_NE(control, nullptr);
    const Box box = boxOf(*control);
    EXPECT_GE(box.left, inside.left + kBorder);
    EXPECT_LE(box.right, inside.right - kBorder);
    EXPECT_GE(box.bottom, inside.bottom + kBorder) << "on the popup's bottom border";
    for (const Box& other : controls) {
      EXPECT_FALSE(box.left < other.right && other.left < box.right && box.bottom < other.top &&
                   other.bottom < box.top)
          << "over another control";
    }
    controls.push_back(box);
  }
}

}  // namespace
