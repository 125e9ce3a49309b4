/*
 * Runs the built-in particle effects at two levels: first their configuration text, parsed and
 * stepped in a bare simulation, then the display object that turns a type number into a live
 * system on the stage. Time passes only through explicit steps or the driver's frames, so a test
 * can look at the same moment twice. Lifetimes are followed from two sides, through weak
 * references and through the runtime's count of live objects, because an effect that has dropped
 * its system can no longer show whether something else holds it. The last test needs the OpenGL
 * renderer, since it counts real textures.
 */
#include "app/particle/DurvanParticle.h"
#include "app/particle/ParticleAsset.h"
#include "engine/display/TouchEvent.h"
#include "engine/particles/ParticleSimulation.h"
#include "tests/Support.h"

namespace app {
namespace {

// Counts the live systems of the whole runtime by class name, so one that was detached but is
// still held somewhere shows up too. The tests let a frame pass after a replacement or a disposal
// before they ask.
std::int64_t systemsAlive(Driver& driver) {
  return driver.runtime().counters().objects["engine::ParticleSystem"];
}

// What a system's particles are, to tell whether it has moved.
std::vector<double> positions(const ParticleSystem& system) {
  // Three numbers per particle in one flat list: two lists differ when a particle moved or changed
  // size, and also when one was born or died.
  std::vector<double> all;
  for (const Particle& p : system.particles()) all.insert(all.end(), {p.x, p.y, p.size});
  return all;
}

TEST(ParticleAsset, EachBuiltInEffectParsesAndStaysWithinItsSize) {
  struct Case {
    int type;
    int mostParticles;
    // How far above the emitter its particles reach, at most, once it has run a while.
    double lowest, highest;
  };
  // The columns are type, most particles, and the band in which the highest point must fall: type
  // 0 has to rise between 45 and 80 above the emitter.
  const Case cases[] = {{0, 150, 45, 80}, {1, 200, 60, 120}, {2, 150, 0, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Driver driver;
    const auto config = EmitterConfig::parse(ParticleAsset::particleXML(c.type));
    ASSERT_TRUE(config);
    EXPECT_GT(config->maxParticles, 0);
    EXPECT_LE(config->maxParticles, c.mostParticles);
    EXPECT_EQ(config->blendDestination, 1) << "its light adds";
    EXPECT_LT(config->duration, 0) << "it runs until it is disposed";
    ParticleSimulation simulation(*config);
    simulation.start();
    // y grows downwards, so the highest particle has the smallest y. Starting from 0 means
    // particles that only sink leave `top` at 0, which the lower bound of type 2 accepts.
    double top = 0;
    // 90 steps of 1/30 second make three seconds, and the peak is kept over all of them, not just
    // read at the end.
    for (int frame = 0; frame < 90; ++frame) {
      simulation.advance(1.0 / 30, Random::current());
      for (const Particle& p : simulation.particles()) top = std::min(top, p.y);
    }
    EXPECT_GE(-top, c.lowest);
    EXPECT_LE(-top, c.highest);
  }
  Driver driver;
  EXPECT_EQ(ParticleAsset::particleXML(0), ParticleAsset::particleXML0());
  EXPECT_EQ(ParticleAsset::particleXML(1), ParticleAsset::particleXML1());
  EXPECT_EQ(ParticleAsset::particleXML(2), ParticleAsset::particleXML2());
  EXPECT_EQ(ParticleAsset::particleXML(3), "");
  const auto texture = ParticleAsset::particleTextrue();
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 32);
  EXPECT_EQ(texture->height(), 32);
  EXPECT_EQ(ParticleAsset::particleTextrue(), texture) << "one texture for every effect";
}

TEST(DurvanParticle, EmitsFromTheFirstFrameAndMovesOnlyWithFrames) {
  Driver driver;
  const auto effect = driver.stage().addChild(make<DurvanParticle>());
  effect->init(2);
  ASSERT_TRUE(effect->system());
  EXPECT_EQ(effect->numChildren(), 1);
  // init builds and attaches the system but emits nothing itself; the first particles come with
  // the first frame.
  EXPECT_EQ(effect->system()->numParticles(), 0);
  driver.advanceFrames(1);
  EXPECT_GT(effect->system()->numParticles(), 0) << "nothing in the first frame";
  const auto before = positions(*effect->system());
  EXPECT_EQ(positions(*effect->system()), before);
  driver.advanceFrames(1);
  EXPECT_NE(positions(*effect->system()), before);
  driver.advanceSeconds(20);
  EXPECT_TRUE(effect->system()->isEmitting()) << "it runs until it is disposed";
  EXPECT_GT(effect->system()->numParticles(), 0);
}

TEST(DurvanParticle, TapsReachWhatLiesBeneath) {
  Driver driver;
  // The quad covers 300 to 500 across and 400 to 600 down. The effect is added after it and so
  // lies above it, and the taps land 10 and 30 above the emitter, among the rising particles.
  const auto under = addQuad(driver.stage(), "under", {300, 400, 200, 200});
  int taps = 0;
  under->addEventListener(TouchEvent::TOUCH, unowned([&](TouchEvent& event) {
                            // Only the end of a touch counts, so a tap adds one and not one per
                            // phase.
                            if (event.getTouch(under.get(), TouchPhase::Ended)) ++taps;
                          }));
  const auto effect = driver.stage().addChild(make<DurvanParticle>());
  effect->setPosition(400, 500);
  effect->init(1);
  driver.advanceSeconds(1);
  ASSERT_GT(effect->system()->numParticles(), 0);
  driver.tap(400, 490);
  driver.tap(410, 470);
  EXPECT_EQ(taps, 2);
}

TEST(DurvanParticle, EachInitReplacesTheLastAndATypeThereIsNotBuildsNothing) {
  Driver driver;
  const auto effect = driver.stage().addChild(make<DurvanParticle>());
  effect->init(0);
  // Weak, so that the test does not itself keep the first system alive.
  const Weak<ParticleSystem> first = effect->system();
  driver.advanceFrames(2);
  effect->init(1);
  // Looked at before any frame has passed: the old system must go within init, not at some later
  // clean-up.
  EXPECT_FALSE(first.lock()) << "the first system lives on";
  EXPECT_EQ(effect->numChildren(), 1);
  EXPECT_EQ(effect->system()->config().maxParticles, EmitterConfig::parse(ParticleAsset::particleXML1())->maxParticles);
  driver.advanceFrames(1);
  EXPECT_EQ(systemsAlive(driver), 1);

  // Type 3 comes while the system of type 1 still runs and must remove it; -1 then comes to an
  // effect that is already empty.
  for (const int type : {3, -1}) {
    SCOPED_TRACE(type);
    const LogCapture log;
    effect->init(type);
    EXPECT_FALSE(effect->system());
    EXPECT_EQ(effect->numChildren(), 0);
    driver.advanceFrames(1);
    EXPECT_EQ(systemsAlive(driver), 0);
    EXPECT_THAT(log.text(), HasSubstr("there is no particle effect " + std::to_string(type)));
  }
}

TEST(DurvanParticle, DisposalStopsTheEffectAndIsHarmlessBeforeInitAndTwice) {
  Driver driver;
  const auto never = driver.stage().addChild(make<DurvanParticle>());
  never->dispose();
  never->dispose();
  EXPECT_TRUE(never->disposed());
  never->init(2);
  EXPECT_FALSE(never->system()) << "a disposed effect starts again";

  const auto effect = driver.stage().addChild(make<DurvanParticle>());
  effect->init(2);
  driver.advanceSeconds(1);
  // Taken before the disposal, because afterwards the effect hands out no system to watch.
  const Weak<ParticleSystem> system = effect->system();
  ASSERT_GT(system.lock()->numParticles(), 0);
  effect->dispose();
  effect->dispose();
  EXPECT_FALSE(effect->system());
  EXPECT_FALSE(system.lock());
  EXPECT_EQ(effect->numChildren(), 0);
  driver.advanceFrames(1);
  EXPECT_EQ(systemsAlive(driver), 0);
  // Removing with `true` disposes once more, now through the display list.
  effect->removeFromParent(true);
  never->removeFromParent(true);
  EXPECT_EQ(systemsAlive(driver), 0);
}

// However many effects are built, and of whatever type, they draw one texture, also once its pixels are on
// the renderer.
TEST(OpenGL, EveryParticleEffectSharesOneTextureOnceItIsOnTheRenderer) {
  Driver driver({.renderer = RendererKind::OpenGL});
  const auto first = driver.stage().addChild(make<DurvanParticle>());
  first->setPosition(300, 400);
  first->init(0);
  driver.advanceFrames(2);
  (void)driver.screenshot();
  ASSERT_TRUE(ParticleAsset::particleTextrue()->source().pixels.empty()) << "its pixels are on the renderer";
  // The baseline is read after the first effect has been drawn, so it already includes the shared
  // texture. Three more effects and a second init of the first must leave it as it is.
  const std::int64_t textures = driver.runtime().counters().textures.textures;
  for (const int type : {0, 1, 2}) {
    const auto more = driver.stage().addChild(make<DurvanParticle>());
    more->setPosition(200 + 200 * type, 500);
    more->init(type);
  }
  first->init(2);
  driver.advanceFrames(2);
  (void)driver.screenshot();
  EXPECT_EQ(driver.runtime().counters().textures.textures, textures);
}

}  // namespace
}  // namespace app
