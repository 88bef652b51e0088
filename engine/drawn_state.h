#pragma once

#include <cstdint>

class GameObject;

// A fingerprint of everything a renderer draws from a tree: each active object in drawing
// order with its transform and size, and the drawn parts on it (pictures, texts, input
// fields, buttons' pressable state, particle bursts' clocks, masks and scroll views). Two
// trees with the same fingerprint draw the same frame, so the window draws a frame only
// when it changes, whichever screen changed it and however (a tween, a routine, a tap).
std::uint64_t DrawnStateHash(const GameObject* root, std::uint64_t seed = 0);

// The same for one object alone, without its children or its place: its drawn parts.
std::uint64_t DrawnPartsHash(const GameObject& object, std::uint64_t seed = 0);
