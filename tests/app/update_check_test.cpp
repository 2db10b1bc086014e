#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>

#include "app/unit_names.h"
#include "platform/linux/curl_http.h"
#include "tests/platform/loopback_server.h"
#include "tests/support/program_harness.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;
using testing::ProgramHarness;

// Long enough for a held request to be let go, short enough for a lost one to show.
const platform::HttpLimits kLimits{2'000, 10'000, 4 * 1024 * 1024};

const Text kDesignCaption = "Korvane";
const Text kPlainCaption = "Korvane v2.3.10";

Bytes verIni(const Text& latest) { return "[Korvane]\r\n最新版本=" + latest + "\r\n"; }

// The update server on loopback. /Ver.ini answers with the status and body set last;
// while held, every request waits until release(), as a slow server keeps a check going.
class UpdateServer {
 public:
  UpdateServer() {
    server_.routes().Get("/Ver.ini", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      ++requests_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return !held_; });
      res.status = status_;
      res.set_content(body_, "text/plain");
    });
    server_.start();
  }
  ~UpdateServer() { release(); }

  void answer(const Bytes& body, int status = 200) {
    std::lock_guard lock(mutex_);
    body_ = body;
    status_ = status;
  }
  void hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void release() {
    std::lock_guard lock(mutex_);
    held_ = false;
    changed_.notify_all();
  }
  int requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  bool waitForRequests(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [&] { return requests_ >= count; });
  }
  Text host() const { return "127.0.0.1:" + std::to_string(server_.port()); }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  Bytes body_;
  int status_ = 200;
  bool held_ = false;
  int requests_ = 0;
  // Last, so that it stops before the state its handler waits on goes.
  testing::LoopbackServer server_;
};

class UpdateCheckTest : public ::testing::Test {
 protected:
  // The client honours proxies named in the environment, and none may carry these
  // loopback requests elsewhere. Runs before any of the suite's threads exists.
  static void SetUpTestSuite() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                             "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
      ::unsetenv(name);
  }
};

// A program whose update host is the loopback server, on a network that is up unless
// told otherwise.
struct Rig {
  void start(bool online = true) {
    h.writeConfig({{"更新主机", server.host()}});
    h.network.online_ = online;
    h.start();
  }
  Text windowCaption() { return h.ui().caption(app::kMainWindow); }
  Text buttonCaption() { return h.ui().caption(app::kUpdateButton); }
  bool updateFileLeft() { return h.files.exists(h.file("Ver.ini")); }

  UpdateServer server;
  platform::linux_host::CurlHttpClient web{kLimits};
  ProgramHarness h{web};
};

TEST_F(UpdateCheckTest, StartUpAnnouncesEveryVersionOtherThanOurs) {
  struct Case {
    const char* name;
    Bytes body;
    int status;
    bool online;
    Text announced;  // "" when the check finds nothing new
  };
  const Case cases[] = {
      {"the same version", verIni("2.3.10"), 200, true, ""},
      {"a newer version", verIni("2.3.11"), 200, true, "2.3.11"},
      {"an older version is announced too", verIni("2.3.9"), 200, true, "2.3.9"},
      {"blanks around the value", verIni(" 2.3.10 "), 200, true, ""},
      {"an error page", "<html><body><h1>404 Not Found</h1></body></html>", 404, true, ""},
      {"an error page that names a version", verIni("2.4.0"), 500, true, "2.4.0"},
      {"the section without the key", "[Korvane]\r\n版本=2.3.11\r\n", 200, true, ""},
      {"the key in another section", "[Other]\r\n最新版本=2.3.11\r\n", 200, true, ""},
      {"an empty value", verIni(""), 200, true, ""},
      {"an empty reply", "", 200, true, ""},
      {"no network", verIni("2.3.11"), 200, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    r.server.answer(c.body, c.status);
    r.start(c.online);
    r.h.joinWorkers();
    EXPECT_EQ(r.server.requests(), c.online ? 1 : 0);
    const auto boxes = r.h.ui().boxes();
    if (c.announced.empty()) {
      EXPECT_EQ(r.windowCaption(), kPlainCaption);
      EXPECT_EQ(r.buttonCaption(), "检测更新");
      EXPECT_TRUE(boxes.empty());
    } else {
      EXPECT_EQ(r.windowCaption(), "Korvane v2.3.10  -  发现新版本！v" + c.announced);
      EXPECT_EQ(r.buttonCaption(), "发现新版本");
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, "发现新版本！v" + c.announced);
      EXPECT_EQ(boxes[0].title, "信息：");
      EXPECT_EQ(boxes[0].buttons, platform::Buttons::Ok);
      EXPECT_FALSE(boxes[0].fromWindowThread);
    }
    EXPECT_FALSE(r.updateFileLeft());
  }
}

TEST_F(UpdateCheckTest, WithoutAnUpdateHostNothingIsAskedAndTheCaptionCarriesTheVersion) {
  ProgramHarness h;
  h.network.online_ = true;
  h.start();
  h.joinWorkers();
  EXPECT_TRUE(h.http.requests().empty());
  EXPECT_EQ(h.ui().caption(app::kMainWindow), kPlainCaption);
  EXPECT_EQ(h.ui().caption(app::kUpdateButton), "检测更新");
  EXPECT_TRUE(h.ui().boxes().empty());
}

TEST_F(UpdateCheckTest, ThePressedCheckKeepsTheReplyOnlyUntilItsMessageIsClosed) {
  Rig r;
  auto& ui = r.h.ui();
  r.server.answer(verIni("2.3.10"));
  r.start();
  r.h.joinWorkers();
  EXPECT_EQ(r.windowCaption(), kPlainCaption);

  r.server.answer(verIni("2.3.11"));
  ui.scriptBoxAnswers({{platform::Answer::Ok, true}});
  ASSERT_TRUE(ui.click(app::kUpdateButton));
  ASSERT_TRUE(ui.waitForBoxes(1));
  EXPECT_EQ(r.h.readFile(r.h.file("Ver.ini")), verIni("2.3.11"));
  EXPECT_EQ(r.windowCaption(), "Korvane v2.3.10  -  发现新版本！v2.3.11");
  EXPECT_EQ(r.buttonCaption(), "检测更新") << "the button changes once the box is closed";
  ui.release(platform::Answer::Ok);
  r.h.joinWorkers();
  EXPECT_EQ(r.buttonCaption(), "发现新版本");
  EXPECT_FALSE(r.updateFileLeft());

  // A later check that finds our own version takes the news back.
  r.server.answer(verIni("2.3.10"));
  ASSERT_TRUE(ui.click(app::kUpdateButton));
  r.h.joinWorkers();
  EXPECT_EQ(r.windowCaption(), kPlainCaption);
  EXPECT_EQ(r.buttonCaption(), "检测更新");
  EXPECT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(r.server.requests(), 3);
}

TEST_F(UpdateCheckTest, APressWhileACheckRunsStartsNoSecondOne) {
  Rig r;
  auto& ui = r.h.ui();
  r.server.answer(verIni("2.3.11"));
  r.server.hold();
  r.start();
  ASSERT_TRUE(r.server.waitForRequests(1));
  // Until the first check ends the window keeps its design caption.
  EXPECT_EQ(r.windowCaption(), kDesignCaption);
  ASSERT_TRUE(ui.click(app::kUpdateButton));
  r.server.release();
  r.h.joinWorkers();
  EXPECT_EQ(r.server.requests(), 1);
  EXPECT_EQ(ui.boxes().size(), 1u);
  EXPECT_FALSE(r.updateFileLeft());

  // Two presses: the second comes while the first one's request is under way.
  r.server.hold();
  ASSERT_TRUE(ui.click(app::kUpdateButton));
  ASSERT_TRUE(r.server.waitForRequests(2));
  ASSERT_TRUE(ui.click(app::kUpdateButton));
  r.server.release();
  r.h.joinWorkers();
  EXPECT_EQ(r.server.requests(), 2);
  const auto boxes = ui.boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "发现新版本！v2.3.11");
  EXPECT_EQ(r.buttonCaption(), "发现新版本");
  EXPECT_FALSE(r.updateFileLeft());

  // Once a check has ended, the next press checks again.
  ASSERT_TRUE(ui.click(app::kUpdateButton));
  r.h.joinWorkers();
  EXPECT_EQ(r.server.requests(), 3);
  EXPECT_EQ(ui.boxes().size(), 3u);
}

}  // namespace
}  // namespace korvane
