#include "platform/foundation/URLSession.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Settings.h"
#include "platform/foundation/Values.h"
#include "support/LoopbackServer.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {
URLRequest get(const std::string& url, URLRequestCachePolicy policy = URLRequestCachePolicy::UseProtocolCachePolicy,
               double timeout = 5.0) {
  return URLRequest(url, policy, timeout);
}
}  // namespace

class URLSessionTest : public WorldTest {
 protected:
  LoopbackServer server;
  std::shared_ptr<URLSession> session = URLSession::sharedSession();
};

TEST_F(URLSessionTest, SynchronousRequestAnswersStatusHeadersAndBodyAndSendsThePostBody) {
  server.get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("X-Answer", "42");
    res.set_content("hi there", "text/plain");
  });
  server.post("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.status = 201;
    res.set_content(req.body, "text/plain");
  });
  server.start();

  URLResponse hello = session->sendSynchronousRequest(get(server.url("/hello")));
  EXPECT_TRUE(hello.isSuccess());
  EXPECT_EQ(hello.statusCode, 200);
  EXPECT_EQ(hello.body, "hi there");
  EXPECT_EQ(hello.header("x-answer"), "42");

  URLRequest post(server.url("/echo"));
  post.httpMethod = "POST";
  post.httpBody = R"(body={"session":"","data":{}})";
  URLResponse echoed = session->sendSynchronousRequest(post);
  EXPECT_EQ(echoed.statusCode, 201);
  EXPECT_EQ(echoed.body, post.httpBody);
  const auto seen = server.requests().back();
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(URLSessionTest, AStatusOutsideTwoHundredIsAnAnswerNotAnError) {
  server.answerAll([](const httplib::Request& req, httplib::Response& res) {
    res.status = intValueText(req.path.substr(1));
    res.set_content("<html>error page</html>", "text/html");
  });
  server.start();
  for (int status : {404, 500, 502}) {
    URLResponse r = session->sendSynchronousRequest(get(server.url("/" + std::to_string(status))));
    EXPECT_FALSE(r.error) << status;
    EXPECT_FALSE(r.isSuccess()) << status;
    EXPECT_EQ(r.statusCode, status);
    EXPECT_EQ(r.body, "<html>error page</html>");
  }
}

TEST_F(URLSessionTest, FailuresCarryThePlatformErrorCodes) {
  server.get("/slow", [this](const httplib::Request&, httplib::Response& res) {
    server.waitWhileHeld();
    res.set_content("late", "text/plain");
  });
  server.get("/to-file",
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
  server.get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
  server.start();
  server.hold();
  const std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/";

  struct Case {
    std::string url;
    double timeout;
    long code;
  };
  const std::vector<Case> cases = {
      {closed, 5.0, URLError::kCannotConnectToHost},
      {server.url("/slow"), 0.2, URLError::kTimedOut},
      {"file:///etc/passwd", 5.0, URLError::kUnsupportedURL},
      {"ftp://127.0.0.1/", 5.0, URLError::kUnsupportedURL},
      {server.url("/to-file"), 5.0, URLError::kUnsupportedURL},
      {server.url("/loop"), 5.0, URLError::kHTTPTooManyRedirects},
      {"", 5.0, URLError::kBadURL},
  };
  for (const auto& c : cases) {
    const auto begun = std::chrono::steady_clock::now();
    URLResponse r =
        session->sendSynchronousRequest(get(c.url, URLRequestCachePolicy::UseProtocolCachePolicy, c.timeout));
    const auto took = std::chrono::steady_clock::now() - begun;
    ASSERT_TRUE(r.error) << c.url;
    EXPECT_EQ(r.error->code, c.code) << c.url << ": " << r.error->description;
    EXPECT_EQ(r.statusCode, 0) << c.url;
    EXPECT_TRUE(r.body.empty()) << c.url;
    EXPECT_LT(took, std::chrono::seconds(3)) << c.url;
  }
}

TEST_F(URLSessionTest, AMethodThatIsNotATokenIsRefusedBeforeAnythingIsSent) {
  server.answerAll([](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  server.start();
  const std::vector<std::string> notTokens = {"GET\r\nX-Injected: yes",
                                              "POST / HTTP/1.1\r\nHost: elsewhere\r\n\r\nGET",
                                              "GET\n",
                                              "PO ST",
                                              "GET\t",
                                              std::string("GE\0T", 4),
                                              "G\xC3\x89T"};
  for (const auto& method : notTokens) {
    URLRequest request = get(server.url("/"));
    request.httpMethod = method;
    const URLResponse r = session->sendSynchronousRequest(request);
    ASSERT_TRUE(r.error) << method;
    EXPECT_EQ(r.error->code, URLError::kBadURL) << method;
    EXPECT_EQ(r.statusCode, 0) << method;
  }
  std::vector<long> codes;
  URLRequest request = get(server.url("/"));
  request.httpMethod = "GET\r\nX-Injected: yes";
  session->dataTaskWithRequest(request, [&](const URLResponse& r) { codes.push_back(r.error ? r.error->code : 0); })
      ->resume();
  world.runUntilIdle();
  EXPECT_EQ(codes, std::vector<long>{URLError::kBadURL});
  EXPECT_EQ(server.requestCount(), 0u);

  for (const std::string method : {"", "post", "GET"}) {
    URLRequest plain = get(server.url("/"));
    plain.httpMethod = method;
    EXPECT_TRUE(session->sendSynchronousRequest(plain).isSuccess()) << method;
  }
  EXPECT_EQ(server.requestCount(), 3u);
}

TEST_F(URLSessionTest, TheRequestsHeadersFollowARedirectOnlyToTheRequestsOwnOrigin) {
  LoopbackServer elsewhere;
  elsewhere.answerAll([](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.method + " " + req.body, "text/plain");
  });
  elsewhere.start();
  server.get("/same", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/landed", 302); });
  server.get("/landed", [](const httplib::Request&, httplib::Response& res) { res.set_content("home", "text/plain"); });
  server.get("/away",
             [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(elsewhere.url("/landed"), 302); });
  server.post("/away-307",
              [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(elsewhere.url("/kept"), 307); });
  server.post("/away-303",
              [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(elsewhere.url("/seen"), 303); });
  server.start();

  auto send = [&](const std::string& path, const std::string& method) {
    URLRequest request = get(server.url(path), URLRequestCachePolicy::ReloadIgnoringLocalCacheData);
    request.httpMethod = method;
    request.httpBody = "body=1";
    request.setValue("signature-abc", "X-Sign");
    const URLResponse r = session->sendSynchronousRequest(request);
    return std::to_string(r.statusCode) + " " + r.body;
  };
  EXPECT_EQ(send("/same", "GET"), "200 home");
  EXPECT_EQ(send("/away", "GET"), "200 GET ");
  EXPECT_EQ(send("/away-307", "POST"), "200 POST body=1") << "307 keeps the method and its body";
  EXPECT_EQ(send("/away-303", "POST"), "200 GET ") << "303 turns it into a GET";

  ASSERT_EQ(server.requestCount(), 5u);
  for (const auto& seen : server.requests()) EXPECT_EQ(seen.header("X-Sign"), "signature-abc") << seen.target;
  ASSERT_EQ(elsewhere.requestCount(), 3u);
  for (const auto& seen : elsewhere.requests()) EXPECT_EQ(seen.header("X-Sign"), "") << seen.target;
}

TEST_F(URLSessionTest, ATimeOutIsClampedToTheLongestTheSessionWaits) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::pair<double, double>> cases = {
      {3, 3}, {0.2, 0.2}, {600, 600}, {601, 600}, {inf, 600}, {1e300, 600}, {0, 60}, {-1, 60}, {-inf, 60}, {nan, 60},
  };
  for (const auto& [asked, waited] : cases)
    EXPECT_EQ(session->timeoutFor(get("http://127.0.0.1/", URLRequestCachePolicy::UseProtocolCachePolicy, asked)),
              waited)
        << asked;
}

TEST_F(URLSessionTest, TheSettingsFileGivesTheDefaultTimeOutAndLowersTheLongest) {
  server.get("/held", [this](const httplib::Request&, httplib::Response& res) {
    server.waitWhileHeld();
    res.set_content("late", "text/plain");
  });
  server.start();
  server.hold();
  ASSERT_TRUE(Settings::shared()->write({{"requestTimeout", 0.2}, {"requestTimeoutLimit", "0.3"}}));
  auto configured = std::make_shared<URLSession>();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::pair<double, double>> cases = {{0, 0.2}, {0.1, 0.1}, {5, 0.3}, {inf, 0.3}};
  for (const auto& [asked, waited] : cases)
    EXPECT_EQ(configured->timeoutFor(get(server.url("/"), URLRequestCachePolicy::UseProtocolCachePolicy, asked)),
              waited)
        << asked;

  // Left after the limit, not when the server lets go of it.
  const auto begun = std::chrono::steady_clock::now();
  const URLResponse r =
      configured->sendSynchronousRequest(get(server.url("/held"), URLRequestCachePolicy::UseProtocolCachePolicy, inf));
  const auto took = std::chrono::steady_clock::now() - begun;
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->code, URLError::kTimedOut);
  EXPECT_GE(took, std::chrono::milliseconds(250)) << "libcurl may end a little early";
  EXPECT_LT(took, LoopbackServer::kLongestHold);

  ASSERT_TRUE(Settings::shared()->write({{"requestTimeout", "soon"}, {"requestTimeoutLimit", 9999}}));
  auto fallback = std::make_shared<URLSession>();
  EXPECT_EQ(fallback->timeoutFor(URLRequest(server.url("/"), URLRequestCachePolicy::UseProtocolCachePolicy, 0)), 60);
  EXPECT_EQ(fallback->timeoutFor(URLRequest(server.url("/"), URLRequestCachePolicy::UseProtocolCachePolicy, inf)),
            URLSession::kMaxTimeout)
      << "the setting only lowers the longest wait";
}

TEST_F(URLSessionTest, AnEndlessTimeOutWaitsForTheAnswerInsteadOfGivingUpAtOnce) {
  server.get("/held", [this](const httplib::Request&, httplib::Response& res) {
    server.waitWhileHeld();
    res.set_content("answer", "text/plain");
  });
  server.start();
  for (double timeout : {std::numeric_limits<double>::infinity(), 1e300}) {
    server.hold();
    const std::size_t before = server.requestCount();
    std::vector<std::string> answers;
    session
        ->dataTaskWithRequest(get(server.url("/held"), URLRequestCachePolicy::ReloadIgnoringLocalCacheData, timeout),
                              [&](const URLResponse& r) {
                                answers.push_back(r.error ? "error " + std::to_string(r.error->code) : r.body);
                              })
        ->resume();
    // Released only once the request is there, so a time-out of a moment has passed.
    for (int i = 0; i < 5000 && server.requestCount() == before; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server.release();
    world.runUntilIdle();
    EXPECT_EQ(answers, std::vector<std::string>{"answer"}) << timeout;
  }
}

TEST_F(URLSessionTest, DataTaskRunsOffTheLoopAndCompletesOnTheMainQueue) {
  server.get("/later", [this](const httplib::Request&, httplib::Response& res) {
    server.waitWhileHeld();
    res.set_content("done", "text/plain");
  });
  server.start();
  server.hold();

  std::vector<std::string> completions;
  bool onLoopThread = false;
  QueueId queue = QueueId::GlobalDefault;
  auto task = session->dataTaskWithRequest(get(server.url("/later")), [&](const URLResponse& r) {
    completions.push_back(std::to_string(r.statusCode) + " " + r.body);
    onLoopThread = world.dispatcher().isLoopThread();
    queue = world.dispatcher().currentQueue();
  });
  EXPECT_EQ(task->state(), URLSessionDataTask::State::Suspended);
  task->resume();
  // resume() came back while the server still holds the reply: the request is on another thread.
  EXPECT_EQ(task->state(), URLSessionDataTask::State::Running);
  EXPECT_EQ(world.dispatcher().outsideWork(), 1);
  EXPECT_TRUE(completions.empty());

  server.release();
  world.runUntilIdle();
  EXPECT_EQ(completions, std::vector<std::string>{"200 done"});
  EXPECT_TRUE(onLoopThread);
  EXPECT_EQ(queue, QueueId::Main);
  EXPECT_EQ(task->state(), URLSessionDataTask::State::Completed);
  EXPECT_EQ(world.dispatcher().outsideWork(), 0);
}

TEST_F(URLSessionTest, FireAndForgetTaskIsSentAndRunUntilIdleWaitsForIt) {
  server.answerAll([](const httplib::Request&, httplib::Response& res) { res.set_content("ignored", "text/plain"); });
  server.start();
  session
      ->dataTaskWithRequest(get(server.url("/?a=closeApp"), URLRequestCachePolicy::ReloadRevalidatingCacheData, 10.0))
      ->resume();
  world.runUntilIdle();
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests()[0].target, "/?a=closeApp");
  EXPECT_EQ(world.dispatcher().outsideWork(), 0);
  EXPECT_EQ(world.dispatcher().pendingCount(), 0u) << "nothing to deliver without a completion";
}

TEST_F(URLSessionTest, DataTasksBeyondTheThreadLimitWaitTheirTurnAndAllComplete) {
  server.get("/held", [this](const httplib::Request& req, httplib::Response& res) {
    server.waitWhileHeld();
    res.set_content(req.get_param_value("n"), "text/plain");
  });
  server.start();
  server.hold();
  std::vector<std::string> answers;
  const int tasks = static_cast<int>(URLSession::kMaxThreads) + 6;
  for (int n = 0; n < tasks; ++n) {
    session
        ->dataTaskWithRequest(
            get(server.url("/held?n=" + std::to_string(n)), URLRequestCachePolicy::ReloadIgnoringLocalCacheData),
            [&](const URLResponse& r) { answers.push_back(r.body); })
        ->resume();
  }
  EXPECT_EQ(session->threadCount(), URLSession::kMaxThreads);
  EXPECT_EQ(world.dispatcher().outsideWork(), tasks) << "the waiting ones count too";

  server.release();
  world.runUntilIdle();
  std::sort(answers.begin(), answers.end(), [](const auto& a, const auto& b) { return std::stoi(a) < std::stoi(b); });
  std::vector<std::string> expected;
  for (int n = 0; n < tasks; ++n) expected.push_back(std::to_string(n));
  EXPECT_EQ(answers, expected);
  EXPECT_EQ(session->threadCount(), 0u);
}

TEST_F(URLSessionTest, AnEndingProcessDropsTheTasksStillWaitingForAThread) {
  server.get("/held", [this](const httplib::Request&, httplib::Response& res) {
    server.waitWhileHeld();
    res.set_content("late", "text/plain");
  });
  server.start();
  server.hold();
  int completed = 0;
  for (std::size_t n = 0; n < URLSession::kMaxThreads + 3; ++n)
    session
        ->dataTaskWithRequest(get(server.url("/held"), URLRequestCachePolicy::ReloadIgnoringLocalCacheData, 30.0),
                              [&](const URLResponse&) { ++completed; })
        ->resume();
  session.reset();
  world.restartProcess();
  world.runUntilIdle();
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(world.dispatcher().outsideWork(), 0);
  EXPECT_LE(server.requestCount(), URLSession::kMaxThreads) << "the waiting ones were never sent";
}

TEST_F(URLSessionTest, CancelledTaskCompletesWithTheCancelledError) {
  server.get("/held", [this](const httplib::Request&, httplib::Response& res) {
    server.waitWhileHeld();
    res.set_content("too late", "text/plain");
  });
  server.start();
  server.hold();
  std::vector<long> codes;
  auto task = session->dataTaskWithRequest(
      get(server.url("/held")), [&](const URLResponse& r) { codes.push_back(r.error ? r.error->code : r.statusCode); });
  task->resume();
  // Cancel while the request is out, not before it left.
  for (int i = 0; i < 5000 && server.requestCount() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(server.requestCount(), 1u);
  const auto begun = std::chrono::steady_clock::now();
  task->cancel();
  world.runUntilIdle();
  EXPECT_EQ(codes, std::vector<long>{URLError::kCancelled});
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(3)) << "not held until the server lets go";
}

// A simulated server's slow answer costs virtual time, never real time: it
// comes at once, marked with how late it is. A data task's completion waits
// that long on the virtual clock; an answer later than the request waits is
// a time-out, heard when the time-out has passed. A request that blocks hears
// the same, at once. Redirects add up.
TEST_F(URLSessionTest, AnAnswerMarkedLateArrivesThatLateOnTheVirtualClockOrAsATimeOut) {
  server.get("/late", [](const httplib::Request& req, httplib::Response& res) {
    res.set_header(URLSession::kLatencyHeader, req.get_param_value("s"));
    res.set_header("X-Kept", "yes");
    res.set_content("late answer", "text/plain");
  });
  server.get("/hop", [this](const httplib::Request& req, httplib::Response& res) {
    res.set_header(URLSession::kLatencyHeader, req.get_param_value("s"));
    res.set_redirect(server.url("/late?s=" + req.get_param_value("s")));
  });
  server.start();
  struct Case {
    std::string path;
    double timeout;
    double arrives;  // virtual seconds after the request
    std::string heard;
  };
  const std::vector<Case> cases = {
      {"/late?s=4", 10, 4, "late answer"},
      {"/late?s=12", 10, 10, "timed out"},
      {"/late?s=0.25", 0.5, 0.25, "late answer"},
      {"/late?s=10", 10, 10, "late answer"},  // as the time-out ends, still an answer
      {"/hop?s=4", 10, 8, "late answer"},
      {"/hop?s=6", 10, 10, "timed out"},
      {"/late?s=soon", 10, 0, "late answer"},  // a mark that does not read adds nothing
      {"/late?s=-3", 10, 0, "late answer"},
  };
  auto heardOf = [](const URLResponse& r) {
    if (r.error) return r.error->code == URLError::kTimedOut ? std::string("timed out") : r.error->description;
    // The mark is the simulation's, not the answer's.
    if (r.header("x-simulated-latency") || r.header("x-kept") != "yes") return std::string("marked");
    return r.body;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto request = get(server.url(c.path), URLRequestCachePolicy::ReloadIgnoringLocalCacheData, c.timeout);
    const Nanos asked = world.clock().now();
    EXPECT_EQ(heardOf(session->sendSynchronousRequest(request)), c.heard);
    EXPECT_EQ(world.clock().now(), asked) << "a blocking request moves no virtual time";

    std::optional<std::string> heard;
    session->dataTaskWithRequest(request, [&](const URLResponse& r) { heard = heardOf(r); })->resume();
    world.runUntilIdle();
    if (c.arrives > 0) {
      EXPECT_FALSE(heard) << "not before the clock moves";
      ASSERT_TRUE(world.dispatcher().runUntil([&] { return heard.has_value(); }, fromSeconds(60)));
    }
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(world.clock().now() - asked, fromSeconds(c.arrives));
  }

  // Until its answer arrives, a task can still be cancelled.
  std::vector<long> codes;
  auto task = session->dataTaskWithRequest(
      get(server.url("/late?s=4"), URLRequestCachePolicy::ReloadIgnoringLocalCacheData, 10),
      [&](const URLResponse& r) { codes.push_back(r.error ? r.error->code : r.statusCode); });
  task->resume();
  world.dispatcher().advanceSeconds(1);
  EXPECT_EQ(task->state(), URLSessionDataTask::State::Running);
  task->cancel();
  world.dispatcher().advanceSeconds(3);
  EXPECT_EQ(codes, std::vector<long>{URLError::kCancelled});
  EXPECT_EQ(task->state(), URLSessionDataTask::State::Completed);
}

TEST_F(URLSessionTest, CachePoliciesDecideBetweenStoredAndFreshAnswers) {
  std::atomic<int> version{0};
  server.get("/doc", [&](const httplib::Request& req, httplib::Response& res) {
    res.set_header("Cache-Control", "max-age=60");
    res.set_header("ETag", "\"v" + std::to_string(version.load()) + "\"");
    if (req.get_header_value("If-None-Match") == "\"v" + std::to_string(version.load()) + "\"") {
      res.status = 304;
      return;
    }
    res.set_content("doc" + std::to_string(version.load()), "text/plain");
  });
  server.start();
  const std::string url = server.url("/doc");
  using P = URLRequestCachePolicy;

  std::vector<std::string> answers;
  auto ask = [&](P policy) {
    URLResponse r = session->sendSynchronousRequest(get(url, policy));
    answers.push_back(std::to_string(r.statusCode) + " " + r.body + (r.fromCache ? " cached" : ""));
  };
  ask(P::UseProtocolCachePolicy);       // first: from the server
  ask(P::UseProtocolCachePolicy);       // fresh for 60 s: no request
  ask(P::ReloadRevalidatingCacheData);  // asks, conditionally: 304
  version = 1;
  ask(P::ReloadIgnoringLocalCacheData);  // asks plainly: the new version
  world.advance(61);
  ask(P::UseProtocolCachePolicy);  // stale: revalidated, 304
  version = 2;
  ask(P::ReloadRevalidatingCacheData);  // changed on the server: the new body

  EXPECT_EQ(answers,
            (std::vector<std::string>{"200 doc0", "200 doc0 cached", "200 doc0", "200 doc1", "200 doc1", "200 doc2"}));
  std::vector<std::string> conditions;
  for (const auto& seen : server.requests()) conditions.push_back(seen.header("If-None-Match"));
  EXPECT_EQ(conditions, (std::vector<std::string>{"", "\"v0\"", "", "\"v1\"", "\"v1\""}));
}

TEST_F(URLSessionTest, AnEndingProcessStopsItsTasksAndDropsTheirCompletions) {
  server.get("/quick", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  server.get("/held", [this](const httplib::Request&, httplib::Response& res) {
    server.waitWhileHeld();
    res.set_content("late", "text/plain");
  });
  server.start();
  server.hold();
  int completed = 0;
  session->dataTaskWithRequest(get(server.url("/quick")), [&](const URLResponse&) { ++completed; })->resume();
  session
      ->dataTaskWithRequest(get(server.url("/held"), URLRequestCachePolicy::UseProtocolCachePolicy, 30.0),
                            [&](const URLResponse&) { ++completed; })
      ->resume();
  session.reset();
  const auto begun = std::chrono::steady_clock::now();
  world.restartProcess();
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5)) << "not the 30 s time-out";
  world.runUntilIdle();
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(world.dispatcher().outsideWork(), 0);
}
