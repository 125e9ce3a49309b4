/*
 * Checks particle effects from their description to the screen. EmitterConfig::parse turns XML
 * into a config or refuses it with a log line; ParticleSimulation moves particles by the steps it
 * is given; ParticleSystem sits on a stage, advances with the Driver's frames and draws its
 * particles as one batch. Small config builders, steady() and fountain(), give particles whose
 * place or number can be worked out by hand. Simulations and systems emit nothing until start() is
 * called.
 */
#include <sstream>

#include "engine/core/FrameLoop.h"
#include "engine/display/Painter.h"
#include "engine/display/TouchEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/Support.h"

namespace engine {
namespace {

// Wraps fields in the root element that parse() demands, so a case needs to spell out only what it
// is about.
std::string description(const std::string& fields) {
  return "<?xml version=\"1.0\"?>\n<particleEmitterConfig>\n" + fields + "</particleEmitterConfig>\n";
}

// Counts line ends, which gives the number of log entries as long as each entry ends its line.
int lines(const std::string& text) { return static_cast<int>(std::ranges::count(text, '\n')); }

// Every field set, none to its default.
const std::string full = description(R"(
  <texture name="fire.png" data="H4sIAAAAAAAAA+3BMQEAAADCoPVPbQ0PoAAAAAAAAAAA"/>
  <sourcePosition x="160.00" y="240.00"/>
  <sourcePositionVariance x="7.00" y="8.00"/>
  <speed value="100.00"/>
  <speedVariance value="30.00"/>
  <particleLifeSpan value="2.0000"/>
  <particleLifespanVariance value="0.5000"/>
  <angle value="270.00"/>
  <angleVariance value="10.00"/>
  <gravity x="1.00" y="-20.00"/>
  <radialAcceleration value="3.00"/>
  <tangentialAcceleration value="4.00"/>
  <radialAccelVariance value="5.00"/>
  <tangentialAccelVariance value="6.00"/>
  <startColor red="1.00" green="0.31" blue="0.00" alpha="0.62"/>
  <startColorVariance red="0.10" green="0.20" blue="0.30" alpha="0.40"/>
  <finishColor red="0.50" green="0.60" blue="0.70" alpha="0.00"/>
  <finishColorVariance red="0.01" green="0.02" blue="0.03" alpha="0.04"/>
  <maxParticles value="500"/>
  <startParticleSize value="70.00"/>
  <startParticleSizeVariance value="49.53"/>
  <finishParticleSize value="10.00"/>
  <FinishParticleSizeVariance value="5.00"/>
  <duration value="3.50"/>
  <emitterType value="1"/>
  <maxRadius value="100.00"/>
  <maxRadiusVariance value="11.00"/>
  <minRadius value="12.00"/>
  <minRadiusVariance value="13.00"/>
  <rotatePerSecond value="14.00"/>
  <rotatePerSecondVariance value="15.00"/>
  <blendFuncSource value="770"/>
  <blendFuncDestination value="1"/>
  <rotationStart value="16.00"/>
  <rotationStartVariance value="17.00"/>
  <rotationEnd value="18.00"/>
  <rotationEndVariance value="19.00"/>
)");

// Has to match the full description above value for value; a field changed in one must be changed
// in the other. The names differ in places: radialAccelVariance becomes
// radialAccelerationVariance, and FinishParticleSizeVariance becomes finishSizeVariance. The
// texture element has no counterpart here.
EmitterConfig fullConfig() {
  EmitterConfig c;
  c.sourcePosition = {160, 240};
  c.sourcePositionVariance = {7, 8};
  c.speed = 100, c.speedVariance = 30;
  c.lifespan = 2, c.lifespanVariance = 0.5;
  c.angle = 270, c.angleVariance = 10;
  c.gravity = {1, -20};
  c.radialAcceleration = 3, c.tangentialAcceleration = 4;
  c.radialAccelerationVariance = 5, c.tangentialAccelerationVariance = 6;
  c.startColor = {1, 0.31, 0, 0.62};
  c.startColorVariance = {0.1, 0.2, 0.3, 0.4};
  c.finishColor = {0.5, 0.6, 0.7, 0};
  c.finishColorVariance = {0.01, 0.02, 0.03, 0.04};
  c.maxParticles = 500;
  c.startSize = 70, c.startSizeVariance = 49.53, c.finishSize = 10, c.finishSizeVariance = 5;
  c.duration = 3.5;
  c.emitterType = EmitterConfig::Type::Radial;
  c.maxRadius = 100, c.maxRadiusVariance = 11, c.minRadius = 12, c.minRadiusVariance = 13;
  c.rotatePerSecond = 14, c.rotatePerSecondVariance = 15;
  c.blendSource = 770, c.blendDestination = 1;
  c.rotationStart = 16, c.rotationStartVariance = 17, c.rotationEnd = 18, c.rotationEndVariance = 19;
  return c;
}

// Starts from a default config and applies only the change, so a case also checks that every field
// it does not mention kept its default.
template <class Change>
EmitterConfig defaultsAnd(Change change) {
  EmitterConfig c;
  change(c);
  return c;
}

TEST(EmitterConfig, ReadsTheFieldsOfADescription) {
  // An expected value of nullopt means the description must be refused as a whole, not read in
  // part.
  const struct {
    std::string what, text;
    std::optional<EmitterConfig> expected;
    std::string log;  // what its one log line says; nothing when empty
  } cases[] = {
      {"a full description", full, fullConfig(), ""},
      {"a minimal one", "<particleEmitterConfig/>", EmitterConfig{}, ""},
      {"missing fields and attributes, unknown ones and other spellings",
       description(R"(<gravity y="9.5"/> <particleLifespan value="1"/> <maxParticles value="20.4"/>
                      <finishParticleSizeVariance value="3"/> <startColor alpha="0.5"/> <wind value="x"/>)"),
       defaultsAnd([](EmitterConfig& c) {
         // Only y was given; x has to stay at 0.
         c.gravity = {0, 9.5};
         c.lifespan = 1;
         // The count was written as 20.4 and is brought to a whole number.
         c.maxParticles = 20;
         // The full description spells this element with a capital F; both spellings have to reach
         // the same field.
         c.finishSizeVariance = 3;
         // One attribute of a colour may come alone, and the other three keep their defaults.
         c.startColor.alpha = 0.5;
       }),
       ""},
      {"numbers with spaces and exponents",
       description(R"(<speed value=" 1.5e2 "/> <emitterType value="0"/> <duration value="-1"/>)"),
       defaultsAnd([](EmitterConfig& c) { c.speed = 150; }), ""},
      {"too many particles", description(R"(<maxParticles value="1e12"/>)"),
       defaultsAnd([](EmitterConfig& c) { c.maxParticles = EmitterConfig::particleLimit; }),
       "maxParticles 1e+12 taken as 2000"},
      {"negative counts and lives",
       description(R"(<maxParticles value="-5"/> <particleLifeSpan value="-2"/>)"), EmitterConfig{}, ""},
      {"huge values", description(R"(<speed value="1e300"/> <gravity x="-1e9" y="2"/>)"),
       defaultsAnd([](EmitterConfig& c) {
         // Values beyond the limit are pulled back to it and not refused. Both clamped values of
         // this description share one log line, which names them in turn.
         c.speed = EmitterConfig::largest;
         // Clamping keeps the sign, and y, being within range, passes through unchanged.
         c.gravity = {-EmitterConfig::largest, 2};
       }),
       "taken as that: speed value, gravity x"},
      {"a word for a number", description(R"(<speed value="fast"/>)"), std::nullopt,
       "not a number: speed value=\"fast\""},
      {"not a number", description(R"(<angle value="nan"/>)"), std::nullopt, "not a number: angle"},
      {"an infinity", description(R"(<startColor red="1e999"/>)"), std::nullopt,
       "not a number: startColor red"},
      {"an empty value", description(R"(<duration value=""/>)"), std::nullopt, "not a number: duration"},
      {"trailing text", description(R"(<maxParticles value="12px"/>)"), std::nullopt, "not a number"},
      {"a wrong root", "<TextureAtlas><speed value=\"1\"/></TextureAtlas>", std::nullopt,
       "the root is \"TextureAtlas\""},
      {"no XML", "particleEmitterConfig", std::nullopt, "emitter description"},
      {"broken XML", "<particleEmitterConfig><speed value=\"1\">", std::nullopt, "invalid XML"},
      {"nothing", "", std::nullopt, "emitter description"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case, begun before parsing, so that the line count below belongs to
    // this description alone.
    const LogCapture log;
    const auto config = EmitterConfig::parse(c.text);
    EXPECT_EQ(config.has_value(), c.expected.has_value()) << c.what;
    // Skips the comparison when either side is empty, as the check above has then already told the
    // result.
    if (config && c.expected) {
      EXPECT_TRUE(*config == *c.expected) << c.what;
    }
    // Exactly one line however many values were at fault, and none at all for a description that
    // was taken as it stood.
    EXPECT_EQ(lines(log.text()), c.log.empty() ? 0 : 1) << c.what << ": " << log.text();
    if (!c.log.empty()) {
      EXPECT_THAT(log.text(), HasSubstr(c.log)) << c.what;
    }
  }
}

// Looks at every number of a particle listed here, since one NaN or infinity in any of them would
// spread to later steps or to the vertices.
bool finite(const Particle& p) {
  for (const double value : {p.x, p.y, p.velocityX, p.velocityY, p.radius, p.turn, p.size, p.rotation,
                             p.color.red, p.color.green, p.color.blue, p.color.alpha, p.timeLeft}) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

// Whatever a description holds, what it makes moves and shows only finite numbers.
TEST(ParticleSimulation, HostileDescriptionsMakeNoParticleThatIsNotANumber) {
  const std::string huge = "1e300";
  // Every field, each number VALUE.
  const std::string everything = [] {
    // The names are split at spaces, so the breaks between the literals mean nothing as long as
    // each literal ends in a space. The particle count and the emitter type are missing on
    // purpose: with() adds those, as they must hold sensible values.
    std::istringstream values(
        "speed speedVariance particleLifeSpan particleLifespanVariance angle angleVariance "
        "radialAcceleration "
        "tangentialAcceleration radialAccelVariance tangentialAccelVariance startParticleSize "
        "startParticleSizeVariance finishParticleSize FinishParticleSizeVariance maxRadius maxRadiusVariance "
        "minRadius minRadiusVariance rotatePerSecond rotatePerSecondVariance rotationStart "
        "rotationStartVariance "
        "rotationEnd rotationEndVariance");
    std::string fields;
    // These fields have a single value attribute; the two loops after this one add the points and
    // the colours, which need more.
    for (std::string name; values >> name;) fields += "<" + name + " value=\"VALUE\"/>";
    for (const std::string name : {"sourcePositionVariance", "gravity"})
      fields += "<" + name + " x=\"VALUE\" y=\"VALUE\"/>";
    for (const std::string name : {"startColor", "startColorVariance", "finishColor", "finishColorVariance"})
      fields += "<" + name + " red=\"VALUE\" green=\"VALUE\" blue=\"VALUE\" alpha=\"VALUE\"/>";
    return fields;
  }();
  const auto with = [&](const std::string& value, const std::string& type) {
    std::string fields = everything;
    // Searches from the start each time and replaces the five letters of the placeholder until
    // none is left. This ends only because no value passed in contains the placeholder itself.
    for (std::size_t at; (at = fields.find("VALUE")) != std::string::npos;) fields.replace(at, 5, value);
    // Asks for 2000 particles, the most a config may have, so that the bound on their number is
    // tested too.
    return description(fields + "<maxParticles value=\"2000\"/><emitterType value=\"" + type + "\"/>");
  };
  // The first six set every listed field to one extreme under a given emitter type. The last three
  // aim at lives of zero or nearly zero, where dividing by the life would blow up, combined with
  // large accelerations, sizes or spreads.
  const std::string cases[] = {
      with(huge, "0"),
      with(huge, "1"),
      with("-" + huge, "0"),
      with("-" + huge, "1"),
      with("1e-300", "0"),
      with("-3", "1"),
      description(
          R"(<maxParticles value="100"/> <particleLifeSpan value="0"/> <startParticleSize value="5"/>)"),
      description(
          R"(<maxParticles value="100"/> <particleLifeSpan value="0"/> <particleLifespanVariance value="1"/>
                     <radialAcceleration value="1e6"/> <finishParticleSize value="1e6"/>)"),
      description(
          R"(<maxParticles value="2000"/> <particleLifeSpan value="1e-9"/> <particleLifespanVariance value="1e6"/>
                     <duration value="1e-7"/>)"),
  };
  Driver driver;
  // Clamped values are logged, and many of these cases have them by the dozen.
  const LogCapture quiet;
  for (const auto& text : cases) {
    const auto config = EmitterConfig::parse(text);
    // Extreme numbers are still numbers: they have to be accepted and limited, or the simulation
    // below would never be put to the test.
    ASSERT_TRUE(config) << text;
    ParticleSimulation simulation(*config);
    simulation.start();
    // The peak over all steps, since particles may have died again by the last one.
    std::size_t most = 0;
    // Ordinary frames come first, then a long step, a tiny one and one of 1e7 seconds, and at last
    // zero, negative and NaN. One simulation takes them all in turn, so damage done by an early
    // step would still show in the later ones.
    for (const double step : {1 / 30.0, 1 / 30.0, 0.5, 1e-9, 1e7, 1 / 60.0, 0.0, -1.0, std::nan("")}) {
      simulation.advance(step, Random::current());
      most = std::max(most, simulation.particles().size());
      EXPECT_TRUE(std::ranges::all_of(simulation.particles(), finite)) << text << " after a step of " << step;
    }
    // Holds even after the step of 1e7 seconds, in which countless births fall due.
    EXPECT_LE(most, static_cast<std::size_t>(config->maxParticles)) << text;
  }
}

// One particle at a time that lives two seconds and takes every value at its middle.
EmitterConfig steady(EmitterConfig::Type type) {
  EmitterConfig c;
  c.emitterType = type;
  // With room for one particle only, the one looked at after a second is the one born at the
  // start.
  c.maxParticles = 1, c.lifespan = 2;
  c.speed = 100, c.gravity = {0, 50};
  c.maxRadius = 100, c.rotatePerSecond = 90;
  // The start and finish values are chosen so that halfway through the life each has a plain
  // value: size 20, half red and half blue, alpha 0.5.
  c.startSize = 10, c.finishSize = 30;
  c.startColor = {1, 0, 0, 1}, c.finishColor = {0, 0, 1, 0};
  // In degrees, as in the description; the particle itself holds radians.
  c.rotationEnd = 180;
  return c;
}

TEST(ParticleSimulation, BothEmitterTypesMoveAndChangeTheirParticlesOverTheirLives) {
  const struct {
    EmitterConfig::Type type;
    Point at;  // after a second
  } cases[] = {
      // Straight on at 100 a second, falling at 50 a second squared, a step at a time.
      {EmitterConfig::Type::Gravity, {100, 50.0 / 900 * 30 * 31 / 2}},
      // Halfway from the largest radius to none, a quarter turn on from the angle.
      {EmitterConfig::Type::Radial, {0, -50}},
  };
  Driver driver;
  for (const auto& c : cases) {
    ParticleSimulation simulation(steady(c.type));
    // With the emitter at the origin, a particle's position is also its offset from where it was
    // born.
    simulation.setEmitter({0, 0});
    simulation.start();
    // Thirty steps of a thirtieth make one second, half of the two-second life.
    for (int i = 0; i < 30; ++i) simulation.advance(1 / 30.0, Random::current());
    ASSERT_EQ(simulation.particles().size(), 1u);
    const Particle& p = simulation.particles()[0];
    EXPECT_NEAR(p.x, c.at.x, 1e-6);
    // For gravity, each step adds 50/30 to the speed before the particle moves, so step n falls n
    // * 50/900. The sum of 1 to 30 is 465, which gives 25.83 and not the 25 of the smooth formula.
    // For the radial type the radius has shrunk to 50, and a quarter turn puts the particle at y =
    // -50.
    EXPECT_NEAR(p.y, c.at.y, 1e-6);
    EXPECT_NEAR(p.size, 20, 1e-9);
    // Half of 180 degrees.
    EXPECT_NEAR(p.rotation, pi / 2, 1e-9);
    EXPECT_NEAR(p.color.red, 0.5, 1e-9);
    EXPECT_NEAR(p.color.blue, 0.5, 1e-9);
    EXPECT_NEAR(p.color.alpha, 0.5, 1e-9);
    EXPECT_NEAR(p.timeLeft, 1, 1e-9);
  }

  // Radial acceleration drives a particle away from where it was born, tangential acceleration clockwise.
  EmitterConfig pushed = steady(EmitterConfig::Type::Gravity);
  // Without gravity, any movement in y can come only from the tangential acceleration.
  pushed.gravity = {};
  pushed.radialAcceleration = 100;
  pushed.tangentialAcceleration = 100;
  ParticleSimulation simulation(pushed);
  simulation.start();
  for (int i = 0; i < 30; ++i) simulation.advance(1 / 30.0, Random::current());
  // At its steady 100 a second the particle would gain only 100 in this time; the bounds leave
  // room for how the steps add up.
  EXPECT_GT(simulation.particles()[0].x, 130);
  EXPECT_GT(simulation.particles()[0].y, 10);
}

// Lives of exactly a second, endless, at 120 a second.
EmitterConfig fountain() {
  EmitterConfig c;
  // The rate is the particle limit over the life, 120 / 1. A life without variance keeps births
  // and deaths in balance, and a duration of -1 never ends.
  c.maxParticles = 120, c.lifespan = 1, c.lifespanVariance = 0, c.duration = -1;
  c.speed = 60, c.angleVariance = 180, c.startSize = 8, c.finishSize = 2;
  return c;
}

Ref<Texture> dot() { return Texture::fromPixels(Pixels(4, 4, Rgba::of(0xFFFFFF))); }

TEST(ParticleSystem, EmitsAtItsRateAndStops) {
  Driver driver;
  const auto system = driver.stage().addChild(make<ParticleSystem>(fountain(), dot()));
  EXPECT_EQ(system->emissionRate(), 120);
  driver.advanceFrames(3);
  EXPECT_EQ(system->numParticles(), 0) << "nothing before it starts";

  system->start();
  // Read before any frame runs, so the expected count follows the driver's own clock and not an
  // assumed frame length.
  const double started = driver.seconds();
  driver.advanceFrames(15);
  // One particle either way, since a birth may fall just before or just after a frame.
  EXPECT_NEAR(system->numParticles(), system->emissionRate() * (driver.seconds() - started), 1);
  driver.advanceSeconds(2);
  // After more than one life the number stays at rate times life, 120.
  EXPECT_NEAR(system->numParticles(), 120, 1) << "as many die as are born";

  // Passing true also takes away the particles already there, at once and not at the next frame.
  system->stop(true);
  EXPECT_EQ(system->numParticles(), 0);
  EXPECT_FALSE(system->isEmitting());
  driver.advanceFrames(5);
  EXPECT_EQ(system->numParticles(), 0);

  // Stopped without clearing, the particles there are live out their lives.
  system->start();
  // Longer than one life, so the system is full and has particles of every age when it stops.
  driver.advanceSeconds(1.5);
  system->stop();
  const int left = system->numParticles();
  driver.advanceFrames();
  EXPECT_GT(system->numParticles(), 0);
  // Within one frame the oldest die and no new ones take their place.
  EXPECT_LT(system->numParticles(), left);
  // The youngest was born just before the stop and has at most one second to live.
  driver.advanceSeconds(1);
  EXPECT_EQ(system->numParticles(), 0);

  // A duration ends the emission by itself.
  EmitterConfig burst = fountain();
  // A quarter of a second at 120 a second makes 30 particles. At 0.5 seconds all of them still
  // live; the last is gone by 1.25, before the check at 1.5.
  burst.duration = 0.25;
  const auto once = driver.stage().addChild(make<ParticleSystem>(burst, dot()));
  once->start();
  driver.advanceSeconds(0.5);
  EXPECT_FALSE(once->isEmitting());
  EXPECT_NEAR(once->numParticles(), 30, 1);
  driver.advanceSeconds(1);
  EXPECT_EQ(once->numParticles(), 0);
}

// Declared here for the next test and defined after it, beside the sink it uses.
std::vector<Batch> batchesOf(const Stage& stage);

TEST(ParticleSystem, MovesOnlyWithFramesAndShowsEachMove) {
  Driver driver;
  const auto system = driver.stage().addChild(make<ParticleSystem>(fountain(), dot()));
  // Whether a frame after one drawn had nothing new to draw.
  const auto still = [&] {
    // Marks the stage as drawn, so that whatever change is reported below was made by the one
    // frame that follows.
    Stage::frameDrawn();
    driver.advanceFrames();
    return !driver.stage().changedSinceDrawn();
  };
  driver.advanceFrames();
  // Asked twice, so that a change left over for the frame after would be noticed as well.
  EXPECT_TRUE(still() && still()) << "not started, it shows no change";

  system->start();
  // Once started, each frame has to report a change, or the moving particles would not be drawn
  // anew.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(still()) << "frame " << i;
  const auto before = system->particles();
  // Only the drawing matters here; the batches are thrown away.
  batchesOf(driver.stage());
  ASSERT_EQ(system->particles().size(), before.size());
  EXPECT_EQ(system->particles().front().x, before.front().x) << "drawing moves nothing";
  driver.advanceFrames();
  EXPECT_NE(system->particles().front().x, before.front().x);

  // Clears what the frames before have marked, so the change seen next can come only from the
  // stop.
  Stage::frameDrawn();
  system->stop(true);
  EXPECT_TRUE(driver.stage().changedSinceDrawn()) << "the particles it took away";
  // With no particles and no emission the system goes quiet again and costs no further drawing.
  EXPECT_TRUE(still() && still());
}

struct Kept : Painter::Sink {
  void submit(const Batch& batch) override { batches.push_back(batch); }
  std::vector<Batch> batches;
};

// Draws the stage as it stands, without advancing it: two calls in a row see the same particles in
// the same places.
std::vector<Batch> batchesOf(const Stage& stage) {
  Kept sink;
  Painter painter(sink);
  painter.setClip(stage.viewport());
  stage.draw(painter, {}, 1);
  painter.flush();
  return sink.batches;
}

TEST(ParticleSystem, DrawsEveryParticleInOneBatchUnderItsAlphaAndScale) {
  Driver driver;
  const auto texture = dot();
  EmitterConfig config = fountain();
  // Gives the blend pair that makes the system add.
  config.blendDestination = 1;
  const auto system = driver.stage().addChild(make<ParticleSystem>(config, texture));
  // Well into the stage, so the spreading particles stay inside the clip and none is left out of
  // the vertex count.
  system->setPosition(500, 400);
  system->start();
  driver.advanceSeconds(0.5);

  const auto plain = batchesOf(driver.stage());
  ASSERT_EQ(plain.size(), 1u);
  // The batch has to point at the very source of the texture passed in.
  EXPECT_EQ(plain[0].source, &texture->source());
  EXPECT_EQ(plain[0].blend, BlendMode::Add);
  // Four corners for each particle.
  ASSERT_EQ(plain[0].vertices.size(), 4u * system->numParticles());

  system->setAlpha(0.5);
  system->setScaleX(2);
  system->setScaleY(0.25);
  // No frame has passed since the first drawing, so vertex i here is vertex i there and the two
  // can be compared in pairs.
  const auto changed = batchesOf(driver.stage());
  ASSERT_EQ(changed.size(), 1u);
  ASSERT_EQ(changed[0].vertices.size(), plain[0].vertices.size());
  for (std::size_t i = 0; i < plain[0].vertices.size(); ++i) {
    const Vertex &a = plain[0].vertices[i], &b = changed[0].vertices[i];
    // Scaling works about the system's own position, (500, 400): a corner 10 to the right of it
    // moves to 20, and one 8 below it to 2.
    EXPECT_NEAR(b.x - 500, (a.x - 500) * 2, 1e-3);
    EXPECT_NEAR(b.y - 400, (a.y - 400) * 0.25, 1e-3);
    // Alpha is stored in whole steps, so halving it may be off by one through rounding.
    EXPECT_NEAR(b.color.a, a.color.a * 0.5, 1);
  }
}

TEST(ParticleSystem, LetsTouchesThrough) {
  Driver driver;
  int touches = 0;
  addQuad(driver.stage(), "under", {0, 0, 200, 200})->addEventListener(TouchEvent::TOUCH, counting(touches));
  EmitterConfig config = fountain();
  // Particles this large lie over the tapped point, so a system that took touches would be hit.
  config.startSize = 400;
  const auto system = driver.stage().addChild(make<ParticleSystem>(config, dot()));
  system->setPosition(100, 100);
  // Even when asked to be touchable, the system must not keep a touch from what lies beneath.
  system->setTouchable(true);
  system->start();
  driver.advanceSeconds(0.5);
  driver.tap(100, 100);
  EXPECT_EQ(touches, 2) << "began and ended, on what is under it";
}

// A system holds the caller's texture, never a copy: building and disposing many leaves the count as it was.
TEST(ParticleSystem, SharesItsTexture) {
  Driver driver;
  const auto texture = dot();
  // Taken once the texture exists, so it is already part of the count that must not change.
  const auto before = driver.runtime().counters().textures.textures;
  for (int i = 0; i < 100; ++i) {
    const auto system = driver.stage().addChild(make<ParticleSystem>(fountain(), texture));
    system->start();
    driver.advanceFrames();
    EXPECT_EQ(driver.runtime().counters().textures.textures, before);
    // Every other system is cleared before it goes; the rest are removed with their particles
    // still alive.
    if (i % 2) system->stop(true);
    // Passing true disposes the system as well, which must not dispose the texture it was lent.
    system->removeFromParent(true);
  }
  driver.advanceFrames();
  EXPECT_EQ(driver.runtime().counters().textures.textures, before);
  EXPECT_TRUE(texture->hasPixels()) << "the caller's to free";
  // By now the loop's own references are gone too, so a system still counted would be held by
  // something else.
  EXPECT_EQ(driver.runtime().counters().objects["engine::ParticleSystem"], 0);
}

TEST(ParticleSystem, TakesItsBlendModeFromTheDescription) {
  // Source and destination are the two blend factors of a description. The last two pairs match no
  // known mode: they fall back to Normal and say so in the log. The very last shows that a
  // destination of 1 alone does not make a system add.
  const struct {
    int source, destination;
    BlendMode mode;
    bool logged;
  } cases[] = {
      {770, 1, BlendMode::Add, false},      {1, 1, BlendMode::Add, false},
      {770, 771, BlendMode::Normal, false}, {1, 771, BlendMode::Normal, false},
      {774, 0, BlendMode::Normal, true},    {0, 1, BlendMode::Normal, true},
  };
  Driver driver;
  for (const auto& c : cases) {
    EmitterConfig config = fountain();
    config.blendSource = c.source, config.blendDestination = c.destination;
    // One capture for each pair, so a line logged for one cannot be taken for another's.
    const LogCapture log;
    EXPECT_EQ(make<ParticleSystem>(config, dot())->blendMode(), c.mode) << c.source << ", " << c.destination;
    EXPECT_EQ(log.text().empty(), !c.logged) << c.source << ", " << c.destination;
  }
}

}  // namespace
}  // namespace engine
