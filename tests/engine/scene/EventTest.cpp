/*
 * Checks engine::Event through its subscription tokens: a listener is called for as long as its
 * token is held, a token can be moved or outlive its event, and the list of listeners can change
 * while a dispatch runs.
 */
#include "engine/scene/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

TEST(Event, SubscriptionsEndWithTheirTokenAndSurviveTheEvent) {
  std::vector<int> seen;
  auto subscription = std::make_optional<engine::Subscription>();
  {
    engine::Event<int> changed;
    *subscription = changed.Subscribe([&](int v) { seen.push_back(v); });
    changed.Invoke(1);
    subscription.reset();
    changed.Invoke(2);
    auto again = changed.Subscribe([&](int v) { seen.push_back(v * 10); });
    subscription.emplace(std::move(again));
    changed.Invoke(3);
  }
  subscription.reset(); // the event is gone; dropping the token is still safe
  EXPECT_EQ(seen, (std::vector<int>{1, 30}));
}

TEST(Event, ListenersAddedOrRemovedDuringADispatch) {
  engine::Event<> changed;
  int first = 0, second = 0, late = 0;
  engine::Subscription secondToken;
  engine::Subscription lateToken;
  auto firstToken = changed.Subscribe([&] {
    secondToken.Reset();
    // Only the first dispatch adds a listener. With the second one removed just above, the final
    // count is 2: this listener and the late one.
    if (first++ == 0) lateToken = changed.Subscribe([&] { ++late; });
  });
  secondToken = changed.Subscribe([&] { ++second; });
  changed.Invoke();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0) << "removed before its turn";
  EXPECT_EQ(late, 0) << "added during the dispatch: first called by the next";
  changed.Invoke();
  EXPECT_EQ(late, 1);
  EXPECT_EQ(changed.ListenerCount(), 2u);
}
