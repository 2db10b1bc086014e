#include "tools/route_trace.h"

#include <atomic>
#include <memory>
#include <string>

#include "app/handler_names.h"
#include "app/unit_names.h"
#include "tools/route_trace_echo.h"
#include "workbench/location_lookup.h"

namespace korvane::tools {
namespace {

using app::kTraceClearButton;
using app::kTraceEdit;
using app::kTraceIpLabel;
using app::kTraceList;
using app::kTraceStartButton;

// One press of 开始. Its number tells it from every later run: only the current run may
// write rows, captions, the label or the running flag.
struct TraceRun {
  TraceRun(std::uint32_t runNumber, Text box) : number(runNumber), targetBox(std::move(box)) {}

  const std::uint32_t number;
  // The box as it was when the run was started.
  const Text targetBox;
  platform::EchoOptions options{};
  EchoReplyBuffer reply{};
  Text replyAddress;
};

class RouteTrace : public std::enable_shared_from_this<RouteTrace> {
 public:
  explicit RouteTrace(app::Program& program)
      : program_(program), ui_(program.ui), icmp_(program.platform.icmp) {}

  void toggle();
  void clearList() { ui_.deleteAllRows(kTraceList); }
  void onTargetChanged() { ui_.setEnabled(kTraceStartButton, !ui_.caption(kTraceEdit).empty()); }

 private:
  void routeTraceWorker(TraceRun& run);
  void traceHops(TraceRun& run, const Text& target, std::uint32_t destination, platform::IcmpHandle handle);
  bool beginHop(const TraceRun& run);
  Text fillTraceRow(const TraceRun& run, std::uint8_t hop, std::int32_t roundTripMs, const Text& address);
  void locationPass(const TraceRun& run);
  void endRun(const TraceRun& run);
  // Window thread: the controls and the flag at rest.
  void showIdle();

  bool isCurrent(const TraceRun& run) const { return current_ == run.number; }
  // Window thread, so that no toggle comes between the test and what follows it.
  bool goesOn(const TraceRun& run) const { return program_.state.traceRunning != 0 && isCurrent(run); }

  app::Program& program_;
  platform::WindowRuntime& ui_;
  platform::IcmpEcho& icmp_;
  std::atomic<std::uint32_t> current_{0};
};

void RouteTrace::toggle() {
  if (ui_.caption(kTraceStartButton) != kTraceStartCaption) {
    showIdle();
    return;
  }
  ui_.setCaption(kTraceStartButton, kTraceStopCaption);
  ui_.setEnabled(kTraceClearButton, false);
  // A new number before the flag, so that a stopped run never sees the flag set again
  // while it is still the current one.
  auto run = std::make_shared<TraceRun>(current_.fetch_add(1) + 1, ui_.caption(kTraceEdit));
  program_.state.traceRunning = 1;
  auto self = shared_from_this();
  // Nothing else would ever end a run without a worker.
  if (program_.platform.threads.start([self, run](std::uint32_t) { self->routeTraceWorker(*run); }, 0) == 0)
    showIdle();
}

void RouteTrace::showIdle() {
  ui_.setCaption(kTraceStartButton, kTraceStartCaption);
  ui_.setEnabled(kTraceClearButton, true);
  program_.state.traceRunning = 0;
}

void RouteTrace::routeTraceWorker(TraceRun& run) {
  bool current = false;
  ui_.runOnWindowThread([&] {
    current = isCurrent(run);
    if (current) ui_.deleteAllRows(kTraceList);
  });
  // Overtaken before it began: the later run has the page.
  if (!current) return;
  if (!startWinsock(icmp_)) {
    program_.platform.boxes.show(kTraceSocketsFailedMessage, kTraceTitle);
    endRun(run);
    return;
  }
  const Text target = resolveHostToIp(icmp_, program_.platform.boxes, run.targetBox);
  if (!target.empty()) {
    const std::uint32_t destination = icmp_.addressFromText(target);
    const platform::IcmpHandle handle = icmp_.openHandle();
    if (handle == platform::kInvalidIcmpHandle) {
      program_.platform.boxes.show(kTraceHandleFailedMessage, kTraceTitle);
    } else {
      traceHops(run, target, destination, handle);
      icmp_.closeHandle(handle);
    }
  }
  icmp_.releaseSockets();
  endRun(run);
}

void RouteTrace::traceHops(TraceRun& run, const Text& target, std::uint32_t destination,
                           platform::IcmpHandle handle) {
  ui_.runOnWindowThread([&] {
    if (isCurrent(run)) ui_.setCaption(kTraceIpLabel, kTraceIpPrefix + target);
  });
  const auto fill = [this, &run](std::uint8_t hop, std::int32_t ms, const Text& address) {
    return fillTraceRow(run, hop, ms, address);
  };
  for (int hop = 1; hop <= kLastTraceHop; ++hop) {
    run.options.ttl = static_cast<std::uint8_t>(hop);
    if (!beginHop(run)) return;
    run.replyAddress = sendEchoWithTtl(icmp_, handle, destination, kTracePayloadLength, run.reply,
                                       run.options, fill)
                           .replyAddress;
    if (run.replyAddress == target) {
      locationPass(run);
      return;
    }
  }
}

// The test before a hop and the hop's row, in one step of the window's thread.
bool RouteTrace::beginHop(const TraceRun& run) {
  bool begun = false;
  ui_.runOnWindowThread([&] {
    if (!goesOn(run)) return;
    program_.state.traceRow = ui_.appendRow(kTraceList);
    begun = true;
  });
  return begun;
}

Text RouteTrace::fillTraceRow(const TraceRun& run, std::uint8_t hop, std::int32_t roundTripMs,
                              const Text& address) {
  // The record of an echo that nobody answered holds 0.0.0.0 and the time 0; its row
  // says so in both columns, so a silent hop never reads as a measured "0 ms".
  const bool silent = address == "0.0.0.0";
  const Text shown = silent ? kSilentHopText : address;
  ui_.runOnWindowThread([&] {
    if (!isCurrent(run)) return;
    if (hop == kLastTraceHop) showIdle();
    const int row = program_.state.traceRow;
    // Emptied by 清空 after a stop while this echo was out.
    if (row < 0 || row >= ui_.rowCount(kTraceList)) return;
    ui_.setCell(kTraceList, row, 0, std::to_string(hop));
    ui_.setCell(kTraceList, row, 1, shown);
    ui_.setCell(kTraceList, row, 2, silent ? kSilentHopText : std::to_string(roundTripMs) + kTraceTimeSuffix);
  });
  return shown;
}

void RouteTrace::locationPass(const TraceRun& run) {
  int rows = 0;
  ui_.runOnWindowThread([&] {
    if (isCurrent(run)) rows = ui_.rowCount(kTraceList);
  });
  for (int row = 0; row < rows; ++row) {
    bool go = false;
    Text address;
    ui_.runOnWindowThread([&] {
      go = goesOn(run);
      if (go) address = ui_.cell(kTraceList, row, 1);
    });
    if (!go) return;
    if (address.empty()) continue;
    const Text reply = workbench::queryIpLocation(program_, address);
    if (reply.empty()) continue;
    const auto location = workbench::parseLocation(reply);
    if (!location) continue;
    // A lookup under way when the run was stopped still fills its row.
    ui_.runOnWindowThread([&] {
      if (isCurrent(run) && row < ui_.rowCount(kTraceList)) ui_.setCell(kTraceList, row, 3, *location);
    });
  }
}

void RouteTrace::endRun(const TraceRun& run) {
  ui_.runOnWindowThread([&] {
    if (isCurrent(run)) showIdle();
  });
}

}  // namespace

void registerRouteTraceHandlers(app::Program& program) {
  auto trace = std::make_shared<RouteTrace>(program);
  const auto add = [&program, trace](const Text& name, void (RouteTrace::*member)()) {
    program.addAction(name, [trace, member] { ((*trace).*member)(); });
  };
  namespace h = app::handler;
  add(h::toggleRouteTrace, &RouteTrace::toggle);
  add(h::clearTraceList, &RouteTrace::clearList);
  add(h::onTraceTargetChanged, &RouteTrace::onTargetChanged);
}

}  // namespace korvane::tools
