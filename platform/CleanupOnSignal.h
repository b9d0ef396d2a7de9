#pragma once
// Working files that must not outlive a run ended by SIGINT, SIGTERM, SIGHUP or
// SIGXFSZ. The first registration installs handlers for those signals that unlink
// every registered name (a registered folder is removed after the files, when it is
// then empty) and then let the signal take its usual course (the previous
// disposition is restored and the signal raised again). A signal the process ignores
// stays ignored.
#include <string>

namespace vel {

// A slot to give back with ForgetOnSignal, or -1 when every slot is taken (the file
// is then simply not cleaned up on a signal).
int RemoveOnSignal(const std::string& path);
void ForgetOnSignal(int slot);

}  // namespace vel
