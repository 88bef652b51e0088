#pragma once

class GameObject;

// Builds the presentation part of the table: the user's one-line and two-line hand
// containers along the bottom edge, the three bot fan containers at their seats, the
// banner plate, and the AlignmentManager, SoundManager and VibrationManager components on
// `managers`, wired to those containers. The "Game" scene calls it while it builds.
void BuildTablePresentation(GameObject& table, GameObject& managers);
