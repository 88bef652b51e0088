/*
 * Integers and strings share one map, so a key holds one type at a time and a write of the other
 * type replaces it. Both setters raise a running total and an unflushed count; flushing zeroes
 * only the latter.
 */
#include "engine/memory_store.h"

void MemoryStore::SetInt(const std::string& key, std::int32_t value) {
  values_[key] = value;
  ++setCount_;
  ++unflushedSets_;
}

std::int32_t MemoryStore::GetInt(const std::string& key, std::int32_t absent) const {
  auto it = values_.find(key);
  if (it == values_.end())
    return absent;
  // A key that holds a string reads as absent here, though HasKey() still reports it.
  const auto* value = std::get_if<std::int32_t>(&it->second);
  return value != nullptr ? *value : absent;
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  ++setCount_;
  ++unflushedSets_;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& absent) const {
  auto it = values_.find(key);
  if (it == values_.end())
    return absent;
  const auto* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : absent;
}

bool MemoryStore::HasKey(const std::string& key) const {
  return values_.contains(key);
}

void MemoryStore::Flush() {
  ++flushCount_;
  unflushedSets_ = 0;
}
