#pragma once

// An SQLite VFS over the default one that fails on demand, for tests of a full or broken
// disk without one: open a database with FailingVfs::kName and switch the failures on.
namespace FailingVfs {

inline constexpr const char* kName = "spades-failing";

// Registers the VFS once (not as the default); safe to call again.
void Register();

// Writes and truncations answer "disk full" (SQLITE_FULL) while on.
void FailWrites(bool on);
// Mapping the WAL's shared-memory index answers an I/O error while on, as a full tmpfs does.
void FailSharedMemory(bool on);
// Writes that failed since the last Reset().
int FailedWrites();
// Every failure off, the counter at 0.
void Reset();

}  // namespace FailingVfs
