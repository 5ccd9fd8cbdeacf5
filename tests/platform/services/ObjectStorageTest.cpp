#include "platform/services/ObjectStorage.h"

#include <gtest/gtest.h>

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
  server.put("/oss/.*", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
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
