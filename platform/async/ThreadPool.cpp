/*
 * Runs jobs on worker threads that take them from one mutex-guarded queue and execute them outside
 * the lock, so a job can submit more.
 */
#include "platform/async/ThreadPool.h"

#include "platform/async/PlayerLoop.h"

namespace plat {

ThreadPool::ThreadPool(unsigned threads, std::function<void()> onJobDone) : onJobDone_(std::move(onJobDone)) {
  if (threads == 0) threads = 1;
  workers_.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { Run(); });
}

ThreadPool::~ThreadPool() { Stop(); }

void ThreadPool::Submit(std::function<void()> job) {
  // Counted before the push: otherwise a quick worker could finish the job first and take the
  // count to -1.
  pending_.fetch_add(1, std::memory_order_acq_rel);
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  cv_.notify_one();
}

void ThreadPool::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && workers_.empty()) return;
    stopping_ = true;
  }
  cv_.notify_all();
  for (std::thread& t : workers_) {
    if (t.joinable()) t.join();
  }
  workers_.clear();
}

void ThreadPool::Run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // An empty queue here means stopping: with three jobs left at Stop, all three still run
      // before the workers exit.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    try {
      job();
    } catch (...) {
      PlayerLoop::ReportCallbackException(std::current_exception());
    }
    pending_.fetch_sub(1, std::memory_order_acq_rel);
    if (onJobDone_) onJobDone_();
  }
}

}  // namespace plat
