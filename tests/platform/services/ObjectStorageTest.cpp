#include "platform/services/ObjectStorage.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <functional>
#include <iterator>
#include <string>

#include "platform/foundation/URLRequest.h"
#include "platform/services/Crypto.h"
#include "support/LoopbackServer.h"
#include "support/WorldTest.h"

using plat::ObjectStorageClient;

class ObjectStorageTest : public WorldTest {
 protected:
  LoopbackServer server;
  plat::ObjectStorageCredentials credentials{"STS.id", "the secret", "token-1"};

  std::shared_ptr<plat::ObjectStorageTask> waited(std::shared_ptr<plat::ObjectStorageTask> task) {
    bool completed = false;
    task->continueWith([&](const plat::ObjectStorageTask& t) {
      completed = true;
      EXPECT_TRUE(t.isFinished());
    });
    task->waitUntilFinished();
    EXPECT_TRUE(completed);
    return task;
  }
};

TEST_F(ObjectStorageTest, APutSendsTheBytesSignedWithTheSecretThatNeverTravels) {
  server.put("/oss/.*", [](const httplib::Request& req, httplib::Response& res) {
    res.set_header("ETag", "\"" + plat::crypto::md5Hex(req.body) + "\"");
  });
  server.start();
  ObjectStorageClient client(server.url("/oss/"), credentials);
  const auto task = waited(client.putObject("vm-layouts", "backup/com.a.b/ID 1", "{\"data\":{}}"));
  EXPECT_EQ(task->error().has_value(), false);

  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "PUT");
  EXPECT_EQ(seen[0].target, "/oss/vm-layouts/backup/com.a.b/ID%201");
  EXPECT_EQ(seen[0].body, "{\"data\":{}}");
  const std::string expected = plat::crypto::md5Hex("the secret\nPUT\n/vm-layouts/backup/com.a.b/ID 1\n" +
                                                    plat::crypto::md5Hex("{\"data\":{}}"));
  EXPECT_EQ(seen[0].header("authorization"), "VMOSS STS.id:" + expected);
  EXPECT_EQ(seen[0].header("x-vmoss-security-token"), "token-1");
  for (const auto& [name, value] : seen[0].headers) EXPECT_EQ(value.find("the secret"), std::string::npos) << name;
}

// Something between the phone and the store (a captive portal, a proxy that
// failed) may answer 200 with a page of its own: the bytes never reached the
// store, and the backup still holds the older list. Only the store's own
// answer says the put is done: its ETag, the digest of the bytes it keeps.
TEST_F(ObjectStorageTest, APutIsDoneOnlyWhenTheAnswerCarriesTheDigestOfTheBytesSent) {
  const std::string bytes = "{\"data\":{}}";
  std::string upper = plat::crypto::md5Hex(bytes);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  struct Case {
    const char* what;
    std::function<void(httplib::Response&)> answer;
    bool done;
  };
  const Case cases[] = {
      {"the digest", [&](httplib::Response& res) { res.set_header("ETag", "\"" + upper + "\""); }, true},
      {"the digest in lower case",
       [&](httplib::Response& res) { res.set_header("ETag", "\"" + plat::crypto::md5Hex(bytes) + "\""); }, true},
      {"an empty 200", [](httplib::Response&) {}, false},
      {"an error page",
       [](httplib::Response& res) { res.set_content("<html><body>Bad Gateway</body></html>", "text/html"); }, false},
      {"junk", [](httplib::Response& res) { res.set_content(std::string("\xff\xfe\x00junk", 7), "text/plain"); },
       false},
      {"the digest of other bytes",
       [](httplib::Response& res) { res.set_header("ETag", "\"" + plat::crypto::md5Hex("other") + "\""); }, false},
      {"the digest unquoted", [&](httplib::Response& res) { res.set_header("ETag", upper); }, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    server.put("/oss/vm-layouts/case" + std::to_string(i),
               [answer = cases[i].answer](const httplib::Request&, httplib::Response& res) { answer(res); });
  server.start();
  ObjectStorageClient client(server.url("/oss"), credentials);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const auto task = waited(client.putObject("vm-layouts", "case" + std::to_string(i), bytes));
    if (cases[i].done) {
      EXPECT_FALSE(task->error());
    } else {
      ASSERT_TRUE(task->error());
      EXPECT_EQ(task->error()->code, plat::URLError::kBadServerResponse);
      EXPECT_EQ(task->error()->description, "the storage service did not confirm the upload");
    }
  }
}

TEST_F(ObjectStorageTest, AGetAnswersTheBytesOrTheRefusalOrTheTransportError) {
  server.get("/oss/vm-layouts/ok", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("bytes", "application/octet-stream");
  });
  server.get("/oss/vm-layouts/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  server.start();
  ObjectStorageClient client(server.url("/oss"), credentials);
  auto ok = waited(client.getObject("vm-layouts", "ok"));
  EXPECT_FALSE(ok->error());
  EXPECT_EQ(ok->data(), "bytes");
  auto missing = waited(client.getObject("vm-layouts", "missing"));
  ASSERT_TRUE(missing->error());
  EXPECT_EQ(missing->error()->code, 404);

  ObjectStorageClient nobody("http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()), credentials);
  auto refused = waited(nobody.getObject("vm-layouts", "ok"));
  ASSERT_TRUE(refused->error());
  EXPECT_EQ(refused->error()->code, plat::URLError::kCannotConnectToHost);
}

TEST_F(ObjectStorageTest, ABadBucketOrKeyFailsWithoutARequest) {
  server.start();
  ObjectStorageClient client(server.url("/oss"), credentials);
  for (const char* bucket : {"", "ab", "Upper", "a/b", "dots.in.name"}) {
    auto task = waited(client.getObject(bucket, "key"));
    ASSERT_TRUE(task->error()) << bucket;
    EXPECT_EQ(task->error()->code, plat::URLError::kBadURL);
  }
  for (const char* key : {"", "/abs", "a/../b", "..", "a/.", "./a"}) {
    auto task = waited(client.getObject("vm-layouts", key));
    ASSERT_TRUE(task->error()) << key;
  }
  EXPECT_EQ(server.requestCount(), 0u);
}
