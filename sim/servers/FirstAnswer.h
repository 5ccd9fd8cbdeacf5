#pragma once
// The first answer of a loopback HTTP server (cpp-httplib), waited for before anyone else asks it:
// the simulated maker servers and the tests' loopback servers start this way.
#include <httplib.h>

namespace sim {

// Asks the server listening on 127.0.0.1:`port` one request and waits for its answer, at most the
// client's read time-out (5 s). Once it has come:
// - the server's accept loop runs, so a stop() is no longer lost (one made before it starts is);
// - the server library has made what it makes on the first request it reads (the request methods
//   it knows, a static of a function compiled without ThreadSanitizer), and what its worker sent
//   comes before every request a worker reads later. A first request read by several workers at
//   once makes it on one of them while the others read it with nothing ThreadSanitizer sees
//   between them, and the thread build reports each such read as a race inside the library.
// OPTIONS is a method no route of ours answers: the server answers 404, and no handler of ours
// runs, records or counts it.
inline void awaitFirstAnswer(int port) {
  httplib::Client client("127.0.0.1", port);
  client.Options("/");
}

}  // namespace sim
