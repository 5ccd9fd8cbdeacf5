#pragma once
// A real HTTP server on 127.0.0.1, on a port the system picks, for tests of URL
// loading. Handlers set through get(), post() and answerAll() record every
// request as it arrives (with its body), and they can hold their replies until
// the test releases them, to show what happens while a request is out.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/servers/FirstAnswer.h"

class LoopbackServer {
 public:
  struct Seen {
    std::string method;
    std::string target;  // path and query as sent
    std::string body;
    httplib::Headers headers;
    std::string header(const std::string& name) const {
      auto it = headers.find(name);
      return it == headers.end() ? std::string() : it->second;
    }
  };
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  // A held reply never waits longer than this, so a failing test cannot hang.
  static constexpr auto kLongestHold = std::chrono::seconds(10);

  LoopbackServer() { port_ = server_.bind_to_any_port("127.0.0.1"); }
  ~LoopbackServer() { stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Routes are set before start().
  LoopbackServer& get(const std::string& pattern, Handler handler) {
    server_.Get(pattern, recording(std::move(handler)));
    return *this;
  }
  LoopbackServer& post(const std::string& pattern, Handler handler) {
    server_.Post(pattern, recording(std::move(handler)));
    return *this;
  }
  LoopbackServer& put(const std::string& pattern, Handler handler) {
    server_.Put(pattern, recording(std::move(handler)));
    return *this;
  }
  // Answers every GET and POST with `handler`.
  LoopbackServer& answerAll(Handler handler) {
    get(".*", handler);
    return post(".*", std::move(handler));
  }
  // The socket listens from construction on; this starts answering (and returns once the server
  // has answered a request of its own, which no handler here sees).
  void start() {
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    sim::awaitFirstAnswer(port_);
  }
  void stop() {
    release();
    if (!thread_.joinable()) start();  // the bound socket closes only through a running server
    server_.stop();
    thread_.join();
  }

  int port() const { return port_; }
  std::string url(const std::string& pathAndQuery = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
  }

  std::vector<Seen> requests() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  std::size_t requestCount() const {
    std::lock_guard lock(mutex_);
    return seen_.size();
  }

  // Handlers call waitWhileHeld(); replies wait from hold() until release().
  void hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
    }
    gate_.notify_all();
  }
  void waitWhileHeld() {
    std::unique_lock lock(mutex_);
    gate_.wait_for(lock, kLongestHold, [this] { return !held_; });
  }

  // A loopback port on which nothing listens: bound once and closed again.
  static int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t length = sizeof addr;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0)
      port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
  }

 private:
  Handler recording(Handler handler) {
    return [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        seen_.push_back(Seen{req.method, req.target, req.body, req.headers});
      }
      handler(req, res);
    };
  }

  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable gate_;
  bool held_ = false;
  std::vector<Seen> seen_;
};
