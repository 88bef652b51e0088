#include "match/match_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random.h"
#include "match/match_equality.h"
#include "tests/match/match_play.h"

namespace {

using match::DecodeJournal;
using match::EncodeJournal;
using match::MatchConfig;
using match::MatchJournal;
using match::MatchModel;

MatchConfig Config(std::string mode) {
  MatchConfig config = MatchConfig::For(std::move(mode), "competative", 0, "anticlock", 1, 2);
  config.id = "20270103T0300-5f3a";
  config.policies = {"rule-relax", "expert", "random", "rule-competative"};
  return config;
}

// A whole match with a change of length and of the mercy rule in its second round.
MatchModel PlayedMatch(const std::string& mode, std::uint64_t seed) {
  SeededRandom random(seed);
  MatchModel model(Config(mode));
  match_play::Advance(model, random, 80);
  model.Apply(match::LengthCommand{1});
  model.Apply(match::MercyCommand{0});
  match_play::Advance(model, random, 100000);
  return model;
}

MatchJournal JournalOf(const MatchModel& model, std::size_t commands) {
  MatchJournal journal;
  journal.config = Config(model.config().mode);
  journal.commands.assign(model.journal().begin(),
                          model.journal().begin() + static_cast<std::ptrdiff_t>(commands));
  journal.Set("names", "Ada,Kira,Lev");
  journal.Set("random", "1234:567");
  journal.Set("note", "two words\nand a line");
  return journal;
}

// A kill after any command leaves the journal of that command: what it restores is the
// match exactly as it stood then, every field of the state compared.
TEST(MatchJournal, EveryCutRestoresTheMatchAsItStood) {
  for (const std::string mode : {"team", "solo"}) {
    const MatchModel played = PlayedMatch(mode, mode == "team" ? 5 : 9);
    ASSERT_EQ(played.state().phase, match::Phase::kOver);
    MatchModel stepped(Config(mode));
    const std::size_t size = played.journal().size();
    for (std::size_t cut = 0; cut <= size; ++cut) {
      SCOPED_TRACE(mode + " cut after " + std::to_string(cut));
      if (cut > 0)
        stepped.Apply(played.journal()[cut - 1]);
      // The first two rounds hold every kind of moment; the last ones the match's end.
      if (cut > 140 && cut + 20 < size)
        continue;
      const match::DecodedJournal decoded = DecodeJournal(EncodeJournal(JournalOf(played, cut)));
      ASSERT_TRUE(decoded.journal) << decoded.refusal;
      EXPECT_EQ(decoded.journal->config, Config(mode));
      EXPECT_EQ(decoded.journal->table, JournalOf(played, cut).table);
      const MatchModel restored = match::RestoreMatch(*decoded.journal);
      ASSERT_TRUE(restored.state() == stepped.state());
      ASSERT_TRUE(restored.journal() == stepped.journal());
    }
  }
}

// The equality the restore tests lean on sees a change in any part of the state.
TEST(MatchJournal, StateEqualityNoticesEveryPart) {
  SeededRandom random(3);
  MatchModel model(Config("team"));
  match_play::Advance(model, random, 30);
  const match::MatchState base = model.state();
  std::vector<std::function<void(match::MatchState&)>> changes = {
      [](auto& s) { s.config.id += "x"; },
      [](auto& s) { s.config.undo = !s.config.undo; },
      [](auto& s) { s.hands[1].pop_back(); },
      [](auto& s) { s.trick.highest += 1; },
      [](auto& s) { s.plays[0].seat ^= 1; },
      [](auto& s) { s.totals.teamBScore += 1; },
      [](auto& s) { s.spadesBroken ^= true; },
      [](auto& s) { s.undos += 1; },
      [](auto& s) { s.claimedBy = 0; },
      [](auto& s) { s.roundUndone = true; },
      [](auto& s) { s.turn ^= 1; },
      [](auto& s) { s.completed.push_back("S13"); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    match::MatchState changed = base;
    changes[i](changed);
    EXPECT_FALSE(changed == base) << "change " << i;
  }
  EXPECT_TRUE(match::MatchState(base) == base);
}

// A journal cut short, damaged, from another program or from a build with another format,
// or holding a command the match refuses, is refused with its reason, never half read.
TEST(MatchJournal, RefusesWhatItCannotTrust) {
  const MatchModel played = PlayedMatch("team", 5);
  const std::string good = EncodeJournal(JournalOf(played, 40));
  std::string flipped = good;
  flipped[good.size() / 2] = flipped[good.size() / 2] == '1' ? '2' : '1';
  MatchJournal illegal = JournalOf(played, 40);
  illegal.commands.push_back(match::PlayCommand{0, "S13"});
  illegal.commands.push_back(match::PlayCommand{0, "S13"});
  std::string newer = good;
  newer.replace(0, match::kJournalHeader.size(), "spades-table match journal 2");

  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "not a match journal"},
      {"{\"event\":\"match\"}\n", "not a match journal"},
      {newer, "another format (2)"},
      {good.substr(0, good.size() / 2), "cut short"},
      {good.substr(0, good.size() - 1), "cut short"},
      {flipped, "checksum"},
      {EncodeJournal(illegal), "refused"},
  };
  for (const auto& [text, reason] : cases) {
    const match::DecodedJournal decoded = DecodeJournal(text);
    EXPECT_FALSE(decoded.journal) << reason;
    EXPECT_NE(decoded.refusal.find(reason), std::string::npos) << decoded.refusal;
  }
  EXPECT_TRUE(DecodeJournal(good).journal);
}

}  // namespace

namespace {

// Bytes changed, cut or repeated anywhere are refused with a reason and never crash the
// reader (the sanitizer build runs this too).
TEST(MatchJournal, DamageAnywhereIsRefusedSafely) {
  const MatchModel played = PlayedMatch("solo", 9);
  const std::string good = EncodeJournal(JournalOf(played, 120));
  SeededRandom random(99);
  for (int trial = 0; trial < 1500; ++trial) {
    std::string text = good;
    const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int>(text.size())));
    switch (trial % 4) {
      case 0:
        text[at] = static_cast<char>(random.Range(0, 256));
        break;
      case 1:
        text.resize(at);
        break;
      case 2:
        text.insert(at, text.substr(at, static_cast<std::size_t>(random.Range(1, 40))));
        break;
      default:
        text.erase(at, static_cast<std::size_t>(random.Range(1, 40)));
        break;
    }
    if (text == good)
      continue;
    const match::DecodedJournal decoded = DecodeJournal(text);
    EXPECT_FALSE(decoded.journal) << "trial " << trial;
    EXPECT_FALSE(decoded.refusal.empty());
  }
}

}  // namespace
