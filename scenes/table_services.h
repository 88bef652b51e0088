#pragma once

class GameObject;

// Builds the platform services of the table: the AdsManager on an object of its own
// ("AdsManager", which it keeps across scene changes), and the AnalyticManager,
// AppServicesManager, ReviewController and NotificationManager on `managers`. Their start
// hooks start the services, so the "Game" scene calls it where the table's start-up order
// wants them: after the stored preferences, before the match driver.
void BuildTableServices(GameObject& table, GameObject& managers);
