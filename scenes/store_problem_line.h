#pragma once

#include <string>

class GameObject;
class Text;

// The line the table shows when the player's progress cannot be saved (the store was locked,
// unreadable or on a full disk at start, or a write failed in play): the one failure the
// player is told about, since what they win meanwhile will be gone if they quit.
inline constexpr const char* kStoreProblemLineName = "StoreProblemLine";

std::string StoreProblemText(const std::string& reason);

// Places the line over everything else on `table` when the engine reports a store problem,
// nothing otherwise, and keeps it up to date with the store while the table lasts.
Text* PlaceStoreProblemLine(GameObject& table);
