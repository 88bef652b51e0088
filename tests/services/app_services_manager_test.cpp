/*
 * Checks how the manager turns the answer to its dependency check into a held app. Loading the
 * table sends the check, the status arrives a frame later, and only the available status leads to
 * a request for the default app. The other statuses, or the lack of a default app, leave nothing
 * held and a line in the log.
 */
#include "services/app_services_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "tests/services/services_fixture.h"

namespace {

class AppServicesManagerTest : public ::testing::Test {
 protected:
  AppServicesManager& manager() { return *InstanceOf<AppServicesManager>(); }

  ServicesTable table;
};

}  // namespace

TEST_F(AppServicesManagerTest, AvailableDependenciesKeepTheDefaultApp) {
  table.Load();
  EXPECT_EQ(table.appServices().CallCount("CheckAndFixDependencies"), 1);
  EXPECT_FALSE(manager().app.has_value());  // the status comes on the next frame
  table.Frame();
  ASSERT_TRUE(manager().app.has_value());
  EXPECT_EQ(manager().app->name, "FakeApp");
  EXPECT_FALSE(Log::Contains("Could not resolve"));
}

TEST_F(AppServicesManagerTest, AnyOtherStatusIsLoggedAndKeepsNoApp) {
  const struct {
    DependencyStatus status;
    // Used only in failure messages; the expected log line takes its text from
    // DependencyStatusName.
    const char* name;
  } cases[] = {
      {DependencyStatus::kMissing, "Missing"},
      {DependencyStatus::kDisabled, "Disabled"},
      {DependencyStatus::kUpdateRequired, "UpdateRequired"},
      {DependencyStatus::kPermissionDenied, "PermissionDenied"},
  };
  for (const auto& c : cases) {
    ServicesTable fresh;
    fresh.appServices().status = c.status;
    fresh.Load();
    fresh.Frame();
    EXPECT_FALSE(InstanceOf<AppServicesManager>()->app.has_value()) << c.name;
    EXPECT_EQ(fresh.appServices().CallCount("DefaultApp"), 0) << c.name;
    EXPECT_EQ(ServicesTable::LineCount("Could not resolve all app services dependencies: " +
                                       std::string(DependencyStatusName(c.status))),
              1)
        << c.name;
  }
}

TEST_F(AppServicesManagerTest, AvailableWithoutADefaultAppIsLogged) {
  // The status is still available here, so it is the second step, fetching the app, that comes
  // back empty.
  table.appServices().hasDefaultApp = false;
  table.Load();
  table.Frame();
  EXPECT_FALSE(manager().app.has_value());
  EXPECT_TRUE(Log::Contains("there is no default app"));
}

TEST_F(AppServicesManagerTest, StatusAfterASceneReloadReachesOnlyTheNewManager) {
  table.Load();
  table.Load();  // the first manager is gone before its answer
  table.Frame();
  EXPECT_EQ(table.appServices().CallCount("CheckAndFixDependencies"), 2);
  ASSERT_TRUE(manager().app.has_value());
  // Two checks were sent but only one answer was acted on; if the first manager had still received
  // its own, this would count 2.
  EXPECT_EQ(table.appServices().CallCount("DefaultApp"), 1);
}
