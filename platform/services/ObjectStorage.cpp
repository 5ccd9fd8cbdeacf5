#include "platform/services/ObjectStorage.h"

#include <cctype>

#include "platform/foundation/URLSession.h"
#include "platform/services/Crypto.h"

namespace plat {

void ObjectStorageTask::continueWith(Completion completion) {
  if (finished_) {
    if (completion) completion(*this);
    return;
  }
  completion_ = std::move(completion);
}

void ObjectStorageTask::waitUntilFinished() {
  if (finished_) return;
  if (transfer_) transfer_(*this);
  if (!finished_) finish(ObjectStorageError{URLError::kUnknown, "the transfer did not finish"}, {});
}

void ObjectStorageTask::finish(std::optional<ObjectStorageError> error, std::string data) {
  if (finished_) return;
  error_ = std::move(error);
  data_ = std::move(data);
  finished_ = true;
  transfer_ = nullptr;
  if (auto completion = std::move(completion_)) completion(*this);
}

ObjectStorageClient::ObjectStorageClient(std::string endpoint, ObjectStorageCredentials credentials)
    : endpoint_(std::move(endpoint)), credentials_(std::move(credentials)) {
  if (endpoint_.find("://") == std::string::npos) endpoint_ = "https://" + endpoint_;
  while (!endpoint_.empty() && endpoint_.back() == '/') endpoint_.pop_back();
}

std::shared_ptr<ObjectStorageTask> ObjectStorageClient::putObject(const std::string& bucket, const std::string& key,
                                                                  std::string bytes) {
  return request("PUT", bucket, key, std::move(bytes));
}

std::shared_ptr<ObjectStorageTask> ObjectStorageClient::getObject(const std::string& bucket, const std::string& key) {
  return request("GET", bucket, key, {});
}

std::string ObjectStorageClient::signatureOf(const std::string& secret, const std::string& method,
                                             const std::string& bucket, const std::string& key,
                                             const std::string& body) {
  return crypto::md5Hex(secret + "\n" + method + "\n/" + bucket + "/" + key + "\n" + crypto::md5Hex(body));
}

bool ObjectStorageClient::isBucketName(const std::string& bucket) {
  if (bucket.size() < 3 || bucket.size() > 63) return false;
  for (const char c : bucket)
    if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '-'))
      return false;
  return true;
}

std::string ObjectStorageClient::encodedKey(const std::string& key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0xf]);
    }
  }
  return out;
}

std::shared_ptr<ObjectStorageTask> ObjectStorageClient::request(const std::string& method, const std::string& bucket,
                                                                const std::string& key, std::string body) {
  const std::string endpoint = endpoint_;
  const ObjectStorageCredentials credentials = credentials_;
  return std::make_shared<ObjectStorageTask>([=, body = std::move(body)](ObjectStorageTask& task) {
    // A key part of "." or ".." would be folded away by the server's path handling.
    const bool badKey = key.empty() || key.front() == '/' || key.find("/../") != std::string::npos ||
                        key.find("/./") != std::string::npos || key.ends_with("/..") || key.ends_with("/.") ||
                        key.starts_with("../") || key.starts_with("./") || key == "." || key == "..";
    if (!isBucketName(bucket) || badKey) {
      task.finish(ObjectStorageError{URLError::kBadURL, "the bucket or the object key is not valid"}, {});
      return;
    }
    URLRequest request(endpoint + "/" + bucket + "/" + encodedKey(key),
                       URLRequestCachePolicy::ReloadIgnoringLocalCacheData, kRequestTimeout);
    request.httpMethod = method;
    request.httpBody = body;
    request.setValue(
        "VMOSS " + credentials.accessKeyId + ":" + signatureOf(credentials.accessKeySecret, method, bucket, key, body),
        "authorization");
    request.setValue(credentials.securityToken, "x-vmoss-security-token");
    if (method == "PUT") request.setValue("application/octet-stream", "content-type");
    const URLResponse response = URLSession::sharedSession()->sendSynchronousRequest(request);
    if (response.error) {
      task.finish(ObjectStorageError{response.error->code, response.error->description}, {});
    } else if (!response.isSuccess()) {
      task.finish(ObjectStorageError{response.statusCode,
                                     "the storage service answered HTTP " + std::to_string(response.statusCode)},
                  {});
    } else if (method == "PUT" && !confirmsPut(response, body)) {
      task.finish(ObjectStorageError{URLError::kBadServerResponse, "the storage service did not confirm the upload"},
                  {});
    } else {
      task.finish(std::nullopt, response.body);
    }
  });
}

bool ObjectStorageClient::confirmsPut(const URLResponse& response, const std::string& bytes) {
  const auto etag = response.header("etag");
  const std::string digest = crypto::md5Hex(bytes);
  if (!etag || etag->size() != digest.size() + 2 || etag->front() != '"' || etag->back() != '"') return false;
  for (std::size_t i = 0; i < digest.size(); ++i)
    if (std::tolower(static_cast<unsigned char>((*etag)[i + 1])) != digest[i]) return false;
  return true;
}

}  // namespace plat
