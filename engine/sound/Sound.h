#pragma once

#include <memory>
#include <string>

namespace engine {

// A sound file as loaded. The backend decodes it when it is first played.
struct Sound {
  struct Decoded {
    virtual ~Decoded() = default;
  };

  Sound(std::string name, std::string bytes) : name(std::move(name)), bytes(std::move(bytes)) {}

  const std::string name;
  const std::string bytes;
  std::unique_ptr<Decoded> decoded;
  bool decoding = false;  // on a worker, which hands `decoded` to the frame loop
};

}  // namespace engine
