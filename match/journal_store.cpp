#include "match/journal_store.h"

#include "engine/log.h"
#include "storage/storage_keys.h"

namespace match {

namespace {

const std::string& Key(const StoredKey& entry) {
  static const std::string journal(StorageKeys::MATCH_JOURNAL.key);
  static const std::string setAside(StorageKeys::MATCH_JOURNAL_SET_ASIDE.key);
  return &entry == &StorageKeys::MATCH_JOURNAL ? journal : setAside;
}

}  // namespace

void SaveJournal(KeyValueStore& store, const MatchJournal& journal) {
  store.SetString(Key(StorageKeys::MATCH_JOURNAL), EncodeJournal(journal));
  store.Flush();
}

void ClearJournal(KeyValueStore& store) {
  if (store.GetString(Key(StorageKeys::MATCH_JOURNAL)).empty())
    return;
  store.SetString(Key(StorageKeys::MATCH_JOURNAL), "");
  store.Flush();
}

std::string SetAsideLine(const std::string& reason) {
  return "The saved match could not be read (" + reason + "): a new match is dealt";
}

StoredJournal LoadJournal(KeyValueStore& store) {
  const std::string text = store.GetString(Key(StorageKeys::MATCH_JOURNAL));
  if (text.empty())
    return {};
  DecodedJournal decoded = DecodeJournal(text);
  if (!decoded.journal) {
    // Kept for a look later, then out of the way: the next start deals as usual.
    store.SetString(Key(StorageKeys::MATCH_JOURNAL_SET_ASIDE), text);
    store.SetString(Key(StorageKeys::MATCH_JOURNAL), "");
    store.Flush();
    StoredJournal stored;
    stored.line = SetAsideLine(decoded.refusal);
    Log::Write("Match journal set aside: " + decoded.refusal);
    return stored;
  }
  if (!RestoreMatch(*decoded.journal).InPlay()) {
    ClearJournal(store);
    return {};
  }
  return {std::move(decoded.journal), {}};
}

}  // namespace match
