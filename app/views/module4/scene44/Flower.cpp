/*
 * Shows a flower as one of two pictures and works out where the flowers of a scene stand. setOpen
 * acts on a change of state alone, and either picture may be missing. flowerPlaces checks the
 * table entry by entry, so its result can be shorter than the count asked for.
 */
#include "app/views/module4/scene44/Flower.h"

#include <nlohmann/json.hpp>

#include "app/sound/SoundAssets.h"
#include "engine/core/Log.h"

namespace app {
namespace {

constexpr double wobbleAmplitude = 0.1, wobbleSeconds = 0.3;

}  // namespace

Flower::Flower(Ref<Texture> closed, Ref<Texture> open)
    : closed_(addChild(imageOf(std::move(closed)))), open_(addChild(imageOf(std::move(open)))) {
  if (open_) open_->setVisible(false);
}

void Flower::setOpen(bool value) {
  // Setting the state it already has does nothing, so a second opening neither clicks again nor
  // restarts the wobble.
  if (value == isOpen_) return;
  isOpen_ = value;
  if (closed_) closed_->setVisible(!value);
  if (open_) open_->setVisible(value);
  if (!value) return;
  SoundAssets::playSFX("buttonclick", true);
  if (!open_) return;
  // A wobble cut short would leave the bloom off its size, and the next would swing about that.
  wobble_.kill();
  open_->setScale(1);
  wobble_ = tween(open_, wobbleSeconds).shakeScale(wobbleAmplitude, 1);
}

std::vector<FlowerPlace> flowerPlaces(const Json* table, int count) {
  std::vector<FlowerPlace> places;
  if (!table || !table->is_object()) {
    logWarning(LogCategory::App, "flowerPos: no table, so no flowers");
    return places;
  }
  // Keys count from 1 and a skipped one leaves no gap: without "flowers2", index 1 holds
  // "flowers3", so go by the name.
  for (int i = 1; i <= count; ++i) {
    const std::string name = "flowers" + std::to_string(i);
    const auto value = table->find(name);
    if (value == table->end()) {
      logWarning(LogCategory::App, "flowerPos: no \"", name, "\", so no such flower");
      continue;
    }
    if (!value->is_array() || value->size() < 2 || !(*value)[0].is_number() || !(*value)[1].is_number()) {
      logWarning(LogCategory::App, "flowerPos: \"", name, "\" is not [x, y], so no such flower");
      continue;
    }
    places.push_back({name, {(*value)[0].get<double>(), (*value)[1].get<double>()}});
  }
  return places;
}

}  // namespace app
