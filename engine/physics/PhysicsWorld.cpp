/*
 * Keeps rigid boxes in a Box2D world and hands out ids for them instead of pointers. Callers deal
 * in points, Box2D in metres, and values are converted on the way in and out. Bodies stand in
 * bodies_ in the order of their making and leave only all together, so an index holds until clear.
 * That index serves both in the id and as Box2D's user data, and every id is checked by find,
 * which gives null for a stale one.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <atomic>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Process-wide, as the census of objects is: a world may outlive the run that made it.
std::atomic<std::int64_t>& bodiesAlive() {
  static std::atomic<std::int64_t> count{0};
  return count;
}

// Every world and every clearing takes a fresh number, so that no old id reaches a new body.
std::uint64_t nextGeneration() {
  static std::atomic<std::uint64_t> last{0};
  // The first number given is 1, so the 0 of a default BodyId matches no world.
  return ++last;
}

// 250 points are 2.5 metres.
constexpr double metresPerPoint = 1 / PhysicsWorld::pointsPerMetre;

b2Vec2 metres(Point p) {
  return {static_cast<float>(p.x * metresPerPoint), static_cast<float>(p.y * metresPerPoint)};
}

Point points(b2Vec2 v) { return Point{v.x, v.y} * PhysicsWorld::pointsPerMetre; }

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

std::int64_t livePhysicsBodies() { return bodiesAlive().load(); }

// Box2D starts with the same zero gravity as gravity_, so the test for an unchanged value in
// setGravity holds from the first call; a refused gravity leaves both at zero.
PhysicsWorld::PhysicsWorld(Point gravity)
    : world_(std::make_unique<b2World>(b2Vec2{0, 0})), generation_(nextGeneration()) {
  setGravity(gravity);
}

// Box2D would free its bodies by itself, but the process-wide count goes down only in clear.
PhysicsWorld::~PhysicsWorld() { clear(); }

void PhysicsWorld::setGravity(Point gravity) {
  if (!finite(gravity)) {
    logWarning(LogCategory::Physics, "gravity (", gravity.x, ", ", gravity.y, ") refused");
    return;
  }
  // Setting the same gravity every frame must not wake the sleeping bodies.
  if (gravity == gravity_) return;
  gravity_ = gravity;
  world_->SetGravity(metres(gravity));
  // A body asleep would not feel the change.
  for (const Body& body : bodies_) body.body->SetAwake(true);
}

BodyId PhysicsWorld::addStaticBox(const Rect& rect, const Material& material) {
  return add(false, rect.center(), rect.width, rect.height, material);
}

BodyId PhysicsWorld::addDynamicBox(Point centre, double width, double height, const Material& material) {
  return add(true, centre, width, height, material);
}

BodyId PhysicsWorld::add(bool dynamic, Point centre, double width, double height, const Material& material) {
  // The comparisons are negated as a whole so that a NaN size is refused too.
  if (!finite(centre) || !(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height))) {
    // Box2D has no answer for a box without an inside, nor for an infinite place.
    logWarning(LogCategory::Physics, "a box of ", width, " by ", height, " at (", centre.x, ", ", centre.y,
               ") refused");
    return {};
  }
  b2BodyDef def;
  def.type = dynamic ? b2_dynamicBody : b2_staticBody;
  def.position = metres(centre);
  // The size before the push below is the new body's index. bodiesAt looks bodies up by it, so
  // nothing may be added to or taken from bodies_ in between.
  def.userData.pointer = bodies_.size();
  b2Body* body = world_->CreateBody(&def);
  b2PolygonShape shape;
  // SetAsBox takes half sizes: 100 by 50 points become 0.5 and 0.25 metres.
  shape.SetAsBox(static_cast<float>(width / 2 * metresPerPoint),
                 static_cast<float>(height / 2 * metresPerPoint));
  b2FixtureDef fixture;
  fixture.shape = &shape;
  fixture.density = static_cast<float>(material.density);
  fixture.friction = static_cast<float>(material.friction);
  fixture.restitution = static_cast<float>(material.restitution);
  fixture.restitutionThreshold = static_cast<float>(slowestBounce * metresPerPoint);
  body->CreateFixture(&fixture);
  // The half sizes stay in points, as bodiesAt compares them with distances in points.
  bodies_.push_back({body, width / 2, height / 2});
  ++bodiesAlive();
  return {generation_, static_cast<std::uint32_t>(bodies_.size() - 1)};
}

b2Body* PhysicsWorld::find(BodyId id) const {
  return id.world == generation_ && id.index < bodies_.size() ? bodies_[id.index].body : nullptr;
}

// The body is disabled, not destroyed, so its id and place last until putBack.
void PhysicsWorld::takeOut(BodyId id) {
  b2Body* body = find(id);
  if (!body || !body->IsEnabled()) return;
  body->SetLinearVelocity({0, 0});
  body->SetAngularVelocity(0);
  body->SetEnabled(false);
}

void PhysicsWorld::putBack(BodyId id) {
  b2Body* body = find(id);
  // Once more on a body in the world would stop it in its fall.
  if (!body || body->IsEnabled()) return;
  body->SetEnabled(true);
  body->SetLinearVelocity({0, 0});
  body->SetAngularVelocity(0);
  // The body may have been asleep when it was taken out, and would then hang where it is put back.
  body->SetAwake(true);
}

bool PhysicsWorld::isIn(BodyId id) const {
  const b2Body* body = find(id);
  return body && body->IsEnabled();
}

void PhysicsWorld::setTransform(BodyId id, Point centre, double angle) {
  b2Body* body = find(id);
  if (!body) return;
  if (!finite(centre) || !std::isfinite(angle)) {
    logWarning(LogCategory::Physics, "a body's place (", centre.x, ", ", centre.y, ", ", angle, ") refused");
    return;
  }
  body->SetTransform(metres(centre), static_cast<float>(angle));
  // Box2D does not wake a body that is moved by hand; one asleep would stay in the air.
  body->SetAwake(true);
}

Point PhysicsWorld::position(BodyId id) const {
  const b2Body* body = find(id);
  return body ? points(body->GetPosition()) : Point{};
}

double PhysicsWorld::angle(BodyId id) const {
  const b2Body* body = find(id);
  return body ? body->GetAngle() : 0;
}

// Works in two passes: Box2D's tree yields the bodies whose upright bounds come near the point,
// then each is tested exactly in its own frame. Disabled bodies are not in that tree and so are
// not found, and with one fixture to a body none comes up twice.
std::vector<BodyId> PhysicsWorld::bodiesAt(Point point) const {
  if (!finite(point)) return {};
  struct Query : b2QueryCallback {
    bool ReportFixture(b2Fixture* fixture) override {
      found.push_back(static_cast<std::uint32_t>(fixture->GetBody()->GetUserData().pointer));
      // True asks for further candidates; false would end the query at the first.
      return true;
    }
    std::vector<std::uint32_t> found;
  } query;
  const b2Vec2 at = metres(point);
  // The small margin keeps rounding to float from losing a box whose edge runs through the point.
  const b2Vec2 margin{b2_linearSlop, b2_linearSlop};
  world_->QueryAABB(&query, {at - margin, at + margin});

  // The query gives candidates in no useful order; the ids give the order of creation.
  std::ranges::sort(query.found);
  std::vector<BodyId> hits;
  for (const std::uint32_t index : query.found) {
    const Body& body = bodies_[index];
    const Point centre = points(body.body->GetPosition());
    const double turn = body.body->GetAngle(), c = std::cos(turn), s = std::sin(turn);
    const Point d = point - centre;
    // Turns the offset back by the body's angle. For a box turned by 90 degrees (c 0, s 1) a point
    // 10 below the centre, d = (0, 10), becomes (10, 0), on the box's right side.
    const Point local{c * d.x + s * d.y, -s * d.x + c * d.y};
    // A box 100 wide holds -50 but not 50, so of two upright boxes side by side only one claims a
    // point on the shared edge.
    if (local.x >= -body.halfWidth && local.x < body.halfWidth && local.y >= -body.halfHeight &&
        local.y < body.halfHeight)
      hits.push_back({generation_, index});
  }
  return hits;
}

void PhysicsWorld::step(double seconds) {
  if (!(seconds > 0 && std::isfinite(seconds))) return;
  world_->Step(static_cast<float>(seconds), velocityIterations, positionIterations);
}

void PhysicsWorld::clear() {
  for (const Body& body : bodies_) world_->DestroyBody(body.body);
  bodiesAlive() -= static_cast<std::int64_t>(bodies_.size());
  bodies_.clear();
  // Indices start from 0 again after this, so only the new number tells an old id from a new one.
  generation_ = nextGeneration();
}

}  // namespace engine
