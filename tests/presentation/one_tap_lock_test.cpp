/*
 * Checks a lock shared by a group of buttons, using two real Button components whose listeners are
 * wrapped by the lock's Guard and only count their runs. The first click takes the lock, turns
 * both buttons non-interactable and keeps later clicks from running anything until Release. A
 * copied lock works on the same state as the one it was copied from.
 */
#include "presentation/one_tap_lock.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/widgets.h"

namespace {

struct Controls {
  Controls() {
    a = root.AddComponent<Button>();
    GameObject* other = GameObject::Create("Other", &root);
    b = other->AddComponent<Button>();
    lock.Add(a);
    lock.Add(b);
    // The guarded listeners capture this, so a Controls object has to stay where it was built.
    a->AddListener(lock.Guard([this] { ++ranA; }));
    b->AddListener(lock.Guard([this] { ++ranB; }));
  }
  GameObject root{"Root"};
  Button* a = nullptr;
  Button* b = nullptr;
  OneTapLock lock;
  int ranA = 0;
  int ranB = 0;
};

}  // namespace

TEST(OneTapLock, TheFirstTapLocksTheWholeGroupUntilReleased) {
  Controls c;
  c.a->Click();
  c.a->Click();
  c.b->Click();
  EXPECT_EQ(c.ranA, 1);
  EXPECT_EQ(c.ranB, 0);
  EXPECT_TRUE(c.lock.locked());
  EXPECT_FALSE(c.a->interactable);
  EXPECT_FALSE(c.b->interactable);

  c.lock.Release();
  EXPECT_TRUE(c.a->interactable);
  EXPECT_TRUE(c.b->interactable);
  c.b->Click();
  EXPECT_EQ(c.ranB, 1);
}

TEST(OneTapLock, CopiesShareOneLock) {
  Controls c;
  const OneTapLock copy = c.lock;
  // TryLock reports whether this call took the lock, so the original fails once the copy holds it.
  EXPECT_TRUE(copy.TryLock());
  EXPECT_FALSE(c.lock.TryLock());
  c.a->Click();
  EXPECT_EQ(c.ranA, 0);
  EXPECT_FALSE(c.b->interactable);
}
