#include "tools/single_ping.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/echo_notice.h"
#include "app/endpoints.h"
#include "app/handler_names.h"
#include "app/text_helpers.h"
#include "app/unit_names.h"
#include "tools/ping_statistics.h"
#include "workbench/list_ping.h"
#include "workbench/location_lookup.h"

namespace korvane::tools {
namespace {

using app::kSinglePingButton;
using app::kSinglePingClearButton;
using app::kSinglePingIpEdit;
using app::kSinglePingList;

// One press of Ping. Its number is also the item value of the row the run inserts: rows
// go in at the top, so a run's row moves down as later runs add theirs, and the workers
// find it by that value rather than by its place.
struct SingleRun {
  SingleRun(std::uint32_t runNumber, Text targetBox, Text attemptsBox)
      : number(runNumber), target(std::move(targetBox)), attemptsText(std::move(attemptsBox)) {}

  const std::uint32_t number;
  // The boxes as they were when Ping was pressed: both workers resolve the same target.
  const Text target;
  const Text attemptsText;
  // Both workers resolve the target; the first that fails says so, the other stays quiet.
  std::atomic<bool> failureShown{false};
  // Window thread only: a location that came before the run's row did.
  std::optional<Text> earlyLocation;
};

class SinglePing : public std::enable_shared_from_this<SinglePing> {
 public:
  explicit SinglePing(app::Program& program) : program_(program), ui_(program.ui) {}

  void toggle();
  void onTargetChanged() { ui_.setEnabled(kSinglePingButton, !ui_.caption(kSinglePingIpEdit).empty()); }
  void clearHistory() { ui_.deleteAllRows(kSinglePingList); }
  void onListClick();

 private:
  void stop();
  void singlePingLoop(SingleRun& run);
  void pingAttempts(const SingleRun& run, const Text& address);
  void lookUpIpLocation(SingleRun& run);
  Text locationOf(const Text& address);
  Text resolve(SingleRun& run);

  // A later run takes over the running flag, the controls and the top of the list.
  bool isCurrent(const SingleRun& run) const { return current_ == run.number; }
  bool goesOn(const SingleRun& run) const {
    return program_.state.singlePingRunning != 0 && isCurrent(run);
  }
  // Window thread: the run's row, or -1 when it is not (or no longer) in the list.
  int rowOf(const SingleRun& run);
  bool insertRow(SingleRun& run, const Text& address);
  void writeCells(const SingleRun& run, int firstColumn, const std::vector<Text>& texts);
  void endRun(const SingleRun& run);

  app::Program& program_;
  platform::WindowRuntime& ui_;
  std::atomic<std::uint32_t> current_{0};
};

void SinglePing::toggle() {
  if (ui_.caption(kSinglePingButton) != workbench::kPingCaption) {
    stop();
    return;
  }
  const Text target = ui_.caption(kSinglePingIpEdit);
  if (target.empty()) return;
  ui_.setCaption(kSinglePingButton, workbench::kStopCaption);
  ui_.setEnabled(kSinglePingClearButton, false);
  // A new number before the flag, so that a stopped run never sees the flag set again
  // while it is still the current one.
  auto run = std::make_shared<SingleRun>(current_.fetch_add(1) + 1, target,
                                         ui_.caption(app::kSinglePingCountEdit));
  program_.state.singlePingRunning = 1;
  auto self = shared_from_this();
  auto& threads = program_.platform.threads;
  if (threads.start([self, run](std::uint32_t) { self->singlePingLoop(*run); }, 0) == 0) {
    // Nothing else would ever end the run.
    stop();
    return;
  }
  threads.start([self, run](std::uint32_t) { self->lookUpIpLocation(*run); }, 0);
  app::noticeIfEchoesBlocked(program_);
}

void SinglePing::stop() {
  program_.state.singlePingRunning = 0;
  ui_.setCaption(kSinglePingButton, workbench::kPingCaption);
  ui_.setEnabled(kSinglePingClearButton, true);
}

void SinglePing::onListClick() {
  const int row = ui_.currentRow(kSinglePingList);
  if (row < 0) return;
  ui_.setCaption(kSinglePingIpEdit, ui_.cell(kSinglePingList, row, 0));
}

void SinglePing::singlePingLoop(SingleRun& run) {
  const Text address = resolve(run);
  bool rowAdded = false;
  if (!address.empty()) ui_.runOnWindowThread([&] { rowAdded = insertRow(run, address); });
  if (rowAdded) pingAttempts(run, address);
  endRun(run);
}

void SinglePing::pingAttempts(const SingleRun& run, const Text& address) {
  const std::int64_t attempts = attemptsFromText(run.attemptsText);
  std::int64_t lost = 0;
  std::int64_t sumMs = 0;
  std::int64_t done = 0;
  for (std::int64_t i = 1; i <= attempts && goesOn(run); ++i) {
    const int ms = program_.platform.ping.core_ping(address, kSinglePingTimeoutMs);
    if (ms == -1) {
      ++lost;
    } else {
      sumMs += ms;
    }
    done = i;
    writeCells(run, 2, {delayCellText(ms), std::to_string(lost), lossRatioText(lost, i), std::to_string(i)});
  }
  if (const auto average = averageDelayText(sumMs, done - lost)) writeCells(run, 2, {*average});
}

void SinglePing::lookUpIpLocation(SingleRun& run) {
  const Text address = resolve(run);
  if (address.empty()) {
    // The run's target has no address, which ends the run; a later run's flag is not
    // this worker's to clear.
    ui_.runOnWindowThread([&] {
      if (isCurrent(run)) program_.state.singlePingRunning = 0;
    });
    return;
  }
  const Text location = locationOf(address);
  ui_.runOnWindowThread([&] {
    const int row = rowOf(run);
    if (row >= 0) {
      ui_.setCell(kSinglePingList, row, 1, location);
    } else {
      run.earlyLocation = location;
    }
  });
}

Text SinglePing::locationOf(const Text& address) {
  const Text url = app::httpUrl(program_.state.endpoints.publicLocationHost, "/" + address);
  const Text reply =
      url.empty() ? Text() : app::utf8ToLocalText(program_.platform.codePage, program_.platform.http.get(url));
  const auto location = reply.empty() ? std::nullopt : workbench::parseLocation(reply);
  return location && !location->empty() ? *location : kLocationFailedText;
}

Text SinglePing::resolve(SingleRun& run) {
  const Text address = program_.platform.resolver.resolveIpv4(run.target);
  if (address.empty() && !run.failureShown.exchange(true)) program_.platform.boxes.show(kResolveFailedMessage);
  return address;
}

int SinglePing::rowOf(const SingleRun& run) {
  const int rows = ui_.rowCount(kSinglePingList);
  for (int row = 0; row < rows; ++row)
    if (ui_.itemValue(kSinglePingList, row) == run.number) return row;
  return -1;
}

bool SinglePing::insertRow(SingleRun& run, const Text& address) {
  // A run that a later one overtook while it resolved adds no row, so the list stays
  // newest first.
  if (!isCurrent(run)) return false;
  ui_.insertRow(kSinglePingList, 0);
  ui_.setCell(kSinglePingList, 0, 0, address);
  ui_.setItemValue(kSinglePingList, 0, run.number);
  if (run.earlyLocation) ui_.setCell(kSinglePingList, 0, 1, *run.earlyLocation);
  return true;
}

void SinglePing::writeCells(const SingleRun& run, int firstColumn, const std::vector<Text>& texts) {
  ui_.runOnWindowThread([&] {
    const int row = rowOf(run);
    if (row < 0) return;  // emptied by 清空记录 after a stop
    for (std::size_t k = 0; k < texts.size(); ++k)
      ui_.setCell(kSinglePingList, row, firstColumn + static_cast<int>(k), texts[k]);
  });
}

void SinglePing::endRun(const SingleRun& run) {
  ui_.runOnWindowThread([&] {
    if (!isCurrent(run)) return;
    program_.state.singlePingRunning = 0;
    ui_.setEnabled(kSinglePingClearButton, true);
    ui_.setCaption(kSinglePingButton, workbench::kPingCaption);
  });
}

}  // namespace

void registerSinglePingHandlers(app::Program& program) {
  auto ping = std::make_shared<SinglePing>(program);
  const auto add = [&program, ping](const Text& name, void (SinglePing::*member)()) {
    program.addAction(name, [ping, member] { ((*ping).*member)(); });
  };
  namespace h = app::handler;
  add(h::toggleSinglePing, &SinglePing::toggle);
  add(h::onSinglePingTargetChanged, &SinglePing::onTargetChanged);
  add(h::clearSinglePingHistory, &SinglePing::clearHistory);
  add(h::onSinglePingListClick, &SinglePing::onListClick);
}

}  // namespace korvane::tools
