#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The persistent key-value store: 32-bit integers and texts under text keys. A key that
// was never written (or holds a value of the other type) reads as the default given to
// the getter. Setters write at once; Flush() makes everything written so far durable.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual void SetInt(const std::string& key, std::int32_t value) = 0;
  virtual std::int32_t GetInt(const std::string& key, std::int32_t absent = 0) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& absent = "") const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void Flush() = 0;
  // Why values written this run are not reaching the disk now, in words for the player;
  // empty while they are (and for a store kept in memory on purpose).
  virtual std::string SaveProblem() const { return {}; }
  // How many values wait in memory for the disk to take them.
  virtual std::size_t UnsavedKeys() const { return 0; }
};
