#pragma once
// The usage-analytics client: configured once with the application key the
// analytics service gave the maker and a channel (the game it runs in), then
// started. This client keeps its configuration and its started state and
// sends nothing yet; what it would report and how is its own business.
//
// The application key is a secret shared with the service: it comes from the
// settings file ("analyticsAppKey"), is kept in memory only and is never logged.
#include <memory>
#include <string>

namespace plat {

class Analytics {
 public:
  // Keys the service hands out are 24 lower-case hexadecimal digits.
  static constexpr std::size_t kAppKeyLength = 24;

  // The client of the current process, made on first use.
  static std::shared_ptr<Analytics> shared();

  // Takes the key and the channel, the first time only. Answers NO and keeps
  // nothing when the key is not of the service's form (the log says so,
  // without the key); a later call on a configured client answers NO too.
  bool configure(const std::string& appKey, const std::string& channel);
  // Starts a configured client; NO and nothing started without a configuration.
  bool start();

  bool isConfigured() const { return configured_; }
  bool isStarted() const { return started_; }
  const std::string& appKey() const { return appKey_; }
  const std::string& channel() const { return channel_; }

  static bool isAppKey(const std::string& key);

 private:
  bool configured_ = false;
  bool started_ = false;
  std::string appKey_;
  std::string channel_;
};

}  // namespace plat
