/*
 * Checks how a location reply is parsed, when the service is asked, and how the answers reach the
 * custom list during a ping run. The HTTP side is scripted: a test sets the body for a URL, can
 * hold the replies back, and later reads the list of requests made. The host setting is written
 * before the program starts, and the lookup URL is built from it. Holding the replies lets the
 * page be examined, or stopped, while a lookup is in progress.
 */
#include "workbench/location_lookup.h"

#include <gtest/gtest.h>

#include "tests/workbench/list_fixture.h"
#include "tests/workbench/source_test_support.h"

namespace korvane {
namespace {

using testing::fillPage;
using testing::pressPing;
using testing::ProgramHarness;
using testing::waitRestored;

// The reply is cut at commas, and fewer than four pieces give no location at all. Otherwise the
// text between each piece's quotes is joined with spaces, which can yield an empty location, a
// different result from none.
TEST(LocationParse, JoinsTheQuotedTextsOfFourOrMorePieces) {
  struct Case {
    const char* name;
    Text reply;
    std::optional<Text> location;
  };
  // In the case of a comma in a later string the pieces are "中国" whole, two halves with one quote
  // each, and "深圳" whole. The halves count as empty texts, so three spaces stand between the two
  // names. Empty texts before the first real one add no space.
  const Case cases[] = {
      {"four strings", R"(["中国","广东","深圳","电信"])", "中国 广东 深圳 电信"},
      {"more than four", R"(["中国","广东","深圳","电信","x"])", "中国 广东 深圳 电信 x"},
      {"empty first ones leave no trace", R"(["","","深圳","电信"])", "深圳 电信"},
      {"an empty one in the middle", R"(["中国","","深圳","电信"])", "中国  深圳 电信"},
      {"an empty last one", R"(["中国","广东","深圳",""])", "中国 广东 深圳 "},
      {"every one empty", R"(["","","",""])", ""},
      {"three strings", R"(["中国","广东","深圳"])", std::nullopt},
      {"a comma inside a string", R"(["中,国","广东","深圳"])", "广东 深圳"},
      {"a comma inside a later string", R"(["中国","广,东","深圳"])", "中国   深圳"},
      {"no quotes at all", "a,b,c,d", ""},
      {"an error page", "<html>404 Not Found</html>", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(workbench::parseLocation(c.reply), c.location);
  }
}

TEST(QueryIpLocation, AsksTheListEndpointOnlyForAnAddress) {
  ProgramHarness h;
  h.writeConfig({{"地址库主机", "loc.test:8080"}});
  h.start();
  // The scripted body is UTF-8, while the result is compared as Text, so the lookup has to convert
  // it.
  h.http.set("http://loc.test:8080/ip/ip.php?ip=1.2.3.4", "[\"\xE4\xB8\xAD\xE5\x9B\xBD\"]");
  EXPECT_EQ(workbench::queryIpLocation(h.program, "1.2.3.4"), "[\"中国\"]");
  EXPECT_EQ(workbench::queryIpLocation(h.program, ""), "");
  EXPECT_EQ(workbench::queryIpLocation(h.program, "*"), "");
  // Three calls were made but one request was sent: the empty address and "*" return before any
  // traffic.
  EXPECT_EQ(h.http.requests(), std::vector<Text>{"http://loc.test:8080/ip/ip.php?ip=1.2.3.4"});
}

TEST(QueryIpLocation, AnEndpointThatIsOffIsNeverAsked) {
  ProgramHarness h;
  h.writeConfig({{"地址库主机", ""}});
  h.start();
  EXPECT_EQ(workbench::queryIpLocation(h.program, "1.2.3.4"), "");
  EXPECT_TRUE(h.http.requests().empty());
}

class CustomLocations : public ::testing::Test {
 protected:
  void SetUp() override {
    h.writeConfig({{"地址库主机", "loc.test"}});
    h.start();
    for (const auto& [address, body] : std::vector<std::pair<Text, Bytes>>{
             {"10.5.0.1", R"(["A","B","C","D"])"}, {"10.5.0.2", R"(["E","F","G"])"},
             {"10.5.0.3", R"(["","","H","I"])"}}) {
      h.http.set(url(address), body);
    }
  }
  static Text url(const Text& address) { return "http://loc.test/ip/ip.php?ip=" + address; }
  Text location(int row) { return h.ui().cell(page.list, row, 1); }

  ProgramHarness h;
  const app::SourcePage& page = testing::customPage();
};

TEST_F(CustomLocations, ARunFillsTheLocationColumnBesideItsPings) {
  fillPage(h, page, {"10.5.0.1", "10.5.0.2", "", "10.5.0.3", "10.5.0.9"}, "old");
  ASSERT_TRUE(pressPing(h, page));
  ASSERT_TRUE(waitRestored(h, page));
  EXPECT_EQ(location(0), "A B C D");
  EXPECT_EQ(location(1), "");  // three strings: no location, the emptied cell stays
  EXPECT_EQ(location(2), "");
  EXPECT_EQ(location(3), "H I");
  EXPECT_EQ(location(4), "");
  // The exact order is checked: requests follow the rows, and the row with the empty address is
  // skipped.
  EXPECT_EQ(h.http.requests(),
            (std::vector<Text>{url("10.5.0.1"), url("10.5.0.2"), url("10.5.0.3"), url("10.5.0.9")}));
}

// The run consists of pings and lookups, and the page is given back only when both are done.
TEST_F(CustomLocations, ThePageStaysRunningUntilTheLookupsEnd) {
  fillPage(h, page, {"10.5.0.1"});
  h.http.hold();
  ASSERT_TRUE(pressPing(h, page));
  ASSERT_TRUE(h.ui().waitUntil([&] { return h.http.waiting() == 1; }));
  // Waits for the pings to end, so that the held lookup is all that keeps the page running in the
  // checks below.
  ASSERT_TRUE(h.ui().waitUntil([&] { return testing::liveMarkers(h, page) == 0; }));
  EXPECT_EQ(h.ui().caption(page.pingButton), "停止");
  EXPECT_FALSE(h.ui().isEnabled(page.reloadButton));
  EXPECT_EQ(testing::listFlags(h, page).finished, 0);
  h.http.release();
  ASSERT_TRUE(waitRestored(h, page));
  EXPECT_EQ(location(0), "A B C D");
}

TEST_F(CustomLocations, AStopDuringALookupFillsThatRowAndAsksForNoOther) {
  fillPage(h, page, {"10.5.0.1", "10.5.0.3"});
  h.http.hold();
  ASSERT_TRUE(pressPing(h, page));
  ASSERT_TRUE(h.ui().waitUntil([&] { return h.http.waiting() == 1; }));
  // During a run the same button stops it. The first row's request is already under way, so its
  // answer is still written, while the second row has not been asked for yet.
  ASSERT_TRUE(h.ui().click(page.pingButton));
  h.http.release();
  ASSERT_TRUE(waitRestored(h, page));
  EXPECT_EQ(location(0), "A B C D");
  EXPECT_EQ(location(1), "");
  EXPECT_EQ(h.http.requests(), std::vector<Text>{url("10.5.0.1")});
}

// The other lists run a complete ping with the service configured, so the absence of requests
// comes from the kind of list and not from the settings.
TEST(ListLocations, OnlyTheCustomListIsLocated) {
  ProgramHarness h;
  h.writeConfig({{"地址库主机", "loc.test"}});
  h.start();
  for (const auto id : {app::ListId::ShadowSocks, app::ListId::Hosts, app::ListId::GoAgent}) {
    const auto& page = app::sourcePage(id);
    fillPage(h, page, {"10.5.0.1"});
    ASSERT_TRUE(pressPing(h, page));
    ASSERT_TRUE(waitRestored(h, page));
  }
  EXPECT_TRUE(h.http.requests().empty());
}

}  // namespace
}  // namespace korvane
