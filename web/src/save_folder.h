#pragma once

#include <memory>

#include "engine/key_value_store.h"

namespace web {

// The browser keeps the saved game in its persistent storage: the folder below is an
// IndexedDB-backed file system that the page loads before the game starts (shell/pre.js)
// and writes back here. A write back is asynchronous; asked for while one is under way, it
// runs once more when that one ends, so the last change always reaches the storage.
inline constexpr const char* kSaveFolder = "/save";

void RequestSaveSync();

// The store with a write back after every setter and every flush.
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

 private:
  std::unique_ptr<KeyValueStore> inner_;
};

}  // namespace web
