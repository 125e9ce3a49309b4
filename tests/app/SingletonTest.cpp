/*
 * Checks that looking a class up by type gives one object while a Driver lives and a fresh one
 * under the next Driver, whether or not the class derives from Singleton.
 */
#include "app/controllers/MC.h"
#include "app/models/SOService.h"
#include "app/utils/Singleton.h"
#include "tests/Support.h"

namespace app {
namespace {

struct Registered : Singleton {
  int value = 0;
};

struct Tag {
  virtual ~Tag() = default;
  double padding = 1;
};

// A base before Singleton puts its part away from the object's start.
struct Offset : Tag, Singleton {
  std::string name = "offset";
};

struct Plain {
  int value = 0;
};

TEST(Singleton, EachClassHasOneObjectForTheRunAndANewOneInTheNext) {
  {
    // The inner block ends this Driver before the second one is made, so the 5 and the 2 set here
    // must read 0 afterwards.
    Driver driver;
    Registered& registered = Singleton::getInstance<Registered>();
    registered.value = 5;
    EXPECT_EQ(&Singleton::getInstance<Registered>(), &registered);
    EXPECT_EQ(Singleton::getInstance<Registered>().value, 5);
    EXPECT_EQ(Singleton::getInstance<Offset>().name, "offset");
    Singleton::getInstance<Plain>().value = 2;
    EXPECT_EQ(Singleton::getInstance<Plain>().value, 2);
    EXPECT_EQ(&SOService::instance(), &SOService::instance());
    EXPECT_EQ(&MC::instance(), &MC::instance());

    // Making one registers it in place of the earlier one.
    const Weak<Registered> earlier = &registered;
    // Only a weak reference to the first object is held, so its failing to lock shows that the
    // registry let go of it.
    const auto later = make<Registered>();
    EXPECT_EQ(&Singleton::getInstance<Registered>(), later.get());
    EXPECT_FALSE(earlier.lock());
  }
  Driver driver;
  EXPECT_EQ(Singleton::getInstance<Registered>().value, 0);
  EXPECT_EQ(Singleton::getInstance<Plain>().value, 0);
}

}  // namespace
}  // namespace app
