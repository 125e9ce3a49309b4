/*
 * Turns a sound or music entry into the bytes of a mono 16-bit WAV file. The length is settled
 * first, as one buffer of doubles; notes or noise are mixed into it, and only then is the whole
 * clamped and packed. All chance comes from one generator seeded by the entry's name, so the order
 * of the draws is part of the result: one more draw changes what comes after it.
 */
#include "assetpack/generator/Synth.h"

#include <random>

namespace assetpack {
namespace {

using engine::pi;

// The mixer's own rate, so that the first play needs no resampling.
constexpr int rate = 44100;

// Five steps make an octave: step 7 is one octave and 4 semitones above 130.81 Hz, about 330 Hz. A
// negative step would index before the table.
double pentatonic(int step) {
  static constexpr int semitones[] = {0, 2, 4, 7, 9};
  return 130.81 * std::exp2(step / 5 + semitones[step % 5] / 12.0);
}

// A plucked note; what runs past the end comes back in at the start.
void pluck(std::vector<double>& samples, double start, double length, double frequency, double volume) {
  const auto first = static_cast<std::size_t>(start * rate);
  for (int i = 0; i < length * rate; ++i) {
    const double t = static_cast<double>(i) / rate, angle = 2 * pi * frequency * t, left = 1 - t / length;
    samples[(first + i) % samples.size()] += volume * std::min(1.0, t / 0.006) * left * left * left *
                                             std::sin(angle + 0.7 * left * std::sin(angle));
  }
}

std::string wavOf(const std::vector<double>& samples) {
  std::string file;
  const auto put = [&](std::size_t value, int bytes) {
    // Low byte first. A negative sample wraps to a huge value whose low two bytes are its two's
    // complement: -1 gives FF FF.
    for (int i = 0; i < bytes; ++i) file += static_cast<char>(value >> 8 * i);
  };
  file += "RIFF", put(36 + samples.size() * 2, 4);
  file += "WAVEfmt ", put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
  file += "data", put(samples.size() * 2, 4);
  for (const double sample : samples) put(std::lround(std::clamp(sample, -1.0, 1.0) * 32767), 2);
  return file;
}

}  // namespace

std::string synthesize(const Asset& asset) {
  std::mt19937 random(hashOf(asset.name));
  const double seconds = engine::asReal(asset["seconds"], 0.5);
  std::vector<double> samples(static_cast<std::size_t>(std::max(1.0, seconds * rate)));

  if (asset.kind == Kind::Music) {
    int step = 5 + random() % 5;
    for (int beat = 0; beat < seconds * 2; ++beat) {
      // The cast comes before the subtraction, since 0 - 2 in the generator's unsigned type would
      // wrap.
      step = std::clamp(step + static_cast<int>(random() % 5) - 2, 5, 13);
      if (beat % 8 != 7) pluck(samples, beat / 2.0, 1.1, pentatonic(step), 0.16);
      if (beat % 4 == 0) pluck(samples, beat / 2.0, 2, pentatonic(step % 5), 0.12);
    }
  } else if (engine::asBool(asset["noise"])) {
    const double brightness = 0.03 + random() % 100 / 400.0;
    double level = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const double t = static_cast<double>(i) / samples.size();
      level += (random() / 2147483648.0 - 1 - level) * brightness;
      samples[i] = 0.25 * level / std::sqrt(brightness) * std::min(1.0, t * 20) * (1 - t) * (1 - t);
    }
  } else {
    const int notes = std::clamp(static_cast<int>(seconds * 6), 1, 5);
    const double detune = 1 + random() % 1000 / 20000.0;
    for (int note = 0; note < notes; ++note) {
      // Half a second gives 3 notes, at 0, 0.1 and 0.2 s, each ringing until the end.
      const double start = seconds * 0.6 * note / notes;
      pluck(samples, start, seconds - start, pentatonic(7 + random() % 9) * detune, 0.22);
    }
  }
  return wavOf(samples);
}

}  // namespace assetpack
