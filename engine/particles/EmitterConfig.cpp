/*
 * Turns an XML particle description into an EmitterConfig. parse checks the root, then passes the
 * fields through a FieldReader, which gathers problems instead of returning them, so parse looks
 * at them once after the last read. A text that is not a number rejects the whole description,
 * while a bounded field beyond the largest value is clamped and logged. An absent element or
 * attribute leaves the field's earlier value in place.
 */
#include "engine/particles/EmitterConfig.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/assets/AtlasXml.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::string_view source = "emitter description";

// Reads the fields of one description, noting the first that is not a number and those it had to clamp.
class FieldReader {
 public:
  // Only a handle into the document is kept, so the document must outlive the reader.
  explicit FieldReader(const pugi::xml_node& root) : root_(root) {}

  // The first of the names that is there; older files spell some of them differently.
  void value(std::initializer_list<const char*> names, double& field) {
    // With both spellings present, the one listed first wins.
    if (const pugi::xml_node node = find(names)) read(node, "value", field);
  }
  // For a number that its caller bounds itself.
  void unbounded(const char* name, double& field) {
    // The number arrives as written, so a warning about it can show the original.
    if (const pugi::xml_node node = root_.child(name)) read(node, "value", field, false);
  }
  void pair(const char* name, Point& field) {
    // Each half stands alone: with only x given, y keeps its value.
    if (const pugi::xml_node node = root_.child(name)) read(node, "x", field.x), read(node, "y", field.y);
  }
  void color(const char* name, EmitterConfig::Color& field) {
    if (const pugi::xml_node node = root_.child(name)) {
      read(node, "red", field.red), read(node, "green", field.green), read(node, "blue", field.blue);
      read(node, "alpha", field.alpha);
    }
  }

  const std::string& notANumber() const { return notANumber_; }
  const std::vector<std::string>& clamped() const { return clamped_; }

 private:
  pugi::xml_node find(std::initializer_list<const char*> names) const {
    for (const char* name : names) {
      if (const pugi::xml_node node = root_.child(name)) return node;
    }
    // An empty node tests as false, so the caller leaves the field untouched.
    return {};
  }

  // An absent attribute keeps the field as it is.
  void read(const pugi::xml_node& node, const char* attribute, double& field, bool bounded = true) {
    const pugi::xml_attribute found = node.attribute(attribute);
    // After the first bad number nothing more is read, so notANumber_ keeps naming that one.
    if (!found || !notANumber_.empty()) return;
    const char* text = found.value();
    char* end = nullptr;
    errno = 0;
    // strtod skips leading blanks itself; the loop skips trailing ones, and whatever then remains
    // spoils the number. So " 12 " gives 12, while "12px", an empty text and "inf" are refused.
    const double number = std::strtod(text, &end);
    while (end != text && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
    // Out of range, strtod gives an infinity or a denormal with ERANGE; only the infinity is unusable.
    if (end == text || *end != '\0' || !std::isfinite(number)) {
      notANumber_ = std::string(node.name()) + " " + attribute + "=\"" + text + "\"";
      return;
    }
    field = bounded ? std::clamp(number, -EmitterConfig::largest, EmitterConfig::largest) : number;
    // They differ only when the clamp took effect; the entry reads like "speed value" or "gravity
    // x".
    if (field != number) clamped_.push_back(std::string(node.name()) + " " + attribute);
  }

  pugi::xml_node root_;
  std::string notANumber_;
  std::vector<std::string> clamped_;
};

}  // namespace

std::optional<EmitterConfig> EmitterConfig::parse(std::string_view text) {
  const auto document = parseXml(text, source);
  if (!document) return std::nullopt;
  const pugi::xml_node root = document->document_element();
  if (std::string_view(root.name()) != "particleEmitterConfig") {
    logWarning(LogCategory::Assets, source, ": the root is \"", root.name(),
               "\", not \"particleEmitterConfig\"");
    return std::nullopt;
  }

  EmitterConfig config;
  FieldReader read(root);
  read.pair("sourcePosition", config.sourcePosition);
  read.pair("sourcePositionVariance", config.sourcePositionVariance);
  read.value({"speed"}, config.speed);
  read.value({"speedVariance"}, config.speedVariance);
  read.value({"particleLifeSpan", "particleLifespan"}, config.lifespan);
  read.value({"particleLifespanVariance", "particleLifeSpanVariance"}, config.lifespanVariance);
  read.value({"angle"}, config.angle);
  read.value({"angleVariance"}, config.angleVariance);
  read.pair("gravity", config.gravity);
  read.value({"radialAcceleration"}, config.radialAcceleration);
  read.value({"radialAccelVariance", "radialAccelerationVariance"}, config.radialAccelerationVariance);
  read.value({"tangentialAcceleration"}, config.tangentialAcceleration);
  read.value({"tangentialAccelVariance", "tangentialAccelerationVariance"},
             config.tangentialAccelerationVariance);
  read.color("startColor", config.startColor);
  read.color("startColorVariance", config.startColorVariance);
  read.color("finishColor", config.finishColor);
  read.color("finishColorVariance", config.finishColorVariance);
  read.value({"startParticleSize"}, config.startSize);
  read.value({"startParticleSizeVariance"}, config.startSizeVariance);
  read.value({"finishParticleSize"}, config.finishSize);
  // Names match by case, so the two spellings are different elements.
  read.value({"FinishParticleSizeVariance", "finishParticleSizeVariance"}, config.finishSizeVariance);
  // Held as doubles until they are bounded below. The blend factors start from the defaults, which
  // an absent element keeps, whereas an absent maxParticles gives 0 particles and an absent
  // emitterType gives Gravity.
  double maxParticles = 0, emitterType = 0, blendSource = config.blendSource,
         blendDestination = config.blendDestination;
  read.unbounded("maxParticles", maxParticles);
  read.value({"duration"}, config.duration);
  read.unbounded("emitterType", emitterType);
  read.value({"maxRadius"}, config.maxRadius);
  read.value({"maxRadiusVariance"}, config.maxRadiusVariance);
  read.value({"minRadius"}, config.minRadius);
  read.value({"minRadiusVariance"}, config.minRadiusVariance);
  read.value({"rotatePerSecond"}, config.rotatePerSecond);
  read.value({"rotatePerSecondVariance"}, config.rotatePerSecondVariance);
  read.value({"rotationStart"}, config.rotationStart);
  read.value({"rotationStartVariance"}, config.rotationStartVariance);
  read.value({"rotationEnd"}, config.rotationEnd);
  read.value({"rotationEndVariance"}, config.rotationEndVariance);
  read.unbounded("blendFuncSource", blendSource);
  read.unbounded("blendFuncDestination", blendDestination);

  // Tested before anything is adjusted, since config may be half filled here: the reader stopped
  // at the first bad number.
  if (!read.notANumber().empty()) {
    logWarning(LogCategory::Assets, source, ": not a number: ", read.notANumber());
    return std::nullopt;
  }
  if (!read.clamped().empty()) {
    std::string names;
    for (const auto& name : read.clamped()) names += (names.empty() ? "" : ", ") + name;
    logWarning(LogCategory::Assets, source, ": beyond ", largest, ", taken as that: ", names);
  }
  // A particle lives no time at all rather than less.
  config.lifespan = std::max(config.lifespan, 0.0);
  if (maxParticles > particleLimit) {
    logWarning(LogCategory::Assets, source, ": maxParticles ", maxParticles, " taken as ", particleLimit);
  }
  // Bounded before the cast, because converting a double beyond the range of int is undefined. 2.6
  // rounds to 3, and -3 becomes 0 without a warning.
  config.maxParticles = static_cast<int>(std::clamp(std::round(maxParticles), 0.0, double{particleLimit}));
  // Exactly 1 selects Radial; 0, 2 or 1.5 all select Gravity.
  config.emitterType = emitterType == 1 ? Type::Radial : Type::Gravity;
  // Any factor out of range is as unknown as another.
  config.blendSource = static_cast<int>(std::clamp(blendSource, -1.0, 65535.0));
  config.blendDestination = static_cast<int>(std::clamp(blendDestination, -1.0, 65535.0));
  return config;
}

}  // namespace engine
