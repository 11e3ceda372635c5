// Turning off the echo of typed text on a terminal while a secret is read.
#pragma once

namespace vell {

// While it lives, a terminal at `fd` shows no typed characters (the line feed
// that ends the line is still shown, so the cursor moves on). The saved mode
// comes back when it ends, and also when SIGINT, SIGTERM, SIGHUP or SIGQUIT
// arrives meanwhile: the handler restores the terminal, then the signal takes
// its former course. On a descriptor that is not a terminal it does nothing.
// One at a time per process.
class EchoOff {
 public:
  explicit EchoOff(int fd);
  ~EchoOff();
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

  // Whether echo was turned off (the descriptor is a terminal).
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace vell
