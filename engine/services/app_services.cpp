/*
 * Maps each dependency status to fixed text for the log.
 */
#include "engine/services/app_services.h"

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::kAvailable:
      return "Available";
    case DependencyStatus::kMissing:
      return "Missing";
    case DependencyStatus::kDisabled:
      return "Disabled";
    case DependencyStatus::kUpdateRequired:
      return "UpdateRequired";
    case DependencyStatus::kUpdating:
      return "Updating";
    case DependencyStatus::kPermissionDenied:
      return "PermissionDenied";
    // Leaves the switch to share the final return with values outside the enumerators, so every
    // input yields a name.
    case DependencyStatus::kOther:
      break;
  }
  return "Other";
}
