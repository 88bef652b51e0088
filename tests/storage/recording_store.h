#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/random.h"

// A store that keeps the order of what was asked of it ("set Game Type", "flush"), for
// tests of write order and of a flush after every write.
class RecordingStore : public KeyValueStore {
 public:
  void SetInt(const std::string& key, std::int32_t value) override {
    values_[key] = value;
    events.push_back("set " + key);
  }
  std::int32_t GetInt(const std::string& key, std::int32_t absent) const override {
    auto it = values_.find(key);
    const auto* value = it == values_.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
    return value != nullptr ? *value : absent;
  }
  void SetString(const std::string& key, const std::string& value) override {
    values_[key] = value;
    events.push_back("set " + key);
  }
  std::string GetString(const std::string& key, const std::string& absent) const override {
    auto it = values_.find(key);
    const auto* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : absent;
  }
  bool HasKey(const std::string& key) const override { return values_.contains(key); }
  void Flush() override { events.emplace_back("flush"); }

  std::vector<std::string> events;

 private:
  std::map<std::string, std::variant<std::int32_t, std::string>> values_;
};

// An engine, with no scene, over a recording store.
struct RecordingEngine {
  RecordingStore* store = nullptr;
  std::unique_ptr<Engine> engine;

  RecordingEngine() {
    auto owned = std::make_unique<RecordingStore>();
    store = owned.get();
    Engine::Config config;
    config.store = std::move(owned);
    config.random = std::make_unique<SeededRandom>(1);
    engine = std::make_unique<Engine>(std::move(config));
  }
};
