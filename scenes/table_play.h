#pragma once

class GameObject;

// Builds the card-play part of the table: the spades-broken announcement's holder and its
// hidden template (whole spade, broken spade, caption, particle burst), and adds
// ThrowCardManager, BotManager and SpadesBrokenManager to `managers`, wired to the throw
// locations under "midCardLocation" that the table already holds. The "Game" scene calls
// it while it builds, anywhere after GameLogic; the holder is raised over the cards
// whenever an announcement plays.
void BuildTablePlay(GameObject& table, GameObject& managers);
