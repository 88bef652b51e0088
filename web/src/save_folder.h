#pragma once

#include <memory>
#include <string>

#include "engine/key_value_store.h"

namespace web {

// The browser keeps the saved game in its persistent storage: the folder below is an
// IndexedDB-backed file system that the page loads before the game starts (shell/pre.js)
// and writes back here. A write back is asynchronous; asked for while one is under way, it
// runs once more when that one ends, so the last change always reaches the storage.
inline constexpr const char* kSaveFolder = "/save";

void RequestSaveSync();

// Whether the stored game was read into the folder this visit, so the game may keep its
// store there. When it was not (the storage could not be read, is refused or missing, or
// another tab plays), the game plays from defaults in memory and nothing is written back.
bool StorageUsable();

// Why the page's storage does not take the game's progress now, in the words of the table's
// can't-save line; empty while it does. Read from the page's script, which learns of a
// full storage or another tab taking the game over at any time.
std::string StorageProblem();
// The words for one of the page's problem codes (shell/pre.js); empty for 0 and unknown.
std::string StorageProblemText(int code);

// The store with a write back after every setter and every flush; its save problem is the
// inner store's or, when that has none, the page's storage's.
class SyncingStore final : public KeyValueStore {
 public:
  explicit SyncingStore(std::unique_ptr<KeyValueStore> inner) : inner_(std::move(inner)) {}

  void SetInt(const std::string& key, std::int32_t value) override;
  std::int32_t GetInt(const std::string& key, std::int32_t absent = 0) const override {
    return inner_->GetInt(key, absent);
  }
  void SetString(const std::string& key, const std::string& value) override;
  std::string GetString(const std::string& key, const std::string& absent = "") const override {
    return inner_->GetString(key, absent);
  }
  bool HasKey(const std::string& key) const override { return inner_->HasKey(key); }
  void Flush() override;
  std::string SaveProblem() const override;
  std::size_t UnsavedKeys() const override { return inner_->UnsavedKeys(); }

 private:
  std::unique_ptr<KeyValueStore> inner_;
};

}  // namespace web
