#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>

#include "engine/key_value_store.h"

// The key-value store kept in memory, for tests and headless runs that must leave no file
// behind. It counts setter and Flush() calls, so a test can check that every stored
// setter flushed the store after it wrote.
class MemoryStore : public KeyValueStore {
 public:
  void SetInt(const std::string& key, std::int32_t value) override;
  std::int32_t GetInt(const std::string& key, std::int32_t absent = 0) const override;
  void SetString(const std::string& key, const std::string& value) override;
  std::string GetString(const std::string& key, const std::string& absent = "") const override;
  bool HasKey(const std::string& key) const override;
  void Flush() override;

  int FlushCount() const { return flushCount_; }
  int SetCount() const { return setCount_; }
  // Setter calls since the last Flush(); 0 when every write so far was flushed.
  int UnflushedSets() const { return unflushedSets_; }
  std::size_t Size() const { return values_.size(); }
  // Forgets every value, as a fresh install would (the counters keep running).
  void Clear() { values_.clear(); }
  // Makes the store report, as a disk store does, that its writes fail (empty: they work).
  void SetSaveProblem(std::string reason) { saveProblem_ = std::move(reason); }
  std::string SaveProblem() const override { return saveProblem_; }

 private:
  std::map<std::string, std::variant<std::int32_t, std::string>, std::less<>> values_;
  int flushCount_ = 0;
  int setCount_ = 0;
  int unflushedSets_ = 0;
  std::string saveProblem_;
};
