#pragma once
// URL loading over HTTP (libcurl underneath).
//
// Two ways to send a request:
//
//   // Synchronous: blocks the calling thread until the answer, the error or
//   // the request's time-out. Use it where the library itself runs on a
//   // global queue; it does not move virtual time.
//   plat::URLRequest request("http://host:8088/?r=api/i/bundleid/check",
//                            plat::URLRequestCachePolicy::UseProtocolCachePolicy, 3.0);
//   request.httpMethod = "POST";
//   request.httpBody = "body=...";
//   plat::URLResponse r = plat::URLSession::sharedSession()->sendSynchronousRequest(request);
//   if (r.isSuccess()) use(r.body);       // else r.error, or r.statusCode not 2xx
//
//   // Data task: runs on a real background thread and calls the completion
//   // on the main queue. Until then it counts as outside work, so
//   // World::runUntilIdle() waits for it. Without a completion it is
//   // fire-and-forget: the answer and any failure are dropped.
//   plat::URLSession::sharedSession()
//       ->dataTaskWithRequest(request, [](const plat::URLResponse& r) { ... })
//       ->resume();
//
// A task keeps itself alive while it runs. When the process ends, its session
// cancels the tasks still running and waits for their threads; their
// completions are dropped with the process's other pending work.
//
// The simulated world's servers answer at once, in real time, and may say
// how late their answer would come (kLatencyHeader): a data task's
// completion then waits that long on the virtual clock, and an answer later
// than the request's time-out is a time-out, met when the time-out has passed
// on the virtual clock (a data task's completion comes then; a synchronous
// request, which moves no virtual time, answers it at once). So a slow server
// costs virtual time, never real time.
//
// Only http and https are spoken, no proxy is used, and a body larger than
// 64 MiB is refused (URLError::kDataLengthExceedsMaximum). At most 10
// redirects are followed, each judged by the session (URLRedirect.h): http and
// https only, never from https to http, and the request's own headers only
// to its own origin.
#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/URLCache.h"
#include "platform/foundation/URLRequest.h"

namespace plat {

class URLSession;

class URLSessionDataTask : public std::enable_shared_from_this<URLSessionDataTask> {
 public:
  using Completion = std::function<void(const URLResponse&)>;
  enum class State { Suspended, Running, Completed };

  URLSessionDataTask(std::weak_ptr<URLSession> session, URLRequest request, Completion completion);

  // Starts the task; later calls do nothing.
  void resume();
  // Stops a running task; its completion gets URLError::kCancelled. A task
  // cancelled before resume completes that way when resumed.
  void cancel();
  State state() const { return state_.load(); }
  const URLRequest& originalRequest() const { return request_; }

 private:
  friend class URLSession;
  std::weak_ptr<URLSession> session_;
  URLRequest request_;
  Completion completion_;
  std::atomic<State> state_{State::Suspended};
  std::atomic<bool> cancelled_{false};
};

class URLSession : public std::enable_shared_from_this<URLSession> {
 public:
  // With the built-in time-outs.
  explicit URLSession(Dispatcher& dispatcher);
  // On the current world's dispatcher, with the time-outs of the settings
  // file (requestTimeout, requestTimeoutLimit) where it gives them.
  URLSession();
  ~URLSession();
  URLSession(const URLSession&) = delete;
  URLSession& operator=(const URLSession&) = delete;

  // The shared session of the current process.
  static std::shared_ptr<URLSession> sharedSession();

  // The header by which a simulated server says how late its answer comes:
  // virtual seconds, as a decimal number. The caller never sees it.
  static constexpr const char* kLatencyHeader = "X-Simulated-Latency";

  // The longest any request waits, in seconds. Ten minutes is well past the
  // longest time-out the library asks for (60 s); a longer one, or an
  // infinite one, waits this long instead of turning into a 1 ms wait.
  static constexpr double kMaxTimeout = 600.0;

  URLResponse sendSynchronousRequest(const URLRequest& request);
  std::shared_ptr<URLSessionDataTask> dataTaskWithRequest(URLRequest request,
                                                          URLSessionDataTask::Completion completion = {});

  URLCache& cache() { return cache_; }

  // Data tasks run on at most this many threads of the session at once; more
  // wait, in the order they were resumed, for one to come free. Four, as the
  // platform opens at most four connections to one host.
  static constexpr std::size_t kMaxThreads = 4;
  // Threads running data tasks now.
  std::size_t threadCount();

  // How long the request may take in all: its own time-out, at most
  // kMaxTimeout (or the lower limit the settings give); the default
  // (URLRequest::kDefaultTimeout, or the settings') when it gives none: 0 or
  // less, or NaN.
  double timeoutFor(const URLRequest& request) const;

 private:
  friend class URLSessionDataTask;
  // A resumed task with what was decided for it on the loop's thread.
  struct Job;
  struct Worker {
    std::thread thread;
    // Both guarded by workersMutex_.
    bool done = false;
    std::weak_ptr<URLSessionDataTask> task;
  };

  void start(const std::shared_ptr<URLSessionDataTask>& task);
  // A worker's life: its first job, then the waiting ones, until none is left.
  void work(Worker& worker, std::shared_ptr<Job> job);
  // Runs one task and posts its completion.
  void run(const Job& job);
  // Joins the threads of workers that are done.
  void reap();

  Dispatcher& dispatcher_;
  double defaultTimeout_ = URLRequest::kDefaultTimeout;
  double timeoutLimit_ = kMaxTimeout;
  URLCache cache_;
  std::mutex workersMutex_;
  std::list<Worker> workers_;  // a worker keeps its place while its thread runs
  std::deque<std::shared_ptr<Job>> waiting_;
};

}  // namespace plat
