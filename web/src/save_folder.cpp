/*
 * Passes each write or flush to the wrapped store, then calls the page's script to start a sync.
 */
#include "web/src/save_folder.h"

#include <emscripten.h>

namespace web {
namespace {

// clang-format off
EM_JS(void, StartSaveSync, (), {
  Module.spadesSaveSync();
});
// clang-format on

}  // namespace

void RequestSaveSync() {
  StartSaveSync();
}

void SyncingStore::SetInt(const std::string& key, std::int32_t value) {
  // The inner store comes first, so the sync is requested after the change.
  inner_->SetInt(key, value);
  RequestSaveSync();
}

void SyncingStore::SetString(const std::string& key, const std::string& value) {
  inner_->SetString(key, value);
  RequestSaveSync();
}

void SyncingStore::Flush() {
  inner_->Flush();
  RequestSaveSync();
}

}  // namespace web
