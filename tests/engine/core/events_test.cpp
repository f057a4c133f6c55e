/*
 * Tests event delivery by recording each call and comparing the record with the expected order.
 * Hearers write "name:what" into one shared trace, and some of them change the registrations or
 * dispatch again while a dispatch is running. The later tests cover the values an event can carry,
 * listeners whose owner is destroyed, and Notifier, which connects plain callables by id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Events.h"

using engine::Event;
using engine::EventData;
using engine::EventDispatcher;

namespace {

// A listener whose handlers can act on the dispatcher that is calling them. trace, d and victim
// are borrowed pointers, to be set before a handler that uses them runs.
struct Hearer : engine::Object {
  std::vector<std::string>* trace = nullptr;
  std::string name;
  EventDispatcher* d = nullptr;
  Hearer* victim = nullptr;

  void onA(const Event& e) { trace->push_back(name + ":" + e.type); }
  void onNested(const Event& e) {
    trace->push_back(name + ":outer");
    d->dispatchEvent("inner");
  }
  // Takes no Event; listeners may be registered in either form.
  void onInner() { trace->push_back(name + ":inner"); }
  void removesVictim(const Event&) {
    trace->push_back(name + ":remove");
    d->removeEventListener("a", victim, &Hearer::onA);
  }
  void addsLate(const Event&) {
    trace->push_back(name + ":add");
    d->addEventListener("a", victim, &Hearer::onA);
  }
};

}  // namespace

TEST(EventDispatcher, OrderDuplicatesNestingAndRemovalDuringDispatch) {
  EventDispatcher d;
  std::vector<std::string> trace;
  Hearer h1, h2, h3;
  // Each pair holds a pointer, so the loop sets up the real hearers although the pairs are copied.
  for (auto [h, n] : {std::pair{&h1, "1"}, {&h2, "2"}, {&h3, "3"}}) {
    h->trace = &trace;
    h->name = n;
    h->d = &d;
  }
  // Registration order, duplicates ignored.
  d.addEventListener("a", &h2, &Hearer::onA);
  // h2 is registered before h1, so the expected "2:a", "1:a" can come only from registration
  // order.
  d.addEventListener("a", &h1, &Hearer::onA);
  d.addEventListener("a", &h2, &Hearer::onA);
  d.dispatchEvent("a");
  EXPECT_EQ(trace, (std::vector<std::string>{"2:a", "1:a"}));
  EXPECT_TRUE(d.hasEventListener("a", &h1, &Hearer::onA));
  // A registration is matched by its method as well as its object.
  EXPECT_FALSE(d.hasEventListener("a", &h1, &Hearer::removesVictim));

  // A hearer removed during the dispatch is not called afterwards.
  trace.clear();
  d.removeAllListeners();
  h1.victim = &h3;
  // h1 has to come first, so that h3 is removed before its turn.
  d.addEventListener("a", &h1, &Hearer::removesVictim);
  d.addEventListener("a", &h3, &Hearer::onA);
  d.dispatchEvent("a");
  EXPECT_EQ(trace, (std::vector<std::string>{"1:remove"}));
  EXPECT_FALSE(d.hasEventListener("a", &h3, &Hearer::onA));

  // One added during the dispatch first hears the next event.
  trace.clear();
  d.removeAllListeners();
  h1.victim = &h2;
  d.addEventListener("a", &h1, &Hearer::addsLate);
  d.dispatchEvent("a");
  // The second dispatch reaches h2 and also makes h1 add it again; as a duplicate that is ignored.
  d.dispatchEvent("a");
  EXPECT_EQ(trace, (std::vector<std::string>{"1:add", "1:add", "2:a"}));

  // Nested delivery completes before the outer event goes on.
  trace.clear();
  d.removeAllListeners();
  d.addEventListener("outer", &h1, &Hearer::onNested);
  // onA logs the event's type, so "2:outer" shows where the outer event resumed.
  d.addEventListener("outer", &h2, &Hearer::onA);
  d.addEventListener("inner", &h3, &Hearer::onInner);
  d.dispatchEvent("outer");
  EXPECT_EQ(trace, (std::vector<std::string>{"1:outer", "3:inner", "2:outer"}));
  d.removeAllListeners("outer");
  EXPECT_FALSE(d.hasEventListener("outer"));
  EXPECT_TRUE(d.hasEventListener("inner"));
}

TEST(EventDispatcher, DataKindsAndDeadOwners) {
  EventDispatcher d;
  struct Rec {
    int v;
  };
  auto rec = std::make_shared<Rec>(Rec{7});
  std::vector<const Rec*> seen;
  struct Owner : engine::Object {
    std::vector<const Rec*>* seen;
    void on(const Event& e) { seen->push_back(e.data.record<Rec>().get()); }
  };
  auto a = std::make_unique<Owner>();
  Owner b;
  a->seen = b.seen = &seen;
  d.addEventListener("r", a.get(), &Owner::on);
  d.addEventListener("r", &b, &Owner::on);
  // Both owners receive a pointer to the very record passed in, not to a copy.
  d.dispatchEvent("r", EventData::record(rec));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], rec.get());
  EXPECT_EQ(seen[1], rec.get());
  // No explicit removal is needed: destroying the owner leaves only b registered.
  a.reset();  // its registration dies with it
  EXPECT_EQ(d.listenerCount("r"), 1u);

  EXPECT_DOUBLE_EQ(EventData(3).number(), 3.0);
  EXPECT_EQ(EventData("x").text(), "x");
  // Asking for the wrong kind gives an empty value, here no text and below a null record, not an
  // error.
  EXPECT_EQ(EventData(2.5).text(), "");
  EXPECT_EQ(EventData::record(rec).record<int>(), nullptr);
  EXPECT_EQ(EventData::actor(&b).actor<Owner>(), &b);
}

TEST(Notifier, ConnectFireDisconnectDuringFire) {
  engine::Notifier<int> n;
  std::vector<int> got;
  // Captured by reference, because the id exists only after the second connect.
  engine::Notifier<int>::Id second = 0;
  n.connect([&](const int& v) {
    got.push_back(v);
    n.disconnect(second);
  });
  second = n.connect([&](const int& v) { got.push_back(v * 10); });
  n.fire(1);
  // The first fire gives 1 and no 10, since the second callable is gone before its turn. This fire
  // disconnects the same id again, which changes nothing.
  n.fire(2);
  EXPECT_EQ(got, (std::vector<int>{1, 2}));
  EXPECT_EQ(n.size(), 1u);
}
