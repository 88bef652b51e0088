#pragma once

#include "engine/services.h"

// The services of the desktop game, where most outside services do not exist: advertising
// loads nothing, the store review and the phone vibrator report that they are missing,
// reminders are kept in memory and never shown, analytics and social start and send
// nothing, the browser opens an https address through SDL. The missing ones say so once in
// the log. The desktop front end replaces `sound` and `vibrator` with its SDL ones; these
// are silent.
Services MakeDesktopServices();
