#include "web/src/save_folder.h"

#include <emscripten.h>

namespace web {
namespace {

// clang-format off
EM_JS(void, StartSaveSync, (), {
  Module.spadesSaveSync();
});
EM_JS(int, PageStorageUsable, (), {
  return Module.spadesStorageUsable && Module.spadesStorageUsable() ? 1 : 0;
});
EM_JS(int, PageStorageProblem, (), {
  return Module.spadesStorageProblem ? Module.spadesStorageProblem() : 0;
});
// clang-format on

}  // namespace

void RequestSaveSync() {
  StartSaveSync();
}

bool StorageUsable() {
  return PageStorageUsable() != 0;
}

std::string StorageProblemText(int code) {
  switch (code) {
    case 1:
      return "the browser's storage could not be read (your saved game is left as it was)";
    case 2:
      return "this browser does not let the page keep data";
    case 3:
      return "this browser keeps no data for the page";
    case 4:
      return "the browser's storage is full (kept while this page stays open)";
    case 5:
      return "the browser's storage refused the last save (kept while this page stays open)";
    case 6:
      return "the game is open in another tab, which saves it";
    case 7:
      return "your saved game can be read again: reload the page to play on with it";
    default:
      return {};
  }
}

std::string StorageProblem() {
  return StorageProblemText(PageStorageProblem());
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

std::string SyncingStore::SaveProblem() const {
  std::string problem = inner_->SaveProblem();
  return problem.empty() ? StorageProblem() : problem;
}

}  // namespace web
