#include "match/journal_store.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/sqlite_store.h"
#include "match/match_equality.h"
#include "storage/storage_keys.h"
#include "tests/match/match_play.h"
#include "tests/support/failing_vfs.h"
#include "tests/support/scratch_folder.h"

namespace {

using match::MatchConfig;
using match::MatchJournal;
using match::MatchModel;

const std::string kJournalKey(StorageKeys::MATCH_JOURNAL.key);
const std::string kSetAsideKey(StorageKeys::MATCH_JOURNAL_SET_ASIDE.key);

MatchJournal JournalOf(const MatchModel& model) {
  MatchJournal journal;
  journal.config = MatchConfig::For("team", "relax", 0, "clock", 1, 0);
  journal.commands = model.journal();
  return journal;
}

TEST(JournalStore, KeepsTheUndecidedMatchAndForgetsAFinishedOne) {
  MemoryStore store;
  SeededRandom random(4);
  MatchModel model(MatchConfig::For("team", "relax", 0, "clock", 1, 0));
  match_play::Advance(model, random, 70);
  match::SaveJournal(store, JournalOf(model));
  EXPECT_EQ(store.UnflushedSets(), 0);
  const match::StoredJournal loaded = match::LoadJournal(store);
  ASSERT_TRUE(loaded.journal);
  EXPECT_TRUE(loaded.line.empty());
  EXPECT_TRUE(match::RestoreMatch(*loaded.journal).state() == model.state());

  match_play::Advance(model, random, 100000);
  match::SaveJournal(store, JournalOf(model));
  EXPECT_FALSE(match::LoadJournal(store).journal);
  EXPECT_EQ(store.GetString(kJournalKey), "");
  EXPECT_EQ(store.GetString(kSetAsideKey), "");
}

// A damaged or foreign journal is set aside with one line and the key cleared, so the
// next start deals as usual; the text is kept under its own key for a look later.
TEST(JournalStore, SetsAsideAJournalItCannotRead) {
  for (const std::string text : {"spades-table match journal 9\nconfig\nend 0 0\n",
                                 "spades-table match journal 1\nconfig mode=team"}) {
    MemoryStore store;
    store.SetString(kJournalKey, text);
    Log::Clear();
    const match::StoredJournal loaded = match::LoadJournal(store);
    EXPECT_FALSE(loaded.journal);
    EXPECT_NE(loaded.line.find("The saved match could not be read"), std::string::npos);
    EXPECT_EQ(loaded.line.find('\n'), std::string::npos);
    EXPECT_EQ(store.GetString(kJournalKey), "");
    EXPECT_EQ(store.GetString(kSetAsideKey), text);
    EXPECT_EQ(Log::Count("Match journal set aside"), 1);
    EXPECT_FALSE(match::LoadJournal(store).journal);
    EXPECT_TRUE(match::LoadJournal(store).line.empty());
  }
}

// The store on disk: a kill after a command keeps that command's journal; a write the
// disk refused (the failing VFS) leaves the one before, whole, for the next start.
TEST(JournalStore, AKillLeavesTheJournalBeforeOrAfterTheCommand) {
  FailingVfs::Register();
  FailingVfs::Reset();
  ScratchFolder folder("journal_store_test");
  const std::string path = (folder / "spades.db").string();
  SqliteStore::OpenOptions options;
  options.vfs = FailingVfs::kName;

  SeededRandom random(8);
  MatchModel model(MatchConfig::For("team", "relax", 0, "clock", 1, 0));
  std::vector<match::MatchState> states;
  for (int command = 0; command < 120; ++command) {
    match_play::Advance(model, random, 1);
    states.push_back(model.state());
  }
  MatchModel stepped(MatchConfig::For("team", "relax", 0, "clock", 1, 0));
  // Every kind of moment: after a deal, mid-bid, the lead, mid-trick, a trick's end, the
  // second round.
  for (const std::size_t cut : {1u, 3u, 5u, 6u, 7u, 8u, 33u, 56u, 57u, 58u, 63u, 119u}) {
    SCOPED_TRACE("cut after " + std::to_string(cut));
    MatchJournal journal = JournalOf(model);
    journal.commands.resize(cut);
    {
      auto opened = SqliteStore::Open(path, options);
      ASSERT_TRUE(opened.store);
      match::SaveJournal(*opened.store, journal);
      // The next command's write is refused by the disk, then the program is gone.
      FailingVfs::FailWrites(true);
      MatchJournal next = journal;
      next.commands.push_back(model.journal()[cut]);
      match::SaveJournal(*opened.store, next);
      EXPECT_GT(FailingVfs::FailedWrites(), 0);
    }
    FailingVfs::Reset();
    auto reopened = SqliteStore::Open(path);
    ASSERT_TRUE(reopened.store);
    const match::StoredJournal loaded = match::LoadJournal(*reopened.store);
    ASSERT_TRUE(loaded.journal) << loaded.line;
    EXPECT_TRUE(match::RestoreMatch(*loaded.journal).state() == states[cut - 1]);
  }
}

}  // namespace
