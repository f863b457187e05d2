#pragma once
// The session: every area of the program, made once per main window (and
// once per script run), registered with the shell in one place.  This is the
// one wiring list that the program and the script driver share, and the one
// place that orders the steps of start-up and of the close query.
#include <memory>
#include <vector>

#include "shell/area.h"
#include "shell/registry.h"

namespace zw::app {

class Session {
 public:
  // Makes and registers every area; a command or page registered twice
  // throws shell::RegistrationError.
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const shell::Registry& registry() const { return registry_; }

 private:
  template <class A, class... Args>
  A& add(Args&... args);

  shell::Registry registry_;
  std::vector<std::unique_ptr<shell::Area>> areas_;
};

}  // namespace zw::app
