#pragma once

class Engine;

// Registers the game's scenes ("Game", ...) with the engine. The desktop, the simulator
// and the test world all call this, so every one of them plays the same table.
void RegisterGameScenes(Engine& engine);
