#pragma once

#include <string>

class GameObject;
class Text;

// The line the table shows when the player's progress cannot be saved this run (the store
// was locked, unreadable or on a full disk at start): the one failure the player is told
// about, since everything they win this run will be gone when they quit.
inline constexpr const char* kStoreProblemLineName = "StoreProblemLine";

std::string StoreProblemText(const std::string& reason);

// Places the line over everything else on `table` when the engine reports a store problem;
// nothing otherwise.
Text* PlaceStoreProblemLine(GameObject& table);
