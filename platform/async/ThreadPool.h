#pragma once
// A small fixed pool of worker threads for work moved off the main thread.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

class ThreadPool {
 public:
  /// `onJobDone` (optional) is called on the worker after each job has ended and left
  /// the pending count.
  explicit ThreadPool(unsigned threads, std::function<void()> onJobDone = {});
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  /// Queues a job; jobs run in submission order on the first free worker.
  void Submit(std::function<void()> job);
  /// Jobs queued or running.
  [[nodiscard]] int Pending() const noexcept { return pending_.load(std::memory_order_acquire); }
  /// Runs the remaining jobs and joins the workers.
  void Stop();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> workers_;
  std::atomic<int> pending_{0};
  std::function<void()> onJobDone_;
  bool stopping_ = false;
};

}  // namespace plat
