#pragma once
// The names under which other makers' pads appear, per brand: the new-gamepad
// list (pads connected as keyboards) and the MFi list (vendor names of system
// game controllers). Both are dictionaries brand -> array of names.
//
// They come from the cache file "VMOtherDeviceNameList" in Caches (read, never
// written) or, without that file, from a built-in default; then the update
// server's answer replaces both at once, on the main queue, so readers on the
// main thread always see one consistent pair.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.h"

class VMOtherDeviceNameList : public std::enable_shared_from_this<VMOtherDeviceNameList> {
 public:
  // What a fetch answers: a transport error, or a status and a body.
  struct FetchAnswer {
    std::optional<std::string> error;
    int status = 0;
    std::string body;
  };
  // GETs the URL and calls `done` once with the answer, on any queue. The
  // request must ignore locally cached data (the shared URL cache is emptied
  // before it is sent) and keep the platform's default time-out.
  using Fetch = std::function<void(const std::string& url, std::function<void(FetchAnswer)> done)>;

  VMOtherDeviceNameList();
  static std::shared_ptr<VMOtherDeviceNameList> shareInstance();

  // initFromLocalFile, then initFromRemote. Called once by the SDK's set-up.
  void initNameList();
  void initFromLocalFile();
  // Starts the refresh and returns at once.
  void initFromRemote();

  // Empty when absent.
  plat::Json ngNameList() const { return ngNameList_; }
  void setNgNameList(const plat::Json& list) { ngNameList_ = sanitized(list); }
  plat::Json mfiNameList() const { return mfiNameList_; }
  void setMfiNameList(const plat::Json& list) { mfiNameList_ = sanitized(list); }

  static plat::Json defaultNgNameList();
  static plat::Json defaultMfiNameList();

  // Where the refresh comes from. Production uses the two accessors below;
  // tests point them elsewhere.
  // The update server as "http://host:port"; nothing turns the refresh off.
  void setUpdateServer(std::optional<std::string> base) { host_ = std::move(base); }
  void setFetch(Fetch fetch) { fetch_ = std::move(fetch); }
  // The update server from the settings file; without a host the refresh
  // says so in the log and does nothing.
  static std::optional<std::string> updateServerHostSetting();
  // A data task of the shared URL session.
  static Fetch urlSessionFetch();

 private:
  // Keeps only brand -> array of texts; anything else is no list.
  static plat::Json sanitized(const plat::Json& list);
  void applyNames(const plat::Json& document);
  void applyAnswer(const FetchAnswer& answer);

  plat::Json ngNameList_ = plat::Json::object();
  plat::Json mfiNameList_ = plat::Json::object();
  std::optional<std::string> host_;
  Fetch fetch_;
};
