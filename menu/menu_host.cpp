/*
 * Opens the host for the menu's screens and, when the keys come from a script, counts those
 * delivered. A scripted session reads the script, drops the keys taken earlier and puts a counting
 * layer between the script back end and the host. That layer and MenuHost share one counter, so
 * keysTaken can still tell the place in the script after the back end has moved into the host.
 */
#include "menu/menu_host.h"

#include <algorithm>

#include "host/key_script.h"
#include "host/script_backend.h"

namespace tx::menu {

namespace {

// The scripted back end, counting the keys it delivers.
class CountingBackend : public host::ConsoleBackend {
 public:
  CountingBackend(std::unique_ptr<host::ConsoleBackend> inner, std::shared_ptr<long> taken)
      : inner_(std::move(inner)), taken_(std::move(taken)) {}

  host::Key readInputKey(host::Screen& screen) override {
    const host::Key key = inner_->readInputKey(screen);
    ++*taken_;
    return key;
  }
  std::optional<host::Key> pollWorkKey(host::Screen& screen) override {
    auto key = inner_->pollWorkKey(screen);
    // A poll that finds no key must not count, or a resumed session would skip keys not yet used.
    if (key) ++*taken_;
    return key;
  }
  void discardTypeAhead() override { inner_->discardTypeAhead(); }
  void tone(int frequency, double ticks) override { inner_->tone(frequency, ticks); }
  void finish(host::Screen& screen) override { inner_->finish(screen); }
  void finishInView(host::Screen& screen) override { inner_->finishInView(screen); }
  std::string lostOutput() const override { return inner_->lostOutput(); }

 private:
  std::unique_ptr<host::ConsoleBackend> inner_;
  std::shared_ptr<long> taken_;
};

// The key script as the modules read theirs, without the keys the menu
// took before a module ran.
std::vector<host::ScriptKey> scriptFrom(const std::filesystem::path& file, long skip) {
  std::vector<host::ScriptKey> keys = host::readKeyScript(file);
  // Skipping more keys than there are leaves an empty script: a skip of 5 on 3 keys erases 3.
  keys.erase(keys.begin(), keys.begin() + std::min<long>(skip, static_cast<long>(keys.size())));
  return keys;
}

}  // namespace

MenuHost::MenuHost(host::HostSettings settings, const std::optional<KeysTaken>& resume)
    : taken_(std::make_shared<long>(0)) {
  if (resume) {
    settings.keyScript = resume->script;
    before_ = resume->count;
  }
  script_ = settings.keyScript;
  if (!script_) {
    host_ = host::Host::open(std::move(settings));
    return;
  }
  // Built before settings is moved into the host, as it still reads screenLog.
  auto inner = std::make_unique<host::ScriptBackend>(scriptFrom(*script_, before_), settings.screenLog);
  host_ =
      std::make_unique<host::Host>(std::move(settings), std::make_unique<CountingBackend>(std::move(inner), taken_));
}

MenuHost::~MenuHost() = default;

std::optional<KeysTaken> MenuHost::keysTaken() const {
  if (!script_) return std::nullopt;
  // With 12 keys taken before and 3 since, the count is 15.
  return KeysTaken{*script_, before_ + *taken_};
}

}  // namespace tx::menu
