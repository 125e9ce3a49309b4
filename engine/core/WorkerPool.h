#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/FrameSubscription.h"
#include "engine/core/Service.h"

namespace engine {

// Runs slow work (reading, decoding, encoding) beside the frame loop.
class WorkerPool : public Object, public Service<WorkerPool> {
 public:
  // With `lockstep` a frame waits for all work that is due, which makes stepped runs repeatable.
  WorkerPool(int threadCount, bool lockstep);
  // The CPUs this process may run on, which `taskset` or a container can make fewer than the machine's.
  static int usableCpus();
  // Finishes the work already handed in, so a photo taken just before exit is still saved.
  ~WorkerPool() override;

  // `work` runs on a worker and must touch nothing of the main thread's; `done` runs afterwards in the
  // frame loop.
  void run(std::function<void()> work, Action done);
  // Work handed back to the frame loop since the start.
  std::int64_t deliveries() const { return deliveries_; }

 private:
  struct Job {
    std::function<void()> work;
    Action done;  // main thread only
    bool finished = false;
  };

  void serve();
  void deliver();

  const std::size_t threadCount_;
  const bool lockstep_;
  std::mutex mutex_;
  std::condition_variable workArrived_, workFinished_;
  std::deque<Job*> waiting_;
  std::vector<std::unique_ptr<Job>> jobs_;
  std::vector<std::thread> threads_;
  bool closing_ = false;
  FrameSubscription delivery_{Phase::Completions, {this, &WorkerPool::deliver}};
  std::int64_t deliveries_ = 0;
};

}  // namespace engine
