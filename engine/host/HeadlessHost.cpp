/*
 * Builds the engine on an off-screen or null renderer and steps it through a number of frames
 * fixed before the loop starts. In each frame the script's lines are queued, then the driver's,
 * then the engine runs and the outputs due are written. run() answers 2 when no frame ran, 1 when
 * an output failed or was left unwritten, and otherwise 0.
 */
#include "engine/host/HeadlessHost.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/framework/Calendar.h"
#include "engine/framework/ScriptGrammar.h"
#include "engine/host/ViewportRule.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {

// A fresh folder under the system's temporary folder, never the player's own data.
std::string freshDataDir() {
  // mkdtemp overwrites the X's in place, so the pattern has to be a writable string; it then holds
  // the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "plinkplink-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    log("headless: could not make a temporary data folder; using the current folder");
    return ".";
  }
  return pattern;
}

}  // namespace

HeadlessHost::HeadlessHost(HostOptions o) : Host(std::move(o)) {
  if (!options_.logFile.empty()) openLogFile(options_.logFile);
  std::unique_ptr<Renderer> r;
  if (!options_.screenshots.empty())
    r = SdlRenderer::offscreen(options_.screenWidth, options_.screenHeight);
  // Reached when no screenshot is asked for, and also when the off-screen renderer came back null.
  if (!r) r = std::make_unique<NullRenderer>();
  r->setViewport(viewportFor(options_.screenWidth, options_.screenHeight));
  std::string dataDir = options_.dataDir;
  // madeDataDir_ marks a folder for deletion in the destructor, so a folder given by --data-dir
  // must never be stored in it.
  if (dataDir.empty()) dataDir = madeDataDir_ = freshDataDir();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  start(std::move(r), options_.seed.value_or(1),
        options_.calendarMs.value_or(Calendar::kDefaultStart), dataDir, options_.settings, true);
  if (engine_) engine_->setScreenSize(options_.screenWidth, options_.screenHeight);
}

HeadlessHost::~HeadlessHost() {
  engine_.reset();  // services close their files in the folder first
  // "." is the fallback from freshDataDir(), the current folder, and must not be deleted.
  if (!madeDataDir_.empty() && madeDataDir_ != ".") {
    std::error_code ec;
    std::filesystem::remove_all(madeDataDir_, ec);
  }
}

uint64_t HeadlessHost::frameCount() const {
  if (options_.frames) return *options_.frames;
  // Frames count from 0, so a last line at frame 120 needs 121 frames. Valid only after
  // loadScript(), since the script's lines are part of the sum.
  return lastBusyFrame() + 1;
}

int HeadlessHost::run() {
  if (!ok()) return 2;
  if (!loadScript()) return 2;
  const uint64_t frames = frameCount();
  if (!checkOutputsFit(frames)) return 2;
  for (uint64_t f = 0; f < frames; ++f) {
    queueScript(f);
    if (driver_) queueDriven(f);
    engine_->runFrame(pictureDue(f));
    if (!writeOutputs(f)) {
      log("headless: an output was not written; the run ends after frame ", f);
      engine_->dispatchEvent(app_events::kExiting);
      return 1;
    }
    if (engine_->exitRequested()) return allOutputsWritten(f) ? 0 : 1;
  }
  engine_->dispatchEvent(app_events::kExiting);
  return 0;
}

void HeadlessHost::queueDriven(uint64_t frame) {
  const std::string lines = driver_(frame);
  if (lines.empty()) return;
  // One bad line drops the driver's whole answer, whereas a wrong frame number below drops just
  // that line.
  ScriptGrammar::Result r = engine_->scriptGrammar().parse(lines);
  if (!r.ok) {
    log("driver: frame ", frame, ": line ", r.errorLine, ": ", r.error, "; its lines are skipped");
    return;
  }
  for (ScriptAction& a : r.actions) {
    if (a.frame == frame)
      a.run(*engine_);
    else
      log("driver: a line for frame ", a.frame, " came at frame ", frame, "; skipped");
  }
}

}  // namespace engine
