/*
 * Reads the API level from the running engine's device information, and reports nothing when
 * either of them is absent.
 */
#include "presentation/android_version.h"

#include "engine/engine.h"
#include "engine/services.h"

std::optional<std::int32_t> AndroidVersion::ApiLevel() {
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr)
    return std::nullopt;
  const DeviceInfo* device = engine->Svc().deviceInfo.get();
  if (device == nullptr)
    return std::nullopt;
  return device->ApiLevel();
}
