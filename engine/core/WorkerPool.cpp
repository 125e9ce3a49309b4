/*
 * Runs jobs on threads started as needed and hands their results back in the frame loop. jobs_
 * owns each job until delivery, while waiting_ only points to those no worker has taken. One mutex
 * guards both queues and the finished flags.
 */
#include "engine/core/WorkerPool.h"

#include <SDL_thread.h>
#include <sched.h>

namespace engine {

WorkerPool::WorkerPool(int threadCount, bool lockstep)
    : threadCount_(std::max(1, threadCount)), lockstep_(lockstep) {
  delivery_.start();
}

int WorkerPool::usableCpus() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 0) return CPU_COUNT(&cpus);
  // hardware_concurrency may report 0 when it cannot tell.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  workArrived_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void WorkerPool::run(std::function<void()> work, Action done) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::make_unique<Job>(Job{std::move(work), std::move(done)}));
    waiting_.push_back(jobs_.back().get());
  }
  // Undelivered jobs count too: with a limit of 4, a second job handed in before the first is
  // delivered starts a second thread.
  if (threads_.size() < std::min(threadCount_, jobs_.size())) threads_.emplace_back([this] { serve(); });
  workArrived_.notify_one();
}

void WorkerPool::serve() {
  std::unique_lock lock(mutex_);
  while (true) {
    workArrived_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
    // Tested instead of closing_, so the queue is emptied before a worker leaves.
    if (waiting_.empty()) return SDL_TLSCleanup();  // SDL keeps an error text for each thread
    Job* job = waiting_.front();
    waiting_.pop_front();
    lock.unlock();
    try {
      job->work();
    } catch (const std::exception& error) {
      logWarning(LogCategory::Core, "background work failed: ", error.what());
    }
    lock.lock();
    // Also set after a caught failure, so done still runs and a lockstep frame does not wait for
    // ever.
    job->finished = true;
    workFinished_.notify_one();
  }
}

void WorkerPool::deliver() {
  std::vector<std::unique_ptr<Job>> finished;
  {
    std::unique_lock lock(mutex_);
    for (auto& job : jobs_) {
      if (lockstep_) workFinished_.wait(lock, [&] { return job->finished; });
      if (job->finished) finished.push_back(std::move(job));
    }
    std::erase(jobs_, nullptr);
  }
  deliveries_ += static_cast<std::int64_t>(finished.size());
  // Called without the lock, because done may call run, which takes it.
  for (const auto& job : finished) job->done();
}

}  // namespace engine
