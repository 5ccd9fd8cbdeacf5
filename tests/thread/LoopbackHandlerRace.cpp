// A loopback server's route handler and the main thread, for the thread build's check of tsan.supp
// (loopback-handler-race-test.sh). The server starts as ours do (sim::awaitFirstAnswer).
//
// `race`: the handler and the main thread both write a counter while the request is out, with
// nothing between them; ThreadSanitizer must report it. The handler runs on a worker of the
// server's thread pool, called from the server library's own code: a suppression that matches the
// library on any frame of a report drops every race of a handler this way.
// `ordered`: the main thread writes the counter before it sends the request and after the answer
// has come, the handler in between; nothing may be reported. The request and its answer order the
// two threads: a suppression that hides what the library does with its sockets and locks
// (called_from_lib) makes this a race too.
// `together`: requests sent at once, from several threads; nothing may be reported, the server
// library's own hand-offs included.
//
// Exits 0 once every request is answered (ThreadSanitizer's exit code replaces it after a report).
#include <httplib.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/servers/FirstAnswer.h"

namespace {

int counter = 0;
bool counting = true;  // set before the server starts

// Kept out of line so that the report names each side.
[[gnu::noinline]] void countRequest() {
  if (counting) ++counter;
}
[[gnu::noinline]] void countOnMain() { ++counter; }

int get(int port) {
  httplib::Client http("127.0.0.1", port);
  auto answer = http.Get("/count");
  return answer ? answer->status : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 2 ? argv[1] : "";
  if (mode != "race" && mode != "ordered" && mode != "together") {
    std::fprintf(stderr, "usage: %s race|ordered|together\n", argv[0]);
    return 2;
  }
  counting = mode != "together";

  httplib::Server server;
  server.Get("/count", [](const httplib::Request&, httplib::Response& res) {
    countRequest();
    res.set_content("counted", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    std::fprintf(stderr, "no loopback port to listen on\n");
    return 1;
  }
  std::thread listener([&server] { server.listen_after_bind(); });
  sim::awaitFirstAnswer(port);

  std::vector<int> statuses;
  if (mode == "race") {
    int status = 0;
    std::thread client([port, &status] { status = get(port); });
    // After the client's start and before its join: nothing orders this with the handler.
    countOnMain();
    client.join();
    statuses.push_back(status);
  } else if (mode == "ordered") {
    countOnMain();
    statuses.push_back(get(port));
    countOnMain();
  } else {
    std::mutex mutex;
    std::vector<std::thread> clients;
    for (int i = 0; i < 8; ++i)
      clients.emplace_back([port, &mutex, &statuses] {
        const int status = get(port);
        std::lock_guard lock(mutex);
        statuses.push_back(status);
      });
    for (auto& client : clients) client.join();
  }
  server.stop();
  listener.join();

  for (const int status : statuses) {
    if (status != 200) {
      std::fprintf(stderr, "a request was not answered with 200 (%d)\n", status);
      return 1;
    }
  }
  if (mode == "ordered" && counter != 3) {
    std::fprintf(stderr, "the counter is %d, not 3\n", counter);
    return 1;
  }
  return 0;
}
