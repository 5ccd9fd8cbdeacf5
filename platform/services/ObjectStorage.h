#pragma once
// The object-storage client: one object put or got at a time, with temporary
// credentials handed out by the maker's API server.
//
// An object lives at "<endpoint>/<bucket>/<key>" (each part of the key
// percent-encoded). Every request carries the access key id and the security
// token, and is signed with the secret, which itself never leaves the client:
//   authorization: VMOSS <access key id>:<md5 of
//       secret "\n" METHOD "\n" "/" bucket "/" key "\n" md5 of the body>
//   x-vmoss-security-token: <security token>
//
// A put is done only when the store says it keeps those very bytes: a 2xx
// answer whose ETag header is the MD5 of the body sent, in hexadecimal
// (either case) between double quotes, as the store answers every put it
// takes. Anything else that answers 200 (an error page or junk from
// something between the phone and the store, a digest of other bytes) never
// reached the store's copy: the put fails with URLError::kBadServerResponse.
//
//   plat::ObjectStorageClient client(endpoint, credentials);
//   auto task = client.putObject(bucket, key, bytes);
//   task->continueWith([](const plat::ObjectStorageTask& t) { ... t.error() ... });
//   task->waitUntilFinished();   // blocks: callers run on a global queue
//
// The transfer runs when the caller waits, on the caller's thread; the
// completion runs right after it, on the same thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plat {

struct URLResponse;

struct ObjectStorageCredentials {
  std::string accessKeyId;
  std::string accessKeySecret;
  std::string securityToken;
};

struct ObjectStorageError {
  // The HTTP status of a refusal, or the URL error code when no answer came.
  long code = 0;
  std::string description;
};

class ObjectStorageTask {
 public:
  using Completion = std::function<void(const ObjectStorageTask&)>;
  using Transfer = std::function<void(ObjectStorageTask&)>;

  explicit ObjectStorageTask(Transfer transfer) : transfer_(std::move(transfer)) {}

  // Called once the task has finished (at once when it has).
  void continueWith(Completion completion);
  // Runs the transfer unless it ran, then the completion.
  void waitUntilFinished();
  bool isFinished() const { return finished_; }

  const std::optional<ObjectStorageError>& error() const { return error_; }
  // The object's bytes, for a get that succeeded.
  const std::string& data() const { return data_; }

  void finish(std::optional<ObjectStorageError> error, std::string data);

 private:
  Transfer transfer_;
  Completion completion_;
  bool finished_ = false;
  std::optional<ObjectStorageError> error_;
  std::string data_;
};

class ObjectStorageClient {
 public:
  // Seconds of each request.
  static constexpr double kRequestTimeout = 30.0;

  // `endpoint` is "http://host[:port][/path]" or "https://...", or a bare host (then https).
  ObjectStorageClient(std::string endpoint, ObjectStorageCredentials credentials);

  std::shared_ptr<ObjectStorageTask> putObject(const std::string& bucket, const std::string& key, std::string bytes);
  std::shared_ptr<ObjectStorageTask> getObject(const std::string& bucket, const std::string& key);

  // The signature of a request, as the client sends it and the service checks it.
  static std::string signatureOf(const std::string& secret, const std::string& method, const std::string& bucket,
                                 const std::string& key, const std::string& body);
  // A bucket name the service takes: 3 to 63 lower-case letters, digits and "-".
  static bool isBucketName(const std::string& bucket);
  // The key with every part percent-encoded ("/" kept between parts).
  static std::string encodedKey(const std::string& key);
  // YES when a 2xx answer to a put of `bytes` is the store's own (above).
  static bool confirmsPut(const URLResponse& response, const std::string& bytes);

 private:
  std::shared_ptr<ObjectStorageTask> request(const std::string& method, const std::string& bucket,
                                             const std::string& key, std::string body);

  std::string endpoint_;
  ObjectStorageCredentials credentials_;
};

}  // namespace plat
