#include "platform/foundation/URLSession.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <memory>

#include "platform/foundation/Process.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLRedirect.h"
#include "platform/foundation/Values.h"

namespace plat {

namespace {

constexpr std::size_t kMaxBody = std::size_t{64} << 20;
constexpr long kMaxRedirects = 10;

void initCurl() {
  // libcurl's global state is per program, not per simulated process.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Header = std::pair<std::string, std::string>;

struct Transfer {
  URLResponse response;
  bool tooLarge = false;
  const std::atomic<bool>* cancelled = nullptr;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->response.body.size() + n > kMaxBody) {
    t->tooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  t->response.body.append(data, n);
  return n;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  t->response.takeHeaderLine(std::string_view(data, n));
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->cancelled && t->cancelled->load() ? 1 : 0;
}

URLError errorFor(CURLcode code, bool tooLarge) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return {URLError::kTimedOut, "The request timed out."};
    case CURLE_COULDNT_CONNECT:
      return {URLError::kCannotConnectToHost, "Could not connect to the server."};
    case CURLE_COULDNT_RESOLVE_HOST:
      return {URLError::kCannotFindHost, "A server with the specified hostname could not be found."};
    case CURLE_UNSUPPORTED_PROTOCOL:
      return {URLError::kUnsupportedURL, "unsupported URL"};
    case CURLE_URL_MALFORMAT:
      return {URLError::kBadURL, "bad URL"};
    case CURLE_ABORTED_BY_CALLBACK:
      return {URLError::kCancelled, "cancelled"};
    case CURLE_TOO_MANY_REDIRECTS:
      return {URLError::kHTTPTooManyRedirects, "too many HTTP redirects"};
    case CURLE_WRITE_ERROR:
      if (tooLarge) return {URLError::kDataLengthExceedsMaximum, "resource exceeds maximum size"};
      break;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
      return {URLError::kNetworkConnectionLost, "The network connection was lost."};
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
      return {URLError::kSecureConnectionFailed, "An SSL error has occurred."};
    default:
      break;
  }
  return {URLError::kUnknown, curl_easy_strerror(code)};
}

URLResponse failure(long code, std::string description) {
  URLResponse r;
  r.error = URLError{code, std::move(description)};
  return r;
}

// The request's method in upper case; GET when none is given.
std::string methodOf(const URLRequest& request) {
  std::string method = request.httpMethod.empty() ? "GET" : request.httpMethod;
  std::transform(method.begin(), method.end(), method.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return method;
}

// The characters of an HTTP token. The method goes into the request line as
// it is: a blank would end it early, and a CR or LF would start headers of
// the caller's choosing.
bool isToken(std::string_view text) {
  constexpr std::string_view kMarks = "!#$%&'*+-.^_`|~";
  return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || kMarks.find(c) != std::string_view::npos;
  });
}

// What one hop of an exchange sends.
struct Hop {
  std::string url;
  std::string method;
  bool headers = true;  // the request's own headers go with it
};

struct HopAnswer {
  URLResponse response;
  std::string location;  // absolute, when the answer redirects
  double latency = 0;    // virtual seconds the answer takes to arrive
};

// The virtual seconds a simulated peer says its answer takes to arrive
// (URLSession::kLatencyHeader), taken off the answer: the caller sees an
// answer, not the simulation's note on it. A mark that does not read, or that
// is not positive, adds nothing.
double takeLatency(URLResponse& response) {
  std::string name = URLSession::kLatencyHeader;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto it = response.headers.find(name);
  if (it == response.headers.end()) return 0;
  const double latency = doubleValueText(it->second);
  response.headers.erase(it);
  return latency > 0 ? latency : 0;
}

bool isRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The method after a redirect, as browsers and the platform have it: 303
// turns anything but HEAD into GET, 301 and 302 turn POST into GET; 307 and
// 308 keep the method and its body.
std::string methodAfter(long status, const std::string& method) {
  if (status == 303 && method != "HEAD") return "GET";
  if ((status == 301 || status == 302) && method == "POST") return "GET";
  return method;
}

// One request and its answer, a redirect not followed.
HopAnswer exchange(const URLRequest& request, const Hop& hop, const std::vector<Header>& extraHeaders, long timeoutMs,
                   const std::atomic<bool>* cancelled) {
  HopAnswer answer;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    answer.response = failure(URLError::kUnknown, "cannot start a transfer");
    return answer;
  }
  CURL* h = curl.get();
  Transfer transfer;
  transfer.cancelled = cancelled;

  curl_easy_setopt(h, CURLOPT_URL, hop.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  // The platform has no proxy settings; proxies from the environment must not
  // redirect the library's traffic.
  curl_easy_setopt(h, CURLOPT_PROXY, "");
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);

  if (hop.method == "GET") {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  } else if (hop.method == "HEAD") {
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  } else {
    if (hop.method != "POST") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, hop.method.c_str());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.httpBody.size()));
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.httpBody.data());
  }

  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> list(nullptr, &curl_slist_free_all);
  auto addHeader = [&list](const std::string& line) {
    if (line.find_first_of("\r\n") != std::string::npos) return;  // no header smuggling
    if (curl_slist* grown = curl_slist_append(list.get(), line.c_str())) {
      list.release();
      list.reset(grown);
    }
  };
  addHeader("Expect:");  // no "100-continue" round trip for larger bodies
  if (hop.headers) {
    for (const auto& [name, value] : request.headers) addHeader(name + ": " + value);
    for (const auto& [name, value] : extraHeaders) addHeader(name + ": " + value);
  }
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, list.get());

  const CURLcode code = curl_easy_perform(h);
  if (code != CURLE_OK) {
    answer.response.error = errorFor(code, transfer.tooLarge);
    return answer;
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  transfer.response.statusCode = status;
  answer.latency = takeLatency(transfer.response);
  answer.response = std::move(transfer.response);
  char* location = nullptr;
  if (isRedirect(status) && curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
    answer.location = location;
  return answer;
}

URLResponse timedOut() { return failure(URLError::kTimedOut, "The request timed out."); }

// What the caller of one exchange gets, and when: `wait` virtual seconds
// after it asked.
struct Outcome {
  URLResponse response;
  double wait = 0;
};

// One exchange with the server, on the calling thread, following redirects
// hop by hop (see URLRedirect.h) within the request's time-out. The time-out
// holds in real time for the exchange itself, and on the virtual clock for
// the latency simulated peers add: an answer that would arrive after it is a
// time-out when the time-out has passed.
Outcome perform(const URLRequest& request, double timeout, const std::vector<Header>& extraHeaders,
                const std::atomic<bool>* cancelled) {
  if (request.url.empty()) return {failure(URLError::kBadURL, "bad URL")};
  if (!isToken(methodOf(request))) return {failure(URLError::kBadURL, "the HTTP method is not a token")};
  initCurl();

  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(1L, std::lround(timeout * 1000.0)));
  Hop hop{request.url, methodOf(request)};
  double latency = 0;
  for (long redirects = 0;; ++redirects) {
    if (cancelled && cancelled->load()) return {failure(URLError::kCancelled, "cancelled"), latency};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {timedOut(), latency};
    HopAnswer answer = exchange(request, hop, extraHeaders, static_cast<long>(left.count()), cancelled);
    latency += answer.latency;
    if (latency > timeout) return {timedOut(), timeout};
    if (answer.location.empty()) return {std::move(answer.response), latency};
    if (redirects == kMaxRedirects)
      return {failure(URLError::kHTTPTooManyRedirects, "too many HTTP redirects"), latency};
    switch (judgeRedirect(request.url, hop.url, answer.location)) {
      case URLRedirect::RefuseScheme:
        return {failure(URLError::kUnsupportedURL, "unsupported URL"), latency};
      case URLRedirect::RefuseDowngrade:
        return {failure(URLError::kAppTransportSecurityRequiresSecureConnection,
                        "A redirect from https to http was refused."),
                latency};
      case URLRedirect::FollowWithHeaders:
        hop.headers = true;
        break;
      case URLRedirect::FollowWithoutHeaders:
        hop.headers = false;
        break;
    }
    hop.method = methodAfter(answer.response.statusCode, hop.method);
    hop.url = std::move(answer.location);
  }
}

// What the session's cache does for one request.
struct CachePlan {
  std::optional<URLResponse> answer;  // fresh stored response: no request
  std::vector<Header> conditional;    // validators of a stored response
};

bool isGet(const URLRequest& request) { return methodOf(request) == "GET"; }

CachePlan planFor(const URLCache& cache, const URLRequest& request, Nanos now) {
  CachePlan plan;
  if (!isGet(request) || request.cachePolicy == URLRequestCachePolicy::ReloadIgnoringLocalCacheData) return plan;
  auto entry = cache.lookup(request.url);
  if (!entry) return plan;
  if (request.cachePolicy == URLRequestCachePolicy::UseProtocolCachePolicy && entry->isFresh(now)) {
    plan.answer = entry->response;
    plan.answer->fromCache = true;
    return plan;
  }
  if (auto etag = entry->response.header("etag")) plan.conditional.emplace_back("If-None-Match", *etag);
  if (auto modified = entry->response.header("last-modified"))
    plan.conditional.emplace_back("If-Modified-Since", *modified);
  return plan;
}

URLResponse settle(URLCache& cache, const URLRequest& request, const CachePlan& plan, URLResponse response,
                   Nanos requestTime) {
  if (!isGet(request)) return response;
  if (!plan.conditional.empty() && !response.error && response.statusCode == 304) {
    if (auto entry = cache.lookup(request.url)) {
      cache.refresh(request.url, requestTime);
      return entry->response;
    }
  }
  cache.store(request.url, response, requestTime);
  return response;
}

}  // namespace

// --- URLSessionDataTask ----------------------------------------------------

URLSessionDataTask::URLSessionDataTask(std::weak_ptr<URLSession> session, URLRequest request, Completion completion)
    : session_(std::move(session)), request_(std::move(request)), completion_(std::move(completion)) {}

void URLSessionDataTask::resume() {
  State expected = State::Suspended;
  if (!state_.compare_exchange_strong(expected, State::Running)) return;
  if (auto session = session_.lock()) {
    session->start(shared_from_this());
  } else {
    state_ = State::Completed;
  }
}

void URLSessionDataTask::cancel() { cancelled_ = true; }

// --- URLSession ------------------------------------------------------------

URLSession::URLSession(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}
URLSession::URLSession() : URLSession(plat::dispatcher()) {
  const auto settings = Settings::shared();
  timeoutLimit_ = std::min(settings->seconds(setting::kRequestTimeoutLimit, kMaxTimeout), kMaxTimeout);
  defaultTimeout_ = std::min(settings->seconds(setting::kRequestTimeout, URLRequest::kDefaultTimeout), timeoutLimit_);
}

struct URLSession::Job {
  std::shared_ptr<URLSessionDataTask> task;
  CachePlan plan;
  Nanos requestTime = 0;
  double timeout = 0;
};

URLSession::~URLSession() {
  std::deque<std::shared_ptr<Job>> waiting;
  {
    std::lock_guard lock(workersMutex_);
    waiting.swap(waiting_);
    // Nobody is left to hear the answers; a transfer notices within about a second.
    for (auto& w : workers_)
      if (auto task = w.task.lock()) task->cancel();
  }
  // The waiting tasks never ran; their completions go with the process.
  for (std::size_t i = 0; i < waiting.size(); ++i) dispatcher_.endOutsideWork();
  for (auto& w : workers_)
    if (w.thread.joinable()) w.thread.join();
}

double URLSession::timeoutFor(const URLRequest& request) const {
  const double asked = request.timeoutInterval;
  if (!(asked > 0)) return defaultTimeout_;  // NaN too
  return std::min(asked, timeoutLimit_);
}

std::shared_ptr<URLSession> URLSession::sharedSession() { return Process::current().singleton<URLSession>(); }

URLResponse URLSession::sendSynchronousRequest(const URLRequest& request) {
  const Nanos now = dispatcher_.clock().now();
  CachePlan plan = planFor(cache_, request, now);
  if (plan.answer) return *plan.answer;
  // The caller's thread is the loop's, or stands for one the loop runs: its
  // wait moves no virtual time, as a real exchange moves none. What it gets is
  // what it would have once its wait ended.
  return settle(cache_, request, plan, perform(request, timeoutFor(request), plan.conditional, nullptr).response, now);
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTaskWithRequest(URLRequest request,
                                                                    URLSessionDataTask::Completion completion) {
  return std::make_shared<URLSessionDataTask>(weak_from_this(), std::move(request), std::move(completion));
}

void URLSession::reap() {
  std::lock_guard lock(workersMutex_);
  std::erase_if(workers_, [](Worker& w) {
    if (!w.done) return false;
    w.thread.join();
    return true;
  });
}

std::size_t URLSession::threadCount() {
  std::lock_guard lock(workersMutex_);
  return static_cast<std::size_t>(
      std::count_if(workers_.begin(), workers_.end(), [](const Worker& w) { return !w.done; }));
}

void URLSession::start(const std::shared_ptr<URLSessionDataTask>& task) {
  reap();
  // The cache's clock and the time-out are read here, on the loop's thread;
  // the worker only uses what it is given.
  const Nanos requestTime = dispatcher_.clock().now();
  auto job = std::make_shared<Job>(
      Job{task, planFor(cache_, task->request_, requestTime), requestTime, timeoutFor(task->request_)});
  dispatcher_.beginOutsideWork();
  std::lock_guard lock(workersMutex_);
  const auto busy = std::count_if(workers_.begin(), workers_.end(), [](const Worker& w) { return !w.done; });
  if (static_cast<std::size_t>(busy) >= kMaxThreads) {
    waiting_.push_back(std::move(job));
    return;
  }
  Worker& worker = workers_.emplace_back();
  worker.task = task;
  // The worker waits for this lock before it looks at itself.
  worker.thread = std::thread([this, &worker, job = std::move(job)]() mutable { work(worker, std::move(job)); });
}

void URLSession::work(Worker& worker, std::shared_ptr<Job> job) {
  while (job) {
    run(*job);
    std::shared_ptr<Job> next;
    {
      std::lock_guard lock(workersMutex_);
      if (!waiting_.empty()) {
        next = std::move(waiting_.front());
        waiting_.pop_front();
        worker.task = next->task;
      } else {
        worker.done = true;
        worker.task.reset();
      }
    }
    // After the completion is posted, so the loop finds it when it wakes, and
    // after the worker says whether it is done, so that an idle loop finds
    // no thread still busy.
    dispatcher_.endOutsideWork();
    job = std::move(next);
  }
}

void URLSession::run(const Job& job) {
  const auto& task = job.task;
  URLResponse response;
  double wait = 0;
  if (task->cancelled_) {
    response = failure(URLError::kCancelled, "cancelled");
  } else if (job.plan.answer) {
    response = *job.plan.answer;
  } else {
    Outcome outcome = perform(task->request_, job.timeout, job.plan.conditional, &task->cancelled_);
    wait = outcome.wait;
    response = settle(cache_, task->request_, job.plan, std::move(outcome.response), job.requestTime);
  }
  if (wait > 0) {
    // The answer is on its way until the virtual clock has moved on by its
    // latency (the loop cannot move it while this work is out, so the delay
    // counts from the request); a cancel until then still stops it.
    dispatcher_.post(QueueId::Main, fromSeconds(wait), [task, response = std::move(response)]() mutable {
      if (task->cancelled_) response = failure(URLError::kCancelled, "cancelled");
      task->state_ = URLSessionDataTask::State::Completed;
      if (auto completion = std::move(task->completion_)) completion(response);
    });
    return;
  }
  task->state_ = URLSessionDataTask::State::Completed;
  if (task->completion_) {
    dispatcher_.post(QueueId::Main, 0, [completion = std::move(task->completion_), response = std::move(response)] {
      completion(response);
    });
  }
}

void URLResponse::takeHeaderLine(std::string_view line) {
  // Every status line starts a new response (redirects, "100 Continue").
  if (line.rfind("HTTP/", 0) == 0) {
    headers.clear();
    return;
  }
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return;
  std::string name(line.substr(0, colon));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string value(line.substr(colon + 1));
  value.erase(0, value.find_first_not_of(" \t"));
  value.erase(value.find_last_not_of(" \t\r\n") + 1);
  headers.insert_or_assign(std::move(name), std::move(value));
}

}  // namespace plat
