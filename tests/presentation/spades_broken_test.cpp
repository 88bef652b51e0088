// The spades-broken announcement on the real table: its timed parts, the guard it holds
// for the bots, and what a new match does to an announcement still playing.
#include "presentation/spades_broken_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "bots/bot_manager.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "match/deck_manager.h"
#include "match/throw_card_manager.h"
#include "presentation/spades_broken_controller.h"
#include "tests/match/table_fixture.h"

namespace {

// Whether the table carries the card-play components (a test fails cleanly otherwise).
bool TablePlays() {
  return InstanceOf<ThrowCardManager>() != nullptr && InstanceOf<BotManager>() != nullptr &&
         InstanceOf<SpadesBrokenManager>() != nullptr;
}

class AnnouncementTable : public GameTable {
 public:
  AnnouncementTable() { Load(0); }
  SpadesBrokenManager& announcement() { return *InstanceOf<SpadesBrokenManager>(); }
  GameObject* Part(const char* name) {
    GameObject* copy = announcement().CurrentAnnouncement();
    return copy != nullptr ? copy->Find(name) : nullptr;
  }
};

TEST(SpadesBroken, TheAnnouncementPlaysItsPartsAndHoldsTheGuardForItsWholeLife) {
  AnnouncementTable table;
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  SpadesBrokenManager& a = table.announcement();
  EXPECT_FALSE(a.animProtection);
  const double start = table.world.Seconds();
  const auto runTo = [&](double t) {
    while (table.world.Seconds() < start + t - 1e-9)
      table.world.RunFrames(1);
  };
  a.SpadesBrokenAnim();
  EXPECT_TRUE(a.animProtection);
  GameObject* copy = a.CurrentAnnouncement();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), a.spadesAnimHolder.get());
  EXPECT_NE(copy, a.spadesBrokenTemplate.get());
  GameObject* whole = table.Part("spadesA");
  GameObject* broken = table.Part("spadesB");
  GameObject* caption = table.Part("spadesTxt");
  GameObject* particle = table.Part("spadesParticle");
  ASSERT_TRUE(whole && broken && caption && particle);
  EXPECT_FALSE(whole->activeSelf());
  EXPECT_FALSE(caption->activeSelf());

  runTo(0.27);  // the spade pops in
  EXPECT_TRUE(whole->activeSelf());
  EXPECT_FALSE(broken->activeSelf());
  EXPECT_LT(whole->localScale().x, 1.2f);
  runTo(0.37);  // the caption comes in large and transparent
  EXPECT_TRUE(caption->activeSelf());
  EXPECT_GT(caption->localScale().x, 1);
  EXPECT_LT(caption->GetComponent<Image>()->color.a, 1);
  runTo(0.58);  // the spade has cracked and the particles fly
  EXPECT_TRUE(broken->activeSelf());
  EXPECT_TRUE(particle->activeSelf());
  runTo(0.8);
  EXPECT_FLOAT_EQ(caption->GetComponent<Image>()->color.a, 1);
  EXPECT_FLOAT_EQ(whole->GetComponent<Image>()->color.a, 0);
  EXPECT_FLOAT_EQ(broken->GetComponent<Image>()->color.a, 1);

  runTo(1.58);  // still playing
  EXPECT_TRUE(a.animProtection);
  EXPECT_NE(a.CurrentAnnouncement(), nullptr);
  runTo(1.61);  // over
  EXPECT_FALSE(a.animProtection);
  EXPECT_EQ(a.CurrentAnnouncement(), nullptr);
  table.world.RunFrames(1);
  EXPECT_EQ(a.spadesAnimHolder->ChildCount(), 0);
  // The template itself never plays.
  EXPECT_FALSE(a.spadesBrokenTemplate->Find("spadesA")->activeSelf());
}

TEST(SpadesBroken, PuttingTheGuardBackStopsTheAnnouncementAndRemovesItsCopy) {
  AnnouncementTable table;
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  SpadesBrokenManager& a = table.announcement();
  a.SpadesBrokenAnim();
  table.world.RunFor(0.5);
  a.ResetAnimProtection();
  EXPECT_FALSE(a.animProtection);
  EXPECT_EQ(a.CurrentAnnouncement(), nullptr);
  table.world.RunFor(1.5);
  EXPECT_FALSE(a.animProtection);
  EXPECT_EQ(a.spadesAnimHolder->ChildCount(), 0);
}

TEST(SpadesBroken, AGuardLeftByAnEndedMatchNoLongerHoldsTheBots) {
  AnnouncementTable table;
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  SpadesBrokenManager& a = table.announcement();
  a.SpadesBrokenAnim();
  table.world.RunFor(0.3);
  EXPECT_TRUE(a.AnimProtectionHeld());
  // A new match ends the old one's routines; the guard is no longer the new match's.
  table.world.engine().BeginMatchScope();
  table.world.RunFor(0.1);
  EXPECT_FALSE(a.AnimProtectionHeld());
  EXPECT_EQ(a.CurrentAnnouncement(), nullptr);
}

}  // namespace

namespace {

struct Box {
  float left, right, bottom, top;
};

Box WorldBox(const GameObject& object) {
  const Vec3 at = object.position();
  const Vec3 scale = object.lossyScale();
  const float halfW = object.size().x * scale.x / 2;
  const float halfH = object.size().y * scale.y / 2;
  return {at.x - halfW, at.x + halfW, at.y - halfH, at.y + halfH};
}

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

}  // namespace

// While it plays, the announcement leaves every card of the trick in view, and the user's
// panel with it.
TEST(SpadesBroken, TheAnnouncementHidesNoCardOfTheTrickNorTheUsersPanel) {
  AnnouncementTable table;
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  ThrowCardManager& play = *InstanceOf<ThrowCardManager>();
  // A full trick's places: a card lies on each while spades break.
  std::vector<Box> keepClear;
  for (const Ref<GameObject>& spot :
       {play.playerALocation, play.playerBLocation, play.playerCLocation, play.playerDLocation}) {
    ASSERT_TRUE(spot);
    Box card = WorldBox(*spot);
    keepClear.push_back(card);
  }
  GameObject* panel = table.world.Find("Table/SeatA/PlayerTeam");
  ASSERT_NE(panel, nullptr);
  keepClear.push_back(WorldBox(*panel));

  const double start = table.world.Seconds();
  table.announcement().SpadesBrokenAnim();
  // Past the pop-ins, through the settled part, to the caption's fade.
  for (double t : {0.6, 0.9, 1.2, 1.45}) {
    while (table.world.Seconds() < start + t)
      table.world.RunFrames(1);
    SCOPED_TRACE(t);
    for (const char* name : {"spadesA", "spadesB", "spadesTxt"}) {
      GameObject* part = table.Part(name);
      ASSERT_NE(part, nullptr) << name;
      if (!part->ActiveInHierarchy())
        continue;
      const Box drawn = WorldBox(*part);
      for (const Box& clear : keepClear)
        EXPECT_FALSE(Overlap(drawn, clear)) << name;
    }
  }
}

namespace {

// The cards of the user's hand as dealt, in either layout.
std::vector<Box> HandBoxes() {
  std::vector<Box> boxes;
  for (const Ref<GameObject>& card : DeckManager::playerACards()) {
    if (card && card->ActiveInHierarchy())
      boxes.push_back(WorldBox(*card));
  }
  return boxes;
}

}  // namespace

// It plays in open felt: neither its pictures nor its shards ever lie over the user's hand
// (one line or two), the trick's places or the user's panel.
TEST(SpadesBroken, ItsShardsStayOffTheHandAndTheTrick) {
  for (const int deckLine : {0, 1}) {
    SCOPED_TRACE(deckLine == 0 ? "one line" : "two lines");
    GameTable table;
    table.world.store().SetInt("Deck Line", deckLine);
    table.Load(3);
    table.world.RunFor(4);  // dealt and sorted
    ASSERT_TRUE(TablePlays());
    std::vector<Box> keepClear = HandBoxes();
    ASSERT_EQ(keepClear.size(), 13u) << "no hand dealt";
    ThrowCardManager& play = *InstanceOf<ThrowCardManager>();
    for (const Ref<GameObject>& spot :
         {play.playerALocation, play.playerBLocation, play.playerCLocation, play.playerDLocation})
      keepClear.push_back(WorldBox(*spot));
    keepClear.push_back(WorldBox(*table.world.Find("Table/SeatA/PlayerTeam")));

    SpadesBrokenManager& announcement = *InstanceOf<SpadesBrokenManager>();
    announcement.SpadesBrokenAnim();
    int seen = 0;
    const double end = table.world.Seconds() + SpadesBrokenManager::kAnnouncementSeconds;
    while (table.world.Seconds() < end) {
      table.world.RunFrames(1);
      GameObject* copy = announcement.CurrentAnnouncement();
      for (const char* name : {"spadesA", "spadesB", "spadesTxt"}) {
        GameObject* part = copy != nullptr ? copy->Find(name) : nullptr;
        if (part == nullptr || !part->ActiveInHierarchy())
          continue;
        for (const Box& clear : keepClear)
          ASSERT_FALSE(Overlap(WorldBox(*part), clear))
              << name << " over a card or panel at " << clear.left << ".." << clear.right << ","
              << clear.bottom << "-" << clear.top;
      }
      GameObject* shards = copy != nullptr ? copy->Find("spadesParticle") : nullptr;
      if (shards == nullptr || !shards->ActiveInHierarchy())
        continue;
      const ParticleBurst* burst = shards->GetComponent<ParticleBurst>();
      const Vec3 at = shards->position();
      const float half = burst->particleSize / 2;
      for (const ParticleBurst::Particle& p : burst->Particles()) {
        ++seen;
        const Box drawn{at.x + p.position.x - half, at.x + p.position.x + half,
                        at.y + p.position.y - half, at.y + p.position.y + half};
        for (const Box& clear : keepClear) {
          ASSERT_FALSE(Overlap(drawn, clear))
              << "a shard at " << drawn.left << "," << drawn.bottom << " over a card or panel";
        }
      }
    }
    EXPECT_GT(seen, 0) << "no shard flew";
  }
}
