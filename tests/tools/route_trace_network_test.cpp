/*
 * Runs traces and pings over real sockets through a chain of two routers and a target, and checks
 * what the program's lists show. Each round builds a fresh chain, creates the program inside the
 * client's network and drives it through its window. Results are copied into locals while the
 * harness still exists, and the assertions run on those copies afterwards. A chain that can't be
 * built, or a first router that can't be silenced, skips the test instead of failing it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/source_pages.h"
#include "tests/platform/loopback_server.h"
#include "tests/platform/router_chain.h"
#include "tests/tools/route_trace_fixture.h"
#include "tests/tools/route_trace_harness.h"
#include "workbench/page_state.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;
using platform::linux_host::EchoSockets;
using testing::LoopbackServer;
using testing::RealNetworkHarness;
using testing::RouterChain;
using testing::Rows;

const char* kindName(EchoSockets kinds) { return kinds == EchoSockets::rawOnly ? "raw" : "datagram"; }

// The whole cell must match: "12 ms" passes, while "*" and the ping list's "12ms", which has no
// blank, do not.
bool isMeasuredTime(const Text& cell) { return std::regex_match(cell, std::regex("[0-9]+ ms")); }

// Where each hop of the chain is, as local text.
const std::map<std::string, Text> kLocations = {
    {RouterChain::kFirstRouter, "中国 广东 深圳 电信"},
    {RouterChain::kSecondRouter, "中国 北京 北京 联通"},
    {RouterChain::kTarget, "中国 上海 上海 移动"},
};

// The list-location service on the client's loopback, answering each hop's location.
void serveLocations(LoopbackServer& server, RealNetworkHarness& h) {
  std::map<std::string, std::string> bodies;
  for (const auto& [address, location] : kLocations) {
    std::string json = "[";
    std::size_t from = 0;
    // Each blank closes one piece, and the last piece has no blank after it, so it is added below
    // the loop. "中国 北京 北京 联通" becomes ["中国","北京","北京","联通"].
    for (std::size_t blank; (blank = location.find(' ', from)) != Text::npos; from = blank + 1)
      json += "\"" + h.codePage.toUtf8(location.substr(from, blank - from)) + "\",";
    bodies[address] = json + "\"" + h.codePage.toUtf8(location.substr(from)) + "\"]";
  }
  // The handler keeps its own copy of the bodies, because requests arrive after this function has
  // returned and its local map is gone.
  server.routes().Get("/ip/ip.php", [bodies](const httplib::Request& req, httplib::Response& res) {
    const auto body = bodies.find(req.get_param_value("ip"));
    if (body != bodies.end()) res.set_content(body->second, "application/json");
  });
}

// The client traces the target through both routers, with each socket kind; with the
// first router silenced its row reads as silent and the trace goes on. Then the hops'
// locations come from the loopback service.
TEST(RouteTraceNetwork, TheTraceThroughTwoRoutersShowsEachHopAndItsLocation) {
  for (const bool silentFirstRouter : {false, true}) {
    for (EchoSockets kinds : {EchoSockets::datagramOnly, EchoSockets::rawOnly}) {
      const std::string label = std::string(kindName(kinds)) + (silentFirstRouter ? ", silent first router" : "");
      RouterChain chain;
      // A skip returns from the whole test, so the rounds still to come don't run either.
      if (!chain.ok()) GTEST_SKIP() << chain.problem();
      if (silentFirstRouter && !chain.silenceTimeExceeded(chain.first)) GTEST_SKIP() << chain.problem();
      Rows rows;
      Text ipLabel;
      std::vector<Text> boxes;
      ASSERT_TRUE(chain.client.inside([&] {
        RealNetworkHarness h(kinds);
        LoopbackServer server;
        serveLocations(server, h);
        server.start();
        // The config has to name the server's port, so the server starts first, and the config is
        // written before the program starts.
        const Text host = "127.0.0.1:" + std::to_string(server.port());
        h.writeConfig({{"地址库主机", host}, {"公共地址库主机", ""}});
        h.start();
        // An early return leaves the rows empty, and the size check below then fails with this
        // round's label.
        if (!testing::startTrace(h, RouterChain::kTarget) || !testing::waitTraceIdle(h, 20s)) return;
        rows = testing::traceRows(h);
        ipLabel = h.ui().caption(app::kTraceIpLabel);
        boxes = testing::boxTexts(h.ui());
      }));
      ASSERT_EQ(rows.size(), 3u) << label;
      EXPECT_TRUE(boxes.empty()) << label;
      EXPECT_EQ(ipLabel, "IP：10.200.13.2") << label;
      const char* hops[] = {RouterChain::kFirstRouter, RouterChain::kSecondRouter, RouterChain::kTarget};
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string row = label + ", row " + std::to_string(i + 1);
        EXPECT_EQ(rows[i][0], std::to_string(i + 1)) << row;
        // A silent hop has no address to look up, so its location stays empty too. The checks
        // below expect an address and a time and can't apply to it.
        if (i == 0 && silentFirstRouter) {
          EXPECT_EQ(rows[i], (std::vector<Text>{"1", "*", "*", ""})) << row;
          continue;
        }
        EXPECT_EQ(rows[i][1], hops[i]) << row;
        EXPECT_TRUE(isMeasuredTime(rows[i][2])) << row << ": " << rows[i][2];
        EXPECT_EQ(rows[i][3], kLocations.at(hops[i])) << row;
      }
    }
  }
}

constexpr int kListRows = 93;
constexpr int kSinglePingAttempts = 2000;

// Every 31st row is the silent host, which keeps each column worker busy for seconds.
Text listAddress(int row) {
  // With 93 rows this picks rows 15, 46 and 77, counted from 0, which leaves 90 rows that answer.
  if (row % 31 == 15) return RouterChain::kSilentHost;
  const char* answering[] = {RouterChain::kTarget, RouterChain::kSecondRouter, RouterChain::kFirstRouter};
  return answering[row % 3];
}

void fillShadowSocksList(RealNetworkHarness& h) {
  const auto& page = *app::sourcePageById(app::ListId::ShadowSocks);
  h.ui().sync([&] {
    for (int r = 0; r < kListRows; ++r) {
      const int row = h.ui().appendRow(page.list);
      h.ui().setCell(page.list, row, 0, listAddress(r));
      // A bare "0" doesn't match the reply pattern in countResults, so a cell that no ping has
      // overwritten counts as missing and not as a reply.
      for (const int column : page.pingColumns) h.ui().setCell(page.list, row, column, "0");
    }
    h.ui().setEnabled(page.pingButton, true);
  });
}

struct Counts {
  int traceAnswers = 0;
  int traceSilent = 0;
  Text singleLost, singleAttempts;
  int listReplies = 0;
  int listSilentReplies = 0;
  int listMissing = 0;
};

// Gathers the three results while the harness is alive. A trace row that is neither "*" nor a
// measured time goes into neither count, and a history without exactly one row leaves the single
// ping's texts empty, so both show up as wrong totals.
Counts countResults(RealNetworkHarness& h) {
  Counts counts;
  for (const auto& row : testing::traceRows(h)) {
    if (row[1] == "*") ++counts.traceSilent;
    else if (isMeasuredTime(row[2])) ++counts.traceAnswers;
  }
  const auto history = testing::listRows(h.ui(), app::kSinglePingList, 6);
  if (history.size() == 1) {
    counts.singleLost = history[0][3];
    counts.singleAttempts = history[0][5];
  }
  const auto& page = *app::sourcePageById(app::ListId::ShadowSocks);
  const auto list = testing::listRows(h.ui(), page.list, 5);
  for (int r = 0; r < static_cast<int>(list.size()); ++r) {
    for (const int column : page.pingColumns) {
      const bool replied = std::regex_match(list[r][column], std::regex("[0-9]+ms"));
      // A reply in a silent host's cell can only be one that belonged to another ping, so it has a
      // count of its own. No reply is the right result there and isn't counted as missing.
      if (listAddress(r) == RouterChain::kSilentHost) counts.listSilentReplies += replied;
      else if (replied) ++counts.listReplies;
      else ++counts.listMissing;
    }
  }
  return counts;
}

// A trace through a silent router, a whole-list ping of the chain's hosts and a single
// ping of the target, all at once on one machine: each counts exactly the replies that
// were its own.
TEST(RouteTraceNetwork, ATraceASinglePingAndAListPingAtOnceEachGetTheirOwnReplies) {
  for (EchoSockets kinds : {EchoSockets::datagramOnly, EchoSockets::rawOnly}) {
    RouterChain chain;
    if (!chain.ok()) GTEST_SKIP() << chain.problem();
    if (!chain.silenceTimeExceeded(chain.first)) GTEST_SKIP() << chain.problem();
    Counts counts;
    bool ended = false;
    ASSERT_TRUE(chain.client.inside([&] {
      RealNetworkHarness h(kinds);
      h.writeConfig({{"地址库主机", ""}, {"公共地址库主机", ""}});
      h.start();
      auto& ui = h.ui();
      const auto& page = *app::sourcePageById(app::ListId::ShadowSocks);
      fillShadowSocksList(h);
      // The three jobs start one after the other without waiting, so that they overlap. If a step
      // fails, the return leaves ended false and the test fails on that.
      if (!testing::startTrace(h, RouterChain::kTarget)) return;
      if (!ui.pickTab(app::kTabs, page.tabIndex()) || !ui.click(page.pingButton)) return;
      if (!ui.pickTab(app::kTabs, static_cast<int>(app::Page::Other)) ||
          !ui.type(app::kSinglePingIpEdit, RouterChain::kTarget) ||
          !ui.type(app::kSinglePingCountEdit, std::to_string(kSinglePingAttempts)) ||
          !ui.click(app::kSinglePingButton))
        return;
      // Counting has to wait for all three jobs, since a list cell still being pinged would look
      // like a lost reply.
      ended = ui.waitUntil(
          [&] {
            return ui.caption(app::kTraceStartButton) == "开始" &&
                   ui.caption(app::kSinglePingButton) == "Ping" && ui.caption(page.pingButton) == "Ping" &&
                   !workbench::listPingWorkersRunning(h.program, page) &&
                   h.threads.running() == 0;
          },
          60s);
      counts = countResults(h);
    }));
    const std::string label = kindName(kinds);
    ASSERT_TRUE(ended) << label;
    // The silenced first router gives the one silent row; the second router and the target give
    // the two answers.
    EXPECT_EQ(counts.traceSilent, 1) << label;
    EXPECT_EQ(counts.traceAnswers, 2) << label;
    EXPECT_EQ(counts.singleLost, "0") << label;
    EXPECT_EQ(counts.singleAttempts, std::to_string(kSinglePingAttempts)) << label;
    // 90 answering rows with three ping columns each make 270 replies.
    EXPECT_EQ(counts.listReplies, (kListRows - 3) * 3) << label;
    EXPECT_EQ(counts.listMissing, 0) << label;
    EXPECT_EQ(counts.listSilentReplies, 0) << label;
  }
}

}  // namespace
}  // namespace korvane
