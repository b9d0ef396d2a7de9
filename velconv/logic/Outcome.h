#pragma once
// How an operation of the windows ended. The windows show it as a status text; the
// command line turns it into the exit status.
namespace vel {

enum class Outcome { Succeeded, Failed, Cancelled };

}  // namespace vel
