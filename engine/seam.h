#pragma once

#include <string>
#include <string_view>
#include <vector>

// Marks a call into a component that is not built yet: `Seam("SmileManager.EmoteReaction");`.
// The first call of each name on this thread logs "not wired: NAME"; a test of the finished
// match loop checks that SeamsCalled() is empty. Each thread keeps its own names, so
// simulator runs on several threads never mix them.
void Seam(std::string_view name);

// The names seen on this thread since the last ResetSeams(), in the order first called.
std::vector<std::string> SeamsCalled();

// Forgets the names seen on this thread, for a fresh run.
void ResetSeams();
