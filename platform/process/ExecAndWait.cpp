#include "platform/process/ExecAndWait.h"

#include <QEventLoop>
#include <cstring>

#include "platform/process/ChildProgram.h"

namespace vel {

namespace {

constexpr int kGraceMs = 3000;

}  // namespace

int ExecAndWait(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                std::string* whyNotStarted) {
    ChildStart start = StartChild(program, arguments, folder, true);
    if (start.pid < 0) {
        if (whyNotStarted) *whyNotStarted = std::strerror(start.error);
        return -1;
    }
    QEventLoop loop;
    ChildWatch watch(start.pid, [&loop](int) { loop.quit(); });
    if (!watch.Ended()) loop.exec();
    // The loop also ends when the application quits while the program still runs.
    if (!watch.Ended()) watch.End(kGraceMs);
    return EndStatus(watch.WaitStatus());
}

}  // namespace vel
