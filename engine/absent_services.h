#pragma once

#include "engine/services.h"

// The services of an engine that was given none (an engine test, a benchmark): every
// service is there, so no caller meets a null, but none does anything. Each writes "no NAME
// service" to the log the first time it is used, and every request that expects an answer
// gets a failure on the next pump: no advert loads, nothing pays, no review opens.
Services MakeAbsentServices();
