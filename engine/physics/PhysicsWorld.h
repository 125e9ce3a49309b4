#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

class b2Body;
class b2World;

namespace engine {

// How a body slides, bounces and weighs. Density is per square metre of 100 by 100 points.
struct Material {
  double density = 1, friction = 0.2, restitution = 0;

  static Material wood() { return {.density = 0.6, .friction = 0.5, .restitution = 0.2}; }
};

// A body of one world. One from another world, from before a `clear()`, or a default one, does nothing.
struct BodyId {
  std::uint64_t world = 0;
  std::uint32_t index = 0;
  bool operator==(const BodyId&) const = default;
};

// Rigid boxes on Box2D, measured in points, seconds and radians (clockwise, as the screen's y points down).
// Nothing steps it on its own: its owner calls `step` once a frame.
class PhysicsWorld : public Object {
 public:
  static constexpr double pointsPerMetre = 100;
  static constexpr int velocityIterations = 8, positionIterations = 3;
  // Slower hits do not bounce, in points a second. At Box2D's own 100 a box resting under the game's gravity
  // gained as much in each 1/30 s step and bounced on the spot, never to sleep.
  static constexpr double slowestBounce = 300;

  explicit PhysicsWorld(Point gravity = {});
  ~PhysicsWorld() override;

  // In points per second squared; every body wakes to it.
  void setGravity(Point gravity);
  Point gravity() const { return gravity_; }

  BodyId addStaticBox(const Rect& rect, const Material& material = Material::wood());
  BodyId addDynamicBox(Point centre, double width, double height, const Material& material);

  // Out of the world a body stays where it is, moves only by `setTransform` and touches nothing; put back,
  // it starts at rest. Doing either twice changes nothing.
  void takeOut(BodyId id);
  void putBack(BodyId id);
  bool isIn(BodyId id) const;

  void setTransform(BodyId id, Point centre, double angle);
  // The centre; the origin for an id that does nothing.
  Point position(BodyId id) const;
  double angle(BodyId id) const;

  // The bodies in the world whose box holds the point, in the order they were added. A box holds its left and
  // top edges but not its right and bottom ones, in its own turned frame.
  std::vector<BodyId> bodiesAt(Point point) const;

  void step(double seconds);
  // Removes every body; their ids do nothing from now on.
  void clear();
  int bodyCount() const { return static_cast<int>(bodies_.size()); }

 private:
  struct Body {
    b2Body* body;
    double halfWidth, halfHeight;
  };

  b2Body* find(BodyId id) const;
  BodyId add(bool dynamic, Point centre, double width, double height, const Material& material);

  std::unique_ptr<b2World> world_;
  std::vector<Body> bodies_;
  std::uint64_t generation_;
  Point gravity_;
};

// Bodies alive in all worlds, for the runtime's counters.
std::int64_t livePhysicsBodies();

}  // namespace engine
